#pragma once

#include "OutputDir.h"

namespace assetgen {

// The larger pictures: the company logo, the game's title and its light, the game logo, the
// row-cleared banner, the four daily-challenge guide pages and the particle textures.
class UiScenes {
public:
    static void write(OutputDir& out);
};

}  // namespace assetgen
