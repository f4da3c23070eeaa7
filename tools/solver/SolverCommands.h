#pragma once

#include <string>
#include <vector>

#include "game/PyramidSolver.h"

// The options shared by the solving commands of pyramid-solver.
struct SolverOptions {
    SolverRules rules;
    SolverLimits limits;
    bool shortest = false;  // fewest steps instead of any win
};

// pyramid-solver solve: DECK is a file holding one deck, "-" for standard input, or the deck
// itself given as words. Prints the verdict and the moves of a win one per line.
int runSolve(const SolverOptions& options, const std::vector<std::string>& deck);
// pyramid-solver classify: one deck per line of FILE ("-" for standard input).
int runClassify(const SolverOptions& options, const std::string& file);

// The verdict as the tool prints it.
const char* verdictName(SolverVerdict verdict);
// Reads a whole file ("-" for standard input); false with a message when it cannot.
bool readText(const std::string& path, std::string& text, std::string& error);
