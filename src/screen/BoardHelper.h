#pragma once

#include <string>

#include "engine/core/Node.h"

// Small helpers of the boards and the saved-game code: a touch blocker, the dark backdrop behind
// a modal board, and the writable directory. Each node operation does nothing for a null node.
class BoardHelper {
public:
    // Adds to `node` an invisible menu at its origin holding one item of three window widths by
    // three window heights centred there: the menu swallows every touch on it, so nothing below
    // receives touches.
    static void separateTouch(engine::Node* node);
    // Adds to `node`, behind its other children (z -1), black at alpha 180 over six window widths
    // by six window heights from (-3 widths, -3 heights): the screen is dimmed wherever the node
    // sits.
    static void addDarkLayer(engine::Node* node);
    // The writable directory, ending in "/".
    static std::string getDocPath();

    static constexpr uint8_t kDarkAlpha = 180;
};
