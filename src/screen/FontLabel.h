#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/text/Label.h"
#include "screen/LabelText.h"

// The game's own label: a bitmap-font label that capitalises its text on request, always draws
// in the current language's font, and fits itself into a box. The text operations the boards
// use to prepare language texts (capitalisation, mark-up stripping) come from LabelText and
// are reached as FontLabel::filterColorSign and so on.
class FontLabel : public engine::Label, public LabelText {
public:
    // A label of `text`, with its first letter made capital when `capitalizeFirst`, and all of it
    // when `capitalizeAll` and the text is only letters and spaces (that test looks at the text
    // as passed in, so with both flags "change to new backdrop?" keeps its small "c"). Null when
    // the font cannot be read. `maxLineWidth` 0: no limit.
    static engine::RefPtr<FontLabel> createWithBMFont(
        const std::string& fontFile, const std::string& text, bool capitalizeFirst, bool capitalizeAll,
        engine::TextHAlignment alignment = engine::TextHAlignment::Left, int maxLineWidth = 0,
        engine::Vec2 imageOffset = {});

    // Sets the current language's font again (its image offset reset), then the text, so a label
    // kept across a language change draws the new text in the right font.
    void setString(const std::string& text) override;

    // Scales the label uniformly so that it fits inside `box`, growing when the box is larger,
    // and remembers the scaled size.
    void setTextSize(engine::Size box);
    // The label's size at the scale chosen by the last setTextSize; zero until then.
    [[nodiscard]] engine::Size getTextSize() const { return textSize_; }

private:
    engine::Size textSize_;
};
