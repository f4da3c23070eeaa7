#include "engine/platform/SettingsStore.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/InMemorySettingsStore.h"
#include "engine/platform/SaveAlarm.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace engine {

namespace {

std::unique_ptr<SettingsStore>& sharedStore() {
    static std::unique_ptr<SettingsStore> store = SettingsStore::makeInMemory();
    return store;
}

}  // namespace

SettingsStore* SettingsStore::share() { return sharedStore().get(); }

std::unique_ptr<SettingsStore> SettingsStore::replaceShared(std::unique_ptr<SettingsStore> store) {
    std::unique_ptr<SettingsStore> previous = std::move(sharedStore());
    sharedStore() = store ? std::move(store) : makeInMemory();
    return previous;
}

std::unique_ptr<SettingsStore> SettingsStore::makeInMemory() {
    return std::make_unique<InMemorySettingsStore>();
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::string& path) {
    SqliteSettingsStore::Refusal why = SqliteSettingsStore::Refusal::None;
    if (auto store = SqliteSettingsStore::open(path, &why)) return store;
    if (why == SqliteSettingsStore::Refusal::Busy) {
        // Another program holds the file: its values cannot be read, and writing ours over
        // them later would undo the player's statistics. This run keeps its settings in memory.
        SaveAlarm::raise("the settings (" + path + " is in use by another program)");
        return makeInMemory();
    }
    // A file we cannot use is kept under another name, with its journal, and a fresh store
    // takes its place.
    if (!FileSystem::moveAside(path).empty()) {
        for (const char* journal : {"-wal", "-shm"}) FileSystem::moveAside(path + journal);
        if (auto store = SqliteSettingsStore::open(path, &why)) return store;
    }
    SaveAlarm::raise("the settings (" + path + " cannot be opened)");
    return makeInMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::openInWritableDirectory() {
    return openFile(FileSystem::share()->writablePath() + kFileName);
}

}  // namespace engine
