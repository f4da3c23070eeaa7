#pragma once

#include <memory>
#include <string>

namespace engine {

// The persistent key-value store of bools and ints. Reads never fail (an absent key yields the
// default); every set is committed at once. Reached through share(); tests swap in an
// in-memory store with replaceShared(makeInMemory()).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    [[nodiscard]] virtual bool getBool(const std::string& key, bool defaultValue) const = 0;
    [[nodiscard]] virtual int getInt(const std::string& key, int defaultValue) const = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;

    // The process-wide store. Until one is installed it is an in-memory store.
    static SettingsStore* share();
    // Installs a new process-wide store and returns the old one.
    static std::unique_ptr<SettingsStore> replaceShared(std::unique_ptr<SettingsStore> store);

    static std::unique_ptr<SettingsStore> makeInMemory();
    // The store backed by the SQLite file at path. A file that cannot be opened or is damaged
    // is kept aside under another name (FileSystem::moveAside) and a fresh store is made in its
    // place; the file is never deleted or rewritten. A file held locked by another program, or
    // a folder where no store can be made, yields an in-memory store and raises the SaveAlarm.
    static std::unique_ptr<SettingsStore> openFile(const std::string& path);
    // openFile on kFileName in the writable directory: the player's settings.
    static std::unique_ptr<SettingsStore> openInWritableDirectory();

    static constexpr const char* kFileName = "settings.db";
};

}  // namespace engine
