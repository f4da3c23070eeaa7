/*
 * Tracks one finger from claim to lift and passes its phases on. The listener's call-backs lead to
 * the private onTouch methods, which update claimed_ and highlighted_, run the hooks and report to
 * the handler. claimed_ says a finger is held, while highlighted_ says it is over the widget right
 * now, so it can go off and on during one touch.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"

namespace engine {

RefPtr<Widget> Widget::create() { return makeRef<Widget>(); }

Widget::Widget() { setAnchorPoint({0.5f, 0.5f}); }

Widget::~Widget() {
    // The listener's lambdas hold a raw this, so it must not stay in the dispatcher after the
    // widget is gone.
    if (listener_) Director::share()->getTouchDispatcher()->removeListener(listener_.get());
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (enabled && !listener_) {
        listener_ = TouchListener::create();
        listener_->setSwallowTouches(swallow_);
        listener_->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
        listener_->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
        listener_->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
        listener_->onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
        Director::share()->getTouchDispatcher()->addListenerWithSceneGraphPriority(listener_, this);
    }
    if (listener_) listener_->setEnabled(enabled);
    // A disabled listener hears nothing more of the touch it holds.
    if (!enabled) forgetTouch();
}

void Widget::onExit() {
    Node::onExit();
    forgetTouch();
}

void Widget::forgetTouch() {
    claimed_ = false;
    setHighlighted(false);
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Cleared directly rather than through setHighlighted, so the hook below runs once. claimed_
    // stays set: the lift still arrives and is reported as Canceled.
    if (!enabled) highlighted_ = false;
    onPressStateChanged();
    markDirty();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(Vec2 world) const {
    const Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world));
}

void Widget::adaptTo(Size pictureSize) {
    if (adaptsToPicture_) setContentSize(pictureSize);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
    markDirty();
}

void Widget::report(TouchEventType type) {
    if (!handler_) return;
    RefPtr<Widget> keep(this);  // the handler may remove the widget (closing its board)
    // A copy, since the handler may replace handler_ while it is running.
    TouchEventHandler handler = handler_;
    handler(this, type);
}

// One finger at a time: a second finger is not claimed while the first is down.
bool Widget::onTouchBegan(Touch& touch) {
    if (!touchEnabled_ || !enabled_ || claimed_ || !isVisibleInTree() || !hitTest(touch.getLocation())) {
        return false;
    }
    RefPtr<Widget> keep(this);
    claimed_ = true;
    setHighlighted(true);
    onTouchDown(touch);
    report(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch& touch) {
    RefPtr<Widget> keep(this);
    // Moves are reported off the widget too; only the highlight follows the hit test.
    setHighlighted(enabled_ && hitTest(touch.getLocation()));
    onTouchDrag(touch);
    report(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch& touch) {
    RefPtr<Widget> keep(this);
    // Without this, onTouchBegan would refuse all later touches.
    claimed_ = false;
    // Tested before setHighlighted, whose hook could change the content size in a subclass.
    const bool onWidget = enabled_ && hitTest(touch.getLocation());
    setHighlighted(false);
    if (onWidget) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch&) {
    RefPtr<Widget> keep(this);
    claimed_ = false;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::releaseUpEvent() { report(TouchEventType::Ended); }

void Widget::cancelUpEvent() { report(TouchEventType::Canceled); }

}  // namespace engine
