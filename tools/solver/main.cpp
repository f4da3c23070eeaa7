// pyramid-solver: solves decks, classifies files of decks, and builds and checks the game's
// table of winning deals.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "SolverCommands.h"
#include "TableCommands.h"

namespace {

constexpr const char* kUsage =
    "usage: pyramid-solver solve [--draw 1|3] [--recycles N|unlimited] [--shortest] [--states N] DECK\n"
    "       pyramid-solver classify [--draw 1|3] [--recycles N|unlimited] [--shortest] [--states N] FILE\n"
    "       pyramid-solver generate-table [--out FILE] [--threads N]\n"
    "       pyramid-solver verify-table [--threads N]\n"
    "\n"
    "DECK is a file, \"-\" for standard input, or the cards themselves: 52 two-letter cards\n"
    "(rank A23456789TJQK, suit cdhs), the pyramid from its top row, then the stock from its top\n"
    "card; or a deal string (\"3-12 |3-7 3-6 |...\") followed by the 24 stock cards.\n";

// Prints the problem, if there is one, then the usage text, both on standard error. The result is
// always 2, so main can return it directly and a bad command line stays distinct from the 0 and 1
// of verify-table.
int usage(const char* problem) {
    if (problem != nullptr) std::fprintf(stderr, "pyramid-solver: %s\n", problem);
    std::fputs(kUsage, stderr);
    return 2;
}

// Accepts text only when strtoll consumes all of it and the number lies in low..high: "12x" fails
// because end stops at the x. An overflowing number is clamped to the long long limits, so the
// range check rejects it for the bounds used here. value is overwritten even on failure.
bool parseCount(const std::string& text, long long low, long long high, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end != nullptr && *end == '\0' && value >= low && value <= high;
}

// Reads the options of solve and classify; the other words are left in rest.
bool parseSolverOptions(const std::vector<std::string>& args, SolverOptions& options,
                        std::vector<std::string>& rest, std::string& problem) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        long long value = 0;
        if (arg == "--shortest") {
            options.shortest = true;
        } else if (arg == "--draw") {
            // hasValue is tested first so that args[i + 1] is never read past the end. The comma
            // expression stores the message, then returns false.
            if (!hasValue || (args[i + 1] != "1" && args[i + 1] != "3"))
                return problem = "--draw takes 1 or 3", false;
            // The increment steps over the value, so the loop does not take it for a deck word.
            options.rules.drawCount = args[++i] == "3" ? 3 : 1;
        } else if (arg == "--recycles") {
            if (hasValue && args[i + 1] == "unlimited") {
                options.rules.recycleLimit = SolverRules::kUnlimited;
                ++i;
            } else if (hasValue && parseCount(args[i + 1], 0, 1000000, value)) {
                // The cast cannot lose anything, since parseCount capped the value at 1000000.
                options.rules.recycleLimit = static_cast<int>(value);
                ++i;
            } else {
                return problem = "--recycles takes a number or \"unlimited\"", false;
            }
        } else if (arg == "--states") {
            if (!hasValue || !parseCount(args[i + 1], 1, 4000000000LL, value))
                return problem = "--states takes a count", false;
            options.limits.maxStates = value;
            ++i;
        } else if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
            return problem = "unknown option " + arg, false;
        } else {
            rest.push_back(arg);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage(nullptr);
    const std::string command = argv[1];
    // With argc of at least 2 this range is valid, and it is empty when only the command was
    // given.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "solve" || command == "classify") {
        SolverOptions options;
        // Set before the options are parsed, so an explicit --states still overrides it.
        if (command == "classify") options.limits.maxStates = 20'000'000;
        std::vector<std::string> rest;
        std::string problem;
        if (!parseSolverOptions(args, options, rest, problem)) return usage(problem.c_str());
        if (rest.empty()) return usage(command == "solve" ? "solve needs a DECK" : "classify needs a FILE");
        // solve passes on every remaining word, so the cards may be given as separate arguments.
        if (command == "solve") return runSolve(options, rest);
        if (rest.size() != 1) return usage("classify takes one FILE");
        return runClassify(options, rest[0]);
    }
    if (command == "generate-table" || command == "verify-table") {
        std::string out;
        // hardware_concurrency may return 0 when the count is unknown; max turns that into one
        // thread.
        long long threads = std::max(1u, std::thread::hardware_concurrency());
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--out" && i + 1 < args.size() && command == "generate-table") {
                out = args[++i];
            } else if (args[i] == "--threads" && i + 1 < args.size() &&
                       parseCount(args[i + 1], 1, 256, threads)) {
                ++i;
            } else {
                // Also reached when a value is absent or out of range, as in "--threads 0". The
                // temporary string lives until usage returns.
                return usage((command + " does not take " + args[i]).c_str());
            }
        }
        if (command == "verify-table") return runVerifyTable(static_cast<int>(threads));
        return runGenerateTable(out, static_cast<int>(threads));
    }
    if (command == "--help" || command == "-h" || command == "help") {
        // Requested help is a success, so it goes to standard output with status 0.
        std::fputs(kUsage, stdout);
        return 0;
    }
    return usage(("unknown command " + command).c_str());
}
