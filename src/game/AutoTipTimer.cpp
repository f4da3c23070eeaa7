#include "game/AutoTipTimer.h"

#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

bool AutoTipTimer::update() {
    // Read every frame: the option board may switch it at any moment.
    if (!engine::SettingsStore::share()->getBool(SettingsKeys::kIsAutoHint, true)) return false;
    if (++frames_ < kIdleFrames) return false;
    frames_ = 0;
    return true;
}
