#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

// The basic timed actions. Each takes its start value from the node when it is run and ends on
// exactly its end value.

// Moves the node by a distance. Moves by stack: two running at once add up.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveBy(float duration, Vec2 delta);
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

// Moves the node to a position.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    MoveTo(float duration, Vec2 position);
    Vec2 end_;
    Vec2 start_;
};

// The two control points and the end of a cubic Bézier path; the path starts at the node.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Flies the node along a cubic Bézier curve to an absolute end point.
class BezierTo : public ActionInterval {
public:
    static RefPtr<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    BezierTo(float duration, const BezierConfig& config);
    BezierConfig config_;
    Vec2 start_;
};

// Scales the node to a scale (uniform, or x and y apart).
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ScaleTo(float duration, float scaleX, float scaleY);
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the node's scale.
class ScaleBy : public ActionInterval {
public:
    static RefPtr<ScaleBy> create(float duration, float scale);
    static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ScaleBy(float duration, float scaleX, float scaleY);
    float byX_, byY_;
    float startX_ = 1, startY_ = 1;
};

// Turns the node to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateTo(float duration, float degrees);
    float end_;
    float start_ = 0;
    float turn_ = 0;
};

// Turns the node by an angle (degrees, clockwise positive; 1080 = three turns).
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateBy(float duration, float degrees);
    float by_;
    float start_ = 0;
};

// Fades the node's opacity to a value.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo(float duration, uint8_t opacity);

private:
    uint8_t end_;
    uint8_t start_ = 255;
};

// Fades to fully opaque from the current opacity.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to fully transparent from the current opacity.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Tints the node's colour to a value.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TintTo(float duration, Color3B color);
    Color3B end_;
    Color3B start_;
};

// Does nothing for a while (waits in a sequence).
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
