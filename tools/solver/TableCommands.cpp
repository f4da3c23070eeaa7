#include "TableCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "game/DealCode.h"
#include "game/DealTable.h"
#include "game/PyramidSolverDeck.h"
#include "game/PyramidSolverTableCheck.h"

namespace {

// The table is drawn from this seed so that every run writes the same file.
constexpr uint64_t kTableSeed = 20240611;
constexpr int kCandidatesPerRound = 512;
constexpr int kMaxCandidates = 200000;

struct Candidate {
    std::string deal;
    int drawThreeWins;
};

std::vector<Card> candidatePyramid(int number) {
    return DealDeck::shuffled(kTableSeed + static_cast<uint64_t>(number)).pyramid;
}

void printTrials(const char* name, const StockTrialResult& r) {
    std::fprintf(stderr, "%s: draw one %d/%d, draw three %d/%d%s\n", name, r.drawOneWins, r.trials,
                 r.drawThreeWins, r.trials, DealTableCheck::keepsPromise(r) ? "" : " (below the promise)");
}

// The rates the table reached and how the fixed entries fare.
void printReport(const DealTableCheck::Report& report, int threads) {
    long oneWins = 0, threeWins = 0, trials = 0, unknown = 0;
    int lowestThree = StockTrials::kTrials;
    for (const auto& entry : report.tested) {
        oneWins += entry.trials.drawOneWins;
        threeWins += entry.trials.drawThreeWins;
        trials += entry.trials.trials;
        unknown += entry.trials.unknown;
        lowestThree = std::min(lowestThree, entry.trials.drawThreeWins);
    }
    const double all = trials > 0 ? static_cast<double>(trials) : 1.0;
    std::fprintf(stderr, "%zu game entries tested with %d random stocks each\n", report.tested.size(),
                 StockTrials::kTrials);
    std::fprintf(stderr, "draw one won %ld/%ld (%.2f %%), draw three won %ld/%ld (%.2f %%), unknown %ld\n",
                 oneWins, trials, 100.0 * static_cast<double>(oneWins) / all, threeWins, trials,
                 100.0 * static_cast<double>(threeWins) / all, unknown);
    std::fprintf(
        stderr, "entries won with every stock in both modes: %d; fewest draw-three wins of an entry: %d/%d\n",
        report.perfect, lowestThree, StockTrials::kTrials);
    printTrials("fixed entry 0 (= 943)", report.fixedZero);
    printTrials("fixed entry 10", report.fixedTen);
    std::fprintf(stderr, "checked in %.2f s on %d threads\n", report.seconds, threads);
}

std::string tableSource(const std::vector<std::string>& table) {
    std::ostringstream out;
    out << "// The deal table, written by `pyramid-solver generate-table` (seed " << kTableSeed << ").\n"
        << "// Do not edit by hand; `pyramid-solver verify-table` checks it.\n\n"
        << "#include \"game/DealTable.h\"\n\n#include \"engine/platform/Log.h\"\n\nnamespace {\n\n"
        << "// clang-format off\nconstexpr const char* kEntries[DealTable::kSize] = {\n";
    for (size_t i = 0; i < table.size(); i += 2) {
        out << "    \"" << table[i] << "\",";
        if (i + 1 < table.size()) out << " \"" << table[i + 1] << "\",";
        out << "  // " << i << "\n";
    }
    out << "};\n// clang-format on\n\n}  // namespace\n\n"
        << "const char* DealTable::entry(int index) {\n"
        << "    if (index >= 0 && index < kSize) return kEntries[index];\n"
        << "    engine::Log::debug(\"[deal] no table entry %d\", index);\n"
        << "    return \"\";\n}\n";
    return out.str();
}

// Draws pyramids until there are enough that keep the promise, those won with every stock in
// both modes first.
std::vector<std::string> chooseDeals(int needed, int threads, std::set<std::string>& used, int& tried) {
    std::vector<std::string> perfect;
    std::vector<Candidate> good;
    for (tried = 0; static_cast<int>(perfect.size()) < needed && tried < kMaxCandidates;) {
        std::vector<std::vector<Card>> round;
        for (int k = 0; k < kCandidatesPerRound; ++k) round.push_back(candidatePyramid(tried + k));
        const auto results = StockTrials::runAll(round, StockTrials::kTrials, threads, true);
        for (size_t k = 0; k < round.size() && static_cast<int>(perfect.size()) < needed; ++k) {
            ++tried;
            if (!DealTableCheck::keepsPromise(results[k])) continue;
            const std::string deal = SolverDeck::dealString(round[k]);
            if (!used.insert(deal).second) continue;
            if (results[k].drawThreeWins == results[k].trials) {
                perfect.push_back(deal);
            } else {
                good.push_back({deal, results[k].drawThreeWins});
            }
        }
        std::fprintf(stderr, "%d pyramids tried, %zu won with every stock, %zu more within the promise\n",
                     tried, perfect.size(), good.size());
    }
    std::stable_sort(good.begin(), good.end(), [](const Candidate& a, const Candidate& b) {
        return a.drawThreeWins > b.drawThreeWins;
    });
    for (size_t i = 0; static_cast<int>(perfect.size()) < needed && i < good.size(); ++i)
        perfect.push_back(good[i].deal);
    return perfect;
}

}  // namespace

int runGenerateTable(const std::string& outPath, int threads) {
    const auto start = std::chrono::steady_clock::now();
    std::set<std::string> used = {DealTableCheck::kFixedEntryZero, DealTableCheck::kFixedEntryTen};
    int needed = 0;
    for (int i = DealTable::kFirstGames; i < DealTable::kSize; ++i)
        needed += DealTableCheck::isTested(i) ? 1 : 0;
    int tried = 0;
    const std::vector<std::string> deals = chooseDeals(needed, threads, used, tried);
    if (static_cast<int>(deals.size()) < needed) {
        std::fprintf(stderr, "pyramid-solver: only %zu of %d deals found in %d pyramids\n", deals.size(),
                     needed, tried);
        return 1;
    }
    std::vector<std::string> table(DealTable::kSize);
    table[DealTableCheck::kFixedTen] = DealTableCheck::kFixedEntryTen;
    table[DealTableCheck::kFixedZeroCopy] = DealTableCheck::kFixedEntryZero;
    for (int i = DealTable::kFirstGames, next = 0; i < DealTable::kSize; ++i) {
        if (DealTableCheck::isTested(i)) table[static_cast<size_t>(i)] = deals[static_cast<size_t>(next++)];
    }
    for (int i = 0; i < DealTable::kFirstGames; ++i) {
        table[static_cast<size_t>(i)] =
            table[static_cast<size_t>(DealTable::kFirstGameSources[static_cast<size_t>(i)])];
    }
    const DealTableCheck::Report report = DealTableCheck::check(table, threads);
    printReport(report, threads);
    for (const auto& failure : report.failures) std::fprintf(stderr, "pyramid-solver: %s\n", failure.c_str());
    if (!report.failures.empty()) return 1;

    const std::string source = tableSource(table);
    if (outPath.empty()) {
        std::fwrite(source.data(), 1, source.size(), stdout);
    } else {
        std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
        out << source;
        if (!out.flush()) {
            std::fprintf(stderr, "pyramid-solver: cannot write %s\n", outPath.c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "%d pyramids tried; table written in %.1f s\n", tried,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

int runVerifyTable(int threads) {
    const DealTableCheck::Report report = DealTableCheck::check(DealTableCheck::builtInTable(), threads);
    printReport(report, threads);
    for (const auto& failure : report.failures) std::printf("%s\n", failure.c_str());
    std::printf("%s\n",
                report.failures.empty() ? "the deal table verifies" : "the deal table does not verify");
    return report.failures.empty() ? 0 : 1;
}
