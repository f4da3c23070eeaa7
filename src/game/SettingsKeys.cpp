/*
 * Forms key texts printf-style and keeps counters inside their bounds, both when read from the
 * store and when added to.
 */
#include "game/SettingsKeys.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "engine/platform/SettingsStore.h"

namespace SettingsKeys {

std::string formatKey(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length it wanted, so a 200-character text is cut to 127.
    return n < 0 ? std::string()
                 : std::string(buffer, static_cast<size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
}

int counterWithin(int value) { return std::clamp(value, 0, kCounterLimit); }

int readCounter(const std::string& key) {
    return counterWithin(engine::SettingsStore::share()->getInt(key, 0));
}

int counterPlus(int value, int by) {
    // In 64 bits 999'999'999 + 2'000'000'000 clamps to the limit; in int it would overflow.
    const int64_t sum = int64_t{value} + by;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, kCounterLimit));
}

}  // namespace SettingsKeys
