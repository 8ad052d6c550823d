// Celebration bursts: one pending at a time, piling up, and the phase-complete
// burst silencing every other sound.
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "tests/support/game_world.h"
#include "toolkit/particle_setup.h"

using namespace eng;

namespace {
// The layer joins the scene before the world runs it, so a burst requested in a test fires on a
// later w.frame() or w.advance().
struct Bursts : ::testing::Test {
    GameWorld w;
    Ptr<Scene> scene = Scene::create();
    Ptr<ParticleSetup> layer = ParticleSetup::create();
    void SetUp() override {
        scene->addChild(layer.get());
        w.run(scene.get());
    }
    std::vector<ParticleSystem*> systems() { return w.allOf<ParticleSystem>(layer.get()); }
};
}  // namespace

TEST_F(Bursts, DelayZeroFiresOnTheNextFrameNotInsideTheCall) {
    layer->ResetParticle(false, {100, 200}, 0);
    EXPECT_TRUE(systems().empty());
    w.frame();
    ASSERT_EQ(systems().size(), 1u);
    EXPECT_EQ(systems()[0]->position(), Vec2(100, 200));
    EXPECT_EQ(systems()[0]->zOrder(), 10000);
    EXPECT_EQ(w.audio().effects("dress up sparkle.mp3").size(), 1u);
}

// The second call comes at 0.25 s with a delay of 5 s, yet the burst fires at 0.5 s, the first
// request's time, with the second request's position.
TEST_F(Bursts, ASecondRequestOverwritesKindAndPositionButNotTime) {
    layer->ResetParticle(false, {100, 200}, 0.5f);
    w.advance(0.25);
    layer->ResetParticle(false, {300, 400}, 5.0f);
    w.advance(0.25);
    ASSERT_EQ(systems().size(), 1u);
    EXPECT_EQ(systems()[0]->position(), Vec2(300, 400));
    // Waiting out the second delay as well shows that it did not queue a burst of its own.
    w.advance(5.0);
    EXPECT_EQ(systems().size(), 1u);
    layer->ResetParticle(false, {1, 1}, 0);  // after firing, a new burst
    w.frame();
    EXPECT_EQ(systems().size(), 2u);
}

TEST_F(Bursts, PhaseCompleteStopsAllEffectsFirstAndStaysWhereItsFileSays) {
    w.audio().playEffect("Vocal.mp3");
    layer->ResetParticle(true, {5, 5}, 0);
    w.frame();
    auto& calls = w.audio().calls();
    ASSERT_GE(calls.size(), 3u);
    // The last two calls must be the stop and then the play; in the other order the burst would
    // silence its own sound.
    EXPECT_EQ(calls[calls.size() - 2].op, "effect_stop_all");
    EXPECT_EQ(calls.back().file, "particle 1.mp3");
    ASSERT_EQ(systems().size(), 1u);
    EXPECT_EQ(systems()[0]->zOrder(), 100000);
    // The requested position is stored but not applied to a phase-complete burst.
    EXPECT_NE(systems()[0]->position(), Vec2(5, 5));
}

TEST_F(Bursts, TenBurstsLeaveTenSystems) {
    for (int i = 0; i < 10; ++i) {
        layer->ResetParticle(false, {float(i), 0}, 0);
        w.frame();
    }
    // Systems are not removed with time, so the count still equals the number of bursts.
    w.advance(5.0);
    EXPECT_EQ(systems().size(), 10u);
}
