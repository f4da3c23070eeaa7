#pragma once

#include <string>

#include "engine/render/DrawContext.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A push button: a normal, a pressed and a disabled picture. The pressed picture shows while a
// finger is on the button; without one the normal picture shows darkened. Without a disabled
// picture a disabled button shows its normal picture greyed. With nine-slicing on, the pictures
// are drawn at the button's content size with their corners kept.
class Button : public Widget {
public:
    static RefPtr<Button> create();
    // Null when the normal picture cannot be read.
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "");
    Button();

    // "" leaves that picture out. False when a named picture cannot be read.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    bool loadTextureNormal(const std::string& file);
    bool loadTexturePressed(const std::string& file);
    bool loadTextureDisabled(const std::string& file);
    [[nodiscard]] const std::string& getNormalFile() const { return normal_.file(); }
    [[nodiscard]] const std::string& getPressedFile() const { return pressed_.file(); }
    [[nodiscard]] const std::string& getDisabledFile() const { return disabled_.file(); }

    // `capInsets` in pixels from each picture's top-left corner; empty: the centre third.
    void setScale9Enabled(bool enabled, const Rect& capInsets = {});
    [[nodiscard]] bool isScale9Enabled() const { return scale9_; }

    void draw(DrawContext& context, const DrawState& state) override;

private:
    WidgetPicture normal_;
    WidgetPicture pressed_;
    WidgetPicture disabled_;
    bool scale9_ = false;
};

}  // namespace engine
