#pragma once

#include <string>

#include "OutputDir.h"

namespace assetgen {

// Bakes "fonts/tarnquil_pictographic.fnt" (every character of the language files plus Latin,
// Cyrillic and punctuation) and "EurostileBold.fnt" (digits for the calendar) as AngelCode text
// fonts with PNG pages.
void writeBitmapFonts(OutputDir& out, const std::string& langDir);

}  // namespace assetgen
