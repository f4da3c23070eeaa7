#pragma once

#include "engine/core/Layer.h"
#include "engine/render/DrawContext.h"

namespace engine {

// A rectangle of solid colour over its content size (bottom-left anchored, like every layer).
// The colour is the node's colour and the alpha its opacity, so fades and tints act on it.
class LayerColor : public Layer {
public:
    // At the window's size.
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);

    bool initWithColor(Color4B color, float width, float height);
    void draw(DrawContext& context, const DrawState& state) override;
};

}  // namespace engine
