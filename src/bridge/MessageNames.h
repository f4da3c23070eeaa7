#pragma once

// The names of the messages on the message bus (engine::MessageBus), each spelt once for the
// folder that posts it and the folder that observes it. The texts are the phone app's and stay
// as they are: a host posts some of them by name.
namespace Msg {

// Posted by a host (the Java host through JNI, the desktop window).
inline constexpr const char* kClickAndroidReturnButton = "msgClickAndroidReturnButton";
inline constexpr const char* kExitGame = "msgExitGame";
inline constexpr const char* kShowNewThemeBoardDaily = "msgShowNewThemeBoardDaily";
inline constexpr const char* kSwitchScreen = "msgSwitchScreen";

// Posted by the game to itself.
inline constexpr const char* kChangeToNewTheme = "msgChangeToNewTheme";
inline constexpr const char* kConnectNetwork = "msgConnectNetwork";
inline constexpr const char* kDailyChallengeGameStart = "msgDailyChallengeGameStart";
inline constexpr const char* kGameEnterBackground = "msgGameEnterBackGround";
inline constexpr const char* kInviteFriendFrom = "msgInviteFriendFrom";
inline constexpr const char* kInviteSuccess = "msgInviteSuccess";
inline constexpr const char* kNewGame = "msgNewGame";
inline constexpr const char* kRateSuccess = "msgRateSuccess";
inline constexpr const char* kReplayGame = "msgReplayGame";
inline constexpr const char* kResetStatistics = "msgResetStaData";
// The player has chosen other rules (the options board shows them).
inline constexpr const char* kRulesChosen = "msgRulesChosen";
inline constexpr const char* kSelectCalendarDay = "msgSelectCalendarDay";
inline constexpr const char* kSetGameLayerTouchEnable = "msgSetGameLayerTouchEnable";
inline constexpr const char* kShowOptionBoard = "msgShowOptionBoard";
inline constexpr const char* kShowOptionBoardWithoutEffect = "msgShowOptionBoardWithOutEffect";
inline constexpr const char* kShowPlayBoard = "msgShowPlayBoard";
inline constexpr const char* kSwitchHandType = "msgSwitchHandType";
inline constexpr const char* kHintForGame = "msgTipForGame";
inline constexpr const char* kUndoForGame = "msgUndoForGame";
inline constexpr const char* kUpdateGameLayer = "msgUpdateGameLayer";
inline constexpr const char* kUpdateLanguage = "msgUpdateLanguage";
// The table's solver reads its switches again (its sign and hints; it decides in the running
// game's own rules).
inline constexpr const char* kUpdateSolverOptions = "msgUpdateSolverOptions";
inline constexpr const char* kWinBoardData = "msgWinBoardData";
inline constexpr const char* kWinDealGame = "msgWinDealGame";

}  // namespace Msg
