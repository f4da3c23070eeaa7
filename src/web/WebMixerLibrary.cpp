// engine::MixerLibrary in the browser, in place of src/engine/media/MixerLibrary.cpp: a web page
// cannot open shared libraries, so the mixer is linked into the module and its functions are
// taken as they are.
#include "engine/media/MixerLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::open(const std::string&, std::string&) {
    static const MixerLibrary linked = [] {
        MixerLibrary mix;
        mix.init = &Mix_Init;
        mix.openAudio = &Mix_OpenAudio;
        mix.closeAudio = &Mix_CloseAudio;
        mix.allocateChannels = &Mix_AllocateChannels;
        mix.loadWavRw = &Mix_LoadWAV_RW;
        mix.freeChunk = &Mix_FreeChunk;
        mix.getChunk = &Mix_GetChunk;
        mix.playChannelTimed = &Mix_PlayChannelTimed;
        mix.haltChannel = &Mix_HaltChannel;
        mix.playing = &Mix_Playing;
        mix.volume = &Mix_Volume;
        mix.setPanning = &Mix_SetPanning;
        mix.loadMusic = &Mix_LoadMUS;
        mix.freeMusic = &Mix_FreeMusic;
        mix.playMusic = &Mix_PlayMusic;
        mix.haltMusic = &Mix_HaltMusic;
        mix.playingMusic = &Mix_PlayingMusic;
        mix.volumeMusic = &Mix_VolumeMusic;
        return mix;
    }();
    return &linked;
}

}  // namespace engine
