/*
 * Moves the eyeballs through one helper that skips a missing eye and stops its running actions
 * first; without that stop, a glide back to rest would go on pulling the eye away from its new
 * place.
 */
#include "phases/common/eyes.h"

#include "engine/actions/actions.h"

using namespace eng;

namespace {
// Each eyeball that is there, with its resting place, its glide stopped.
template <class Fn>
void eachEye(const EyePair& e, Fn fn) {
    for (auto [eye, rest] : {std::pair{e.left, e.leftRest}, std::pair{e.right, e.rightRest}}) {
        if (!eye) continue;
        eye->stopAllActions();
        fn(eye, rest);
    }
}
}  // namespace

void EyePair::look(Vec2 offset) const {
    eachEye(*this, [&](Sprite* eye, Vec2 rest) { eye->setPosition(rest + offset); });
}

void EyePair::lookToward(Vec2 p, float k) const {
    // k is the share of the way to p: from rest at 100 towards 200, a k of 0.1 gives 110.
    eachEye(*this, [&](Sprite* eye, Vec2 rest) { eye->setPosition(rest + (p - rest) * k); });
}

void EyePair::backToRest(float duration) const {
    eachEye(*this, [&](Sprite* eye, Vec2 rest) { eye->runAction(MoveTo::create(duration, rest)); });
}
