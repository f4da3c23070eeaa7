/*
 * Picks the shared body text scale: 0.4 for language index 9, 0.5 otherwise.
 */
#include "results/ResultsText.h"

#include "screen/STLang.h"

float ResultsText::bodyScale() {
    return STLang::shared()->getCurLangIdx() == kJapanese ? kJapaneseBodyScale : kBodyScale;
}
