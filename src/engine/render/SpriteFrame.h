#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a picture that a sprite shows. The rectangle is in the picture's pixels with
// its origin at the picture's top-left corner (x right, y down); it may reach past the picture,
// and the part outside shows nothing (a frame a few pixels wider than its picture leaves a clear
// margin).
class SpriteFrame {
public:
    // Null when the texture is null.
    static std::shared_ptr<SpriteFrame> create(TexturePtr texture, const Rect& rect);
    // The frame of a picture by name (through the texture cache); null when it cannot be read.
    static std::shared_ptr<SpriteFrame> create(const std::string& file, const Rect& rect);
    // The whole picture.
    static std::shared_ptr<SpriteFrame> create(TexturePtr texture);

    SpriteFrame(TexturePtr texture, const Rect& rect) : texture_(std::move(texture)), rect_(rect) {}

    [[nodiscard]] const TexturePtr& getTexture() const { return texture_; }
    [[nodiscard]] const Rect& getRect() const { return rect_; }

private:
    TexturePtr texture_;
    Rect rect_;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace engine
