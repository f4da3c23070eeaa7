/*
 * Fills a layer's content rectangle with one colour, held as the node's own size, colour and
 * opacity, which reach the drawing through the draw state.
 */
#include "engine/render/LayerColor.h"

#include "engine/core/Director.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    const Size win = Director::share()->getWinSize();
    return create(color, win.width, win.height);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto layer = makeRef<LayerColor>();
    return layer->initWithColor(color, width, height) ? layer : nullptr;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawContext& context, const DrawState& state) {
    const Size size = getContentSize();
    // White leaves the result to the node's colour and opacity; the layer's colour given here too
    // would be applied twice.
    context.drawSolidRect(Rect(0, 0, size.width, size.height), {255, 255, 255, 255}, state);
}

}  // namespace engine
