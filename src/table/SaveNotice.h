#pragma once

#include <functional>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// Tells the player once per run, in their language, that the game cannot be saved (a read-only
// data folder, a full disk, a settings file held by another program): one line, placed by the
// table where it hides no playable card, that stays a few seconds and fades. Play goes on; nothing else changes.
class SaveNotice {
public:
    static constexpr const char* kName = "SaveNotice";
    static constexpr float kShowSeconds = 4.0f;
    static constexpr float kFadeSeconds = 0.5f;

    // Shows the line on the table when a save has failed and the player has not been told yet.
    // The table's placer gives the line's centre for its size.
    static void showIfRaised(engine::Node& table, const std::function<engine::Vec2(engine::Size)>& place);
};
