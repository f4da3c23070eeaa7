#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL2_mixer functions the audio engine plays with, found in the library when sound is
// first needed instead of linked into the program: the mixer and its decoders are some seventy
// shared libraries that would otherwise be opened before the first frame. The Debian package
// depends on the library by name, since its package tools only see linked libraries.
struct MixerLibrary {
    // The library's name as the dynamic loader finds it (its soname).
    static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";

    // The functions of the library `file`, opened once for the rest of the process; null when
    // it cannot be opened or lacks one of them, with the reason in `error`.
    static const MixerLibrary* open(const std::string& file, std::string& error);

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_GetChunk) getChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
};

}  // namespace engine
