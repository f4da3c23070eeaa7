#pragma once

// The screen's orientation as the host reports it. Asked anew on every call, never cached:
// the device can turn at any moment.
class ScreenShape {
public:
    [[nodiscard]] static bool isPortrait();
};
