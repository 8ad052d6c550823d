/*
 * Fires a burst of sound and particles in two steps: ResetParticle stores what to show and starts
 * a timer, and ResetTimer reads those fields only when it runs.
 */
#include "toolkit/particle_setup.h"

#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/director/director.h"
#include "engine/particles/particle_system.h"

using namespace eng;

Ptr<ParticleSetup> ParticleSetup::create() { return make<ParticleSetup>(); }

ParticleSetup::ParticleSetup() { setTouchEnabled(true); }

void ParticleSetup::ResetParticle(bool phaseComplete, Vec2 position, float delay) {
    phaseComplete_ = phaseComplete;
    position_ = position;
    // Scheduling again while one is pending keeps the first request's time.
    scheduleOnce("ResetTimer", [this](float) { ResetTimer(); }, delay);
}

void ParticleSetup::ResetTimer() {
    EffectRules& audio = EffectRules::shared();
    // The bursts are drawn for the 768 x 1024 design space.
    Size design = Director::get().designSize();
    float sx = design.width / 768.0f, sy = design.height / 1024.0f;
    if (!phaseComplete_) {
        // The sound starts before the particle file is loaded, so it plays even if that load gives
        // nothing.
        audio.play("dress up sparkle.mp3");
        Ptr<ParticleSystem> p = ParticleSystem::create("toolComplete123.plist");
        if (!p) return;
        p->setScale(sx, sy);
        p->setPosition(position_);
        addChild(p.get(), 10000);
        p->resetSystem();
    } else {
        // Stopping has to come first, or it would cut the sound started on the next line too.
        audio.stopAll();
        audio.play("particle 1.mp3");
        Ptr<ParticleSystem> p = ParticleSystem::create("PhaseCompleteParticle.plist");
        if (!p) return;
        p->setScale(sx, sy);
        // The stored position plays no part in this burst.
        addChild(p.get(), 100000);
    }
}
