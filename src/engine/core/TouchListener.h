#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Touch.h"

namespace engine {

class Node;

// A one-by-one touch listener. onTouchBegan decides whether the listener claims the touch; only
// a claimed touch's moves, end and cancellation reach the listener. A swallowing listener that
// claims a touch keeps it from every listener asked after it.
//
// Register it with the touch dispatcher, by the scene graph (ordered by the node's place in the
// drawing: the node drawn on top is asked first) or by a fixed priority.
class TouchListener : public Ref {
public:
    using Began = std::function<bool(Touch& touch)>;
    using Handler = std::function<void(Touch& touch)>;

    static RefPtr<TouchListener> create();

    Began onTouchBegan;    // required: a listener without it claims nothing
    Handler onTouchMoved;  // each may be empty
    Handler onTouchEnded;
    Handler onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return swallow_; }
    // A disabled listener is skipped but stays registered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // The node it is registered with (scene-graph priority), or null.
    [[nodiscard]] Node* getNode() const { return node_; }
    [[nodiscard]] int getFixedPriority() const { return fixedPriority_; }
    [[nodiscard]] bool isRegistered() const { return registered_; }

private:
    friend class TouchDispatcher;

    bool swallow_ = false;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;  // not owned; the node unregisters its listeners when it goes
    int fixedPriority_ = 0;
    unsigned order_ = 0;  // registration order, breaks ties
};

}  // namespace engine
