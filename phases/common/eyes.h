// The princess's two eyeballs: they follow the finger from their resting places
// and glide back when the finger lifts.
#pragma once
#include "engine/scene/sprite.h"

struct EyePair {
    eng::Sprite* left = nullptr;
    eng::Sprite* right = nullptr;
    eng::Vec2 leftRest, rightRest;

    // Both eyeballs at once at their rest + offset (any glide stopped).
    void look(eng::Vec2 offset) const;
    // Each eyeball at once at rest + (p - its own rest) x k.
    void lookToward(eng::Vec2 p, float k) const;
    // Both glide back to rest over `duration`.
    void backToRest(float duration) const;
};
