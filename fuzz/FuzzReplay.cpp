// The deal kept for replay: any bytes in the file replay a possible deal or deal a new game.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/Dealer.h"
#include "game/SavedGameCheck.h"
#include "game/SettingsKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        char pattern[] = "/tmp/pyramid-fuzz-replay-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    engine::Log::setQuiet(true);
    engine::FileSystem::share()->setWritablePath(dir);
    engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
    // Past the first games, whose winnable stocks would make every run slow.
    engine::SettingsStore::share()->setInt(SettingsKeys::kNewGameNum, Dealer::kFirstGamesLimit + 1);
    const std::string path = dir + "/" + Dealer::kReplayFile;
    if (!engine::FileSystem::writeFileAtomically(path,
                                                 std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    Dealer manager;
    manager.setInitGameType(INIT_REPLAY);
    manager.init();
    if (!SavedGameCheck::whyImpossible(manager.getPlaceCardArea(), manager.getHandCardArea()).empty())
        std::abort();
    // Whatever was kept aside goes, so that the folder stays small.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            std::filesystem::remove_all(entry.path(), error);
    return 0;
}
