/*
 * Tests the key-value store behind SettingsStore in memory and on SQLite, including what it does
 * when the file is damaged, locked or cannot be written. Values go in through a store, and many
 * tests then look at the file through a second connection, which tells what was committed from
 * what the store merely holds in memory. Faults come from prepared files, from ForeignLock and
 * from FailingVfs. SaveAlarm and the failures of FailingVfs are shared by the whole program, so
 * tests that depend on them reset them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveAlarm.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "platform/FailingVfs.h"
#include "platform/TempDir.h"

using engine::SettingsStore;
using testing_support::FailingVfs;
using testing_support::LogCapture;
using testing_support::readWholeFile;
using testing_support::TempDir;
using testing_support::writeWholeFile;

namespace {

// Runs one statement on a second, independent connection and returns the first column of the
// first row as text ("" when there is none).
std::string queryOnOwnConnection(const std::string& path, const char* sql) {
    // A failed open can still hand back a handle, so sqlite3_close runs in either case; it accepts
    // null.
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text is copied before finalizing, because SQLite frees the column's memory with
            // the statement. A NULL column gives a null pointer and leaves the result "".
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
    // Declared before store_, so that it is destroyed after it and the store closes its file while
    // the folder still exists.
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
    // Pasted into an SQL string unescaped, this key would end at its quote: the name would become
    // "x" and the rest would run as a statement. The reads check that the table survives, that
    // both values stand apart and that no key "x" appears.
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
    // WAL mode is recorded in the database file, so a different connection reports it as well.
    EXPECT_EQ(queryOnOwnConnection(path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(queryOnOwnConnection(path, "SELECT count(*) FROM settings"), "1");
}

// The files this folder holds besides the named ones, by name.
std::vector<std::string> asideFiles(const std::string& folder, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. The name "settings.db.damaged-1" matches,
        // while "settings.db" and "settings.db-wal" do not.
        if (file.rfind(name + ".damaged-", 0) == 0) found.push_back(entry.path().string());
    }
    return found;
}

// A second connection that holds the file the way another program would.
class ForeignLock {
public:
    // The connection stays open after the statements ran, so a transaction begun in sql keeps its
    // lock until release(). A failed open or statement leaves held_ false, which the tests assert
    // on first.
    ForeignLock(const std::string& path, const char* sql) {
        sqlite3_open(path.c_str(), &db_);
        held_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ForeignLock() { release(); }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;
    [[nodiscard]] bool held() const { return held_; }
    // Closing rolls back a transaction left open. The pointer is cleared, so the destructor may
    // call this again after a test has.
    void release() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// Uses a store of its own that is closed on return, so the values are in the file before the test
// goes on.
void storeValues(const std::string& path, std::initializer_list<std::pair<const char*, int>> values) {
    auto store = SettingsStore::openFile(path);
    for (const auto& [key, value] : values) store->setInt(key, value);
}

TEST(SqliteSettingsStore, UnusableFilesAreKeptAsideAndAFreshStoreTakesTheirPlace) {
    TempDir dir;
    // A real store of ours, and one whose "settings" table has other columns.
    const std::string realPath = dir.file("real.db");
    storeValues(realPath, {{"strgTotalWinNum", 12}, {"strgEnterGameNum", 30}});
    // When its last connection closes, SQLite moves the WAL into the main file, so these bytes
    // alone are the whole store.
    const std::string real = readWholeFile(realPath);
    const std::string foreignPath = dir.file("foreign.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(foreignPath.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (name TEXT, data BLOB)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::string bitFlipped = real;
    // The first 100 bytes, SQLite's file header, stay as they were, so the file still looks like a
    // database and the damage lies behind it. Bytes 100, 107, 114 and so on have four of their
    // bits flipped.
    for (size_t i = 100; i < bitFlipped.size(); i += 7)
        bitFlipped[i] = static_cast<char>(bitFlipped[i] ^ 0x5A);
    writeWholeFile(dir.file("target.db"), real);
    struct Case {
        const char* name;
        std::function<void(const std::string&)> plant;
        std::string keptContent;  // what the file kept aside holds ("" when not a plain file)
    };
    const std::string text = "these are not the settings you are looking for\n";
    const std::vector<Case> cases = {
        {"text", [&](const std::string& p) { writeWholeFile(p, text); }, text},
        {"bit-flipped", [&](const std::string& p) { writeWholeFile(p, bitFlipped); }, bitFlipped},
        {"truncated", [&](const std::string& p) { writeWholeFile(p, real.substr(0, 1500)); },
         real.substr(0, 1500)},
        {"zero-filled", [&](const std::string& p) { writeWholeFile(p, std::string(8192, '\0')); },
         std::string(8192, '\0')},
        {"foreign", [&](const std::string& p) { writeWholeFile(p, readWholeFile(foreignPath)); },
         readWholeFile(foreignPath)},
        {"link", [&](const std::string& p) { std::filesystem::create_symlink(dir.file("target.db"), p); },
         ""},
        {"folder", [&](const std::string& p) { std::filesystem::create_directory(p); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the files moved aside by one case out of the count of the next.
        const std::string folder = dir.file(c.name);
        std::filesystem::create_directory(folder);
        const std::string path = folder + "/settings.db";
        c.plant(path);
        {
            LogCapture log;
            auto store = SettingsStore::openFile(path);
            ASSERT_NE(store, nullptr);
            store->setInt("strgTotalPlayNum", 9);
        }
        const std::vector<std::string> kept = asideFiles(folder, "settings.db");
        ASSERT_EQ(kept.size(), 1u);
        if (!c.keptContent.empty()) {
            EXPECT_TRUE(readWholeFile(kept[0]) == c.keptContent) << "the file kept aside is not the original";
        }
        // The fresh store is a real one: what this run stored is there at the next start.
        auto again = SettingsStore::openFile(path);
        EXPECT_EQ(again->getInt("strgTotalPlayNum", 0), 9);
    }
    // target.db is a valid store, so following the link would have opened it and written the 9
    // there.
    EXPECT_TRUE(readWholeFile(dir.file("target.db")) == real) << "the link's target was changed";
}

TEST(SqliteSettingsStore, AFileHeldLockedByAnotherProgramIsNeitherReadNorWrittenOver) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    storeValues(path, {{"strgTotalWinNum", 12}});
    engine::SaveAlarm::reset();
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode, set
    // before the first access, shuts out readers too, so the store can neither load nor save.
    ForeignLock lock(path, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings;");
    ASSERT_TRUE(lock.held());
    {
        LogCapture log;
        auto store = SettingsStore::openFile(path);
        // The store takes the value in memory only: it reads back 1, while the alarm reports that
        // it is not kept. After the lock is gone the file must still say 12, and as a locked file
        // is not a damaged one, nothing was moved aside.
        store->setInt("strgTotalWinNum", 1);
        EXPECT_EQ(store->getInt("strgTotalWinNum", 0), 1);
        EXPECT_TRUE(engine::SaveAlarm::isRaised());
    }
    lock.release();
    EXPECT_TRUE(asideFiles(dir.path(), "settings.db").empty());
    EXPECT_EQ(queryOnOwnConnection(path, "SELECT value FROM settings WHERE key = 'strgTotalWinNum'"), "12");
    engine::SaveAlarm::reset();
}

TEST(SqliteSettingsStore, ASetDuringAForeignWriteLockIsStoredOnceTheLockIsFree) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    auto store = engine::SqliteSettingsStore::open(path);
    ASSERT_NE(store, nullptr);
    store->setInt("strgTotalWinNum", 1);
    // BEGIN IMMEDIATE takes the write lock but leaves reading open. The inserted row is not
    // committed, so it vanishes on release.
    ForeignLock lock(path, "BEGIN IMMEDIATE; INSERT INTO settings VALUES ('other', 1);");
    ASSERT_TRUE(lock.held());
    // Three sets wait while the lock is held: 2, then 300 for another key, then 3. The later value
    // of the first key wins over the 2, so the file must end up with 3 and 300.
    store->setInt("strgTotalWinNum", 2);
    store->setInt("strgBestScore", 300);
    store->setInt("strgTotalWinNum", 3);
    // The values are the store's at once; the file waits for the lock.
    EXPECT_EQ(store->getInt("strgTotalWinNum", 0), 3);
    EXPECT_EQ(store->getInt("strgBestScore", 0), 300);
    // The wait runs out with the lock still held. The failed flush must not drop the queue, since
    // the flush after the release has to write it.
    EXPECT_FALSE(store->flush(50));
    lock.release();  // rolls the foreign write back
    ASSERT_TRUE(store->flush(5000));
    EXPECT_EQ(queryOnOwnConnection(path, "SELECT value FROM settings WHERE key = 'strgTotalWinNum'"), "3");
    EXPECT_EQ(queryOnOwnConnection(path, "SELECT value FROM settings WHERE key = 'strgBestScore'"), "300");
    // Once the queue is empty, sets are committed at once again.
    store->setInt("strgTotalWinNum", 4);
    EXPECT_EQ(queryOnOwnConnection(path, "SELECT value FROM settings WHERE key = 'strgTotalWinNum'"), "4");
}

TEST(SqliteSettingsStore, EverySettingIsReadFromTheFileOnceWhenTheStoreOpens) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    storeValues(path, {{"strgTotalWinNum", 12}});
    auto store = SettingsStore::openFile(path);
    // A change made behind the store's back is not seen: reads come from what was read at
    // opening, not from the file at every frame.
    ForeignLock writer(path, "UPDATE settings SET value = 99 WHERE key = 'strgTotalWinNum';");
    // The single UPDATE commits by itself, so the helper leaves no lock here; held() just tells
    // that the statement succeeded.
    ASSERT_TRUE(writer.held());
    EXPECT_EQ(queryOnOwnConnection(path, "SELECT value FROM settings WHERE key = 'strgTotalWinNum'"), "99");
    EXPECT_EQ(store->getInt("strgTotalWinNum", 0), 12);
    EXPECT_EQ(store->getInt("strgNewGameNum", 5), 5);
}

TEST(SqliteSettingsStore, AFolderThatCannotBeReachedFallsBackToMemoryAndRaisesTheAlarm) {
    TempDir dir;
    // The alarm is shared, so one raised by an earlier test would be taken for this test's own.
    engine::SaveAlarm::reset();
    LogCapture log;
    // SQLite can create a file but not the folders above it, so the opening fails before there is
    // any file to keep aside.
    auto store = SettingsStore::openFile(dir.file("no/such/folder/settings.db"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.lines().size(), 2u);  // why it cannot be opened, and that settings are not kept
    EXPECT_TRUE(engine::SaveAlarm::takeNotice());
    EXPECT_FALSE(engine::SaveAlarm::takeNotice());  // told once
    store->setBool("isSoundOn", false);
    EXPECT_FALSE(store->getBool("isSoundOn", true));
    engine::SaveAlarm::reset();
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
    // Puts the earlier store back, so that later tests find the shared store they would have had.
    auto back = SettingsStore::replaceShared(std::move(old));
    EXPECT_EQ(back.get(), raw);
    EXPECT_EQ(back->getInt("k", 0), 1);
}

// Each of these leaves a readable store that cannot be used for a while. None of them may cost
// a statistic: nothing is moved aside, the run goes on in memory (or keeps its writes until they
// land), the player is told, and once the cause is gone every value is there.
TEST(SqliteSettingsStore, AStoreThatCannotBeWrittenNowIsNeverKeptAsideAndLosesNoStatistic) {
    // Must come before the first openFile with kName, because SQLite finds a VFS by its registered
    // name.
    FailingVfs::install();
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> fail;
        bool writesLandLater;  // the store opened and keeps this run's sets until they can land
    };
    // Returns a function that puts a link where SQLite expects its journal. The link's target does
    // not exist yet. journal is captured by value, since the function runs after plantLink has
    // returned.
    const auto plantLink = [](const char* journal) {
        return [journal](const std::string& path) {
            std::filesystem::create_symlink(path + ".elsewhere", path + journal);
        };
    };
    const std::vector<Case> cases = {
        {"full disk at start",
         [](const std::string&) {
             // The database file itself still opens, as FailingVfs exempts it from openFailure;
             // the WAL beside it does not.
             FailingVfs::openFailure = SQLITE_CANTOPEN;
             FailingVfs::writeFailure = SQLITE_FULL;
         },
         false},
        {"read-only folder",
         [](const std::string&) {
             FailingVfs::openFailure = SQLITE_CANTOPEN;
             FailingVfs::writeFailure = SQLITE_READONLY;
         },
         false},
        {"disk full during play", [](const std::string&) { FailingVfs::writeFailure = SQLITE_FULL; }, true},
        {"write errors during play",
         [](const std::string&) { FailingVfs::writeFailure = SQLITE_IOERR_WRITE; }, true},
        {"planted -wal link", plantLink("-wal"), false},
        {"planted -shm link", plantLink("-shm"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("settings.db");
        storeValues(path, {{"strgTotalWinNum", 12}, {"strgWinStreakNum", 4}});
        engine::SaveAlarm::reset();
        c.fail(path);
        {
            LogCapture log;
            auto store = SettingsStore::openFile(path, FailingVfs::kName);
            ASSERT_NE(store, nullptr);
            store->setInt("strgTotalPlayNum", 30);
            EXPECT_EQ(store->getInt("strgTotalPlayNum", 0), 30);
            // By now the alarm is raised, at opening or by the set. Taking the notice uses it up,
            // and the next set must not bring it back.
            EXPECT_TRUE(engine::SaveAlarm::takeNotice());
            store->setInt("strgTotalPlayNum", 31);
            EXPECT_FALSE(engine::SaveAlarm::takeNotice()) << "the player is told once";
            FailingVfs::heal();
            std::filesystem::remove(path + "-wal.elsewhere");
            if (c.writesLandLater) {
                auto* sqlite = dynamic_cast<engine::SqliteSettingsStore*>(store.get());
                ASSERT_NE(sqlite, nullptr);
                EXPECT_TRUE(sqlite->flush(5000));
            }
        }
        EXPECT_TRUE(asideFiles(dir.path(), "settings.db").empty());
        // A link still in place would stand in the way of the reopening too. is_symlink looks at
        // the link itself, so it finds one whose target is missing.
        for (const char* journal : {"-wal", "-shm"})
            if (std::filesystem::is_symlink(path + journal)) std::filesystem::remove(path + journal);
        auto again = SettingsStore::openFile(path);
        EXPECT_EQ(again->getInt("strgTotalWinNum", 0), 12);
        EXPECT_EQ(again->getInt("strgWinStreakNum", 0), 4);
        // 31 is the last set of the stores that kept their writes. The other runs lose theirs with
        // the store, so the reader's default 0 comes back.
        EXPECT_EQ(again->getInt("strgTotalPlayNum", 0), c.writesLandLater ? 31 : 0);
    }
    engine::SaveAlarm::reset();
}

TEST(SqliteSettingsStore, ATransactionsSetsReachTheFileTogetherAtItsOutermostCommit) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    auto store = engine::SqliteSettingsStore::open(path);
    ASSERT_NE(store, nullptr);
    // Numbers lie in the settings table and texts in records; the union asks both, so one helper
    // serves both kinds of key. "" means that no row is committed yet.
    const auto stored = [&path](const char* key) {
        return queryOnOwnConnection(path,
                                    ("SELECT value FROM settings WHERE key = '" + std::string(key) + "'" +
                                     " UNION ALL SELECT value FROM records WHERE key = '" + key + "'")
                                        .c_str());
    };
    {
        // Sets are held back from the file while a Transaction lives. The end of the inner one
        // must not write anything: when action is destroyed at the outer brace, the two numbers
        // and the text reach the file together.
        SettingsStore::Transaction action(store.get());
        store->setInt("strgTotalWinNum", 5);
        {
            SettingsStore::Transaction inner(store.get());
            store->setText("commonBak.json", "{\"score\":10}");
        }
        store->setInt("strgWinStreakNum", 2);
        // Read back at once, on the file only when the action is whole.
        EXPECT_EQ(store->getInt("strgTotalWinNum", 0), 5);
        EXPECT_EQ(store->getText("commonBak.json").value_or(""), "{\"score\":10}");
        EXPECT_EQ(stored("strgTotalWinNum"), "");
        EXPECT_EQ(stored("commonBak.json"), "");
    }
    EXPECT_EQ(stored("strgTotalWinNum"), "5");
    EXPECT_EQ(stored("commonBak.json"), "{\"score\":10}");
    EXPECT_EQ(stored("strgWinStreakNum"), "2");
    store.reset();
    auto again = SettingsStore::openFile(path);
    EXPECT_EQ(again->getText("commonBak.json").value_or(""), "{\"score\":10}");
    EXPECT_FALSE(again->getText("replayBak.json").has_value());
}

TEST(SqliteSettingsStore, WhatADamagedStoreStillHoldsIsReadBackIntoTheFreshOne) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    {
        auto store = SettingsStore::openFile(path);
        store->setInt("strgTotalWinNum", 12);
        store->setInt("strgBestScore", 640);
        store->setText("commonBak.json", "{}");
    }
    // A table written after ours, its pages then overwritten: the file fails SQLite's check
    // while our rows stay readable.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // Leaving WAL mode puts all content into the main file, whose bytes are changed below. The
        // 40 blobs of 3000 random bytes add some 120,000 bytes behind our rows.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=DELETE; CREATE TABLE filler (x BLOB);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)"
                               " INSERT INTO filler SELECT randomblob(3000) FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::string bytes = readWholeFile(path);
    // With more than 60,000 bytes in the file and the last 40,000 damaged, at least the first
    // 20,000, where our rows were written, stay whole.
    ASSERT_GT(bytes.size(), 60000u);
    for (size_t i = bytes.size() - 40000; i < bytes.size(); i += 3)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    writeWholeFile(path, bytes);
    {
        LogCapture log;
        auto store = SettingsStore::openFile(path);
        EXPECT_EQ(store->getInt("strgTotalWinNum", 0), 12);
        EXPECT_EQ(store->getInt("strgBestScore", 0), 640);
        EXPECT_EQ(store->getText("commonBak.json").value_or(""), "{}");
    }
    const std::vector<std::string> kept = asideFiles(dir.path(), "settings.db");
    ASSERT_EQ(kept.size(), 1u);
    // Rows must be copied out without writing to the damaged file, so its bytes are compared with
    // the ones planted.
    EXPECT_TRUE(readWholeFile(kept[0]) == bytes) << "the file kept aside was changed";
    // Reads the fresh file on its own: the rescued 12 must have been saved there and not just held
    // in memory.
    auto again = SettingsStore::openFile(path);
    EXPECT_EQ(again->getInt("strgTotalWinNum", 0), 12);
}

}  // namespace
