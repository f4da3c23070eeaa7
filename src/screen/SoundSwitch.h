#pragma once

// The sound switch ("isSoundOn", default on) and the player of sound effects and music.
// Switching off stops nothing already playing; it only keeps new sounds from starting.
// Stateless; reached as HostServices::share()->... or directly.
class SoundSwitch {
public:
    [[nodiscard]] static bool isSoundOn();
    static void soundSwitch();
    static void soundSwitch(bool on);

    // A sound effect at pitch 1, pan 0 and gain 1, when sound is on.
    static void playSound(const char* file, bool loop = false);
    // Background music, when sound is on.
    static void playBackGroundSound(const char* file, bool loop = true);
};
