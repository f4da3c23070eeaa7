#include "engine/render/NineSliceSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Three spans along one axis: the picture's [0, a], [a, b], [b, full] mapped onto a length.
struct Spans {
    // Four borders bound three spans: span i runs from entry i to entry i + 1, in the picture and
    // on the node alike.
    float src[4];
    float dest[4];
};

Spans split(float full, float a, float b, float length) {
    // Keeps the cuts in order and inside the picture, so no source span is negative even when the
    // insets reach past its edge.
    a = std::clamp(a, 0.f, full);
    b = std::clamp(b, a, full);
    float first = a, last = full - b;
    float middle = length - first - last;
    if (middle < 0) {  // too small for both ends: shrink them, no middle
        // Ends of 30 and 30 on a length of 40 give k = 2/3, so each becomes 20. The test avoids
        // dividing by zero when there are no ends.
        const float k = (first + last) > 0 ? length / (first + last) : 0;
        first *= k;
        last *= k;
        middle = 0;
    }
    // A picture of 90 cut at 30 and 60 over a length of 200 gives borders 0, 30, 170, 200: the
    // ends keep their 30 and the middle stretches from 30 to 140.
    return {{0, a, b, full}, {0, first, first + middle, first + middle + last}};
}

// A centre of no pixels still has something to stretch: the pixel where it lies.
void widenToOnePixel(float& start, float& length, float full) {
    // A cut on the far edge has no pixel after it, so it steps back: at 90 in a picture of 90 the
    // start becomes 89.
    start = std::clamp(start, 0.f, std::max(0.f, full - 1));
    length = 1;
}

// Moves the cuts between the pieces onto whole pixels of the output, along one axis whose
// pixels are `scale` × the node's units plus `offset`. Neighbouring pieces then share one pixel
// edge: each rounding its own fractional edge leaves a line of the backdrop between them, or
// draws one twice.
void snapToPixels(float cuts[4], float scale, float offset) {
    if (std::fabs(scale) < 1e-6f) return;
    for (int i = 0; i < 4; ++i) cuts[i] = (std::round(cuts[i] * scale + offset) - offset) / scale;
}

}  // namespace

RefPtr<NineSliceSprite> NineSliceSprite::create() { return makeRef<NineSliceSprite>(); }

RefPtr<NineSliceSprite> NineSliceSprite::create(const std::string& file) {
    auto sprite = makeRef<NineSliceSprite>();
    return sprite->initWithFile(file) ? sprite : nullptr;
}

RefPtr<NineSliceSprite> NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    auto sprite = create(file);
    if (sprite) sprite->setCapInsets(capInsets);
    return sprite;
}

RefPtr<NineSliceSprite> NineSliceSprite::create(const std::string& file, Size contentSize) {
    auto sprite = create(file);
    if (sprite) sprite->setContentSize(contentSize);
    return sprite;
}

NineSliceSprite::NineSliceSprite() { setAnchorPoint({0.5f, 0.5f}); }

bool NineSliceSprite::initWithFile(const std::string& file) {
    TexturePtr texture = TextureCache::share()->addImage(file);
    if (!texture || !init()) return false;
    setTexture(std::move(texture));
    return true;
}

void NineSliceSprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    if (texture_) {
        const float w = static_cast<float>(texture_->width());
        const float h = static_cast<float>(texture_->height());
        // Equal thirds serve until setCapInsets gives others; the rectangle marks the stretching
        // centre, not the widths of the borders.
        insets_ = Rect(w / 3, h / 3, w / 3, h / 3);
        setContentSize({w, h});
    }
    markDirty();
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    insets_ = capInsets;
    markDirty();
}

void NineSliceSprite::draw(DrawContext& context, const DrawState& state) {
    if (!texture_) return;
    const Size content = getContentSize();
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    Spans cols = split(w, insets_.getMinX(), insets_.getMaxX(), content.width);
    // Rows run down the picture and up the node: the picture's top row is drawn at the top.
    const Spans rows = split(h, insets_.getMinY(), insets_.getMaxY(), content.height);
    // Upright (turned pieces have no pixel grid to meet on), the cuts fall on whole pixels.
    const AffineTransform toPixels = context.worldToPixels() * state.world;
    const bool upright = std::fabs(toPixels.b) < 1e-6f && std::fabs(toPixels.c) < 1e-6f;
    float lines[4];  // the rows' cuts as heights in the node, from its top down
    for (int i = 0; i < 4; ++i) lines[i] = content.height - rows.dest[i];
    if (upright) {
        snapToPixels(cols.dest, toPixels.a, toPixels.tx);
        snapToPixels(lines, toPixels.d, toPixels.ty);
    }
    for (int r = 0; r < 3; ++r) {
        float srcY = rows.src[r], srcH = rows.src[r + 1] - rows.src[r];
        const float destH = lines[r] - lines[r + 1];
        if (destH <= 0) continue;
        if (srcH <= 0) widenToOnePixel(srcY, srcH, h);
        for (int c = 0; c < 3; ++c) {
            float srcX = cols.src[c], srcW = cols.src[c + 1] - cols.src[c];
            const float destW = cols.dest[c + 1] - cols.dest[c];
            if (destW <= 0) continue;
            if (srcW <= 0) widenToOnePixel(srcX, srcW, w);
            context.drawTexture(*texture_, {srcX, srcY, srcW, srcH},
                                Rect(cols.dest[c], lines[r + 1], destW, destH), state);
        }
    }
}

}  // namespace engine
