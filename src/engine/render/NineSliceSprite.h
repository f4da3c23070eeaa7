#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture cut into three columns and three rows, drawn at any content size: the corners keep
// their size, the edges stretch along their length and the centre stretches both ways. When the
// content is smaller than two corners, the corners shrink to fit. Anchored at its centre; its
// content size starts at the picture's size. Without a picture it draws nothing but keeps its
// size (a blank frame other nodes are laid out against).
class NineSliceSprite : public Node {
public:
    static RefPtr<NineSliceSprite> create();
    // The centre third of the picture stretches; null when the picture cannot be read.
    static RefPtr<NineSliceSprite> create(const std::string& file);
    // `capInsets` is the stretched centre: pixels from the picture's top-left corner.
    static RefPtr<NineSliceSprite> create(const std::string& file, const Rect& capInsets);
    // Convenience for the common case: the given picture at a given content size.
    static RefPtr<NineSliceSprite> create(const std::string& file, Size contentSize);

    NineSliceSprite();
    virtual bool initWithFile(const std::string& file);

    void setTexture(TexturePtr texture);
    [[nodiscard]] const TexturePtr& getTexture() const { return texture_; }
    void setCapInsets(const Rect& capInsets);
    [[nodiscard]] const Rect& getCapInsets() const { return insets_; }

    void draw(DrawContext& context, const DrawState& state) override;

private:
    TexturePtr texture_;
    Rect insets_;
};

}  // namespace engine
