/*
 * Routes touches to registered listeners and remembers, for each finger that is down, which of
 * them claimed it. A new touch is offered in order: negative fixed priorities, then listeners on
 * nodes from the top of the drawing down, then the other fixed priorities. Later moves, ends and
 * cancels skip that ordering and go only to the claimers. Handlers may add or remove listeners at
 * any point, so loops work on owning copies and check each listener again just before calling it.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Numbers every visible node of the tree in draw order (later = drawn on top).
void numberDrawOrder(const Node& node, std::unordered_map<const Node*, unsigned>& order) {
    // A hidden node hides its whole subtree, so listeners on its descendants get no number and are
    // not offered touches.
    if (!node.isVisible()) return;
    const auto& children = node.getChildren();
    size_t i = 0;
    // Relies on children being sorted by z-order. With children at -1, 0 and 2, none having
    // children of their own, the first gets 0, the node itself 1, and the others 2 and 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberDrawOrder(*children[i], order);
    order.emplace(&node, static_cast<unsigned>(order.size()));
    for (; i < children.size(); ++i) numberDrawOrder(*children[i], order);
}

}  // namespace

void TouchDispatcher::addListenerWithSceneGraphPriority(RefPtr<TouchListener> listener, Node* node) {
    if (!node) {
        Log::debug("[touch] scene-graph listener without a node ignored");
        return;
    }
    add(std::move(listener), node, 0);
}

void TouchDispatcher::addListenerWithFixedPriority(RefPtr<TouchListener> listener, int priority) {
    add(std::move(listener), nullptr, priority);
}

void TouchDispatcher::add(RefPtr<TouchListener> listener, Node* node, int priority) {
    if (!listener) return;
    // The flag lives on the listener, so one listener can have only one registration at a time,
    // whether by node or by priority.
    if (listener->registered_) {
        Log::debug("[touch] listener registered twice; ignored");
        return;
    }
    listener->registered_ = true;
    // The node is not retained, so removeListenersForNode must be called before it is destroyed.
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    // The rising number settles ties later, when listeners share a priority or a node.
    listener->order_ = nextOrder_++;
    listeners_.push_back(std::move(listener));
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    RefPtr<TouchListener> keep = *it;  // it may be running its own handler right now
    listener->registered_ = false;
    listeners_.erase(it);
}

// Listeners that already claimed a touch may outlive this in the touch record; the cleared flag
// makes canReceive skip them without reading the node.
void TouchDispatcher::removeListenersForNode(const Node* node) {
    if (!node) return;
    std::erase_if(listeners_, [node](const RefPtr<TouchListener>& l) {
        if (l->node_ != node) return false;
        l->registered_ = false;
        l->node_ = nullptr;
        return true;
    });
}

std::vector<RefPtr<TouchListener>> TouchDispatcher::listenersInOrder() const {
    std::unordered_map<const Node*, unsigned> drawOrder;
    // With no running scene the map stays empty and every listener tied to a node is left out.
    if (Scene* scene = Director::share()->getRunningScene()) numberDrawOrder(*scene, drawOrder);

    struct Ranked {
        unsigned drawOrder;
        TouchListener* listener;
    };
    std::vector<TouchListener*> before, after;
    std::vector<Ranked> graph;
    for (const auto& l : listeners_) {
        if (!l->enabled_) continue;
        if (!l->node_) {
            (l->fixedPriority_ < 0 ? before : after).push_back(l.get());
        } else if (auto it = drawOrder.find(l->node_); it != drawOrder.end()) {
            graph.push_back({it->second, l.get()});
        }
    }
    auto byPriority = [](const TouchListener* a, const TouchListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    // Priorities 3, -5, 0 and -1 come out as -5, -1, then the node listeners, then 0 and 3. Equal
    // priorities keep the order of registration.
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    // Top of the drawing first; on one node, the listener added last first.
    std::sort(graph.begin(), graph.end(), [](const Ranked& a, const Ranked& b) {
        if (a.drawOrder != b.drawOrder) return a.drawOrder > b.drawOrder;
        return a.listener->order_ > b.listener->order_;
    });
    std::vector<RefPtr<TouchListener>> ordered;
    ordered.reserve(before.size() + graph.size() + after.size());
    for (auto* l : before) ordered.emplace_back(l);
    for (const auto& r : graph) ordered.emplace_back(r.listener);
    for (auto* l : after) ordered.emplace_back(l);
    return ordered;
}

// The registered flag is tested before the node pointer is followed, because an unregistered
// listener may still hold a stale one.
bool TouchDispatcher::canReceive(const TouchListener& listener) {
    if (!listener.registered_ || !listener.enabled_) return false;
    return !listener.node_ || listener.node_->isRunning();
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (touches_.count(id)) {
        Log::debug("[touch] touch %d began twice; cancelling the first", id);
        // Removes the old record and tells its claimers, so they are not left waiting for an end
        // that would go to the new touch.
        deliver(id, location, Phase::Cancelled);
    }
    ActiveTouch active{Touch(id, location), {}};
    // Cleared first so that only a request made during this round of offers counts.
    offerAgain_ = false;
    for (const auto& listener : listenersInOrder()) {
        // An earlier handler may have removed or disabled this one.
        if (!canReceive(*listener) || !listener->onTouchBegan) continue;
        if (!listener->onTouchBegan(active.touch)) {
            // Stops offering at once. If someone higher up has already claimed the touch, it stays
            // with them and is not offered again.
            if (offerAgain_) break;
            continue;
        }
        // Such a claim is not recorded and does not swallow, so the touch goes on to the next
        // listener.
        if (!listener->registered_) continue;  // removed itself while claiming
        active.claimers.push_back(listener);
        // A claimer that does not swallow lets listeners further down claim the same touch as
        // well.
        if (listener->swallow_) break;
    }
    if (offerAgain_ && active.claimers.empty()) {
        // Once only: the listeners now registered decide, as for any new touch.
        offerAgain_ = false;
        touchBegan(id, location);
        return;
    }
    offerAgain_ = false;
    // An unclaimed touch leaves no record, so deliver() ignores its later events.
    if (!active.claimers.empty()) touches_[id] = std::move(active);
}

void TouchDispatcher::touchMoved(int id, Vec2 location) { deliver(id, location, Phase::Moved); }

void TouchDispatcher::touchEnded(int id, Vec2 location) { deliver(id, location, Phase::Ended); }

void TouchDispatcher::touchCancelled(int id, Vec2 location) { deliver(id, location, Phase::Cancelled); }

void TouchDispatcher::deliver(int id, Vec2 location, Phase phase) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // Done on the stored touch so the next event measures from here: from (10, 10) to (13, 14) the
    // handlers see a delta of (3, 4).
    it->second.touch.moveTo(location);
    // Work on a copy: handlers may start, end or cancel touches.
    ActiveTouch active = it->second;
    // Erased before the handlers run, so one that starts a touch with the same id does not find
    // the finished one.
    if (phase != Phase::Moved) touches_.erase(it);
    for (const auto& listener : active.claimers) {
        // Checked for each call, since an earlier handler may have removed or disabled this
        // claimer or stopped its node.
        if (!canReceive(*listener)) continue;
        const auto& handler = phase == Phase::Moved   ? listener->onTouchMoved
                              : phase == Phase::Ended ? listener->onTouchEnded
                                                      : listener->onTouchCancelled;
        if (handler) {
            auto call = handler;  // the listener may drop its handlers while running
            call(active.touch);
        }
    }
}

void TouchDispatcher::tap(Vec2 location, int id) {
    touchBegan(id, location);
    touchEnded(id, location);
}

void TouchDispatcher::cancelAllTouches() {
    // Starts from the front each time because handlers may change the map. Each delivery erases
    // its entry first, and the id and location are passed by value, so they outlive it.
    while (!touches_.empty()) {
        const auto& first = *touches_.begin();
        deliver(first.first, first.second.touch.getLocation(), Phase::Cancelled);
    }
}

// Claimers get no cancel call here. Resetting the flags lets the same listeners be added again
// later.
void TouchDispatcher::clear() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    touches_.clear();
}

}  // namespace engine
