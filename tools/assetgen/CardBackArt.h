#pragma once

#include "OutputDir.h"
#include "Picture.h"

namespace assetgen {

// The ten built-in card backs, each with its own colour and pattern, and the nine backdrops.
class CardBackArt {
public:
    static constexpr int kBackCount = 10;
    static constexpr int kBackdropCount = 9;
    static constexpr int kBackdropSize = 1024;

    // Card back 1..10, CardArt::kBackWidth x kBackHeight.
    [[nodiscard]] static Picture cardBack(int id);
    // Backdrop 1..9, kBackdropSize square.
    [[nodiscard]] static Picture backdrop(int id);
};

// "uiforms/ui/Card/Bg/Card-Back-BG-01.png" ... "-10.png".
void writeCardBacks(OutputDir& out);
// "uiforms/ui/GameBg/BG01.jpg" ... "BG09.jpg".
void writeBackdrops(OutputDir& out);

}  // namespace assetgen
