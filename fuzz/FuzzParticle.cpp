// Particle files: the property list parsed, then read as emitter settings.
#include <cstdint>
#include <string_view>

#include "engine/fx/ParticleConfig.h"
#include "engine/fx/Plist.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setQuiet(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto plist = engine::Plist::parse(text, "fuzz.plist");
    if (plist) (void)engine::ParticleConfig::fromPlist(*plist, "fuzz.plist");
    return 0;
}
