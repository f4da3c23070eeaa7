/*
 * Fills in the ThemeBoard flow for card faces, with no lock test and no "new" marks, so every tap
 * stores a choice, moves the in-use sign and asks the table to redraw.
 */
#include "options/themes/FrontStyleOptionBoard.h"

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "screen/Themes.h"

namespace {

constexpr ThemeBoard::Setup kSetup{
    FRONT_STYLE,       "CardFrontStyle", FrontStyleOptionBoard::kItemCount, "card front style", 0.4f,
    "SelectCardFront", "CardFront%d"};

}  // namespace

engine::RefPtr<FrontStyleOptionBoard> FrontStyleOptionBoard::create(bool withEffect) {
    auto board = engine::makeRef<FrontStyleOptionBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

FrontStyleOptionBoard::FrontStyleOptionBoard() : ThemeBoard(kSetup) {}

void FrontStyleOptionBoard::select(int index) {
    const int id = index + 1;
    // Ids start at 1, so index 0 chooses face 1.
    Themes::share()->selectCardFace(id);
    resetInUseSignPos(id);
    engine::MessageBus::share()->post(Msg::kUpdateGameLayer);
}

int FrontStyleOptionBoard::currentThemeId() const { return Themes::share()->getCardFaceID(); }
