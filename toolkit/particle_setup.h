// The celebration layer: tool-complete and phase-complete bursts of particles
// and sound, fired after a delay the caller chooses. One burst is pending at a
// time; a later request before it fires only changes what it will show.
#pragma once
#include "engine/scene/layer.h"

class ParticleSetup : public eng::Layer {
public:
    static eng::Ptr<ParticleSetup> create();
    ParticleSetup();
    const char* className() const override { return "ParticleSetup"; }

    void ResetParticle(bool phaseComplete, eng::Vec2 position, float delay);
    void ResetTimer();
    // Drops a burst that has not fired yet (a phase ending takes over from it).
    void cancelPending() { unschedule("ResetTimer"); }

    void touchBegan(const eng::Touch& t) override { lastTouch_ = t.location; }
    eng::Vec2 lastTouch() const { return lastTouch_; }

private:
    bool phaseComplete_ = false;
    eng::Vec2 position_;
    eng::Vec2 lastTouch_;
};
