#pragma once

#include <functional>
#include <string>

#include "engine/render/DrawContext.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

enum class CheckBoxEventType { Selected, Unselected };

// A box that a tap ticks or unticks. It draws its background (the pressed background while a
// finger is on it, when there is one) and, when selected, the cross over it; the disabled
// pictures replace them while disabled. A tap reports the touch's Ended first, then toggles and
// reports the new state; setting the state from code reports nothing.
class CheckBox : public Widget {
public:
    using EventHandler = std::function<void(Ref* sender, CheckBoxEventType type)>;

    static RefPtr<CheckBox> create();
    // Null when the background cannot be read.
    static RefPtr<CheckBox> create(const std::string& background, const std::string& cross);
    CheckBox();

    // "" leaves that picture out; false when a named picture cannot be read.
    bool loadTextureBackGround(const std::string& file);
    bool loadTextureBackGroundSelected(const std::string& file);
    bool loadTextureFrontCross(const std::string& file);
    bool loadTextureBackGroundDisabled(const std::string& file);
    bool loadTextureFrontCrossDisabled(const std::string& file);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return selected_; }

    // Replaces the selection handler (an empty one removes it).
    void addEventListener(EventHandler handler) { eventHandler_ = std::move(handler); }
    [[nodiscard]] bool hasEventListener() const { return static_cast<bool>(eventHandler_); }

    void draw(DrawContext& context, const DrawState& state) override;

protected:
    void releaseUpEvent() override;

private:
    WidgetPicture background_;
    WidgetPicture backgroundSelected_;
    WidgetPicture cross_;
    WidgetPicture backgroundDisabled_;
    WidgetPicture crossDisabled_;
    EventHandler eventHandler_;
    bool selected_ = false;
};

}  // namespace engine
