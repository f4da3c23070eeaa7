#pragma once

#include "OutputDir.h"

namespace assetgen {

// Writes every picture of the card faces: background, ranks, suit marks and court pictures of
// both card-front styles, the start screen's aces, the style previews, the pile sites and the
// hint glow.
void writeCardPictures(OutputDir& out);

}  // namespace assetgen
