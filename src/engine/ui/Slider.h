#pragma once

#include <functional>
#include <string>

#include "engine/render/DrawContext.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

enum class SliderEventType { PercentChanged };

// A percentage from 0 to 100 shown by a bar: the bar picture over the whole width, the progress
// picture over the left percent of it, and the ball (when there is one) centred at the end of
// the progress. A finger on the slider sets the percentage from where it is and drags it; each
// change is reported. Setting the percentage from code reports nothing.
class Slider : public Widget {
public:
    using EventHandler = std::function<void(Ref* sender, SliderEventType type)>;

    static RefPtr<Slider> create();
    Slider();

    // "" leaves that picture out; false when a named picture cannot be read. The content size
    // follows the bar.
    bool loadBarTexture(const std::string& file);
    bool loadProgressBarTexture(const std::string& file);
    bool loadSlidBallTexture(const std::string& file);
    void setScale9Enabled(bool enabled, const Rect& capInsets = {});

    // Clamped to 0..100.
    void setPercent(int percent);
    [[nodiscard]] int getPercent() const { return percent_; }

    void addEventListener(EventHandler handler) { eventHandler_ = std::move(handler); }

    void draw(DrawContext& context, const DrawState& state) override;

protected:
    void onTouchDown(Touch& touch) override;
    void onTouchDrag(Touch& touch) override;

private:
    void followFinger(Touch& touch);

    WidgetPicture bar_;
    WidgetPicture progress_;
    WidgetPicture ball_;
    EventHandler eventHandler_;
    int percent_ = 0;
};

}  // namespace engine
