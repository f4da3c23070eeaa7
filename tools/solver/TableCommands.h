#pragma once

#include <string>

// pyramid-solver generate-table: writes the source of the deal table (to outPath, or to
// standard output when it is empty), reporting progress and rates on standard error. The
// random-stock trials run on `threads` threads; the table written does not depend on it.
int runGenerateTable(const std::string& outPath, int threads);
// pyramid-solver verify-table: checks the built-in table; 0 when it verifies, 1 otherwise.
int runVerifyTable(int threads);
