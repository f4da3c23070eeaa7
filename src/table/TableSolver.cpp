/*
 * Keeps the running game's position in step with the winnability checker and shows what comes
 * back. follow() drives the cycle: it takes finished answers, compares the position with the last
 * one asked, sends a new question if they differ, then posts at most one due undo. Tickets tie
 * answers to questions, so an answer about a position the game has left is dropped. A change from
 * winnable to lost sends a second question, whose answer fills undoSteps_ and can raise the
 * notice. The sign and the notice are child nodes held by raw pointers that may be null, so they
 * are checked before use.
 */
#include "table/TableSolver.h"

#include <algorithm>
#include <cmath>

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/DeadEnd.h"
#include "game/Hinter.h"
#include "game/SettingsKeys.h"
#include "game/SolverHint.h"
#include "screen/FontLabel.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"

namespace {

namespace keys = SettingsKeys;

constexpr const char* kPanelPicture = "Pic/UI-Box-TipBox-Bg.png";
constexpr const char* kButtonNormal = "Pic/UI_Button_Blue.png";
constexpr const char* kButtonPressed = "Pic/UI_Button_Blue_press.png";
constexpr const char* kCloseNormal = "Pic/UI_Button_close.png";
constexpr const char* kClosePressed = "Pic/UI_Button_close_press.png";

// The sign: quiet colours, a little transparent, so that it reads as a mark, not a message.
constexpr engine::Color3B kWinnableColor{150, 235, 160};
constexpr engine::Color3B kLostColor{255, 170, 150};
constexpr uint8_t kSignOpacity = 215;

// The notice: a plate above the bottom menu with the message and a row of buttons.
constexpr float kNoticeHeight = 210;
// layOut() takes the window's width less both side gaps, up to this limit: a window 640 wide gives
// a plate of 600, one 720 wide gives 660.
constexpr float kNoticeMaxWidth = 660;
constexpr float kNoticeSideGap = 20;
constexpr float kMessageY = 55;  // above the plate's centre
constexpr float kMessageBoxHeight = 52;
constexpr float kButtonY = -38;
constexpr float kButtonHeight = 78;
constexpr float kButtonGap = 16;
constexpr float kCaptionScale = 0.55f;
constexpr float kCaptionBoxHeight = 38;
constexpr float kCloseScale = 0.6f;
constexpr engine::Color3B kMessageColor{44, 62, 80};  // the boards' dark text
constexpr engine::Color4B kShadow{0, 0, 0, 255};
constexpr engine::Size kShadowOffset{2, -2};

engine::SettingsStore* store() { return engine::SettingsStore::share(); }

// The result may be null, so callers test it before use.
engine::RefPtr<FontLabel> makeLabel(const std::string& text, bool shadow) {
    auto label = FontLabel::createWithBMFont(Language::getCurBMFontFileName(), text, true, false,
                                             engine::TextHAlignment::Center);
    if (label && shadow) label->enableShadow(kShadow, kShadowOffset);
    return label;
}

}  // namespace

engine::RefPtr<TableSolver> TableSolver::create(WinnabilityChecker::Mode mode, int64_t statesPerQuestion) {
    auto solver = engine::makeRef<TableSolver>(mode, statesPerQuestion);
    if (!solver->init()) return nullptr;
    return solver;
}

TableSolver::TableSolver(WinnabilityChecker::Mode mode, int64_t statesPerQuestion)
    : checker_(mode, statesPerQuestion) {}

// The observer's lambda holds a bare this, so it has to leave the bus before the solver is gone.
TableSolver::~TableSolver() { engine::MessageBus::share()->removeAllObservers(this); }

bool TableSolver::init() {
    if (!Node::init()) return false;
    setName("tableSolver");
    // The sign does not exist yet at this point; showSign() returns early on the null pointer, and
    // the new sign starts hidden.
    readOptions();
    engine::MessageBus::share()->addObserver(this, kOptionsChanged, [this](intptr_t) { readOptions(); });
    // A label that cannot be made does not fail init(): sign_ stays null, and questions, hints and
    // notices work without it.
    if (auto sign = makeLabel("", true)) {
        sign->setOpacity(kSignOpacity);
        sign->setVisible(false);
        sign_ = sign.get();
        addChild(sign);
    }
    return true;
}

void TableSolver::readOptions() {
    signOn_ = store()->getBool(keys::kIsWinnableSign, keys::kDefaultIsWinnableSign);
    solverHintOn_ = store()->getBool(keys::kIsSolverHint, keys::kDefaultIsSolverHint);
    // The lost notice belongs to the sign's option and goes with it. The notice that no moves are
    // left does not depend on the option and stays.
    if (!signOn_ && notice_ == Notice::NoWinningLine) hideNotice();
    showSign(answered_ ? answer_.verdict : SolverVerdict::Unknown);
}

void TableSolver::follow(const PyramidGame& game, bool tableReady) {
    // Other rules are another question about the same cards.
    if (!(game.rules() == rules_)) {
        rules_ = game.rules();
        // With asked_ empty the same cards count as a new position below and are asked about
        // again. lastKnown_ goes too: a win found under the old rules must not make the next
        // Unwinnable look like a loss caused by a move.
        asked_.reset();
        lastKnown_ = SolverVerdict::Unknown;
    }
    // Answers are taken first, while askedTicket_ still names the position they are about;
    // positionChanged() replaces that ticket.
    takeAnswers(game);
    if (!asked_ || !asked_->samePosition(game.position())) positionChanged(game);
    // One press per call, and only when the table is ready. With undosDue_ at 3 the presses are
    // spread over three calls or more, so each undo can play before the next.
    if (undosDue_ > 0 && tableReady) {
        --undosDue_;
        engine::MessageBus::share()->post(Msg::kUndoForGame);
    }
}

void TableSolver::positionChanged(const PyramidGame& game) {
    asked_ = game.position();
    answered_ = false;
    answer_ = {};
    // Ticket 0 means that no question about the plain hint is out.
    plainTicket_ = 0;
    plainVerdict_ = SolverVerdict::Unknown;
    // Whatever was said about the last position may be wrong now; the answer comes within a
    // frame or two.
    showSign(SolverVerdict::Unknown);
    if (undosDue_ == 0) hideNotice();
    if (game.isWin()) {
        // A won game needs no question; ticket 0 makes isWaitingForAnswer() false.
        askedTicket_ = 0;
        lastKnown_ = SolverVerdict::Unknown;
        return;
    }
    askedTicket_ = checker_.ask(*asked_, rules_.solverRules());
    // With no recycle left a game can stop with cards still in the stock: the notice says why.
    stoppedWithStock_ = !game.rules().unlimited() && game.recyclesLeft() == 0 &&
                        (game.hand().canFlip() || game.hand().canShuffle());
    // stoppedWithStock_ has to be set before this, since showNotice() picks its text by it.
    // Positions passed on the way back through several undos raise no notice.
    if (undosDue_ == 0 && game.noMovesLeft()) showNotice(Notice::NoMovesLeft);
}

void TableSolver::takeAnswers(const PyramidGame& game) {
    for (const WinnabilityAnswer& answer : checker_.collect()) {
        // The plain hint's question is a Position question as well, so its ticket is what tells
        // the two apart. This test has to come first, or the answer would be dropped below as
        // outdated.
        if (answer.kind == WinnabilityAnswer::Position && answer.ticket != 0 &&
            answer.ticket == plainTicket_) {
            plainVerdict_ = answer.verdict;
        } else if (answer.kind == WinnabilityAnswer::Position) {
            if (answer.ticket != askedTicket_) continue;  // about a position the game has left
            answer_ = answer;
            answered_ = true;
            showSign(answer.verdict);
            if (answer.verdict == SolverVerdict::Winnable) {
                lostSaid_ = false;
                askAboutPlainHint(game);
            }
            // A move has lost the game: ask how far back it could still be won.
            if (answer.verdict == SolverVerdict::Unwinnable && lastKnown_ == SolverVerdict::Winnable &&
                signOn_ && !lostSaid_ && undosDue_ == 0) {
                // lastKnown_ still holds the verdict from before this answer, which is how a fresh
                // loss is told from a game that was lost already. The ticket kept in
                // lastWinnableFor_ lets the reply count only while the game stays at this
                // position.
                lastWinnableTicket_ = checker_.askLastWinnable(game.positionsBack(), rules_.solverRules());
                lastWinnableFor_ = askedTicket_;
            }
            // Unknown leaves the last decided verdict in place: after Winnable, Unknown,
            // Unwinnable the loss is still noticed at the third answer.
            if (answer.verdict != SolverVerdict::Unknown) lastKnown_ = answer.verdict;
        } else if (answer.ticket == lastWinnableTicket_ && lastWinnableFor_ == askedTicket_) {
            // With no way back found the value is -1, and the notice then shows its message
            // without the undo button.
            undoSteps_ = answer.verdict == SolverVerdict::Winnable ? answer.undoSteps : -1;
            lostSaid_ = true;
            if (signOn_ && notice_ == Notice::None) showNotice(Notice::NoWinningLine);
        }
    }
}

// Whether the plain hint's move keeps the game winnable: the position after it is asked too.
void TableSolver::askAboutPlainHint(const PyramidGame& game) {
    const Hint plain = game.hint();
    if (!solverHintOn_ || Hinter::isInvalidTipInfo(plain)) return;
    // The move is tried on a separate game, so the running one stays as it is. A move that cannot
    // be applied sends no question, and plainTicket_ stays 0.
    PyramidGame after = game.sandbox();
    if (after.apply(plain)) plainTicket_ = checker_.ask(after.position(), rules_.solverRules());
}

Hint TableSolver::hintFor(const PyramidGame& game) const {
    // An undecided plainVerdict_ also lets the solver's step through, so until the second answer
    // arrives the hint is one known to keep the win. The position is compared because the game may
    // have moved since the last follow().
    if (solverHintOn_ && answered_ && answer_.verdict == SolverVerdict::Winnable && answer_.firstMove &&
        plainVerdict_ != SolverVerdict::Winnable && asked_ && asked_->samePosition(game.position())) {
        const Hint tip = SolverHint::tipOf(*answer_.firstMove, game.place());
        // An empty tip means the step could not be turned into a hint here; the plain hint stands
        // in for it.
        if (!(tip == Hint{})) return tip;
    }
    return game.hint();
}

// With asked_ empty the next follow() treats whatever position it gets as new. Zeroed tickets keep
// late answers about the last game from matching.
void TableSolver::forget() {
    asked_.reset();
    askedTicket_ = 0;
    answered_ = false;
    answer_ = {};
    lastKnown_ = SolverVerdict::Unknown;
    lostSaid_ = false;
    plainTicket_ = 0;
    plainVerdict_ = SolverVerdict::Unknown;
    undoSteps_ = -1;
    undosDue_ = 0;
    showSign(SolverVerdict::Unknown);
    hideNotice();
}

void TableSolver::undoToLastWinnable() {
    if (undoSteps_ <= 0) return;
    // The presses are only scheduled here; follow() posts them. Setting undoSteps_ back to -1
    // makes a second call do nothing.
    undosDue_ = undoSteps_;
    undoSteps_ = -1;
    hideNotice();
}

SolverVerdict TableSolver::getShownVerdict() const {
    if (sign_ == nullptr || !sign_->isVisible()) return SolverVerdict::Unknown;
    return answer_.verdict;
}

void TableSolver::showSign(SolverVerdict verdict) {
    if (sign_ == nullptr) return;
    const bool decided = verdict == SolverVerdict::Winnable || verdict == SolverVerdict::Unwinnable;
    sign_->setVisible(signOn_ && decided);
    if (!decided) return;
    const bool winnable = verdict == SolverVerdict::Winnable;
    sign_->setString(Language::shared()->getValue(winnable ? LangKeys::kWinnable : LangKeys::kNotWinnable));
    sign_->setColor(winnable ? kWinnableColor : kLostColor);
}

void TableSolver::layOut(engine::Vec2 at, float scale, engine::Size window) {
    if (sign_ != nullptr) {
        sign_->setPosition(at);
        sign_->setScale(scale);
    }
    noticeWidth_ = std::min(kNoticeMaxWidth, window.width - 2 * kNoticeSideGap);
    // The notice is built again rather than resized, because its label and buttons are placed from
    // the plate's width.
    if (notice_ != Notice::None) showNotice(notice_);
}

void TableSolver::placeNotice() {
    if (panel_ != nullptr && placer_) panel_->setPosition(placer_(panel_->getContentSize()));
}

void TableSolver::relabel() {
    showSign(answered_ ? answer_.verdict : SolverVerdict::Unknown);
    if (notice_ != Notice::None) showNotice(notice_);
}

void TableSolver::hideNotice() {
    if (panel_ != nullptr) panel_->removeFromParent();
    panel_ = nullptr;
    notice_ = Notice::None;
}

// The notice is passed by value for a reason: layOut() and relabel() pass notice_ itself, which
// hideNotice() sets to None. If the plate's picture cannot be made, nothing shows and notice_
// stays None.
void TableSolver::showNotice(Notice notice) {
    hideNotice();
    auto panel = engine::NineSliceSprite::create(kPanelPicture);
    if (!panel) return;
    // Before the first layOut() the width is still 0, and the widest plate is used.
    const float width = noticeWidth_ > 0 ? noticeWidth_ : kNoticeMaxWidth;
    panel->setContentSize({width, kNoticeHeight});
    panel->setName(kNoticeName);
    panel_ = panel.get();
    // The placer is given the plate's size, so the content size has to be set before this.
    placeNotice();
    notice_ = notice;
    addChild(panel);

    Language* lang = Language::shared();
    const char* stopped = stoppedWithStock_ ? LangKeys::kNoMovesNoRecycle : LangKeys::kNoMovesLeft;
    const char* message = notice == Notice::NoMovesLeft ? stopped : LangKeys::kNoWinningLineLeft;
    if (auto label = makeLabel(lang->getValue(message), false)) {
        label->setColor(kMessageColor);
        label->setTextSize({width - 2 * kButtonGap - 60, kMessageBoxHeight});
        label->setPosition(width / 2, kNoticeHeight / 2 + kMessageY);
        panel->addChild(label);
    }
    const float centre = width / 2;
    const float y = kNoticeHeight / 2 + kButtonY;
    if (notice == Notice::NoWinningLine) {
        if (undoSteps_ > 0) {
            addNoticeButton(LangKeys::kUndoToLastWinnable, centre, y, width - 2 * kButtonGap - 40,
                            [this] { undoToLastWinnable(); });
        }
    } else {
        // Whole units: a nine-slice picture at a fractional place shows a seam.
        const float third = std::floor((width - 4 * kButtonGap) / 3);
        // The inner lambda copies the pointer, not the text, so the name has to outlive the
        // button.
        auto post = [](const char* name) { return [name] { engine::MessageBus::share()->post(name); }; };
        addNoticeButton(LangKeys::kNewGameCaps, std::round(kButtonGap + third / 2), y, third,
                        post(Msg::kNewGame));
        addNoticeButton(LangKeys::kReplayCaps, std::round(centre), y, third, post(Msg::kReplayGame));
        addNoticeButton(LangKeys::kUndo, std::round(width - kButtonGap - third / 2), y, third,
                        post(Msg::kUndoForGame));
    }
    if (auto close = engine::Button::create(kCloseNormal, kClosePressed)) {
        close->setScale(kCloseScale);
        close->setPosition(width - 28, kNoticeHeight - 28);
        close->setName("ButtonClose");
        close->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) hideNotice();
        });
        panel->addChild(close, 1);
    }
}

// Needs panel_, so showNotice() sets it before adding buttons. The action runs on Ended, when the
// press is completed, not when it begins.
void TableSolver::addNoticeButton(const char* key, float x, float y, float width,
                                  const std::function<void()>& action) {
    auto button = engine::Button::create(kButtonNormal, kButtonPressed);
    if (!button || panel_ == nullptr) return;
    button->setScale9Enabled(true);
    button->setAdaptsToPicture(false);
    button->setContentSize({width, kButtonHeight});
    button->setPosition(x, y);
    button->setName(key);
    button->addTouchEventListener([action](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) action();
    });
    panel_->addChild(button);
    if (auto caption = makeLabel(Language::shared()->getValue(key), true)) {
        caption->setTextSize({width - 24, kCaptionBoxHeight});
        // The caption's scale is capped at 0.77 (0.55 * 1.4); a smaller one is kept. The caption
        // is a child of the plate, not of the button, and lies one level above it.
        caption->setScale(std::min(caption->getScale(), kCaptionScale * 1.4f));
        caption->setPosition(x, y);
        panel_->addChild(caption, 1);
    }
}
