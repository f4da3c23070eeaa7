// Cost of the table's "still winnable" sign. Before the Google Benchmark cases it prints, for
// every rule set (draw one and draw three, each without limit and with 2, 1 or no recycles),
// the share of positions decided within the checker's budget, the time the checker takes to decide one position after a move,
// over every position of many games (median, 99th percentile, maximum), how many it left
// undecided within its budget, and the cost of finding the last winnable position once a game
// can no longer be won. The games are played two ways: at random, which loses most games
// within a few moves, and carefully (the winning line, with a random move one time in five),
// which keeps games winnable for long and reaches its dead ends late.
// Options before the benchmark's own: --games N (random games per mode, default 400).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/DealCode.h"
#include "game/RandomPlay.h"
#include "game/SolverHint.h"
#include "game/WinnabilityChecker.h"

namespace {

constexpr int kDefaultGames = 400;
constexpr int kMaxSteps = 150;

PyramidGame randomGame(uint64_t seed, const GameRules& rules) {
    const DealDeck deal = DealDeck::shuffled(seed, rules.drawThree());
    Pyramid place;
    StockAndWaste hand;
    deal.toAreas(place, hand);
    return PyramidGame(place, hand, PyramidGame::Options{.rules = rules});
}

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void printSpread(const char* what, std::vector<double> values) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
    };
    double sum = 0;
    for (double v : values) sum += v;
    std::printf("  %-34s median %8.4f ms   p99 %8.4f ms   max %8.3f ms   mean %7.4f ms   (%zu)\n", what,
                at(0.5), at(0.99), values.back(), sum / static_cast<double>(values.size()), values.size());
}

// Plays games and times the sign's question after every move, as the table asks it.
void reportSign(int games, bool careful) {
    std::printf("The sign, every position of %d %s games per mode (budget %lld states)\n", games,
                careful ? "carefully played" : "random-play",
                static_cast<long long>(WinnabilityChecker::kStatesPerQuestion));
    for (int code = 0; code < GameRules::kCount; ++code) {
        const GameRules rules = *GameRules::fromCode(code);
        const SolverRules asked = rules.solverRules();
        WinnabilityChecker checker(WinnabilityChecker::Mode::Inline);
        std::vector<double> perMove, lastWinnable;
        int winnable = 0, lost = 0, unknown = 0, deadEnds = 0, foundBack = 0;
        for (int seed = 1; seed <= games; ++seed) {
            PyramidGame game = randomGame(static_cast<uint64_t>(seed), rules);
            GameRandom random(static_cast<uint64_t>(seed) * 31);
            SolverVerdict previous = SolverVerdict::Unknown;
            for (int step = 0; step < kMaxSteps && !game.isWin(); ++step) {
                const auto start = std::chrono::steady_clock::now();
                checker.ask(game.position(), asked);
                const WinnabilityAnswer answer = checker.collect().front();
                perMove.push_back(millisSince(start));
                (answer.verdict == SolverVerdict::Winnable     ? winnable
                 : answer.verdict == SolverVerdict::Unwinnable ? lost
                                                               : unknown)++;
                // The first position of a game that can no longer be won: the undo offer.
                if (previous == SolverVerdict::Winnable && answer.verdict == SolverVerdict::Unwinnable) {
                    ++deadEnds;
                    const auto back = std::chrono::steady_clock::now();
                    checker.askLastWinnable(game.positionsBack(), asked);
                    foundBack += checker.collect().front().verdict == SolverVerdict::Winnable ? 1 : 0;
                    lastWinnable.push_back(millisSince(back));
                }
                previous = answer.verdict;
                if (careful && answer.firstMove && random.below(5) != 0) {
                    if (!game.apply(SolverHint::tipOf(*answer.firstMove, game.place()))) break;
                } else if (!RandomPlay::playOne(game, random)) {
                    break;
                }
            }
        }
        const std::string limit = rules.unlimited() ? "unlimited" : std::to_string(rules.recycleLimit());
        std::printf(" draw %d, recycles %s\n", rules.drawCount(), limit.c_str());
        printSpread("one position after a move", perMove);
        const int asks = std::max(1, winnable + lost + unknown);
        std::printf("  winnable %d, not winnable %d, unknown (shows nothing) %d: decided %.3f %%\n", winnable,
                    lost, unknown, 100.0 * (winnable + lost) / asks);
        printSpread("last winnable position, at a loss", lastWinnable);
        std::printf("  games just lost %d, of which a winnable position was found back %d\n", deadEnds,
                    foundBack);
    }
}

void BM_SignAfterAMove(benchmark::State& state) {
    const GameRules rules(state.range(0) == 3);
    std::vector<SolverPosition> positions;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        PyramidGame game = randomGame(seed, rules);
        GameRandom random(seed);
        for (int step = 0; step < 40 && !game.isWin() && RandomPlay::playOne(game, random); ++step)
            positions.push_back(SolverPosition::fromAreas(game.place(), game.hand()));
    }
    WinnabilityChecker checker(WinnabilityChecker::Mode::Inline);
    size_t next = 0;
    for (auto _ : state) {
        checker.ask(positions[next++ % positions.size()], rules.solverRules());
        benchmark::DoNotOptimize(checker.collect());
    }
}
BENCHMARK(BM_SignAfterAMove)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    int games = kDefaultGames;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) {
            games = std::max(1, std::atoi(argv[++i]));
        } else {
            rest.push_back(argv[i]);
        }
    }
    reportSign(games, false);
    reportSign(games, true);
    std::fflush(stdout);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
