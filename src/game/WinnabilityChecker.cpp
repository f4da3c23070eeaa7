#include "game/WinnabilityChecker.h"

#include <utility>

#include "game/WinnabilityWire.h"

namespace {

WinnabilityChecker::Offload& sharedOffload() {
    static WinnabilityChecker::Offload offload;
    return offload;
}

}  // namespace

void WinnabilityChecker::setOffload(Offload offload) { sharedOffload() = std::move(offload); }

WinnabilityChecker::WinnabilityChecker(Mode mode, int64_t statesPerQuestion)
    : mode_(mode), statesPerQuestion_(statesPerQuestion) {
    if (mode_ != Mode::Worker) return;
    offload_ = sharedOffload();
    if (!offload_) worker_ = std::thread([this] { work(); });
}

WinnabilityChecker::~WinnabilityChecker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        position_.reset();
        lastWinnable_.reset();
    }
    wake_.notify_all();
    // A solve under way ends within its budget.
    worker_.join();
}

uint64_t WinnabilityChecker::ask(const SolverPosition& position, const SolverRules& rules) {
    return put(Question{WinnabilityAnswer::Position, 0, rules, {position}});
}

uint64_t WinnabilityChecker::askLastWinnable(std::vector<SolverPosition> positions, const SolverRules& rules) {
    return put(Question{WinnabilityAnswer::LastWinnable, 0, rules, std::move(positions)});
}

uint64_t WinnabilityChecker::put(Question question) {
    if (mode_ == Mode::Inline) {
        question.ticket = ++lastTicket_;
        WinnabilityAnswer answered = answer(question);
        answers_.push_back(std::move(answered));
        return question.ticket;
    }
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        question.ticket = ticket = ++lastTicket_;
        (question.kind == WinnabilityAnswer::Position ? position_ : lastWinnable_) = std::move(question);
    }
    if (offload_) {
        sendNext();
    } else {
        wake_.notify_one();
    }
    return ticket;
}

void WinnabilityChecker::sendNext() {
    if (busy_ || (!position_ && !lastWinnable_)) return;
    // The position of the sign first, as the thread does.
    std::optional<Question>& next = position_ ? position_ : lastWinnable_;
    WinnabilityWire::Question written{next->kind, next->ticket, next->rules, statesPerQuestion_,
                                      std::move(next->positions)};
    next.reset();
    busy_ = true;
    std::weak_ptr<bool> alive = alive_;
    offload_(WinnabilityWire::writeQuestion(written), [this, alive](const std::vector<int32_t>& reply) {
        if (alive.expired()) return;
        busy_ = false;
        if (std::optional<WinnabilityAnswer> answer = WinnabilityWire::readAnswer(reply)) {
            std::lock_guard<std::mutex> lock(mutex_);
            answers_.push_back(std::move(*answer));
        }
        sendNext();
    });
}

std::vector<WinnabilityAnswer> WinnabilityChecker::collect() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(answers_, {});
}

void WinnabilityChecker::waitUntilIdle() {
    if (offload_) return;  // the replies come on this very thread: nothing to wait for here
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && !position_ && !lastWinnable_; });
}

void WinnabilityChecker::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || position_ || lastWinnable_; });
        if (stopping_) return;
        // The position of the sign first: it is asked after every move and answered quickly.
        std::optional<Question>& next = position_ ? position_ : lastWinnable_;
        const Question question = std::move(*next);
        next.reset();
        busy_ = true;
        lock.unlock();
        WinnabilityAnswer answered = answer(question);
        lock.lock();
        answers_.push_back(std::move(answered));
        busy_ = false;
        idle_.notify_all();
    }
}

WinnabilityAnswer WinnabilityChecker::answer(const Question& question) {
    return question.kind == WinnabilityAnswer::Position ? answerPosition(question)
                                                        : answerLastWinnable(question);
}

WinnabilityAnswer WinnabilityChecker::answerPosition(const Question& question) {
    WinnabilityAnswer result;
    result.kind = WinnabilityAnswer::Position;
    result.ticket = question.ticket;
    if (question.positions.empty()) return result;
    result.verdict = decide(question.positions.front(), question.rules, &result.firstMove);
    return result;
}

// Along a game the positions can only go from winnable to lost: every earlier position can
// replay the moves to a later one. So the newest winnable one is found by halving, with one
// solve per halving; the deal is tried first, since when it cannot be won none can.
WinnabilityAnswer WinnabilityChecker::answerLastWinnable(const Question& question) {
    WinnabilityAnswer result;
    result.kind = WinnabilityAnswer::LastWinnable;
    result.ticket = question.ticket;
    const int count = static_cast<int>(question.positions.size());
    if (count == 0) return result;
    const SolverVerdict oldest = decide(question.positions.back(), question.rules, nullptr);
    if (oldest != SolverVerdict::Winnable) {
        result.verdict = oldest == SolverVerdict::Unwinnable ? oldest : SolverVerdict::Unknown;
        return result;
    }
    int won = count - 1;  // a position known to be winnable
    int lost = -1;        // every position at or before this one is known lost
    while (won - lost > 1) {
        const int middle = lost + (won - lost) / 2;
        const SolverVerdict verdict =
            decide(question.positions[static_cast<size_t>(middle)], question.rules, nullptr);
        if (verdict == SolverVerdict::Winnable) {
            won = middle;
        } else if (verdict == SolverVerdict::Unwinnable) {
            lost = middle;
        } else {
            return result;  // undoing past a position nobody could decide might undo too much
        }
    }
    result.verdict = SolverVerdict::Winnable;
    result.undoSteps = won;
    return result;
}

SolverVerdict WinnabilityChecker::decide(const SolverPosition& position, const SolverRules& rules,
                                         std::optional<SolverMove>* firstMove) {
    if (!solver_ || solver_->rules().drawCount != rules.drawCount ||
        solver_->rules().recycleLimit != rules.recycleLimit) {
        const int bits = rules.recycleLimit == SolverRules::kUnlimited ? kTableBits : kLimitedTableBits;
        solver_.reset();  // the old tables go before the new ones are made
        solver_ = std::make_unique<PyramidSolver>(rules, SolverLimits{statesPerQuestion_, 0, bits});
    }
    SolverResult result = solver_->solve(position);
    if (result.verdict == SolverVerdict::Invalid) return SolverVerdict::Unknown;
    if (firstMove != nullptr && result.verdict == SolverVerdict::Winnable && !result.moves.empty())
        *firstMove = result.moves.front();
    return result.verdict;
}
