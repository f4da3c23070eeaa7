/*
 * Wraps a Label that does the layout and drawing, while the widget keeps the text and the font
 * name. Changes go to the label first, then its new size is copied onto the widget.
 */
#include "engine/ui/TextBMFont.h"

namespace engine {

RefPtr<TextBMFont> TextBMFont::create() { return makeRef<TextBMFont>(); }

RefPtr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntFile) {
    auto widget = create();
    widget->setFntFile(fntFile);
    widget->setString(text);
    return widget;
}

TextBMFont::TextBMFont() : label_(Label::create()) {}

bool TextBMFont::setFntFile(const std::string& fntFile) {
    if (!label_->setBMFontFilePath(fntFile)) return false;
    // Stored only once the label has accepted the font, so the name matches what is drawn.
    fntFile_ = fntFile;
    takeLabelSize();
    return true;
}

void TextBMFont::setString(const std::string& text) {
    text_ = text;
    label_->setString(text);
    takeLabelSize();
    markDirty();
}

void TextBMFont::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    takeLabelSize();
}

// hitTest uses the widget's own content size, so this must follow each change to the label's
// layout.
void TextBMFont::takeLabelSize() { setContentSize(label_->getContentSize()); }

void TextBMFont::draw(DrawContext& context, const DrawState& state) { label_->draw(context, state); }

}  // namespace engine
