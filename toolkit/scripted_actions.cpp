/*
 * Implements three actions that do their work in startWithTarget, so their place in a sequence
 * decides when it happens. The image change hands its work to a second action on the same node,
 * while the sound action keeps the id of its effect so that stop can end it. The two factories
 * that take a file name return null for an empty one, which callers must check.
 */
#include "toolkit/scripted_actions.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

using namespace eng;

Ptr<ImageChange> ImageChange::create(const std::string& file, float delay) {
    if (file.empty()) {
        logLine("ImageChange: no picture named");
        return nullptr;
    }
    return Ptr<ImageChange>(new ImageChange(file, delay));
}

Ptr<ImageChange> ImageChange::create(const std::string& file) { return create(file, 0); }

void ImageChange::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // The change runs on the sprite by itself, so stopping this action does not cancel it.
    Ptr<Animation> one = Animation::create({file_}, 0.1f, false);
    if (one->frames().empty()) return;  // the missing picture was logged
    target->runAction(seq(DelayTime::create(duration_), Animate::create(one.get())).get());
}

// The name was checked when this action was made, so the copy is not null.
Ptr<Action> ImageChange::clone() const { return create(file_, duration_); }

Ptr<SoundAction> SoundAction::create(const std::string& file, float duration) {
    if (file.empty()) {
        logLine("SoundAction: no sound named");
        return nullptr;
    }
    return Ptr<SoundAction>(new SoundAction(file, duration));
}

void SoundAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    id_ = EffectRules::shared().play(file_);
    playing_ = true;
}

void SoundAction::stop() {
    // The flag lets a second stop, or one before any start, pass without stopping an effect by an
    // old id.
    if (playing_) {
        playing_ = false;
        EffectRules::shared().stop(id_);
    }
    FiniteTimeAction::stop();
}

Ptr<Action> SoundAction::clone() const { return create(file_, duration_); }

Ptr<ZorderChange> ZorderChange::create(uint32_t z) { return Ptr<ZorderChange>(new ZorderChange(z)); }

void ZorderChange::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    target->setZOrder(static_cast<int32_t>(z_));
}
