/*
 * Gives body text a scale of 0.4 in Japanese and 0.5 in any other language.
 */
#include "results/ResultsText.h"

#include "screen/Language.h"

float ResultsText::bodyScale() {
    return Language::shared()->getCurLangIdx() == kJapanese ? kJapaneseBodyScale : kBodyScale;
}
