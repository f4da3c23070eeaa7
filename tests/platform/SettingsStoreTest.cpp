#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "platform/TempDir.h"

using engine::SettingsStore;
using testing_support::LogCapture;
using testing_support::readWholeFile;
using testing_support::TempDir;
using testing_support::writeWholeFile;

namespace {

// Runs one statement on a second, independent connection and returns the first column of the
// first row as text ("" when there is none).
std::string queryOnOwnConnection(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            if (text) result = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// Every store kind must behave the same through the interface.
class AnyStore : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        store_ =
            GetParam() ? SettingsStore::openFile(dir_.file("settings.db")) : SettingsStore::makeInMemory();
    }
    TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
};

TEST_P(AnyStore, AbsentKeysYieldTheDefaultGivenByTheReader) {
    EXPECT_TRUE(store_->getBool("isSoundOn", true));
    EXPECT_FALSE(store_->getBool("st_is_draw_3", false));
    EXPECT_EQ(store_->getInt("strgSelectLanguage", 1), 1);
    EXPECT_EQ(store_->getInt("last_challenge_year", 2016), 2016);
}

TEST_P(AnyStore, StoredValuesOverrideTheDefaultAndTheLastSetWins) {
    store_->setInt("strgTotalPlayNum", 7);
    store_->setInt("strgTotalPlayNum", -3);
    store_->setBool("isSoundOn", false);
    store_->setBool("st_is_draw_3", true);
    EXPECT_EQ(store_->getInt("strgTotalPlayNum", 0), -3);
    EXPECT_FALSE(store_->getBool("isSoundOn", true));
    EXPECT_TRUE(store_->getBool("st_is_draw_3", false));
    EXPECT_EQ(store_->getInt("strgTotalWinNum", 42), 42);
}

TEST_P(AnyStore, KeysAreTakenLiterallyEvenWithQuotesAndSqlInThem) {
    const std::string odd = "x'); DROP TABLE settings; --";
    store_->setInt(odd, 5);
    store_->setInt("plain", 6);
    EXPECT_EQ(store_->getInt(odd, 0), 5);
    EXPECT_EQ(store_->getInt("plain", 0), 6);
    EXPECT_EQ(store_->getInt("x", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(InMemoryAndSqlite, AnyStore, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "InMemory"; });

TEST(SqliteSettingsStore, ValuesSurviveClosingAndReopeningTheFile) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    {
        auto store = SettingsStore::openFile(path);
        store->setInt("strgTotalWinNum", 12);
        store->setBool("st_is_left_hand", true);
    }
    auto again = SettingsStore::openFile(path);
    EXPECT_EQ(again->getInt("strgTotalWinNum", 0), 12);
    EXPECT_TRUE(again->getBool("st_is_left_hand", false));
}

TEST(SqliteSettingsStore, EverySetIsCommittedAtOnceInAWalJournal) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    auto store = engine::SqliteSettingsStore::open(path);
    ASSERT_NE(store, nullptr);
    store->setInt("strgNewGameNum", 3);
    // A second connection sees the row while the store is still open: nothing waits for a flush.
    EXPECT_EQ(queryOnOwnConnection(path, "SELECT value FROM settings WHERE key = 'strgNewGameNum'"), "3");
    EXPECT_EQ(queryOnOwnConnection(path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(queryOnOwnConnection(path, "SELECT count(*) FROM settings"), "1");
}

TEST(SqliteSettingsStore, UnusableFilesFallBackToMemoryWithOneLogLineAndStayUntouched) {
    struct Case {
        const char* name;
        std::string content;
    };
    // A real database whose "settings" table has other columns than ours.
    TempDir dir;
    const std::string foreignPath = dir.file("foreign.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(foreignPath.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (name TEXT, data BLOB)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::string damaged = readWholeFile(foreignPath);
    ASSERT_GT(damaged.size(), 200u);
    for (size_t i = 100; i < damaged.size(); i += 7) damaged[i] = static_cast<char>(0xA5);
    const std::vector<Case> cases = {
        {"text", "these are not the settings you are looking for\n"},
        {"damaged", damaged},
        {"foreign", readWholeFile(foreignPath)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".settings");
        writeWholeFile(path, c.content);
        LogCapture log;
        auto store = SettingsStore::openFile(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        store->setInt("strgTotalPlayNum", 9);
        EXPECT_EQ(store->getInt("strgTotalPlayNum", 0), 9);
        EXPECT_EQ(readWholeFile(path), c.content);
    }
}

TEST(SqliteSettingsStore, AFolderThatCannotBeReachedFallsBackToMemory) {
    TempDir dir;
    LogCapture log;
    auto store = SettingsStore::openFile(dir.file("no/such/folder/settings.db"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    store->setBool("isSoundOn", false);
    EXPECT_FALSE(store->getBool("isSoundOn", true));
}

TEST(SettingsStore, ThePlayersStoreLivesInTheWritableDirectory) {
    TempDir dir;
    engine::FileSystem* fs = engine::FileSystem::share();
    const std::string previous = fs->writablePath();
    fs->setWritablePath(dir.path() + "data");
    {
        auto store = SettingsStore::openInWritableDirectory();
        store->setInt("strgEnterGameNum", 1);
    }
    EXPECT_EQ(queryOnOwnConnection(dir.path() + "data/" + SettingsStore::kFileName,
                                   "SELECT value FROM settings WHERE key = 'strgEnterGameNum'"),
              "1");
    fs->setWritablePath(previous);
}

TEST(SettingsStore, ReplacingTheSharedStoreHandsBackTheOldOne) {
    auto mine = SettingsStore::makeInMemory();
    SettingsStore* raw = mine.get();
    auto old = SettingsStore::replaceShared(std::move(mine));
    EXPECT_EQ(SettingsStore::share(), raw);
    SettingsStore::share()->setInt("k", 1);
    auto back = SettingsStore::replaceShared(std::move(old));
    EXPECT_EQ(back.get(), raw);
    EXPECT_EQ(back->getInt("k", 0), 1);
}

}  // namespace
