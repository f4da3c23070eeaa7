/*
 * Shows a menu item by up to three child nodes, of which the item's state picks one. The setters
 * swap a picture through replaceImage, which centres and adds it, and the state changes go to
 * MenuItem first; both then end in showImages, which reads the flags afresh.
 */
#include "engine/render/MenuItemSprite.h"

#include "engine/render/Sprite.h"

namespace engine {

RefPtr<MenuItemSprite> MenuItemSprite::create(RefPtr<Node> normal, RefPtr<Node> pressed,
                                              RefPtr<Node> disabled, Callback callback) {
    if (!normal) return nullptr;
    auto item = makeRef<MenuItemSprite>();
    // The normal picture goes first because it sets the item's size, on which the other two are
    // centred.
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(pressed));
    item->setDisabledImage(std::move(disabled));
    item->setCallback(std::move(callback));
    return item;
}

RefPtr<MenuItemSprite> MenuItemSprite::create(RefPtr<Node> normal, RefPtr<Node> pressed, Callback callback) {
    return create(std::move(normal), std::move(pressed), nullptr, std::move(callback));
}

RefPtr<MenuItemSprite> MenuItemSprite::createWithFiles(const std::string& normal, const std::string& pressed,
                                                       const std::string& disabled, Callback callback) {
    auto sprite = [](const std::string& file) -> RefPtr<Node> {
        // No name means no picture: allowed for pressed and disabled, while for the normal one it
        // makes create return null.
        if (file.empty()) return nullptr;
        return Sprite::create(file);
    };
    return create(sprite(normal), sprite(pressed), sprite(disabled), std::move(callback));
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, RefPtr<Node> image) {
    if (slot == image) return;
    // The old picture has to leave the children before the slot forgets which node it was.
    if (slot) removeChild(slot.get());
    slot = std::move(image);
    if (slot) {
        centre(*slot);
        addChild(slot);
    }
    // Needed for a null picture too: when the pressed picture is taken away while it shows, the
    // normal one must appear again.
    showImages();
}

// Every picture is centred on the item, whatever its own size and anchor.
void MenuItemSprite::centre(Node& image) const {
    const Size size = getContentSize(), own = image.getContentSize();
    const Vec2 anchor = image.getAnchorPoint();
    // The anchor's share of the picture is added because a position places the anchor, not the
    // corner. A picture 60 wide with anchor 0.5 on an item 100 wide gets x = 20 + 30 = 50.
    image.setPosition((size.width - own.width) / 2 + own.width * anchor.x,
                      (size.height - own.height) / 2 + own.height * anchor.y);
}

void MenuItemSprite::setNormalImage(RefPtr<Node> image) {
    // Set before the swap, since centring reads the item's size; a null picture leaves the size as
    // it was.
    if (image) setContentSize(image->getContentSize());
    replaceImage(normal_, std::move(image));
    // Pictures placed earlier follow the new size.
    for (Node* other : {pressed_.get(), disabled_.get()}) {
        if (other) centre(*other);
    }
}

void MenuItemSprite::setSelectedImage(RefPtr<Node> image) { replaceImage(pressed_, std::move(image)); }

void MenuItemSprite::setDisabledImage(RefPtr<Node> image) { replaceImage(disabled_, std::move(image)); }

void MenuItemSprite::selected() {
    // The flag must change first, as showImages chooses by it.
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

// Exactly one picture shows: disabled, pressed or normal, falling back to the normal one.
void MenuItemSprite::showImages() {
    // Without a normal picture this may stay null, and then every picture is hidden.
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && pressed_)
        shown = pressed_.get();
    for (Node* image : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
