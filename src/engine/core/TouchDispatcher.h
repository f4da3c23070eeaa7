#pragma once

#include <map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchListener.h"

namespace engine {

class Node;

// Hands touches to one-by-one listeners. A new touch is offered to listeners in this order:
// fixed priorities below 0 (lowest first), then scene-graph listeners (the node drawn on top
// first), then fixed priorities of 0 and above. Scene-graph listeners whose node is not in the
// running scene or is hidden (itself or a parent) are skipped; disabled listeners are skipped.
// Listeners added or removed while a touch is being handled take effect from the next event
// (a removed listener is never called again, even later in the same event).
//
// The host feeds touches in world (design) coordinates; tests inject them the same way.
class TouchDispatcher {
public:
    void addListenerWithSceneGraphPriority(RefPtr<TouchListener> listener, Node* node);
    void addListenerWithFixedPriority(RefPtr<TouchListener> listener, int priority);
    void removeListener(TouchListener* listener);
    // Every listener registered with this node (its destructor calls this).
    void removeListenersForNode(const Node* node);
    [[nodiscard]] size_t getListenerCount() const { return listeners_.size(); }

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // For a began handler that has just replaced the scene (an intro that ends at the first
    // touch): when it returns false, the touch is offered again from the start to the
    // listeners there are now, as if it had just begun, so that the new scene takes it.
    void offerAgain() { offerAgain_ = true; }
    // A touch down and up at one place (tests).
    void tap(Vec2 location, int id = 0);
    // Cancels every touch in progress (the window lost focus).
    void cancelAllTouches();
    [[nodiscard]] bool isTouchActive(int id) const { return touches_.count(id) != 0; }

    // Unregisters everything and forgets touches in progress (director reset).
    void clear();

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void add(RefPtr<TouchListener> listener, Node* node, int priority);
    [[nodiscard]] std::vector<RefPtr<TouchListener>> listenersInOrder() const;
    void deliver(int id, Vec2 location, Phase phase);
    [[nodiscard]] static bool canReceive(const TouchListener& listener);

    std::vector<RefPtr<TouchListener>> listeners_;
    std::map<int, ActiveTouch> touches_;
    unsigned nextOrder_ = 1;
    bool offerAgain_ = false;
};

}  // namespace engine
