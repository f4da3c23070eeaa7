#pragma once

#include "engine/core/Geometry.h"
#include "engine/ui/Widget.h"
#include "screen/BaseBoard.h"

class FontLabel;

// Asks for a rating: a line saying that rating unlocks card backs, five stars to touch and a
// hint under them. A star rates with that many stars (the first rating unlocks the card backs;
// four and five stars open the store page) and marks the player as having rated.
class RateBoard : public BaseBoard {
public:
    static constexpr const char* kBackgroundFile = "Pic/UI_play2.png";
    static constexpr engine::Size kBackgroundSize{640, 450};
    static constexpr const char* kStarFile = "Pic/UI-Icon-BlackStar-x48.png";
    static constexpr int kFirstStarTag = 100;
    static constexpr int kStarCount = 5;
    static constexpr const char* kInviteKey =
        "Please let us know what you think. You will unlock card back style as a gift.";
    static constexpr const char* kHintKey = "tap star to rate";

    using BaseBoard::init;
    bool init() override { return init(true); }
    // An opening (withEffect) reports the board as declined until a star is touched; the rebuild
    // after a turn is the same opening and reports nothing.
    bool init(bool withEffect);
    void initBg() override;

    // A star was touched; on the end of the touch it rates with the star's number.
    void menuRateCallBack(engine::Ref* star, engine::TouchEventType event);

    [[nodiscard]] FontLabel* getInviteLabel() const { return invite_; }
    [[nodiscard]] FontLabel* getHintLabel() const { return hint_; }

private:
    void addStars(engine::Size bg);

    FontLabel* invite_ = nullptr;
    FontLabel* hint_ = nullptr;
};
