/*
 * Changes a node's position, scale, rotation, opacity or colour over time. create() stores only
 * the duration and the goal; startWithTarget() reads the node's present value, and update() works
 * out the value to show from that start and a progress, then writes it through the node's setter.
 * So startWithTarget() has to run before the first update(). Except for MoveBy, these updates
 * write a value computed from the start alone, so two actions of the same kind on one node
 * overwrite each other.
 */
#include "engine/core/IntervalActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {

// At t == 1 `to` itself is returned, because the sum can miss it by rounding: from 1e8 to 1 the
// float difference is -1e8 and the sum gives 0. A t outside 0..1 extrapolates.
float blend(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }

uint8_t blendChannel(uint8_t from, uint8_t to, float t) {
    const float v = blend(static_cast<float>(from), static_cast<float>(to), t);
    return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}

}  // namespace

// --- MoveBy

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

MoveBy::MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start equal, so the first update() sees no outside movement.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float progress) {
    // Whatever else moved the node since our last step is kept: that is what lets moves stack.
    const Vec2 current = target_->getPosition();
    // With a delta of 100 from x = 0, progress 0.5 writes 50. If something else then shifts the
    // node to 60, the start becomes 10 and progress 0.6 writes 70.
    start_ += current - previous_;
    const Vec2 position = start_ + delta_ * progress;
    target_->setPosition(position);
    previous_ = position;
}

// --- MoveTo

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}

MoveTo::MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Movement from elsewhere is overwritten at the next update, unlike in MoveBy.
void MoveTo::update(float progress) { target_->setPosition(start_.lerp(end_, progress)); }

// --- BezierTo

RefPtr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    return RefPtr<BezierTo>(new BezierTo(duration, config));
}

BezierTo::BezierTo(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (t == 1.0f) {
        target_->setPosition(config_.endPosition);
        return;
    }
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. The control
    // points are used as they are, so they are positions in the parent's space, not offsets from
    // the start.
    const float u = 1 - t;
    const float w0 = u * u * u;
    const float w1 = 3 * u * u * t;
    const float w2 = 3 * u * t * t;
    const float w3 = t * t * t;
    const Vec2 p =
        start_ * w0 + config_.controlPoint1 * w1 + config_.controlPoint2 * w2 + config_.endPosition * w3;
    target_->setPosition(p);
}

// --- ScaleTo / ScaleBy

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scale, scale));
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// Both axes go through one setter call, so the node's transform is invalidated once per update.
void ScaleTo::update(float t) { target_->setScale(blend(startX_, endX_, t), blend(startY_, endY_, t)); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float scale) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, scale, scale));
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, scaleX, scaleY));
}

ScaleBy::ScaleBy(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), byX_(scaleX), byY_(scaleY) {}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    // The factor applies to the scale found at the start, not to the last step's: from 2 by 3
    // gives 4 halfway and 6 at the end. An axis that starts at 0 stays at 0.
    target_->setScale(blend(startX_, startX_ * byX_, t), blend(startY_, startY_ * byY_, t));
}

// --- RotateTo / RotateBy

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The short way round: a turn of at most half a circle either way.
    turn_ = std::remainder(end_ - start_, 360.0f);
}

// The node ends on the goal angle give or take whole turns: from 350 to 10, turn_ is 20 and the
// rotation ends as 370.
void RotateTo::update(float t) { target_->setRotation(t == 1.0f ? start_ + turn_ : start_ + turn_ * t); }

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), by_(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// The sum is not wrapped, so 1080 really passes through three turns and stays in the node's
// rotation.
void RotateBy::update(float t) { target_->setRotation(start_ + by_ * t); }

// --- FadeTo / FadeIn / FadeOut

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) { target_->setOpacity(blendChannel(start_, end_, t)); }

// Only opacity changes: a node hidden with setVisible(false) stays hidden.
RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

// --- TintTo

RefPtr<TintTo> TintTo::create(float duration, Color3B color) {
    return RefPtr<TintTo>(new TintTo(duration, color));
}

TintTo::TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

// Channels blend independently: white to pure red is {255, 128, 128} halfway.
void TintTo::update(float t) {
    target_->setColor({blendChannel(start_.r, end_.r, t), blendChannel(start_.g, end_.g, t),
                       blendChannel(start_.b, end_.b, t)});
}

// --- DelayTime

RefPtr<DelayTime> DelayTime::create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }

}  // namespace engine
