/*
 * Keeps the settings and records in memory and mirrors each change into an SQLite file. Opening
 * checks the file, reads both tables whole and closes the connection again on any refusal; from
 * then on reads come from memory alone. Sets gather in open_ until submit(), which writes them on
 * the caller's thread. If that fails they wait in pending_ with backlog_ set, and a writer thread
 * started at the first failure retries them. The mutex guards pending_, backlog_ and stopping_;
 * while backlog_ is set only the writer uses the connection, otherwise only the caller does.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/SaveAlarm.h"

namespace engine {

namespace {

using Refusal = SqliteSettingsStore::Refusal;

constexpr const char* kSelectIntsSql = "SELECT key, value FROM settings";
constexpr const char* kSelectTextsSql = "SELECT key, value FROM records";
// Both upserts take the key as ?1 and the value as ?2, which is what lets upsert() serve either
// table.
constexpr const char* kUpsertIntSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kUpsertTextSql =
    "INSERT INTO records (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// The writer thread tries again this soon after a held lock, and this soon after a failure
// that takes longer to pass (a full disk, a folder made read-only); queued batches are given
// up this long after the store is closed.
constexpr auto kBusyPause = std::chrono::milliseconds(20);
constexpr auto kFailurePause = std::chrono::milliseconds(1000);
// With this wait, a batch held up by a lock gets at most about 100 tries (2000 / 20), one that
// fails for a slower reason only two or three.
constexpr int kCloseWaitMs = 2000;

// Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff is 5, SQLITE_BUSY. Without the mask such variants would pass for lasting failures.
bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only what SQLite itself calls damage is damage; every other failure passes with time.
Refusal refusalOf(int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return Refusal::Damaged;
    return isBusy(rc) ? Refusal::Busy : Refusal::Unavailable;
}

// Returns the extended code of a failure, so callers must mask it or pass it to isBusy() or
// refusalOf(). The message SQLite allocates is freed here, since callers take their text from the
// connection.
int exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (error) sqlite3_free(error);
    return rc == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db);
}

// The integrity check only reads, so a damaged file is never repaired or rewritten here.
Refusal quickCheck(sqlite3* db) {
    // A sound database gives a single row, "ok"; any other first row describes a problem, so one
    // step settles it. A step that gives no row is judged by its error code, so a lock held
    // elsewhere is not taken for damage.
    sqlite3_stmt* check = nullptr;
    Refusal refusal = Refusal::None;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK ||
        sqlite3_step(check) != SQLITE_ROW) {
        refusal = refusalOf(sqlite3_extended_errcode(db));
    } else {
        const unsigned char* text = sqlite3_column_text(check, 0);
        if (!text || std::string(reinterpret_cast<const char*>(text)) != "ok") refusal = Refusal::Damaged;
    }
    sqlite3_finalize(check);
    return refusal;
}

// Only prepares the statement and never steps it, so even an upsert can be tried without changing
// the file. Finalizing a null statement does nothing, which leaves the error code of a failed
// prepare for the caller to read.
bool compiles(sqlite3* db, const char* sql) {
    sqlite3_stmt* probe = nullptr;
    const bool fits = sqlite3_prepare_v2(db, sql, -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return fits;
}

// The select and upsert texts also serve as a test of the table's shape: they compile only when
// both columns exist and key carries a uniqueness constraint, which ON CONFLICT(key) needs.
struct TableSql {
    const char* name;
    const char* create;
    const char* select;
    const char* upsert;
};
const TableSql kTables[] = {
    {"settings",
     "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
     kSelectIntsSql, kUpsertIntSql},
    {"records", "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
     kSelectTextsSql, kUpsertTextSql},
};

// A table of our names with other columns is somebody else's database: found before anything
// is written, so that it is left as it was.
Refusal checkTablesFit(sqlite3* db) {
    // A table that does not exist yet passes, as createTables() makes it later.
    for (const TableSql& table : kTables) {
        sqlite3_stmt* find = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                               &find, nullptr) != SQLITE_OK)
            return refusalOf(sqlite3_extended_errcode(db));
        sqlite3_bind_text(find, 1, table.name, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(find);
        sqlite3_finalize(find);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return refusalOf(sqlite3_extended_errcode(db));
        if (rc == SQLITE_ROW && !(compiles(db, table.select) && compiles(db, table.upsert))) {
            // A missing column gives the plain SQLITE_ERROR, which refusalOf() would call
            // Unavailable. Here it means a foreign table, so everything but a held lock becomes
            // Damaged.
            const Refusal why = refusalOf(sqlite3_extended_errcode(db));
            return why == Refusal::Busy ? why : Refusal::Damaged;
        }
    }
    return Refusal::None;
}

Refusal createTables(sqlite3* db) {
    for (const TableSql& table : kTables)
        if (const int rc = exec(db, table.create); rc != SQLITE_OK) return refusalOf(rc);
    return Refusal::None;
}

// Every row of a two-column table that can still be read, up to the first that cannot; the
// SQLite result of the last step.
template <typename Take>
int readRows(sqlite3* db, const char* sql, Take take) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(db);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // The text is fetched before its byte count, so the count is that of the UTF-8 form.
        // Building the string from the count keeps a key with a zero byte inside whole; a null key
        // is skipped.
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const int bytes = sqlite3_column_bytes(select, 0);
        if (key) take(std::string(key, static_cast<size_t>(bytes)), select);
    }
    rc = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    sqlite3_finalize(select);
    return rc;
}

// Reads the second table even when the first one failed, so that readWhatIsLeft() gets whatever
// either still holds. The first failure is the one returned, and open() refuses the file on it.
int readAll(sqlite3* db, SqliteSettingsStore::Batch& into) {
    const int ints = readRows(db, kSelectIntsSql, [&into](std::string key, sqlite3_stmt* row) {
        into.ints[std::move(key)] = sqlite3_column_int(row, 1);
    });
    const int texts = readRows(db, kSelectTextsSql, [&into](std::string key, sqlite3_stmt* row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        into.texts[std::move(key)] =
            text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 1))) : "";
    });
    return ints != SQLITE_OK ? ints : texts;
}

// The caller binds the value first. The reset makes the statement ready for the next row and keeps
// its bindings, which the next call overwrites.
bool upsert(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

}  // namespace

// Newer values win: {a:1, b:2} merged with {b:3} gives {a:1, b:3}. The other batch is left empty,
// and submit() relies on that to start open_ afresh.
void SqliteSettingsStore::Batch::merge(Batch&& newer) {
    for (auto& [key, value] : newer.ints) ints[key] = value;
    for (auto& [key, value] : newer.texts) texts[key] = std::move(value);
    newer = Batch{};
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& path, Refusal* why,
                                                               const char* sqliteVfs) {
    Refusal ignored = Refusal::None;
    Refusal& refusal = why ? *why : ignored;
    refusal = Refusal::None;
    // A link, a folder or a device in place of the file is no store of ours; a link is never
    // followed: the settings are ours, not somebody else's.
    struct stat st {};
    // A path with nothing at it passes this test, and the open below creates the file.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Log::warning("[settings] %s is not a regular file", path.c_str());
        refusal = Refusal::Damaged;
        return nullptr;
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (const int rc = sqlite3_open_v2(path.c_str(), &db, flags, sqliteVfs); rc != SQLITE_OK) {
        Log::warning("[settings] cannot open %s: %s", path.c_str(),
                     db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands back a connection even when opening fails. It holds the error code
        // and must still be closed; it is null only when memory ran out.
        refusal = db ? refusalOf(sqlite3_extended_errcode(db)) : Refusal::Unavailable;
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // While opening, a short wait for another program's lock is worth it, since a Busy refusal
    // leaves the whole run with an in-memory store.
    sqlite3_busy_timeout(db, kOpenWaitMs);
    Batch values;
    // The order matters: the two checks only read, while switching to WAL and creating tables
    // write to the file. Each step runs only if those before it passed, so a damaged or foreign
    // file is refused before it is changed.
    refusal = quickCheck(db);
    if (refusal == Refusal::None) refusal = checkTablesFit(db);
    if (refusal == Refusal::None) {
        const int rc = exec(db, "PRAGMA journal_mode=WAL");
        if (rc != SQLITE_OK) refusal = refusalOf(rc);
    }
    if (refusal == Refusal::None) refusal = createTables(db);
    if (refusal == Refusal::None) {
        const int rc = readAll(db, values);
        if (rc != SQLITE_OK) refusal = refusalOf(rc);
    }
    if (refusal != Refusal::None) {
        const char* reason = refusal == Refusal::Busy      ? "is held locked by another program"
                             : refusal == Refusal::Damaged ? "is damaged or not a settings database"
                                                           : "cannot be used now";
        Log::warning("[settings] %s %s (%s)", path.c_str(), reason, sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    // From now on a held lock never makes a set wait: the batch goes to the writer thread.
    sqlite3_busy_timeout(db, 0);
    return std::unique_ptr<SqliteSettingsStore>(
        new SqliteSettingsStore(db, std::move(values.ints), std::move(values.texts)));
}

bool SqliteSettingsStore::readWhatIsLeft(const std::string& path, Batch& into, const char* sqliteVfs) {
    // Read-only: the file kept aside stays as it was found. Reading a WAL database makes its
    // journal files; those it did not have before are removed again.
    std::vector<std::string> made;
    // The absent journals are noted before the open, because afterwards those SQLite made could
    // not be told from those that were kept with the file.
    for (const char* journal : {"-wal", "-shm"}) {
        struct stat st {};
        if (::lstat((path + journal).c_str(), &st) != 0) made.push_back(path + journal);
    }
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                                        sqliteVfs) == SQLITE_OK;
    // The result is ignored on purpose: rows read before an error are already in the batch and
    // worth having.
    if (opened) readAll(db, into);
    sqlite3_close(db);
    for (const std::string& journal : made) ::unlink(journal.c_str());
    return !into.empty();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (!flush(kCloseWaitMs)) {
        std::lock_guard<std::mutex> lock(mutex_);
        Log::write(Log::Level::Warning, "[settings] the settings file could not be written; " +
                                            std::to_string(pending_.ints.size() + pending_.texts.size()) +
                                            " setting(s) of this run were not stored");
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // The writer must have ended before the connection closes, since it may be in the middle of
    // writeBatch(). Setting stopping_ under the mutex keeps the wake-up from slipping in between
    // its test and its wait.
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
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

std::optional<std::string> SqliteSettingsStore::getText(const std::string& key) const {
    const auto it = texts_.find(key);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

void SqliteSettingsStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

// An unchanged value costs no disk write. A changed one shows in reads at once, even inside a
// transaction or while the file is locked; the disk follows later.
void SqliteSettingsStore::setInt(const std::string& key, int value) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    open_.ints[key] = value;
    if (!inTransaction()) submit();
}

void SqliteSettingsStore::setText(const std::string& key, const std::string& value) {
    const auto it = texts_.find(key);
    if (it != texts_.end() && it->second == value) return;
    texts_[key] = value;
    open_.texts[key] = value;
    if (!inTransaction()) submit();
}

// A transaction whose sets changed nothing leaves open_ empty and never touches the file.
void SqliteSettingsStore::commitTransaction() {
    if (!open_.empty()) submit();
}

int SqliteSettingsStore::writeBatch(const Batch& batch) {
    // Takes the write lock up front, so a lock held by another program shows here, before any row
    // is written and with no transaction to roll back.
    int rc = exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* ints = nullptr;
    sqlite3_stmt* texts = nullptr;
    bool ok = sqlite3_prepare_v2(db_, kUpsertIntSql, -1, &ints, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, kUpsertTextSql, -1, &texts, nullptr) == SQLITE_OK;
    for (auto it = batch.ints.begin(); ok && it != batch.ints.end(); ++it) {
        sqlite3_bind_int(ints, 2, it->second);
        ok = upsert(ints, it->first);
    }
    for (auto it = batch.texts.begin(); ok && it != batch.texts.end(); ++it) {
        // The text is bound without a copy, as the batch outlives the step that reads it.
        sqlite3_bind_text(texts, 2, it->second.data(), static_cast<int>(it->second.size()), SQLITE_STATIC);
        ok = upsert(texts, it->first);
    }
    // Read before the finalize calls and the rollback, which may replace the connection's error
    // code.
    if (!ok) rc = sqlite3_extended_errcode(db_);
    sqlite3_finalize(ints);
    sqlite3_finalize(texts);
    if (ok) rc = exec(db_, "COMMIT");
    if (rc == SQLITE_OK) return SQLITE_OK;
    // A failed COMMIT can leave the transaction open, and then the next BEGIN IMMEDIATE would fail
    // as well.
    exec(db_, "ROLLBACK");
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

// Runs on the thread that made the sets. With no backlog pending_ was empty, so the batch holds
// just the sets merged above; the mutex stays held during the write.
void SqliteSettingsStore::submit() {
    std::unique_lock<std::mutex> lock(mutex_);
    pending_.merge(std::move(open_));
    if (backlog_) {
        // Earlier batches still wait: this one goes behind them, in order.
        wake_.notify_one();
        return;
    }
    Batch batch = std::move(pending_);
    pending_ = Batch{};
    const int rc = writeBatch(batch);
    if (rc == SQLITE_OK) return;
    // A held lock is expected to pass soon and is retried quietly; only other failures are logged
    // and raise the alarm.
    if (!isBusy(rc)) {
        Log::warning("[settings] cannot store the settings now: %s", sqlite3_errstr(rc));
        SaveAlarm::raise("the settings");
    }
    pending_ = std::move(batch);
    backlog_ = true;
    // Started at the first failure and kept until the destructor, so a run whose writes all
    // succeed has no extra thread.
    if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
    lock.unlock();
    wake_.notify_one();
}

void SqliteSettingsStore::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || backlog_; });
        if (!backlog_) return;
        Batch batch = std::move(pending_);
        pending_ = Batch{};
        // Unlocked during the write so that sets made meanwhile can queue without waiting for the
        // disk. backlog_ stays true, which keeps submit() off the connection.
        lock.unlock();
        const int rc = writeBatch(batch);
        lock.lock();
        if (rc != SQLITE_OK) {
            // Newer sets of the same keys, queued meanwhile, win over the batch's.
            batch.merge(std::move(pending_));
            pending_ = std::move(batch);
            // Without this return, a failure that does not pass would hold the destructor in
            // join() for good.
            if (stopping_) return;
            // Only stopping_ ends the pause early: a notify from submit() finds the condition
            // false and the wait goes on.
            wake_.wait_for(lock, isBusy(rc) ? kBusyPause : kFailurePause, [this] { return stopping_; });
            continue;
        }
        // Sets queued during the write keep backlog_ true, and the loop writes them at once.
        if (pending_.empty()) {
            backlog_ = false;
            drained_.notify_all();
        }
    }
}

// Waits for the writer and writes nothing itself; with no backlog it returns true at once. Sets of
// a transaction still open are not counted.
bool SqliteSettingsStore::flush(int waitMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return drained_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !backlog_; });
}

}  // namespace engine
