/*
 * Guards the built-in table of deal strings against damage. Entries 0 to 9 must be copies of later
 * entries, two entries are compared with literals kept here, and each entry must be well formed
 * and hold 28 different cards. The format is judged by a checker of its own, formatProblem, so
 * that a fault in the game's parser cannot hide a fault in the table. The table's own check is
 * then fed broken copies, and a sample of entries goes through the solver.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/DealStrings.h"
#include "game/DealTable.h"
#include "game/PyramidSolver.h"
#include "game/PyramidSolverTableCheck.h"
#include "game/PyramidSolverTrials.h"

namespace {

// The two deals every copy of the game starts from, written out here rather than taken from the
// code under test.
const std::string kEntryZero =
    "3-12 |3-7 3-6 |0-12 1-3 1-10 |1-5 0-10 3-2 0-13 |1-6 2-11 1-13 2-3 0-9 |3-11 3-1 2-9 1-2 0-5 0-8 |"
    "2-2 0-4 2-12 2-13 2-1 3-9 3-4 |";
const std::string kEntryTen =
    "2-10 |3-5 1-13 |0-12 3-7 2-3 |0-5 0-1 3-13 2-5 |1-6 0-2 2-4 0-3 0-7 |1-4 3-1 1-9 0-9 0-11 1-7 |"
    "2-13 0-13 0-10 2-9 1-11 2-12 2-7 |";
// Entry i is a copy of entry kSources[i]: entry 3, for example, copies entry 829.
const int kSources[] = {943, 949, 604, 829, 63, 755, 189, 722, 432, 854};

// Every character of a deal string is a digit, "-", " " or "|", tokens are "suit-rank " with
// suit 0..3 and rank 1..13 written without leading zeros, and rows hold 1..7 tokens.
std::string formatProblem(const std::string& deal) {
    // Returns an empty string for a well-formed deal and otherwise the first problem found. In
    // "3-12 |" the token raises inRow to 1, and the bar accepts row 0 because it needs exactly 0 +
    // 1 cards.
    int row = 0, inRow = 0;
    size_t pos = 0;
    while (pos < deal.size()) {
        if (deal[pos] == '|') {
            if (inRow != row + 1)
                return "row " + std::to_string(row) + " holds " + std::to_string(inRow) + " cards";
            ++row;
            inRow = 0;
            ++pos;
            continue;
        }
        const size_t space = deal.find(' ', pos);
        if (space == std::string::npos) return "a token without its space";
        const std::string token = deal.substr(pos, space - pos);
        const size_t dash = token.find('-');
        // The hyphen test comes first: once it stands at index 1 the token has at least two
        // characters, so token[0] and substr(2) are in range.
        if (dash != 1 || token[0] < '0' || token[0] > '3') return "bad suit in '" + token + "'";
        const std::string rank = token.substr(2);
        // The order matters: rank[0] needs a rank that is not empty, and std::stoi runs only on
        // one or two digits, so it cannot throw. Refusing a leading 0 rules out both "0" and "05".
        if (rank.empty() || rank.size() > 2 || rank[0] == '0' ||
            rank.find_first_not_of("0123456789") != std::string::npos || std::stoi(rank) > 13) {
            return "bad rank in '" + token + "'";
        }
        ++inRow;
        pos = space + 1;
    }
    return row == 7 && inRow == 0 ? std::string() : "the deal has " + std::to_string(row) + " rows";
}

// The cards come out row by row, the apex first.
std::vector<Card> pyramidOf(const std::string& deal) {
    std::vector<Card> cards;
    for (int r = 0; r < 7; ++r) {
        for (const Card& c : DealStrings::getCardsOfPlaceQue(deal, r)) cards.push_back(c);
    }
    return cards;
}

// The apex replaced by the first card of the second row: one card twice, the format intact.
std::string withApexRepeated(const std::string& deal) {
    // In "3-12 |3-7 3-6 |" the bar is at 5 and the next space at 9, so second is "3-7" and the
    // result starts "3-7 |3-7 3-6 |".
    const size_t bar = deal.find('|');
    const std::string second = deal.substr(bar + 1, deal.find(' ', bar) - bar - 1);
    return second + deal.substr(deal.find(' '));
}

TEST(DealTableTest, EveryEntryIsADealStringOfTwentyEightDistinctCards) {
    for (int i = 0; i < DealTable::kSize; ++i) {
        const std::string deal = DealTable::entry(i);
        ASSERT_EQ(formatProblem(deal), "") << "entry " << i << ": " << deal;
        // The game's own parser reads the same 28 cards, each at its place in its row.
        std::set<int> seen;
        for (int r = 0; r < 7; ++r) {
            const std::vector<Card> row = DealStrings::getCardsOfPlaceQue(deal, r);
            ASSERT_EQ(row.size(), static_cast<size_t>(r + 1)) << "entry " << i << " row " << r;
            for (int p = 0; p <= r; ++p) {
                EXPECT_EQ(row[static_cast<size_t>(p)].area_id, p);
                // Suits run from 0 to 3, so rank * 4 + suit is different for each card: rank 12 of
                // suit 3 gives 51.
                seen.insert(row[static_cast<size_t>(p)].number * 4 + row[static_cast<size_t>(p)].color);
            }
        }
        EXPECT_EQ(seen.size(), 28u) << "entry " << i << " repeats a card";
    }
}

TEST(DealTableTest, FirstGamesCopyTheirSourcesAndTheFixedDealsStand) {
    // The literals anchor the comparison; without them a source and its copy could change together
    // unnoticed.
    EXPECT_EQ(DealTable::entry(0), kEntryZero);
    EXPECT_EQ(DealTable::entry(943), kEntryZero);
    EXPECT_EQ(DealTable::entry(10), kEntryTen);
    for (int i = 0; i < 10; ++i) {
        EXPECT_STREQ(DealTable::entry(i), DealTable::entry(kSources[i])) << "entry " << i;
    }
    // The game deals are all different pyramids.
    std::set<std::string> games;
    for (int i = DealTable::kFirstGames; i < DealTable::kSize; ++i) games.insert(DealTable::entry(i));
    EXPECT_EQ(games.size(), static_cast<size_t>(DealTable::kGameDeals));
}

TEST(DealTableTest, IndexesOutsideTheTableGiveNoDeal) {
    // One below the table, one just past its end and one far beyond; the answer is an empty
    // string, not a null pointer.
    for (int index : {-1, DealTable::kSize, 100000}) EXPECT_STREQ(DealTable::entry(index), "") << index;
}

TEST(DealTableTest, TheTableCheckCatchesABrokenTable) {
    const std::vector<std::string> table = DealTableCheck::builtInTable();
    // The intact table has to pass first, or the failures below would prove nothing about the
    // changes.
    EXPECT_TRUE(DealTableCheck::checkFormat(table).empty());
    struct Case {
        const char* what;
        int entry;
        std::string deal;
        std::string failure;
    };
    // Each case replaces one entry. A changed source is reported under the entry that copies it: a
    // new text at 604 makes entry 2 fail.
    const std::vector<Case> cases = {
        {"a first game that is not its source's copy", 3, table[4], "entry 3: is not a copy of entry 829"},
        {"a source changed under its copy", 604, table[605], "entry 2: is not a copy of entry 604"},
        {"the fixed deal replaced", 10, table[11], "entry 10: is not the fixed deal"},
        {"a row closed too early", 700, table[700].substr(0, table[700].size() - 1), "entry 700: "},
        {"a card twice", 500, withApexRepeated(table[500]), "entry 500: a card appears twice"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> broken = table;
        broken[static_cast<size_t>(c.entry)] = c.deal;
        const std::vector<std::string> failures = DealTableCheck::checkFormat(broken);
        bool named = false;
        // Tests for a prefix, so a case may name just the entry and leave the reason open.
        for (const auto& f : failures) named = named || f.rfind(c.failure, 0) == 0;
        EXPECT_TRUE(named) << c.what;
    }
    std::vector<std::string> shorter(table.begin(), table.end() - 1);
    EXPECT_FALSE(DealTableCheck::checkFormat(shorter).empty());
}

TEST(DealTableTest, ASampleOfGameDealsIsWonWithARandomStock) {
    // The full promise (50 stocks per entry) is checked by `pyramid-solver verify-table`.
    PyramidSolver drawOne(SolverRules{1, SolverRules::kUnlimited});
    PyramidSolver drawThree(SolverRules{3, SolverRules::kUnlimited});
    // Starting at 11 passes over entry 10, a fixed deal that is not known to be winnable; the step
    // of 97 spreads the sample over the table.
    for (int i = 11; i < DealTable::kSize; i += 97) {
        const std::vector<Card> pyramid = pyramidOf(DealTable::entry(i));
        const StockTrialResult result = StockTrials::run(pyramid, 2, drawOne, drawThree);
        EXPECT_EQ(result.drawOneWins, 2) << "entry " << i;
        EXPECT_EQ(result.drawThreeWins, 2) << "entry " << i;
    }
}

}  // namespace
