/*
 * Builds each effect by layering tones, bells, filtered noise and knocks in one sample buffer,
 * then levels the mix and can encode it as WAV bytes. The building blocks take times in seconds,
 * lengthen the buffer when needed and add to what it holds, so layers may overlap. finish() has to
 * come last, because it sets the peak and the closing fade for the whole mix. Noise comes from
 * fixed seeds, so an effect repeats from run to run.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace assetgen {

namespace {

constexpr double kTwoPi = 2 * M_PI;

// Only ever lengthens the buffer, with silence. Rounding up here, while the callers round start
// and length down, keeps their last index inside it.
void ensure(SoundSynth::Samples& s, double seconds) {
    const auto n = static_cast<size_t>(std::ceil(seconds * SoundSynth::kRate));
    if (s.size() < n) s.resize(n, 0.0f);
}

// A short linear attack so that no tone starts with a click.
double attack(double t, double length) { return t < length ? t / length : 1.0; }

// C major scale notes used by the jingles (Hz).
constexpr double kC5 = 523.25, kE5 = 659.25, kG5 = 783.99, kC6 = 1046.5, kE6 = 1318.5, kG6 = 1568.0,
                 kB6 = 1975.5;

using Samples = SoundSynth::Samples;

// Each card is a swish with a tap 0.05 s into it. Three cards start at 0, 0.07 and 0.14 s, each
// with its own seeds so that the noise differs.
Samples drawCard(int cards) {
    Samples s;
    for (int i = 0; i < cards; ++i) {
        SoundSynth::swish(s, i * 0.07, 0.11, 5200, 1800, 0.8, 11 + i);
        SoundSynth::tap(s, i * 0.07 + 0.05, 0.35, 21 + i);
    }
    SoundSynth::finish(s, 0.6);
    return s;
}

Samples cardError() {
    // Two soft low notes falling a third: a gentle "no".
    Samples s;
    SoundSynth::tone(s, 0.0, 0.14, 330, 320, 0.6, 0.07, 0.25);
    // Starts at 0.11 s, before the first note ends at 0.14 s, so the two run together.
    SoundSynth::tone(s, 0.11, 0.22, 262, 247, 0.6, 0.09, 0.25);
    SoundSynth::finish(s, 0.55);
    return s;
}

Samples newDeal() {
    // A riffle: quick flicks speeding up, the pitch of the noise rising.
    Samples s;
    double t = 0;
    for (int i = 0; i < 16; ++i) {
        SoundSynth::swish(s, t, 0.05, 2500 + i * 180, 1500 + i * 120, 0.55 + 0.02 * i, 100 + i);
        // The gap shrinks from 0.045 s to 0.027 s over the 16 flicks, which puts the closing tap
        // at about 0.596 s. Many more flicks would need a smaller decrement, or the step would
        // turn negative.
        t += 0.045 - i * 0.0012;
    }
    SoundSynth::tap(s, t + 0.02, 0.5, 131);
    SoundSynth::finish(s, 0.6);
    return s;
}

Samples slide(bool in) {
    Samples s;
    // The two directions sweep the same band in opposite senses.
    SoundSynth::swish(s, 0.0, 0.26, in ? 600 : 3800, in ? 3800 : 600, 0.9, in ? 201 : 202);
    SoundSynth::finish(s, 0.45);
    return s;
}

Samples newRecord() {
    Samples s;
    const double notes[] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i) SoundSynth::bell(s, i * 0.11, notes[i], 0.5, 0.9);
    SoundSynth::bell(s, 0.48, kE6, 0.35, 1.0);
    SoundSynth::bell(s, 0.48, kG6, 0.3, 1.0);
    SoundSynth::finish(s, 0.7);
    return s;
}

Samples undo() {
    Samples s;
    SoundSynth::swish(s, 0.0, 0.12, 3000, 900, 0.45, 301);
    SoundSynth::tone(s, 0.02, 0.16, 880, 620, 0.4, 0.06);
    SoundSynth::finish(s, 0.5);
    return s;
}

Samples victory() {
    Samples s;
    const double up[] = {kC5, kE5, kG5, kC6, kE6};
    for (int i = 0; i < 5; ++i) SoundSynth::bell(s, i * 0.09, up[i], 0.45, 1.1);
    // The final chord, with a sparkle of quick high notes over it.
    for (double f : {kC6, kE6, kG6}) SoundSynth::bell(s, 0.5, f, 0.32, 1.3);
    Random rng(401);
    // The last of these starts at 1.04 s and ends at 1.39 s, while the chord rings until 1.8 s.
    for (int i = 0; i < 8; ++i) SoundSynth::bell(s, 0.55 + i * 0.07, rng.range(2400, 3600), 0.08, 0.35);
    SoundSynth::finish(s, 0.7);
    return s;
}

Samples placeCard() {
    Samples s;
    SoundSynth::swish(s, 0.0, 0.05, 4200, 2400, 0.35, 501);
    SoundSynth::tap(s, 0.03, 0.8, 502);
    SoundSynth::finish(s, 0.6);
    return s;
}

Samples achievement() {
    Samples s;
    SoundSynth::bell(s, 0.0, kE6, 0.5, 1.0);
    SoundSynth::bell(s, 0.14, kB6, 0.45, 1.1);
    SoundSynth::bell(s, 0.14, kE6 * 2, 0.12, 0.8);
    SoundSynth::finish(s, 0.65);
    return s;
}

Samples themePick() {
    // A round "pop": a quick upward glide.
    Samples s;
    SoundSynth::tone(s, 0.0, 0.12, 520, 980, 0.6, 0.045);
    SoundSynth::tap(s, 0.0, 0.2, 601);
    SoundSynth::finish(s, 0.5);
    return s;
}

}  // namespace

void SoundSynth::tone(Samples& s, double start, double length, double f0, double f1, double gain,
                      double decay, double harmonics) {
    ensure(s, start + length);
    const auto first = static_cast<size_t>(start * kRate);
    const auto n = static_cast<size_t>(length * kRate);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 + (f1 - f0) * (t / length);
        // The phase is summed step by step because the frequency changes. Using f * t directly
        // would glide twice as far: 520 to 980 Hz would end at 1440 Hz.
        phase += kTwoPi * f / kRate;
        const double env = attack(t, 0.004) * std::exp(-t / decay);
        const double v =
            std::sin(phase) + harmonics * std::sin(2 * phase) + harmonics * 0.4 * std::sin(3 * phase);
        // The divisor is the sum of the three sine levels, 1 + h + 0.4h, so harmonics change the
        // timbre without pushing the level past gain.
        s[first + i] += static_cast<float>(gain * env * v / (1 + harmonics * 1.4));
    }
}

void SoundSynth::bell(Samples& s, double start, double freq, double gain, double length) {
    struct Partial {
        double ratio, level, decay;
    };
    // The decays are fractions of the bell's length, so the high partials die first. The top ratio
    // limits the pitch: 3600 Hz gives 19440 Hz, still under half the sample rate, beyond which it
    // would alias.
    static const Partial kPartials[] = {
        {1.0, 1.0, 0.45}, {2.0, 0.45, 0.25}, {2.76, 0.25, 0.16}, {5.4, 0.1, 0.08}};
    ensure(s, start + length);
    const auto first = static_cast<size_t>(start * kRate);
    const auto n = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const Partial& p : kPartials)
            v += p.level * std::exp(-t / (p.decay * length)) * std::sin(kTwoPi * freq * p.ratio * t);
        // 1.8 is the sum of the partial levels; update it if the table changes.
        s[first + i] += static_cast<float>(gain * attack(t, 0.003) * v / 1.8);
    }
}

void SoundSynth::swish(Samples& s, double start, double length, double c0, double c1, double gain,
                       uint64_t seed) {
    ensure(s, start + length);
    const auto first = static_cast<size_t>(start * kRate);
    const auto n = static_cast<size_t>(length * kRate);
    Random rng(seed);
    // A state-variable filter in band-pass mode, its centre gliding from c0 to c1.
    double low = 0, band = 0;
    for (size_t i = 0; i < n; ++i) {
        // Here t is the fraction of the length, 0 to 1, not seconds as in tone().
        const double t = static_cast<double>(i) / length / kRate;
        const double cutoff = c0 + (c1 - c0) * t;
        // The cap holds the coefficient to about 0.83, since this kind of filter turns unstable
        // when it grows too large.
        const double f = 2 * std::sin(M_PI * std::min(cutoff, 6000.0) / kRate);
        const double q = 0.7;
        const double in = rng.range(-1, 1);
        // The order matters: high uses the new low and the old band, and band then uses the new
        // high.
        low += f * band;
        const double high = in - low - q * band;
        band += f * high;
        // This peaks near t = 0.26 and reaches zero at t = 0.625, so a 0.26 s swish is heard for
        // about 0.16 s.
        const double env = std::sin(M_PI * std::min(1.0, t * 1.6)) * (1 - t);  // swell, then fade
        s[first + i] += static_cast<float>(gain * env * band * 1.6);
    }
}

void SoundSynth::tap(Samples& s, double start, double gain, uint64_t seed) {
    const double length = 0.06;
    ensure(s, start + length);
    const auto first = static_cast<size_t>(start * kRate);
    const auto n = static_cast<size_t>(length * kRate);
    Random rng(seed);
    double low = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += 0.25 * (rng.range(-1, 1) - low);  // one-pole low-pass: a soft, papery knock
        // The sine starts at zero, so it needs no attack; it also outlasts the noise, which decays
        // faster.
        const double body = std::sin(kTwoPi * 160 * t) * std::exp(-t / 0.018);
        s[first + i] +=
            static_cast<float>(gain * (attack(t, 0.001) * low * std::exp(-t / 0.01) + 0.6 * body));
    }
}

void SoundSynth::finish(Samples& s, double peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    // An empty or silent buffer is left alone, as there is no peak to divide by.
    if (top <= 0) return;
    const auto k = static_cast<float>(peak / top);
    // This is 220 samples, about 5 ms, or the whole buffer if shorter. The last sample is scaled
    // by 1/220.
    const size_t fade = std::min<size_t>(s.size(), kRate / 200);
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] *= k;
        const size_t left = s.size() - i;
        if (left <= fade) s[i] *= static_cast<float>(left) / static_cast<float>(fade);
    }
}

// The names must match the recipes in the SoundSet table. A mismatch raises no error: wav() turns
// the empty result into a 44-byte file with no samples.
SoundSynth::Samples SoundSynth::effect(const std::string& name) {
    if (name == "draw_card1") return drawCard(1);
    if (name == "draw_card3") return drawCard(3);
    if (name == "card_error") return cardError();
    if (name == "new_deal") return newDeal();
    if (name == "slide_in") return slide(true);
    if (name == "slide_out") return slide(false);
    if (name == "new_record") return newRecord();
    if (name == "undo") return undo();
    if (name == "victory") return victory();
    if (name == "place_card") return placeCard();
    if (name == "achievement") return achievement();
    if (name == "theme_pick") return themePick();
    return {};
}

std::string SoundSynth::wav(const Samples& s) {
    std::string out;
    // Bytes go out lowest first, as WAV requires, whatever the host's byte order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<uint32_t>(s.size() * 2);
    out += "RIFF";
    // The size leaves out the first 8 bytes of the file. One second of sound has 88200 data bytes,
    // so this writes 88236.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (float v : s) {
        // Clamping first keeps the product within 16 bits; 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        const auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<uint16_t>(q));
    }
    return out;
}

}  // namespace assetgen
