#include "app/DealPrinter.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "game/CardDataManager.h"
#include "game/GameRandom.h"
#include "game/SettingsKeys.h"
#include "game/SolverPosition.h"

namespace {

// A folder of its own under the system's temporary folder, removed when the deal is printed.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pyramid-deal-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int DealPrinter::print(std::optional<unsigned int> seed, std::FILE* out) {
    ScratchFolder scratch;
    if (scratch.path().empty()) {
        std::fprintf(stderr, "pyramid: no temporary folder to deal in\n");
        return 1;
    }
    engine::FileSystem::share()->setWritablePath(scratch.path());
    auto previous = engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
    // Past the first games, so that the deal is what a new game of a seasoned player gets.
    engine::SettingsStore::share()->setInt(SettingsKeys::kNewGameNum, CardDataManager::kFirstGamesLimit + 1);
    const unsigned int used = seed ? *seed : static_cast<unsigned int>(std::time(nullptr));
    GameRandom::seed(used);

    CardDataManager dealer;
    dealer.setInitGameType(INIT_NEW_GAME);
    dealer.init();
    const PlaceCardArea pyramid = dealer.getPlaceCardArea();
    const CardQueue stock = dealer.getHandCardArea().getClosedQueue();
    engine::SettingsStore::replaceShared(std::move(previous));

    std::string deck;
    std::fprintf(out, "Pyramid (seed %u):\n", used);
    for (int r = 0; r < PlaceCardArea::kRowCount; ++r) {
        const CardQueue row = pyramid[r];
        std::string line(static_cast<size_t>(2 * (PlaceCardArea::kRowCount - 1 - r)), ' ');
        for (const Card& card : row.cards) {
            line += cardText(card) + "  ";
            deck += cardText(card) + " ";
        }
        std::fprintf(out, "%s\n", line.c_str());
    }
    std::string stockLine;
    for (auto it = stock.cards.rbegin(); it != stock.cards.rend(); ++it) {
        stockLine += cardText(*it) + " ";
        deck += cardText(*it) + " ";
    }
    std::fprintf(out, "Stock, top first: %s\n", stockLine.c_str());
    if (!deck.empty()) deck.pop_back();
    std::fprintf(out, "Deck: %s\n", deck.c_str());
    return 0;
}
