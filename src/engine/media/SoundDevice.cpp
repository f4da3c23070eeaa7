/*
 * Guesses whether sound can be played from environment variables, server sockets and device files,
 * tried in that order; the first hit answers yes and no device is opened.
 */
#include "engine/media/SoundDevice.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// ALSA's playback devices are /dev/snd/pcmC<card>D<device>p; OSS has /dev/dsp.
bool hasSoundCard(const std::string& devRoot) {
    if (exists(devRoot + "/dsp")) return true;
    std::error_code error;
    // A missing folder sets error instead of throwing, so the loop is skipped and the answer is
    // no.
    std::filesystem::directory_iterator it(devRoot + "/snd", error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // With pcmC0D0p and pcmC0D0c in the folder, only the first counts: the second ends in c.
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

}  // namespace

bool SoundDevice::isLikelyPresent() { return isLikelyPresent(Probe{}); }

bool SoundDevice::isLikelyPresent(const Probe& probe) {
    auto env = [&probe](const char* name) -> std::string {
        // An unset variable reads as empty, so both are treated alike.
        const char* value = probe.environment ? probe.environment(name) : std::getenv(name);
        return value ? value : "";
    };
    if (!env("SDL_AUDIODRIVER").empty() || !env("PULSE_SERVER").empty()) return true;
    // A sound server of the session: PulseAudio's socket, or PipeWire's.
    if (const std::string runtime = env("XDG_RUNTIME_DIR"); !runtime.empty()) {
        if (exists(runtime + "/pulse/native") || exists(runtime + "/pipewire-0")) return true;
    }
    return hasSoundCard(probe.devRoot);
}

}  // namespace engine
