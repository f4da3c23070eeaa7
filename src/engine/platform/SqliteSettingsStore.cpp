#include "engine/platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include "engine/platform/Log.h"

namespace engine {

namespace {

bool exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (error) sqlite3_free(error);
    return rc == SQLITE_OK;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::debug("[settings] cannot open %s: %s; playing on with settings in memory", path.c_str(),
                   db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // The integrity check reads the file without changing it, so a damaged file is kept as it is.
    sqlite3_stmt* check = nullptr;
    bool healthy = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                   sqlite3_step(check) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy || !exec(db, "PRAGMA journal_mode=WAL") ||
        !exec(db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)")) {
        Log::debug("[settings] %s is damaged or not a settings database; playing on with settings in memory",
                   path.c_str());
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(db));
}

SqliteSettingsStore::~SqliteSettingsStore() { sqlite3_close(db_); }

bool SqliteSettingsStore::read(const std::string& key, int& value) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    if (found) value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return found;
}

void SqliteSettingsStore::write(const std::string& key, int value) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        Log::debug("[settings] cannot store %s: %s", key.c_str(), sqlite3_errmsg(db_));
        return;
    }
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, value);
    if (sqlite3_step(stmt) != SQLITE_DONE) Log::debug("[settings] cannot store %s: %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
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
