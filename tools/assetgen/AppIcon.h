#pragma once

#include "OutputDir.h"
#include "Picture.h"

namespace assetgen {

// The program's icon: a small pyramid of cards on green felt in a rounded square, drawn for
// each size the desktop's icon theme asks for (fewer, bolder cards at the smallest sizes).
class AppIcon {
public:
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
    // The size the program puts on its own window.
    static constexpr int kWindowSize = 64;

    [[nodiscard]] static Picture draw(int size);
};

// "icons/pyramid-16.png" ... "icons/pyramid-512.png".
void writeAppIcons(OutputDir& out);

}  // namespace assetgen
