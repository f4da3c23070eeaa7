#pragma once

#include "OutputDir.h"
#include "Picture.h"

namespace assetgen {

// Stretchable pictures: buttons, boxes, board backgrounds and title bars. They are drawn for
// nine-slicing: corners fit inside the outer thirds, the middle third is plain and stretches.
class UiPanels {
public:
    // The five button colours, in both spellings the screens use, normal and pressed.
    static void writeButtons(OutputDir& out);
    // Boxes, board backgrounds, title bars, the close button, the grey exit-board pieces.
    static void writeBoxes(OutputDir& out);

    [[nodiscard]] static Picture button(Rgb colour, bool pressed);
};

}  // namespace assetgen
