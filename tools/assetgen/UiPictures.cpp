/*
 * Runs the picture writers one after another, handing each the same output directory to save into.
 */
#include "UiPictures.h"

#include "UiIcons.h"
#include "UiPanels.h"
#include "UiScenes.h"

namespace assetgen {

void writeUiPictures(OutputDir& out) {
    UiPanels::writeButtons(out);
    UiPanels::writeBoxes(out);
    UiIcons::writeGameIcons(out);
    UiIcons::writeLayoutIcons(out);
    UiScenes::write(out);
}

}  // namespace assetgen
