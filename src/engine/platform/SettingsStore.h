#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

// The persistent store of the player's data: bools and ints by key (the settings and the
// statistics), and texts by key (records such as the running game). Reads never fail (an
// absent key yields the default). A set outside a transaction is committed at once; the sets
// made between begin() and commit() are committed together, so a crash leaves all of them or
// none. Transactions nest: only the outermost commit writes. Reached through share(); tests
// swap in an in-memory store with replaceShared(makeInMemory()).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    [[nodiscard]] virtual bool getBool(const std::string& key, bool defaultValue) const = 0;
    [[nodiscard]] virtual int getInt(const std::string& key, int defaultValue) const = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    // The text stored under key, or nothing.
    [[nodiscard]] virtual std::optional<std::string> getText(const std::string& key) const = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;

    void begin() { ++depth_; }
    void commit();
    [[nodiscard]] bool inTransaction() const { return depth_ > 0; }

    // begin() when made, commit() when it goes: one player action's writes.
    class Transaction {
    public:
        explicit Transaction(SettingsStore* store) : store_(store) {
            if (store_) store_->begin();
        }
        ~Transaction() {
            if (store_) store_->commit();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SettingsStore* store_;
    };

    // The process-wide store. Until one is installed it is an in-memory store.
    static SettingsStore* share();
    // Installs a new process-wide store and returns the old one.
    static std::unique_ptr<SettingsStore> replaceShared(std::unique_ptr<SettingsStore> store);

    static std::unique_ptr<SettingsStore> makeInMemory();
    // The store backed by the SQLite file at path. Only a file SQLite reports corrupt or not a
    // database, a database of somebody else's, or something that is not a regular file is
    // kept aside under another name (FileSystem::moveAside, with its journal); a fresh store
    // takes its place and whatever the old one still holds is read back into it. A store that
    // cannot be used for any other reason (a full disk, a read-only folder, a lock held by
    // another program, a planted journal link) is left exactly as it is: this run keeps its
    // data in memory and raises the SaveAlarm. sqliteVfs names another SQLite VFS (tests).
    static std::unique_ptr<SettingsStore> openFile(const std::string& path, const char* sqliteVfs = nullptr);
    // openFile on kFileName in the writable directory: the player's settings.
    static std::unique_ptr<SettingsStore> openInWritableDirectory();

    static constexpr const char* kFileName = "settings.db";

protected:
    // The outermost transaction has ended: its sets are to be written together.
    virtual void commitTransaction() {}

private:
    int depth_ = 0;
};

}  // namespace engine
