#pragma once

#include <string>

namespace engine {

// A failure to keep the player's data (a save that could not be written, settings that cannot
// be stored). Raised from any thread; the game polls takeNotice() and tells the player once per
// run that the game cannot be saved, and plays on.
class SaveAlarm {
public:
    // Records the failure; the first failure of each kind also writes one log line.
    static void raise(const std::string& what);
    // True once: the first call after the first raise of the run.
    [[nodiscard]] static bool takeNotice();
    [[nodiscard]] static bool isRaised();
    // Forgets every failure (tests, between cases).
    static void reset();
};

}  // namespace engine
