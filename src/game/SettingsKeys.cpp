#include "game/SettingsKeys.h"

#include <cstdarg>
#include <cstdio>

namespace SettingsKeys {

std::string formatKey(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return n < 0 ? std::string()
                 : std::string(buffer, static_cast<size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
}

}  // namespace SettingsKeys
