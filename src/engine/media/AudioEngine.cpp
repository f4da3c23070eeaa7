/*
 * Plays effects and music through function pointers of a mixer library that is loaded on first
 * use. Playing and preloading both go through openDevice(), which loads the library and starts the
 * device, or remembers a failure so later calls return early. Decoded effects stay in a cache that
 * outlives the device; music is loaded for each play and freed on stop. The host calls
 * closeWhenSilent() repeatedly to release an idle device, and end() resets the engine for a fresh
 * start.
 */
#include "engine/media/AudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/media/MixerLibrary.h"
#include "engine/media/SoundDevice.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
// At 44100 samples a second, a buffer of 1024 lasts about 23 ms, which is also roughly the delay
// before a new sound is heard.
constexpr int kBufferSamples = 1024;
// The device closes after this much silence and opens again for the next sound: an open device
// wakes its thread some 44 times a second even while it plays nothing.
constexpr double kSilenceBeforeClose = 2.0;
// While something sounds, how often the host is asked to look again.
constexpr double kPlayingCheck = 0.5;

// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64, and 1.7 is clamped
// and gives 128.
int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

AudioEngine* AudioEngine::share() {
    static auto* engine = new AudioEngine();
    return engine;
}

AudioEngine::AudioEngine() : mixerFile_(MixerLibrary::kFile) {}

bool AudioEngine::openDevice() {
    if (opened_) return true;
    // A failure sticks until end() clears it, so the warning is logged once and later sounds do
    // not retry a missing device.
    if (openFailed_) return false;
    if (mix_ == nullptr) {
        if (!SoundDevice::isLikelyPresent()) {
            openFailed_ = true;
            Log::warning("[audio] no sound device found; sound is off");
            return false;
        }
        std::string why;
        mix_ = MixerLibrary::open(mixerFile_, why);
        if (mix_ == nullptr) {
            openFailed_ = true;
            Log::warning("[audio] cannot load the sound library (%s); sound is off", why.c_str());
            return false;
        }
    }
    // Reopened after a silence, the device has the same format, so the decoded effects still fit.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mix_->openAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        openFailed_ = true;
        Log::warning("[audio] cannot open the sound device (%s); sound is off", SDL_GetError());
        return false;
    }
    mix_->init(MIX_INIT_MP3);
    // The per-channel arrays and loops run to kChannels, so the mixer must have that many channels
    // each time the device opens.
    mix_->allocateChannels(kChannels);
    // A volume set while the device was closed was only stored, so it is handed over here.
    mix_->volumeMusic(mixerVolume(musicVolume_));
    opened_ = true;
    silentSince_ = -1;
    return true;
}

// The order matters: stopBackgroundMusic() does nothing once opened_ is false, so the music is
// freed before the flag drops. Clearing the ids keeps an old id from matching after the device
// reopens.
void AudioEngine::closeDevice() {
    if (!opened_) return;
    mix_->haltChannel(-1);
    stopBackgroundMusic();
    mix_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened_ = false;
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

bool AudioEngine::isSounding() const {
    return opened_ && (mix_->playing(-1) > 0 || (music_ != nullptr && mix_->playingMusic() != 0));
}

// Each call that finds something sounding moves silentSince_ to now, so the wait counts from the
// last such call. If that was at 10.0, the first silent call at 12.0 or later closes the device.
// Waiting preloads hold it open, since decoding needs it.
void AudioEngine::closeWhenSilent(double now) {
    if (!opened_ || !preloads_.empty()) return;
    if (isSounding() || silentSince_ < 0) {
        silentSince_ = now;
        return;
    }
    if (now - silentSince_ >= kSilenceBeforeClose) {
        closeDevice();
        Log::debug("[audio] silent: the sound device is closed until the next sound");
    }
}

double AudioEngine::secondsUntilSilentClose(double now) const {
    if (!opened_) return std::numeric_limits<double>::infinity();
    if (isSounding() || silentSince_ < 0) return kPlayingCheck;
    return std::max(0.0, silentSince_ + kSilenceBeforeClose - now);
}

// insert() reports true only for a name not yet in the set, so a file that fails at every play is
// logged once, until end() empties the set.
void AudioEngine::reportOnce(const std::string& file, const char* why) {
    if (reported_.insert(file).second) Log::warning("[audio] cannot play %s: %s", file.c_str(), why);
}

// A cached effect is returned even while the device is closed, so a caller that plays it must open
// the device itself. Decoding needs an open device because samples are converted to its format.
Mix_Chunk* AudioEngine::chunkFor(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (!openDevice()) return nullptr;
    const std::string path = FileSystem::share()->fullPathForFilename(file);
    if (path.empty()) {
        reportOnce(file, "file not found");
        return nullptr;  // not cached: the file may be installed later
    }
    // The final 1 makes the mixer close the file stream, whether or not decoding works.
    Mix_Chunk* chunk = mix_->loadWavRw(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
        reportOnce(file, SDL_GetError());
        return nullptr;
    }
    chunks_[file] = chunk;
    return chunk;
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (!chunks_.contains(file)) preloads_.push_back(file);
}

bool AudioEngine::preloadNext() {
    if (preloads_.empty()) return false;
    const std::string file = std::move(preloads_.front());
    preloads_.pop_front();
    if (!openDevice()) preloads_.clear();  // sound is off: nothing to decode for
    chunkFor(file);
    return !preloads_.empty();
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Without this, a waiting preload would decode the effect again after it was unloaded.
    std::erase(preloads_, file);
    auto it = chunks_.find(file);
    if (it == chunks_.end()) return;
    // A chunk still sounding on a channel must be stopped before it is freed.
    for (int ch = 0; opened_ && ch < kChannels; ++ch) {
        if (mix_->getChunk(ch) == it->second) mix_->haltChannel(ch);
    }
    mix_->freeChunk(it->second);
    chunks_.erase(it);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (listener_) listener_(file, loop);
    if (pitch != 1.0f && !pitchReported_) {
        pitchReported_ = true;
        Log::debug("[audio] pitch %.2f ignored: effects play at their own rate", static_cast<double>(pitch));
    }
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk || !openDevice()) return 0;
    // Restarts the silence count, so a short sound that ends between two host checks still gets
    // the full wait after it.
    silentSince_ = -1;
    // The first -1 takes any free channel and the last sets no time limit; the loop count is the
    // number of repeats, so 0 plays once.
    const int channel = mix_->playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 || channel >= kChannels) return 0;
    channelIds_[channel] = nextId_++;
    // 0 means "nothing plays", so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    channelGains_[channel] = std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(channel);
    const float balance = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the pan gets quieter: pan 0.5 gives left 128 and right 255, and pan
    // 0 leaves both at 255.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - balance)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + balance)));
    mix_->setPanning(channel, left, right);
    return channelIds_[channel];
}

void AudioEngine::applyChannelVolume(int channel) {
    // The two factors multiply: gain 0.5 at effects volume 0.5 is 0.25, or 32 of 128.
    mix_->volume(channel, mixerVolume(channelGains_[channel] * effectsVolume_));
}

void AudioEngine::stopEffect(unsigned id) {
    if (!opened_ || id == 0) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        // A channel keeps its id after its sound ends, until it is reused with a new one, so an
        // old id cannot stop a newer effect.
        if (channelIds_[ch] == id) mix_->haltChannel(ch);
    }
}

void AudioEngine::stopAllEffects() {
    if (opened_) mix_->haltChannel(-1);
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    if (!opened_ || id == 0) return false;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channelIds_[ch] == id) return mix_->playing(ch) != 0;
    }
    return false;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (listener_) listener_(file, loop);
    if (!openDevice()) return;
    // The current music stops before the new file is looked up, so a missing file leaves silence.
    stopBackgroundMusic();
    const std::string path = FileSystem::share()->fullPathForFilename(file);
    if (path.empty()) {
        reportOnce(file, "file not found");
        return;
    }
    music_ = mix_->loadMusic(path.c_str());
    if (!music_) {
        reportOnce(file, SDL_GetError());
        return;
    }
    mix_->volumeMusic(mixerVolume(musicVolume_));
    // Music counts plays, not repeats, so once is 1 here where an effect passes 0.
    if (mix_->playMusic(music_, loop ? -1 : 1) != 0) reportOnce(file, SDL_GetError());
}

void AudioEngine::stopBackgroundMusic() {
    if (!opened_ || !music_) return;
    mix_->haltMusic();
    mix_->freeMusic(music_);
    music_ = nullptr;
}

bool AudioEngine::isBackgroundMusicPlaying() const { return opened_ && music_ && mix_->playingMusic() != 0; }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!opened_) return;
    for (int ch = 0; ch < kChannels; ++ch) applyChannelVolume(ch);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (opened_) mix_->volumeMusic(mixerVolume(musicVolume_));
}

void AudioEngine::end() {
    openFailed_ = false;
    pitchReported_ = false;
    reported_.clear();
    preloads_.clear();
    // Closing first halts every channel, so no chunk is in use when it is freed below; mix_ is
    // cleared last because freeing goes through it.
    closeDevice();
    if (mix_ != nullptr) {
        for (auto& [file, chunk] : chunks_) mix_->freeChunk(chunk);
    }
    chunks_.clear();
    // The next use loads the library named then.
    mix_ = nullptr;
}

}  // namespace engine
