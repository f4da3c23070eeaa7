/*
 * Plays a wrapped action at a warped pace: the outer action keeps linear time, and its progress
 * goes through a curve before it reaches the inner action's update. The inner action is started
 * and stopped along with the wrapper but is not stepped by it, so its own clock plays no part. The
 * named easings add no behaviour; each factory refuses a null action and picks the curve, binding
 * a rate or period where there is one.
 */
#include "engine/core/EaseActions.h"

#include "engine/core/Easing.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

bool missing(const RefPtr<ActionInterval>& inner) {
    if (inner) return false;
    Log::debug("[action] easing of nothing");
    return true;
}

}  // namespace

// An empty curve falls back to linear, since calling an empty std::function would throw on the
// first update.
RefPtr<ActionEase> ActionEase::create(RefPtr<ActionInterval> inner, Curve curve) {
    if (!curve) curve = easing::linear;
    if (missing(inner)) return nullptr;
    return RefPtr<ActionEase>(new ActionEase(std::move(inner), std::move(curve)));
}

// The base is initialised before the members, so the duration is read before inner is moved from.
// inner must not be null here, which is why the factories check first.
ActionEase::ActionEase(RefPtr<ActionInterval> inner, Curve curve)
    : ActionInterval(inner->getDuration()), inner_(std::move(inner)), curve_(std::move(curve)) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The inner action may already have been stopped, hence the test. It stops before the wrapper
// gives up its own state.
void ActionEase::stop() {
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

// With sineIn, progress 0.5 becomes about 0.293, so a straight move over 100 units stands at 29.3.
// Curves may also return values outside 0 to 1, which are passed on as they are: backOut gives
// about 1.088 at 0.5. If the inner action is itself an ease, it turns anything from 1 upwards into
// exactly 1, so the outer overshoot does not show.
void ActionEase::update(float progress) {
    // Holds the inner action for the length of the call, in case its update leads to this wrapper
    // being released.
    RefPtr<ActionInterval> inner = inner_;
    // The end skips the curve, so a custom curve that misses 1 still finishes on the inner
    // action's end value.
    inner->update(progress >= 1.0f ? 1.0f : curve_(progress));
}

RefPtr<EaseSineIn> EaseSineIn::create(RefPtr<ActionInterval> inner) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseSineIn>(new EaseSineIn(std::move(inner), easing::sineIn));
}

RefPtr<EaseSineOut> EaseSineOut::create(RefPtr<ActionInterval> inner) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseSineOut>(new EaseSineOut(std::move(inner), easing::sineOut));
}

RefPtr<EaseSineInOut> EaseSineInOut::create(RefPtr<ActionInterval> inner) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseSineInOut>(new EaseSineInOut(std::move(inner), easing::sineInOut));
}

// The lambda copies rate because the curve lives on in the action after create() has returned.
RefPtr<EaseIn> EaseIn::create(RefPtr<ActionInterval> inner, float rate) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseIn>(new EaseIn(std::move(inner), [rate](float t) { return easing::easeIn(t, rate); }));
}

RefPtr<EaseOut> EaseOut::create(RefPtr<ActionInterval> inner, float rate) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseOut>(
        new EaseOut(std::move(inner), [rate](float t) { return easing::easeOut(t, rate); }));
}

RefPtr<EaseInOut> EaseInOut::create(RefPtr<ActionInterval> inner, float rate) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseInOut>(
        new EaseInOut(std::move(inner), [rate](float t) { return easing::easeInOut(t, rate); }));
}

RefPtr<EaseBackIn> EaseBackIn::create(RefPtr<ActionInterval> inner) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseBackIn>(new EaseBackIn(std::move(inner), easing::backIn));
}

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<ActionInterval> inner) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseBackOut>(new EaseBackOut(std::move(inner), easing::backOut));
}

// period is bound by value and reaches the curve unchecked; the curve divides by it, so it must
// not be zero.
RefPtr<EaseElasticIn> EaseElasticIn::create(RefPtr<ActionInterval> inner, float period) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseElasticIn>(
        new EaseElasticIn(std::move(inner), [period](float t) { return easing::elasticIn(t, period); }));
}

RefPtr<EaseElasticOut> EaseElasticOut::create(RefPtr<ActionInterval> inner, float period) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseElasticOut>(
        new EaseElasticOut(std::move(inner), [period](float t) { return easing::elasticOut(t, period); }));
}

RefPtr<EaseBounceOut> EaseBounceOut::create(RefPtr<ActionInterval> inner) {
    if (missing(inner)) return nullptr;
    return RefPtr<EaseBounceOut>(new EaseBounceOut(std::move(inner), easing::bounceOut));
}

}  // namespace engine
