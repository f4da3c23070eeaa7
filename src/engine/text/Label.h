#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"

namespace engine {

// A text drawn with a bitmap font: UTF-8, line feeds, a horizontal alignment, an optional
// maximum line width (words wrap; Chinese and Japanese wrap between characters), the node's
// colour and an optional drop shadow. Its content size is the laid-out text (widest line by the
// number of lines times the line height), known as soon as the text is set. Anchored at its centre.
class Label : public Node {
public:
    // A label without a font (draws nothing until setBMFontFilePath succeeds).
    static RefPtr<Label> create();
    // Null when the .fnt file or one of its pages cannot be read.
    static RefPtr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                          TextHAlignment alignment = TextHAlignment::Left,
                                          float maxLineWidth = 0, Vec2 imageOffset = {});

    Label();

    // Uses another font; false (the label unchanged) when it cannot be read. `imageOffset`
    // shifts every character's rectangle on its page (fonts packed into a larger picture).
    // `fontSize` 0 keeps the font's own size; another size scales the characters.
    bool setBMFontFilePath(const std::string& fntFile, Vec2 imageOffset = {}, float fontSize = 0);
    [[nodiscard]] const std::string& getBMFontFilePath() const { return fontFile_; }

    virtual void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }

    void setHorizontalAlignment(TextHAlignment alignment);
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return alignment_; }
    // 0: no limit.
    void setMaxLineWidth(float width);
    [[nodiscard]] float getMaxLineWidth() const { return maxLineWidth_; }

    // A copy of the text in `color` drawn `offset` away, under the text.
    void enableShadow(Color4B color = {0, 0, 0, 255}, Size offset = {2, -2});
    void disableShadow();
    [[nodiscard]] bool isShadowEnabled() const { return shadow_; }

    [[nodiscard]] int getStringNumLines() const { return static_cast<int>(layout_.lineWidths.size()); }
    [[nodiscard]] float getLineHeight() const;

    void draw(DrawContext& context, const DrawState& state) override;

private:
    void relayout();

    BitmapFontPtr font_;
    std::string fontFile_;
    std::string text_;
    TextHAlignment alignment_ = TextHAlignment::Left;
    float maxLineWidth_ = 0;
    Vec2 imageOffset_;
    float fontScale_ = 1;
    TextLayoutResult layout_;
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_{2, -2};
};

}  // namespace engine
