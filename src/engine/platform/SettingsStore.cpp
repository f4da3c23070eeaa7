#include "engine/platform/SettingsStore.h"

#include <cstdio>

#include "engine/platform/FileSystem.h"
#include "engine/platform/InMemorySettingsStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveAlarm.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace engine {

namespace {

std::unique_ptr<SettingsStore>& sharedStore() {
    static std::unique_ptr<SettingsStore> store = SettingsStore::makeInMemory();
    return store;
}

// Keeps the damaged file at path aside with its journal, renamed alike so that SQLite still
// finds the journal beside it; the new name, or "" when it could not be moved.
std::string keepAside(const std::string& path) {
    const std::string aside = FileSystem::moveAside(path);
    if (aside.empty()) return aside;
    for (const char* journal : {"-wal", "-shm"}) {
        if (FileSystem::isPlainFile(path + journal))
            std::rename((path + journal).c_str(), (aside + journal).c_str());
        else
            FileSystem::moveAside(path + journal);
    }
    return aside;
}

// What the kept-aside store still holds goes into the fresh one, in one transaction.
void salvage(const std::string& aside, SettingsStore& into, const char* sqliteVfs) {
    SqliteSettingsStore::Batch left;
    if (!SqliteSettingsStore::readWhatIsLeft(aside, left, sqliteVfs)) return;
    SettingsStore::Transaction transaction(&into);
    for (const auto& [key, value] : left.ints) into.setInt(key, value);
    for (const auto& [key, value] : left.texts) into.setText(key, value);
    Log::write(Log::Level::Warning, "[settings] " + std::to_string(left.ints.size() + left.texts.size()) +
                                        " value(s) read back from " + aside);
}

}  // namespace

void SettingsStore::commit() {
    if (depth_ > 0 && --depth_ == 0) commitTransaction();
}

SettingsStore* SettingsStore::share() { return sharedStore().get(); }

std::unique_ptr<SettingsStore> SettingsStore::replaceShared(std::unique_ptr<SettingsStore> store) {
    std::unique_ptr<SettingsStore> previous = std::move(sharedStore());
    sharedStore() = store ? std::move(store) : makeInMemory();
    return previous;
}

std::unique_ptr<SettingsStore> SettingsStore::makeInMemory() {
    return std::make_unique<InMemorySettingsStore>();
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::string& path, const char* sqliteVfs) {
    SqliteSettingsStore::Refusal why = SqliteSettingsStore::Refusal::None;
    if (auto store = SqliteSettingsStore::open(path, &why, sqliteVfs)) return store;
    if (why != SqliteSettingsStore::Refusal::Damaged) {
        // A store that cannot be used now is still the player's: it is neither moved nor
        // written over, and this run keeps its data in memory.
        SaveAlarm::raise("the settings (" + path + " cannot be used now)");
        return makeInMemory();
    }
    // A damaged file is kept under another name, a fresh store takes its place, and what the
    // old one still holds is read back.
    if (const std::string aside = keepAside(path); !aside.empty()) {
        if (auto store = SqliteSettingsStore::open(path, &why, sqliteVfs)) {
            salvage(aside, *store, sqliteVfs);
            return store;
        }
    }
    SaveAlarm::raise("the settings (" + path + " cannot be opened)");
    return makeInMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::openInWritableDirectory() {
    return openFile(FileSystem::share()->writablePath() + kFileName);
}

}  // namespace engine
