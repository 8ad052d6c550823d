/*
 * Builds the button animations as action sequences that the button runs by itself; a null button
 * is ignored.
 */
#include "screens/flip_animation.h"

#include "engine/actions/actions.h"
#include "engine/actions/ease.h"
#include "engine/scene/node.h"

using namespace eng;

namespace flip {

void turn(Node* button, float delay, float degrees, float scale) {
    if (!button) return;
    // The flip lasts 0.5 s: 0.3 s down to 5% height, then 0.2 s out again with three hops that end
    // where they began. Two turns of 180 add up to 360, which the last action sets back to 0.
    Ptr<Action> f = seq(spawn(RotateBy::create(0.3f, degrees), ScaleTo::create(0.3f, 1.0f, 0.05f)),
                        spawn(EaseBackInOut::create(ScaleTo::create(0.2f, scale)),
                              JumpBy::create(0.2f, {0, 0}, 10, 3), RotateBy::create(0.2f, degrees)),
                        RotateTo::create(0, 0));
    button->runAction(delay > 0 ? seq(DelayTime::create(delay), f).get() : f.get());
}

void wobble(Node* button) {
    if (!button) return;
    button->runAction(
        seq(ScaleTo::create(0.1f, 1.0f), ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.1f)).get());
}

}  // namespace flip
