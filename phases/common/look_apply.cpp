/*
 * Helpers for putting a chosen look on a figure: a picture flies to its target, the worn sprite
 * changes after a delay, and particles burst at the spot. Places go through world space, because
 * the nodes involved can have different parents. Two small state holders keep praise from
 * overlapping and start the done button's pulse once.
 */
#include "phases/common/look_apply.h"

#include <cstdio>

#include "app/shared_behaviour.h"
#include "engine/actions/actions.h"
#include "toolkit/particle_setup.h"
#include "toolkit/scripted_actions.h"

using namespace eng;

namespace look {

std::string numbered(const char* pattern, int k) {
    char buf[256];
    // The pattern must take exactly one int; a result over 255 characters is cut to fit the
    // buffer.
    std::snprintf(buf, sizeof buf, pattern, k);
    return buf;
}

Vec2 convert(const Node* from, Vec2 p, const Node* to) {
    // A null node stands for world space, on either side of the conversion.
    Vec2 world = from ? from->convertToWorldSpace(p) : p;
    return to ? to->convertToNodeSpace(world) : world;
}

Vec2 placeOf(const Node* target, const Node* space) {
    if (!target) return {};
    // A node's position is given in its parent's space, so the conversion starts from the parent
    // and not from the target.
    return convert(target->parent(), target->position(), space);
}

Sprite* fly(Node* layer, int z, const std::string& picture, Vec2 from, const Node* target, const Flight& how) {
    Ptr<Sprite> s = pictureOrEmpty(picture);
    s->setScale(0);
    s->setPosition(from);
    layer->addChild(s, z);
    Vec2 to = placeOf(target, layer);
    // The spawn lasts as long as the longer of the move and the growth, and then the picture
    // hides. It runs as one action, which isFlying counts on: a second action on this sprite would
    // make that test false.
    s->runAction(seq(Spawn::create({MoveTo::create(how.moveTime, to), ScaleTo::create(how.growTime, how.scale)}),
                     Hide::create()));
    return s.get();
}

bool isFlying(const Node* flySprite) { return flySprite && flySprite->numberOfRunningActions() == 1; }

void wearLater(Sprite* worn, const std::string& picture, float delay, bool show) {
    if (!worn) return;
    std::vector<Ptr<Action>> steps{DelayTime::create(delay)};
    if (show) steps.push_back(Show::create());
    // When no image change can be made, the delay and the optional showing still run.
    if (Ptr<ImageChange> change = ImageChange::create(picture)) steps.push_back(change);
    worn->runAction(Sequence::create(std::move(steps)));
}

void burstAt(ParticleSetup* particles, const Node* at, float delay) {
    if (!particles || !at) return;
    particles->ResetParticle(false, placeOf(at, particles), delay);
}

Ptr<Action> doneWobble(float m, Vec2 restScale) {
    // Four squashes of 0.1 s swap the stretched side, 1.1 by 1 and then 1 by 1.1 when m is 1; the
    // fifth step returns to the resting scale, half a second in all.
    return seq(ScaleTo::create(0.1f, 1.1f * m, m), ScaleTo::create(0.1f, m, 1.1f * m), ScaleTo::create(0.1f, 1.1f * m, m),
               ScaleTo::create(0.1f, m, 1.1f * m), ScaleTo::create(0.1f, restScale.x, restScale.y));
}

bool PraiseLock::take(Node* owner, float seconds) {
    if (held_) return false;
    held_ = true;
    // The owner's timer frees the lock, so the lock must still exist when it fires; with no owner
    // it stays held.
    if (owner) owner->scheduleOnce("praiseLockFree", [this](float) { held_ = false; }, seconds);
    return true;
}

bool UsedCategories::all() const {
    for (bool u : used_)
        if (!u) return false;
    // An empty list counts as not all used, so the pulse cannot start before there are categories.
    return !used_.empty();
}

bool UsedCategories::pulseWhenAll(Node* done, float peak, float upTime, float downTime, Vec2 restScale) {
    // A call without a done node leaves the flag unset, so a later call can still start the pulse.
    if (pulseStarted_ || !all() || !done) return false;
    pulseStarted_ = true;
    done->runAction(RepeatForever::create(
        seq(ScaleTo::create(upTime, peak), ScaleTo::create(downTime, restScale.x, restScale.y))));
    return true;
}

void followViewScale(Layer* layer) {
    app::ScaleMyView_Init(layer);
    layer->schedule("ScaleMyView", [layer](float) { app::ScaleMyView(layer); });
}

}  // namespace look
