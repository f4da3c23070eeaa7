#pragma once

#include <string>

// The play clock of the running game, driven by the elapsed time of each frame, so it keeps
// time at any frame rate and through dropped frames. It runs only while the game is started:
// from its first turn, move or undo until it is won or reset. The part of a second counted so
// far is shared by all games and is not reset between them. The clock stores nothing: the game
// saves its time with each action and when the program pauses or leaves.
class GameClock {
public:
    // A resumed game: the seconds it has already been played.
    void restore(int seconds) { time_ = seconds; }
    // A new game: time 0, not started.
    void reset();

    void start() { started_ = true; }
    void stop() { started_ = false; }
    [[nodiscard]] bool isStarted() const { return started_; }

    // One frame that lasted `seconds`. Returns true when it completed a second (the time label
    // needs refreshing).
    bool update(float seconds);

    [[nodiscard]] int time() const { return time_; }
    // The part of the current second already counted, in seconds (0 <= it < 1).
    [[nodiscard]] double partOfSecond() const { return part_; }

    // "mm:ss" below an hour, "hh:mm:ss" from an hour on. Negative times read as 0.
    [[nodiscard]] static std::string convertToTimeStyle(int seconds);

private:
    bool started_ = false;
    double part_ = 0;
    int time_ = 0;   // seconds
};
