/*
 * Checks a deal table in two stages: first the text of its entries, then how the pyramids fare
 * when solved with random stocks. The checker collects failure lines instead of stopping at the
 * first bad entry, so one run reports many problems. Entries that parse go to the trial runner in
 * one batch, and a parallel list of indexes ties each result back to its entry. The two fixed
 * entries are solved and reported too, but their results are not held to the winning share.
 */
#include "game/PyramidSolverTableCheck.h"

#include <chrono>

#include "game/DealTable.h"
#include "game/PyramidSolverDeck.h"

namespace DealTableCheck {

namespace {

std::string entryName(int index) { return "entry " + std::to_string(index) + ": "; }

// Compares each pair of cards once; starting j after i keeps a card from being compared with
// itself.
bool distinct(const std::vector<Card>& pyramid) {
    for (size_t i = 0; i < pyramid.size(); ++i) {
        for (size_t j = i + 1; j < pyramid.size(); ++j) {
            if (pyramid[i] == pyramid[j]) return false;
        }
    }
    return true;
}

}  // namespace

// Entry 943 is left out here and is not picked up separately in check() either, so it gets no
// trials of its own.
bool isTested(int index) {
    return index >= DealTable::kFirstGames && index < DealTable::kSize && index != kFixedTen &&
           index != kFixedZeroCopy;
}

std::vector<std::string> checkFormat(const std::vector<std::string>& table) {
    std::vector<std::string> failures;
    if (table.size() != static_cast<size_t>(DealTable::kSize)) {
        failures.push_back("the table has " + std::to_string(table.size()) + " entries, not " +
                           std::to_string(DealTable::kSize));
        // The checks below index fixed positions up to the table's expected size, so a table of
        // another length must not reach them.
        return failures;
    }
    for (size_t i = 0; i < table.size(); ++i) {
        std::vector<Card> pyramid;
        std::string error;
        const int index = static_cast<int>(i);
        if (!SolverDeck::parseDealString(table[i], pyramid, error)) {
            failures.push_back(entryName(index) + error);
        } else if (!distinct(pyramid)) {
            failures.push_back(entryName(index) + "a card appears twice");
        }
    }
    for (int i = 0; i < DealTable::kFirstGames; ++i) {
        const int source = DealTable::kFirstGameSources[static_cast<size_t>(i)];
        // Copies are compared as text, so an entry naming the same cards in a different spelling
        // or order would still fail.
        if (table[static_cast<size_t>(i)] != table[static_cast<size_t>(source)]) {
            failures.push_back(entryName(i) + "is not a copy of entry " + std::to_string(source));
        }
    }
    if (table[0] != kFixedEntryZero) failures.push_back(entryName(0) + "is not the fixed first deal");
    if (table[kFixedTen] != kFixedEntryTen)
        failures.push_back(entryName(kFixedTen) + "is not the fixed deal");
    return failures;
}

// With 50 trials this asks for 50 wins in draw one and at least 45 in draw three. A run that was
// stopped early has too few trials and fails, whatever its share of wins.
bool keepsPromise(const StockTrialResult& trials) {
    return trials.trials >= StockTrials::kTrials && trials.drawOneWins == trials.trials &&
           trials.drawThreeWins >= kDrawThreeShare * trials.trials;
}

Report check(const std::vector<std::string>& table, int threads) {
    const auto start = std::chrono::steady_clock::now();
    Report report;
    report.failures = checkFormat(table);
    std::vector<std::vector<Card>> pyramids;
    std::vector<int> indexes;
    for (size_t i = 0; i < table.size(); ++i) {
        std::vector<Card> pyramid;
        std::string error;
        const int index = static_cast<int>(i);
        // Entries that fail the format were reported above; the trials take the others.
        if (!SolverDeck::parseDealString(table[i], pyramid, error) || !distinct(pyramid)) continue;
        if (isTested(index) || index == 0 || index == kFixedTen) {
            pyramids.push_back(pyramid);
            indexes.push_back(index);
        }
    }
    // Early stopping is off because the report prints real win counts and keepsPromise() needs the
    // full number of trials.
    const auto results = StockTrials::runAll(pyramids, StockTrials::kTrials, threads, false);
    for (size_t k = 0; k < results.size(); ++k) {
        // Skipped entries make positions in results differ from table indexes; results[k] belongs
        // to pyramids[k] and so to indexes[k].
        const int index = indexes[k];
        const StockTrialResult& r = results[k];
        if (index == 0) {
            report.fixedZero = r;
        } else if (index == kFixedTen) {
            report.fixedTen = r;
        } else {
            report.tested.push_back({index, r});
            // Stricter than the promise: 50 wins in draw one and 47 in draw three pass
            // keepsPromise() but do not count as perfect.
            if (r.drawOneWins == r.trials && r.drawThreeWins == r.trials) ++report.perfect;
            if (!keepsPromise(r)) {
                report.failures.push_back(entryName(index) + "won " + std::to_string(r.drawOneWins) + "/" +
                                          std::to_string(r.trials) + " in draw one and " +
                                          std::to_string(r.drawThreeWins) + "/" + std::to_string(r.trials) +
                                          " in draw three");
            }
        }
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

std::vector<std::string> builtInTable() {
    std::vector<std::string> table;
    for (int i = 0; i < DealTable::kSize; ++i) table.emplace_back(DealTable::entry(i));
    return table;
}

}  // namespace DealTableCheck
