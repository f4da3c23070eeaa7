#pragma once

#include "OutputDir.h"

namespace assetgen {

// Writes every "Pic/..." picture of the screens and boards: buttons, boxes, title bars, icons,
// crowns, stars, calendar cells, guide pages, logos and effects' pictures.
void writeUiPictures(OutputDir& out);

}  // namespace assetgen
