#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace engine {

// A node that shows a rectangle of a picture at its content size (the rectangle's size in
// pixels = design units). Anchored at its centre. Creation from a picture that cannot be read
// returns null.
class Sprite : public Node {
public:
    // A sprite without a picture (draws nothing until it gets one).
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(const std::string& file);
    // A rectangle of the picture: pixels from its top-left corner (x right, y down).
    static RefPtr<Sprite> create(const std::string& file, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(TexturePtr texture);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);
    // A frame registered with the sprite-frame cache; null when there is no such frame.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    Sprite();
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(TexturePtr texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFramePtr frame);

    // Shows the whole of another picture (the content size follows it). False when unreadable.
    bool setTexture(const std::string& file);
    void setTexture(TexturePtr texture);
    [[nodiscard]] const TexturePtr& getTexture() const { return texture_; }
    // Shows another rectangle of the same picture; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    [[nodiscard]] const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFramePtr frame);
    bool setSpriteFrame(const std::string& frameName);
    // A frame of what the sprite shows now.
    [[nodiscard]] SpriteFramePtr getSpriteFrame() const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    [[nodiscard]] bool isFlippedX() const { return flipX_; }
    [[nodiscard]] bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode blend);
    [[nodiscard]] BlendMode getBlendMode() const { return blend_; }

    void draw(DrawContext& context, const DrawState& state) override;

private:
    TexturePtr texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
