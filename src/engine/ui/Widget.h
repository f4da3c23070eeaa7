#pragma once

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/TouchListener.h"

namespace engine {

// What a finger did to a widget. `Ended` means lifted on the widget; lifting elsewhere (or the
// system taking the touch away) is `Canceled`.
enum class TouchEventType { Began, Moved, Ended, Canceled };

// A node of a layout that can answer touches: the base of buttons, check boxes, sliders, image
// views, text placeholders and panels. Touch handling is off by default (buttons, check boxes
// and sliders switch it on). A touch-enabled widget claims a touch that starts on its content
// rectangle while it is enabled and visible, and swallows it (nothing below sees it). One
// handler receives every phase of a claimed touch.
//
// Widgets anchor at their centre except panels. A widget's content size follows its picture
// unless a size was given (setAdaptsToPicture(false)): then pictures are stretched to it.
class Widget : public Node {
public:
    using TouchEventHandler = std::function<void(Ref* sender, TouchEventType type)>;

    static RefPtr<Widget> create();
    Widget();
    ~Widget() override;

    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget claims no touches (a touch in progress ends as cancelled) and shows its
    // disabled look.
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // On by default; a widget that does not swallow lets the widgets below see the touch too.
    void setSwallowTouches(bool swallow);
    [[nodiscard]] bool isSwallowTouches() const { return swallow_; }

    // Replaces the touch handler (an empty one removes it).
    void addTouchEventListener(TouchEventHandler handler) { handler_ = std::move(handler); }
    [[nodiscard]] bool hasTouchEventListener() const { return static_cast<bool>(handler_); }

    // Whether a world point lies on the content rectangle (edges included) through the full
    // transform.
    [[nodiscard]] bool hitTest(Vec2 world) const;
    // True while a claimed finger is on the widget.
    [[nodiscard]] bool isHighlighted() const { return highlighted_; }

    void setAdaptsToPicture(bool adapts) { adaptsToPicture_ = adapts; }
    [[nodiscard]] bool adaptsToPicture() const { return adaptsToPicture_; }

    // Leaving the scene drops a touch in progress: its end will not be delivered here.
    void onExit() override;

protected:
    // The pressed look changed (highlighted or enabled).
    virtual void onPressStateChanged() {}
    // Hooks around the touch phases, after the widget's own bookkeeping and before the handler.
    virtual void onTouchDown(Touch& /*touch*/) {}
    virtual void onTouchDrag(Touch& /*touch*/) {}
    // The finger was lifted on the widget: the base reports Ended; check boxes toggle after it.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void report(TouchEventType type);
    // A picture's size, taken as the content size when the widget adapts to its picture.
    void adaptTo(Size pictureSize);

private:
    bool onTouchBegan(Touch& touch);
    void onTouchMoved(Touch& touch);
    void onTouchEnded(Touch& touch);
    void onTouchCancelled(Touch& touch);
    void setHighlighted(bool highlighted);
    void forgetTouch();

    RefPtr<TouchListener> listener_;  // made when touches are first switched on
    TouchEventHandler handler_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool claimed_ = false;
    bool adaptsToPicture_ = true;
};

}  // namespace engine
