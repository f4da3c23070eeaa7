// pyramid-kill-soak: plays the real program (offscreen autoplay) and kills it with SIGKILL at
// random moments, again and again in one data folder. After every kill it checks what a
// player would find at the next start, in the settings store: the running game's record is a
// legal position of the replay deal beside it, its score and moves fit that position, a won
// table's win was counted (or is still due in the record), nothing had to be kept aside as
// damaged, and no statistic went down. Prints the counts; status 1 on the first broken check.
//
// Usage: pyramid-kill-soak PYRAMID [--kills N] [--seed S] [--min-ms A] [--max-ms B]
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "game/CardDataManager.h"
#include "game/SavedGame.h"
#include "game/SavedGameCheck.h"

namespace {

constexpr int kRanks = 13;
// The statistics that a kill must never lower.
constexpr std::array kCounters = {"strgEnterGameNum", "strgTotalPlayNum", "strgTotalWinNum",
                                  "strgNewGameNum"};

struct Options {
    std::string program;
    int kills = 200;
    unsigned seed = 1;
    int minMs = 300;
    int maxMs = 2500;
};

struct Position {
    PlaceCardArea place;
    HandCardArea hand;
};

Position positionOf(const std::string& text) {
    Position p;
    for (int r = 0; r < PlaceCardArea::kRowCount; ++r)
        p.place.initQueue(r, CardQueue(SavedGame::cardsUnder(text, "place_" + std::to_string(r + 1))));
    p.hand.init(CardQueue(SavedGame::cardsUnder(text, "hand_closed")),
                CardQueue(SavedGame::cardsUnder(text, "hand_open")));
    return p;
}

int cardKey(const Card& c) { return c.number * 4 + static_cast<int>(c.color); }

// Why `saved` is not a position reached from `deal`, or "": every pyramid card still at its
// dealt place, the stock and waste out of the dealt stock, and the cards gone pairing up.
std::string whyNotReached(const Position& saved, const Position& deal) {
    std::map<int, std::pair<int, int>> dealtAt;  // card -> (row, place); row -1 for the stock
    for (int r = 0; r < PlaceCardArea::kRowCount; ++r)
        for (const Card& c : deal.place[r].cards) dealtAt[cardKey(c)] = {r, c.area_id};
    for (const Card& c : deal.hand.getClosedQueue().cards) dealtAt[cardKey(c)] = {-1, -1};
    if (dealtAt.size() != 52) return "the deal holds " + std::to_string(dealtAt.size()) + " cards";
    std::map<int, int> left;
    for (int r = 0; r < PlaceCardArea::kRowCount; ++r)
        for (const Card& c : saved.place[r].cards) {
            const auto it = dealtAt.find(cardKey(c));
            if (it == dealtAt.end() || it->second != std::make_pair(r, c.area_id))
                return "pyramid card " + std::to_string(c.color) + "-" + std::to_string(c.number) + " moved";
            ++left[cardKey(c)];
        }
    for (const CardQueue& pile : {saved.hand.getClosedQueue(), saved.hand.getOpenQueue()})
        for (const Card& c : pile.cards) {
            const auto it = dealtAt.find(cardKey(c));
            if (it == dealtAt.end() || it->second.first != -1)
                return "stock card " + std::to_string(c.color) + "-" + std::to_string(c.number) +
                       " not dealt there";
            ++left[cardKey(c)];
        }
    std::array<int, kRanks + 1> gone{};
    for (const auto& [key, where] : dealtAt)
        if (left.find(key) == left.end()) ++gone[static_cast<size_t>(key / 4)];
    for (int r = 1; r <= 6; ++r)
        if (gone[static_cast<size_t>(r)] != gone[static_cast<size_t>(kRanks - r)])
            return "removed cards do not pair (" + std::to_string(gone[static_cast<size_t>(r)]) +
                   " of rank " + std::to_string(r) + ")";
    return "";
}

int removedCards(const Position& saved) {
    int left = saved.hand.getClosedQueue().size() + saved.hand.getOpenQueue().size();
    for (int r = 0; r < PlaceCardArea::kRowCount; ++r) left += saved.place[r].size();
    return 52 - left;
}

// The Kings no longer on the table: each left alone, in one move of its own.
int kingsGone(const Position& saved) {
    int kings = 0;
    for (int r = 0; r < PlaceCardArea::kRowCount; ++r)
        for (const Card& c : saved.place[r].cards) kings += c.number == kRanks ? 1 : 0;
    for (const CardQueue& pile : {saved.hand.getClosedQueue(), saved.hand.getOpenQueue()})
        for (const Card& c : pile.cards) kings += c.number == kRanks ? 1 : 0;
    return 4 - kings;
}

// What the next start reads: the settings and the records, as one committed state.
struct Stored {
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
    [[nodiscard]] int get(const char* key) const { return ints.count(key) ? ints.at(key) : 0; }
    [[nodiscard]] std::string text(const char* key) const { return texts.count(key) ? texts.at(key) : ""; }
};

Stored readStore(const std::string& path) {
    Stored stored;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);  // both tables from one snapshot
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                stored.ints[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    sqlite3_column_int(stmt, 1);
        sqlite3_finalize(stmt);
        stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM records", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                stored.texts[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return stored;
}

pid_t startGame(const Options& o, const std::string& data) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen((data + "/../game-log.txt").c_str(), "a", stderr);
    ::execl(o.program.c_str(), o.program.c_str(), "--offscreen", "--data-dir", data.c_str(), "--autoplay",
            "1000000", "--frames", "1000000000", static_cast<char*>(nullptr));
    ::_exit(127);
}

bool parse(int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    o.program = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--kills")
            o.kills = static_cast<int>(value);
        else if (name == "--seed")
            o.seed = static_cast<unsigned>(value);
        else if (name == "--min-ms")
            o.minMs = static_cast<int>(value);
        else if (name == "--max-ms")
            o.maxMs = static_cast<int>(value);
        else
            return false;
    }
    return o.kills > 0 && o.minMs >= 0 && o.maxMs > o.minMs;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: pyramid-kill-soak PYRAMID [--kills N] [--seed S] [--min-ms A] [--max-ms B]\n");
        return 2;
    }
    engine::Log::setQuiet(true);
    char pattern[] = "/tmp/pyramid-kill-soak-XXXXXX";
    const char* root = ::mkdtemp(pattern);
    if (root == nullptr) return 2;
    const std::string data = std::string(root) + "/data";
    std::filesystem::create_directories(data);
    engine::FileSystem::share()->setWritablePath(data);
    std::mt19937 random(o.seed);
    std::uniform_int_distribution<int> delay(o.minMs, o.maxMs);

    std::map<std::string, int> before;
    std::string lastReplay;
    int winsBeforeThisDeal = -1;  // the wins counted while the current deal was seen unwon
    int resumedGames = 0, wonTables = 0, winsDue = 0, newDeals = 0, maxRemoved = 0, failures = 0;
    for (int kill = 1; kill <= o.kills && failures == 0; ++kill) {
        const pid_t game = startGame(o, data);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        if (WIFEXITED(status)) {
            std::printf("kill %d: the game ended by itself (status %d) before the kill\n", kill,
                        WEXITSTATUS(status));
            ++failures;
            break;
        }
        auto fail = [&](const std::string& why) {
            std::printf("kill %d: %s\n", kill, why.c_str());
            ++failures;
        };
        for (const auto& entry : std::filesystem::directory_iterator(data))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                fail("a damaged file had to be kept aside: " + entry.path().filename().string());
        const Stored after = readStore(data + "/settings.db");
        for (const char* key : kCounters) {
            const auto was = before.find(key);
            const auto now = after.ints.find(key);
            if (was != before.end() && (now == after.ints.end() || now->second < was->second))
                fail(std::string(key) + " went from " + std::to_string(was->second) + " to " +
                     (now == after.ints.end() ? std::string("nothing") : std::to_string(now->second)));
        }
        before = after.ints;
        const std::string replay = after.text(CardDataManager::kReplayFile);
        if (replay.empty()) continue;  // killed before the first deal was stored
        const std::string text = after.text(CardDataManager::kCommonFile);
        const std::optional<SavedGame> saved = SavedGame::read(text);
        if (!saved || !saved->hasNumbers) {
            fail("the running game's record cannot be read beside a stored deal");
            continue;
        }
        if (const std::string why = SavedGameCheck::whyImpossible(saved->place, saved->hand); !why.empty())
            fail("the saved game is impossible: " + why);
        if (replay != lastReplay) {
            ++newDeals;
            lastReplay = replay;
            winsBeforeThisDeal = -1;
        }
        const Position position{saved->place, saved->hand};
        const int wins = after.get("strgTotalWinNum");
        if (saved->place.isEmpty()) {
            // A cleared pyramid: its win is counted in the same transaction as the emptied
            // table, or still due in the record (counted at the next start).
            if (saved->winPending) {
                ++winsDue;
            } else {
                ++wonTables;
                if (winsBeforeThisDeal >= 0 && wins <= winsBeforeThisDeal)
                    fail("a won table whose win was not counted (wins " + std::to_string(wins) + ")");
            }
            continue;
        }
        if (winsBeforeThisDeal < 0) winsBeforeThisDeal = wins;
        if (const std::string why = whyNotReached(position, positionOf(replay)); !why.empty())
            fail("the saved game is no position of the deal: " + why);
        ++resumedGames;
        const int removed = removedCards(position);
        maxRemoved = std::max(maxRemoved, removed);
        // Score and moves of that very position, written with it: 5 points at most per card
        // gone (each card of a pair scores), in steps of 5, and a move for each removal.
        const int kings = kingsGone(position);
        const int removals = kings + (removed - kings) / 2;
        if (saved->score < 0 || saved->score % 5 != 0 || saved->score > 5 * removed)
            fail("score " + std::to_string(saved->score) + " does not fit " + std::to_string(removed) +
                 " cards gone");
        if (saved->moves < removals)
            fail("moves " + std::to_string(saved->moves) + " do not fit " + std::to_string(removed) +
                 " cards gone");
        if (after.get("strScoreOfLastGame") != saved->score ||
            after.get("strMovesOfLastGame") != saved->moves)
            fail("the numbers beside the record are not the record's");
    }
    std::printf(
        "kill soak: %d kills, %d saved games checked (%d cards gone at most), %d won tables, %d wins due, "
        "%d deals, launches %d, games %d, wins %d, %d failures\n",
        o.kills, resumedGames, maxRemoved, wonTables, winsDue, newDeals,
        before.count("strgEnterGameNum") ? before.at("strgEnterGameNum") : 0,
        before.count("strgTotalPlayNum") ? before.at("strgTotalPlayNum") : 0,
        before.count("strgTotalWinNum") ? before.at("strgTotalWinNum") : 0, failures);
    if (failures == 0)
        std::filesystem::remove_all(root);
    else
        std::printf("the data folder is kept at %s\n", root);
    return failures == 0 ? 0 : 1;
}
