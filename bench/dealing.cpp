// How long the player waits for a winning deal. Before the Google Benchmark case it prints, for
// draw one and draw three without a recycle limit, and for the tight rule sets (draw one with two
// recycles, draw three with none), the time of the dealer's whole setup of a winning deal (a
// pyramid from the deal table, then stocks dealt until the solver wins one, the replay file
// written) over many deals: median, 99th, 99.9th percentile and maximum, and how many deals
// spent the whole search budget and kept a stock the solver had not won.
// Options before the benchmark's own: --deals N (deals per mode, default 100000), --tight N
// (deals of each tight rule set, default 10000), --seed S. The replay files go to TMPDIR.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/Dealer.h"
#include "game/GameRandom.h"
#include "game/GameRules.h"
#include "game/SettingsKeys.h"

namespace {

constexpr int kDefaultDeals = 100'000;
constexpr int kDefaultTightDeals = 10'000;
constexpr unsigned kDefaultSeed = 20;

// A store in memory, the rules chosen and no first games: every deal is a table deal.
void prepare(const GameRules& rules) {
    engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
    engine::SettingsStore::share()->setInt(SettingsKeys::kNewGameNum, Dealer::kFirstGamesLimit + 1);
    rules.choose();
}

double at(const std::vector<double>& sorted, double q) {
    return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)];
}

void reportDeals(int deals, int tight, unsigned seed) {
    std::printf("A winning deal, whole setup (search budget %lld states, %lld a stock)\n",
                static_cast<long long>(Dealer::kStockSearchStates),
                static_cast<long long>(Dealer::kStockCheckStates));
    struct Mode {
        const char* name;
        GameRules rules;
        int deals;
    };
    for (const Mode& mode : {Mode{"draw one", GameRules(false), deals}, Mode{"draw three", GameRules(true), deals},
                             Mode{"draw one, 2 recycles", GameRules::classic(), tight},
                             Mode{"draw three, no recycle", GameRules::expert(), tight}}) {
        prepare(mode.rules);
        GameRandom::seedShared(seed);
        int spent = 0;
        auto previous = engine::Log::setSink([&spent](const std::string& line) {
            if (line.find("no winnable stock found") != std::string::npos) ++spent;
        });
        engine::Log::setVerbose(true);
        std::vector<double> times;
        times.reserve(static_cast<size_t>(mode.deals));
        Dealer dealer;
        for (int i = 0; i < mode.deals; ++i) {
            dealer.clear();
            dealer.setInitGameType(INIT_WIN_DEAL);
            const auto start = std::chrono::steady_clock::now();
            dealer.init();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        engine::Log::setVerbose(false);
        engine::Log::setSink(previous);
        std::sort(times.begin(), times.end());
        std::printf("  %-23s %6d deals: median %.3f ms  p99 %.3f ms  p99.9 %.3f ms  max %.2f ms;  budget spent in %d\n",
                    mode.name, mode.deals, at(times, 0.5), at(times, 0.99), at(times, 0.999), times.back(), spent);
        std::fflush(stdout);
    }
}

void BM_WinningDeal(benchmark::State& state) {
    prepare(GameRules(state.range(0) != 0));
    GameRandom::seedShared(kDefaultSeed);
    Dealer dealer;
    for (auto _ : state) {
        dealer.clear();
        dealer.setInitGameType(INIT_WIN_DEAL);
        dealer.init();
        benchmark::DoNotOptimize(dealer.getHandCardArea());
    }
}
BENCHMARK(BM_WinningDeal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int deals = kDefaultDeals;
    int tight = kDefaultTightDeals;
    unsigned seed = kDefaultSeed;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--deals") == 0 && i + 1 < argc) {
            deals = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--tight") == 0 && i + 1 < argc) {
            tight = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("bench_dealing [--deals N] [--tight N] [--seed S] [benchmark options]\n"
                        "  --deals N   winning deals timed per draw mode without a recycle limit (default %d)\n"
                        "  --tight N   winning deals timed per tight rule set (default %d)\n"
                        "  --seed S    seed of the game's generator (default %u)\n",
                        kDefaultDeals, kDefaultTightDeals, kDefaultSeed);
            rest.push_back(argv[i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    // The replay file of every deal goes to a folder of its own.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "pyramid-bench-dealing";
    std::filesystem::create_directories(data);
    engine::FileSystem::share()->setWritablePath(data.string());
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    reportDeals(deals, tight, seed);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(data);
    return 0;
}
