#pragma once

#include <cstdint>
#include <optional>

// The kind of a board that opens over the game table. Its integer value travels as the object of
// "msgShowOptionBoard" and "msgShowOptionBoardWithOutEffect" (0, "no object", is the root options
// board). It lives with the hosts because a host opens boards too (the exit question on the
// back key or the window's close button); everything above names the kinds from here.
enum BoardKind : int {
    ROOT_OPTION = 0,
    BACK_DROP = 1,
    FRONT_STYLE = 2,
    BACK_STYLE = 3,
    STATISTICS = 4,
    WIN = 5,
    DAILY_CHALLENGE = 6,
    DAILY_CHALLENGE_HELP = 7,
    NETWORK_FAIL = 8,
    LANGUAGE_SELECT = 9,
    INVITE_DAILY_CHALLENGE = 10,
    RATE = 11,
    RATE_SUCCESS = 12,
    EXIT_GAME = 13,
    RESET_DATA = 14,
    INVITE_FRIEND = 15,
    INVITE_FRIEND_SIMPLE = 16,
    NEW_THEME_TIP = 17,
    INVITE_SUCCESS = 18,
    OTHER_RATE = 19,
    OTHER_RATE_SUCCESS = 20,
    HOW_TO_PLAY = 21,
    RULES = 22,  // the rules a player chooses (draw mode, recycles of the waste)
};

inline constexpr int kBoardKindCount = 23;

// The board kind a message object names; none outside 0 … 22.
[[nodiscard]] inline std::optional<BoardKind> boardKindOf(intptr_t object) {
    if (object < 0 || object >= kBoardKindCount) return std::nullopt;
    return static_cast<BoardKind>(object);
}
