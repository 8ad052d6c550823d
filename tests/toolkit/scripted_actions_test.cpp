// Picture changes, cut voice lines and draw-order changes inside sequences.
#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "tests/support/game_world.h"
#include "toolkit/scripted_actions.h"

using namespace eng;

namespace {
struct ScriptedActions : ::testing::Test {
    GameWorld w;
    Ptr<Scene> scene = Scene::create();
    Ptr<Sprite> sprite;
    void SetUp() override {
        w.addPicture("old.png", 10, 10);
        w.addPicture("new.png", 20, 30);
        sprite = Sprite::create("old.png");
        scene->addChild(sprite.get());
        w.run(scene.get());
    }
    // Counts the stop calls for one sound id; the comparison adds 1 for a match and 0 otherwise.
    int stops(uint32_t id) {
        int n = 0;
        for (auto& c : w.audio().calls()) n += c.op == "effect_stop" && c.id == id;
        return n;
    }
};
}  // namespace

TEST_F(ScriptedActions, SoundIsCutAtItsDurationEachTimeRound) {
    // Three rounds of 0.5 s fill the 1.5 s exactly. Repeat starts the action anew each round, so
    // every play gets its own id.
    sprite->runAction(Repeat::create(SoundAction::create("Vocal.mp3", 0.5f), 3).get());
    w.advance(1.5);
    auto plays = w.audio().effects("Vocal.mp3");
    ASSERT_EQ(plays.size(), 3u);
    // Each play is stopped before the next one starts.
    std::vector<std::string> order;
    for (auto& c : w.audio().calls()) order.push_back(c.op + std::to_string(c.id));
    EXPECT_EQ(order, (std::vector<std::string>{"effect1", "effect_stop1", "effect2", "effect_stop2", "effect3",
                                               "effect_stop3"}));
    for (auto& p : plays) EXPECT_FALSE(p.loop);
}

// At 0.5 s the sound is 0.3 s into its 3 s, so only the stop passed down through the sequence can
// silence it. The count of 1 shows that the stop is sent once.
TEST_F(ScriptedActions, StoppingTheNodeStopsItsSoundAtOnce) {
    Ptr<SoundAction> s = SoundAction::create("Vocal.mp3", 3.0f);
    sprite->runAction(seq(DelayTime::create(0.2f), s).get());
    w.advance(0.5);
    // The id is 0 until the action starts, so a non-zero id proves that the sequence ran this very
    // object.
    ASSERT_NE(s->getID(), 0u);
    EXPECT_TRUE(w.audio().isPlaying(s->getID()));
    sprite->stopAllActions();
    EXPECT_FALSE(w.audio().isPlaying(s->getID()));
    EXPECT_EQ(stops(s->getID()), 1);
}

TEST_F(ScriptedActions, ImageChangeFromANameAloneShowsWithinATenthAndSurvivesItsStop) {
    Action* a = sprite->runAction(ImageChange::create("new.png").get());
    w.frame();
    sprite->stopAction(a);  // already ended; the change runs by itself
    w.advance(0.1);
    EXPECT_EQ(sprite->pictureName(), "new.png");
    EXPECT_EQ(sprite->contentSize(), Size(20, 30));
}

TEST_F(ScriptedActions, ImageChangeWaitsForItsDelayAndCopiesKeepTheirValues) {
    Ptr<ImageChange> c = ImageChange::create("new.png", 1.0f);
    Ptr<Action> copy = c->clone();
    EXPECT_EQ(static_cast<ImageChange*>(copy.get())->getFileName(), "new.png");
    EXPECT_FLOAT_EQ(static_cast<ImageChange*>(copy.get())->duration(), 1.0f);
    sprite->runAction(copy.get());
    // Checked at 0.9 s, just before the 1 s delay ends, and again at 1.15 s, which leaves the
    // picture animation time to show its frame.
    w.advance(0.9);
    EXPECT_EQ(sprite->pictureName(), "old.png");
    w.advance(0.25);
    EXPECT_EQ(sprite->pictureName(), "new.png");
    Ptr<SoundAction> s = SoundAction::create("a.mp3", 2.0f);
    Ptr<Action> reversed = s->reverse();
    auto* r = static_cast<SoundAction*>(reversed.get());
    EXPECT_EQ(r->getFileName(), "a.mp3");
    EXPECT_FLOAT_EQ(r->duration(), 2.0f);
}

TEST_F(ScriptedActions, ZorderChangeOfMinus25GoesBehindSiblings) {
    Ptr<Node> sibling = Node::create();
    scene->addChild(sibling.get(), 0);
    // The cast wraps -25 to 4294967271, and the action turns it back into -25 when it starts.
    sprite->runAction(seq(DelayTime::create(3.0f), ZorderChange::create(uint32_t(-25))).get());
    w.advance(3.0);
    EXPECT_EQ(sprite->zOrder(), -25);
    // Children are kept in draw order, so the sprite at -25 comes ahead of its sibling at 0.
    EXPECT_EQ(scene->children().front().get(), sprite.get());
}

TEST_F(ScriptedActions, EmptyNamesMakeNothing) {
    // A null pointer is the only sign to the caller, so a name that may be empty has to be checked
    // before the action is run.
    EXPECT_FALSE(ImageChange::create(""));
    EXPECT_FALSE(SoundAction::create("", 1));
    EXPECT_TRUE(w.logged("no sound named"));
}
