/*
 * Shows a rectangle of a texture stretched over the node's content size. The static factories pass
 * an init step to make(), and the file and frame variants end in initWithTexture(). Later changes
 * of picture go through setTextureRect(), which keeps the rectangle, content size and dirty mark
 * in step. draw() then cuts the rectangle to the picture, maps what is left into content
 * coordinates and applies the flips.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

template <class Init>
RefPtr<Sprite> make(Init init) {
    // If `init` fails, the local reference is dropped on return, so callers get null and not a
    // half-built sprite.
    auto sprite = makeRef<Sprite>();
    return init(*sprite) ? sprite : nullptr;
}

Rect wholeOf(const Texture& texture) {
    return Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
}

}  // namespace

RefPtr<Sprite> Sprite::create() {
    return make([](Sprite& s) { return s.init(); });
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    return make([&](Sprite& s) { return s.initWithFile(file); });
}

RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    TexturePtr texture = TextureCache::share()->addImage(file);
    // A null texture needs no check here, since initWithTexture() refuses it.
    return make([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

RefPtr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
    // Checked before wholeOf(), which dereferences the texture.
    if (!texture) return nullptr;
    const Rect rect = wholeOf(*texture);
    return make([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
    return make([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::share()->getSpriteFrameByName(name));
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& file) {
    TexturePtr texture = TextureCache::share()->addImage(file);
    return texture && initWithTexture(texture, wholeOf(*texture));
}

bool Sprite::initWithTexture(TexturePtr texture, const Rect& rect) {
    if (!texture || !init()) return false;
    texture_ = std::move(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFramePtr frame) {
    return frame && initWithTexture(frame->getTexture(), frame->getRect());
}

bool Sprite::setTexture(const std::string& file) {
    TexturePtr texture = TextureCache::share()->addImage(file);
    // On failure the sprite keeps the picture it had.
    if (!texture) return false;
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    // Reads the member, because the move has emptied the parameter.
    setTextureRect(texture_ ? wholeOf(*texture_) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    // Replaces any content size set earlier, so a sprite to be stretched needs its size set after
    // its picture.
    setContentSize(rect.size);
    markDirty();
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFramePtr frame = SpriteFrameCache::share()->getSpriteFrameByName(frameName);
    if (!frame) return false;
    setSpriteFrame(std::move(frame));
    return true;
}

SpriteFramePtr Sprite::getSpriteFrame() const { return SpriteFrame::create(texture_, rect_); }

void Sprite::setFlippedX(bool flipped) {
    flipX_ = flipped;
    markDirty();
}

void Sprite::setFlippedY(bool flipped) {
    flipY_ = flipped;
    markDirty();
}

void Sprite::setBlendMode(BlendMode blend) {
    blend_ = blend;
    markDirty();
}

// The picture is drawn over the content rectangle. The part of the frame rectangle that lies
// outside the picture stays clear, and a flip mirrors the picture within the content.
void Sprite::draw(DrawContext& context, const DrawState& state) {
    if (!texture_) return;
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    // Cuts the rectangle to the picture. For a rectangle from -10 to 40 on a picture 100 wide, x0
    // is 0 and x1 is 40.
    const float x0 = std::max(rect_.getMinX(), 0.f), x1 = std::min(rect_.getMaxX(), w);
    const float y0 = std::max(rect_.getMinY(), 0.f), y1 = std::min(rect_.getMaxY(), h);
    if (x1 <= x0 || y1 <= y0) return;
    const Size content = getContentSize();
    const float sx = rect_.size.width > 0 ? content.width / rect_.size.width : 1;
    const float sy = rect_.size.height > 0 ? content.height / rect_.size.height : 1;
    // Offsets count from the uncut rectangle's edge, which keeps the clear margin. With the same
    // numbers and a content width of 100, sx is 2, left is 20 and right is 100.
    float left = (x0 - rect_.getMinX()) * sx, right = (x1 - rect_.getMinX()) * sx;
    // Picture rows count down from the top while content y counts up, hence the subtraction from
    // the height.
    float top = content.height - (y0 - rect_.getMinY()) * sy,
          bottom = content.height - (y1 - rect_.getMinY()) * sy;
    TextureRect src{x0, y0, x1 - x0, y1 - y0};
    if (flipX_) {
        // Mirrors about the middle of the content: 20 to 100 becomes 0 to 80. The pair is computed
        // in full before either value is assigned. The source then starts at its right edge with a
        // negative width.
        std::tie(left, right) = std::pair(content.width - right, content.width - left);
        src = {x1, src.y, -src.width, src.height};
    }
    if (flipY_) {
        std::tie(bottom, top) = std::pair(content.height - top, content.height - bottom);
        // Takes x and width from `src`, not from x0 and x1, so a horizontal flip made above
        // survives when both are set.
        src = {src.x, y1, src.width, -src.height};
    }
    context.drawTexture(*texture_, src, Rect(left, bottom, right - left, top - bottom), state, blend_);
}

}  // namespace engine
