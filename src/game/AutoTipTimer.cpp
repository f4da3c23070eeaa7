#include "game/AutoTipTimer.h"

#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

namespace {

// Frame intervals are floats: a sum within this of the wait ends it (1,200 frames of 1/60 s).
constexpr double kRounding = 1e-5;

}  // namespace

bool AutoTipTimer::update(float seconds) {
    // Read every frame: the option board may switch it at any moment.
    if (!engine::SettingsStore::share()->getBool(SettingsKeys::kIsAutoHint, true)) return false;
    if (seconds > 0) idle_ += seconds;
    if (idle_ + kRounding < kIdleSeconds) return false;
    // A frame longer than the wait asks once; the count starts again from nothing.
    idle_ = 0;
    return true;
}
