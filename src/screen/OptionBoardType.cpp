#include "screen/OptionBoardType.h"

namespace {

// By kind; several boards borrow another board's title, as the language files have it.
constexpr const char* kTitleKeys[kOptionBoardTypeCount] = {
    "options",              // ROOT_OPTION
    "backdrop",             // BACK_DROP
    "card front style",     // FRONT_STYLE
    "card back style",      // BACK_STYLE
    "STATISTICS",           // STATISTICS
    "GAME SCORE",           // WIN
    "daily challenge",      // DAILY_CHALLENGE
    "daily information",    // DAILY_CHALLENGE_HELP
    "Network_fail_title",   // NETWORK_FAIL
    "selectLanguage",       // LANGUAGE_SELECT
    "daily challenge",      // INVITE_DAILY_CHALLENGE
    "Enjoying Solitaire?",  // RATE
    "Rate_Success_Title",   // RATE_SUCCESS
    "Enjoying_Solitaire",   // EXIT_GAME
    "Enjoying_Solitaire",   // RESET_DATA
    "Invite Friends",       // INVITE_FRIEND
    "Invite Friends",       // INVITE_FRIEND_SIMPLE
    "Invite Friends",       // NEW_THEME_TIP
    "Invite Friends",       // INVITE_SUCCESS
    "Invite Friends",       // OTHER_RATE
    "Rate it",              // OTHER_RATE_SUCCESS
    "How To Play",          // HOW_TO_PLAY
    "Rules",                // RULES
};

}  // namespace

std::optional<OptionBoardType> optionBoardTypeOf(intptr_t object) {
    if (object < 0 || object >= kOptionBoardTypeCount) return std::nullopt;
    return static_cast<OptionBoardType>(object);
}

const char* optionBoardTitleKey(OptionBoardType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kOptionBoardTypeCount ? kTitleKeys[index] : "";
}
