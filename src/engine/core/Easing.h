#pragma once

namespace engine::easing {

// Easing curves: pure functions of progress t in [0, 1], each 0 at t = 0 and exactly 1 at t = 1.
// Back and elastic curves overshoot 1 on the way.

[[nodiscard]] float linear(float t);
[[nodiscard]] float sineIn(float t);
[[nodiscard]] float sineOut(float t);
[[nodiscard]] float sineInOut(float t);
// t^rate.
[[nodiscard]] float easeIn(float t, float rate);
// t^(1/rate).
[[nodiscard]] float easeOut(float t, float rate);
// Speeds up as t^rate to the middle, then slows down the same way; rate 1 is linear.
[[nodiscard]] float easeInOut(float t, float rate);
// Pulls back a little before starting / overshoots a little before settling.
[[nodiscard]] float backIn(float t);
[[nodiscard]] float backOut(float t);
// A spring: oscillations decaying over the curve; `period` is the length of one swing in units
// of the whole duration (0.3 is the usual value).
[[nodiscard]] float elasticIn(float t, float period);
[[nodiscard]] float elasticOut(float t, float period);
[[nodiscard]] float bounceOut(float t);

}  // namespace engine::easing
