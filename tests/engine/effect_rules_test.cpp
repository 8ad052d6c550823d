// Which effects may sound together: one voice line at a time, three of a sound
// at most, and stops that spare a line being said.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/director/director.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::TestWorld;

namespace {
struct EffectRulesTest : ::testing::Test {
    TestWorld w;
    Ptr<Scene> scene = Scene::create();
    EffectRules& rules = EffectRules::shared();
    void SetUp() override {
        w.run(scene.get());
        rules.setSound("line a.mp3", 1.5f, true);
        rules.setSound("line b.mp3", 1.0f, true);
        rules.setSound("pluck.mp3", 0.3f, false);
        rules.setSound("loop.mp3", 2.0f, false);
    }
    AudioRecorder& rec() { return w.audio(); }
};
}  // namespace

TEST_F(EffectRulesTest, OneVoiceLineAtATime) {
    uint32_t a = rules.play("line a.mp3");
    ASSERT_NE(a, 0u);
    w.advance(1.0);
    EXPECT_EQ(rules.play("line b.mp3"), 0u);  // a is still being said
    EXPECT_TRUE(rec().effects("line b.mp3").empty());
    w.advance(0.6);
    EXPECT_NE(rules.play("line b.mp3"), 0u);
    // A line cut short by its caller frees the voice at once.
    uint32_t b = rec().effects("line b.mp3").back().id;
    rules.stop(b);
    EXPECT_NE(rules.play("line a.mp3"), 0u);
}

TEST_F(EffectRulesTest, StopAllButVoiceSparesTheLineBeingSaid) {
    uint32_t loop = rules.play("loop.mp3", true);
    uint32_t pluck = rules.play("pluck.mp3");
    // With no line sounding it is the engine's own stop of all.
    rules.stopAllButVoice();
    EXPECT_EQ(rec().calls().back().op, "effect_stop_all");
    EXPECT_FALSE(rec().isPlaying(loop));

    loop = rules.play("loop.mp3", true);
    pluck = rules.play("pluck.mp3");
    uint32_t line = rules.play("line a.mp3");
    size_t before = rec().calls().size();
    rules.stopAllButVoice();
    EXPECT_FALSE(rec().isPlaying(loop));
    EXPECT_FALSE(rec().isPlaying(pluck));
    EXPECT_TRUE(rec().isPlaying(line));
    for (size_t i = before; i < rec().calls().size(); ++i) EXPECT_NE(rec().calls()[i].op, "effect_stop_all");
    // The cut before a closing line still silences everything.
    rules.stopAll();
    EXPECT_FALSE(rec().isPlaying(line));
    EXPECT_NE(rules.play("line b.mp3"), 0u);
}

TEST_F(EffectRulesTest, AtMostThreeOfOneSoundAtOnce) {
    int played = 0;
    for (int i = 0; i < 10; ++i) played += rules.play("pluck.mp3") != 0;
    EXPECT_EQ(played, EffectRules::kSameAtOnce);
    EXPECT_NE(rules.play("loop.mp3"), 0u);  // another sound is not held back
    w.advance(0.35);
    EXPECT_NE(rules.play("pluck.mp3"), 0u);
}

TEST_F(EffectRulesTest, TheGameTableKnowsItsVoiceLines) {
    EXPECT_TRUE(rules.isVoice("AHA LOVELY .mp3"));
    EXPECT_TRUE(rules.isVoice("Vocal_Hair_Salon1.mp3"));
    EXPECT_FALSE(rules.isVoice("comb.mp3"));
    EXPECT_FALSE(rules.isVoice("particle 1.mp3"));
}

// A front end that exits with a scene still running: the director's teardown
// stops that scene's sounds after every later-made singleton would be gone.
TEST(EffectRulesAtExitTest, AScenesSoundsStopWhenTheDirectorGoesAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Looper : Node {
        uint32_t id = 0;
        ~Looper() override { EffectRules::shared().stop(id); }
    };
    EXPECT_EXIT(
        {
            Director::get();  // made first, so torn down last
            auto* w = new TestWorld;  // left, as a careless front end leaves it
            EffectRules::shared().setSound("loop.mp3", 2.0f, false);
            uint32_t id = 0;
            {
                // Only the director holds the scene from here on.
                Ptr<Scene> scene = Scene::create();
                Ptr<Looper> looper = make<Looper>();
                id = looper->id = EffectRules::shared().play("loop.mp3", true);
                scene->addChild(looper.get());
                w->run(scene.get());
            }
            std::exit(id ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
