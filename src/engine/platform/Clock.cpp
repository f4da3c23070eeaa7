/*
 * Reads the system time unless a fixed instant is set, which then answers each now() until it is
 * cleared.
 */
#include "engine/platform/Clock.h"

namespace engine {

namespace {

std::optional<int64_t>& fixedTime() {
    static std::optional<int64_t> fixed;
    return fixed;
}

}  // namespace

int64_t Clock::now() {
    if (fixedTime()) return *fixedTime();
    return static_cast<int64_t>(std::time(nullptr));
}

std::tm Clock::localTime(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Fills the caller's own struct, where localtime would share one static buffer.
    localtime_r(&t, &local);
    return local;
}

void Clock::setFixedTime(std::optional<int64_t> seconds) { fixedTime() = seconds; }

}  // namespace engine
