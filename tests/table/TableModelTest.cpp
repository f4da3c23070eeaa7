// The real table against its game model: solver solutions played through touches beside a
// headless game that plays the same moves, and a seeded random soak that pokes the table at
// any frame, including mid-flight. After every step the views, the saved game and the numbers
// must be the model's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <utility>

#include "TableModelFixture.h"
#include "engine/platform/MessageBus.h"
#include "game/PyramidSolver.h"
#include "game/SolverPosition.h"

using namespace table_test;
namespace keys = SettingsKeys;

namespace {

void post(const char* name, intptr_t object = 0) { engine::MessageBus::share()->post(name, object); }

std::string stackText(const UndoStack& stack) {
    std::string text;
    for (const UndoSnapshot& s : stack.snapshots()) text += s.text() + "; ";
    return text;
}

// Falls back when the variable is unset or empty. Otherwise atoi reads the leading digits, so text
// that does not begin with a number gives 0 and not the fallback.
int envInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

}  // namespace

class TableAgainstModelTest : public TableModelTest, public ::testing::WithParamInterface<bool> {
protected:
    engine::Vec2 where(const SolverCardPlace& place) {
        if (place.area == HAND_CLOSED) return stock();
        if (place.area == HAND_OPEN) return waste();
        return cardAt(place.row, place.area_id);
    }
    CardSpot spotOf(const PyramidGame& game, const SolverCardPlace& place) {
        if (place.area == HAND_CLOSED) return CardSpot::stockTop();
        if (place.area == HAND_OPEN) return CardSpot::wasteTop();
        return game.pyramidSpot(place.row, place.area_id);
    }
    // One solver step on the table (through touches) and on the headless game.
    void play(const SolverMove& move, PyramidGame& shadow) {
        switch (move.kind) {
            case SolverMove::Turn:
            case SolverMove::Recycle:
                tapDraw();
                ASSERT_TRUE(static_cast<bool>(shadow.turnStock()));
                break;
            case SolverMove::King:
                tap(where(move.first));
                ASSERT_TRUE(static_cast<bool>(shadow.removeKing(spotOf(shadow, move.first))));
                break;
            case SolverMove::Pair:
                drag(where(move.first), where(move.second));
                ASSERT_TRUE(static_cast<bool>(
                    shadow.removePair(spotOf(shadow, move.first), spotOf(shadow, move.second))));
                break;
        }
        step(kSettle);
    }
    void compare(const PyramidGame& shadow, const std::string& when) {
        ASSERT_TRUE(atRest()) << when;
        EXPECT_EQ(model().score(), shadow.score()) << when;
        EXPECT_EQ(model().moves(), shadow.moves()) << when;
        EXPECT_EQ(stackText(model().undoStack()), stackText(shadow.undoStack())) << when;
        for (int r = 0; r < Pyramid::kRowCount; ++r)
            EXPECT_EQ(pileText(model().place()[r].cards, true), pileText(shadow.place()[r].cards, true))
                << when;
        EXPECT_EQ(pileText(model().hand().getClosedQueue().cards, false),
                  pileText(shadow.hand().getClosedQueue().cards, false))
            << when;
        EXPECT_EQ(pileText(model().hand().getOpenQueue().cards, false),
                  pileText(shadow.hand().getOpenQueue().cards, false))
            << when;
        EXPECT_EQ(viewsAgainstModel() + savedAgainstModel() + fiftyTwoCards(), "") << when;
    }
};

// A winning deal played by the solver's solution, with an undo (and the move again) after every
// fourth removal, in both draw modes.
TEST_P(TableAgainstModelTest, ASolutionPlayedByTouchKeepsTheTableTheModelAndTheFileTogether) {
    const bool drawThree = GetParam();
    store().setBool(keys::kIsDraw3, drawThree);
    startTable();  // the first launch deals a winning deal
    step(kDealFrames);
    ASSERT_EQ(model().place().cardCount(), 28);
    PyramidGame shadow(model().place(), model().hand(), PyramidGame::Options{.rules = GameRules(drawThree)});
    compare(shadow, "dealt");

    PyramidSolver solver(SolverRules{drawThree ? 3 : 1, SolverRules::kUnlimited});
    const SolverResult solution = solver.solve(model().position());
    ASSERT_EQ(solution.verdict, SolverVerdict::Winnable);
    int removals = 0;
    for (const SolverMove& move : solution.moves) {
        const std::string when = moveText(move);
        ASSERT_TRUE(table().isTouchEnabled()) << when;
        play(move, shadow);
        if (HasFatalFailure()) return;
        if (model().isWin()) break;
        compare(shadow, when);
        if (move.kind == SolverMove::Pair || move.kind == SolverMove::King) ++removals;
        if (removals % 4 == 0 && (move.kind == SolverMove::Pair || move.kind == SolverMove::King)) {
            post("msgUndoForGame");
            step(2);
            EXPECT_EQ(table().getState(), TableState::Undoing);
            EXPECT_EQ(cardsOverTheViews(), "") << "mid-undo after " << when;
            step(kSettle);
            ASSERT_TRUE(static_cast<bool>(shadow.undo()));
            compare(shadow, "undo of " + when);
            play(move, shadow);
            if (HasFatalFailure()) return;
            compare(shadow, "again " + when);
        }
    }
    step(kSettle);
    EXPECT_TRUE(model().isWin());
    EXPECT_EQ(table().getState(), TableState::Won);
    EXPECT_EQ(countMessages("msgShowOptionBoard", WIN), 1);
    EXPECT_EQ(model().score(), shadow.score());
    EXPECT_EQ(model().moves(), shadow.moves());
    EXPECT_EQ(viewsAgainstModel() + savedAgainstModel() + fiftyTwoCards(), "");
}

// The generator turns the parameter into the test's suffix, so the two runs end in /DrawOne and
// /DrawThree and can be filtered by name.
INSTANTIATE_TEST_SUITE_P(DrawModes, TableAgainstModelTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DrawThree" : "DrawOne"; });

// Random play through the real table. PYRAMID_SOAK_STEPS and PYRAMID_SOAK_SEED set the length
// and the seed (make soak runs 20,000 steps); a failure names both.
class TableSoakTest : public TableModelTest {
protected:
    // The standard fixes the output of mt19937 for a given seed. Taking its raw values in pick,
    // without a library distribution, keeps the choices the same on every platform.
    std::mt19937 rng_;
    // Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing, so such a call does not
    // move the sequence on.
    int pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    // A point on a random card the views show, or on the stock, the waste or the felt.
    engine::Vec2 somewhere() {
        const int choice = pick(10);
        if (choice == 0) return stock();
        if (choice == 1) return waste();
        if (choice == 2) return engine::Vec2{static_cast<float>(pick(720)), static_cast<float>(pick(1280))};
        std::vector<engine::Vec2> cards;
        for (int r = 0; r < Pyramid::kRowCount; ++r)
            for (int i = 0; i < model().place()[r].size(); ++i)
                cards.push_back(view().placeOf(CardSpot::pyramid(r, i)).position);
        if (cards.empty()) return waste();
        return cards[static_cast<size_t>(pick(static_cast<int>(cards.size())))];
    }

    // The card the model's hint would move (a tap on it plays the move), or the draw button.
    engine::Vec2 hintedCard() {
        const Hint tip = model().hint();
        if (tip.resArea == HAND_CLOSED) return stock();
        if (tip.resArea == HAND_OPEN) return waste();
        if (tip.resArea == PLACE) return view().placeOf(CardSpot::pyramid(tip.resQueIndex, tip.resCardIndex)).position;
        return drawButton();
    }

    // The first move of a solution from here, by touch; a hinted tap when there is none.
    void playSolverStep() {
        PyramidSolver solver(SolverRules{model().drawThree() ? 3 : 1, SolverRules::kUnlimited},
                             SolverLimits{200'000, 0});
        const SolverResult solution = solver.solve(model().position());
        if (solution.verdict != SolverVerdict::Winnable || solution.moves.empty()) {
            tap(hintedCard());
            return;
        }
        const SolverMove& move = solution.moves.front();
        auto where = [this](const SolverCardPlace& place) {
            if (place.area == HAND_CLOSED) return stock();
            if (place.area == HAND_OPEN) return waste();
            return view().placeOf(model().pyramidSpot(place.row, place.area_id)).position;
        };
        if (move.kind == SolverMove::Pair) {
            drag(where(move.first), where(move.second));
        } else if (move.kind == SolverMove::King) {
            tap(where(move.first));
        } else {
            tapDraw();
        }
    }

    void act(int action, std::string& what) {
        auto* touches = engine::Director::share()->getTouchDispatcher();
        const bool haveCards = !model().place().isEmpty() || !model().hand().getClosedQueue().isEmpty() ||
                               !model().hand().getOpenQueue().isEmpty();
        if (!haveCards && action < 9) action = 12;
        switch (action) {
            case 0:
                what = "the solver's next move";
                playSolverStep();
                break;
            case 1:
                what = "tap the card a hint names";
                tap(hintedCard());
                break;
            case 2:
                what = "tap";
                tap(somewhere());
                break;
            case 3:
            case 4: {
                what = "drag";
                const engine::Vec2 from = somewhere();
                drag(from, somewhere());
                break;
            }
            case 5: {
                what = "drag, cancelled";
                const engine::Vec2 from = somewhere();
                press(from);
                moveTo(from + engine::Vec2{40, -60});
                step(pick(3));
                touches->touchCancelled(0, from);
                break;
            }
            case 6: {
                what = "press, cancelled";
                const engine::Vec2 at = somewhere();
                press(at);
                step(pick(3));
                touches->touchCancelled(0, at);
                break;
            }
            case 7:
            case 8:
                what = "draw";
                tapDraw();
                break;
            case 9:
            case 10:
                what = "undo";
                post("msgUndoForGame");
                break;
            case 11:
                what = "hint";
                post("msgTipForGame");
                break;
            case 12: {
                const char* messages[] = {"msgNewGame", "msgWinDealGame", "msgWinDealGame", "msgWinDealGame",
                                          "msgReplayGame"};
                what = messages[pick(5)];
                post(what.c_str());
                break;
            }
            case 13: {
                what = "turn the device";
                portrait_ = !portrait_;
                setHostPortrait(portrait_);
                post("msgSwitchScreen", portrait_ ? 1 : 0);
                break;
            }
            case 14:
                what = "a board, then back";
                post("msgShowOptionBoard", 4);
                step(pick(4));
                post("msgClickAndroidReturnButton");
                break;
            case 16: {
                // Quicker than any flight: taps and draws a frame or none apart, as a player
                // who knows the next moves plays them. Every one is decided by the model.
                what = "a burst of quick taps";
                const int taps = 3 + pick(10);
                for (int k = 0; k < taps; ++k) {
                    const int kind = pick(4);
                    if (kind == 0) {
                        tapDraw();
                    } else if (kind == 1) {
                        tap(hintedCard());
                    } else if (kind == 2) {
                        post("msgUndoForGame");
                    } else {
                        tap(somewhere());
                    }
                    step(pick(2));
                    burstBroken_ += cardsOverTheViews();
                }
                break;
            }
            default:
                what = "press, turn the device, lift";
                {
                    const engine::Vec2 at = somewhere();
                    press(at);
                    portrait_ = !portrait_;
                    setHostPortrait(portrait_);
                    post("msgSwitchScreen", portrait_ ? 1 : 0);
                    release(at);
                }
                break;
        }
    }

    // Once its flights have ended the table takes a tap again within a bounded time.
    std::string settles() {
        for (int frame = 0; frame < 240; ++frame) {
            if (atRest() && table().isTouchEnabled()) return {};
            step(1);
        }
        return std::string("the table does not take a tap; state ") + tableStateName(table().getState()) +
               " held " + std::to_string(table().getHeldSpot().area) + " last " + last_ + "\n";
    }

    bool portrait_ = true;
    std::string burstBroken_;
    std::string last_, lastButOne_;  // what the checks found between the taps of a burst
};

TEST_F(TableSoakTest, SeededRandomPlayKeepsTheViewsTheFileAndTheModelTogether) {
    const int steps = envInt("PYRAMID_SOAK_STEPS", 200);
    const unsigned seed = static_cast<unsigned>(envInt("PYRAMID_SOAK_SEED", 16));
    rng_.seed(seed);
    startTable();  // the first launch: a winning deal
    step(kDealFrames);
    int wins = 0;
    int moves = 0;
    for (int s = 0; s < steps; ++s) {
        // New games now and then, and always after a win; the rest is play.
        int action = pick(17);
        if (action == 12) action = 1;  // new games come from here only
        if (pick(1000) < 5) action = 12;
        if (pick(100) < 30) action = 0;  // enough of the solver's moves to win games now and then
        if (pick(100) < 3) action = 13;
        if (table().getState() == TableState::Won) {
            ++wins;
            action = 12;
        }
        if (action == 13 && pick(4) != 0) action = 0;  // turns stay rare
        std::string what;
        act(action, what);
        last_ = lastButOne_ + " / " + what;
        lastButOne_ = what;
        step(pick(45));
        std::string broken = std::exchange(burstBroken_, {}) + everything();
        if (s % 20 == 19) broken += settles() + everything();
        moves = std::max(moves, table().getMoves());
        ASSERT_EQ(broken, "") << "seed " << seed << ", step " << s << " (" << last_ << ")";
    }
    const std::string last = settles() + everything();
    EXPECT_EQ(last, "") << "seed " << seed << " at the end";
    std::printf("[ soak ] %d steps, seed %u, %d wins, most moves in a game %d\n", steps, seed, wins, moves);
}
