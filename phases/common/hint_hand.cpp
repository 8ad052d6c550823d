/*
 * Takes a hand sprite from parked to armed to gliding: arming stores the route and sets a timer on
 * the owner layer, the timer starts the endless glide, and hiding cancels both. Until a sprite is
 * attached, these calls leave the hand alone.
 */
#include "phases/common/hint_hand.h"

#include "engine/actions/actions.h"

using namespace eng;

namespace {
constexpr const char* kStart = "callIndication";
}

void HintHand::attach(Layer* owner, Sprite* hand, Vec2 parked) {
    owner_ = owner;
    hand_ = hand;
    parked_ = parked;
}

void HintHand::setIndication(float rotation, float moveTime, float delay, bool mirrored, Vec2 from, Vec2 to,
                             float scale) {
    if (!hand_ || !owner_) return;
    hand_->setScale(scale);
    hand_->stopAllActions();
    hand_->setRotation(rotation);
    hand_->setFlippedX(mirrored);
    from_ = from;
    to_ = to;
    moveTime_ = moveTime;
    // hideIndication cancels by this same key, so a start still waiting can be called off from
    // either place.
    owner_->unschedule(kStart);
    // The timer holds this object's address, so the HintHand must outlive the wait or have it
    // cancelled. Until it fires the hand stays where it was; callIndication then moves it to the
    // start of the route.
    owner_->scheduleOnce(kStart, [this](float) { callIndication(); }, delay);
}

void HintHand::callIndication() {
    if (!hand_) return;
    hand_->stopAllActions();
    hand_->setPosition(from_);
    hand_->runAction(RepeatForever::create(seq(MoveTo::create(moveTime_, to_), MoveTo::create(moveTime_, from_))));
}

void HintHand::hideIndication() {
    if (owner_) owner_->unschedule(kStart);
    if (!hand_) return;
    hand_->stopAllActions();
    hand_->setPosition(parked_);
}

void HintHand::park() {
    hideIndication();
    if (hand_) hand_->setVisible(false);
}
