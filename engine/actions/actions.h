// The action library: moves, scales, rotations, fades, tints, blinks, jumps,
// instant actions, and the composites (sequence, spawn, repeat, repeat for ever).
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"
#include "engine/math/geometry.h"

namespace eng {

// --- interval actions ---
class MoveTo : public FiniteTimeAction {
public:
    // There is no reverse() here: the starting point is not known until the action runs, so the
    // inherited one returns a copy that moves to the same point.
    static Ptr<MoveTo> create(float d, Vec2 to);
    const char* typeName() const override { return "MoveTo"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    // Only the settings go into a clone; from_ is read afresh when the copy starts.
    Ptr<Action> clone() const override { return create(duration_, to_); }

protected:
    MoveTo(float d, Vec2 to) : FiniteTimeAction(d), to_(to) {}
    Vec2 to_, from_;
};

// Moves by an offset from wherever the node is at the start. Repeated 3 times, an offset of (10,
// 0) adds up to 30, because each round reads the position again.
class MoveBy : public FiniteTimeAction {
public:
    static Ptr<MoveBy> create(float d, Vec2 by);
    const char* typeName() const override { return "MoveBy"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, by_); }
    Ptr<Action> reverse() const override { return create(duration_, -by_); }

protected:
    MoveBy(float d, Vec2 by) : FiniteTimeAction(d), by_(by) {}
    Vec2 by_, from_;
};

class ScaleTo : public FiniteTimeAction {
public:
    static Ptr<ScaleTo> create(float d, float s) { return create(d, s, s); }
    static Ptr<ScaleTo> create(float d, float sx, float sy);
    const char* typeName() const override { return "ScaleTo"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, toX_, toY_); }

protected:
    ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), toX_(sx), toY_(sy) {}
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

// Multiplies the starting scale: a factor of 1.5 takes 2 to 3, and a second run takes 3 to 4.5.
class ScaleBy : public FiniteTimeAction {
public:
    static Ptr<ScaleBy> create(float d, float s) { return create(d, s, s); }
    static Ptr<ScaleBy> create(float d, float sx, float sy);
    const char* typeName() const override { return "ScaleBy"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, byX_, byY_); }
    Ptr<Action> reverse() const override;

protected:
    ScaleBy(float d, float sx, float sy) : FiniteTimeAction(d), byX_(sx), byY_(sy) {}
    float byX_, byY_, fromX_ = 1, fromY_ = 1;
};

// Rotates the shortest way round to the target angle.
class RotateTo : public FiniteTimeAction {
public:
    static Ptr<RotateTo> create(float d, float deg);
    const char* typeName() const override { return "RotateTo"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, to_); }

protected:
    // deg is kept as given: turning from 0 to 370 moves through 10 degrees but leaves the rotation
    // at 370.
    RotateTo(float d, float deg) : FiniteTimeAction(d), to_(deg) {}
    // delta_ is the signed turn, from -180 to 180, worked out in startWithTarget().
    float to_, from_ = 0, delta_ = 0;
};

// Turns by the full amount given, with no shortest way: 720 spins the node twice, and a negative
// value turns the other way.
class RotateBy : public FiniteTimeAction {
public:
    static Ptr<RotateBy> create(float d, float deg);
    const char* typeName() const override { return "RotateBy"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, by_); }
    Ptr<Action> reverse() const override { return create(duration_, -by_); }

protected:
    RotateBy(float d, float deg) : FiniteTimeAction(d), by_(deg) {}
    float by_, from_ = 0;
};

// Fades from the node's opacity at the start, so a fade begun at 100 and going to 0 does not jump
// to 255 first; the initial 255 in from_ is replaced on start.
class FadeTo : public FiniteTimeAction {
public:
    static Ptr<FadeTo> create(float d, uint8_t to);
    const char* typeName() const override { return "FadeTo"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, to_); }

protected:
    FadeTo(float d, uint8_t to) : FiniteTimeAction(d), to_(to) {}
    uint8_t to_, from_ = 255;
};

// Only a name for a FadeTo: the result reports itself as FadeTo, and it starts from the current
// opacity, so the node must be set to 0 beforehand to fade in from nothing.
struct FadeIn {
    static Ptr<FadeTo> create(float d) { return FadeTo::create(d, 255); }
};
// Only the opacity is set; setVisible() is not called. reverse() of the result is another fade to
// 0, not a fade in.
struct FadeOut {
    static Ptr<FadeTo> create(float d) { return FadeTo::create(d, 0); }
};

class TintTo : public FiniteTimeAction {
public:
    static Ptr<TintTo> create(float d, Color3B to);
    const char* typeName() const override { return "TintTo"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, to_); }

protected:
    TintTo(float d, Color3B to) : FiniteTimeAction(d), to_(to) {}
    Color3B to_, from_;
};

// Toggles visibility `times` times over the duration; restores visibility at the end.
class Blink : public FiniteTimeAction {
public:
    static Ptr<Blink> create(float d, int times);
    const char* typeName() const override { return "Blink"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    Ptr<Action> clone() const override { return create(duration_, times_); }

protected:
    // At least one blink, because update() divides by times_.
    Blink(float d, int times) : FiniteTimeAction(d), times_(times < 1 ? 1 : times) {}
    int times_;
    bool wasVisible_ = true;
};

class JumpBy : public FiniteTimeAction {
public:
    static Ptr<JumpBy> create(float d, Vec2 by, float height, int jumps);
    const char* typeName() const override { return "JumpBy"; }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    Ptr<Action> clone() const override { return create(duration_, by_, height_, jumps_); }
    // Only the offset is negated; the height is kept, so the way back arcs to the same side.
    Ptr<Action> reverse() const override { return create(duration_, -by_, height_, jumps_); }

protected:
    // With zero jumps the path would have no arc, so one is the least.
    JumpBy(float d, Vec2 by, float h, int j) : FiniteTimeAction(d), by_(by), height_(h), jumps_(j < 1 ? 1 : j) {}
    Vec2 by_, from_;
    float height_;
    int jumps_;
};

// Changes nothing on the node; the inherited step() counts the time and hands on what is left.
class DelayTime : public FiniteTimeAction {
public:
    static Ptr<DelayTime> create(float d);
    const char* typeName() const override { return "DelayTime"; }
    void update(float) override {}
    Ptr<Action> clone() const override { return create(duration_); }

protected:
    explicit DelayTime(float d) : FiniteTimeAction(d) {}
};

// --- instant actions (duration 0) ---
class InstantAction : public FiniteTimeAction {
protected:
    // With duration 0 the first step() calls update(1) and returns the whole dt, so the next
    // action in a sequence still runs in the same frame.
    InstantAction() : FiniteTimeAction(0) {}
};

// Its reverse is another Show, not a Hide, since the inherited reverse() clones; Hide behaves
// likewise.
class Show : public InstantAction {
public:
    static Ptr<Show> create();
    const char* typeName() const override { return "Show"; }
    void update(float) override;
    Ptr<Action> clone() const override { return create(); }
};

class Hide : public InstantAction {
public:
    static Ptr<Hide> create();
    const char* typeName() const override { return "Hide"; }
    void update(float) override;
    Ptr<Action> clone() const override { return create(); }
};

// Calls fn once per start, from inside step(). A clone copies fn with its captures, so anything
// captured by pointer or reference must outlive every copy.
class CallFunc : public InstantAction {
public:
    using Fn = std::function<void()>;
    static Ptr<CallFunc> create(Fn fn);
    const char* typeName() const override { return "CallFunc"; }
    void update(float) override;
    Ptr<Action> clone() const override { return create(fn_); }

protected:
    explicit CallFunc(Fn fn) : fn_(std::move(fn)) {}
    Fn fn_;
};

// Calls fn with the action's target.
class CallFuncN : public InstantAction {
public:
    using Fn = std::function<void(Node*)>;
    static Ptr<CallFuncN> create(Fn fn);
    const char* typeName() const override { return "CallFuncN"; }
    void update(float) override;
    Ptr<Action> clone() const override { return create(fn_); }

protected:
    explicit CallFuncN(Fn fn) : fn_(std::move(fn)) {}
    Fn fn_;
};

// --- composites ---
class Sequence : public FiniteTimeAction {
public:
    static Ptr<Sequence> create(std::initializer_list<Ptr<Action>> actions);
    static Ptr<Sequence> create(std::vector<Ptr<Action>> actions);
    const char* typeName() const override { return "Sequence"; }
    void startWithTarget(Node* t) override;
    float step(float dt) override;
    // Must exist because the base declares it pure, but step() is overridden and does not call it.
    void update(float) override {}
    void stop() override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    Sequence(std::vector<Ptr<FiniteTimeAction>> a, float d) : FiniteTimeAction(d), actions_(std::move(a)) {}
    std::vector<Ptr<FiniteTimeAction>> actions_;
    // Child now running; equals actions_.size() once the sequence has finished.
    size_t index_ = 0;
    bool started_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    static Ptr<Spawn> create(std::initializer_list<Ptr<Action>> actions);
    const char* typeName() const override { return "Spawn"; }
    void startWithTarget(Node* t) override;
    float step(float dt) override;
    void update(float) override {}
    void stop() override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    Spawn(std::vector<Ptr<FiniteTimeAction>> a, float d) : FiniteTimeAction(d), actions_(std::move(a)) {}
    std::vector<Ptr<FiniteTimeAction>> actions_;
    // One flag per child, true while it runs. It is sized in startWithTarget() and empty before
    // the first start, which is why stop() checks the size.
    std::vector<bool> running_;
};

class Repeat : public FiniteTimeAction {
public:
    static Ptr<Repeat> create(Ptr<Action> inner, int times);
    const char* typeName() const override { return "Repeat"; }
    void startWithTarget(Node* t) override;
    float step(float dt) override;
    void update(float) override {}
    void stop() override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    // The base is initialised before inner_, so inner can still be asked for its duration before
    // it is moved from. Duration 0.4 with 3 times gives 1.2.
    Repeat(Ptr<FiniteTimeAction> inner, int times)
        : FiniteTimeAction(inner->duration() * float(times)), inner_(std::move(inner)), times_(times) {}
    Ptr<FiniteTimeAction> inner_;
    // done_count_ counts finished rounds; the inherited done_ flag is set only when it reaches
    // times_.
    int times_, done_count_ = 0;
    bool innerRunning_ = false;
};

// Repeats its inner action until stopped. An inner action that takes no time
// runs at most once a frame, so it can never hang the frame.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(Ptr<Action> inner);
    const char* typeName() const override { return "RepeatForever"; }
    void startWithTarget(Node* t) override;
    float step(float dt) override;
    // Never done, so the manager does not retire it after a step; it runs until something removes
    // it. Having no duration, it cannot be a child of a sequence or spawn.
    bool isDone() const override { return false; }
    void stop() override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    explicit RepeatForever(Ptr<FiniteTimeAction> inner) : inner_(std::move(inner)) {}
    Ptr<FiniteTimeAction> inner_;
};

// Helper for building sequences in place: seq(a, b, c).
template <class... A>
Ptr<Sequence> seq(A&&... a) {
    // An initializer list needs one element type, so each argument is first turned into a Ptr to
    // the base Action.
    return Sequence::create({Ptr<Action>(std::forward<A>(a))...});
}
template <class... A>
Ptr<Spawn> spawn(A&&... a) {
    return Spawn::create({Ptr<Action>(std::forward<A>(a))...});
}

}  // namespace eng
