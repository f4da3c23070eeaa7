// Particle property lists.
#include <cstdint>
#include <string_view>

#include "engine/fx/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A view over the raw bytes, so the parser has to stop at size by itself.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::Plist::parse(text, "fuzz.plist");
    return 0;
}
