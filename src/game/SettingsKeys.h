#pragma once

#include <string>

// Every key of the settings store, with its exact text. Keys holding "%d" are formed with
// snprintf from the values named beside them (no leading zeros; full year). Defaults are those
// every reader passes.
namespace SettingsKeys {

// Counters and the running game's numbers stay within 0..kCounterLimit: a stored value outside
// (a damaged or edited store) reads as the nearest bound, and a count at the limit stays there.
inline constexpr int kCounterLimit = 999'999'999;
[[nodiscard]] int readCounter(const std::string& key);
// A stored value kept within 0..kCounterLimit.
[[nodiscard]] int counterWithin(int value);
// value + by, kept within 0..kCounterLimit (no overflow whatever the values).
[[nodiscard]] int counterPlus(int value, int by);

// Statistics and personal bests.
inline constexpr const char* kTotalPlayNum = "strgTotalPlayNum";                  // int 0
inline constexpr const char* kTotalWinNum = "strgTotalWinNum";                    // int 0
inline constexpr const char* kWinStreakNum = "strgWinSreakNum";                   // int 0
inline constexpr const char* kBestScoreOfWin = "strgBestScoreOfWin";              // int 0
inline constexpr const char* kBestTimeOfWin = "strgBestTimeOfWin";                // int 0 = none yet
inline constexpr const char* kBestMovesOfWin = "strgBestMovesOfWin";              // int 0 = none yet
inline constexpr const char* kCumulativeScoreOfWin = "strgCumulativeScoreOfWin";  // int 0

// The running game.
inline constexpr const char* kScoreOfLastGame = "strScoreOfLastGame";  // int 0
inline constexpr const char* kTimeOfLastGame = "strTimeOfLastGame";    // int 0
inline constexpr const char* kMovesOfLastGame = "strMovesOfLastGame";  // int 0
// The rules the running game is played by (GameRules::code(); -1 = saved before rules could be
// chosen: the chosen rules) and the recycles it has used.
inline constexpr const char* kRulesOfLastGame = "strRulesOfLastGame";        // int -1
inline constexpr const char* kRecyclesOfLastGame = "strRecyclesOfLastGame";  // int 0

// Dealing and the table.
inline constexpr const char* kNewGameNum = "strgNewGameNum";                          // int 0
inline constexpr const char* kDailyChallengeNum = "strgDailyChallengeNum";            // int 0
inline constexpr const char* kCurrentGameIsChallenge = "strgCurrentGameIsChallenge";  // bool false
inline constexpr const char* kEnterGameNum = "strgEnterGameNum";                      // int 0
inline constexpr const char* kIsShowHowToPlayBoard = "isShowHowToPlayBoard";          // bool true

// Per-day and per-month records.
inline constexpr const char* kBestScoreOfDayFormat = "Best_Score_%d_%d_%d";  // year, month, day; int 0
inline constexpr const char* kWinsOfDayFormat = "%d%d%d";                    // year, month, day; int 0
inline constexpr const char* kBestChallengeScoreOfMonthFormat = "Best_Challenge_Score_Of_%d_%d";  // int 0
inline constexpr const char* kBestDayOfMonthFormat = "Best_Day_%d_%d";  // year, month; int 1

// The daily challenge.
inline constexpr const char* kLastChallengeYear = "last_challenge_year";                   // int 2016
inline constexpr const char* kLastChallengeMonth = "last_challenge_month";                 // int 5
inline constexpr const char* kLastChallengeDay = "last_challenge_day";                     // int 1
inline constexpr const char* kIsChallengeSuccessFormat = "Is_Challenge_Success_%d_%d_%d";  // bool false
inline constexpr const char* kTotalChallengeSuccessNum = "strgTotalChallengeSuccessNum";   // int 0
inline constexpr const char* kLastChallengeHelpIdx = "strgLastChallengeHelpIdx";           // int 0
inline constexpr const char* kIsNotifyChallenge = "strgIsNotifyChallenge";                 // bool true
inline constexpr const char* kIsNotificationDailyChallengeFormat =
    "Is_notification_daily_challenge_%d_%d_%d";                             // bool false
inline constexpr const char* kPlayNumOfDayFormat = "Play_Num_Of_%d_%d_%d";  // int 0

// Player choices.
inline constexpr const char* kIsDraw3 = "st_is_draw_3";                                   // bool false
inline constexpr const char* kRecycleLimit = "st_recycle_limit";                          // int -1 = none
inline constexpr const char* kIsAutoHint = "st_is_auto_hint";                             // bool true
inline constexpr const char* kIsLeftHand = "st_is_left_hand";                             // bool false
inline constexpr const char* kIsWinnableSign = "st_is_winnable_sign";                     // bool true
inline constexpr const char* kIsSolverHint = "st_is_solver_hint";                         // bool true
inline constexpr const char* kIsSoundOn = "isSoundOn";                                    // bool true
inline constexpr const char* kScreenDirectionSelect = "strgScreenDirectionSelect";        // int 0
inline constexpr const char* kSelectLanguage = "strgSelectLanguage";                      // int 1
inline constexpr const char* kHasAlreadySelectLanguage = "strgHasAlreadySelectLanguage";  // bool false

// Themes and their locks.
inline constexpr const char* kGameBgId = "game_bg_id";                                     // int 1
inline constexpr const char* kCardBackId = "card_back_id";                                 // int 1
inline constexpr const char* kCardFaceId = "card_face_id";                                 // int 1
inline constexpr const char* kGameBgIsLockFormat = "st_game_bg_isLock_%d";                 // id; bool false
inline constexpr const char* kCardBackStyleIsLockFormat = "st_card_back_style_isLock_%d";  // id; bool false
inline constexpr const char* kGameBgIsNewFormat = "st_game_bg_is_new_%d";                  // id; bool false
inline constexpr const char* kCardBackIsNewFormat = "st_card_bark_is_new_%d";              // id; bool false
inline constexpr const char* kShowBackStyleBoardNum = "stShowBackStyleBoardNum";           // int 0

// Rating and invitations.
inline constexpr const char* kHasAlreadyRateUs = "strgHasAlreadyRateUs";  // bool false
inline constexpr const char* kTotalRateNum = "strgTotalRateNum";          // int 0
inline constexpr const char* kTotalInviteNum = "strgTotalInviteNum";      // int 0

// The defaults that are not 0 or false, shared by every reader of these keys.
inline constexpr bool kDefaultIsShowHowToPlayBoard = true;
inline constexpr int kDefaultBestDayOfMonth = 1;
inline constexpr int kDefaultLastChallengeYear = 2016;
inline constexpr int kDefaultLastChallengeMonth = 5;
inline constexpr int kDefaultLastChallengeDay = 1;
inline constexpr bool kDefaultIsNotifyChallenge = true;
inline constexpr bool kDefaultIsAutoHint = true;
inline constexpr bool kDefaultIsWinnableSign = true;
inline constexpr bool kDefaultIsSolverHint = true;
inline constexpr bool kDefaultIsSoundOn = true;
inline constexpr int kDefaultSelectLanguage = 1;
inline constexpr int kDefaultRecycleLimit = -1;  // recycles without limit
inline constexpr int kDefaultRulesOfLastGame = -1;
inline constexpr int kDefaultThemeId = 1;  // game_bg_id, card_back_id, card_face_id

// A key with "%d" conversions filled in, as snprintf forms it.
std::string formatKey(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace SettingsKeys
