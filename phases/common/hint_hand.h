// The pointing hand that shows a child where to work: armed with a route and a
// delay, it then glides to and fro along the route until a tool is used.
#pragma once
#include "engine/actions/action.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

class HintHand {
public:
    // `owner` runs the hand's timer; `parked` is where the hand waits unseen.
    void attach(eng::Layer* owner, eng::Sprite* hand, eng::Vec2 parked);
    eng::Sprite* sprite() const { return hand_; }

    // Arms the hand: its turn, mirroring and scale now, the glide from `from` to
    // `to` (each way over `moveTime`) after `delay` seconds. A pending start is
    // replaced.
    void setIndication(float rotation, float moveTime, float delay, bool mirrored, eng::Vec2 from, eng::Vec2 to,
                       float scale);
    // Starts the glide armed by setIndication.
    void callIndication();
    // Cancels a pending start, stops the hand and parks it.
    void hideIndication();
    // Stops the hand, parks it and hides it.
    void park();

    eng::Vec2 from() const { return from_; }
    eng::Vec2 to() const { return to_; }
    float moveTime() const { return moveTime_; }

private:
    eng::Layer* owner_ = nullptr;
    eng::Sprite* hand_ = nullptr;
    eng::Vec2 parked_, from_, to_;
    float moveTime_ = 0;
};
