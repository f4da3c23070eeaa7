#pragma once

namespace engine {

// A point or vector in design units (origin bottom-left, y up).
struct Vec2 {
    float x = 0;
    float y = 0;

    [[nodiscard]] Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    [[nodiscard]] Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    [[nodiscard]] Vec2 operator-() const { return {-x, -y}; }
    [[nodiscard]] Vec2 operator*(float s) const { return {x * s, y * s}; }
    [[nodiscard]] Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    bool operator==(const Vec2&) const = default;

    [[nodiscard]] float length() const;
    [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
    [[nodiscard]] bool isZero() const { return x == 0 && y == 0; }
    // Straight-line blend: this at t = 0, `to` exactly at t = 1.
    [[nodiscard]] Vec2 lerp(Vec2 to, float t) const;
};

// A width and height in design units.
struct Size {
    float width = 0;
    float height = 0;

    [[nodiscard]] Size operator*(float s) const { return {width * s, height * s}; }
    bool operator==(const Size&) const = default;
    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }
};

// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    Rect() = default;
    Rect(Vec2 o, Size s) : origin(o), size(s) {}
    Rect(float x, float y, float w, float h) : origin{x, y}, size{w, h} {}
    bool operator==(const Rect&) const = default;

    [[nodiscard]] float getMinX() const { return origin.x; }
    [[nodiscard]] float getMidX() const { return origin.x + size.width * 0.5f; }
    [[nodiscard]] float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] float getMinY() const { return origin.y; }
    [[nodiscard]] float getMidY() const { return origin.y + size.height * 0.5f; }
    [[nodiscard]] float getMaxY() const { return origin.y + size.height; }
    // Edges count as inside, so a point on the border of a card still hits it.
    [[nodiscard]] bool containsPoint(Vec2 p) const;
    [[nodiscard]] bool intersectsRect(const Rect& other) const;
    // The smallest rectangle holding both.
    [[nodiscard]] Rect unionWithRect(const Rect& other) const;
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by `degrees` clockwise (the engine's convention, y up).
    static AffineTransform rotation(float degrees);

    bool operator==(const AffineTransform&) const = default;

    // this ∘ inner: applies `inner` first, then this. parentToWorld * nodeToParent = nodeToWorld.
    [[nodiscard]] AffineTransform operator*(const AffineTransform& inner) const;
    [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the transformed rectangle.
    [[nodiscard]] Rect apply(const Rect& r) const;
    // Identity when the map is singular (a node scaled to zero): nothing sensible to return.
    [[nodiscard]] AffineTransform inverted() const;
};

}  // namespace engine
