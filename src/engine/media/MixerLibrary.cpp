/*
 * Fills a table of SDL2_mixer function pointers from a library opened at run time and keeps the
 * finished table in a map under the file name. open() returns a table with every pointer set, or
 * null with a reason. One mutex covers lookup, loading and insertion, so two threads asking at
 * once cannot load the same file twice.
 */
#include "engine/media/MixerLibrary.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/media/SharedLibrary.h"

namespace engine {

namespace {

// Stops at the first name that is missing, which is the one the library's error then reports.
bool bindAll(SharedLibrary& library, MixerLibrary& mix) {
    return library.bind(mix.init, "Mix_Init") && library.bind(mix.openAudio, "Mix_OpenAudio") &&
           library.bind(mix.closeAudio, "Mix_CloseAudio") &&
           library.bind(mix.allocateChannels, "Mix_AllocateChannels") &&
           library.bind(mix.loadWavRw, "Mix_LoadWAV_RW") && library.bind(mix.freeChunk, "Mix_FreeChunk") &&
           library.bind(mix.getChunk, "Mix_GetChunk") &&
           library.bind(mix.playChannelTimed, "Mix_PlayChannelTimed") &&
           library.bind(mix.haltChannel, "Mix_HaltChannel") && library.bind(mix.playing, "Mix_Playing") &&
           library.bind(mix.volume, "Mix_Volume") && library.bind(mix.setPanning, "Mix_SetPanning") &&
           library.bind(mix.loadMusic, "Mix_LoadMUS") && library.bind(mix.freeMusic, "Mix_FreeMusic") &&
           library.bind(mix.playMusic, "Mix_PlayMusic") && library.bind(mix.haltMusic, "Mix_HaltMusic") &&
           library.bind(mix.playingMusic, "Mix_PlayingMusic") &&
           library.bind(mix.volumeMusic, "Mix_VolumeMusic");
}

}  // namespace

const MixerLibrary* MixerLibrary::open(const std::string& file, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<MixerLibrary>> opened;
    std::lock_guard lock(mutex);
    if (auto it = opened.find(file); it != opened.end()) return it->second.get();
    // Destroying this object does not close the library, so the bound pointers stay usable after
    // the return.
    SharedLibrary library(file);
    auto mix = std::make_unique<MixerLibrary>();
    // A failure is not stored, so the next call tries again.
    if (!library.isOpen() || !bindAll(library, *mix)) {
        error = library.error();
        return nullptr;
    }
    return opened.emplace(file, std::move(mix)).first->second.get();
}

}  // namespace engine
