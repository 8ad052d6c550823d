/*
 * Implements the timed actions: startWithTarget notes the node's current state, and update(t) then
 * writes the value for the fraction t of the duration. Values are computed from that noted start,
 * not from the last frame, so rounding does not build up over frames. Sequence, Spawn, Repeat and
 * RepeatForever drive inner actions themselves through startWithTarget, step, isDone and stop, and
 * hand unused time on. A callback inside a step may stop the group that runs it, so each group
 * holds a reference to itself and checks target_ after every inner step.
 */
#include "engine/actions/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace eng {
namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Only the action's last step lands exactly on the target. An eased time may pass
// 1 on the way (a back or elastic curve overshoots) and must carry past it.
bool lastStep(float t) { return t >= 1 && t <= 1; }

// Keeps the actions that have a duration and sets total to their sum or to the longest: 0.5 s and
// 0.2 s give 0.7 with sum and 0.5 without. A null entry is skipped silently, while an endless
// action is logged and dropped, since a group could never get past it.
std::vector<Ptr<FiniteTimeAction>> finite(const std::vector<Ptr<Action>>& in, float& total, bool sum) {
    std::vector<Ptr<FiniteTimeAction>> out;
    total = 0;
    for (auto& a : in) {
        auto* f = dynamic_cast<FiniteTimeAction*>(a.get());
        if (!f) {
            if (a) logLine("action: %s cannot be part of a sequence or spawn; dropped", a->typeName());
            continue;
        }
        out.emplace_back(f);
        total = sum ? total + f->duration() : std::max(total, f->duration());
    }
    return out;
}
}  // namespace

// --- moves ---
Ptr<MoveTo> MoveTo::create(float d, Vec2 to) { return Ptr<MoveTo>(new MoveTo(d, to)); }
void MoveTo::startWithTarget(Node* t) { FiniteTimeAction::startWithTarget(t); from_ = t->position(); }
void MoveTo::update(float t) {
    if (target_) target_->setPosition(lastStep(t) ? to_ : Vec2(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)));
}

Ptr<MoveBy> MoveBy::create(float d, Vec2 by) { return Ptr<MoveBy>(new MoveBy(d, by)); }
void MoveBy::startWithTarget(Node* t) { FiniteTimeAction::startWithTarget(t); from_ = t->position(); }
// The position is set outright from the noted start, so two MoveBy on one node do not add up: the
// one that ticks later in the frame wins.
void MoveBy::update(float t) {
    if (target_) target_->setPosition(from_ + by_ * t);
}

// --- scales ---
Ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) { return Ptr<ScaleTo>(new ScaleTo(d, sx, sy)); }
void ScaleTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    fromX_ = t->scaleX();
    fromY_ = t->scaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    if (lastStep(t)) target_->setScale(toX_, toY_);
    else target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

Ptr<ScaleBy> ScaleBy::create(float d, float sx, float sy) { return Ptr<ScaleBy>(new ScaleBy(d, sx, sy)); }
void ScaleBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    fromX_ = t->scaleX();
    fromY_ = t->scaleY();
}
void ScaleBy::update(float t) {
    if (target_) target_->setScale(lerp(fromX_, fromX_ * byX_, t), lerp(fromY_, fromY_ * byY_, t));
}
// Undoing a factor takes its reciprocal, so 2 becomes 0.5. Zero has none and stays zero, which
// avoids the division.
Ptr<Action> ScaleBy::reverse() const {
    return create(duration_, byX_ != 0 ? 1 / byX_ : 0, byY_ != 0 ? 1 / byY_ : 0);
}

// --- rotations ---
Ptr<RotateTo> RotateTo::create(float d, float deg) { return Ptr<RotateTo>(new RotateTo(d, deg)); }
// Turns the shorter way round. From 350 to 10 the raw difference is -340, which becomes +20, so
// the node turns through 360 to 370. A difference of exactly 180 keeps its sign.
void RotateTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    from_ = std::fmod(t->rotation(), 360.0f);
    delta_ = std::fmod(to_ - from_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) {
    // The last step lands on the target itself (10, not 370, after turning past 360).
    if (target_) target_->setRotation(lastStep(t) ? to_ : from_ + delta_ * t);
}

Ptr<RotateBy> RotateBy::create(float d, float deg) { return Ptr<RotateBy>(new RotateBy(d, deg)); }
// The angle is not reduced to one turn, so a RotateBy of 720 really spins twice.
void RotateBy::startWithTarget(Node* t) { FiniteTimeAction::startWithTarget(t); from_ = t->rotation(); }
void RotateBy::update(float t) {
    if (target_) target_->setRotation(from_ + by_ * t);
}

// --- fades and tints ---
Ptr<FadeTo> FadeTo::create(float d, uint8_t to) { return Ptr<FadeTo>(new FadeTo(d, to)); }
void FadeTo::startWithTarget(Node* t) { FiniteTimeAction::startWithTarget(t); from_ = t->opacity(); }
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(uint8_t(std::lround(lerp(from_, to_, std::clamp(t, 0.f, 1.f)))));
}

Ptr<TintTo> TintTo::create(float d, Color3B to) { return Ptr<TintTo>(new TintTo(d, to)); }
void TintTo::startWithTarget(Node* t) { FiniteTimeAction::startWithTarget(t); from_ = t->color(); }
void TintTo::update(float t) {
    if (!target_) return;
    // Clamped before the lambda copies t, so that no channel can wrap round.
    t = std::clamp(t, 0.f, 1.f);
    auto ch = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(lerp(a, b, t))); };
    target_->setColor({ch(from_.r, to_.r), ch(from_.g, to_.g), ch(from_.b, to_.b)});
}

Ptr<Blink> Blink::create(float d, int times) { return Ptr<Blink>(new Blink(d, times)); }
void Blink::startWithTarget(Node* t) { FiniteTimeAction::startWithTarget(t); wasVisible_ = t->isVisible(); }
// Each blink is one slice, hidden in its first half and shown in its second. With two blinks a
// slice is 0.5, so the node is hidden up to t = 0.25 and shown until 0.5.
void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1) { target_->setVisible(wasVisible_); return; }
    float slice = 1.0f / float(times_);
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}
// A blink cut short in a hidden half must not leave the node hidden. The restore comes first
// because the base stop() clears target_.
void Blink::stop() {
    if (target_) target_->setVisible(wasVisible_);
    FiniteTimeAction::stop();
}

Ptr<JumpBy> JumpBy::create(float d, Vec2 by, float h, int j) { return Ptr<JumpBy>(new JumpBy(d, by, h, j)); }
void JumpBy::startWithTarget(Node* t) { FiniteTimeAction::startWithTarget(t); from_ = t->position(); }
void JumpBy::update(float t) {
    if (!target_) return;
    if (lastStep(t)) { target_->setPosition(from_ + by_); return; }
    float frac = std::fmod(t * float(jumps_), 1.0f);
    // A parabola that is 0 at both ends of a jump and height_ in its middle: with two jumps, t =
    // 0.25 gives frac 0.5 and the full height.
    float y = height_ * 4 * frac * (1 - frac);
    target_->setPosition(from_.x + by_.x * t, from_.y + by_.y * t + y);
}

Ptr<DelayTime> DelayTime::create(float d) { return Ptr<DelayTime>(new DelayTime(d)); }

// --- instants ---
Ptr<Show> Show::create() { return Ptr<Show>(new Show()); }
void Show::update(float) { if (target_) target_->setVisible(true); }
Ptr<Hide> Hide::create() { return Ptr<Hide>(new Hide()); }
void Hide::update(float) { if (target_) target_->setVisible(false); }
Ptr<CallFunc> CallFunc::create(Fn fn) { return Ptr<CallFunc>(new CallFunc(std::move(fn))); }
void CallFunc::update(float) { if (fn_) fn_(); }
Ptr<CallFuncN> CallFuncN::create(Fn fn) { return Ptr<CallFuncN>(new CallFuncN(std::move(fn))); }
void CallFuncN::update(float) { if (fn_) fn_(target_); }

// --- sequence ---
Ptr<Sequence> Sequence::create(std::initializer_list<Ptr<Action>> actions) {
    return create(std::vector<Ptr<Action>>(actions));
}
Ptr<Sequence> Sequence::create(std::vector<Ptr<Action>> actions) {
    float total;
    auto f = finite(actions, total, true);
    return Ptr<Sequence>(new Sequence(std::move(f), total));
}
// The first inner action is started by the first step, not here, so it reads the node's state at
// that moment.
void Sequence::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    index_ = 0;
    started_ = false;
}
// Runs as many inner actions as dt covers. With two 0.1 s actions and dt 0.25, the first hands on
// 0.15, the second 0.05, and that 0.05 is returned to the caller.
float Sequence::step(float dt) {
    if (done_) return dt;
    Ptr<Sequence> keep(this);  // a callback inside may stop this sequence
    Node* target = target_;
    if (actions_.empty()) { done_ = true; return dt; }
    if (!started_) {
        started_ = true;
        actions_[0]->startWithTarget(target);
    }
    float left = dt;
    elapsed_ += dt;
    while (true) {
        FiniteTimeAction* cur = actions_[index_].get();
        left = cur->step(left);
        if (!cur->isDone() || target_ == nullptr) return 0;  // stopped from inside
        cur->stop();
        if (++index_ >= actions_.size()) {
            done_ = true;
            return left;
        }
        // Started only after the previous action has finished, so a MoveBy here begins from where
        // the node was left.
        actions_[index_]->startWithTarget(target);
    }
}
// Stops the current inner action only if it has started and is not done; step() itself stops the
// ones that finish.
void Sequence::stop() {
    if (started_ && index_ < actions_.size() && !actions_[index_]->isDone()) actions_[index_]->stop();
    FiniteTimeAction::stop();
}
Ptr<Action> Sequence::clone() const {
    std::vector<Ptr<Action>> c;
    for (auto& a : actions_) c.push_back(a->clone());
    return create(std::move(c));
}
// Both the order and each action are reversed: A then B becomes B reversed, then A reversed.
Ptr<Action> Sequence::reverse() const {
    std::vector<Ptr<Action>> c;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) c.push_back((*it)->reverse());
    return create(std::move(c));
}

// --- spawn ---
Ptr<Spawn> Spawn::create(std::initializer_list<Ptr<Action>> actions) {
    float total;
    auto f = finite(std::vector<Ptr<Action>>(actions), total, false);
    return Ptr<Spawn>(new Spawn(std::move(f), total));
}
void Spawn::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    running_.assign(actions_.size(), true);
    // All start before any of them steps, so each one notes the same untouched node.
    for (auto& a : actions_) a->startWithTarget(t);
}
// Every running action gets the whole dt, and what they return is ignored. The leftover is
// measured against the longest: 0.6 s elapsed of 0.5 s returns 0.1. An empty spawn finishes on its
// first step.
float Spawn::step(float dt) {
    if (done_) return dt;
    Ptr<Spawn> keep(this);
    elapsed_ += dt;
    bool any = false;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        actions_[i]->step(dt);
        if (target_ == nullptr) return 0;
        if (actions_[i]->isDone()) {
            actions_[i]->stop();
            running_[i] = false;
        } else {
            any = true;
        }
    }
    if (any) return 0;
    done_ = true;
    return float(std::max(0.0, elapsed_ - duration_));
}
// Only actions still running are stopped. The size check covers a spawn whose running_ has not
// been filled yet.
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < running_.size() && running_[i]) actions_[i]->stop();
    running_.assign(actions_.size(), false);
    FiniteTimeAction::stop();
}
Ptr<Action> Spawn::clone() const {
    auto s = Ptr<Spawn>(new Spawn({}, duration_));
    // The cast is unchecked: it relies on the clone of a FiniteTimeAction being one too.
    for (auto& a : actions_) s->actions_.emplace_back(static_cast<FiniteTimeAction*>(a->clone().get()));
    return s;
}
Ptr<Action> Spawn::reverse() const {
    auto s = Ptr<Spawn>(new Spawn({}, duration_));
    for (auto& a : actions_) s->actions_.emplace_back(static_cast<FiniteTimeAction*>(a->reverse().get()));
    return s;
}

// --- repeat ---
Ptr<Repeat> Repeat::create(Ptr<Action> inner, int times) {
    auto* f = dynamic_cast<FiniteTimeAction*>(inner.get());
    if (!f) {
        logLine("action: repeat needs an action with a duration");
        // Zero rounds: the result is never null and finishes on its first step, handing back all
        // of dt.
        return Ptr<Repeat>(new Repeat(DelayTime::create(0), 0));
    }
    return Ptr<Repeat>(new Repeat(Ptr<FiniteTimeAction>(f), std::max(0, times)));
}
void Repeat::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    done_count_ = 0;
    innerRunning_ = false;
}
// A round may span many frames, so innerRunning_ tells whether to start the inner action or carry
// on. With a 0.1 s inner action and dt 0.25, two rounds end and the third is 0.05 s in.
float Repeat::step(float dt) {
    if (done_) return dt;
    Ptr<Repeat> keep(this);
    Node* target = target_;
    elapsed_ += dt;
    float left = dt;
    while (done_count_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target);
            innerRunning_ = true;
        }
        left = inner_->step(left);
        if (!inner_->isDone() || target_ == nullptr) return 0;
        inner_->stop();
        innerRunning_ = false;
        ++done_count_;
    }
    done_ = true;
    return left;
}
// Between rounds step() has already stopped the inner action, so it is stopped here only in
// mid-round.
void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    FiniteTimeAction::stop();
}
Ptr<Action> Repeat::clone() const { return create(inner_->clone(), times_); }
Ptr<Action> Repeat::reverse() const { return create(inner_->reverse(), times_); }

// --- repeat for ever ---
Ptr<RepeatForever> RepeatForever::create(Ptr<Action> inner) {
    auto* f = dynamic_cast<FiniteTimeAction*>(inner.get());
    if (!f) {
        logLine("action: repeat-for-ever needs an action with a duration");
        return Ptr<RepeatForever>(new RepeatForever(DelayTime::create(1)));
    }
    return Ptr<RepeatForever>(new RepeatForever(Ptr<FiniteTimeAction>(f)));
}
// The inner action starts at once, because step() expects it to be running already.
void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}
float RepeatForever::step(float dt) {
    Ptr<RepeatForever> keep(this);
    Node* target = target_;
    float left = dt;
    // The cap bounds the work of one frame when the inner action is tiny beside dt; time left
    // after 1000 rounds is dropped.
    for (int guard = 0; guard < 1000 && target_; ++guard) {
        left = inner_->step(left);
        if (!inner_->isDone() || target_ == nullptr) return 0;
        inner_->stop();
        inner_->startWithTarget(target);
        // An inner action of zero length uses no time, so it runs once per step instead of
        // spinning up to the cap.
        if (left <= 0 || inner_->duration() <= 0) return 0;
    }
    return 0;
}
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}
Ptr<Action> RepeatForever::clone() const { return create(inner_->clone()); }
Ptr<Action> RepeatForever::reverse() const { return create(inner_->reverse()); }

}  // namespace eng
