#pragma once

// Text sizes the rating and invitation boards share.
class ResultsText {
public:
    // Japanese sentences run long: the body texts are drawn smaller in that language.
    static constexpr int kJapanese = 9;
    static constexpr float kBodyScale = 0.5f;
    static constexpr float kJapaneseBodyScale = 0.4f;

    // The body scale in the current language.
    static float bodyScale();
};
