#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "game/DealCode.h"
#include "game/PyramidSolver.h"
#include "game/PyramidSolverDeck.h"
#include "game/PyramidSolverReferee.h"
#include "game/PyramidSolverTrials.h"

namespace {

using solver_referee::BruteForce;
using solver_referee::positionOf;
using solver_referee::replay;

Card card(int number, CardColor color = Spades, int areaId = -1) { return Card(number, color, true, areaId); }

SolverResult solve(const SolverPosition& p, int draw = 1, int recycles = SolverRules::kUnlimited) {
    PyramidSolver solver(SolverRules{draw, recycles});
    return solver.solve(p);
}

// A random full deal from a seed.
SolverPosition randomDeal(uint64_t seed) {
    const DealDeck deck = DealDeck::shuffled(seed);
    return SolverPosition::fromDeal(deck.pyramid, deck.stock);
}

// A small position from a shuffled pool: the first cards make `rows` rows of a pyramid, the
// next stockCount the stock and the next wasteCount the waste.
SolverPosition shuffledPosition(const std::vector<Card>& pool, GameRandom& random, int rows, int stockCount,
                                int wasteCount) {
    std::vector<Card> cards = pool;
    random.shuffle(cards);
    SolverPosition p;
    int next = 0;
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i <= r; ++i, ++next)
            p.rows[r].push_back(card(cards[next].number, cards[next].color, i));
    }
    p.stock.assign(cards.begin() + next, cards.begin() + next + stockCount);
    p.waste.assign(cards.begin() + next + stockCount, cards.begin() + next + stockCount + wasteCount);
    return p;
}

// The table asks the solver again only when the position differs: each kind of difference
// must count, a card's place in its row too.
TEST(SolverPositionTest, SamePositionSeesEveryKindOfDifference) {
    const SolverPosition deal = randomDeal(3);
    EXPECT_TRUE(deal.samePosition(deal));
    const std::pair<const char*, void (*)(SolverPosition&)> changes[] = {
        {"a pyramid card's place", [](SolverPosition& p) { p.rows[6][0].area_id = 1; }},
        {"a pyramid card's suit",
         [](SolverPosition& p) {
             p.rows[0][0].color = static_cast<CardColor>((p.rows[0][0].color + 1) % 4);
         }},
        {"a card gone from a row", [](SolverPosition& p) { p.rows[6].pop_back(); }},
        {"the stock's top turned",
         [](SolverPosition& p) {
             p.waste.push_back(p.stock.back());
             p.stock.pop_back();
         }},
        {"a recycle used", [](SolverPosition& p) { ++p.recyclesUsed; }},
    };
    for (const auto& [what, change] : changes) {
        SolverPosition other = deal;
        change(other);
        EXPECT_FALSE(deal.samePosition(other)) << what;
        EXPECT_FALSE(other.samePosition(deal)) << what;
    }
}

TEST(PyramidSolverTest, KingOnItsOwnLeavesAlone) {
    const SolverResult result = solve(positionOf({{13}}, {}));
    ASSERT_EQ(result.verdict, SolverVerdict::Winnable);
    ASSERT_EQ(result.moves.size(), 1u);
    EXPECT_EQ(result.moves[0].kind, SolverMove::King);
    EXPECT_EQ(result.moves[0].first.area, PLACE);
    EXPECT_EQ(result.moves[0].first.row, 0);
}

TEST(PyramidSolverTest, EmptyPyramidIsAlreadyWon) {
    const SolverResult result = solve(positionOf({}, {5, 8}));
    EXPECT_EQ(result.verdict, SolverVerdict::Winnable);
    EXPECT_TRUE(result.moves.empty());
}

TEST(PyramidSolverTest, ACardCannotPairWithTheCardLyingOnIt) {
    // The Ace covers the Queen, and the King leaves: nothing else can take either of them.
    EXPECT_EQ(solve(positionOf({{12}, {1, 13}}, {})).verdict, SolverVerdict::Unwinnable);
    // A Queen from the stock takes the Ace lying on the Queen; an Ace from the stock then takes it.
    EXPECT_EQ(solve(positionOf({{12}, {1, 13}}, {12, 1})).verdict, SolverVerdict::Winnable);
}

TEST(PyramidSolverTest, StockTopAndWasteTopPairWithEachOther) {
    // Draw three, no recycle: the 8 lies under the 6 on the waste; only pairing the 6 with
    // the 7 on the stock brings it back up for the 5.
    const SolverPosition p = positionOf({{5}}, {7, 6, 8, 2});
    const SolverResult result = solve(p, 3, 0);
    ASSERT_EQ(result.verdict, SolverVerdict::Winnable);
    EXPECT_EQ(replay(p, result.moves, SolverRules{3, 0}), "");
    bool pairedHand = false;
    for (const auto& m : result.moves) {
        pairedHand =
            pairedHand || (m.kind == SolverMove::Pair && m.first.area != PLACE && m.second.area != PLACE);
    }
    EXPECT_TRUE(pairedHand);
    EXPECT_EQ(solve(positionOf({{5}}, {9, 6, 8, 2}), 3, 0).verdict, SolverVerdict::Unwinnable);
    EXPECT_EQ(solve(positionOf({{5}}, {9, 6, 8, 2}), 1, 0).verdict, SolverVerdict::Winnable);
}

TEST(PyramidSolverTest, RecycleLimitCountsRecycles) {
    // The 8 goes by before the Ace frees the 5 under the Queen: it comes back only after a recycle.
    const SolverPosition p = positionOf({{5}, {12, 13}}, {1, 6, 8});
    EXPECT_EQ(solve(p, 1, 0).verdict, SolverVerdict::Unwinnable);
    EXPECT_EQ(solve(p, 1, 1).verdict, SolverVerdict::Winnable);
    const SolverResult unlimited = solve(p);
    ASSERT_EQ(unlimited.verdict, SolverVerdict::Winnable);
    EXPECT_EQ(replay(p, unlimited.moves, SolverRules{}), "");
}

// Cards written as in the deck files ("7h 3s Qd"), in the order given.
std::vector<Card> cardsOf(const std::string& text, int areaIdFrom = -1) {
    static const std::string kRanks = "A23456789TJQK", kSuits = "shcd";
    std::vector<Card> out;
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        const int areaId = areaIdFrom < 0 ? -1 : areaIdFrom++;
        out.emplace_back(static_cast<int>(kRanks.find(w[0])) + 1, static_cast<CardColor>(kSuits.find(w[1])),
                         true, areaId);
    }
    return out;
}

TEST(PyramidSolverTest, ALossOffTheMainChainOfDrawThreeSaysNothingOfTheNextPass) {
    // Turning three at a time from a waste count that is not a multiple of three reaches
    // places the passes after a recycle never reach again, and the other way round: a loss
    // found there after the recycle must not be taken for a loss of an earlier place of that
    // chain before it. A random search found this position, which a search that mixed the two
    // up calls lost.
    SolverPosition p;
    p.rows[0] = cardsOf("7h", 0);
    p.rows[1] = cardsOf("3h 3s", 0);
    p.rows[2] = cardsOf("Qd 2d Kc", 0);
    p.stock = cardsOf("2h Th 7d Kh 6d Jh 4s Js 7s Ad Td 7c");
    const SolverRules rules{3, 1};
    ASSERT_TRUE(BruteForce(rules).winnable(p));
    const SolverResult result = solve(p, 3, 1);
    ASSERT_EQ(result.verdict, SolverVerdict::Winnable);
    EXPECT_EQ(replay(p, result.moves, rules), "");
}

TEST(PyramidSolverTest, ShortestSolutionCountsEveryStep) {
    // King, turn, turn, Queen with the Ace, recycle, 5 with the 8.
    const SolverPosition p = positionOf({{5}, {12, 13}}, {1, 6, 8});
    PyramidSolver solver(SolverRules{1, 1});
    const SolverResult result = solver.solveShortest(p);
    ASSERT_EQ(result.verdict, SolverVerdict::Winnable);
    EXPECT_EQ(result.moves.size(), 6u);
    EXPECT_EQ(replay(p, result.moves, SolverRules{1, 1}), "");
}

TEST(PyramidSolverTest, PositionsThatCannotBePlayedAreRefused) {
    struct Case {
        const char* what;
        SolverPosition position;
    };
    std::vector<Case> cases;
    SolverPosition twice = positionOf({{5}}, {});
    twice.stock.push_back(twice.rows[0][0]);
    cases.push_back({"a card twice", twice});
    SolverPosition outside = positionOf({{5}, {8}}, {});
    outside.rows[1][0].area_id = 2;
    cases.push_back({"area_id outside its row", outside});
    SolverPosition samePlace = positionOf({{}, {8, 5}}, {});
    samePlace.rows[1][1].area_id = 0;
    cases.push_back({"two cards at one place", samePlace});
    SolverPosition noRank = positionOf({{5}}, {});
    noRank.rows[0][0].number = 0;
    cases.push_back({"the invalid card", noRank});
    SolverPosition crowded = randomDeal(7);
    crowded.waste.push_back(crowded.rows[6].back());
    crowded.rows[6].pop_back();
    cases.push_back({"25 cards in stock and waste", crowded});
    for (const auto& c : cases) EXPECT_EQ(solve(c.position).verdict, SolverVerdict::Invalid) << c.what;
    EXPECT_EQ(solve(positionOf({{13}}, {}), 2).verdict, SolverVerdict::Invalid) << "draw two";
}

TEST(PyramidSolverTest, AgreesWithAnExhaustiveSearchOnSmallPositions) {
    // Three rows and seven hand cards, drawn from ranks that pair often, under every rule set.
    const std::vector<SolverRules> ruleSets = {
        {1, SolverRules::kUnlimited}, {3, SolverRules::kUnlimited}, {1, 0}, {1, 2}, {3, 1}};
    std::vector<Card> pool;
    for (int rank : {1, 2, 6, 7, 11, 12, 13}) {
        for (int suit = 0; suit < 4; ++suit) pool.push_back(card(rank, static_cast<CardColor>(suit)));
    }
    std::vector<std::unique_ptr<PyramidSolver>> solvers;
    for (const auto& rules : ruleSets) solvers.push_back(std::make_unique<PyramidSolver>(rules));
    GameRandom random(99);
    int won = 0, lost = 0;
    for (int round = 0; round < 50; ++round) {
        const SolverPosition p = shuffledPosition(pool, random, 3, 5, 2);
        for (size_t k = 0; k < ruleSets.size(); ++k) {
            const SolverRules& rules = ruleSets[k];
            const SolverResult result = solvers[k]->solve(p);
            const bool expected = BruteForce(rules).winnable(p);
            ASSERT_EQ(result.verdict, expected ? SolverVerdict::Winnable : SolverVerdict::Unwinnable)
                << "round " << round << " draw " << rules.drawCount << " recycles " << rules.recycleLimit;
            if (expected) {
                EXPECT_EQ(replay(p, result.moves, rules), "") << "round " << round;
            }
            (expected ? won : lost)++;
        }
    }
    // The sample must hold both answers to mean anything.
    EXPECT_GT(won, 20);
    EXPECT_GT(lost, 20);
}

TEST(PyramidSolverTest, LastPassCutsAgreeWithAnExhaustiveSearch) {
    // With no recycle left the waste is a pile that gives up only its top: the solver cuts a
    // position once a card in the waste can pair with nothing left above it, or once a looser
    // game (the cards still to come free) is lost. Five rows and twelve hand cards, half of
    // them already on the waste, make searches long enough to reach those cuts.
    const std::vector<SolverRules> ruleSets = {{1, 0}, {1, 1}, {3, 0}, {3, 1}};
    std::vector<Card> pool;
    for (int rank : {1, 3, 5, 8, 10, 12, 13}) {
        for (int suit = 0; suit < 4; ++suit) pool.push_back(card(rank, static_cast<CardColor>(suit)));
    }
    GameRandom random(7);
    int won = 0, lost = 0, longSearches = 0;
    for (int round = 0; round < 12; ++round) {
        const SolverPosition p = shuffledPosition(pool, random, 5, 6, 6);
        for (const auto& rules : ruleSets) {
            PyramidSolver solver(rules);
            const SolverResult result = solver.solve(p);
            const bool expected = BruteForce(rules).winnable(p);
            ASSERT_EQ(result.verdict, expected ? SolverVerdict::Winnable : SolverVerdict::Unwinnable)
                << "round " << round << " draw " << rules.drawCount << " recycles " << rules.recycleLimit;
            if (expected) {
                EXPECT_EQ(replay(p, result.moves, rules), "") << "round " << round;
            }
            (expected ? won : lost)++;
            longSearches += result.states > 100 ? 1 : 0;
        }
    }
    EXPECT_GT(won, 8);
    EXPECT_GT(lost, 8);
    EXPECT_GT(longSearches, 5) << "too few searches reach the cuts";
}

TEST(PyramidSolverTest, SolutionsOfRandomDealsReplayOnTheModel) {
    for (const SolverRules rules :
         {SolverRules{1, SolverRules::kUnlimited}, SolverRules{3, SolverRules::kUnlimited}, SolverRules{1, 1},
          SolverRules{1, 2}, SolverRules{3, 1}, SolverRules{3, 3}}) {
        PyramidSolver solver(rules);
        int won = 0;
        for (uint64_t seed = 1; seed <= 25; ++seed) {
            const SolverPosition p = randomDeal(seed);
            const SolverResult result = solver.solve(p);
            ASSERT_NE(result.verdict, SolverVerdict::Unknown) << "seed " << seed;
            if (result.verdict != SolverVerdict::Winnable) continue;
            ++won;
            EXPECT_EQ(replay(p, result.moves, rules), "") << "seed " << seed << " draw " << rules.drawCount;
        }
        EXPECT_GT(won, 10) << "draw " << rules.drawCount << " recycles " << rules.recycleLimit;
    }
}

TEST(PyramidSolverTest, PartlyPlayedGameFromTheModelIsSolvedWhereItStands) {
    // Play the first half of a win on the model, then ask again from there.
    const SolverPosition start = randomDeal(3);
    PyramidSolver solver(SolverRules{3, SolverRules::kUnlimited});
    const SolverResult first = solver.solve(start);
    ASSERT_EQ(first.verdict, SolverVerdict::Winnable);
    std::vector<SolverMove> half(first.moves.begin(), first.moves.begin() + first.moves.size() / 2);
    solver_referee::Areas areas = solver_referee::areasOf(start);
    for (const auto& move : half) {
        if (move.kind == SolverMove::Turn || move.kind == SolverMove::Recycle) {
            StockRules::turn(areas.hand.closedQueue(), areas.hand.openQueue(), true);
        } else {
            ASSERT_EQ(solver_referee::take(areas, move.first), "");
            if (move.kind == SolverMove::Pair) {
                ASSERT_EQ(solver_referee::take(areas, move.second), "");
            }
        }
    }
    const SolverResult rest = solver.solve(areas.pyramid, areas.hand);
    ASSERT_EQ(rest.verdict, SolverVerdict::Winnable);
    EXPECT_EQ(replay(SolverPosition::fromAreas(areas.pyramid, areas.hand), rest.moves, solver.rules()), "");
}

TEST(PyramidSolverTest, DrawOneWithoutLimitDoesNotDependOnTheStockOrder) {
    // Every hand card comes round again, so only the pyramid decides.
    PyramidSolver solver;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SolverPosition p = randomDeal(seed);
        const SolverVerdict verdict = solver.solve(p).verdict;
        std::reverse(p.stock.begin(), p.stock.end());
        std::rotate(p.stock.begin(), p.stock.begin() + 7, p.stock.end());
        EXPECT_EQ(solver.solve(p).verdict, verdict) << "seed " << seed;
    }
}

TEST(PyramidSolverTest, WorkBudgetAnswersUnknownAndMemoryIsReported) {
    // Find a deal that takes the search a few thousand states, then starve it.
    PyramidSolver full(SolverRules{3, SolverRules::kUnlimited});
    uint64_t seed = 1;
    SolverResult measured;
    for (; seed < 1000; ++seed) {
        measured = full.solve(randomDeal(seed));
        if (measured.states > 5000) break;
    }
    ASSERT_GT(measured.states, 5000);
    EXPECT_NE(measured.verdict, SolverVerdict::Unknown);
    // The table grows with the states it keeps: a few thousand states hold far less than the
    // full 2^20 entries of 10 bytes, but more than nothing.
    EXPECT_GT(measured.memoryBytes, size_t{5000} * 10);
    EXPECT_LT(measured.memoryBytes, (size_t{1} << 20) * 10);

    struct Case {
        const char* what;
        SolverLimits limits;
    };
    const std::vector<Case> cases = {
        {"50 states", SolverLimits{50, 0, 12}},
        // The clock is read every 1,024 states, and a nanosecond has gone by then.
        {"a nanosecond", SolverLimits{100'000'000, 1e-9, 12}},
    };
    for (const auto& c : cases) {
        PyramidSolver starved(SolverRules{3, SolverRules::kUnlimited}, c.limits);
        const SolverResult result = starved.solve(randomDeal(seed));
        EXPECT_EQ(result.verdict, SolverVerdict::Unknown) << c.what;
        EXPECT_LE(result.states, std::min<int64_t>(c.limits.maxStates, 1024)) << c.what;
        EXPECT_LT(result.memoryBytes, measured.memoryBytes) << c.what;
    }
}

TEST(PyramidSolverTest, DeckTextNamesTheLineOfAnError) {
    struct Case {
        std::string text;
        std::string error;
    };
    std::string deck;
    for (const auto& c : StockTrials::fullDeck()) deck += cardText(c) + " ";
    const std::vector<Case> cases = {
        {"Ah 2h\n3h Jx", "line 2: 'Jx' is not a card"},
        {deck + "\nAs", "line 2: As appears twice"},
        {deck.substr(3), "line 1: 51 cards where a deck has 52 (missing As)"},
        {"3-12 |3-7 |", "line 1: row 2 of the deal has 1 cards, it needs 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(SolverDeck::read(c.text, 1).error, c.error) << c.text;
    const SolverDeck::ReadResult ok = SolverDeck::read(deck);
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.stock.front(), Card(8, Spades, false, 0)) << "the 29th card is the top of the stock";
    EXPECT_EQ(ok.position().stock.back(), Card(8, Spades, false, 0));
    EXPECT_EQ(ok.position().rows[6][6].area_id, 6);
}

TEST(PyramidSolverTest, DealStringsRoundTripInTheExactFormat) {
    const std::string deal =
        "2-10 |3-5 1-13 |0-12 3-7 2-3 |0-5 0-1 3-13 2-5 |1-6 0-2 2-4 0-3 0-7 |1-4 3-1 1-9 0-9 0-11 1-7 |"
        "2-13 0-13 0-10 2-9 1-11 2-12 2-7 |";
    std::vector<Card> pyramid;
    std::string error;
    ASSERT_TRUE(SolverDeck::parseDealString(deal, pyramid, error)) << error;
    EXPECT_EQ(pyramid[1], Card(5, Diamonds, false, 0));
    EXPECT_EQ(SolverDeck::dealString(pyramid), deal);
    const std::vector<std::string> bad = {deal.substr(0, deal.size() - 1), "0" + deal, deal + " ",
                                          "2-10|" + deal.substr(5)};
    for (const auto& text : bad) {
        EXPECT_FALSE(SolverDeck::parseDealString(text, pyramid, error)) << text;
    }
}

// The peer's decks, solved under its rules: one card per turn, at most two recycles.
class PeerDecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(PYRAMID_SHARED_DIR) + "/peer-decks/msc-rules-1500.tsv");
        if (!in)
            GTEST_SKIP() << "no peer decks at " << PYRAMID_SHARED_DIR
                         << "/peer-decks (a fresh clone has none)";
        std::string line;
        std::getline(in, line);  // header
        while (std::getline(in, line)) rows_.push_back(line);
    }
    static std::string column(const std::string& row, int n) {
        std::istringstream fields(row);
        std::string field;
        for (int i = 0; i <= n; ++i) std::getline(fields, field, '\t');
        return field;
    }
    std::vector<std::string> rows_;
};

TEST_F(PeerDecksTest, SampleAgreesWithThePeersVerdicts) {
    ASSERT_EQ(rows_.size(), 1500u);
    PyramidSolver solver(SolverRules{1, 2});
    for (size_t i = 0; i < rows_.size(); i += 25) {
        const SolverDeck::ReadResult deck = SolverDeck::read(column(rows_[i], 0));
        ASSERT_TRUE(deck.ok) << deck.error;
        const SolverResult result = solver.solve(deck.position());
        const bool peerWins = column(rows_[i], 1) == "1";
        EXPECT_EQ(result.verdict, peerWins ? SolverVerdict::Winnable : SolverVerdict::Unwinnable)
            << "deck " << i + 1;
        if (peerWins) {
            EXPECT_EQ(replay(deck.position(), result.moves, solver.rules()), "") << "deck " << i + 1;
        }
    }
}

TEST_F(PeerDecksTest, ShortestSolutionsMatchThePeersLengths) {
    PyramidSolver solver(SolverRules{1, 2});
    int checked = 0;
    for (size_t i = 0; i < rows_.size() && checked < 3; ++i) {
        const int length = std::stoi(column(rows_[i], 2));
        if (length < 0 || length > 30) continue;  // short ones keep the test quick
        const SolverDeck::ReadResult deck = SolverDeck::read(column(rows_[i], 0));
        const SolverResult result = solver.solveShortest(deck.position());
        ASSERT_EQ(result.verdict, SolverVerdict::Winnable) << "deck " << i + 1;
        EXPECT_EQ(static_cast<int>(result.moves.size()), length) << "deck " << i + 1;
        EXPECT_EQ(replay(deck.position(), result.moves, solver.rules()), "") << "deck " << i + 1;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

}  // namespace
