// Theme names announced by the host.
#include <cstdint>
#include <string>

#include "screen/Themes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)Themes::parseThemeString(text);
    return 0;
}
