#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Settings kept in one SQLite table, one row per key, WAL journal. Every setting is read from
// the file once, when the store opens, and kept; a set changes the kept value and is committed
// at once. When another program holds the file's write lock the set does not wait on the
// frame: it goes to a writer thread that commits it as soon as the lock is free.
class SqliteSettingsStore : public SettingsStore {
public:
    enum class Refusal {
        None,
        Busy,      // another program holds the file locked past the wait at opening
        Unusable,  // no database of ours: damaged, foreign, not a regular file, unreachable
    };
    // How long opening waits for a lock held by another program; opening runs before the
    // first frame.
    static constexpr int kOpenWaitMs = 1500;

    // Null (with one log line, and the reason in why) when the file cannot be opened or is not
    // a usable settings database. The file is then left exactly as it was.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& path, Refusal* why = nullptr);
    // Waits a little for sets still queued, then gives them up with a log line.
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    [[nodiscard]] bool getBool(const std::string& key, bool defaultValue) const override;
    [[nodiscard]] int getInt(const std::string& key, int defaultValue) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;

    // Waits up to waitMs for every queued set to be committed; true when none is left.
    bool flush(int waitMs);

private:
    SqliteSettingsStore(sqlite3* db, sqlite3_stmt* upsert, std::map<std::string, int> values)
        : db_(db), upsert_(upsert), values_(std::move(values)) {}
    void write(const std::string& key, int value);
    // One upsert on the connection; the SQLite result code.
    int upsert(const std::string& key, int value);
    void writerLoop();
    bool commitBatch(const std::map<std::string, int>& batch);

    sqlite3* db_;
    sqlite3_stmt* upsert_;
    std::map<std::string, int> values_;  // every stored setting, read once

    // The sets waiting for the lock, the newest value of each key. The connection belongs to
    // the writer thread while it is committing (writing_), otherwise to the caller of set.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::map<std::string, int> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace engine
