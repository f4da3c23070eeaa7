// The desktop host's configuration file, online_config.json: any bytes give groups of text or
// nothing, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/DesktopHost.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "host/Analytics.h"

// Each input becomes the configuration file in a temporary folder, a new DesktopHost is built on
// that folder once the file is written, and the text of four groups goes on to the analytics
// parser.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once per process, so thousands of runs share one folder; /tmp itself serves if mkdtemp
    // fails.
    static const std::string dir = [] {
        char pattern[] = "/tmp/pyramid-fuzz-config-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    engine::Log::setQuiet(true);
    if (!engine::FileSystem::writeFileAtomically(dir + "/online_config.json",
                                                 std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    DesktopHost host(dir);
    for (const char* group : {"in_app_opts", "in_app_ad_opts", "in_app_adjust_opts", "dev_ctrl"}) {
        const std::string text = host.getUMengOnlineConfig(group);
        (void)Analytics::parseUMengOnlineConfig(text, "winning_rate");
    }
    return 0;
}
