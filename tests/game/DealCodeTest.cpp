/*
 * Checks that a deal can be written as a short code and read back as the same cards in the same
 * places. A table becomes a DealDeck through fromAreas, encode turns that into 47 letters (46 for
 * the number of the deal and one check letter), and decode and toAreas lead back to a table. The
 * other tests cover what must be refused: tables already played on, decks that are not whole, and
 * mistyped codes, each bad code with a reason in its error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/DealCode.h"
#include "game/DealFixture.h"
#include "game/PyramidSolverTrials.h"
#include "game/SettingsKeys.h"

namespace {

// An empty code would pass as well, so the caller checks the length first.
bool usesOnlyTheAlphabet(const std::string& code) {
    return code.find_first_not_of(DealCode::kAlphabet) == std::string::npos;
}

class DealCodeOfDealtGames : public testing_support::DealFixture {};

// Every kind of deal the dealer makes, in both draw modes: the code read back gives the same
// cards in the same places, and laid out again it is the very table that was dealt.
TEST_F(DealCodeOfDealtGames, EveryKindOfDealComesBackFromItsCode) {
    // The order counts: the replay must come right after the challenge, since it repeats the deal
    // before it and the count of distinct codes relies on that.
    const struct {
        const char* name;
        InitGameType type;
        int newGamesBefore;
    } kinds[] = {
        {"first-games deal", INIT_NEW_GAME, 0}, {"random new game", INIT_NEW_GAME, 5},
        {"table new game", INIT_NEW_GAME, 5},   {"winning deal", INIT_WIN_DEAL, 5},
        {"daily challenge", INIT_CHALLENGE, 5}, {"replay", INIT_REPLAY, 5},
    };
    for (const bool drawThree : {false, true}) {
        store()->setBool(SettingsKeys::kIsDraw3, drawThree);
        std::set<std::string> codes;
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + (drawThree ? ", draw three" : ", draw one"));
            // The row's name chooses the setting here, so renaming "table new game" would quietly
            // turn it into a second random game.
            configureWinningRate(std::string(kind.name) == "table new game" ? "99" : "");
            // Set again for every row, so no row depends on how many games the rows before it
            // dealt.
            store()->setInt(SettingsKeys::kNewGameNum, kind.newGamesBefore);
            deal(kind.type);
            const Pyramid place = manager_.getPlaceCardArea();
            const StockAndWaste hand = manager_.getHandCardArea();
            const auto dealt = DealDeck::fromAreas(place, hand, drawThree);
            ASSERT_TRUE(dealt.has_value());

            const std::string code = DealCode::encode(*dealt);
            ASSERT_EQ(code.size(), static_cast<size_t>(DealCode::kLength));
            EXPECT_TRUE(usesOnlyTheAlphabet(code)) << code;
            EXPECT_EQ(DealCode::encode(*dealt), code) << "the same deal always has the same code";
            codes.insert(code);

            const DealCode::DecodeResult back = DealCode::decode(code);
            ASSERT_TRUE(back.ok) << back.error;
            EXPECT_EQ(back.deal, *dealt);
            EXPECT_EQ(back.deal.drawThree, drawThree);
            Pyramid laidPlace;
            StockAndWaste laidHand;
            back.deal.toAreas(laidPlace, laidHand);
            EXPECT_EQ(testing_support::dealStringOf(laidPlace), testing_support::dealStringOf(place));
            for (int r = 0; r < Pyramid::kRowCount; ++r)
                for (int i = 0; i <= r; ++i) EXPECT_EQ(laidPlace[r][i].area_id, i);
            EXPECT_EQ(laidHand.getClosedQueue().cards, hand.getClosedQueue().cards);
            EXPECT_TRUE(laidHand.getOpenQueue().isEmpty());
        }
        // The replay deals the challenge again; every other deal is a game of its own.
        EXPECT_EQ(codes.size(), std::size(kinds) - 1);
    }
}

TEST(DealCodeTest, CodesRoundTripAtTheEdgesOfTheNumberingAndDifferByDrawMode) {
    // The shuffle only supplies a deck of the right shape; its cards are replaced below by the
    // full deck in order, 28 for the pyramid (1 + 2 + ... + 7) and 24 for the stock.
    DealDeck ordered = DealDeck::shuffled(1, false);
    std::vector<Card> deck = StockTrials::fullDeck();
    ordered.pyramid.assign(deck.begin(), deck.begin() + 28);
    ordered.stock.assign(deck.begin() + 28, deck.end());
    DealDeck reversed = ordered;
    // ordered already holds its own copies, so turning the list round does not change it.
    std::reverse(deck.begin(), deck.end());
    reversed.pyramid.assign(deck.begin(), deck.begin() + 28);
    reversed.stock.assign(deck.begin() + 28, deck.end());

    std::vector<DealDeck> decks = {ordered, reversed};
    // With the two above this makes 202 decks, each coded in both draw modes: 404 codes that must
    // all differ. The mode given here is overwritten in the loop.
    for (uint64_t seed = 1; seed <= 200; ++seed) decks.push_back(DealDeck::shuffled(seed, seed % 2 == 0));
    std::set<std::string> codes;
    for (DealDeck deal : decks) {
        for (const bool drawThree : {false, true}) {
            deal.drawThree = drawThree;
            const std::string code = DealCode::encode(deal);
            ASSERT_EQ(code.size(), static_cast<size_t>(DealCode::kLength));
            const DealCode::DecodeResult back = DealCode::decode(code);
            ASSERT_TRUE(back.ok) << code << ": " << back.error;
            EXPECT_EQ(back.deal, deal) << code;
            // insert reports false when the code is already in the set, which would mean that two
            // deals, or the two modes of one deal, share it.
            EXPECT_TRUE(codes.insert(code).second) << "two deals share " << code;
        }
    }
    // The first deck in the dealer's order is the number 0 in draw one.
    EXPECT_EQ(DealCode::encode(ordered).substr(0, DealCode::kLength - 1), std::string(46, '0'));
}

TEST(DealCodeTest, SmallLettersReadAsCapitals) {
    const DealDeck deal = DealDeck::shuffled(7, true);
    std::string code = DealCode::encode(deal);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    const DealCode::DecodeResult back = DealCode::decode(code);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.deal, deal);
}

// Shown in groups of five, copied with its spaces, typed with hyphens or pasted over two lines:
// the same deal comes back.
TEST(DealCodeTest, ACodeInGroupsReadsBackAsTheSameDeal) {
    const DealDeck deal = DealDeck::shuffled(11, false);
    const std::string code = DealCode::encode(deal);
    const std::string groups = DealCode::grouped(code);
    // 47 letters have 46 / 5 = 9 separators, 56 characters in all. Using the size less one keeps a
    // separator from being counted after a last group that is full.
    EXPECT_EQ(groups.size(), code.size() + (code.size() - 1) / DealCode::kGroupSize);
    EXPECT_EQ(groups.substr(0, 6), code.substr(0, 5) + " ");
    EXPECT_EQ(groups.back(), code.back());
    std::string hyphens = groups;
    std::replace(hyphens.begin(), hyphens.end(), ' ', '-');
    std::string lines = groups;
    // The spaces stand at 5, 11, 17, 23, 29 and so on; the search starts at 28, so the one at 29
    // becomes the line break.
    lines.replace(lines.find(' ', lines.size() / 2), 1, "\n");
    for (const std::string& typed : {groups, hyphens, lines, " " + groups + "\n"}) {
        const DealCode::DecodeResult back = DealCode::decode(typed);
        ASSERT_TRUE(back.ok) << typed << ": " << back.error;
        EXPECT_EQ(back.deal, deal) << typed;
    }
    // A group left out is still refused.
    EXPECT_FALSE(DealCode::decode(groups.substr(6)).ok);
}

TEST(DealCodeTest, DecksThatAreNotOneWholeDeckHaveNoCode) {
    const DealDeck good = DealDeck::shuffled(3, false);
    DealDeck twice = good;
    // The stock keeps its size, but one card is there twice and another is missing. Together with
    // the invalid card and the suit 4 this shows that counting the cards is not enough.
    twice.stock[5] = twice.pyramid[0];
    DealDeck shortPyramid = good;
    shortPyramid.pyramid.pop_back();
    DealDeck longStock = good;
    longStock.stock.push_back(good.pyramid[1]);
    DealDeck noCard = good;
    noCard.pyramid[3] = Card();
    DealDeck badSuit = good;
    badSuit.stock[0].color = static_cast<CardColor>(4);
    for (const DealDeck* bad : {&twice, &shortPyramid, &longStock, &noCard, &badSuit}) {
        EXPECT_FALSE(bad->isWholeDeck());
        EXPECT_EQ(DealCode::encode(*bad), "");
    }
}

TEST(DealCodeTest, ATableThatIsNoLongerFreshHasNoDeck) {
    const DealDeck deal = DealDeck::shuffled(11, false);
    Pyramid place;
    StockAndWaste hand;
    deal.toAreas(place, hand);
    // The untouched table must be accepted first, so that the refusals below come from the one
    // change made to each copy.
    ASSERT_TRUE(DealDeck::fromAreas(place, hand, false).has_value());

    StockAndWaste turned = hand;
    // One card turned from the stock is enough: a fresh table has nothing in the open queue.
    turned.openQueue().pushBack(turned.closedQueue().removeTheLastCard());
    EXPECT_FALSE(DealDeck::fromAreas(place, turned, false).has_value());
    Pyramid played = place;
    played.removeCardsAt(6, 0);
    EXPECT_FALSE(DealDeck::fromAreas(played, hand, false).has_value());
    // Cards of a row are found by their place, whatever order the row keeps them in.
    Pyramid shuffledRow = place;
    CardPile bottom = place[6];
    // The cards keep their area ids while their order is reversed, so the deck read back must
    // still equal the deal.
    std::reverse(bottom.cards.begin(), bottom.cards.end());
    shuffledRow.setQue(6, bottom);
    const auto found = DealDeck::fromAreas(shuffledRow, hand, false);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, deal);
}

TEST(DealCodeTest, BadCodesAreRefusedWithAReason) {
    const std::string good = DealCode::encode(DealDeck::shuffled(5, false));
    ASSERT_TRUE(DealCode::decode(good).ok);
    // Places in the messages count from 1, so the letter at index 10 is place 11. The last case
    // joins 45 letters and two bytes to reach the full 47, which gets it past the length check to
    // the check of the letters.
    const struct {
        std::string code;
        const char* reason;
    } cases[] = {
        {"", "has 0"},
        {good.substr(1), "has 46"},
        {good + "0", "has 48"},
        {"O" + good.substr(1), "'O' (place 1)"},
        {good.substr(0, 10) + "I" + good.substr(11), "'I' (place 11)"},
        {good.substr(0, 20) + "L" + good.substr(21), "'L'"},
        {good.substr(0, 30) + "U" + good.substr(31), "'U'"},
        // A separator in a letter's place is passed over: a letter is missing.
        {good.substr(0, 5) + "-" + good.substr(6), "has 46"},
        {good.substr(0, 5) + " " + good.substr(6), "has 46"},
        {good.substr(0, 5) + "." + good.substr(6), "'.' (place 6)"},
        {good.substr(0, 45) + "\xc3\xa9", "is not used"},
    };
    for (const auto& c : cases) {
        const DealCode::DecodeResult result = DealCode::decode(c.code);
        EXPECT_FALSE(result.ok) << c.code;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.code << ": " << result.error;
        // The reason must stay on one line, whatever was typed.
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
    // The largest number the letters can write is beyond the last deal, whatever the check.
    int namesNoDeal = 0;
    for (const char* c = DealCode::kAlphabet; *c != '\0'; ++c) {
        // 46 letters of 32 kinds can write 2^230 numbers, while the deals, 52! in each of two draw
        // modes, number about 2^226.6. So 46 Zs lie beyond the last deal: 31 check letters fail
        // the check, and the one that fits is refused for its range.
        const DealCode::DecodeResult result = DealCode::decode(std::string(46, 'Z') + *c);
        EXPECT_FALSE(result.ok);
        namesNoDeal += result.error.find("names no deal") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(namesNoDeal, 1) << "exactly one check letter fits, and that code is out of range";
}

TEST(DealCodeTest, OneMistypedLetterOrTwoSwappedNeighboursAreCaught) {
    const std::string alphabet = DealCode::kAlphabet;
    for (uint64_t seed : {21u, 22u, 23u}) {
        const std::string good = DealCode::encode(DealDeck::shuffled(seed, seed == 22));
        for (size_t i = 0; i < good.size(); ++i) {
            for (char c : alphabet) {
                if (c == good[i]) continue;
                // 0 and Z are 31 apart, the one change the check cannot see.
                const bool blind = (c == '0' && good[i] == 'Z') || (c == 'Z' && good[i] == '0');
                // The exception does not hold for the last place: a given 46 letters have a single
                // fitting check letter, so even 0 for Z is caught there.
                if (blind && i + 1 < good.size()) continue;
                std::string typo = good;
                typo[i] = c;
                EXPECT_FALSE(DealCode::decode(typo).ok) << typo;
            }
            // Swapping two equal letters would give back the good code, which decodes.
            if (i + 1 < good.size() && good[i] != good[i + 1]) {
                // A swap shifts the check by the difference of the two letters, so it goes unseen
                // when they are 31 apart, that is for 0 beside Z.
                const bool blind = std::abs(static_cast<int>(alphabet.find(good[i])) -
                                            static_cast<int>(alphabet.find(good[i + 1]))) == 31;
                std::string swapped = good;
                std::swap(swapped[i], swapped[i + 1]);
                // The swap of the last letter with the check letter is left out, so nothing is
                // promised about that pair.
                if (!blind && i + 2 < good.size()) {
                    EXPECT_FALSE(DealCode::decode(swapped).ok) << swapped;
                }
            }
        }
    }
}

}  // namespace
