#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TouchListener.h"
#include "engine/render/MenuItem.h"

namespace engine {

// Holds menu items (its children, placed around the menu's origin) and drives them by touch: a
// touch that starts on an enabled, visible item is claimed and swallowed (nothing below sees
// it), the item shows pressed while the finger is on it, and its action runs when the finger
// lifts on it. Touches that miss every item pass on. The item drawn on top is hit first.
class Menu : public Node {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> createWithItem(RefPtr<MenuItem> item);
    static RefPtr<Menu> createWithItems(const std::vector<RefPtr<MenuItem>>& items);

    Menu();
    ~Menu() override;
    bool init() override;

    void addItem(RefPtr<MenuItem> item) { addChild(std::move(item)); }
    // A disabled menu claims no touches.
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] TouchListener* getTouchListener() const { return listener_.get(); }

private:
    bool onTouchBegan(Touch& touch);
    void onTouchMoved(Touch& touch);
    void onTouchEnded(Touch& touch);
    void onTouchCancelled(Touch& touch);
    [[nodiscard]] MenuItem* itemAt(Vec2 world) const;
    void release();

    RefPtr<TouchListener> listener_;
    RefPtr<MenuItem> selected_;
    bool enabled_ = true;
};

}  // namespace engine
