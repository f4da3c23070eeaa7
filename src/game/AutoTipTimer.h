#pragma once

// The idle timer of automatic hints: while "st_is_auto_hint" is on it counts frames, and every
// 1200th frame (20 s at 60 frames per second) it asks for a hint and starts counting again.
// Showing the hint does not reset it, so an idle player sees a new one every 20 s; a touch on
// the table, the hint button and a new game do (reset()).
class AutoTipTimer {
public:
    static constexpr int kIdleFrames = 1200;

    // One frame; true on the frame that asks for an automatic hint.
    bool update();
    void reset() { frames_ = 0; }
    [[nodiscard]] int frames() const { return frames_; }

private:
    int frames_ = 0;
};
