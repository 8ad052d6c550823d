// The one scene change of the game: a round cover closes over the outgoing
// screen (scale 17 to 1 over half the time) and opens on the incoming one.
#pragma once
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

class TransitionRoundFade : public eng::TransitionScene {
public:
    static eng::Ptr<TransitionRoundFade> create(float duration, eng::Scene* next);
    const char* typeName() const override { return "TransitionRoundFade"; }
    void onEnter() override;
    void onExit() override;
    eng::Node* cover() const { return cover_.get(); }
    static constexpr const char* kCoverPicture = "CCTransitionRoundFade.png";
    // The cover is drawn on the very first frame of every scene change, so its
    // picture is kept for the whole run once asked for: left to the picture
    // cache, it goes while a phase plays and the next change waits for its decode.
    static void keepCoverPicture();

private:
    eng::Ptr<eng::Node> cover_;
};
