#pragma once

// Settings of the build (CMake cache variables), kept in one place instead of literals spread
// through the code.
namespace BuildConfig {

const char* version();
const char* storeUrl();
const char* supportMail();
const char* leaderboardScore();
const char* leaderboardTime();
const char* leaderboardMoves();
// The network time service of the daily challenge; "" when the build names none.
const char* timeServiceUrl();

}  // namespace BuildConfig
