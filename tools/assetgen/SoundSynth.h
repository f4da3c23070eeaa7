#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Mono sample buffers at 44.1 kHz and the few building blocks the game's effects are made of:
// decaying tones, bells, filtered noise. Everything is deterministic.
class SoundSynth {
public:
    static constexpr int kRate = 44100;
    using Samples = std::vector<float>;

    // The named effect ("draw_card1", "victory", ...); empty for an unknown name.
    static Samples effect(const std::string& name);

    // A tone gliding from f0 to f1 Hz with an exponential decay (time constant in seconds).
    static void tone(Samples& s, double start, double length, double f0, double f1, double gain, double decay,
                     double harmonics = 0);
    // A bell: a few inharmonic partials, each fading at its own rate.
    static void bell(Samples& s, double start, double freq, double gain, double length);
    // Band-limited noise with a cutoff gliding from c0 to c1 Hz, shaped by attack and decay.
    static void swish(Samples& s, double start, double length, double c0, double c1, double gain,
                      uint64_t seed);
    // A soft knock: low-passed noise click plus a short low sine.
    static void tap(Samples& s, double start, double gain, uint64_t seed);
    // Scales the peak to `peak` and fades the last few milliseconds to silence.
    static void finish(Samples& s, double peak);

    // 16-bit PCM WAV bytes.
    static std::string wav(const Samples& s);
};

}  // namespace assetgen
