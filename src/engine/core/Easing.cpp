/*
 * Computes the easing curves, each a bare formula passed through one helper that fixes its two end
 * points. The functions keep no state, so a value depends on the arguments alone. Input outside 0
 * to 1 is not clamped but goes into the formula.
 */
#include "engine/core/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot: backIn dips to about -0.1 near t = 0.42, and backOut
// peaks at about 1.1.
constexpr float kBackOvershoot = 1.70158f;

// Every curve meets its end points exactly, whatever the rounding of its formula.
template <class F>
float pinned(float t, F curve) {
    // The elastic formulas need this: with period 0.3, elasticIn would start at about -0.0005 and
    // elasticOut would end at about 1.0005.
    if (t <= 0.0f) return t == 0.0f ? 0.0f : curve(t);
    if (t == 1.0f) return 1.0f;
    return curve(t);
}

}  // namespace

float linear(float t) { return t; }

float sineIn(float t) {
    return pinned(t, [](float x) { return 1.0f - std::cos(x * kPi * 0.5f); });
}

float sineOut(float t) {
    return pinned(t, [](float x) { return std::sin(x * kPi * 0.5f); });
}

float sineInOut(float t) {
    return pinned(t, [](float x) { return -0.5f * (std::cos(kPi * x) - 1.0f); });
}

float easeIn(float t, float rate) {
    return pinned(t, [rate](float x) { return std::pow(x, rate); });
}

float easeOut(float t, float rate) {
    return pinned(t, [rate](float x) { return std::pow(x, 1.0f / rate); });
}

float easeInOut(float t, float rate) {
    return pinned(t, [rate](float x) {
        x *= 2;
        if (x < 1) return 0.5f * std::pow(x, rate);
        return 1.0f - 0.5f * std::pow(2.0f - x, rate);
    });
}

float backIn(float t) {
    return pinned(t, [](float x) { return x * x * ((kBackOvershoot + 1) * x - kBackOvershoot); });
}

// This is backIn turned round, 1 - backIn(1 - t), so a change to one formula belongs in both.
float backOut(float t) {
    return pinned(t, [](float x) {
        x -= 1;
        return x * x * ((kBackOvershoot + 1) * x + kBackOvershoot) + 1;
    });
}

float elasticIn(float t, float period) {
    return pinned(t, [period](float x) {
        // A quarter-period shift puts the sine at -1 when t = 1, where the growing factor is 1, so
        // the swing arrives at its peak on the end value.
        const float s = period / 4;
        x -= 1;
        return -std::pow(2.0f, 10 * x) * std::sin((x - s) * kPi * 2 / period);
    });
}

// The swing around 1 shrinks by half every tenth of the duration. The quarter-period shift makes
// the sine -1 at t = 0, so the curve begins at 0.
float elasticOut(float t, float period) {
    return pinned(t, [period](float x) {
        const float s = period / 4;
        return std::pow(2.0f, -10 * x) * std::sin((x - s) * kPi * 2 / period) + 1;
    });
}

float bounceOut(float t) {
    return pinned(t, [](float x) {
        if (x < 1 / 2.75f) return 7.5625f * x * x;
        if (x < 2 / 2.75f) {
            x -= 1.5f / 2.75f;
            return 7.5625f * x * x + 0.75f;
        }
        if (x < 2.5f / 2.75f) {
            x -= 2.25f / 2.75f;
            return 7.5625f * x * x + 0.9375f;
        }
        x -= 2.625f / 2.75f;
        return 7.5625f * x * x + 0.984375f;
    });
}

}  // namespace engine::easing
