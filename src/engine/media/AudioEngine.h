#pragma once

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

// Sound effects and background music on SDL2_mixer. The mixer library is opened and the audio
// device started on first use; when either cannot be, every call still answers (effects get
// id 0) and nothing plays, and one line says why sound is off.
//
// What SDL2_mixer cannot do, and what we do instead:
// - pitch: mixer channels play at the file's own rate, so a pitch other than 1.0 is ignored
//   (logged once);
// - pan is a stereo balance (left/right loudness), not a positional source;
// - the music volume and the effects volume are separate, but music cannot be panned or
//   pitched, and only one music plays at a time;
// - at most kChannels effects sound at once; a new effect beyond that is dropped (id 0).
class AudioEngine {
public:
    static constexpr int kChannels = 16;
    using PlayListener = std::function<void(const std::string& file, bool loop)>;

    static AudioEngine* share();

    // Asks for an effect to be decoded ahead of its first use: by preloadNext(), which the
    // application calls once a frame after the first one is up (on every host), or when it is first played. A missing
    // or unreadable file logs once.
    void preloadEffect(const std::string& file);
    // Decodes the next effect asked for (starting sound first if need be); whether any wait.
    bool preloadNext();
    void unloadEffect(const std::string& file);
    // Plays an effect; returns its id, or 0 when nothing plays. pan -1 (left) .. 1 (right),
    // gain 0..1 on top of the effects volume; a looping effect plays until stopped.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    [[nodiscard]] bool isEffectPlaying(unsigned id) const;

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    [[nodiscard]] bool isBackgroundMusicPlaying() const;

    // Volumes 0..1 (clamped); they apply to what is playing now too.
    void setEffectsVolume(float volume);
    void setBackgroundMusicVolume(float volume);
    [[nodiscard]] float effectsVolume() const { return effectsVolume_; }
    [[nodiscard]] float backgroundMusicVolume() const { return musicVolume_; }

    // Told of every effect and music asked for, played or not (screen tests listen here).
    void setPlayListener(PlayListener listener) { listener_ = std::move(listener); }

    // Stops everything, frees every sound and closes the device; it opens again on next use,
    // and problems already logged are logged again.
    void end();

    // The host calls this after each frame with a steady time in seconds: once nothing has
    // sounded for two seconds the device is closed (the decoded effects are kept), and the
    // next sound opens it again, so a silent game runs no sound thread.
    void closeWhenSilent(double now);
    // How long the host may wait before the next closeWhenSilent is worth making (infinity
    // while the device is closed).
    [[nodiscard]] double secondsUntilSilentClose(double now) const;
    [[nodiscard]] bool isDeviceOpen() const { return opened_; }
    // Effects still waiting for preloadNext().
    [[nodiscard]] bool hasPreloads() const { return !preloads_.empty(); }

    // The SDL2_mixer library to open (by default MixerLibrary::kFile); it applies from the next
    // time sound starts, so after end().
    void useMixerLibrary(const std::string& file) { mixerFile_ = file; }

private:
    AudioEngine();
    bool openDevice();
    void closeDevice();
    [[nodiscard]] bool isSounding() const;
    Mix_Chunk* chunkFor(const std::string& file);
    void applyChannelVolume(int channel);
    void reportOnce(const std::string& file, const char* why);

    const MixerLibrary* mix_ = nullptr;
    std::string mixerFile_;
    std::deque<std::string> preloads_;
    bool opened_ = false;  // the device is open
    double silentSince_ = -1;  // when the last sound was found ended; -1 while unknown
    bool openFailed_ = false;
    bool pitchReported_ = false;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> reported_;
    std::vector<unsigned> channelIds_ = std::vector<unsigned>(kChannels, 0);
    std::vector<float> channelGains_ = std::vector<float>(kChannels, 1.0f);
    unsigned nextId_ = 1;
    Mix_Music* music_ = nullptr;
    PlayListener listener_;
};

}  // namespace engine
