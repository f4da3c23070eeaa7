/*
 * Keeps a button's pressed and enabled flags, tests points against its area and runs its callback.
 */
#include "engine/render/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    auto item = makeRef<MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

RefPtr<MenuItem> MenuItem::create(Size size, Callback callback) {
    auto item = create(std::move(callback));
    item->setContentSize(size);
    return item;
}

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the action may remove the item (closing its board)
    // The action may set another callback on this item; the copy keeps the running function alive
    // until it returns.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Enabling the item again therefore starts it unpressed.
    if (!enabled) selected_ = false;
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    // The point is moved into the item's own space, where the rectangle starts at 0,0 whatever the
    // anchor.
    const Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world));
}

}  // namespace engine
