#include "engine/platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* kSelectSql = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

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
    bool exists = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1,
                           &find, nullptr) != SQLITE_OK)
        return false;
    exists = sqlite3_step(find) == SQLITE_ROW;
    sqlite3_finalize(find);
    if (!exists) return true;
    sqlite3_stmt* probe = nullptr;
    bool fits = sqlite3_prepare_v2(db, kSelectSql, -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    probe = nullptr;
    fits = fits && sqlite3_prepare_v2(db, kUpsertSql, -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return fits;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Log::warning("[settings] cannot open %s: %s; playing on with settings in memory", path.c_str(),
                   db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // Preparing both statements also proves that an existing table has the columns we use.
    const bool usable =
        passesQuickCheck(db) && existingTableFits(db) && exec(db, "PRAGMA journal_mode=WAL") &&
        exec(db,
             "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)") &&
        sqlite3_prepare_v2(db, kSelectSql, -1, &select, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, kUpsertSql, -1, &upsert, nullptr) == SQLITE_OK;
    if (!usable) {
        Log::warning(
            "[settings] %s is damaged or not a settings database (%s); playing on with settings in memory",
            path.c_str(), sqlite3_errmsg(db));
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(db, select, upsert));
}

SqliteSettingsStore::~SqliteSettingsStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

bool SqliteSettingsStore::read(const std::string& key, int& value) const {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select_);
    const bool found = rc == SQLITE_ROW;
    if (found) value = sqlite3_column_int(select_, 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::warning("[settings] cannot read %s: %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(select_);
    return found;
}

void SqliteSettingsStore::write(const std::string& key, int value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        Log::warning("[settings] cannot store %s: %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
}

bool SqliteSettingsStore::getBool(const std::string& key, bool defaultValue) const {
    int value = 0;
    return read(key, value) ? value != 0 : defaultValue;
}

int SqliteSettingsStore::getInt(const std::string& key, int defaultValue) const {
    int value = 0;
    return read(key, value) ? value : defaultValue;
}

void SqliteSettingsStore::setBool(const std::string& key, bool value) { write(key, value ? 1 : 0); }

void SqliteSettingsStore::setInt(const std::string& key, int value) { write(key, value); }

}  // namespace engine
