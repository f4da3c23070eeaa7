#pragma once

#include <memory>

#include "engine/platform/SettingsStore.h"

struct sqlite3;

namespace engine {

// Settings kept in one SQLite table, one row per key, WAL journal; every set is its own
// committed statement, so a crash loses at most the set in progress.
class SqliteSettingsStore : public SettingsStore {
public:
    // Null (with one log line) when the file cannot be opened or is not a usable database.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& path);
    ~SqliteSettingsStore() override;

    [[nodiscard]] bool getBool(const std::string& key, bool defaultValue) const override;
    [[nodiscard]] int getInt(const std::string& key, int defaultValue) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;

private:
    explicit SqliteSettingsStore(sqlite3* db) : db_(db) {}
    bool read(const std::string& key, int& value) const;
    void write(const std::string& key, int value);

    sqlite3* db_;
};

}  // namespace engine
