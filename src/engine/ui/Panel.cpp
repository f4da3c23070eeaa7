/*
 * Draws a rectangle the size of the panel, filled with an optional colour and then a picture. The
 * setters store their values and mark the panel dirty; draw() reads them later.
 */
#include "engine/ui/Panel.h"

namespace engine {

RefPtr<Panel> Panel::create() { return makeRef<Panel>(); }

Panel::Panel() {
    setAnchorPoint({0, 0});
    // A panel is a frame for its children: its size is the layout's, never its picture's.
    setAdaptsToPicture(false);
}

void Panel::setBackGroundColor(Color4B color) {
    color_ = color;
    hasColor_ = true;
    markDirty();
}

// The stored colour stays; only the flag that draw() tests is cleared.
void Panel::removeBackGroundColor() {
    hasColor_ = false;
    markDirty();
}

bool Panel::setBackGroundImage(const std::string& file) {
    const bool ok = picture_.load(file);
    markDirty();
    return ok;
}

void Panel::setBackGroundImageScale9Enabled(bool enabled, const Rect& capInsets) {
    picture_.setScale9(enabled, capInsets);
    markDirty();
}

void Panel::draw(DrawContext& context, const DrawState& state) {
    const Size size = getContentSize();
    const Rect dest(0, 0, size.width, size.height);
    // The colour goes first so that the picture lies over it.
    if (hasColor_) context.drawSolidRect(dest, color_, state);
    picture_.draw(context, state, dest);
}

}  // namespace engine
