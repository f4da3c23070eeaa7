/*
 * Gates sound effects and music behind one stored setting. The setting is read again at each
 * request to play, so a change counts from the next sound on.
 */
#include "screen/SoundSwitch.h"

#include "engine/media/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

bool SoundSwitch::isSoundOn() {
    return engine::SettingsStore::share()->getBool(SettingsKeys::kIsSoundOn, true);
}

// With nothing stored yet the sound counts as on, so the first toggle switches it off.
void SoundSwitch::soundSwitch() { soundSwitch(!isSoundOn()); }

void SoundSwitch::soundSwitch(bool on) {
    engine::SettingsStore::share()->setBool(SettingsKeys::kIsSoundOn, on);
}

void SoundSwitch::playSound(const char* file, bool loop) {
    if (file != nullptr && isSoundOn()) {
        engine::AudioEngine::share()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
    }
}

void SoundSwitch::playBackGroundSound(const char* file, bool loop) {
    if (file != nullptr && isSoundOn()) {
        engine::AudioEngine::share()->playBackgroundMusic(file, loop);
    }
}
