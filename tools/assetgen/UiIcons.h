#pragma once

#include "OutputDir.h"
#include "Picture.h"

namespace assetgen {

// Icons and small pictures: crowns, stars, arrows, the replay mark, calendar cells, trophies,
// and the icons the layouts put on their buttons.
class UiIcons {
public:
    // Pictures the game code names itself.
    static void writeGameIcons(OutputDir& out);
    // Icons and signs for the layout files (see tools/assetgen/README.md).
    static void writeLayoutIcons(OutputDir& out);

    // level 1 bronze, 2 gold, 3 platinum; 0 the greyed "not yet" crown.
    [[nodiscard]] static Picture crown(int level, int size);
    // level 1 bronze, 2 silver, 3 gold.
    [[nodiscard]] static Picture trophy(int level, int size);
};

}  // namespace assetgen
