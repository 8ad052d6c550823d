// The aids the phases share beyond the frame: voice lines that wait and can be
// cancelled, eyes that blink with a fixed gap, and the celebration latch.
#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "phases/common/blinking_eyes.h"
#include "phases/common/celebration.h"
#include "phases/common/voice_lines.h"
#include "tests/support/game_world.h"

using namespace eng;

namespace {
Layer* runBareLayer(GameWorld& w) {
    Ptr<Layer> l = Layer::create();
    Ptr<Scene> s = Scene::create();
    s->addChild(l);
    w.run(s);
    return l.get();
}
}  // namespace

TEST(VoiceLines, ALineWaitsIsCutAtItsLengthAndACancelStopsWhatStillWaits) {
    GameWorld w;
    VoiceLines voices;
    voices.attach(runBareLayer(w));
    voices.say("early.mp3", 1.0f, 0.2f);
    voices.say("late.mp3", 1.0f, 0.6f);
    EXPECT_EQ(voices.pending(), 2);
    w.advance(0.3);
    ASSERT_EQ(w.audio().effects("early.mp3").size(), 1u);
    uint32_t early = w.audio().effects("early.mp3")[0].id;
    voices.cancelPending();
    w.advance(1.0);
    EXPECT_TRUE(w.audio().effects("late.mp3").empty());
    EXPECT_FALSE(w.audio().isPlaying(early));  // a line under way is stopped too
    EXPECT_EQ(voices.pending(), 0);
    voices.say("cut.mp3", 0.5f, 0);
    w.advance(0.6);
    EXPECT_FALSE(w.audio().isPlaying(w.audio().effects("cut.mp3")[0].id));
}

TEST(BlinkingEyes, TheGapIsTwoOrThreeSecondsAndTheLidsShowHalfASecondEachTime) {
    GameWorld w;
    w.random().script({6, 9});
    EXPECT_FLOAT_EQ(blinking::drawGap(), 2.0f);
    EXPECT_FLOAT_EQ(blinking::drawGap(), 3.0f);
    Layer* l = runBareLayer(w);
    Ptr<Sprite> lids = Sprite::create();
    l->addChild(lids);
    lids->runAction(blinking::forever(3.0f));
    int shownFrames = 0;
    for (int f = 0; f < 60 * 7; ++f) {  // two periods of 3.5 s
        w.frame();
        shownFrames += lids->isVisible();
    }
    EXPECT_NEAR(shownFrames, 60, 2);
}

TEST(CelebrationLatch, FiresOnceWhenEverythingIsDone) {
    CelebrationLatch latch;
    EXPECT_FALSE(latch.fire(false));
    EXPECT_TRUE(latch.fire(true));
    EXPECT_FALSE(latch.fire(true));
    EXPECT_TRUE(latch.done());
}
