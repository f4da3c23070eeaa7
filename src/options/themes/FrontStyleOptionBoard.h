#pragma once

#include "engine/core/Ref.h"
#include "options/themes/ThemeBoard.h"

// The card front board: the two styles of card faces, shown by their preview pictures. Neither is
// ever locked; tapping one redraws every card in that style.
class FrontStyleOptionBoard : public ThemeBoard {
public:
    static constexpr int kItemCount = 2;

    // Null when the board cannot be built.
    static engine::RefPtr<FrontStyleOptionBoard> create(bool withEffect);

    FrontStyleOptionBoard();

    void select(int index) override;

protected:
    [[nodiscard]] int currentThemeId() const override;
};
