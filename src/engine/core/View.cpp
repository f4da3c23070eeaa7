/*
 * Fits a design resolution to a frame and converts points between the two. Both setters store
 * their input and call fit(), which derives the scales, the resulting design size and the viewport
 * that the conversions read. The request is kept apart from the fitted size, so a new frame is
 * fitted from what was asked for, not from an already adjusted size.
 */
#include "engine/core/View.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/platform/Log.h"

namespace engine {

View::View(std::string name, Size frameSize)
    : name_(std::move(name)), frameSize_(frameSize), requestedDesign_(frameSize), designSize_(frameSize) {
    fit();
}

void View::setFrameSize(Size frameSize) {
    // The old frame stays in force: a zero width or height would give a zero scale, by which the
    // conversions divide.
    if (frameSize.isEmpty()) {
        Log::debug("[view] frame size %.0f x %.0f ignored", frameSize.width, frameSize.height);
        return;
    }
    frameSize_ = frameSize;
    fit();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        Log::debug("[view] design resolution %.0f x %.0f ignored", width, height);
        return;
    }
    requestedDesign_ = {width, height};
    policy_ = policy;
    fit();
}

void View::fit() {
    const Size frame = frameSize_;
    const Size design = requestedDesign_;
    scaleX_ = frame.width / design.width;
    scaleY_ = frame.height / design.height;
    designSize_ = design;
    switch (policy_) {
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            designSize_.height = frame.height / scaleX_;
            break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            designSize_.width = frame.width / scaleY_;
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::NoBorder:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::ExactFit:
            break;
    }
    const float viewW = designSize_.width * scaleX_;
    const float viewH = designSize_.height * scaleY_;
    // Centres the design. With NoBorder, 720 x 1280 on a 1080 x 2400 frame has scales 1.5 and
    // 1.875; the larger gives a width of 1350 and a left edge of (1080 - 1350) / 2 = -135.
    viewport_ = Rect((frame.width - viewW) * 0.5f, (frame.height - viewH) * 0.5f, viewW, viewH);
    Node::markDirty();
}

Size View::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return designSize_;
}

Vec2 View::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        const Size visible = getVisibleSize();
        // In the same example 1080 / 1.875 = 576 units show, starting at (720 - 576) / 2 = 72.
        return {(designSize_.width - visible.width) * 0.5f, (designSize_.height - visible.height) * 0.5f};
    }
    return {};
}

Vec2 View::convertFrameToDesign(Vec2 pixel) const {
    const float fromBottom = frameSize_.height - pixel.y;
    return {(pixel.x - viewport_.origin.x) / scaleX_, (fromBottom - viewport_.origin.y) / scaleY_};
}

Vec2 View::convertDesignToFrame(Vec2 point) const {
    const float fromBottom = point.y * scaleY_ + viewport_.origin.y;
    return {point.x * scaleX_ + viewport_.origin.x, frameSize_.height - fromBottom};
}

}  // namespace engine
