#pragma once

// Swaps the process-wide services a test touches for fresh ones and puts the old ones back when
// it goes out of scope, in the reverse order: those of the rules (ScopedGameServices: the log,
// the settings store, the file paths, the undo stack), the host (a recording host), the skins
// (read again from the store in use) and the board factories (whatever the test sets is
// undone). A fixture holds one as a member, so every SetUp starts from the same state and no
// TearDown has to remember what it changed.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bridge/HostBridge.h"
#include "bridge/RecordingHost.h"
#include "screen/BoardStack.h"
#include "screen/Themes.h"
#include "support/ScopedGameServices.h"

namespace testing_support {

class ScopedServices {
public:
    ScopedServices() : host_(std::make_shared<RecordingHost>()) {
        game_.emplace();
        previousHost_ = HostBridge::install(host_);
        Themes::share()->init();
        host_->clearCalls();  // the skins asked for the downloaded themes; the test starts afresh
        for (int kind = 0; kind < kBoardKindCount; ++kind)
            savedFactories_[kind] = BoardStack::share()->boardFactory(static_cast<BoardKind>(kind));
    }

    ~ScopedServices() {
        for (int kind = 0; kind < kBoardKindCount; ++kind)
            BoardStack::share()->setBoardFactory(static_cast<BoardKind>(kind),
                                                 std::move(savedFactories_[kind]));
        HostBridge::install(previousHost_);
        game_.reset();  // the skins are read again from the store put back
        Themes::share()->init();
    }

    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

    [[nodiscard]] const std::shared_ptr<RecordingHost>& host() const { return host_; }
    [[nodiscard]] const std::string& dataDir() const { return game_->dataDir(); }

private:
    std::optional<ScopedGameServices> game_;
    std::shared_ptr<RecordingHost> host_;
    std::shared_ptr<HostBridge> previousHost_;
    std::array<BoardStack::BoardFactory, kBoardKindCount> savedFactories_;
};

}  // namespace testing_support
