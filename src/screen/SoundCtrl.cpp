/*
 * Gates playback on one stored flag that is read afresh for each request, so a switch takes effect
 * from the next sound on.
 */
#include "screen/SoundCtrl.h"

#include "engine/media/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

bool SoundCtrl::isSoundOn() {
    return engine::SettingsStore::share()->getBool(SettingsKeys::kIsSoundOn, true);
}

// Flips the stored value through the overload below, which does the writing.
void SoundCtrl::soundSwitch() { soundSwitch(!isSoundOn()); }

void SoundCtrl::soundSwitch(bool on) {
    engine::SettingsStore::share()->setBool(SettingsKeys::kIsSoundOn, on);
}

void SoundCtrl::playSound(const char* file, bool loop) {
    // A null file name is ignored quietly.
    if (file != nullptr && isSoundOn()) {
        engine::AudioEngine::share()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
    }
}

void SoundCtrl::playBackGroundSound(const char* file, bool loop) {
    if (file != nullptr && isSoundOn()) {
        engine::AudioEngine::share()->playBackgroundMusic(file, loop);
    }
}
