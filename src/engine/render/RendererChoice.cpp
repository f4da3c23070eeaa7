/*
 * Two checks on how SDL should draw: machineHasGpu() looks at device names before a renderer is
 * opened, isSoftwareRasteriser() at the driver's string once one is running.
 */
#include "engine/render/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine::RendererChoice {

bool machineHasGpu() {
#ifdef __linux__
    std::error_code error;
    // With `error` passed, a missing or unreadable directory gives an empty range instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matched against a lower-cased name, so entries must be lower case.
    static constexpr std::array<const char*, 6> kSoftwareNames = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer", "gdi generic"};
    return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(),
                       [&](const char* soft) { return name.find(soft) != std::string::npos; });
}

}  // namespace engine::RendererChoice
