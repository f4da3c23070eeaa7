#include "engine/media/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/media/SoundDevice.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;

int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

AudioEngine* AudioEngine::share() {
    static auto* engine = new AudioEngine();
    return engine;
}

bool AudioEngine::openDevice() {
    if (opened_) return true;
    if (openFailed_) return false;
    if (!SoundDevice::isLikelyPresent()) {
        openFailed_ = true;
        Log::warning("[audio] no sound device found; sound is off");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        openFailed_ = true;
        Log::warning("[audio] cannot open the sound device (%s); sound is off", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    opened_ = true;
    return true;
}

void AudioEngine::reportOnce(const std::string& file, const char* why) {
    if (reported_.insert(file).second) Log::warning("[audio] cannot play %s: %s", file.c_str(), why);
}

Mix_Chunk* AudioEngine::chunkFor(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (!openDevice()) return nullptr;
    const std::string path = FileSystem::share()->fullPathForFilename(file);
    if (path.empty()) {
        reportOnce(file, "file not found");
        return nullptr;  // not cached: the file may be installed later
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        reportOnce(file, Mix_GetError());
        return nullptr;
    }
    chunks_[file] = chunk;
    return chunk;
}

void AudioEngine::preloadEffect(const std::string& file) { chunkFor(file); }

void AudioEngine::unloadEffect(const std::string& file) {
    auto it = chunks_.find(file);
    if (it == chunks_.end()) return;
    // A chunk still sounding on a channel must be stopped before it is freed.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (listener_) listener_(file, loop);
    if (pitch != 1.0f && !pitchReported_) {
        pitchReported_ = true;
        Log::debug("[audio] pitch %.2f ignored: effects play at their own rate", static_cast<double>(pitch));
    }
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    channelIds_[channel] = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    channelGains_[channel] = std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(channel);
    const float balance = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - balance)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + balance)));
    Mix_SetPanning(channel, left, right);
    return channelIds_[channel];
}

void AudioEngine::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(channelGains_[channel] * effectsVolume_));
}

void AudioEngine::stopEffect(unsigned id) {
    if (!opened_ || id == 0) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channelIds_[ch] == id) Mix_HaltChannel(ch);
    }
}

void AudioEngine::stopAllEffects() {
    if (opened_) Mix_HaltChannel(-1);
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    if (!opened_ || id == 0) return false;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channelIds_[ch] == id) return Mix_Playing(ch) != 0;
    }
    return false;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (listener_) listener_(file, loop);
    if (!openDevice()) return;
    stopBackgroundMusic();
    const std::string path = FileSystem::share()->fullPathForFilename(file);
    if (path.empty()) {
        reportOnce(file, "file not found");
        return;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        reportOnce(file, Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) reportOnce(file, Mix_GetError());
}

void AudioEngine::stopBackgroundMusic() {
    if (!opened_ || !music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool AudioEngine::isBackgroundMusicPlaying() const { return opened_ && music_ && Mix_PlayingMusic() != 0; }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!opened_) return;
    for (int ch = 0; ch < kChannels; ++ch) applyChannelVolume(ch);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (opened_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void AudioEngine::end() {
    openFailed_ = false;
    pitchReported_ = false;
    reported_.clear();
    if (!opened_) return;
    Mix_HaltChannel(-1);
    stopBackgroundMusic();
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened_ = false;
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

}  // namespace engine
