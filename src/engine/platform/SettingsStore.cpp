#include "engine/platform/SettingsStore.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/InMemorySettingsStore.h"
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
    auto store = SqliteSettingsStore::open(path);
    if (store) return store;
    return makeInMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::openInWritableDirectory() {
    return openFile(FileSystem::share()->writablePath() + kFileName);
}

}  // namespace engine
