#pragma once

// Swaps the process-wide services the rules touch for fresh ones and puts the old ones back when
// it goes out of scope, in the reverse order: the log (quiet), the settings store (in memory),
// the file paths (the built resources, a fresh writable folder) and the undo stack (emptied).
// It needs nothing above src/game, so the rules' tests link the rules alone; ScopedServices
// adds the screens' services on top of it.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/UndoStack.h"
#include "platform/TempDir.h"

namespace testing_support {

class ScopedGameServices {
public:
    // The search paths are kept as they are (a fixture may set its own); they are restored too.
    ScopedGameServices() {
        engine::Log::setQuiet(true);
        previousStore_ = engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        auto* files = engine::FileSystem::share();
        savedRoot_ = files->resourceRoot();
        savedPaths_ = files->searchPaths();
        savedWritable_ = files->writablePath();
        files->setResourceRoot(PYRAMID_RESOURCE_DIR);
        files->setWritablePath(dataDir_.path());
        UndoStack::share()->clear();
    }

    ~ScopedGameServices() {
        UndoStack::share()->clear();
        auto* files = engine::FileSystem::share();
        files->setResourceRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
        files->setWritablePath(savedWritable_);
        engine::SettingsStore::replaceShared(std::move(previousStore_));
        engine::Log::setQuiet(false);
    }

    ScopedGameServices(const ScopedGameServices&) = delete;
    ScopedGameServices& operator=(const ScopedGameServices&) = delete;

    [[nodiscard]] const std::string& dataDir() const { return dataDir_.path(); }

private:
    TempDir dataDir_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    std::string savedWritable_;
};

}  // namespace testing_support
