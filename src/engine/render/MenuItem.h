#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

// One button of a menu: an area (its content size, anchored at its centre) that a menu
// highlights while a finger is on it and activates when the finger lifts inside it. This base
// item has no picture; a large one blocks touches (a menu swallows the touches on its items).
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static RefPtr<MenuItem> create(Callback callback = nullptr);
    // An item of that size with no picture.
    static RefPtr<MenuItem> create(Size size, Callback callback = nullptr);

    MenuItem();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    [[nodiscard]] bool hasCallback() const { return static_cast<bool>(callback_); }
    // Runs the action (only when enabled).
    virtual void activate();
    // The finger came onto / left the item.
    virtual void selected();
    virtual void unselected();
    [[nodiscard]] bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // Whether a world point lies on the item (its content rectangle, edges included, through
    // its full transform).
    [[nodiscard]] bool containsWorldPoint(Vec2 world) const;

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
