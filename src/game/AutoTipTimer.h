#pragma once

// The idle timer of automatic hints: while "st_is_auto_hint" is on it counts the elapsed time of
// each frame, and every 20 s it asks for a hint and starts counting again, at any frame rate.
// Showing the hint does not reset it, so an idle player sees a new one every 20 s; a touch on
// the table, the hint button and a new game do (reset()).
class AutoTipTimer {
public:
    static constexpr double kIdleSeconds = 20;

    // One frame that lasted `seconds`; true on the frame that asks for an automatic hint.
    bool update(float seconds);
    void reset() { idle_ = 0; }
    // The seconds counted since the last hint or reset.
    [[nodiscard]] double idleSeconds() const { return idle_; }

private:
    double idle_ = 0;
};
