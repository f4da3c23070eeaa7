#include "results/ResultsText.h"

#include "options/STLang.h"

float ResultsText::bodyScale() {
    return STLang::shared()->getCurLangIdx() == kJapanese ? kJapaneseBodyScale : kBodyScale;
}
