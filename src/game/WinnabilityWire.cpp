/*
 * Turns solver questions and answers into flat lists of 32-bit words and back, and answers a
 * written question in one call. The words carry no tags, so each read function must take the
 * fields in exactly the order its write function put them, and the two have to change together.
 * Reading gives nothing when words run out, a count is out of range or words are left over.
 * answerWritten joins the parts: it reads the question, runs an inline checker and writes the
 * result.
 */
#include "game/WinnabilityWire.h"

#include <map>
#include <memory>

namespace WinnabilityWire {

namespace {

// Bounds for the counts found in the words, checked before a vector is resized, so that a garbled
// count cannot ask for a huge allocation. The writer does not check them: a question of 4097
// positions can be written but reads back as nothing.
constexpr int32_t kMaxCards = 52;
constexpr int32_t kMaxPositions = 4096;

class Writer {
public:
    void put(int64_t value) { words_.push_back(static_cast<int32_t>(value)); }
    // Low half first, then the high half: 0x100000002 goes out as 2, 1.
    void putWide(int64_t value) {
        put(static_cast<int32_t>(value & 0xffffffff));
        put(static_cast<int32_t>(value >> 32));
    }
    // The count goes first because nothing marks the end of a pile; three cards take 1 + 3 * 4 =
    // 13 words.
    void putCards(const std::vector<Card>& cards) {
        put(static_cast<int32_t>(cards.size()));
        for (const Card& c : cards) putCard(c);
    }
    void putCard(const Card& c) {
        put(c.number);
        put(static_cast<int32_t>(c.color));
        put(c.area_id);
        put(c.isOpen ? 1 : 0);
    }
    void putPlace(const SolverCardPlace& place) {
        put(static_cast<int32_t>(place.area));
        put(place.row);
        put(place.area_id);
        putCard(place.card);
    }
    // Moves the words out, so this is the last call on a writer.
    std::vector<int32_t> take() { return std::move(words_); }

private:
    std::vector<int32_t> words_;
};

class Reader {
public:
    // Keeps a reference to the list, which must outlive the reader.
    explicit Reader(const std::vector<int32_t>& words) : words_(words) {}
    bool get(int32_t& value) {
        if (at_ >= words_.size()) return false;
        value = words_[at_++];
        return true;
    }
    bool getWide(int64_t& value) {
        int32_t low = 0, high = 0;
        if (!get(low) || !get(high)) return false;
        // The low half goes through uint32_t so that its top bit is not spread over the high half:
        // the words -1, 0 give 4294967295, not -1.
        value = (static_cast<int64_t>(high) << 32) | static_cast<uint32_t>(low);
        return true;
    }
    bool getCard(Card& card) {
        int32_t number = 0, color = 0, areaId = 0, open = 0;
        if (!get(number) || !get(color) || !get(areaId) || !get(open)) return false;
        card = Card(number, static_cast<CardColor>(color), open != 0, areaId);
        return true;
    }
    bool getCards(std::vector<Card>& cards) {
        int32_t count = 0;
        if (!get(count) || count < 0 || count > kMaxCards) return false;
        cards.resize(static_cast<size_t>(count));
        for (Card& c : cards)
            if (!getCard(c)) return false;
        return true;
    }
    bool getPlace(SolverCardPlace& place) {
        int32_t area = 0;
        if (!get(area) || !get(place.row) || !get(place.area_id) || !getCard(place.card)) return false;
        place.area = static_cast<CardArea>(area);
        return true;
    }
    [[nodiscard]] bool atEnd() const { return at_ == words_.size(); }

private:
    const std::vector<int32_t>& words_;
    size_t at_ = 0;
};

}  // namespace

std::vector<int32_t> writeQuestion(const Question& question) {
    Writer w;
    w.put(question.kind);
    w.putWide(static_cast<int64_t>(question.ticket));
    w.put(question.rules.drawCount);
    w.put(question.rules.recycleLimit);
    w.putWide(question.statesPerQuestion);
    w.put(static_cast<int32_t>(question.positions.size()));
    for (const SolverPosition& p : question.positions) {
        // No row count is written; the reader fills the rows a fresh SolverPosition has, so both
        // sides need the same number of rows.
        for (const auto& row : p.rows) w.putCards(row);
        w.putCards(p.stock);
        w.putCards(p.waste);
        w.put(p.recyclesUsed);
    }
    return w.take();
}

std::optional<Question> readQuestion(const std::vector<int32_t>& words) {
    Reader r(words);
    Question q;
    int32_t kind = 0, count = 0;
    int64_t ticket = 0;
    if (!r.get(kind) || !r.getWide(ticket) || !r.get(q.rules.drawCount) || !r.get(q.rules.recycleLimit) || !r.getWide(q.statesPerQuestion) ||
        !r.get(count) || count < 0 || count > kMaxPositions)
        return std::nullopt;
    q.kind = kind == WinnabilityAnswer::LastWinnable ? WinnabilityAnswer::LastWinnable : WinnabilityAnswer::Position;
    q.ticket = static_cast<uint64_t>(ticket);
    q.positions.resize(static_cast<size_t>(count));
    for (SolverPosition& p : q.positions) {
        for (auto& row : p.rows)
            if (!r.getCards(row)) return std::nullopt;
        if (!r.getCards(p.stock) || !r.getCards(p.waste) || !r.get(p.recyclesUsed)) return std::nullopt;
    }
    // Words left over mean that the two sides disagree on the layout, so the whole question is
    // refused.
    if (!r.atEnd()) return std::nullopt;
    return q;
}

std::vector<int32_t> writeAnswer(const WinnabilityAnswer& answer) {
    Writer w;
    w.put(answer.kind);
    w.putWide(static_cast<int64_t>(answer.ticket));
    w.put(static_cast<int32_t>(answer.verdict));
    w.put(answer.undoSteps);
    // Tells the reader whether a move follows: 6 words without one, 6 + 1 + 2 * 7 = 21 with one.
    w.put(answer.firstMove ? 1 : 0);
    if (answer.firstMove) {
        w.put(answer.firstMove->kind);
        w.putPlace(answer.firstMove->first);
        w.putPlace(answer.firstMove->second);
    }
    return w.take();
}

std::optional<WinnabilityAnswer> readAnswer(const std::vector<int32_t>& words) {
    Reader r(words);
    WinnabilityAnswer a;
    int32_t kind = 0, verdict = 0, hasMove = 0;
    int64_t ticket = 0;
    if (!r.get(kind) || !r.getWide(ticket) || !r.get(verdict) || !r.get(a.undoSteps) || !r.get(hasMove))
        return std::nullopt;
    a.kind = kind == WinnabilityAnswer::LastWinnable ? WinnabilityAnswer::LastWinnable : WinnabilityAnswer::Position;
    a.ticket = static_cast<uint64_t>(ticket);
    a.verdict = static_cast<SolverVerdict>(verdict);
    if (hasMove != 0) {
        SolverMove move;
        int32_t moveKind = 0;
        if (!r.get(moveKind) || !r.getPlace(move.first) || !r.getPlace(move.second)) return std::nullopt;
        move.kind = static_cast<SolverMove::Kind>(moveKind);
        a.firstMove = move;
    }
    if (!r.atEnd()) return std::nullopt;
    return a;
}

std::vector<int32_t> answerWritten(const std::vector<int32_t>& written) {
    const std::optional<Question> question = readQuestion(written);
    WinnabilityAnswer answer;
    if (!question) return writeAnswer(answer);  // Unknown: the table shows nothing
    // One inline checker per budget, kept for the worker's life like the thread's solver.
    static std::map<int64_t, std::unique_ptr<WinnabilityChecker>> checkers;
    // A budget seen for the first time gets a null entry here, filled just below. The map has no
    // lock, so calls must not overlap.
    auto& checker = checkers[question->statesPerQuestion];
    if (!checker)
        checker = std::make_unique<WinnabilityChecker>(WinnabilityChecker::Mode::Inline, question->statesPerQuestion);
    if (question->kind == WinnabilityAnswer::Position) {
        // With no positions nothing is asked, collect() brings nothing and the answer stays
        // Unknown.
        if (!question->positions.empty()) checker->ask(question->positions.front(), question->rules);
    } else {
        checker->askLastWinnable(question->positions, question->rules);
    }
    // Inline mode has finished the answer by the time the ask call returns, so there is nothing to
    // wait for.
    std::vector<WinnabilityAnswer> answers = checker->collect();
    if (!answers.empty()) answer = answers.back();
    // The inline checker hands out tickets of its own; the asker knows only the one it sent, so
    // that one goes back.
    answer.kind = question->kind;
    answer.ticket = question->ticket;
    return writeAnswer(answer);
}

}  // namespace WinnabilityWire
