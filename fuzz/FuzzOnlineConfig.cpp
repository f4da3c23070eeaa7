// Online configuration groups as the analytics service delivers them.
#include <cstdint>
#include <string>

#include "host/Analytics.h"

// Looks up four names in the input, the empty one and "=" among them, and reads each value both as
// a number and as a comma list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"winning_rate", "ad_interstitial", "", "="}) {
        const std::string value = Analytics::parseUMengOnlineConfig(text, name);
        (void)Analytics::configInt(value);
        (void)Analytics::splitStringByChar(value, ',');
    }
    (void)Analytics::splitStringByChar(text, '|');
    // The raw input is split too, whatever the lookups found.
    return 0;
}
