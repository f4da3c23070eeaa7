#pragma once

#include <span>

// Every text key a screen asks the language files for, with its exact text. A key is either the
// English text itself or an identifier; either way it is looked up byte for byte. Every language
// file under data/lang/ holds every key of allTextKeys() (a test checks each file).
namespace LangKeys {

// The game table: head labels and the stock caption.
inline constexpr const char* kScore = "score";
inline constexpr const char* kMoves = "moves";
inline constexpr const char* kTime = "time";
inline constexpr const char* kDraw = "draw";

// The bottom menu and the play board.
inline constexpr const char* kOptions = "options";
inline constexpr const char* kDaily = "daily";
inline constexpr const char* kPlay = "play";
inline constexpr const char* kHint = "hint";
inline constexpr const char* kUndo = "undo";
inline constexpr const char* kNewGameCaps = "NEW GAME";
inline constexpr const char* kReplayCaps = "REPLAY";
inline constexpr const char* kStatisticsCaps = "STATISTICS";
inline constexpr const char* kScoresCaps = "SCORES";
inline constexpr const char* kRankGame = "RankGame";
inline constexpr const char* kWiningDeal = "WiningDeal";

// The calendar: week day headings from Sunday, month names from January.
inline constexpr const char* kWeekDays[7] = {"Sun.", "Mon.", "Tues.", "Wed.", "Thur.", "Fri.", "Sat."};
inline constexpr const char* kMonths[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};

// The daily challenge board and its four help pages (colour mark-up is part of the key).
inline constexpr const char* kDailyChallenge = "daily challenge";
inline constexpr const char* kSolved = "solved";
inline constexpr const char* kUnsolved = "unsolved";
inline constexpr const char* kReceiveNotification = "Receive Notification";
inline constexpr const char* kDailyInformation = "daily information";
inline constexpr const char* kDailyHelpPages[4] = {
    "[000000]Every day a new special deal unlocks for you to play.[-]",
    "[000000]Beating any deal on the challenge will earn you a [ffaa00]crown[-] for that day.[-]",
    "[000000]But only one [ffaa00]platinum crown[-] will be left for the best day.[-]",
    "[000000]The more days of the month you play and win.the better your [ffaa00]trophy[-] will be.[-]",
};

// Reminders and the daily invitation board.
inline constexpr const char* kNotifyDailyChallenge = "New Daily Challenge is ready.";
inline constexpr const char* kNotifyThreeDaysLeave = "Free and no ads. Enjoy it please!!";
inline constexpr const char* kNotifyNoFinishGame = "You are running an unfinished game.";
inline constexpr const char* kLater = "Later";
inline constexpr const char* kOk = "OK";

// The statistics board and its reset confirmation.
inline constexpr const char* kGamesPlayed = "Games Played :";
inline constexpr const char* kGamesWon = "Games Won :";
inline constexpr const char* kWinningStreak = "Winning Streak:";
inline constexpr const char* kWinPercent = "Win % :";
inline constexpr const char* kBestMoves = "Best Moves :";
inline constexpr const char* kBestTime = "Best Time :";
inline constexpr const char* kBestScore = "Best Score :";
inline constexpr const char* kCumulativeScore = "Cumulative Score :";
inline constexpr const char* kResetCaps = "RESET";
inline constexpr const char* kAllStatisticsCaps = "ALL STATISTICS";
inline constexpr const char* kResetQuestion = "Are you sure you want to reset statistics?";
inline constexpr const char* kCancelCaps = "CANCEL";

// The win board.
inline constexpr const char* kGameScoreCaps = "GAME SCORE";
inline constexpr const char* kInviteButton = "Invite Button";
inline constexpr const char* kTodayBest = "Today Best :";
inline constexpr const char* kRecord = "Record :";

// The rating and invitation boards.
inline constexpr const char* kEnjoyingSolitaireQuestion = "Enjoying Solitaire?";
inline constexpr const char* kRateGift =
    "Please let us know what you think. You will unlock card back style as a gift.";
inline constexpr const char* kTapStarToRate = "tap star to rate";
inline constexpr const char* kRatePopText1 = "rate_pop_text_1";
inline constexpr const char* kRatePopText2 = "rate_pop_text_2";
inline constexpr const char* kRatePopText3 = "rate_pop_text_3";
inline constexpr const char* kRateIt = "Rate it";
inline constexpr const char* kIHaveAnIdea = "I have an idea";
inline constexpr const char* kNoThanks = "No thanks";
inline constexpr const char* kRateSuccessTitle = "Rate_Success_Title";
inline constexpr const char* kRateSuccessText = "Congratulation! Check new card back in option";
inline constexpr const char* kInviteSuccessText = "Congratulation! Check new Backdrop in option";
inline constexpr const char* kInviteFriends = "Invite Friends";
inline constexpr const char* kInviteToUnlock = "Invite Friends to unlock new Backdrop style?";

// Board titles and the theme boards.
inline constexpr const char* kBackdrop = "backdrop";
inline constexpr const char* kCardFrontStyle = "card front style";
inline constexpr const char* kCardBackStyle = "card back style";
inline constexpr const char* kNetworkFailTitle = "Network_fail_title";
inline constexpr const char* kNetworkFailInfo = "NetworkFailInfo";
inline constexpr const char* kSelectLanguage = "selectLanguage";
inline constexpr const char* kEnjoyingSolitaire = "Enjoying_Solitaire";
inline constexpr const char* kHowToPlay = "How To Play";
inline constexpr const char* kNewBackdropCaps = "NEW BACKDROP";
inline constexpr const char* kChangeToNewBackdrop = "change to new backdrop?";

// The rules board.
inline constexpr const char* kFaceCardRanks = "face_card_ranks_text";
inline constexpr const char* kMatchTheseCards = "match_these_cards_text";
inline constexpr const char* kWelcome = "welcome_text";
inline constexpr const char* kCanYouClearBoard = "can_you_clear_board_text";
inline constexpr const char* kFindPairsThat = "find_pairsthat_text";

// The root options board.
inline constexpr const char* kSound = "sound";
inline constexpr const char* kFrontStyle = "front style";
inline constexpr const char* kBackStyle = "back style";
inline constexpr const char* kContactUs = "ContactUs";
inline constexpr const char* kOrientation = "Orientation";
inline constexpr const char* kAuto = "auto";
inline constexpr const char* kPortrait = "Portrait";
inline constexpr const char* kLandscape = "Landscape";

// The solver at the table: the sign in the head band, the dead-end notices and their offers,
// the two switches of the options board and the deal code.
inline constexpr const char* kWinnable = "winnable";
inline constexpr const char* kNotWinnable = "not winnable";
inline constexpr const char* kNoWinningLineLeft = "No winning line left";
inline constexpr const char* kUndoToLastWinnable = "Undo to the last winnable position";
inline constexpr const char* kNoMovesLeft = "No moves left";
inline constexpr const char* kWinnableSign = "winnable sign";
inline constexpr const char* kWinningHints = "winning hints";
inline constexpr const char* kDealCode = "deal code";
// The rules a player chooses (the rules board, the recycles left beside the waste, the dead end
// of a game with no recycle left) and game numbers.
inline constexpr const char* kRules = "Rules";
inline constexpr const char* kEasy = "Easy";
inline constexpr const char* kClassic = "Classic";
inline constexpr const char* kExpert = "Expert";
inline constexpr const char* kOwnRules = "Own rules";
inline constexpr const char* kDrawOneCard = "Draw 1 card";
inline constexpr const char* kDrawThreeCards = "Draw 3 cards";
inline constexpr const char* kRecycles = "Recycles";
inline constexpr const char* kUnlimited = "Unlimited";
inline constexpr const char* kNoRecycle = "None";
inline constexpr const char* kFromNextGame = "Applies from the next game";
inline constexpr const char* kRecyclesLeft = "Recycles left: %d";
inline constexpr const char* kNoMovesNoRecycle = "No moves left: no recycle remains";
inline constexpr const char* kGameNumber = "Game number";
inline constexpr const char* kPlayGameNumber = "Play game number";
inline constexpr const char* kNotAGameNumber = "Not a game number";
// The "%d" of kRecyclesLeft is replaced by the count (never given to printf).
inline constexpr const char* kCountMark = "%d";
// The exit board: its title and the answer that leaves (the other is kCancelCaps).
inline constexpr const char* kExitGame = "Exit Game";
inline constexpr const char* kYesCaps = "YES";
inline constexpr const char* kExitQuestion = "exit_question";
// How a date is written (screen/DateText).
inline constexpr const char* kDatePattern = "date_pattern";
inline constexpr const char* kDateMonths = "date_months";
inline constexpr const char* kDateDayOne = "date_day_one";
// The options board: the words of the left-hand switch, the deal code's copy.
inline constexpr const char* kLeftHand = "left hand";
inline constexpr const char* kCopy = "Copy";
inline constexpr const char* kCopied = "Copied";
// The invitation's own text, and what the invitation boards say when it went to the clipboard
// or nowhere.
inline constexpr const char* kInviteText = "invite_text";
inline constexpr const char* kInviteCopied = "invite_copied";
inline constexpr const char* kInviteFailed = "invite_failed";

// The table's notice when the game cannot be saved.
inline constexpr const char* kCannotSave = "cannotSave";

// The desktop program's window title.
inline constexpr const char* kWindowTitle = "window_title";

// Display names in data/lang/LanguageList.xml: "language_%d" with the list index + 1 (1 … 11).
inline constexpr const char* kLanguageNameFormat = "language_%d";

// Every key above (the week days, months and help pages one by one), each once.
std::span<const char* const> allTextKeys();

}  // namespace LangKeys
