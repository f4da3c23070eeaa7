/*
 * Draws one of three pictures according to the widget's state, and shades the normal picture when
 * the one for that state is absent. The normal picture alone sets the natural size, through
 * adaptTo(). The choice is made afresh in each draw() from isEnabled() and isHighlighted(), so no
 * look is stored that could go stale.
 */
#include "engine/ui/Button.h"

namespace engine {

namespace {

// How much a button without a pressed picture darkens under the finger, and how grey a button
// without a disabled picture turns.
constexpr Color3B kPressedShade{200, 200, 200};
constexpr Color3B kDisabledShade{140, 140, 140};

Color3B shade(Color3B color, Color3B by) {
    // The product is computed as int and cannot overflow a byte before the division: 100 shaded by
    // 200 gives 20000 / 255, cut to 78.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    return {mul(color.r, by.r), mul(color.g, by.g), mul(color.b, by.b)};
}

}  // namespace

RefPtr<Button> Button::create() {
    auto button = makeRef<Button>();
    // Touch is switched on here and not in the constructor, so a button made without create()
    // keeps the widget's default.
    button->setTouchEnabled(true);
    return button;
}

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled) {
    auto button = create();
    // Only the normal picture decides success; the results of the other two loads are ignored.
    if (!button->loadTextureNormal(normal)) return nullptr;
    button->loadTexturePressed(pressed);
    button->loadTextureDisabled(disabled);
    return button;
}

Button::Button() = default;

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    // Kept in separate variables so that all three loads run; chaining the calls with && would
    // stop at the first failure.
    const bool a = loadTextureNormal(normal);
    const bool b = loadTexturePressed(pressed);
    const bool c = loadTextureDisabled(disabled);
    return a && b && c;
}

bool Button::loadTextureNormal(const std::string& file) {
    const bool ok = normal_.load(file);
    adaptTo(normal_.pictureSize());
    return ok;
}

bool Button::loadTexturePressed(const std::string& file) { return pressed_.load(file); }

bool Button::loadTextureDisabled(const std::string& file) { return disabled_.load(file); }

void Button::setScale9Enabled(bool enabled, const Rect& capInsets) {
    scale9_ = enabled;
    for (WidgetPicture* picture : {&normal_, &pressed_, &disabled_}) picture->setScale9(enabled, capInsets);
    markDirty();
}

void Button::draw(DrawContext& context, const DrawState& state) {
    const Size size = getContentSize();
    const Rect dest(0, 0, size.width, size.height);
    DrawState look = state;
    const WidgetPicture* picture = &normal_;
    // Disabled is tested first, so a disabled button never shows the pressed look, even if it is
    // highlighted.
    if (!isEnabled()) {
        if (disabled_.empty()) {
            look.color = shade(state.color, kDisabledShade);
        } else {
            picture = &disabled_;
        }
    } else if (isHighlighted()) {
        if (pressed_.empty()) {
            look.color = shade(state.color, kPressedShade);
        } else {
            picture = &pressed_;
        }
    }
    picture->draw(context, look, dest);
}

}  // namespace engine
