#pragma once

// Swaps the process-wide services a test touches for fresh ones and puts the old ones back when
// it goes out of scope, in the reverse order: the settings store (in memory), the host (a
// recording host), the file paths (the built resources, a fresh writable folder), the undo
// stack (emptied), the skins (read again from the store in use), the log (quiet) and the board
// factories (whatever the test sets is undone). A fixture holds one as a member, so every
// SetUp starts from the same state and no TearDown has to remember what it changed.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/HostBridge.h"
#include "bridge/RecordingHost.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/UndoManager.h"
#include "platform/TempDir.h"
#include "screen/OptionBoardManager.h"
#include "screen/SkinManager.h"

namespace testing_support {

class ScopedServices {
public:
    // The search paths are kept as they are (a fixture may set its own); they are restored too.
    ScopedServices() : host_(std::make_shared<RecordingHost>()) {
        engine::Log::setQuiet(true);
        previousStore_ = engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        previousHost_ = HostBridge::install(host_);
        auto* files = engine::FileSystem::share();
        savedRoot_ = files->resourceRoot();
        savedPaths_ = files->searchPaths();
        savedWritable_ = files->writablePath();
        files->setResourceRoot(PYRAMID_RESOURCE_DIR);
        files->setWritablePath(dataDir_.path());
        UndoManager::share()->clear();
        SkinManager::share()->init();
        host_->clearCalls();  // the skins asked for the downloaded themes; the test starts afresh
        for (int kind = 0; kind < kOptionBoardTypeCount; ++kind)
            savedFactories_[kind] =
                OptionBoardManager::share()->boardFactory(static_cast<OptionBoardType>(kind));
    }

    ~ScopedServices() {
        for (int kind = 0; kind < kOptionBoardTypeCount; ++kind)
            OptionBoardManager::share()->setBoardFactory(static_cast<OptionBoardType>(kind),
                                                         std::move(savedFactories_[kind]));
        UndoManager::share()->clear();
        auto* files = engine::FileSystem::share();
        files->setResourceRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
        files->setWritablePath(savedWritable_);
        HostBridge::install(previousHost_);
        engine::SettingsStore::replaceShared(std::move(previousStore_));
        SkinManager::share()->init();
        engine::Log::setQuiet(false);
    }

    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

    [[nodiscard]] const std::shared_ptr<RecordingHost>& host() const { return host_; }
    [[nodiscard]] const std::string& dataDir() const { return dataDir_.path(); }

private:
    TempDir dataDir_;
    std::shared_ptr<RecordingHost> host_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
    std::shared_ptr<HostBridge> previousHost_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    std::string savedWritable_;
    std::array<OptionBoardManager::BoardFactory, kOptionBoardTypeCount> savedFactories_;
};

}  // namespace testing_support
