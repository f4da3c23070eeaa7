// AngelCode text fonts.
#include <cstdint>
#include <string_view>

#include "engine/text/BitmapFont.h"

// The parser gets a view of exactly the fuzzer's bytes, with no terminating zero promised after
// them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::BitmapFont::parse(text, "fuzz.fnt");
    return 0;
}
