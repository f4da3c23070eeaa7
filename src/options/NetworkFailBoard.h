#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"
#include "screen/BaseBoard.h"

// The message that the network time could not be fetched for the daily challenge: a box with
// the explanation and an "OK" button that closes it. The framework's own background and title
// stay hidden; the box is the layout's.
class NetworkFailBoard : public BaseBoard {
public:
    static constexpr const char* kLayoutName = "SceneOK";
    // The explanation wraps at this share of the board's background width.
    static constexpr float kInfoWidthShare = 0.85f;

    static engine::RefPtr<NetworkFailBoard> create(bool withEffect);
    using BaseBoard::init;
    // With the effect the layout drops in from one window height above.
    virtual bool init(bool withEffect);
    void initRootCSBNode();
    void handleButton();
    void updateLanguage();
    void btnCloseCallBack(engine::Ref* sender, engine::TouchEventType type);
    void closeEffect() override;
};
