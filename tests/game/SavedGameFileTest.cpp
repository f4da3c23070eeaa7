/*
 * Drives the reader and writer of the card save files against real files: texts are saved through
 * SavedGameFile or planted on disk directly, then checked as raw contents or as parsed cards. The
 * fixture points the shared FileSystem at a temporary folder for one test and puts the former path
 * back, since a path left on the shared object would carry over into later tests. Write cases
 * compare the whole file; read cases plant one JSON text and ask for the list under one key.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/platform/FileSystem.h"
#include "game/SavedGameFile.h"
#include "platform/TempDir.h"

using testing_support::readWholeFile;
using testing_support::TempDir;
using testing_support::writeWholeFile;

namespace {

class SavedGameFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::FileSystem::share()->writablePath();
        engine::FileSystem::share()->setWritablePath(dir_.path());
    }
    // Runs before dir_ is destroyed, so the shared path has already left the temporary folder when
    // the folder's owner goes away.
    void TearDown() override { engine::FileSystem::share()->setWritablePath(previous_); }

    // Plants the text without going through SavedGameFile::write, so malformed input reaches
    // readCardByKey just as the case spells it.
    std::vector<Card> read(const std::string& text, const std::string& key) {
        writeWholeFile(dir_.file("commonBak.json"), text);
        return io_->readCardByKey("commonBak.json", key);
    }

    TempDir dir_;
    std::string previous_;
    SavedGameFile* io_ = SavedGameFile::share();
};

TEST_F(SavedGameFileTest, TheModeKeepsItsMeaningReplaceOrAppend) {
    EXPECT_TRUE(io_->write("first", "commonBak.json", "w"));
    EXPECT_TRUE(io_->write("second", "commonBak.json", "w"));
    EXPECT_EQ(readWholeFile(dir_.file("commonBak.json")), "second");
    EXPECT_TRUE(io_->write("+more", "commonBak.json", "a"));
    EXPECT_EQ(readWholeFile(dir_.file("commonBak.json")), "second+more");
    EXPECT_FALSE(io_->write("lost", "commonBak.json", "r"));
    EXPECT_EQ(readWholeFile(dir_.file("commonBak.json")), "second+more");
}

TEST_F(SavedGameFileTest, AnInterruptedSaveKeepsThePreviousRunningGame) {
    const std::string previousGame = "{\n    \"hand_closed\": [\n    ]\n}";
    ASSERT_TRUE(io_->write(previousGame, "commonBak.json", "w"));
    // The child may write only 200 bytes: the save is cut off as by a full disk or a crash.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error that the save code can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Lowers the soft and the hard limit alike. An unprivileged process cannot raise a hard
        // limit again, so this is done in the child and the test process keeps its own.
        rlimit limit{200, 200};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // 5000 bytes cannot fit under the limit. The exit code is 0 when write reports the failure
        // and 1 when it claims success; _exit skips the exit handlers and buffers inherited from
        // the parent.
        const bool ok = SavedGameFile::share()->write(std::string(5000, ' '), "commonBak.json", "w");
        ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so that is ruled out before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-off save was reported as written";
    EXPECT_EQ(readWholeFile(dir_.file("commonBak.json")), previousGame);
}

TEST_F(SavedGameFileTest, ACardLineHasEightSpacesAndTheFourFieldsInOrder) {
    EXPECT_EQ(io_->convertCardToString(Card(12, Hearts, true, -1)),
              "        {\"area_id\":-1,\"number\":12,\"color\":1,\"isOpen\":1}");
}

TEST_F(SavedGameFileTest, ReadsEveryElementOfTheListWithMissingFieldsAsZero) {
    const std::vector<Card> cards = read(
        "{\"place_1\": [{\"area_id\":0,\"number\":12,\"color\":3,\"isOpen\":1},"
        " {\"isOpen\":0, \"color\":2, \"number\":1, \"area_id\":3}, {\"number\":5}, {}, 7],"
        " \"place_2\": []}",
        "place_1");
    // Five elements give five cards: the empty object and the bare 7 each take a slot, so later
    // elements keep their positions.
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(cards[0].number, 12);
    EXPECT_EQ(cards[0].color, Diamonds);
    EXPECT_TRUE(cards[0].isOpen);
    EXPECT_EQ(cards[1].area_id, 3);  // members in any order
    EXPECT_EQ(cards[1].color, Clubs);
    EXPECT_FALSE(cards[1].isOpen);
    EXPECT_EQ(cards[2].number, 5);
    EXPECT_EQ(cards[2].area_id, 0);
    EXPECT_FALSE(cards[2].isOpen);
    EXPECT_TRUE(cards[3].isInvalidCard());  // kept, not dropped
    EXPECT_TRUE(cards[4].isInvalidCard());
}

TEST_F(SavedGameFileTest, TheFirstMemberOfTheKeyIsRead) {
    const std::vector<Card> cards =
        read("{\"hand_open\":[{\"number\":1}],\"hand_open\":[{\"number\":2}]}", "hand_open");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].number, 1);
}

TEST_F(SavedGameFileTest, BadFilesAndBadValuesReadAsEmptyLists) {
    const std::string nested(100000, '[');
    const struct {
        const char* name;
        // A std::string because one case starts with a zero byte: built with its length of 27, it
        // keeps the JSON behind that byte, where a C string would end at once.
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"zero first byte", std::string("\0{\"place_1\":[{\"number\":1}]}", 27)},
        {"not json", "place_1: 1-1"},
        {"cut off", "{\"place_1\": [{\"number\":1},"},
        {"root is a list", "[{\"place_1\":[{\"number\":1}]}]"},
        {"key missing", "{\"place_2\":[{\"number\":1}]}"},
        {"not a list", "{\"place_1\":{\"number\":1}}"},
        {"empty list", "{\"place_1\":[]}"},
        {"deeply nested", "{\"place_1\":" + nested},
    };
    // Broken text, a missing key, a value of the wrong type and a truly empty list all give the
    // same answer, so the result alone does not tell a caller which it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(read(c.text, "place_1").empty());
    }
    EXPECT_TRUE(io_->readCardByKey("replayBak.json", "place_1").empty());  // no such file
}

TEST_F(SavedGameFileTest, OutOfRangeNumbersReadAsZero) {
    // 1e300 and -4294967296 (minus 2 to the 32nd) do not fit an int and become 0, while 2.0 is
    // still taken as 2 and true as an open card.
    const std::vector<Card> cards =
        read("{\"k\":[{\"number\":1e300,\"color\":2.0,\"area_id\":-4294967296,\"isOpen\":true}]}", "k");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].number, 0);
    EXPECT_EQ(cards[0].color, Clubs);
    EXPECT_EQ(cards[0].area_id, 0);
    EXPECT_TRUE(cards[0].isOpen);
}

}  // namespace
