/*
 * Hands out the build's PYRAMID_ settings through plain functions, so callers depend on the
 * declarations and need none of the PYRAMID_ names themselves.
 */
#include "host/BuildConfig.h"

namespace BuildConfig {

const char* version() { return PYRAMID_VERSION; }
const char* storeUrl() { return PYRAMID_STORE_URL; }
const char* supportMail() { return PYRAMID_SUPPORT_MAIL; }
const char* leaderboardScore() { return PYRAMID_LEADERBOARD_SCORE; }
const char* leaderboardTime() { return PYRAMID_LEADERBOARD_TIME; }
const char* leaderboardMoves() { return PYRAMID_LEADERBOARD_MOVES; }
const char* timeServiceUrl() { return PYRAMID_TIME_SERVICE_URL; }

}  // namespace BuildConfig
