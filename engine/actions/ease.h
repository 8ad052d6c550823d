// Easing wrappers: they reshape the timing of an inner move, scale, rotate,
// fade or tint. End points are exact: every curve maps 0 to 0 and 1 to 1.
#pragma once
#include "engine/actions/actions.h"

namespace eng {

class EaseAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    // Called by update for progress below 1. The back and elastic curves return values below 0 or
    // above 1, so an inner action must accept progress outside that range.
    virtual float ease(float t) const = 0;
    // Borrowed: the wrapper keeps the reference, so the pointer is good only while something holds
    // the wrapper.
    FiniteTimeAction* inner() const { return inner_.get(); }

protected:
    explicit EaseAction(Ptr<Action> inner);
    Ptr<FiniteTimeAction> inner_;
};

namespace easing {
float easeInOut(float t, float rate);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
// The elastic curves divide by period, so it must not be 0; smaller values swing more often.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
}  // namespace easing

// The constructor is inherited with its protected access, so outside code goes through create,
// which also fills param_ after construction for curves that take a parameter. expr may use t and
// param_. __VA_OPT__ adds the comma only when a parameter is given.
#define ENG_EASE(Name, expr, ...)                                                    \
    class Name : public EaseAction {                                                 \
    public:                                                                          \
        static Ptr<Name> create(Ptr<Action> inner __VA_OPT__(, ) __VA_ARGS__);       \
        const char* typeName() const override { return #Name; }                      \
        float ease(float t) const override { return expr; }                          \
        Ptr<Action> clone() const override;                                          \
                                                                                     \
    private:                                                                         \
        using EaseAction::EaseAction;                                                \
        float param_ = 0;                                                            \
    };

ENG_EASE(EaseInOut, easing::easeInOut(t, param_), float rate)
ENG_EASE(EaseBackIn, easing::backIn(t))
ENG_EASE(EaseBackOut, easing::backOut(t))
ENG_EASE(EaseBackInOut, easing::backInOut(t))
ENG_EASE(EaseElasticIn, easing::elasticIn(t, param_), float period = 0.3f)
ENG_EASE(EaseElasticOut, easing::elasticOut(t, param_), float period = 0.3f)
ENG_EASE(EaseElasticInOut, easing::elasticInOut(t, param_), float period = 0.45f)
#undef ENG_EASE

}  // namespace eng
