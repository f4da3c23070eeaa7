/*
 * Checks the easing functions as plain mappings from time 0..1 to progress. Two tests run over a
 * shared table of curves for the rules that hold across them, namely exact end points and, where
 * flagged, no backward movement. The others test the shape of single families: leading or lagging
 * the line, symmetry, overshoot and decaying swings. Nothing is kept between tests, as the table
 * is built anew on each call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Easing.h"

using namespace engine;

namespace {

// One row of the table; the name appears in failure messages through SCOPED_TRACE.
struct Curve {
    std::string name;
    std::function<float(float)> f;
    // False for curves that overshoot, pull back or bounce; the no-turning-back test skips those.
    bool monotonic;
};

// Curves with a rate or period are wrapped in lambdas that fix it, so that each row can be called
// with time alone. A curve added here is covered by both table tests.
std::vector<Curve> curves() {
    return {
        {"linear", easing::linear, true},
        {"sineIn", easing::sineIn, true},
        {"sineOut", easing::sineOut, true},
        {"sineInOut", easing::sineInOut, true},
        {"easeIn 2", [](float t) { return easing::easeIn(t, 2); }, true},
        {"easeOut 2", [](float t) { return easing::easeOut(t, 2); }, true},
        {"easeInOut 1", [](float t) { return easing::easeInOut(t, 1); }, true},
        {"easeInOut 3", [](float t) { return easing::easeInOut(t, 3); }, true},
        {"backIn", easing::backIn, false},
        {"backOut", easing::backOut, false},
        {"elasticIn 0.3", [](float t) { return easing::elasticIn(t, 0.3f); }, false},
        {"elasticOut 0.3", [](float t) { return easing::elasticOut(t, 0.3f); }, false},
        {"bounceOut", easing::bounceOut, false},
    };
}

// Compares with EXPECT_EQ on purpose: a curve that ends at 0.999999 fails, so an animation lands
// on its target with no rest left over.
TEST(CoreEasingTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const auto& c : curves()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f(0.0f), 0.0f);
        EXPECT_EQ(c.f(1.0f), 1.0f);
    }
}

TEST(CoreEasingTest, PlainCurvesNeverTurnBack) {
    for (const auto& c : curves()) {
        if (!c.monotonic) continue;
        SCOPED_TRACE(c.name);
        float previous = 0;
        for (int i = 1; i <= 1000; ++i) {
            const float v = c.f(static_cast<float>(i) / 1000);
            // The slack of 1e-6 lets float rounding between neighbouring samples pass, but not a
            // real step back.
            EXPECT_GE(v, previous - 1e-6f) << "at " << i;
            EXPECT_LE(v, 1.0f + 1e-6f);
            previous = v;
        }
    }
}

TEST(CoreEasingTest, OutCurvesLeadAndInCurvesLagTheLine) {
    // The ends 0 and 1 are left out because curve and line meet there and a strict comparison
    // would fail.
    for (float t : {0.2f, 0.5f, 0.8f}) {
        EXPECT_GT(easing::sineOut(t), t);
        EXPECT_LT(easing::sineIn(t), t);
        EXPECT_GT(easing::easeOut(t, 2), t);
        EXPECT_LT(easing::easeIn(t, 2), t);
    }
}

TEST(CoreEasingTest, EaseInOutIsSymmetricAroundTheMiddle) {
    for (float rate : {1.0f, 2.0f, 3.5f}) {
        EXPECT_NEAR(easing::easeInOut(0.5f, rate), 0.5f, 1e-6);
        for (float t : {0.1f, 0.3f, 0.45f}) {
            // Symmetry about the point (0.5, 0.5) means that f(t) and f(1 - t) add up to 1, so the
            // second half mirrors the first.
            EXPECT_NEAR(easing::easeInOut(t, rate) + easing::easeInOut(1 - t, rate), 1.0f, 1e-5);
        }
    }
    EXPECT_NEAR(easing::easeInOut(0.25f, 1), 0.25f, 1e-6);  // rate 1 is linear
    EXPECT_LT(easing::easeInOut(0.25f, 2), 0.25f);
}

TEST(CoreEasingTest, BackOutOvershootsThenSettles) {
    float peak = 0;
    // Samples the whole range and keeps the highest value; the overshoot has to lie between 5 and
    // 15 percent.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, easing::backOut(i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.15f);
    EXPECT_LT(easing::backIn(0.2f), 0.0f);  // pulls back first
}

TEST(CoreEasingTest, ElasticOutSwingsAroundOneWithDecay) {
    // Crossings of 1 come about twice per period; swings shrink. (An odd sample count keeps the
    // samples off the exact crossing points.)
    int crossings = 0;
    float previous = 0;
    float firstPeak = 0, latePeak = 0;
    for (int i = 1; i <= 997; ++i) {
        const float t = i / 997.0f;
        const float v = easing::elasticOut(t, 0.3f);
        // The product is negative only when two neighbouring samples lie on different sides of 1:
        // 0.9 then 1.2 gives -0.1 * 0.2. The start at 0 makes the first rise count, and the last
        // sample, exactly 1, gives 0 and does not.
        if ((previous - 1) * (v - 1) < 0) ++crossings;
        if (t < 0.3f) firstPeak = std::max(firstPeak, v);
        // Takes the distance from 1 in either direction, so late dips count as much as late peaks.
        if (t > 0.6f && t < 1.0f) latePeak = std::max(latePeak, std::abs(v - 1));
        previous = v;
    }
    EXPECT_GE(crossings, 5);
    EXPECT_GT(firstPeak, 1.2f);
    EXPECT_LT(latePeak, 0.02f);
    // A shorter period swings more often.
    int shortCrossings = 0;
    // Back to 0, so that the first rise is counted here as it was above and the two totals can be
    // compared.
    previous = 0;
    for (int i = 1; i <= 997; ++i) {
        const float v = easing::elasticOut(i / 997.0f, 0.1f);
        if ((previous - 1) * (v - 1) < 0) ++shortCrossings;
        previous = v;
    }
    EXPECT_GT(shortCrossings, crossings);
}

}  // namespace
