#pragma once

#include "screen/ScreenType.h"

// The player's orientation preference (0 automatic, 1 portrait, -1 landscape), kept under
// "strgScreenDirectionSelect" and handed to the host, and the layout the game table applies.
class Orientation {
public:
    // Created on first use: screen type portrait; the stored preference goes to the host.
    static Orientation* share();

    // Back to the portrait layout; the stored preference is read and handed over again.
    void init();
    // A new preference is stored and handed to the host; the current one changes nothing.
    void setSelectDic(int direction);

    [[nodiscard]] virtual ScreenType getScreenType() const { return screenType_; }
    virtual void setScreenType(ScreenType type) { screenType_ = type; }
    [[nodiscard]] virtual int getSelectDic() const { return selectDic_; }

    virtual ~Orientation() = default;

private:
    Orientation() = default;

    ScreenType screenType_ = ScreenType::Portrait;
    int selectDic_ = 0;
};
