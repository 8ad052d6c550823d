/*
 * Runs an inner timed action on a bent clock: the wrapper takes over the inner action's duration,
 * and update passes progress through a curve before forwarding it. The curves are plain functions
 * of progress and hold no state. Two macros at the end write create and clone for the wrapper
 * classes.
 */
#include "engine/actions/ease.h"

#include <cmath>

#include "engine/base/log.h"

namespace eng {

// The base starts at duration 0 and takes the real one once the cast has succeeded. A null or
// untimed action becomes a zero-length delay, so inner_ is never null in the calls below.
EaseAction::EaseAction(Ptr<Action> inner) : FiniteTimeAction(0) {
    inner_ = Ptr<FiniteTimeAction>(dynamic_cast<FiniteTimeAction*>(inner.get()));
    if (!inner_) {
        logLine("action: easing needs an action with a duration");
        inner_ = DelayTime::create(0);
    }
    duration_ = inner_->duration();
}

void EaseAction::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    inner_->startWithTarget(t);
}

// Progress of 1 or more skips the curve, so the inner action ends on exactly 1 whatever rounding
// the curve would add.
void EaseAction::update(float t) { inner_->update(t >= 1 ? 1.0f : ease(t)); }

void EaseAction::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

namespace easing {
namespace {
constexpr float kBack = 1.70158f;
constexpr float kTwoPi = 6.28318530717958647692f;
}  // namespace

float easeInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}
// Dips below 0 before rising: 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float backIn(float t) { return t * t * ((kBack + 1) * t - kBack); }
float backOut(float t) {
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}
float backInOut(float t) {
    const float s = kBack * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}
float elasticIn(float t, float p) {
    if (t <= 0 || t >= 1) return t;
    float s = p / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p);
}
float elasticOut(float t, float p) {
    if (t <= 0 || t >= 1) return t;
    float s = p / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}
// With s a quarter period the sine is -1 at the midpoint, so both halves meet at 0.5.
float elasticInOut(float t, float p) {
    if (t <= 0 || t >= 1) return t;
    float s = p / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
}
}  // namespace easing

// Cloning inner_ as well keeps the copy from sharing a running action with the original.
#define ENG_EASE_IMPL0(Name)                                                       \
    Ptr<Name> Name::create(Ptr<Action> inner) { return Ptr<Name>(new Name(std::move(inner))); } \
    Ptr<Action> Name::clone() const { return create(inner_->clone()); }
#define ENG_EASE_IMPL1(Name)                                                       \
    Ptr<Name> Name::create(Ptr<Action> inner, float p) {                           \
        Ptr<Name> e(new Name(std::move(inner)));                                   \
        e->param_ = p;                                                             \
        return e;                                                                  \
    }                                                                              \
    Ptr<Action> Name::clone() const { return create(inner_->clone(), param_); }

ENG_EASE_IMPL1(EaseInOut)
ENG_EASE_IMPL0(EaseBackIn)
ENG_EASE_IMPL0(EaseBackOut)
ENG_EASE_IMPL0(EaseBackInOut)
ENG_EASE_IMPL1(EaseElasticIn)
ENG_EASE_IMPL1(EaseElasticOut)
ENG_EASE_IMPL1(EaseElasticInOut)

}  // namespace eng
