#pragma once

#include <string>

// The play clock of the running game, driven by frames (60 to the second). It runs only
// while the game is started: from its first turn, move or undo until it is won or reset. The
// frame counter is shared by all games and is not reset between them. Each new second is
// stored at once ("strTimeOfLastGame"); a clock made with persist false stores nothing.
class GameClock {
public:
    static constexpr int kFramesPerSecond = 60;

    explicit GameClock(bool persist = true) : persist_(persist) {}

    // The seconds the running game has already been played.
    void loadFromStore();
    // A new game: time 0 (stored), not started.
    void reset();

    void start() { started_ = true; }
    void stop() { started_ = false; }
    [[nodiscard]] bool isStarted() const { return started_; }

    // One frame. Returns true when it completed a second (the time label needs refreshing).
    bool update();

    [[nodiscard]] int time() const { return time_; }
    [[nodiscard]] int frame() const { return frame_; }

    // "mm:ss" below an hour, "hh:mm:ss" from an hour on. Negative times read as 0.
    [[nodiscard]] static std::string convertToTimeStyle(int seconds);

private:
    bool persist_;
    bool started_ = false;
    int frame_ = 0;  // 0..59
    int time_ = 0;   // seconds
};
