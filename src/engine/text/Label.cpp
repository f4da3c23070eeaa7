/*
 * Keeps a laid-out text in step with its settings. The setters for font, text, alignment and width
 * return early when nothing changes, otherwise store the value and call relayout(). That rebuilds
 * layout_ in the font's own pixels, and draw() multiplies by fontScale_ without laying out again.
 * Until a font is set, relayout() does nothing, so settings can be stored in any order beforehand.
 */
#include "engine/text/Label.h"

#include "engine/platform/Log.h"
#include "engine/text/BitmapFontCache.h"

namespace engine {

RefPtr<Label> Label::create() { return makeRef<Label>(); }

RefPtr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                                      TextHAlignment alignment, float maxLineWidth, Vec2 imageOffset) {
    auto label = makeRef<Label>();
    // Set before the font, this costs no layout pass; the width and the text each trigger one when
    // they differ from the defaults.
    label->setHorizontalAlignment(alignment);
    if (!label->setBMFontFilePath(fntFile, imageOffset)) return nullptr;
    label->setMaxLineWidth(maxLineWidth);
    label->setString(text);
    return label;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

bool Label::setBMFontFilePath(const std::string& fntFile, Vec2 imageOffset, float fontSize) {
    BitmapFontPtr font = BitmapFontCache::share()->load(fntFile);
    if (!font) return false;
    // A font of size 32 asked for at 48 gets scale 1.5; a size of zero or less on either side
    // gives 1.
    const float scale =
        (fontSize > 0 && font->fontSize() > 0) ? fontSize / static_cast<float>(font->fontSize()) : 1;
    if (font == font_ && imageOffset == imageOffset_ && scale == fontScale_) return true;
    // Members change only from here on, so a failed load leaves the old font and layout in place.
    font_ = std::move(font);
    fontFile_ = fntFile;
    imageOffset_ = imageOffset;
    fontScale_ = scale;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    relayout();
}

// The shadow affects drawing alone: no relayout, and the content size does not grow by the offset.
void Label::enableShadow(Color4B color, Size offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    markDirty();
}

void Label::disableShadow() {
    shadow_ = false;
    markDirty();
}

float Label::getLineHeight() const {
    return font_ ? static_cast<float>(font_->lineHeight()) * fontScale_ : 0;
}

void Label::relayout() {
    if (!font_) return;
    // The layout runs in the font's pixels; a font size other than the font's own scales it.
    layout_ = TextLayout::layout(*font_, text_, alignment_, fontScale_ > 0 ? maxLineWidth_ / fontScale_ : 0,
                                 imageOffset_);
    if (layout_.missingGlyphs > 0) {
        Log::debug("[label] %s has no character U+%04X (%d missing in \"%.40s\")", fontFile_.c_str(),
                   static_cast<unsigned>(layout_.firstMissing), layout_.missingGlyphs, text_.c_str());
    }
    setContentSize(layout_.size * fontScale_);
    markDirty();
}

void Label::draw(DrawContext& context, const DrawState& state) {
    if (!font_ || layout_.glyphs.empty()) return;
    auto drawAll = [&](Vec2 offset, Color4B tint, const DrawState& s) {
        for (const PlacedGlyph& g : layout_.glyphs) {
            const TexturePtr& page = font_->page(g.page);
            if (!page) continue;
            const TextureRect src{static_cast<float>(g.srcX), static_cast<float>(g.srcY),
                                  static_cast<float>(g.width), static_cast<float>(g.height)};
            // The offset is added after scaling, so the shadow's distance does not depend on the
            // font size: x 10 at scale 1.5 with offset 2 lands at 17.
            const Rect dest(g.x * fontScale_ + offset.x, g.y * fontScale_ + offset.y,
                            static_cast<float>(g.width) * fontScale_,
                            static_cast<float>(g.height) * fontScale_);
            context.drawTexture(*page, src, dest, s, BlendMode::Alpha, tint);
        }
    };
    // Drawn first so that the text covers it.
    if (shadow_) {
        DrawState shadowState = state;
        shadowState.color = Color3B::white();  // the shadow keeps its own colour, not the text's
        drawAll({shadowOffset_.width, shadowOffset_.height}, shadowColor_, shadowState);
    }
    drawAll({}, {255, 255, 255, 255}, state);
}

}  // namespace engine
