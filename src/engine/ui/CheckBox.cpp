/*
 * Layers a background and, when selected, a cross over the same rectangle, and toggles on a
 * completed tap. releaseUpEvent() runs the base handling first, then changes the state through
 * setSelected(), then calls the handler with the result. setSelected() itself calls no handler, so
 * code can set the state from inside one without starting a loop.
 */
#include "engine/ui/CheckBox.h"

namespace engine {

RefPtr<CheckBox> CheckBox::create() {
    auto box = makeRef<CheckBox>();
    box->setTouchEnabled(true);
    return box;
}

RefPtr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross) {
    auto box = create();
    if (!box->loadTextureBackGround(background)) return nullptr;
    box->loadTextureFrontCross(cross);
    return box;
}

CheckBox::CheckBox() = default;

bool CheckBox::loadTextureBackGround(const std::string& file) {
    const bool ok = background_.load(file);
    adaptTo(background_.pictureSize());
    return ok;
}

bool CheckBox::loadTextureBackGroundSelected(const std::string& file) {
    return backgroundSelected_.load(file);
}

bool CheckBox::loadTextureFrontCross(const std::string& file) {
    const bool ok = cross_.load(file);
    // The cross sets the size only while there is no background; a background loaded later adapts
    // the size again.
    if (background_.empty()) adaptTo(cross_.pictureSize());
    return ok;
}

bool CheckBox::loadTextureBackGroundDisabled(const std::string& file) {
    return backgroundDisabled_.load(file);
}

bool CheckBox::loadTextureFrontCrossDisabled(const std::string& file) { return crossDisabled_.load(file); }

void CheckBox::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    markDirty();
}

void CheckBox::releaseUpEvent() {
    // A handler may release the last outside reference to this box; this one keeps the members
    // valid until the function returns.
    RefPtr<CheckBox> keep(this);
    Widget::releaseUpEvent();
    // Toggles the state as it stands after the base call, including a change made by a touch
    // handler.
    setSelected(!selected_);
    if (!eventHandler_) return;
    // Calling a copy lets the handler replace or remove itself through addEventListener while it
    // is running.
    EventHandler handler = eventHandler_;
    handler(this, selected_ ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
}

void CheckBox::draw(DrawContext& context, const DrawState& state) {
    const Size size = getContentSize();
    const Rect dest(0, 0, size.width, size.height);
    const bool disabled = !isEnabled();
    const WidgetPicture* back = &background_;
    // A disabled box without its own background falls through to the later choices.
    if (disabled && !backgroundDisabled_.empty()) {
        back = &backgroundDisabled_;
    } else if (isHighlighted() && !backgroundSelected_.empty()) {
        back = &backgroundSelected_;
    }
    back->draw(context, state, dest);
    if (!selected_) return;
    const WidgetPicture* cross = disabled && !crossDisabled_.empty() ? &crossDisabled_ : &cross_;
    cross->draw(context, state, dest);
}

}  // namespace engine
