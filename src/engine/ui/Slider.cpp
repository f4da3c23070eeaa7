/*
 * Maps a finger's x position to a whole percentage and draws the pictures from that one number.
 * Both touch hooks, which Widget calls once a touch is claimed, end in followFinger, which stores
 * through setPercent and then calls the handler; draw reads percent_ afresh each time.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<Slider> Slider::create() {
    auto slider = makeRef<Slider>();
    slider->setTouchEnabled(true);
    return slider;
}

Slider::Slider() = default;

bool Slider::loadBarTexture(const std::string& file) {
    const bool ok = bar_.load(file);
    // Runs after a failed load too: the empty picture's zero size then becomes the content size of
    // an adapting slider.
    adaptTo(bar_.pictureSize());
    return ok;
}

bool Slider::loadProgressBarTexture(const std::string& file) { return progress_.load(file); }

bool Slider::loadSlidBallTexture(const std::string& file) { return ball_.load(file); }

void Slider::setScale9Enabled(bool enabled, const Rect& capInsets) {
    bar_.setScale9(enabled, capInsets);
    progress_.setScale9(enabled, capInsets);
    markDirty();
}

void Slider::setPercent(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent == percent_) return;
    percent_ = percent;
    markDirty();
}

void Slider::onTouchDown(Touch& touch) { followFinger(touch); }

void Slider::onTouchDrag(Touch& touch) { followFinger(touch); }

void Slider::followFinger(Touch& touch) {
    const float width = getContentSize().width;
    if (width <= 0) return;
    const float x = convertToNodeSpace(touch.getLocation()).x;
    // At width 200, x = 50 gives 25, and x = -10 gives -5, held at 0.
    const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100)), 0, 100);
    if (percent == percent_) return;
    setPercent(percent);
    if (!eventHandler_) return;
    // The handler may drop the last reference to the slider or replace eventHandler_, so both are
    // kept alive for the call.
    RefPtr<Slider> keep(this);
    EventHandler handler = eventHandler_;
    handler(this, SliderEventType::PercentChanged);
}

void Slider::draw(DrawContext& context, const DrawState& state) {
    const Size size = getContentSize();
    const Rect dest(0, 0, size.width, size.height);
    bar_.draw(context, state, dest);
    const float fraction = static_cast<float>(percent_) / 100.f;
    progress_.drawLeftPart(context, state, dest, fraction);
    if (ball_.empty()) return;
    const Size ball = ball_.pictureSize();
    // At 25 percent of width 200 the centre is x = 50; at 0 half the ball hangs over the left
    // edge.
    const float cx = size.width * fraction, cy = size.height / 2;
    ball_.draw(context, state, Rect(cx - ball.width / 2, cy - ball.height / 2, ball.width, ball.height));
}

}  // namespace engine
