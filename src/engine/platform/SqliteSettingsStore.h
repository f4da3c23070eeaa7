#pragma once

#include <memory>

#include "engine/platform/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Settings kept in one SQLite table, one row per key, WAL journal; every set is its own
// committed statement, so a crash loses at most the set in progress.
class SqliteSettingsStore : public SettingsStore {
public:
    // Null (with one log line) when the file cannot be opened or is not a usable settings
    // database. The file is then left exactly as it was.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    [[nodiscard]] bool getBool(const std::string& key, bool defaultValue) const override;
    [[nodiscard]] int getInt(const std::string& key, int defaultValue) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;

private:
    SqliteSettingsStore(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert)
        : db_(db), select_(select), upsert_(upsert) {}
    bool read(const std::string& key, int& value) const;
    void write(const std::string& key, int value);

    sqlite3* db_;
    sqlite3_stmt* select_;
    sqlite3_stmt* upsert_;
};

}  // namespace engine
