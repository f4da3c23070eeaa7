#pragma once

// Helpers of the screen tests: a design window of either orientation, the host telling it,
// frame stepping and taps at design points.

#include <memory>
#include <string>

#include "bridge/RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/View.h"
#include "table/CardSprite.h"

namespace testing_support {

// A view of width x height pixels with the design of the orientation (720 wide in portrait,
// 1280 in landscape, fixed width) and the card size that window gives; the director is reset.
inline void useDesignWindow(const std::string& name, float width, float height, bool portrait) {
    auto* director = engine::Director::share();
    director->reset();
    auto view = std::make_unique<engine::View>(name, engine::Size{width, height});
    view->setDesignResolutionSize(portrait ? 720 : 1280, portrait ? 1280 : 720,
                                  engine::ResolutionPolicy::FixedWidth);
    director->setView(std::move(view));
}

inline void answerPortrait(RecordingHost& host, bool portrait) {
    host.answer("isScreenOriatationPortrait", portrait ? "true" : "false");
}

// The host tells the orientation and the screen size in pixels.
inline void answerScreen(RecordingHost& host, float width, float height, bool portrait) {
    answerPortrait(host, portrait);
    host.answer("getScreenWidth", std::to_string(static_cast<int>(width)));
    host.answer("getScreenHeight", std::to_string(static_cast<int>(height)));
    CardSprite::setCardScaleAndSize();
}

// Frames that `seconds` of animation take at 60 frames a second, rounded up.
inline int framesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.999f); }

// A tap of the finger at a design point of the window.
inline void tap(engine::Vec2 where) {
    auto* touches = engine::Director::share()->getTouchDispatcher();
    touches->touchBegan(0, where);
    touches->touchEnded(0, where);
}

// The middle of a node in the window.
inline engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace testing_support
