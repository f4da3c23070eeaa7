#pragma once

// The layout applied to the game table.
enum class ScreenType : int {
    Portrait = 0,
    Landscape = 1,
};
