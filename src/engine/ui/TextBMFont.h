#pragma once

#include <string>

#include "engine/render/DrawContext.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

// A text of a layout drawn with a bitmap font. Screens usually hide it and put a label in the
// current language's font in its place, taking over its position, anchor, scale, colour and
// z-order, so it is a kind of its own that can be told apart from other widgets. Its content size
// is the laid-out text.
class TextBMFont : public Widget {
public:
    static RefPtr<TextBMFont> create();
    // A text in that font; without a readable font it keeps the text but draws nothing.
    static RefPtr<TextBMFont> create(const std::string& text, const std::string& fntFile);
    TextBMFont();

    // False (the previous font kept) when the font cannot be read.
    bool setFntFile(const std::string& fntFile);
    [[nodiscard]] const std::string& getFntFile() const { return fntFile_; }
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    [[nodiscard]] TextHAlignment getTextHorizontalAlignment() const {
        return label_->getHorizontalAlignment();
    }

    void draw(DrawContext& context, const DrawState& state) override;

private:
    void takeLabelSize();

    RefPtr<Label> label_;  // the drawer, kept out of the tree
    std::string fntFile_;
    std::string text_;
};

}  // namespace engine
