#include "options/themes/ThemeBoards.h"

#include "options/themes/BackDropBoard.h"
#include "options/themes/BackStyleOptionBoard.h"
#include "options/themes/FrontStyleOptionBoard.h"
#include "options/themes/NewThemeTipBoard.h"
#include "screen/BoardStack.h"

namespace {

// Both opening handlers make the theme boards with their effect, also when the device has turned:
// the layout drops in again while the board itself stands still.
template <class Board>
BoardStack::BoardFactory factoryOf() {
    return [](bool /*withEffect*/) -> engine::RefPtr<BaseBoard> { return Board::create(true); };
}

}  // namespace

void registerThemeBoards() {
    BoardStack* manager = BoardStack::share();
    manager->setBoardFactory(BACK_DROP, factoryOf<BackDropBoard>());
    manager->setBoardFactory(FRONT_STYLE, factoryOf<FrontStyleOptionBoard>());
    manager->setBoardFactory(BACK_STYLE, factoryOf<BackStyleOptionBoard>());
    manager->setBoardFactory(NEW_THEME_TIP, factoryOf<NewThemeTipBoard>());
}
