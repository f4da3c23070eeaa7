/*
 * Turns deck text into solver verdicts for two commands, one deck at a time or one deck per line.
 * Both load text through readText, parse it with SolverDeck::read and pass the position to
 * solveWith, which picks the search. Verdicts go to stdout, while errors and the search statistics
 * go to stderr, so stdout can be piped on. The return values serve as exit statuses, with 2 for
 * input that cannot be used at all.
 */
#include "SolverCommands.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/PyramidSolverDeck.h"

const char* verdictName(SolverVerdict verdict) {
    switch (verdict) {
        case SolverVerdict::Winnable:
            return "winnable";
        case SolverVerdict::Unwinnable:
            return "unwinnable";
        case SolverVerdict::Unknown:
            return "unknown";
        case SolverVerdict::Invalid:
            return "invalid";
    }
    return "unknown";
}

// Sets error only on failure. Standard input always counts as success, so an empty stream gives an
// empty text and is left for the deck parser to judge.
bool readText(const std::string& path, std::string& text, std::string& error) {
    if (path == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = all.str();
        return true;
    }
    struct stat info {};
    // Only regular files pass, so a directory or a named pipe gets the same message as a missing
    // path.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": no such file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

namespace {

SolverResult solveWith(PyramidSolver& solver, const SolverOptions& options, const SolverPosition& position) {
    return options.shortest ? solver.solveShortest(position) : solver.solve(position);
}

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The first tab-separated column, without a carriage return.
std::string firstColumn(const std::string& line) {
    std::string column = line.substr(0, line.find('\t'));
    // getline removes only the newline, so a CRLF line without a tab still ends in a carriage
    // return here; with a tab, it went away with the later columns.
    if (!column.empty() && column.back() == '\r') column.pop_back();
    return column;
}

// The column must not be blank, or start would be npos and substr would throw. The test depends on
// the wording of SolverDeck::read's error, so a change to that message must be made here too.
bool startsWithCard(const std::string& column) {
    const size_t start = column.find_first_not_of(" \t");
    const std::string word = column.substr(start, column.find_first_of(" |", start) - start);
    return SolverDeck::read(word).error.find("is not a card") == std::string::npos;
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

int runSolve(const SolverOptions& options, const std::vector<std::string>& deck) {
    std::string text, error, name = "deck";
    // A single argument that names no regular file is taken as deck text, so a mistyped path is
    // reported as a deck error.
    if (deck.size() == 1 && (deck[0] == "-" || isFile(deck[0]))) {
        name = deck[0] == "-" ? "stdin" : deck[0];
        if (!readText(deck[0], text, error)) {
            std::fprintf(stderr, "pyramid-solver: %s\n", error.c_str());
            return 2;
        }
    } else {
        for (const auto& word : deck) text += word + " ";
    }
    const SolverDeck::ReadResult read = SolverDeck::read(text);
    if (!read.ok) {
        std::fprintf(stderr, "pyramid-solver: %s: %s\n", name.c_str(), read.error.c_str());
        return 2;
    }
    PyramidSolver solver(options.rules, options.limits);
    const SolverResult result = solveWith(solver, options, read.position());
    std::printf("%s", verdictName(result.verdict));
    if (result.verdict == SolverVerdict::Winnable) std::printf(" in %zu steps", result.moves.size());
    std::printf("\n");
    for (const auto& move : result.moves) std::printf("%s\n", moveText(move).c_str());
    std::fprintf(stderr, "states %lld, memory %.1f MB\n", static_cast<long long>(result.states),
                 static_cast<double>(result.memoryBytes) / 1e6);
    // Unwinnable and unknown are valid answers and return 0.
    return result.verdict == SolverVerdict::Invalid ? 2 : 0;
}

int runClassify(const SolverOptions& options, const std::string& file) {
    std::string text, error;
    if (!readText(file, text, error)) {
        std::fprintf(stderr, "pyramid-solver: %s\n", error.c_str());
        return 2;
    }
    PyramidSolver solver(options.rules, options.limits);
    std::istringstream lines(text);
    std::string line;
    int number = 0, winnable = 0, unwinnable = 0, unknown = 0, bad = 0;
    while (std::getline(lines, line)) {
        // Blank lines and a header are counted too, so that the number given to the parser matches
        // the line in the file.
        ++number;
        const std::string column = firstColumn(line);
        if (blank(column)) continue;
        const SolverDeck::ReadResult read = SolverDeck::read(column, number);
        if (!read.ok) {
            // A first line that does not even start with a card is a header.
            if (number == 1 && !startsWithCard(column)) {
                continue;
            }
            std::fprintf(stderr, "pyramid-solver: %s: %s\n", file.c_str(), read.error.c_str());
            // A bad line prints nothing to stdout and does not stop the run; it only turns the
            // final status into 1.
            ++bad;
            continue;
        }
        const SolverResult result = solveWith(solver, options, read.position());
        switch (result.verdict) {
            case SolverVerdict::Winnable:
                ++winnable;
                break;
            case SolverVerdict::Unwinnable:
                ++unwinnable;
                break;
            default:
                ++unknown;
                break;
        }
        if (options.shortest && result.verdict == SolverVerdict::Winnable) {
            std::printf("winnable %zu\n", result.moves.size());
        } else {
            std::printf("%s\n", verdictName(result.verdict));
        }
    }
    std::printf("winnable %d unwinnable %d unknown %d\n", winnable, unwinnable, unknown);
    return bad > 0 ? 1 : 0;
}
