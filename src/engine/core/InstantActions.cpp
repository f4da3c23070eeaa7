/*
 * Performs one-off effects on a node as actions, so they can be placed among timed ones. The
 * effect happens inside update, whatever the progress, and is repeated if update is called again.
 * Apart from CallFunc, the actions use target_ directly, so they must have been started with a
 * node.
 */
#include "engine/core/InstantActions.h"

#include "engine/core/Node.h"

namespace engine {

// The overloads fill different members and leave the other empty, which is how update knows what
// to call. An empty function makes an action that does nothing.
RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    RefPtr<CallFunc> action(new CallFunc());
    action->fn_ = std::move(fn);
    return action;
}

RefPtr<CallFunc> CallFunc::create(std::function<void(Node*)> fn) {
    RefPtr<CallFunc> action(new CallFunc());
    action->fnWithNode_ = std::move(fn);
    return action;
}

void CallFunc::update(float /*progress*/) {
    // The callback may remove the node; this reference keeps it alive until the call has returned.
    RefPtr<Node> keep(target_);
    RefPtr<CallFunc> self(this);  // the call may stop the action that owns us
    if (fn_) fn_();
    if (fnWithNode_) fnWithNode_(target_);
}

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show()); }

void Show::update(float /*progress*/) { target_->setVisible(true); }

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide()); }

void Hide::update(float /*progress*/) { target_->setVisible(false); }

RefPtr<ToggleVisibility> ToggleVisibility::create() {
    return RefPtr<ToggleVisibility>(new ToggleVisibility());
}

// Relies on a single update per run, since a second one would flip the node back.
void ToggleVisibility::update(float /*progress*/) { target_->setVisible(!target_->isVisible()); }

RefPtr<Place> Place::create(Vec2 position) { return RefPtr<Place>(new Place(position)); }

void Place::update(float /*progress*/) { target_->setPosition(position_); }

RefPtr<RemoveSelf> RemoveSelf::create() { return RefPtr<RemoveSelf>(new RemoveSelf()); }

void RemoveSelf::update(float /*progress*/) {
    // Leaving the parent can drop the last reference to the node, so this one keeps it alive until
    // removeFromParent has returned.
    RefPtr<Node> keep(target_);
    target_->removeFromParent(true);
}

}  // namespace engine
