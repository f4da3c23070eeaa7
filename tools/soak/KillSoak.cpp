// pyramid-kill-soak: plays the real program (offscreen autoplay) and kills it with SIGKILL at
// random moments, again and again in one data folder. After every kill it checks what a
// player would find at the next start, in the settings store: the running game's record is a
// legal position of the replay deal beside it, its score and moves fit that position, a won
// table's win was counted (or is still due in the record), nothing had to be kept aside as
// damaged, and no statistic went down. Prints the counts; status 1 on the first broken check.
//
// Usage: pyramid-kill-soak PYRAMID [--kills N] [--seed S] [--min-ms A] [--max-ms B]
//        pyramid-kill-soak --check DATA BEFORE   (one folder after a kill, against the folder before)
//        pyramid-kill-soak --plant-near-win DATA | --plant-older DATA | --deal-code SEED
//                                                  (data folders and a deal for the kill points and tests)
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
#include "engine/platform/SqliteSettingsStore.h"
#include "game/DealCode.h"
#include "game/Dealer.h"
#include "game/GameRandom.h"
#include "game/GameRules.h"
#include "game/PyramidSolverTrials.h"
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
    Pyramid place;
    StockAndWaste hand;
};

Position positionOf(const std::string& text) {
    Position p;
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        p.place.initQueue(r, CardPile(SavedGame::cardsUnder(text, "place_" + std::to_string(r + 1))));
    p.hand.init(CardPile(SavedGame::cardsUnder(text, "hand_closed")),
                CardPile(SavedGame::cardsUnder(text, "hand_open")));
    return p;
}

int cardKey(const Card& c) { return c.number * 4 + static_cast<int>(c.color); }

// Why `saved` is not a position reached from `deal`, or "": every pyramid card still at its
// dealt place, the stock and waste out of the dealt stock, and the cards gone pairing up.
std::string whyNotReached(const Position& saved, const Position& deal) {
    std::map<int, std::pair<int, int>> dealtAt;  // card -> (row, place); row -1 for the stock
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        for (const Card& c : deal.place[r].cards) dealtAt[cardKey(c)] = {r, c.area_id};
    for (const Card& c : deal.hand.getClosedQueue().cards) dealtAt[cardKey(c)] = {-1, -1};
    if (dealtAt.size() != 52) return "the deal holds " + std::to_string(dealtAt.size()) + " cards";
    std::map<int, int> left;
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        for (const Card& c : saved.place[r].cards) {
            const auto it = dealtAt.find(cardKey(c));
            if (it == dealtAt.end() || it->second != std::make_pair(r, c.area_id))
                return "pyramid card " + std::to_string(c.color) + "-" + std::to_string(c.number) + " moved";
            ++left[cardKey(c)];
        }
    for (const CardPile& pile : {saved.hand.getClosedQueue(), saved.hand.getOpenQueue()})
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
    for (int r = 0; r < Pyramid::kRowCount; ++r) left += saved.place[r].size();
    return 52 - left;
}

// The Kings no longer on the table: each left alone, in one move of its own.
int kingsGone(const Position& saved) {
    int kings = 0;
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        for (const Card& c : saved.place[r].cards) kings += c.number == kRanks ? 1 : 0;
    for (const CardPile& pile : {saved.hand.getClosedQueue(), saved.hand.getOpenQueue()})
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

// What one folder is checked against: the counters before, and the deal being followed.
struct Followed {
    std::map<std::string, int> counters;
    std::string replay;
    int winsBeforeThisDeal = -1;  // the wins counted while the current deal was seen unwon
};

struct Tally {
    int resumedGames = 0, wonTables = 0, winsDue = 0, newDeals = 0, maxRemoved = 0;
};

// Every broken rule of what the next start reads in data, against what was seen before; the
// folder's state becomes the one seen.
std::vector<std::string> checkFolder(const std::string& data, Followed& seen, Tally& tally) {
    std::vector<std::string> broken;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            broken.push_back("a damaged file had to be kept aside: " + entry.path().filename().string());
    const Stored after = readStore(data + "/settings.db");
    for (const char* key : kCounters) {
        const auto was = seen.counters.find(key);
        const auto now = after.ints.find(key);
        if (was != seen.counters.end() && (now == after.ints.end() || now->second < was->second))
            broken.push_back(
                std::string(key) + " went from " + std::to_string(was->second) + " to " +
                (now == after.ints.end() ? std::string("nothing") : std::to_string(now->second)));
    }
    seen.counters = after.ints;
    const std::string replay = after.text(Dealer::kReplayFile);
    if (replay.empty()) return broken;  // killed before the first deal was stored
    const std::optional<SavedGame> saved = SavedGame::read(after.text(Dealer::kCommonFile));
    if (!saved || !saved->hasNumbers) {
        broken.push_back("the running game's record cannot be read beside a stored deal");
        return broken;
    }
    if (const std::string why = SavedGameCheck::whyImpossible(saved->place, saved->hand); !why.empty())
        broken.push_back("the saved game is impossible: " + why);
    if (replay != seen.replay) {
        ++tally.newDeals;
        seen.replay = replay;
        seen.winsBeforeThisDeal = -1;
    }
    const Position position{saved->place, saved->hand};
    const int wins = after.get("strgTotalWinNum");
    if (saved->place.isEmpty()) {
        // A cleared pyramid: its win is counted in the same transaction as the emptied table,
        // or still due in the record (counted at the next start).
        if (saved->winPending) {
            ++tally.winsDue;
        } else {
            ++tally.wonTables;
            if (seen.winsBeforeThisDeal >= 0 && wins <= seen.winsBeforeThisDeal)
                broken.push_back("a won table whose win was not counted (wins " + std::to_string(wins) + ")");
        }
        return broken;
    }
    if (seen.winsBeforeThisDeal < 0) seen.winsBeforeThisDeal = wins;
    if (const std::string why = whyNotReached(position, positionOf(replay)); !why.empty())
        broken.push_back("the saved game is no position of the deal: " + why);
    ++tally.resumedGames;
    const int removed = removedCards(position);
    tally.maxRemoved = std::max(tally.maxRemoved, removed);
    // Score and moves of that very position, written with it: 5 points at most per card gone
    // (each card of a pair scores), in steps of 5, and a move for each removal.
    const int kings = kingsGone(position);
    const int removals = kings + (removed - kings) / 2;
    if (saved->score < 0 || saved->score % 5 != 0 || saved->score > 5 * removed)
        broken.push_back("score " + std::to_string(saved->score) + " does not fit " +
                         std::to_string(removed) + " cards gone");
    if (saved->moves < removals)
        broken.push_back("moves " + std::to_string(saved->moves) + " do not fit " + std::to_string(removed) +
                         " cards gone");
    if (after.get("strScoreOfLastGame") != saved->score || after.get("strMovesOfLastGame") != saved->moves)
        broken.push_back("the numbers beside the record are not the record's");
    return broken;
}

// `--check DATA BEFORE`: the folder DATA after a kill and a restart, against the folder BEFORE
// as it stood before the killed run. Status 1 and a line per broken rule.
int checkOnce(const std::string& data, const std::string& before) {
    Followed seen;
    Tally tally;
    checkFolder(before, seen, tally);
    const std::vector<std::string> broken = checkFolder(data, seen, tally);
    for (const std::string& why : broken) std::printf("%s\n", why.c_str());
    return broken.empty() ? 0 : 1;
}

// The game one King from its end: the pyramid holds the King of diamonds alone, the stock the
// other three Kings, every other card paired off; and the deal it came from.
struct NearWin {
    SavedGame game;
    Pyramid dealt;
    StockAndWaste dealtHand;
};

NearWin nearWin() {
    std::vector<Card> others;
    for (int number = 1; number <= 12; ++number)
        for (int suit = 0; suit < 4; ++suit)
            others.emplace_back(number, static_cast<CardColor>(suit), false, 0);
    const Card king(kRanks, Diamonds, true, 0);
    Pyramid dealt;
    size_t next = 0;
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        CardPile row;
        for (int i = 0; i <= r; ++i) {
            Card c = r == 6 && i == 0 ? king : others[next++];
            c.area_id = i;
            c.isOpen = r == 6;
            row.pushBack(c);
        }
        dealt.initQueue(r, row);
    }
    CardPile stock;
    for (; next < others.size(); ++next)
        stock.pushBack(Card(others[next].number, others[next].color, false, -1));
    for (const CardColor suit : {Spades, Hearts, Clubs}) stock.pushBack(Card(kRanks, suit, false, -1));
    StockAndWaste dealtHand;
    dealtHand.init(stock, CardPile());
    SavedGame game;
    game.place.initQueue(6, CardPile(std::vector<Card>{king}));
    CardPile kings;
    for (const CardColor suit : {Spades, Hearts, Clubs}) kings.pushBack(Card(kRanks, suit, false, -1));
    kings.openTheLastCard();
    game.hand.init(kings, CardPile());
    game.hasNumbers = true;
    game.score = 240;
    game.moves = 30;
    game.time = 90;
    game.rulesCode = GameRules().code();
    return NearWin{game, dealt, dealtHand};
}

// `--plant-near-win DATA`: a data folder of this version whose game is one King from its end,
// the replay deal beside it.
int plantNearWin(const std::string& data) {
    std::filesystem::create_directories(data);
    const NearWin planted = nearWin();
    const SavedGame& game = planted.game;
    const Pyramid& dealt = planted.dealt;
    const StockAndWaste& dealtHand = planted.dealtHand;
    auto store = engine::SqliteSettingsStore::open(data + "/" + engine::SettingsStore::kFileName);
    if (!store) return 1;
    engine::SettingsStore::Transaction together(store.get());
    store->setText(Dealer::kReplayFile, "{\n" + dealtHand.cardsText() + dealt.cardsText() + "\n}");
    store->setText(Dealer::kCommonFile, game.write());
    store->setInt("strgEnterGameNum", 1);
    store->setInt("strgTotalPlayNum", 1);
    store->setInt("strScoreOfLastGame", game.score);
    store->setInt("strMovesOfLastGame", game.moves);
    store->setInt("strTimeOfLastGame", game.time);
    store->setBool("isShowHowToPlayBoard", false);
    return 0;
}

// `--plant-older DATA`: the same game in a data folder as the version before the store kept the
// running game wrote it: the game and the replay deal in commonBak.json and replayBak.json, the
// numbers and statistics in a settings table of their own and nothing else.
int plantOlder(const std::string& data) {
    std::filesystem::create_directories(data);
    const NearWin planted = nearWin();
    const std::string game = "{\n" + planted.game.hand.cardsText() + planted.game.place.cardsText() + "\n}";
    const std::string deal = "{\n" + planted.dealtHand.cardsText() + planted.dealt.cardsText() + "\n}";
    if (!engine::FileSystem::writeFileAtomically(data + "/" + Dealer::kCommonFile, game) ||
        !engine::FileSystem::writeFileAtomically(data + "/" + Dealer::kReplayFile, deal))
        return 1;
    sqlite3* db = nullptr;
    if (sqlite3_open((data + "/" + engine::SettingsStore::kFileName).c_str(), &db) != SQLITE_OK) return 1;
    const std::string sql =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
        "INSERT INTO settings VALUES ('strScoreOfLastGame', 240), ('strMovesOfLastGame', 30),"
        " ('strTimeOfLastGame', 90), ('strgEnterGameNum', 3), ('strgTotalPlayNum', 5),"
        " ('strgTotalWinNum', 2), ('strgWinSreakNum', 1), ('strgNewGameNum', 5), ('isShowHowToPlayBoard', 0);";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok ? 0 : 1;
}

// `--deal-code SEED`: the code of a shuffled deal, for a start with --deal-code.
int printDealCode(uint64_t seed) {
    GameRandom random(seed);
    std::vector<Card> deck = StockTrials::fullDeck();
    random.shuffle(deck);
    std::printf(
        "%s\n",
        DealCode::encode(DealDeck{{deck.begin(), deck.begin() + 28}, {deck.begin() + 28, deck.end()}, false})
            .c_str());
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--plant-near-win") return plantNearWin(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--plant-older") return plantOlder(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--deal-code")
        return printDealCode(std::strtoull(argv[2], nullptr, 10));
    if (argc == 4 && std::string(argv[1]) == "--check") return checkOnce(argv[2], argv[3]);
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

    Followed seen;
    Tally tally;
    int failures = 0;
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
        for (const std::string& why : checkFolder(data, seen, tally)) {
            std::printf("kill %d: %s\n", kill, why.c_str());
            ++failures;
        }
    }
    const std::map<std::string, int>& before = seen.counters;
    std::printf(
        "kill soak: %d kills, %d saved games checked (%d cards gone at most), %d won tables, %d wins due, "
        "%d deals, launches %d, games %d, wins %d, %d failures\n",
        o.kills, tally.resumedGames, tally.maxRemoved, tally.wonTables, tally.winsDue, tally.newDeals,
        before.count("strgEnterGameNum") ? before.at("strgEnterGameNum") : 0,
        before.count("strgTotalPlayNum") ? before.at("strgTotalPlayNum") : 0,
        before.count("strgTotalWinNum") ? before.at("strgTotalWinNum") : 0, failures);
    if (failures == 0)
        std::filesystem::remove_all(root);
    else
        std::printf("the data folder is kept at %s\n", root);
    return failures == 0 ? 0 : 1;
}
