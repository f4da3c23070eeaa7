#include "screen/FontLabel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "screen/Language.h"

engine::RefPtr<FontLabel> FontLabel::createWithBMFont(const std::string& fontFile, const std::string& text,
                                                      bool capitalizeFirst, bool capitalizeAll,
                                                      engine::TextHAlignment alignment, int maxLineWidth,
                                                      engine::Vec2 imageOffset) {
    auto label = engine::makeRef<FontLabel>();
    label->setHorizontalAlignment(alignment);

    std::string shown = text;
    if (capitalizeFirst) shown = convertFirstLetterToCapital(text);
    // Decided on the text as passed in: a text that is not all letters and spaces keeps even the
    // first-letter capital away.
    if (capitalizeAll) shown = convertAllLetterToCapital(text);

    if (!label->setBMFontFilePath(fontFile, imageOffset, 0)) return nullptr;
    label->setMaxLineWidth(static_cast<float>(maxLineWidth));
    // The plain label's setter: the font just given stays, whatever the current language's is.
    label->Label::setString(shown);
    return label;
}

void FontLabel::setString(const std::string& text) {
    setBMFontFilePath(Language::getCurBMFontFileName(), engine::Vec2{0, 0});
    Label::setString(text);
}

void FontLabel::setTextSize(engine::Size box) {
    const engine::Size content = getContentSize();
    // An empty side gives no limit (its ratio would be infinite); with both sides empty there is
    // nothing to fit and the scale is left alone rather than made infinite.
    float scale = std::numeric_limits<float>::infinity();
    if (content.width > 0) scale = std::min(scale, box.width / content.width);
    if (content.height > 0) scale = std::min(scale, box.height / content.height);
    if (!std::isfinite(scale)) {
        engine::Log::debug("[label] cannot fit an empty label \"%s\" into a box", getString().c_str());
        textSize_ = engine::Size{0, 0};
        return;
    }
    setScale(scale);
    textSize_ = engine::Size{content.width * scale, content.height * scale};
}
