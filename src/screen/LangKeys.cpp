/*
 * Gathers the text keys of the header into one constant table and hands it out as a read-only
 * view, so that code can walk all the keys without naming them. The table's length is deduced from
 * its entries, so adding a key needs no count changed. The week days, months and help pages are
 * entered element by element: an array that grows in the header needs its new element added here
 * as well. kCountMark and kLanguageNameFormat stay out, being a mark inside another text and a
 * pattern for the names in the language list.
 */
#include "screen/LangKeys.h"

#include <array>

namespace LangKeys {

namespace {

// Kept in the order of the header so that a key added there is easy to add here too; the
// language-file test fails for a key that is in a file but missing from this list.
// clang-format off
constexpr std::array kAll = {
    kScore, kMoves, kTime, kDraw,
    kOptions, kDaily, kPlay, kHint, kUndo, kNewGameCaps, kReplayCaps, kStatisticsCaps, kScoresCaps,
    kRankGame, kWiningDeal,
    kWeekDays[0], kWeekDays[1], kWeekDays[2], kWeekDays[3], kWeekDays[4], kWeekDays[5], kWeekDays[6],
    kMonths[0], kMonths[1], kMonths[2], kMonths[3], kMonths[4], kMonths[5],
    kMonths[6], kMonths[7], kMonths[8], kMonths[9], kMonths[10], kMonths[11],
    kDailyChallenge, kSolved, kUnsolved, kReceiveNotification, kDailyInformation,
    kDailyHelpPages[0], kDailyHelpPages[1], kDailyHelpPages[2], kDailyHelpPages[3],
    kNotifyDailyChallenge, kNotifyThreeDaysLeave, kNotifyNoFinishGame, kLater, kOk,
    kGamesPlayed, kGamesWon, kWinningStreak, kWinPercent, kBestMoves, kBestTime, kBestScore,
    kCumulativeScore, kResetCaps, kAllStatisticsCaps, kResetQuestion, kCancelCaps,
    kGameScoreCaps, kInviteButton, kTodayBest, kRecord,
    kEnjoyingSolitaireQuestion, kRateGift, kTapStarToRate, kRatePopText1, kRatePopText2, kRatePopText3,
    kRateIt, kIHaveAnIdea, kNoThanks, kRateSuccessTitle, kRateSuccessText, kInviteSuccessText,
    kInviteFriends, kInviteToUnlock,
    kBackdrop, kCardFrontStyle, kCardBackStyle, kNetworkFailTitle, kNetworkFailInfo, kSelectLanguage,
    kEnjoyingSolitaire, kHowToPlay, kNewBackdropCaps, kChangeToNewBackdrop,
    kFaceCardRanks, kMatchTheseCards, kWelcome, kCanYouClearBoard, kFindPairsThat,
    kSound, kFrontStyle, kBackStyle, kContactUs, kOrientation, kAuto, kPortrait, kLandscape,
    kWinnable, kNotWinnable, kNoWinningLineLeft, kUndoToLastWinnable, kNoMovesLeft, kWinnableSign,
    kWinningHints, kDealCode,
    kCannotSave, kWindowTitle,
    kExitGame, kYesCaps, kExitQuestion,
    kDatePattern, kDateMonths, kDateDayOne,
    kRules, kEasy, kClassic, kExpert, kOwnRules, kDrawOneCard, kDrawThreeCards, kRecycles,
    kUnlimited, kNoRecycle, kFromNextGame, kRecyclesLeft, kNoMovesNoRecycle, kGameNumber, kPlayGameNumber, kNotAGameNumber,
    kLeftHand, kCopy, kCopied, kInviteText, kInviteCopied, kInviteFailed,
};
// clang-format on

}  // namespace

// The view points straight into the constant table, which lives as long as the program, so a
// caller may keep it and need not free anything. Keys come in the table's order, which is not
// sorted.
std::span<const char* const> allTextKeys() { return kAll; }

}  // namespace LangKeys
