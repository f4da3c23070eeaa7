/*
 * Does the arithmetic behind placing and hit-testing nodes: vectors, axis-aligned rectangles and
 * affine maps. The functions are const or static and return new values. Rectangle tests and unions
 * work on the minimum and maximum edges, so they expect sizes that are not negative, which is the
 * form the rectangle transform returns for finite input.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Vec2::length() const { return std::hypot(x, y); }

Vec2 Vec2::lerp(Vec2 to, float t) const {
    // Written out so that t = 1 lands exactly on `to`: end states of moves compare equal.
    if (t == 1.0f) return to;
    // t is not clamped, so an easing that overshoots carries the point beyond `to`.
    return {x + (to.x - x) * t, y + (to.y - y) * t};
}

bool Rect::containsPoint(Vec2 p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// Touching counts as intersecting: spans 0 to 10 and 10 to 20 meet.
bool Rect::intersectsRect(const Rect& o) const {
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

// An empty rectangle still contributes its origin: joining a default Rect with (10, 10, 5, 5)
// gives (0, 0, 15, 15).
Rect Rect::unionWithRect(const Rect& o) const {
    const float minX = std::min(getMinX(), o.getMinX());
    const float minY = std::min(getMinY(), o.getMinY());
    const float maxX = std::max(getMaxX(), o.getMaxX());
    const float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// At 90 degrees the point (1, 0) goes to (0, -1), up to rounding.
AffineTransform AffineTransform::rotation(float degrees) {
    // Clockwise with y up is a negative mathematical angle.
    const double radians = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(radians));
    const auto sn = static_cast<float>(std::sin(radians));
    return {cs, sn, -sn, cs, 0, 0};
}

// Order matters: translation(10, 0) * scaling(2, 2) sends (1, 0) to (12, 0), while the reverse
// order sends it to (22, 0).
AffineTransform AffineTransform::operator*(const AffineTransform& n) const {
    return {a * n.a + c * n.b, b * n.a + d * n.b,        a * n.c + c * n.d,
            b * n.c + d * n.d, a * n.tx + c * n.ty + tx, b * n.tx + d * n.ty + ty};
}

// All four corners are needed, as a rotation or mirroring can make a different one the extreme.
// After a rotation the box is usually larger than the shape, so applying the inverse to it does
// not give back the original rectangle.
Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p1 = apply(Vec2{r.getMinX(), r.getMinY()});
    const Vec2 p2 = apply(Vec2{r.getMaxX(), r.getMinY()});
    const Vec2 p3 = apply(Vec2{r.getMinX(), r.getMaxY()});
    const Vec2 p4 = apply(Vec2{r.getMaxX(), r.getMaxY()});
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

// Scaling by (2, 4) with offset (6, 8) has determinant 8 and inverts to scaling by (0.5, 0.25)
// with offset (-3, -2). The identity returned for a singular map looks like any other result, so a
// caller that cares must check beforehand.
AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) return identity();
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
