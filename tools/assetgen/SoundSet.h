#pragma once

#include "OutputDir.h"

namespace assetgen {

// Synthesises the twelve sound effects and writes them under "sound/": MP3 through lame where
// the name ends in .mp3, WAV where it ends in .wav.
void writeSounds(OutputDir& out);

}  // namespace assetgen
