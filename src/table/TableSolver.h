#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "bridge/MessageNames.h"
#include "engine/core/Node.h"
#include "engine/render/NineSliceSprite.h"
#include "game/Hint.h"
#include "game/PyramidGame.h"
#include "game/SolverPosition.h"
#include "game/WinnabilityChecker.h"

class FontLabel;

// The solver at the table. After every move the running game's position goes to the
// winnability checker, which answers off the main thread; the answer shows as a small, quiet
// sign under the head labels: winnable, or not winnable any more (nothing while unknown, so the
// sign is never wrong). When a move has lost the game, a notice says so once and offers to undo
// exactly as far back as the last winnable position; when no card can leave the table at all,
// it says so and offers a new game, a replay or an undo. It also knows the first step of a
// winning line, which the hint shows when the player wants winning hints.
//
// The sign and the lost notice follow "st_is_winnable_sign", the hints "st_is_solver_hint"
// (both on by default); the options board posts kOptionsChanged when either changes. The
// questions follow the running game's rules.
class TableSolver : public engine::Node {
public:
    enum class Notice { None, NoWinningLine, NoMovesLeft };

    static constexpr const char* kOptionsChanged = Msg::kUpdateSolverOptions;
    static constexpr const char* kNoticeName = "solverNotice";

    static engine::RefPtr<TableSolver> create(
        WinnabilityChecker::Mode mode = WinnabilityChecker::Mode::Worker,
        int64_t statesPerQuestion = WinnabilityChecker::kStatesPerQuestion);
    explicit TableSolver(WinnabilityChecker::Mode mode = WinnabilityChecker::Mode::Worker,
                         int64_t statesPerQuestion = WinnabilityChecker::kStatesPerQuestion);
    ~TableSolver() override;
    bool init() override;

    // Once a frame with the running game: takes the checker's answers, asks about a position
    // the game has moved to, and plays the undos of the undo offer one at a time, whenever the
    // table is ready for one.
    void follow(const PyramidGame& game, bool tableReady);
    // The hint for the position. With winning hints on and a winning line known: the plain hint
    // when the checker has found that its move keeps the game winnable (so hints look as they
    // always did wherever they can), else the first step of the winning line. The plain hint
    // otherwise.
    [[nodiscard]] Hint hintFor(const PyramidGame& game) const;
    // A game is being set up: the sign, the notice and the answers about the last one go.
    void forget();
    // Places the sign in the head band, centred at `at` (table coordinates), at a scale fitted to
    // the head labels; the notice is as wide as the window allows.
    void layOut(engine::Vec2 at, float scale, engine::Size window);
    // Where the table wants a notice of a size to stand (its centre); the notice asks it each
    // time it shows and when the table is laid out again.
    using NoticePlacer = std::function<engine::Vec2(engine::Size)>;
    void setNoticePlacer(NoticePlacer placer) { placer_ = std::move(placer); }
    void placeNotice();
    // The texts again, in the current language.
    void relabel();
    // The undo offer: undo press by press back to the last winnable position.
    void undoToLastWinnable();
    // The settings again (options board).
    void readOptions();
    // Shows a notice now, in place of any other (the table's own moments call it; tests and
    // pictures call it to see where each notice stands).
    void showNotice(Notice notice);

    // --- what tests and pictures read
    // The verdict the sign shows: Winnable, Unwinnable, or Unknown when it shows nothing.
    [[nodiscard]] SolverVerdict getShownVerdict() const;
    [[nodiscard]] FontLabel* getSign() const { return sign_; }
    [[nodiscard]] Notice getNotice() const { return notice_; }
    [[nodiscard]] engine::Node* getNoticePanel() const { return panel_; }
    // The undo presses the offer would make (-1 while unknown or when there is no way back).
    [[nodiscard]] int getUndoSteps() const { return undoSteps_; }
    [[nodiscard]] int getUndosDue() const { return undosDue_; }
    [[nodiscard]] WinnabilityChecker& checker() { return checker_; }
    // A question about the position is out and its answer not taken yet.
    [[nodiscard]] bool isWaitingForAnswer() const { return askedTicket_ != 0 && !answered_; }

private:
    void takeAnswers(const PyramidGame& game);
    void positionChanged(const PyramidGame& game);
    void askAboutPlainHint(const PyramidGame& game);
    void showSign(SolverVerdict verdict);
    void hideNotice();
    void addNoticeButton(const char* key, float x, float y, float width, const std::function<void()>& action);

    WinnabilityChecker checker_;
    bool signOn_ = true;
    bool solverHintOn_ = true;
    GameRules rules_;  // the running game's

    std::optional<SolverPosition> asked_;  // the position of the last question
    uint64_t askedTicket_ = 0;
    WinnabilityAnswer answer_;  // the checker's answer about asked_, once it has come
    bool answered_ = false;
    SolverVerdict lastKnown_ = SolverVerdict::Unknown;  // the last decided verdict of this game
    bool lostSaid_ = false;                             // the lost notice was shown for this loss
    uint64_t plainTicket_ = 0;  // the question about the position after the plain hint's move
    SolverVerdict plainVerdict_ = SolverVerdict::Unknown;
    uint64_t lastWinnableTicket_ = 0;
    uint64_t lastWinnableFor_ = 0;  // askedTicket_ when the way back was asked
    int undoSteps_ = -1;
    int undosDue_ = 0;

    Notice notice_ = Notice::None;
    bool stoppedWithStock_ = false;  // the game stopped with cards the rules will not turn again
    FontLabel* sign_ = nullptr;
    engine::Node* panel_ = nullptr;
    NoticePlacer placer_;
    float noticeWidth_ = 0;
};
