/*
 * Draws a texture either stretched or through a NineSliceSprite that is made on first need. load
 * and setScale9 can come in either order, because both lead to applyInsets, which does nothing
 * until there is a texture and slicing is on. That keeps the rule draw depends on: when both are
 * there, slicer_ exists.
 */
#include "engine/ui/WidgetPicture.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

namespace engine {

bool WidgetPicture::load(const std::string& file) {
    // Done first, so a failed load leaves the picture empty instead of showing the old file.
    clear();
    if (file.empty()) return true;
    texture_ = TextureCache::share()->addImage(file);
    if (!texture_) return false;
    file_ = file;
    applyInsets();
    return true;
}

void WidgetPicture::clear() {
    texture_.reset();
    file_.clear();
    Node::markDirty();
}

Size WidgetPicture::pictureSize() const {
    if (!texture_) return {};
    return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

void WidgetPicture::setScale9(bool enabled, const Rect& capInsets) {
    scale9_ = enabled;
    insets_ = capInsets;
    applyInsets();
}

void WidgetPicture::applyInsets() {
    if (!scale9_ || !texture_) return;
    if (!slicer_) slicer_ = NineSliceSprite::create();
    slicer_->setTexture(texture_);  // resets the insets to the centre third
    if (!insets_.size.isEmpty()) slicer_->setCapInsets(insets_);
}

void WidgetPicture::draw(DrawContext& context, const DrawState& state, const Rect& dest) const {
    if (!texture_ || dest.size.isEmpty()) return;
    if (!scale9_) {
        const TextureRect src{0, 0, static_cast<float>(texture_->width()),
                              static_cast<float>(texture_->height())};
        context.drawTexture(*texture_, src, dest, state);
        return;
    }
    // The slicer draws over its own content rectangle from (0, 0): move it to the destination.
    // Its size only changes when the widget's does, so frames without changes stay skippable.
    slicer_->setContentSize(dest.size);
    DrawState moved = state;
    // Multiplied on the right, so the shift happens in widget space, before the world transform.
    moved.world = state.world * AffineTransform::translation(dest.origin.x, dest.origin.y);
    slicer_->draw(context, moved);
}

void WidgetPicture::drawLeftPart(DrawContext& context, const DrawState& state, const Rect& dest,
                                 float fraction) const {
    fraction = std::clamp(fraction, 0.f, 1.f);
    if (!texture_ || fraction <= 0) return;
    // Width 200 at 0.25 gives a part 50 wide; a plain picture 80 pixels wide then supplies its
    // left 20, so it keeps the scale of the full bar.
    const Rect part(dest.origin, Size{dest.size.width * fraction, dest.size.height});
    if (scale9_) {
        draw(context, state, part);
        return;
    }
    const TextureRect src{0, 0, static_cast<float>(texture_->width()) * fraction,
                          static_cast<float>(texture_->height())};
    context.drawTexture(*texture_, src, part, state);
}

}  // namespace engine
