/*
 * Turns one finger's touch into pressing and activating the menu's child items. The listener made
 * in init forwards the touch to the handlers, which look up the item under the finger with itemAt
 * and keep the pressed one in selected_. Each change of the pressed item passes through release,
 * so the old item is told before a new one is.
 */
#include "engine/render/Menu.h"

#include "engine/core/Director.h"

namespace engine {

RefPtr<Menu> Menu::create() {
    auto menu = makeRef<Menu>();
    return menu->init() ? menu : nullptr;
}

RefPtr<Menu> Menu::createWithItem(RefPtr<MenuItem> item) { return createWithItems({std::move(item)}); }

RefPtr<Menu> Menu::createWithItems(const std::vector<RefPtr<MenuItem>>& items) {
    auto menu = create();
    if (!menu) return nullptr;
    for (const auto& item : items) {
        if (item) menu->addItem(item);
    }
    return menu;
}

Menu::Menu() = default;

Menu::~Menu() {
    // The listener's callbacks hold a bare pointer to this menu, so it must leave the dispatcher
    // before the menu is gone.
    if (listener_) Director::share()->getTouchDispatcher()->removeListener(listener_.get());
}

bool Menu::init() {
    if (!Node::init()) return false;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
    Director::share()->getTouchDispatcher()->addListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    // An item that is pressed at this moment would otherwise go on showing as pressed.
    if (!enabled) release();
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& children = getChildren();
    // Later children are tried first, and hidden or disabled items let the search go on to those
    // beneath them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

void Menu::release() {
    if (selected_) selected_->unselected();
    selected_.reset();
}

bool Menu::onTouchBegan(Touch& touch) {
    if (!enabled_ || selected_ || !isVisibleInTree()) return false;  // one finger at a time
    MenuItem* item = itemAt(touch.getLocation());
    if (!item) return false;
    selected_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    MenuItem* item = itemAt(touch.getLocation());
    // Also covers a finger moving over empty space with nothing pressed, where both are null.
    if (item == selected_.get()) return;
    release();
    if (item) {
        selected_ = item;
        item->selected();
    }
}

void Menu::onTouchEnded(Touch& touch) {
    RefPtr<Menu> keep(this);  // the action may remove the menu
    RefPtr<MenuItem> item = selected_;
    // Done before the action runs, so that the action finds no item pressed; the local reference
    // keeps the item alive once selected_ is cleared.
    release();
    if (item && item.get() == itemAt(touch.getLocation())) item->activate();
}

void Menu::onTouchCancelled(Touch&) { release(); }

}  // namespace engine
