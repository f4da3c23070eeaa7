#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace engine {

// The device clock: the phone's (here the computer's) wall time, read fresh at every use. The
// game asks this facade rather than the C library so that tests can stand the clock still on
// a chosen instant.
class Clock {
public:
    // Seconds since 1970-01-01 00:00 UTC.
    [[nodiscard]] static int64_t now();
    // The local calendar time of an instant (the device's time zone).
    [[nodiscard]] static std::tm localTime(int64_t seconds);

    // Freezes now() at the given instant; nullopt returns to the real clock.
    static void setFixedTime(std::optional<int64_t> seconds);
};

}  // namespace engine
