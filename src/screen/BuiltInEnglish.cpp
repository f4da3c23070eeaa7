#include "screen/BuiltInEnglish.h"

const char* BuiltInEnglish::text() {
    // Written by the build from assets/data/lang/English.xml.
    static const char* const kText =
#include "BuiltInEnglishText.inc"
        ;
    return kText;
}
