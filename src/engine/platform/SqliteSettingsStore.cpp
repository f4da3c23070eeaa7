/*
 * Keeps settings in a map for reading and passes each changed value on to SQLite. open() checks
 * and reads the database before a store exists. After that setInt() commits on the caller's
 * thread, or queues the value in pending_ when the file is locked or earlier values still wait.
 * The writer thread takes the whole queue as one batch, commits it in one transaction and puts it
 * back after a held lock. mutex_ guards the queue and its flags, and writing_ tells which thread
 * may use the connection.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/platform/Log.h"
#include "engine/platform/SaveAlarm.h"

namespace engine {

namespace {

constexpr const char* kSelectAllSql = "SELECT key, value FROM settings";
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// The writer thread tries again this often while the lock is held, and gives queued sets up
// this long after the store is closed.
constexpr auto kRetryPause = std::chrono::milliseconds(20);
constexpr int kCloseWaitMs = 2000;

bool isBusy(int rc) {
    // An extended result code keeps its primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) &
    // 0xff gives 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (error) sqlite3_free(error);
    return rc == SQLITE_OK;
}

// The integrity check only reads, so a damaged file is never repaired or rewritten here.
bool passesQuickCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    bool healthy = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                   sqlite3_step(check) == SQLITE_ROW;
    if (healthy) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        healthy = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(check);
    return healthy;
}

// An existing "settings" table must have our columns; checked before anything is written so
// that somebody else's database is left as it was.
bool existingTableFits(sqlite3* db) {
    sqlite3_stmt* find = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1,
                           &find, nullptr) != SQLITE_OK)
        return false;
    const int rc = sqlite3_step(find);
    sqlite3_finalize(find);
    // No row means there is no such table yet, which fits because open() creates it. Any other
    // code is an error, and the file is refused.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE;
    sqlite3_stmt* probe = nullptr;
    bool fits = sqlite3_prepare_v2(db, kSelectAllSql, -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    probe = nullptr;
    // Preparing runs nothing, yet it fails if a column is absent or if key has no unique
    // constraint, which ON CONFLICT(key) needs.
    fits = fits && sqlite3_prepare_v2(db, kUpsertSql, -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return fits;
}

bool readAll(sqlite3* db, std::map<std::string, int>& values) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, kSelectAllSql, -1, &select, nullptr) != SQLITE_OK) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const int bytes = sqlite3_column_bytes(select, 0);
        if (key) values[std::string(key, static_cast<size_t>(bytes))] = sqlite3_column_int(select, 1);
    }
    sqlite3_finalize(select);
    // The loop also ends on an error. Only SQLITE_DONE proves that every row was read, so a
    // half-filled map is never taken for the player's settings.
    return rc == SQLITE_DONE;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& path, Refusal* why) {
    Refusal ignored = Refusal::None;
    Refusal& refusal = why ? *why : ignored;
    refusal = Refusal::None;
    sqlite3* db = nullptr;
    // A link in place of the file is not followed: the settings are ours, not somebody else's.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        Log::warning("[settings] cannot open %s: %s", path.c_str(),
                     db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands out a connection even when opening fails, and it must be closed;
        // closing null does nothing.
        sqlite3_close(db);
        refusal = Refusal::Unusable;
        return nullptr;
    }
    sqlite3_busy_timeout(db, kOpenWaitMs);
    sqlite3_stmt* upsert = nullptr;
    std::map<std::string, int> values;
    // Preparing the statements also proves that an existing table has the columns we use.
    const bool usable =
        passesQuickCheck(db) && existingTableFits(db) && exec(db, "PRAGMA journal_mode=WAL") &&
        exec(db,
             "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)") &&
        readAll(db, values) && sqlite3_prepare_v2(db, kUpsertSql, -1, &upsert, nullptr) == SQLITE_OK;
    if (!usable) {
        // The code and the message belong to the connection, so both are read before it is closed.
        const bool busy = isBusy(sqlite3_extended_errcode(db));
        refusal = busy ? Refusal::Busy : Refusal::Unusable;
        Log::warning("[settings] %s %s (%s)", path.c_str(),
                     busy ? "is held locked by another program" : "is damaged or not a settings database",
                     sqlite3_errmsg(db));
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one. Finalizing null is harmless.
        sqlite3_finalize(upsert);
        sqlite3_close(db);
        return nullptr;
    }
    // From now on a held lock never makes a set wait: the set is queued for the writer thread.
    sqlite3_busy_timeout(db, 0);
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(db, upsert, std::move(values)));
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (!flush(kCloseWaitMs)) {
        std::lock_guard<std::mutex> lock(mutex_);
        Log::write(Log::Level::Warning, "[settings] the settings file stayed locked; " +
                                            std::to_string(pending_.size()) +
                                            " setting(s) of this run were not stored");
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With this set, the writer leaves once the queue is empty or its next try fails. It must
        // be joined before the statement and the connection it uses are released.
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

bool SqliteSettingsStore::getBool(const std::string& key, bool defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second != 0;
}

int SqliteSettingsStore::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SqliteSettingsStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

void SqliteSettingsStore::setInt(const std::string& key, int value) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    // The kept value changes first, so reads see it even while the write is queued or if it fails.
    // values_ is not guarded by mutex_, so gets and sets belong on one thread; the writer works
    // only on its own batch.
    values_[key] = value;
    write(key, value);
}

int SqliteSettingsStore::upsert(const std::string& key, int value) {
    // Values can be bound only to a statement that is not in the middle of a run. The second reset
    // ends this run, so that it keeps no lock, and the result is taken before it.
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return rc;
}

void SqliteSettingsStore::write(const std::string& key, int value) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Writing directly past a waiting value would let the older one land last: with key=1 queued
    // and key=2 stored at once, the batch would later put 1 back. Holding mutex_ during the upsert
    // also keeps the writer off the connection.
    if (pending_.empty() && !writing_) {
        const int rc = upsert(key, value);
        if (rc == SQLITE_DONE) return;
        if (!isBusy(rc)) {
            Log::warning("[settings] cannot store %s: %s", key.c_str(), sqlite3_errmsg(db_));
            SaveAlarm::raise("the settings");
            return;
        }
    }
    // The lock is held elsewhere, or earlier sets still wait for it: keep the order of sets
    // by queueing behind them.
    pending_[key] = value;
    // The thread starts with the first set that has to queue, so a store that never meets a lock
    // has none.
    if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
    lock.unlock();
    wake_.notify_one();
}

// Returns true when the batch is finished with, which includes one rolled back and dropped after
// an error other than a held lock. False makes writerLoop() queue it again.
bool SqliteSettingsStore::commitBatch(const std::map<std::string, int>& batch) {
    if (!exec(db_, "BEGIN IMMEDIATE")) return false;
    for (const auto& [key, value] : batch) {
        const int rc = upsert(key, value);
        if (rc == SQLITE_DONE) continue;
        if (!isBusy(rc)) {
            Log::warning("[settings] cannot store %s: %s", key.c_str(), sqlite3_errmsg(db_));
            SaveAlarm::raise("the settings");
        }
        exec(db_, "ROLLBACK");
        return !isBusy(rc);  // only a held lock is worth trying again
    }
    if (exec(db_, "COMMIT")) return true;
    // A COMMIT that fails on a lock leaves the transaction open, and the next BEGIN would then
    // fail.
    exec(db_, "ROLLBACK");
    return false;
}

void SqliteSettingsStore::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        // The wait ended with nothing queued, so stopping_ must be the reason.
        if (pending_.empty()) return;
        std::map<std::string, int> batch;
        batch.swap(pending_);
        // Set before the mutex is released: during the commit pending_ may be empty, and this flag
        // alone keeps write() off the connection and flush() waiting.
        writing_ = true;
        lock.unlock();
        const bool done = commitBatch(batch);
        lock.lock();
        writing_ = false;
        if (!done) {
            // Newer sets of the same keys, queued meanwhile, win over the batch's.
            for (const auto& [key, value] : batch) pending_.emplace(key, value);
            if (stopping_) return;
            // New sets do not cut this pause short, only closing does.
            wake_.wait_for(lock, kRetryPause, [this] { return stopping_; });
            continue;
        }
        if (pending_.empty()) drained_.notify_all();
    }
}

bool SqliteSettingsStore::flush(int waitMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // When nothing was ever queued the condition holds at once, so no writer thread is needed for
    // this to return.
    return drained_.wait_for(lock, std::chrono::milliseconds(waitMs),
                             [this] { return pending_.empty() && !writing_; });
}

}  // namespace engine
