#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A rectangle that groups widgets: anchored at its bottom-left corner like a plain node, with an
// optional solid background colour and an optional background picture stretched (or
// nine-sliced) over its content size. It takes no touches unless switched on; a touch-enabled
// panel swallows the touches on it, so it can shield what lies below.
class Panel : public Widget {
public:
    static RefPtr<Panel> create();
    Panel();

    // The colour's alpha is its own, multiplied by the panel's opacity.
    void setBackGroundColor(Color4B color);
    void removeBackGroundColor();
    [[nodiscard]] bool hasBackGroundColor() const { return hasColor_; }
    [[nodiscard]] Color4B getBackGroundColor() const { return color_; }
    bool setBackGroundImage(const std::string& file);
    [[nodiscard]] const std::string& getBackGroundImage() const { return picture_.file(); }
    void setBackGroundImageScale9Enabled(bool enabled, const Rect& capInsets = {});

    void draw(DrawContext& context, const DrawState& state) override;

private:
    WidgetPicture picture_;
    Color4B color_{0, 0, 0, 0};
    bool hasColor_ = false;
};

}  // namespace engine
