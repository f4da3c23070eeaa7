#pragma once

#include <functional>
#include <string>

namespace engine {

// Whether the machine seems to have somewhere to send sound, asked before the audio library is
// started: on a machine without a sound card or sound server the library's backends print
// their own errors (a dozen ALSA lines) before failing, so the game does not start it at all.
// A driver chosen in SDL_AUDIODRIVER is always trusted.
class SoundDevice {
public:
    struct Probe {
        std::function<const char*(const char*)> environment;  // getenv by default
        std::string devRoot = "/dev";
    };

    [[nodiscard]] static bool isLikelyPresent();
    [[nodiscard]] static bool isLikelyPresent(const Probe& probe);
};

}  // namespace engine
