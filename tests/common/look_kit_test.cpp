// The pieces the look phases share: the paged thumbnail catalogue, the flight
// onto a squashed character, the delayed wearing, the praise lock and the done
// button's pulse.
#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/scene/layer.h"
#include "phases/common/look_apply.h"
#include "phases/common/look_catalogue.h"
#include "tests/support/game_world.h"
#include "toolkit/particle_setup.h"

using namespace eng;

namespace {

// A panel of ten 100 x 100 thumbnails and two arrows, in a scene.
struct Shelf {
    Ptr<Scene> scene = Scene::create();
    Ptr<Layer> panel = Layer::create();
    // Holds raw pointers to sprites that the panel keeps alive, so it must not be used once the
    // scene and panel are gone.
    ThumbShelf s;
    explicit Shelf(GameWorld& w) {
        w.addPicture("thumb.png", 100, 100);
        w.addPicture("arrow.png", 60, 40);
        scene->addChild(panel);
        for (int k = 0; k < 10; ++k) {
            Ptr<Sprite> t = Sprite::create("thumb.png");
            panel->addChild(t);
            s.thumbs[k] = t.get();
        }
        for (Node** a : {&s.up, &s.down}) {
            Ptr<Sprite> arrow = Sprite::create("arrow.png");
            panel->addChild(arrow);
            *a = arrow.get();
        }
        w.run(scene);
    }
};

// Four visible places from the top down, then where thumbnails of pages already passed wait, above
// the 1024-high screen, and where those of later pages wait, below it.
const LookCatalogue::Places kPlaces{{{704, 741}, {704, 580}, {704, 431}, {704, 289}}, {704, 1500}, {704, -500}};

}  // namespace

// Ten thumbnails make pages of four, four and two: 1 to 4, 5 to 8, then 9 and 10. Thumbnails are
// counted from 1 in the checks, pages from 0.
TEST(LookCatalogue, ScrollsDownDownUpThroughThePlacesAndStopsAtTheEnds) {
    GameWorld w;
    Shelf f(w);
    LookCatalogue c;
    c.setPlaces(kPlaces);
    c.setDimmed(100);
    int i = c.add(f.s);
    c.open(i);
    auto at = [&](int k) { return f.s.thumbs[k - 1]->position(); };
    EXPECT_EQ(at(1), Vec2(704, 741));
    EXPECT_EQ(at(4), Vec2(704, 289));
    EXPECT_EQ(at(5), Vec2(704, -500));
    EXPECT_EQ(f.s.up->opacity(), 100);
    EXPECT_FALSE(c.canTurn(i, -1));

    ASSERT_TRUE(c.turn(i, +1, 1.0f));
    EXPECT_FALSE(c.turn(i, +1, 1.0f)) << "the pressed arrow still bumps";
    // A turn needs the pressed arrow at rest, so each one here is followed by enough time for the
    // moves and the bump to finish.
    w.advance(0.25);
    EXPECT_EQ(at(1), Vec2(704, 1500));
    EXPECT_EQ(at(5), Vec2(704, 741));
    EXPECT_EQ(f.s.up->opacity(), 255);

    ASSERT_TRUE(c.turn(i, +1, 1.0f));
    w.advance(0.25);
    EXPECT_EQ(c.shelf(i).page, 2);
    EXPECT_EQ(at(9), Vec2(704, 741));
    EXPECT_EQ(at(10), Vec2(704, 580));
    EXPECT_EQ(at(8), Vec2(704, 1500));
    EXPECT_EQ(f.s.down->opacity(), 100);
    EXPECT_FALSE(c.turn(i, +1, 1.0f));
    // Only 9 and 10 are in reach; the two lower places are empty.
    EXPECT_EQ(c.itemAt(i, {704, 580}), 10);
    EXPECT_EQ(c.itemAt(i, {704, 431}), 0);

    ASSERT_TRUE(c.turn(i, -1, 1.0f));
    w.advance(0.25);
    // Turning back brings 5 to 8 down from their place above into the same four slots, 5 at index
    // 0 and 8 at index 3, while 9 drops below again.
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(at(k), kPlaces.visible[size_t(k - 5)]) << k;
    EXPECT_EQ(at(9), Vec2(704, -500));
    EXPECT_EQ(c.itemAt(i, {704, 741}), 5);
}

TEST(LookCatalogue, WithoutPlacesAPageShowsItselfAndHiddenOrBusyThumbnailsNeverAnswer) {
    GameWorld w;
    Shelf f(w);
    // With all ten at one point, position can't tell them apart; the answers below rest on
    // visibility and on whether a thumbnail has an action running.
    for (int k = 0; k < 10; ++k) f.s.thumbs[k]->setPosition(703, 760);  // every page in one place
    LookCatalogue c;
    int i = c.add(f.s);
    c.open(i);
    EXPECT_EQ(c.itemAt(i, {703, 760}), 1);
    f.s.thumbs[0]->runAction(ScaleTo::create(0.2f, 0.8f));
    EXPECT_EQ(c.itemAt(i, {703, 760}), 2) << "a thumbnail still bumping is passed over";
    ASSERT_TRUE(c.turn(i, +1, 1.0f));
    w.advance(0.3);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(f.s.thumbs[k - 1]->isVisible(), k >= 5 && k <= 8) << k;
    EXPECT_EQ(c.itemAt(i, {703, 760}), 5);
    f.panel->setVisible(false);
    EXPECT_EQ(c.itemAt(i, {703, 760}), 0) << "a hidden panel's thumbnails are out of reach";
}

TEST(LookApply, TheFlightAndTheBurstLandOnTheItemInsideASquashedLoweredLayer) {
    GameWorld w;
    w.addPicture("lips.png", 80, 40);
    Ptr<Scene> scene = Scene::create();
    Ptr<Layer> table = Layer::create();
    scene->addChild(table);
    Ptr<Layer> character = Layer::create();
    table->addChild(character);
    Ptr<Sprite> lips = Sprite::create("lips.png");
    lips->setPosition(377, 388);
    character->addChild(lips);
    character->setScaleY(0.85f);
    character->setPosition(0, -75);
    Ptr<ParticleSetup> particles = ParticleSetup::create();
    // The burst's parent is the unscaled table, not the character, so the item's position must be
    // converted out of the squashed layer before it is used.
    table->addChild(particles, 10000);
    w.run(scene);

    // The middle of the 80 x 40 picture, in its own coordinates, gives the target on screen: y is
    // 512 + (388 - 512) * 0.85 - 75 = 331.6, as the layer scales about its centre and is lowered
    // by 75.
    Vec2 onScreen = lips->convertToWorldSpace({40, 20});
    Sprite* flying = look::fly(table.get(), 5, "lips.png", {704, 741}, lips.get(), {1.0f, 0.5f, 0.4f});
    EXPECT_TRUE(look::isFlying(flying));
    EXPECT_EQ(flying->scale(), 0);
    w.advance(0.45);
    EXPECT_FLOAT_EQ(flying->scaleX(), 1.0f);
    w.advance(0.1);
    EXPECT_FALSE(look::isFlying(flying));
    EXPECT_FALSE(flying->isVisible());
    EXPECT_NEAR(flying->x(), onScreen.x, 0.01);
    EXPECT_NEAR(flying->y(), onScreen.y, 0.01);
    EXPECT_NEAR(onScreen.y, 512 + (388 - 512) * 0.85f - 75, 0.01);

    look::burstAt(particles.get(), lips.get(), 0.5f);
    w.advance(0.6);
    ASSERT_EQ(particles->childCount(), 1u);
    EXPECT_NEAR(particles->children()[0]->y(), onScreen.y, 0.01);
}

TEST(LookApply, AWornSpriteShowsAndChangesOnlyAfterTheDelay) {
    GameWorld w;
    w.addPicture("bare.png", 10, 10);
    w.addPicture("worn.png", 20, 20);
    Ptr<Scene> scene = Scene::create();
    Ptr<Sprite> s = Sprite::create("bare.png");
    s->setVisible(false);
    scene->addChild(s);
    w.run(scene);
    look::wearLater(s.get(), "worn.png", 0.5f, true);
    // Both the picture and the visibility must hold until the 0.5 s delay is over: 0.45 s is just
    // before it, and the next step reaches 0.65 s.
    w.advance(0.45);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->pictureName(), "bare.png");
    w.advance(0.2);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->pictureName(), "worn.png");
}

TEST(LookApply, ThePraiseLockHoldsThreeSecondsAndThePulseStartsOnceWhenAllAreUsed) {
    GameWorld w;
    w.addPicture("done.png", 110, 110);
    Ptr<Scene> scene = Scene::create();
    Ptr<Sprite> done = Sprite::create("done.png");
    scene->addChild(done);
    w.run(scene);

    look::PraiseLock lock;
    EXPECT_TRUE(lock.take(scene.get(), 3.0f));
    w.advance(2.9);
    // A refused take must not restart the three seconds: the lock is free at 3.1 s, only 0.2 s
    // after this refusal.
    EXPECT_FALSE(lock.take(scene.get(), 3.0f));
    w.advance(0.2);
    EXPECT_FALSE(lock.held());
    EXPECT_TRUE(lock.take(scene.get(), 3.0f));

    look::UsedCategories used(3);
    used.mark(0);
    used.mark(2);
    EXPECT_FALSE(used.pulseWhenAll(done.get(), 1.2f, 0.5f, 0.1f, {1.0f, 0.8f}));
    used.mark(1);
    // A category can be marked again without harm; what counts is that 0, 1 and 2 have each been
    // used at least once.
    used.mark(1);
    EXPECT_TRUE(used.pulseWhenAll(done.get(), 1.2f, 0.5f, 0.1f, {1.0f, 0.8f}));
    EXPECT_FALSE(used.pulseWhenAll(done.get(), 1.2f, 0.5f, 0.1f, {1.0f, 0.8f}));
    EXPECT_EQ(done->numberOfRunningActions(), 1);
    // The pulse grows to 1.2 in 0.5 s, then takes 0.1 s to reach 1.0 by 0.8, so these two checks
    // read its turning points.
    w.advance(0.5);
    EXPECT_NEAR(done->scaleX(), 1.2f, 0.01);
    w.advance(0.1);
    EXPECT_NEAR(done->scaleY(), 0.8f, 0.01);
}
