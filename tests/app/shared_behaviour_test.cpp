// The host's view-scale request, the back-key guard, the sound switches and
// the round-fade transition.
#include <gtest/gtest.h>

#include "app/shared_behaviour.h"
#include "app/transition_round_fade.h"
#include "engine/audio/audio.h"
#include "engine/render/texture_cache.h"
#include "tests/support/game_world.h"

using namespace eng;

TEST(ViewScale, RequestsAreParsedAndBadOnesIgnored) {
    struct Case { const char* in; bool taken; float pixels; };
    // An accepted request is stored as its number plus one: "-91" gives -90 and "99" gives 100.
    // The refused numbers would give 101, 0 and -101; text, a trailing unit and a number too big
    // for 32 bits are refused too.
    const Case cases[] = {{"-91", true, -90}, {"79", true, 80}, {" 49 ", true, 50}, {"99", true, 100},
                          {"100", false, 0},  {"-1", false, 0}, {"-102", false, 0}, {"abc", false, 0},
                          {"12px", false, 0}, {"", false, 0},   {"99999999999", false, 0}};
    for (const Case& c : cases) {
        GameWorld w;
        // No accepted row yields 70, so finding it afterwards shows that a refused request left
        // the value alone.
        ScalePixels = 70;
        app::entryScaleMyView(c.in);
        EXPECT_EQ(IsScaleWithAnimation, c.taken) << c.in;
        EXPECT_EQ(ScalePixels, c.taken ? c.pixels : 70.0f) << c.in;
        EXPECT_EQ(w.logged("ignored"), !c.taken) << c.in;
    }
}

TEST(ViewScale, AnimatesOverHalfASecondAndTheLastRequestWins) {
    GameWorld w;
    Ptr<Scene> s = Scene::create();
    Ptr<Layer> l = Layer::create();
    s->addChild(l.get());
    w.run(s.get());
    // The layer asks every frame, so a request made between frames is taken up on the next one,
    // which also clears the flag.
    l->schedule("scale", [&](float) { app::ScaleMyView(l.get()); });
    app::entryScaleMyView("49");
    app::entryScaleMyView("-91");  // before the next frame: replaces the first
    w.frame();
    EXPECT_FALSE(IsScaleWithAnimation);
    // The sign picks the fixed edge: -91 becomes -90, a scale of 0.9 about the bottom. Had "49"
    // won, the scale would head for 0.5 about the top.
    EXPECT_EQ(l->anchor(), Vec2(0.5f, 0.0f));
    w.advance(0.25);
    EXPECT_GT(l->scaleY(), 0.9f);
    EXPECT_LT(l->scaleY(), 1.0f);
    w.advance(0.25);
    EXPECT_FLOAT_EQ(l->scaleY(), 0.9f);
    EXPECT_FLOAT_EQ(l->scaleX(), 1.0f);
}

TEST(ViewScale, InitAppliesAtOnceAboutTheTop) {
    GameWorld w;
    app::entryScaleMyView("79");
    Ptr<Layer> l = Layer::create();
    app::ScaleMyView_Init(l.get());
    EXPECT_EQ(l->anchor(), Vec2(0.5f, 1.0f));
    // 79 is stored as 80, which gives 0.8. No frame has run, so the scale cannot come from an
    // animation.
    EXPECT_FLOAT_EQ(l->scaleY(), 0.8f);
    EXPECT_FALSE(IsScaleWithAnimation);
}

TEST(BackKeyGuard, PhaseScreensWaitFiveSecondsAndTheTitleThree) {
    GameWorld w;
    Ptr<Scene> s = Scene::create();
    Ptr<Layer> phase = Layer::create(), title = Layer::create();
    s->addChild(phase.get());
    s->addChild(title.get());
    app::guardBackKey(phase.get(), 5.0f, true);
    app::guardBackKey(title.get(), 3.0f, false);
    w.run(s.get());
    w.advance(3.0);
    EXPECT_TRUE(title->isKeypadEnabled());
    EXPECT_FALSE(phase->isKeypadEnabled());
    // The title's guard running out at 3 s must not clear this flag while the phase's guard still
    // has 2 s to go.
    EXPECT_TRUE(KeyBKfalse);
    w.advance(2.0);
    EXPECT_TRUE(phase->isKeypadEnabled());
    EXPECT_FALSE(KeyBKfalse);
}

TEST(SoundSwitches, FlipOnlyTheVolume) {
    GameWorld w;
    app::flipMusic();
    app::flipEffects();
    EXPECT_EQ(music, 0);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(w.audio().musicVolume(), 0);
    EXPECT_EQ(w.audio().effectsVolume(), 0);
    app::flipMusic();
    EXPECT_EQ(w.audio().musicVolume(), 1);
    EXPECT_TRUE(w.audio().currentMusic().empty());  // turning music on starts no track
}

namespace {
// A layer whose class name the test chooses, so that sceneClass() can tell one scene from another.
// It keeps the pointer and not a copy, so the text must outlive the layer; string literals do.
struct Named : Layer {
    const char* name;
    explicit Named(const char* n) : name(n) {}
    const char* className() const override { return name; }
};
Ptr<Scene> sceneOf(const char* name) {
    Ptr<Scene> s = Scene::create();
    s->addChild(make<Named>(name).get());
    return s;
}
}  // namespace

TEST(TransitionRoundFade, ClosesSwapsOpensAndLeavesTheIncomingSceneAlone) {
    GameWorld w;
    w.addPicture("CCTransitionRoundFade.png", 64, 64);
    Ptr<Scene> a = sceneOf("A"), b = sceneOf("B");
    w.run(a.get());
    // Of the 1.5 s, the first 0.75 s close the cover over A and the rest open it on B.
    Ptr<TransitionRoundFade> t = TransitionRoundFade::create(1.5f, b.get());
    Director::get().replaceScene(t.get());
    w.frame();
    ASSERT_EQ(w.scene(), t.get());
    Node* cover = t->cover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->zOrder(), 2);
    // The middle of the 768 by 1024 design area.
    EXPECT_EQ(cover->position(), Vec2(384, 512));
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(b->isRunning());  // its one-shots already count
    // Ends exactly at the halfway point: the frame already run counts towards the 0.75 s.
    w.advance(0.75 - 1.0 / 60);   // the first frame of the transition has run
    EXPECT_NEAR(cover->scale(), 1.0f, 1e-4);  // the way back may have begun with leftover time
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    w.advance(0.75);
    w.frame();
    EXPECT_EQ(w.scene(), b.get());
    EXPECT_FALSE(a->isRunning());
    // The test's own pointer keeps the finished transition alive, so it can be checked for having
    // let go of its cover and children.
    EXPECT_EQ(t->cover(), nullptr);
    EXPECT_EQ(t->childCount(), 0u);
    // The next change draws the cover on its first frame: its picture stays
    // when the cache lets every idle picture go.
    TextureCache::shared().clear();
    EXPECT_TRUE(TextureCache::shared().holds(TransitionRoundFade::kCoverPicture));
}

TEST(TransitionRoundFade, TheOutgoingScenesPicturesGoOnceCoveredAndTheCoverStays) {
    GameWorld w;
    w.addPicture("CCTransitionRoundFade.png", 64, 64);
    w.addPicture("outgoing.png", 64, 64);
    TextureCache& cache = TextureCache::shared();
    // The cache is shared between tests, so the default budget is put back at the end.
    cache.setIdleBudget(0);  // every picture nothing shows goes at once
    {
        // The block drops the test's own pointer to A at its end. Kept longer, it would hold on to
        // A's sprite, and outgoing.png could not leave the cache.
        Ptr<Scene> a = sceneOf("A");
        a->addChild(Sprite::create("outgoing.png").get());
        w.run(a.get());
        Director::get().replaceScene(TransitionRoundFade::create(1.5f, sceneOf("B").get()).get());
    }
    w.frame();
    EXPECT_TRUE(cache.holds("outgoing.png"));  // shown while the cover closes
    w.advance(0.75 - 1.0 / 60);
    // The cast gives null if the running scene is already B itself, so it also checks that the
    // transition is still under way.
    auto* t = dynamic_cast<TransitionRoundFade*>(w.scene());
    ASSERT_NE(t, nullptr);  // still opening on the incoming scene
    // Letting go of A at the halfway point is what frees its picture there.
    EXPECT_EQ(t->outScene(), nullptr);
    EXPECT_FALSE(cache.holds("outgoing.png"));
    // The cover, shown at every scene change, stays once the transition has ended.
    w.advance(1.0);
    EXPECT_EQ(w.scene()->sceneClass(), std::string("B"));
    cache.trim();
    // Nothing on screen shows the cover now and the idle budget is still 0, so an ordinary picture
    // would have gone.
    EXPECT_TRUE(cache.holds("CCTransitionRoundFade.png"));
    cache.setIdleBudget(TextureCache::kDefaultIdleBudget);
}

TEST(TransitionRoundFade, TouchesAndBackKeyWaitUntilItEnds) {
    GameWorld w;
    struct Counting : Named {
        // Touches and back keys share one count, so a single zero below shows that neither got
        // through.
        int touches = 0;
        Counting() : Named("C") {
            // Both kinds of input are switched on from the start, so the zero is the transition's
            // doing and not the layer's.
            setTouchEnabled(true);
            setKeypadEnabled(true);
        }
        void touchBegan(const Touch&) override { ++touches; }
        void backKey() override { ++touches; }
    };
    Ptr<Scene> a = sceneOf("A");
    Ptr<Scene> b = Scene::create();
    Ptr<Counting> c = make<Counting>();
    b->addChild(c.get());
    w.run(a.get());
    Director::get().replaceScene(TransitionRoundFade::create(1.0f, b.get()).get());
    w.frame();
    w.tap(100, 100);
    w.back();
    EXPECT_EQ(c->touches, 0);
    // Runs past the 1 s transition, after which the same tap must arrive, and the earlier one must
    // not turn up late: the count is 1, not 2.
    w.advance(1.1);
    w.tap(100, 100);
    EXPECT_EQ(c->touches, 1);
}
