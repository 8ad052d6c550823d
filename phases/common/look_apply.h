// Putting numbered items on the princess in the look phases (make-up table,
// wardrobe): the picture that flies from the finger onto its place, the worn
// sprite's delayed change, the sparkle where the item lands, the lock that keeps
// praise lines three seconds apart, the categories used so far with the done
// button's pulse, and following the host's view-scale request.
#pragma once
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "phases/common/pictures.h"

class ParticleSetup;

namespace look {

// A sprite of the picture, or an empty one when the picture is missing.
using ::pictureOrEmpty;
// A printf pattern with one %d, filled in with k: "Makup_lips_ (%d).png", 3.
std::string numbered(const char* pattern, int k);

// A point of `from`'s space in `to`'s space, through the world: the way to
// aim at a sprite inside a squashed or lowered layer.
eng::Vec2 convert(const eng::Node* from, eng::Vec2 p, const eng::Node* to);
// Where `target` sits (its position), seen from `space`.
eng::Vec2 placeOf(const eng::Node* target, const eng::Node* space);

// The flying picture: added to `layer` at z, made at `from` (layer space) at
// scale 0; it moves to the place of `target` over `moveTime` while scaling to
// `scale` over `growTime`, then hides.
struct Flight {
    float scale = 1, moveTime = 0.5f, growTime = 0.5f;
};
eng::Sprite* fly(eng::Node* layer, int z, const std::string& picture, eng::Vec2 from, const eng::Node* target,
                 const Flight& how);
// A flight is under way while its sprite runs its one action.
bool isFlying(const eng::Node* flySprite);

// After `delay` the worn sprite shows (when asked) and takes the picture.
void wearLater(eng::Sprite* worn, const std::string& picture, float delay, bool show);
// The tool-complete burst where `at` sits, after `delay`.
void burstAt(ParticleSetup* particles, const eng::Node* at, float delay);

// Five 0.1 s scalings of the done button when the look is declared finished:
// wide, tall, wide, tall, then its own scale. m is the mean design scale.
eng::Ptr<eng::Action> doneWobble(float m, eng::Vec2 restScale);

// Keeps praise lines apart: taken, it holds for `seconds` and then frees itself.
class PraiseLock {
public:
    // False while held; otherwise takes the lock (freed `seconds` later through
    // a one-shot of `owner`).
    bool take(eng::Node* owner, float seconds);
    bool held() const { return held_; }
    void release() { held_ = false; }

private:
    bool held_ = false;
};

// Which categories have had a thumbnail tapped; once all have, the done
// button pulses for ever (started once).
class UsedCategories {
public:
    explicit UsedCategories(int count) : used_(size_t(count), false) {}
    void mark(int i) { used_.at(size_t(i)) = true; }
    bool used(int i) const { return used_.at(size_t(i)); }
    bool all() const;
    bool pulseStarted() const { return pulseStarted_; }
    // When every category is used and the pulse has not started: the button
    // scales to `peak` over `upTime` and back to `restScale` over `downTime`,
    // for ever. True when it started now.
    bool pulseWhenAll(eng::Node* done, float peak, float upTime, float downTime, eng::Vec2 restScale);

private:
    std::vector<bool> used_;
    bool pulseStarted_ = false;
};

// The host's view-scale request: applied at once now, and followed every frame.
void followViewScale(eng::Layer* layer);

}  // namespace look
