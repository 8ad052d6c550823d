#include "phases/common/eyes.h"

#include "engine/actions/actions.h"

using namespace eng;

void EyePair::look(Vec2 offset) const {
    for (auto [eye, rest] : {std::pair{left, leftRest}, std::pair{right, rightRest}}) {
        if (!eye) continue;
        eye->stopAllActions();
        eye->setPosition(rest + offset);
    }
}

void EyePair::lookToward(Vec2 p, float k) const {
    for (auto [eye, rest] : {std::pair{left, leftRest}, std::pair{right, rightRest}}) {
        if (!eye) continue;
        eye->stopAllActions();
        eye->setPosition(rest + (p - rest) * k);
    }
}

void EyePair::backToRest(float duration) const {
    for (auto [eye, rest] : {std::pair{left, leftRest}, std::pair{right, rightRest}}) {
        if (!eye) continue;
        eye->stopAllActions();
        eye->runAction(MoveTo::create(duration, rest));
    }
}
