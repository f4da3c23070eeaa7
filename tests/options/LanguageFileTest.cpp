/*
 * Checks the text lookup of LanguageFile against small XML files: which entry answers a key, what
 * comes back when none does, and how damaged or changed files behave. The fixture gives a test its
 * own folder; the test writes a file there and passes its absolute path and a key to
 * getStrValueByKey. An absent key, an unreadable file and a null argument look alike to the
 * caller, as an empty string, so the tests of damaged files also collect log lines through a
 * replaced log sink. That sink is shared state and refers to a local vector, so it has to be put
 * back before the vector goes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "screen/LanguageFile.h"

namespace {

namespace fs = std::filesystem;

// Language files written into a fresh folder and read by absolute path.
class LanguageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test programs running at once apart, and the test's name does
        // the same for two tests within one program.
        dir_ = fs::temp_directory_path() / ("pyramid_parser_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Gives the path back as a string, because the lookup takes a C string; the caller keeps that
    // string alive while using c_str(). Writing the same name again replaces the old content,
    // which the tests of cut and edited files build on.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        // Binary mode keeps line ends and a NUL byte as given. The unnamed stream dies at the end
        // of this statement, so the file is flushed and closed before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path dir_;
};

TEST_F(LanguageFileTest, FirstOfTwoEntriesWithTheSameKeyWins) {
    const std::string file = write("dup.xml",
                                   "<texts><text key=\"OK\" value=\"first\"/>"
                                   "<text key=\"OK\" value=\"second\"/></texts>");
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "OK"), "first");
}

// In the last entry the first attribute, a="moves", is the key and the second, b="Coups", the
// text; c plays no part. The element's name does not matter either: <other> answers just as <text>
// does.
TEST_F(LanguageFileTest, OnlyAttributePositionsCountNotNames) {
    const std::string file = write("names.xml",
                                   "<root>"
                                   "<text key=\"score\" value=\"Score\"/>"
                                   "<other id=\"time\" translation=\"Temps\"/>"
                                   "<text a=\"moves\" b=\"Coups\" c=\"ignored\"/>"
                                   "</root>");
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "time"), "Temps");
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "moves"), "Coups");
    // The value of the second attribute is a text, never a key.
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "Score"), "");
}

TEST_F(LanguageFileTest, KeysCompareExactlyByteForByte) {
    const std::string file =
        write("case.xml",
              "<texts><text key=\"OK\" value=\"yes\"/><text key=\"Win % :\" value=\"w\"/>"
              "<text key=\"caf\xC3\xA9\" value=\"coffee\"/></texts>");
    // No folding of case and no trimming: "ok" differs from "OK" in case, "OK " by one trailing
    // blank, and both find nothing.
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "ok"), "");
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "OK "), "");
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "Win % :"), "w");
    // C3 A9 is the letter é in UTF-8. The key is found because the caller passes the same two
    // bytes that stand in the file.
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "caf\xC3\xA9"), "coffee");
}

TEST_F(LanguageFileTest, EntitiesAndColourMarkUpComeBackAsWritten) {
    const std::string file = write("text.xml",
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<texts>\n"
                                   "  <text key=\"a\" value=\"Tom &amp; &quot;Jerry&quot; &lt;3\"/>\n"
                                   "  <text key=\"b\" value=\"[000000]a [ffaa00]crown[-][-]\"/>\n"
                                   "  <text key=\"c\" value=\"  two  spaces \"/>\n"
                                   "</texts>\n");
    // The XML entities are resolved once: &amp; becomes &, &quot; a quotation mark and &lt; the
    // less-than sign.
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "a"), "Tom & \"Jerry\" <3");
    // Square brackets mean nothing to XML, so the colour marks have to reach the caller untouched,
    // for the code that draws the text.
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "b"), "[000000]a [ffaa00]crown[-][-]");
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "c"), "  two  spaces ");
}

TEST_F(LanguageFileTest, MatchingEntryWithoutTextGivesEmptyAndStopsTheSearch) {
    const std::string file =
        write("short.xml", "<texts><empty/><text key=\"k\"/><text key=\"k\" value=\"later\"/></texts>");
    // <empty/> has no attributes and is passed over. The first entry with key "k" has no second
    // attribute, yet it ends the search, so "later" is not reached.
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "k"), "");
}

TEST_F(LanguageFileTest, OnlyChildrenOfTheRootAreEntries) {
    const std::string file =
        write("nested.xml",
              "<texts><group key=\"g\" value=\"group\"><text key=\"inner\" value=\"x\"/></group>"
              "</texts>");
    // The group is a child of the root, so its own two attributes form an entry. The <text> inside
    // it lies one level deeper and is not looked at.
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "g"), "group");
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "inner"), "");
}

TEST_F(LanguageFileTest, UnreadableOrEmptyDocumentsGiveEmptyText) {
    const std::string missing = (dir_ / "missing.xml").string();
    const std::string empty = write("empty.xml", "");
    const std::string rootOnly = write("root.xml", "<texts/>");
    const std::string textOnly = write("words.xml", "<texts>just words</texts>");
    for (const std::string& file : {missing, empty, rootOnly, textOnly}) {
        EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "OK"), "") << file;
    }
    // A null path or a null key is answered with empty text as well, so a caller need not test for
    // them first.
    EXPECT_EQ(LanguageFile::getStrValueByKey(nullptr, "OK"), "");
    EXPECT_EQ(LanguageFile::getStrValueByKey(rootOnly.c_str(), nullptr), "");
}

TEST_F(LanguageFileTest, MalformedFileGivesEmptyTextAndOneLogLine) {
    // In the first document the entry for "OK" is complete before the damage. It must still give
    // nothing: a file counts as a whole or not at all. The last document is joined from
    // std::string pieces, since a plain C string would end at its NUL.
    const std::vector<std::string> broken = {
        "<texts><text key=\"OK\" value=\"yes\"/>",                                // root never closed
        "<texts><text key=\"OK\" value=\"yes/></texts>",                          // attribute never closed
        "<texts></other>",                                                        // mismatched end tag
        std::string("<texts><text key=\"OK\" value=\"") + '\0' + "\"/></texts>",  // NUL inside
    };
    std::vector<std::string> lines;
    // setSink hands back the sink that was in place. The new one writes into the local vector by
    // reference, so the old one must return before the vector is destroyed.
    auto previous = engine::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    for (size_t i = 0; i < broken.size(); ++i) {
        const std::string file = write("broken" + std::to_string(i) + ".xml", broken[i]);
        // Cleared for each document, so that the count of one below belongs to this file alone.
        lines.clear();
        EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "OK"), "") << broken[i];
        // An ASSERT, because the next two checks index lines[0], which must exist.
        ASSERT_EQ(lines.size(), 1u) << broken[i];
        EXPECT_NE(lines[0].find("[lang]"), std::string::npos);
        EXPECT_NE(lines[0].find(file), std::string::npos);
    }
    engine::Log::setSink(previous);
}

TEST_F(LanguageFileTest, CutOffLanguageFileNeverInventsAText) {
    // A file cut short at any byte (a crash while copying, a partial download) gives the right
    // text or none, never a piece of another entry.
    const std::string whole =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<texts>\n"
        "    <text key=\"time\" value=\"\xE6\x99\x82\xE9\x96\x93\"/>\n"
        "    <text key=\"OK\" value=\"[000000]OK[-]\"/>\n</texts>\n";
    std::vector<std::string> lines;
    auto previous = engine::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    // The bound is inclusive: length 0 is the empty file and the last pass the whole one. The same
    // name is rewritten each time, one byte longer, so the lookup must also notice the change
    // between passes.
    for (size_t length = 0; length <= whole.size(); ++length) {
        const std::string file = write("cut.xml", whole.substr(0, length));
        const std::string time = LanguageFile::getStrValueByKey(file.c_str(), "time");
        const std::string ok = LanguageFile::getStrValueByKey(file.c_str(), "OK");
        // The text is two characters of three bytes each. A cut after the third byte would leave a
        // valid first character, which must not be given out as the text.
        EXPECT_TRUE(time.empty() || time == "\xE6\x99\x82\xE9\x96\x93") << length << ": " << time;
        EXPECT_TRUE(ok.empty() || ok == "[000000]OK[-]") << length << ": " << ok;
    }
    engine::Log::setSink(previous);
    EXPECT_FALSE(lines.empty());
}

TEST_F(LanguageFileTest, AFileChangedSinceItWasReadIsReadAgain) {
    const std::string file = write("live.xml", "<texts><text key=\"OK\" value=\"before\"/></texts>");
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "OK"), "before");
    // Rewritten to the same size: its time tells it changed.
    write("live.xml", "<texts><text key=\"OK\" value=\"after!\"/></texts>");
    // "before" and "after!" both have six letters, so the size cannot show the change. Moving the
    // time two seconds on makes it differ even where the file system keeps coarse times.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "OK"), "after!");
    // "shorter" has seven letters, so this time the size changes too and the file's time is left
    // as the write set it.
    write("live.xml", "<texts><text key=\"OK\" value=\"shorter\"/></texts>");
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "OK"), "shorter");
    fs::remove(file);
    // Once the file is gone the answer is empty, not the text remembered from the last reading.
    EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), "OK"), "");
}

}  // namespace
