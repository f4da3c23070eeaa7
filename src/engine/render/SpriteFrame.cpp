/*
 * Builds frames from a texture, a picture name or a whole picture, with all three forms ending in
 * the one that refuses a null texture.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::create(TexturePtr texture, const Rect& rect) {
    if (!texture) return nullptr;
    return std::make_shared<SpriteFrame>(std::move(texture), rect);
}

std::shared_ptr<SpriteFrame> SpriteFrame::create(const std::string& file, const Rect& rect) {
    return create(TextureCache::share()->addImage(file), rect);
}

std::shared_ptr<SpriteFrame> SpriteFrame::create(TexturePtr texture) {
    if (!texture) return nullptr;
    // The size is read before the move below empties texture.
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return create(std::move(texture), whole);
}

}  // namespace engine
