// Speed of the exact solver. Before the Google Benchmark cases it prints three reports:
//  - random deals, draw one and draw three with unlimited recycles: median, 99th percentile
//    and maximum time to a verdict over at least 2,000 deals;
//  - the peer's 1,500 decks under the peer's rules (draw one, at most two recycles): every
//    verdict compared with the peer's, our times beside the times the peer published, and the
//    fewest-steps mode checked against the peer's optimal lengths, with the median, 99th
//    percentile and maximum of its time and of the peak resident memory of the process;
//  - the peer's decks under every rule set we can play: draw one and draw three, each with at
//    most 0, 1 or 2 recycles and without limit, at the solver's default budget: median, 99th
//    percentile and maximum time, and how many decks it could not decide;
//  - the full check of the built-in deal table.
// Options before the benchmark's own: --deals N (random deals per mode, default 2000),
// --no-shortest (skip the fewest-steps comparison), --no-rules (skip the rule sets),
// --no-table (skip the table check).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/DealCode.h"
#include "game/PyramidSolver.h"
#include "game/PyramidSolverDeck.h"
#include "game/PyramidSolverTableCheck.h"
#include "game/PyramidSolverTrials.h"

namespace {

constexpr int kDefaultDeals = 2000;
const std::string kPeerDir = std::string(PYRAMID_SHARED_DIR) + "/peer-decks";

SolverPosition randomDeal(uint64_t seed) {
    const DealDeck deck = DealDeck::shuffled(seed);
    return SolverPosition::fromDeal(deck.pyramid, deck.stock);
}

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The most resident memory of this process since the last resetPeakMemory(), in bytes:
// VmHWM, which Linux lets a process reset through clear_refs; where it cannot be reset (or
// read), the peak since the start (ru_maxrss).
// Freed memory is handed back to the system first, so that the peak is this solve's own.
void resetPeakMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    std::ofstream("/proc/self/clear_refs") << "5";
}

size_t peakMemoryBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return static_cast<size_t>(std::atoll(line.c_str() + 6)) * 1024;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

struct Spread {
    double median = 0, p99 = 0, max = 0, mean = 0;
};

Spread spreadOf(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
    };
    s.median = at(0.5);
    s.p99 = at(0.99);
    s.max = values.back();
    for (double v : values) s.mean += v;
    s.mean /= static_cast<double>(values.size());
    return s;
}

void printSpread(const char* what, const Spread& s) {
    std::printf("  %-28s median %9.4f ms   p99 %9.4f ms   max %9.3f ms   mean %8.4f ms\n", what, s.median,
                s.p99, s.max, s.mean);
}

struct Tally {
    int won = 0, lost = 0, unknown = 0;
    int64_t mostStates = 0;
    size_t mostMemory = 0;
    void add(const SolverResult& r) {
        (r.verdict == SolverVerdict::Winnable     ? won
         : r.verdict == SolverVerdict::Unwinnable ? lost
                                                  : unknown)++;
        mostStates = std::max(mostStates, r.states);
        mostMemory = std::max(mostMemory, r.memoryBytes);
    }
    void print() const {
        const double all = std::max(1, won + lost + unknown);
        std::printf(
            "  winnable %d (%.2f %%), unwinnable %d, unknown %d; most states %lld, most memory %.1f MB\n",
            won, 100.0 * won / all, lost, unknown, static_cast<long long>(mostStates),
            static_cast<double>(mostMemory) / 1e6);
    }
};

void reportRandomDeals(int deals) {
    std::printf("Random deals (%d per mode, seeds 1..%d), unlimited recycles\n", deals, deals);
    for (int draw : {1, 3}) {
        PyramidSolver solver(SolverRules{draw, SolverRules::kUnlimited});
        std::vector<double> times;
        Tally tally;
        for (int seed = 1; seed <= deals; ++seed) {
            const SolverPosition deal = randomDeal(static_cast<uint64_t>(seed));
            const auto start = std::chrono::steady_clock::now();
            const SolverResult result = solver.solve(deal);
            times.push_back(millisSince(start));
            tally.add(result);
        }
        std::printf(" draw %d\n", draw);
        printSpread("time to a verdict", spreadOf(times));
        tally.print();
    }
}

struct PeerDeck {
    std::string text;
    bool winnable = false;
    int steps = -1;
    double peerMillis = -1;
};

std::vector<PeerDeck> readPeerDecks() {
    std::vector<PeerDeck> decks;
    std::ifstream tsv(kPeerDir + "/msc-rules-1500.tsv");
    std::string line;
    std::getline(tsv, line);  // header
    while (std::getline(tsv, line)) {
        std::istringstream fields(line);
        PeerDeck deck;
        std::string solvable, steps;
        std::getline(fields, deck.text, '\t');
        std::getline(fields, solvable, '\t');
        std::getline(fields, steps, '\t');
        deck.winnable = solvable == "1";
        deck.steps = steps.empty() ? -1 : std::atoi(steps.c_str());
        decks.push_back(deck);
    }
    // The peer's own timings: the last number of each "(DECK SOLUTION N MS)" line.
    std::ifstream results(kPeerDir + "/run-decks-results.txt");
    for (size_t i = 0; i < decks.size() && std::getline(results, line); ++i) {
        const size_t close = line.find_last_of(')');
        const size_t space = line.find_last_of(' ', close);
        if (close != std::string::npos && space != std::string::npos) {
            decks[i].peerMillis = std::atof(line.substr(space + 1, close - space - 1).c_str());
        }
    }
    return decks;
}

void reportPeerDecks() {
    const std::vector<PeerDeck> decks = readPeerDecks();
    if (decks.empty()) {
        std::printf("Peer decks: none at %s (a fresh clone has none); skipped\n\n", kPeerDir.c_str());
        return;
    }
    const SolverRules rules{1, 2};
    std::printf("Peer decks (%zu, %s): draw 1, at most 2 recycles\n", decks.size(), kPeerDir.c_str());
    // A budget no peer deck comes near, so that every verdict is a real one.
    PyramidSolver solver(rules, SolverLimits{50'000'000, 0, 20});
    std::vector<double> ours, theirs;
    Tally tally;
    int agree = 0, peerWins = 0, slowest = 0;
    for (size_t i = 0; i < decks.size(); ++i) {
        const SolverDeck::ReadResult read = SolverDeck::read(decks[i].text);
        if (!read.ok) {
            std::printf("  deck %zu: %s\n", i + 1, read.error.c_str());
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        const SolverResult result = solver.solve(read.position());
        ours.push_back(millisSince(start));
        if (ours.back() > ours[static_cast<size_t>(slowest)]) slowest = static_cast<int>(ours.size() - 1);
        tally.add(result);
        const SolverVerdict expected =
            decks[i].winnable ? SolverVerdict::Winnable : SolverVerdict::Unwinnable;
        if (result.verdict == expected) {
            ++agree;
        } else {
            std::printf("  deck %zu: the peer says %s, we say %s\n", i + 1,
                        decks[i].winnable ? "winnable" : "unwinnable",
                        result.verdict == SolverVerdict::Winnable ? "winnable" : "not winnable");
        }
        peerWins += decks[i].winnable ? 1 : 0;
        if (decks[i].peerMillis >= 0) theirs.push_back(decks[i].peerMillis);
    }
    std::printf("  verdicts agree on %d of %zu decks (the peer: %d winnable, %zu unwinnable)\n", agree,
                decks.size(), peerWins, decks.size() - static_cast<size_t>(peerWins));
    tally.print();
    printSpread("ours, time to a verdict", spreadOf(ours));
    printSpread("the peer's published times", spreadOf(theirs));
    std::printf("  (the peer: Common Lisp A* on an i7-4770k, times from its run-decks-results.txt)\n");
    std::printf(
        "  our slowest deck: %d (%.2f ms); deck 739, the peer's slowest (44.2 s in its results, 46.8 s in "
        "its "
        "README): %.2f ms here\n",
        slowest + 1, ours[static_cast<size_t>(slowest)], ours.size() > 738 ? ours[738] : -1.0);
    std::printf("\n");
}

// The fewest-steps mode over the peer's winnable decks, under the peer's rules: every length
// compared with the peer's optimal one, the time of each solve and the peak resident memory of
// the process during it (the solver of the verdict report is gone by then).
void reportFewestSteps() {
    const std::vector<PeerDeck> decks = readPeerDecks();
    if (decks.empty()) {
        std::printf("Fewest steps: no peer decks at %s (a fresh clone has none); skipped\n\n",
                    kPeerDir.c_str());
        return;
    }
    const SolverRules rules{1, 2};
    std::printf("Peer decks, fewest steps (draw 1, at most 2 recycles)\n");
    PyramidSolver fewest(rules);
    resetPeakMemory();
    std::printf("  %-28s %.1f MB resident before the first deck\n", "",
                static_cast<double>(peakMemoryBytes()) / 1e6);
    int checked = 0, same = 0;
    std::vector<double> times, peaks;
    std::vector<int> numbers;  // deck numbers of the times
    size_t slowest = 0, largest = 0;
    Tally fewestTally;
    for (size_t i = 0; i < decks.size(); ++i) {
        if (!decks[i].winnable) continue;
        const SolverDeck::ReadResult read = SolverDeck::read(decks[i].text);
        resetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        const SolverResult result = fewest.solveShortest(read.position());
        times.push_back(millisSince(start));
        numbers.push_back(static_cast<int>(i + 1));
        peaks.push_back(static_cast<double>(peakMemoryBytes()) / 1e6);
        if (times.back() > times[slowest]) slowest = times.size() - 1;
        if (peaks.back() > peaks[largest]) largest = peaks.size() - 1;
        fewestTally.add(result);
        ++checked;
        if (result.verdict == SolverVerdict::Winnable &&
            static_cast<int>(result.moves.size()) == decks[i].steps) {
            ++same;
        } else {
            std::printf("  deck %zu: the peer's fewest steps %d, ours %zu\n", i + 1, decks[i].steps,
                        result.moves.size());
        }
    }
    std::printf("  fewest steps equal the peer's optimal length on %d of %d winnable decks\n", same, checked);
    printSpread("fewest-steps mode", spreadOf(times));
    const Spread peak = spreadOf(peaks);
    std::printf("  %-28s median %9.1f MB   p99 %9.1f MB   max %9.1f MB (whole process, VmHWM)\n",
                "fewest-steps peak memory", peak.median, peak.p99, peak.max);
    std::printf("  %-28s slowest deck %d (%.1f ms), largest deck %d (%.1f MB)\n", "", numbers[slowest],
                times[slowest], numbers[largest], peaks[largest]);
    fewestTally.print();
    std::printf("\n");
}

std::string limitName(int recycleLimit) {
    return recycleLimit == SolverRules::kUnlimited ? "unlimited" : std::to_string(recycleLimit);
}

// Every rule set over every peer deck with the budget the game and the tool use by default.
void reportRuleSets() {
    const std::vector<PeerDeck> decks = readPeerDecks();
    if (decks.empty()) {
        std::printf("Rule sets: no peer decks at %s (a fresh clone has none); skipped\n\n", kPeerDir.c_str());
        return;
    }
    std::vector<SolverPosition> positions;
    for (const auto& deck : decks) {
        const SolverDeck::ReadResult read = SolverDeck::read(deck.text);
        if (read.ok) positions.push_back(read.position());
    }
    const SolverLimits limits;
    std::printf("Peer decks (%zu) under every rule set, default budget (%lld states)\n", positions.size(),
                static_cast<long long>(limits.maxStates));
    for (int draw : {1, 3}) {
        for (int limit : {0, 1, 2, SolverRules::kUnlimited}) {
            PyramidSolver solver(SolverRules{draw, limit}, limits);
            std::vector<double> times;
            Tally tally;
            std::string undecided;
            size_t slowest = 0;
            for (size_t i = 0; i < positions.size(); ++i) {
                const auto start = std::chrono::steady_clock::now();
                const SolverResult result = solver.solve(positions[i]);
                times.push_back(millisSince(start));
                if (times.back() > times[slowest]) slowest = i;
                tally.add(result);
                if (result.verdict == SolverVerdict::Unknown) undecided += " " + std::to_string(i + 1);
            }
            const std::string title = "draw " + std::to_string(draw) + ", recycles " + limitName(limit);
            printSpread(title.c_str(), spreadOf(times));
            std::printf("  %-28s slowest deck %zu;", "", slowest + 1);
            tally.print();
            if (!undecided.empty()) std::printf("  %-28s undecided:%s\n", "", undecided.c_str());
        }
    }
    std::printf("\n");
}

void reportTable() {
    const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const DealTableCheck::Report report = DealTableCheck::check(DealTableCheck::builtInTable(), threads);
    long one = 0, three = 0, trials = 0;
    for (const auto& entry : report.tested) {
        one += entry.trials.drawOneWins;
        three += entry.trials.drawThreeWins;
        trials += entry.trials.trials;
    }
    std::printf(
        "Deal table: %zu game entries x %d random stocks: draw 1 won %ld/%ld, draw 3 won %ld/%ld; %zu "
        "failures\n",
        report.tested.size(), StockTrials::kTrials, one, trials, three, trials, report.failures.size());
    std::printf("  fixed entry 0: draw 1 %d/%d, draw 3 %d/%d; fixed entry 10: draw 1 %d/%d, draw 3 %d/%d\n",
                report.fixedZero.drawOneWins, report.fixedZero.trials, report.fixedZero.drawThreeWins,
                report.fixedZero.trials, report.fixedTen.drawOneWins, report.fixedTen.trials,
                report.fixedTen.drawThreeWins, report.fixedTen.trials);
    std::printf("  checked in %.2f s on %d threads\n\n", report.seconds, threads);
}

// One solve of a fresh random deal per iteration, reusing the solver as the dealer does.
void BM_SolveRandomDeal(benchmark::State& state) {
    PyramidSolver solver(SolverRules{static_cast<int>(state.range(0)), SolverRules::kUnlimited});
    std::vector<SolverPosition> deals;
    for (uint64_t seed = 1; seed <= 256; ++seed) deals.push_back(randomDeal(seed));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solver.solve(deals[next]).verdict);
        next = (next + 1) % deals.size();
    }
}
BENCHMARK(BM_SolveRandomDeal)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// A solver made for each deal, as a caller without a solver of its own pays.
void BM_SolveRandomDealFreshSolver(benchmark::State& state) {
    std::vector<SolverPosition> deals;
    for (uint64_t seed = 1; seed <= 256; ++seed) deals.push_back(randomDeal(seed));
    size_t next = 0;
    for (auto _ : state) {
        PyramidSolver solver(SolverRules{static_cast<int>(state.range(0)), SolverRules::kUnlimited},
                             SolverLimits{400'000, 0, 18});
        benchmark::DoNotOptimize(solver.solve(deals[next]).verdict);
        next = (next + 1) % deals.size();
    }
}
BENCHMARK(BM_SolveRandomDealFreshSolver)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    int deals = kDefaultDeals;
    bool shortest = true, rules = true, table = true;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--deals") == 0 && i + 1 < argc) {
            deals = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--no-shortest") == 0) {
            shortest = false;
        } else if (std::strcmp(argv[i], "--no-rules") == 0) {
            rules = false;
        } else if (std::strcmp(argv[i], "--no-table") == 0) {
            table = false;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            // Only the options: the benchmark library prints its own and ends the program.
            std::printf("bench_solver [--deals N] [--no-shortest] [--no-rules] [--no-table] [benchmark options]\n"
                        "  --deals N       random deals per draw mode (default %d)\n"
                        "  --no-shortest   skip the fewest-steps comparison with the peer's lengths\n"
                        "  --no-rules      skip the rule sets\n"
                        "  --no-table      skip the check of the built-in deal table\n",
                        kDefaultDeals);
            std::fflush(stdout);
            rest.push_back(argv[i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    // Before the long reports, so that the benchmark's own options (and --help) act at once.
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    reportRandomDeals(deals);
    std::printf("\n");
    reportPeerDecks();
    if (shortest) reportFewestSteps();
    if (rules) reportRuleSets();
    if (table) reportTable();
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
