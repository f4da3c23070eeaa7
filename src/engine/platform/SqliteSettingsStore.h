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

// Settings kept in one SQLite file, WAL journal: the ints and bools in the table "settings"
// (one row per key), the texts in "records". Everything is read from the file once, when the
// store opens, and kept; a set changes the kept value at once. The file is written one batch
// at a time, each in one BEGIN IMMEDIATE ... COMMIT: a set outside a transaction is a batch of
// its own, a transaction's sets are one batch. When a batch cannot be written (another program
// holds the write lock, the disk is full, the folder turned read-only) nothing is lost and the
// frame never waits: a writer thread keeps the batches, newest value of each key, and writes
// them as soon as it can.
class SqliteSettingsStore : public SettingsStore {
public:
    enum class Refusal {
        None,
        Busy,         // another program holds the file locked past the wait at opening
        Unavailable,  // a readable store that cannot be used now: full disk, read-only, links
        Damaged,      // SQLite finds it corrupt or no database, or it is not a store of ours
    };
    // How long opening waits for a lock held by another program; opening runs before the
    // first frame.
    static constexpr int kOpenWaitMs = 1500;

    // Null (with one log line, and the reason in why) when the file cannot be opened or is not
    // a usable settings database. The file is then left exactly as it was. sqliteVfs names
    // another SQLite VFS (tests), null the default.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& path, Refusal* why = nullptr,
                                                     const char* sqliteVfs = nullptr);
    // What SQLite can still read of the store at path (a file kept aside as damaged) into
    // into, opened read-only; false when nothing could be read.
    struct Batch;
    static bool readWhatIsLeft(const std::string& path, Batch& into, const char* sqliteVfs = nullptr);
    // Waits a little for batches still waiting, then gives them up with a log line.
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    [[nodiscard]] bool getBool(const std::string& key, bool defaultValue) const override;
    [[nodiscard]] int getInt(const std::string& key, int defaultValue) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    [[nodiscard]] std::optional<std::string> getText(const std::string& key) const override;
    void setText(const std::string& key, const std::string& value) override;

    // Waits up to waitMs for every waiting batch to be written; true when none is left.
    bool flush(int waitMs);

    // What a batch writes.
    struct Batch {
        std::map<std::string, int> ints;
        std::map<std::string, std::string> texts;
        [[nodiscard]] bool empty() const { return ints.empty() && texts.empty(); }
        // Takes newer's values over this one's.
        void merge(Batch&& newer);
    };

protected:
    void commitTransaction() override;

private:
    SqliteSettingsStore(sqlite3* db, std::map<std::string, int> values,
                        std::map<std::string, std::string> texts)
        : db_(db), values_(std::move(values)), texts_(std::move(texts)) {}
    // Hands the open batch on to be written (now, or by the writer thread).
    void submit();
    // Writes one batch; the SQLite result code (SQLITE_OK when it landed).
    int writeBatch(const Batch& batch);
    void writerLoop();

    sqlite3* db_;
    std::map<std::string, int> values_;  // every stored setting, read once
    std::map<std::string, std::string> texts_;
    Batch open_;  // the sets of the transaction under way (the caller's thread only)

    // The batches waiting to be written, merged. The connection belongs to the writer thread
    // while it runs (backlog_), otherwise to the caller of set.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    Batch pending_;
    bool backlog_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace engine
