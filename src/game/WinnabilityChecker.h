#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "game/PyramidSolver.h"
#include "game/SolverPosition.h"

// One answer of the checker, tagged with the ticket of the question it answers, so that the
// table can drop an answer about a position it has already left.
struct WinnabilityAnswer {
    enum Kind { Position, LastWinnable };

    Kind kind = Position;
    uint64_t ticket = 0;
    // Position: whether the position can be won (Unknown when the budget ran out first).
    // LastWinnable: Winnable when one of the positions can be won, Unwinnable when none can,
    // Unknown when the budget ran out before that was clear.
    SolverVerdict verdict = SolverVerdict::Unknown;
    // Position, when winnable: the first step of a winning line from it.
    std::optional<SolverMove> firstMove;
    // LastWinnable, when winnable: how many steps back the newest winnable position lies.
    int undoSteps = -1;
};

// Decides positions of the running game with the exact solver, in the rules in force (one or
// three cards a turn, a recycle limit or none; a position carries the recycles it has used), on
// a thread of its own: asking never waits for
// the solver, and the answers are collected later, for example once a frame. Each question
// gets a work budget; a position not decided within it is answered Unknown, which the table
// shows as nothing, so what it does show is never wrong. A question not yet started is dropped
// when a newer one of the same kind comes.
//
// Inline mode answers within ask() on the caller's thread, for tests that step frames and
// want the answer in a known frame.
//
// Where there are no threads (the browser) the host sets an offload: Worker-mode checkers then
// send each question, written by WinnabilityWire, to be answered elsewhere (a Web Worker), one
// at a time, and take the written answer on the caller's thread when it comes back.
class WinnabilityChecker {
public:
    enum class Mode { Worker, Inline };
    using Reply = std::function<void(const std::vector<int32_t>& answer)>;
    using Offload = std::function<void(std::vector<int32_t> question, Reply reply)>;

    // For the checkers made from now on; an empty one gives them threads again.
    static void setOffload(Offload offload);

    // States one question may enter. The dealer gives a whole deal as much; the positions of a
    // game under way are smaller and nearly all are decided far below it.
    static constexpr int64_t kStatesPerQuestion = 400'000;
    // The transposition table of the solver: 2^17 states of 10 bytes, and a quarter of that
    // for each of its two bounds (about 2 MB in all, kept for the whole run).
    static constexpr int kTableBits = 17;
    // Under a recycle limit a position needs more of its states kept to be decided within the
    // budget: 2^19 (about 8 MB in all), made only when a limited game is played.
    static constexpr int kLimitedTableBits = 19;

    explicit WinnabilityChecker(Mode mode = Mode::Worker, int64_t statesPerQuestion = kStatesPerQuestion);
    ~WinnabilityChecker();
    WinnabilityChecker(const WinnabilityChecker&) = delete;
    WinnabilityChecker& operator=(const WinnabilityChecker&) = delete;

    // Asks whether a position can be won under the rules; the answer's ticket.
    uint64_t ask(const SolverPosition& position, const SolverRules& rules);
    // Asks which is the newest of a game's positions that can still be won: positions[k] is
    // the position k undo steps back (positions[0] the position now, the last one the deal).
    uint64_t askLastWinnable(std::vector<SolverPosition> positions, const SolverRules& rules);
    // The answers finished since the last call, in the order they were finished.
    std::vector<WinnabilityAnswer> collect();
    // Waits until every question asked so far is answered or dropped (tests, tools).
    void waitUntilIdle();

private:
    struct Question {
        WinnabilityAnswer::Kind kind = WinnabilityAnswer::Position;
        uint64_t ticket = 0;
        SolverRules rules;
        std::vector<SolverPosition> positions;
    };

    uint64_t put(Question question);
    void work();
    WinnabilityAnswer answer(const Question& question);
    WinnabilityAnswer answerPosition(const Question& question);
    WinnabilityAnswer answerLastWinnable(const Question& question);
    SolverVerdict decide(const SolverPosition& position, const SolverRules& rules,
                         std::optional<SolverMove>* firstMove);
    // Offload: sends the next waiting question unless one is out.
    void sendNext();

    const Mode mode_;
    const int64_t statesPerQuestion_;
    // Used only by the thread that answers (the worker, or the caller in inline mode).
    std::unique_ptr<PyramidSolver> solver_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Question> position_;      // waiting questions, one of each kind
    std::optional<Question> lastWinnable_;  //
    std::vector<WinnabilityAnswer> answers_;
    uint64_t lastTicket_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
    Offload offload_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for replies after the end
};
