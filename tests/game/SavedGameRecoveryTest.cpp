/*
 * Spoils the files of the running game and of the replay deal, then checks which position a start
 * resumes, what a save does to a file it cannot read, and what is kept. The fixture remembers two
 * positions of one deal; tests write them to disk, damage a file, empty the settings store and
 * deal again. The order matters: the store must be replaced after the files are in place and
 * before the deal that reads them. Refused files are then looked for under their ".damaged-"
 * names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "engine/platform/SaveAlarm.h"
#include "game/DealFixture.h"
#include "game/SavedGameCheck.h"
#include "game/SavedGameFile.h"

using testing_support::cardsOf;
using testing_support::readWholeFile;
using testing_support::writeWholeFile;

namespace {

constexpr const char* kCommon = Dealer::kCommonFile;
constexpr const char* kReplay = Dealer::kReplayFile;

// The running game as the table saves it: hand, then pyramid.
std::string saveTextOf(const Pyramid& place, const StockAndWaste& hand) {
    return "{\n" + hand.cardsText() + place.cardsText() + "\n}";
}

// Writes isOpen as 0 whatever the card's state, so a file built from these texts describes cards
// lying face down.
std::string cardText(const Card& c) {
    return "{\"area_id\":" + std::to_string(c.area_id) + ",\"number\":" + std::to_string(c.number) +
           ",\"color\":" + std::to_string(static_cast<int>(c.color)) + ",\"isOpen\":0}";
}

// The comma goes in front of each card but the first, so no trailing comma appears and an empty
// list gives "[]".
std::string listText(const std::vector<Card>& cards) {
    std::string text = "[";
    for (size_t i = 0; i < cards.size(); ++i) text += (i ? "," : "") + cardText(cards[i]);
    return text + "]";
}

// A replay file of the given rows and stock, written independently of the game's writer.
std::string replayTextOf(const std::vector<std::vector<Card>>& rows, const std::vector<Card>& stock) {
    // Rows count from 1 in the file and from 0 in the vector: rows[0] becomes place_1 and rows[6]
    // becomes place_7. The waste is written empty, as before the first turn.
    std::string text = "{\"hand_closed\":" + listText(stock) + ",\"hand_open\":[]";
    for (size_t r = 0; r < rows.size(); ++r)
        text += ",\"place_" + std::to_string(r + 1) + "\":" + listText(rows[r]);
    return text + "}";
}

// Finds the files set aside for a name. What follows ".damaged-" is not known here, so only the
// beginning is compared: rfind with position 0 can match nowhere else. Full paths come back, ready
// to be read or removed.
std::vector<std::string> keptAside(const std::string& folder, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(name + ".damaged-", 0) == 0) found.push_back(entry.path());
    return found;
}

// Holds two positions with the same pyramid, the second one turn further on. Saved in that order,
// the second is the current save and the first the previous good one, so the stock and waste alone
// show which of them was resumed.
class SavedGameRecovery : public testing_support::DealFixture {
protected:
    void SetUp() override {
        DealFixture::SetUp();
        // The alarm is static and would carry over from one test to the next, so it is cleared
        // both before and after each.
        engine::SaveAlarm::reset();
        deal(INIT_NEW_GAME);
        // Both areas are remembered now because later deals in a test change what manager_ holds,
        // and the results are compared with these.
        firstPlace_ = manager_.getPlaceCardArea();
        firstHand_ = manager_.getHandCardArea();
        // The second position: one card turned from the stock onto the waste.
        CardPile stock = firstHand_.getClosedQueue();
        CardPile waste;
        // The end of the vector is the top of the stock. The card has to be put on the waste
        // before pop_back destroys it.
        waste.pushBack(stock.cards.back());
        stock.cards.pop_back();
        secondHand_.init(stock, waste);
    }
    void TearDown() override {
        engine::SaveAlarm::reset();
        DealFixture::TearDown();
    }

    // The first start of this version over an older one's files: the store holds no record
    // of the running game or the replay deal yet, and reads the files.
    static void startOverOlderFiles() {
        engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
    }

    // The order is essential: the first position becomes the previous good save only when the
    // second one replaces it.
    void saveBothPositions() {
        ASSERT_TRUE(SavedGameFile::share()->write(saveTextOf(firstPlace_, firstHand_), kCommon, "w"));
        ASSERT_TRUE(SavedGameFile::share()->write(saveTextOf(firstPlace_, secondHand_), kCommon, "w"));
    }

    Pyramid firstPlace_;
    StockAndWaste firstHand_;
    StockAndWaste secondHand_;
};

TEST_F(SavedGameRecovery, ThePreviousGoodSaveResumesWhenTheCurrentOneIsRefused) {
    const std::string elsewhere = dir_.file("elsewhere.json");
    struct Damage {
        const char* name;
        std::function<void(const std::string& path, const std::string& good)> apply;
        // True where the damaged path still holds a regular file, whose bytes can be compared with
        // the copy set aside; a link or a folder is only counted.
        bool plainFile;
    };
    const std::vector<Damage> damages = {
        {"truncated",
         [](const std::string& p, const std::string& good) {
             // Half of the text leaves its outer brace open, so it cannot be parsed as JSON.
             writeWholeFile(p, good.substr(0, good.size() / 2));
         },
         true},
        {"one flipped bit",
         [](const std::string& p, const std::string& good) {
             // The first card's rank digit loses a bit: still JSON, but a card twice or none.
             std::string text = good;
             // The searched text is 9 characters long, so at lands on the first digit behind the
             // colon.
             const size_t at = text.find("\"number\":") + 9;
             // Flipping the lowest bit swaps a digit with its neighbour: '4' (0x34) becomes '5'
             // (0x35), and '5' becomes '4'.
             text[at] = static_cast<char>(text[at] ^ 0x01);
             writeWholeFile(p, text);
         },
         true},
        {"not JSON", [](const std::string& p, const std::string&) { writeWholeFile(p, "\x01\x02 lost"); },
         true},
        {"a link",
         [&elsewhere](const std::string& p, const std::string& good) {
             // The link leads to an intact copy of the current save, so what gets refused here is
             // the link itself and not its contents.
             writeWholeFile(elsewhere, good);
             std::filesystem::remove(p);
             std::filesystem::create_symlink(elsewhere, p);
         },
         false},
        {"a folder",
         [](const std::string& p, const std::string&) {
             // The path has to be free first, since a folder cannot be created where a file
             // stands.
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         false},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Both saves are written afresh for each damage, because the round before had its current
        // file refused and set aside.
        saveBothPositions();
        const std::string path = dir_.file(kCommon);
        // The good text is read before apply runs, so a damage can build on it while overwriting
        // the same path.
        d.apply(path, readWholeFile(path));
        // Read after the damage and before the deal, since the deal moves the refused file away.
        const std::string damaged = d.plainFile ? readWholeFile(path) : std::string();
        testing_support::LogCapture log;
        startOverOlderFiles();
        deal(INIT_COMMON);
        for (int r = 0; r < Pyramid::kRowCount; ++r)
            EXPECT_EQ(manager_.getPlaceCardArea()[r].cards, firstPlace_[r].cards);
        // The pyramid is the same in both saves, so these two checks decide: the second position
        // would show a stock one card shorter and one card on the waste.
        EXPECT_EQ(manager_.getHandCardArea().getClosedQueue().size(), firstHand_.getClosedQueue().size());
        EXPECT_TRUE(manager_.getHandCardArea().getOpenQueue().isEmpty());
        const auto kept = keptAside(dir_.path(), kCommon);
        ASSERT_EQ(kept.size(), 1u);
        if (d.plainFile) {
            EXPECT_EQ(readWholeFile(kept[0]), damaged);
        }
        // Leaves the folder ready for the next round, which again expects exactly one kept file.
        // remove_all also takes a folder, and removes a link without following it.
        std::filesystem::remove_all(kept[0]);
    }
    EXPECT_EQ(readWholeFile(elsewhere), saveTextOf(firstPlace_, secondHand_))
        << "the link's target was written";
}

// Each strange thing stands alone at the path, with no good save before it. The save must still
// succeed, set the thing aside and leave a regular file of its own.
TEST_F(SavedGameRecovery, ASaveNeverReplacesAFileThatCouldNotBeRead) {
    const std::string path = dir_.file(kCommon);
    writeWholeFile(dir_.file("elsewhere.json"), "theirs");
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"garbage", [&] { writeWholeFile(path, "garbage"); }},
        {"a link", [&] { std::filesystem::create_symlink(dir_.file("elsewhere.json"), path); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        ASSERT_TRUE(SavedGameFile::share()->write(saveTextOf(firstPlace_, firstHand_), kCommon, "w"));
        EXPECT_TRUE(engine::FileSystem::isPlainFile(path));
        EXPECT_EQ(readWholeFile(path), saveTextOf(firstPlace_, firstHand_));
        const auto kept = keptAside(dir_.path(), kCommon);
        ASSERT_EQ(kept.size(), 1u);
        // What could not be read never becomes the previous good save either.
        EXPECT_FALSE(std::filesystem::exists(dir_.file(SavedGameFile::previousName(kCommon))));
        std::filesystem::remove_all(kept[0]);
        // The next plant needs the path free: neither a link nor a folder can be created over the
        // file just saved.
        std::filesystem::remove(path);
    }
    EXPECT_EQ(readWholeFile(dir_.file("elsewhere.json")), "theirs");
    // Setting a strange file aside is not a failed save, so the alarm stays down.
    EXPECT_FALSE(engine::SaveAlarm::isRaised());
}

TEST_F(SavedGameRecovery, WithoutAGoodSaveARefusedOneResumesAnEmptyTableAndIsKept) {
    // The text parses, but rank 14 lies one above the King, so the position is refused. With no
    // earlier save to fall back on, the table stays empty and the file is still kept.
    writeWholeFile(dir_.file(kCommon), "{\"place_1\":[" + cardText(Card(14, Spades, false, 0)) + "]}");
    startOverOlderFiles();
    deal(INIT_COMMON);
    EXPECT_TRUE(manager_.getPlaceCardArea().isEmpty());
    EXPECT_FALSE(manager_.getHandCardArea().canFlip());
    EXPECT_EQ(keptAside(dir_.path(), kCommon).size(), 1u);
}

TEST_F(SavedGameRecovery, ASaveThatCannotBeWrittenRaisesTheAlarmAndKeepsTheOldFile) {
    ASSERT_TRUE(SavedGameFile::share()->write(saveTextOf(firstPlace_, firstHand_), kCommon, "w"));
    // Takes effect from its construction to the end of the test, so the good save above has to
    // come first.
    testing_support::DiskFull full;
    testing_support::LogCapture log;
    EXPECT_FALSE(SavedGameFile::share()->write(saveTextOf(firstPlace_, secondHand_), kCommon, "w"));
    // takeNotice uses the notice up: the first failed save yields true, and the second, though it
    // fails as well, yields false.
    EXPECT_TRUE(engine::SaveAlarm::takeNotice());
    EXPECT_FALSE(SavedGameFile::share()->write(saveTextOf(firstPlace_, secondHand_), kCommon, "w"));
    EXPECT_FALSE(engine::SaveAlarm::takeNotice()) << "the player is told once";
    EXPECT_EQ(readWholeFile(dir_.file(kCommon)), saveTextOf(firstPlace_, firstHand_));
}

TEST_F(SavedGameRecovery, AnImpossibleReplayDealIsRefusedAndANewGameIsDealt) {
    std::vector<std::vector<Card>> rows;
    for (int r = 0; r < Pyramid::kRowCount; ++r) rows.push_back(firstPlace_[r].cards);
    const std::vector<Card> stock = firstHand_.getClosedQueue().cards;
    using Deal = std::pair<std::vector<std::vector<Card>>, std::vector<Card>>;
    // Copies the good deal and changes the number and colour of one card, leaving its area id
    // alone. The cast lets colours outside the enum's names, such as 7 or -1, into the file.
    auto withCard = [&](int row, int index, int number, int color) {
        Deal d{rows, stock};
        d.first[static_cast<size_t>(row)][static_cast<size_t>(index)].number = number;
        d.first[static_cast<size_t>(row)][static_cast<size_t>(index)].color = static_cast<CardColor>(color);
        return d;
    };
    Deal twoAces{rows, stock};
    // The reference wrappers bind c to the cards inside twoAces; a plain list would hold copies
    // and leave the deal unchanged.
    for (Card& c : {std::ref(twoAces.first[6][0]), std::ref(twoAces.first[6][1])}) c = Card(1, Spades, false, c.area_id);
    Deal longRow{rows, stock};
    // Puts four cards into the one-card top row. The three extra ones also stay in rows 1 and 2,
    // so they appear twice.
    longRow.first[0] = {rows[0][0], rows[1][0], rows[1][1], rows[2][0]};
    Deal bigStock{rows, stock};
    // Repeats the stock from its beginning until it holds 60 cards; the remainder wraps the index
    // when the original cards run out.
    for (size_t i = 0; bigStock.second.size() < 60; ++i) bigStock.second.push_back(stock[i % stock.size()]);
    const struct {
        const char* name;
        Deal deal;
    } cases[] = {
        {"two aces of spades", twoAces},    {"rank 0", withCard(3, 1, 0, 0)},
        {"rank 14", withCard(3, 1, 14, 0)}, {"rank 99", withCard(3, 1, 99, 1)},
        {"rank -5", withCard(3, 1, -5, 1)}, {"suit 7", withCard(2, 0, 5, 7)},
        {"suit -1", withCard(2, 0, 5, -1)}, {"suit INT_MAX", withCard(2, 0, 5, INT_MAX)},
        {"a 4-card row 1", longRow},        {"a 60-card stock", bigStock},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeWholeFile(dir_.file(kReplay), replayTextOf(c.deal.first, c.deal.second));
        testing_support::LogCapture log;
        // The round before ended with a new deal recorded for replay, so the store is emptied
        // again to have the planted file read.
        startOverOlderFiles();
        deal(INIT_REPLAY);
        // The request was INIT_REPLAY; the type itself changes when the deal falls back, so
        // callers can see that no replay took place.
        EXPECT_EQ(manager_.getInitGameType(), INIT_NEW_GAME);
        // whyImpossible answers with a reason, so an empty text means the position is possible.
        EXPECT_EQ(SavedGameCheck::whyImpossible(manager_.getPlaceCardArea(), manager_.getHandCardArea()), "");
        EXPECT_EQ(cardsOf(manager_.getPlaceCardArea(), manager_.getHandCardArea()).size(), 52u);
        // The new deal is the one a later replay plays; the refused file is kept.
        EXPECT_FALSE(Dealer::replayText().empty());
        const auto kept = keptAside(dir_.path(), kReplay);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readWholeFile(kept[0]), replayTextOf(c.deal.first, c.deal.second));
        std::filesystem::remove(kept[0]);
    }
    // The same file without a fault replays.
    writeWholeFile(dir_.file(kReplay), replayTextOf(rows, stock));
    // Guards against a check that refuses everything: the unaltered rows and stock must come
    // through as a replay, down to the seven cards of the last row.
    startOverOlderFiles();
    deal(INIT_REPLAY);
    EXPECT_EQ(manager_.getInitGameType(), INIT_REPLAY);
    EXPECT_EQ(manager_.getPlaceCardArea()[6].cards.size(), 7u);
}

}  // namespace
