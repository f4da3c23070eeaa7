/*
 * Deals a game away from the player's data and prints it as text. The first print() points the
 * file system at a scratch folder, swaps in an in-memory settings store, seeds the generator and
 * runs the dealer; it then puts the store back and hands the deal to the second print(), which
 * does the layout. The return value is 0 on success and 1 when there is no scratch folder or no
 * whole deck.
 */
#include "app/DealPrinter.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "game/DealCode.h"
#include "game/Dealer.h"
#include "game/GameRandom.h"
#include "game/SettingsKeys.h"
#include "game/SolverPosition.h"

namespace {

// A folder of its own under the system's temporary folder, removed when the deal is printed.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pyramid-deal-XXXXXX").string();
        // mkdtemp fills in the X's inside pattern itself. On failure path_ stays empty, which
        // print() tests for.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code form reports a failed removal without throwing, as a destructor must not
        // let an exception out.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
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
    engine::SettingsStore::share()->setInt(SettingsKeys::kNewGameNum, Dealer::kFirstGamesLimit + 1);
    // Without a seed, one from the system's random source: runs within one second differ.
    const unsigned int used = seed ? *seed : std::random_device{}();
    // Seeded before the Dealer exists, so nothing it draws can come from an earlier generator
    // state.
    GameRandom::seedShared(used);

    Dealer dealer;
    dealer.setInitGameType(INIT_NEW_GAME);
    dealer.init();
    const auto deal = DealDeck::fromAreas(dealer.getPlaceCardArea(), dealer.getHandCardArea(), false);
    // Put back before the deal is tested, so the failing return also leaves the previous store in
    // place.
    engine::SettingsStore::replaceShared(std::move(previous));
    if (!deal) {
        std::fprintf(stderr, "pyramid: the dealer left no whole deck\n");
        return 1;
    }
    // Names the seed actually used, so a randomly seeded deal can be asked for again.
    const std::string heading = "Pyramid (seed " + std::to_string(used) + "):";
    print(*deal, heading.c_str(), out);
    return 0;
}

void DealPrinter::print(const DealDeck& deal, const char* heading, std::FILE* out) {
    std::string deck;
    std::fprintf(out, "%s\n", heading);
    // Runs on across the rows: row r takes the next r + 1 cards, and a short pyramid simply ends
    // early.
    size_t next = 0;
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        // The last row has no indent and each row above it two spaces more, half the width of a
        // cell when a card's text is two characters.
        std::string line(static_cast<size_t>(2 * (Pyramid::kRowCount - 1 - r)), ' ');
        for (int i = 0; i <= r && next < deal.pyramid.size(); ++i, ++next) {
            line += cardText(deal.pyramid[next]) + "  ";
            deck += cardText(deal.pyramid[next]) + " ";
        }
        std::fprintf(out, "%s\n", line.c_str());
    }
    std::string stockLine;
    for (const Card& card : deal.stock) {
        stockLine += cardText(card) + " ";
        deck += cardText(card) + " ";
    }
    std::fprintf(out, "Stock, top first: %s\n", stockLine.c_str());
    // Drops the trailing space; the guard is needed because pop_back on an empty string is
    // undefined.
    if (!deck.empty()) deck.pop_back();
    std::fprintf(out, "Deck: %s\n", deck.c_str());
    std::fprintf(out, "Draw: %s\n", deal.drawThree ? "three" : "one");
    std::fprintf(out, "Code: %s\n", DealCode::encode(deal).c_str());
}
