// The salon scene: the strand model and default hair-do, the build, the panel's
// pages and selection, expressions, the hint and the ways out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/transition_round_fade.h"
#include "engine/particles/particle_system.h"
#include "phases/hair/hair_salon.h"
#include "screens/settings_panel.h"
#include "tests/support/button_overlap.h"
#include "tests/support/game_world.h"

using namespace eng;

namespace {
// Builds the salon in a fresh GameWorld for each fixture test, then acts as a player would: points
// in the salon's own coordinates are turned into screen points and tapped, advance lets time pass,
// and the results are read straight from the layer's fields, the audio record and the host's
// calls. Tests of the strands compare the built hair with tables and formulas; the others follow
// the panel's pages, the face, the hint, sharing and leaving. SetUp must have run the scene before
// any of these reads, since salon points into it.
struct Salon : ::testing::Test {
    GameWorld w;
    HairSalon* salon = nullptr;
    void SetUp() override {
        w.run(HairSalon::scene().get());
        salon = w.byClass<HairSalon>();
        // A fatal failure here keeps the test body from running, so the tests use salon unchecked.
        ASSERT_NE(salon, nullptr);
    }
    // A design point as the finger gives it, for a point in the salon's own
    // coordinates (the layer is squashed to 0.8 about the screen's centre).
    Vec2 screen(Vec2 local) { return salon->convertToWorldSpace(local); }
    void tapLocal(Vec2 local) { w.tap(screen(local)); }
};
}  // namespace

TEST_F(Salon, HasExactlyTheStrandsOfTheDefaultHairDo) {
    ASSERT_EQ(salon->frontCount(), 202);
    ASSERT_EQ(salon->backCount(), 89);
    // 202 strands fill slots 0 to 201; the slot after the last must be null.
    EXPECT_EQ(salon->FrontHair[202], nullptr);
    EXPECT_EQ(salon->BackHair[89], nullptr);
    // Counts strands by their kind, a number from 0 to 3. The back's 62, 5 and 22 add up to all
    // 89, so none is left with kind 0.
    int front[4] = {}, back[4] = {};
    for (int i = 0; i < 202; ++i) ++front[salon->isFrontHairStraight[i]];
    for (int i = 0; i < 89; ++i) ++back[salon->isBackHairStraight[i]];
    EXPECT_EQ(front[1], 201);
    EXPECT_EQ(front[3], 1);
    EXPECT_EQ(back[1], 62);
    EXPECT_EQ(back[2], 5);
    EXPECT_EQ(back[3], 22);
}

TEST_F(Salon, TellingRowsAndRestingPictures) {
    struct Row { bool front; int i; Vec2 root; float rot, len; const char* pic; };
    const Row rows[] = {
        {true, 0, {183.38f, 647.73f}, -145.647491f, 1.072022f, "Straight_Hair_1.png"},
        {true, 9, {222.39f, 796.42f}, -139.980850f, 1.000000f, "Soft_Curl_Hair_1.png"},
        {true, 18, {358.12f, 857.37f}, 140.374908f, 0.786704f, "Straight_Hair_1.png"},
        {true, 172, {468.88f, 724.67f}, 140.374908f, 0.213296f, "Straight_Hair_1.png"},
        {false, 58, {300.20f, 358.34f}, -146.968475f, 1.054571f, "Curl_Hair_1.png"},
        {false, 64, {384.05f, 329.37f}, 178.671875f, 1.000000f, "Straight_Hair_1.png"},
        {false, 74, {506.81f, 431.17f}, 166.719818f, 0.238227f, "Soft_Curl_Hair_1.png"},
        {false, 88, {439.92f, 354.23f}, 173.830750f, 1.032410f, "Soft_Curl_Hair_1.png"},
    };
    for (const Row& r : rows) {
        Sprite* s = r.front ? salon->FrontHair[r.i] : salon->BackHair[r.i];
        EXPECT_EQ(s->position(), r.root) << r.i;
        EXPECT_FLOAT_EQ(s->rotation(), r.rot) << r.i;
        EXPECT_FLOAT_EQ(s->scaleY(), r.len) << r.i;
        EXPECT_EQ(s->pictureName(), r.pic) << r.i;
        EXPECT_EQ(s->color(), Color3B(236, 188, 147));
        // Locks turn about a point just inside their picture's lower end, a 20th of the height up
        // for the front and a 25th for the back.
        EXPECT_EQ(s->anchor(), r.front ? Vec2(0.5f, 0.05f) : Vec2(0.5f, 0.04f));
    }
    for (int i = 0; i < 202; ++i) EXPECT_EQ(salon->PreviousRotationFrontHair[i], salon->FrontHair[i]->rotation());
    for (int i = 0; i < 89; ++i) EXPECT_EQ(salon->PreviousRotationBackHair[i], salon->BackHair[i]->rotation());
}

// What any redrawing of the default hair-do keeps: each run of strands rooted on
// the head where it belongs, turned and sized within its run's ranges, and the
// back hairline on the front one's roots.
TEST_F(Salon, EveryStrandOfTheDefaultHairDoIsRootedOnTheHeadWithinItsRun) {
    // The head from temple to temple and from the chin's curtain to the crown.
    const Rect head{170, 320, 405, 550};
    struct Run {
        bool front;
        int first, last;
        float minLen, maxLen;
    } runs[] = {
        {true, 0, 201, 0.15f, 1.12f},
        {false, 0, 88, 0.15f, 1.12f},
    };
    for (const Run& r : runs)
        for (int i = r.first; i <= r.last; ++i) {
            SCOPED_TRACE((r.front ? "front " : "back ") + std::to_string(i));
            Sprite* s = r.front ? salon->FrontHair[i] : salon->BackHair[i];
            EXPECT_TRUE(head.contains(s->position())) << s->position().x << ", " << s->position().y;
            EXPECT_GE(s->scaleY(), r.minLen - 1e-4f);
            EXPECT_LE(s->scaleY(), r.maxLen + 1e-4f);
            // Every lock falls from its root downwards, to one side or the other.
            float turn = std::fmod(s->rotation() + 360.0f, 360.0f);
            // The line above brings negative turns into 0 to 360: -145.65 becomes 214.35. 0 points
            // up, so this bars the 40 degrees either side of upright.
            EXPECT_TRUE(turn >= 40 && turn <= 320) << s->rotation();
            // Back strands 0 to 39 share the root of the front strand with the same index, so
            // moving one means moving the other.
            if (!r.front && i <= 39) {
                EXPECT_EQ(s->position(), salon->FrontHair[i]->position());
            }
        }
}

TEST_F(Salon, TheBuildsBlowGivesFrontStrandsTheirDrawOrder) {
    for (int i = 0; i < 202; ++i) {
        Sprite* s = salon->FrontHair[i];
        // The nearer a root lies to (283, 1003), the later its strand is drawn. Strand 0 at
        // (183.38, 647.73) is about 368.97 away, so 1431.03 is cut to 1431.
        EXPECT_EQ(s->zOrder(), int(1800 - s->position().distance({283, 1003}))) << i;
        EXPECT_GT(s->zOrder(), 0);
    }
    for (int i = 0; i < 89; ++i) EXPECT_EQ(salon->BackHair[i]->zOrder(), 0);
}

// Makes its own world instead of using the fixture, because the picture has to be in place before
// the scene is built.
TEST(SalonStrandTests, LengthFactorBlowRotationAndPresence) {
    GameWorld w;
    w.addPicture("Straight_Hair_1.png", 20, 100);  // a 100-unit lock makes lengths easy to read
    w.run(HairSalon::scene().get());
    HairSalon* salon = w.byClass<HairSalon>();
    ASSERT_NE(salon, nullptr);
    Sprite* s = salon->BackHair[64];
    s->setPicture("Straight_Hair_1.png");
    Vec2 root = s->position();
    // 99.9 units along a 100-unit lock make 0.999; the result is cut to 0.99, not rounded to 1.
    EXPECT_FLOAT_EQ(salon->lengthFactor(s, root + Vec2(0, 99.9f)), 0.99f);
    EXPECT_FLOAT_EQ(salon->blowRotation(s, root + Vec2(0, 50)), 180.0f);  // above: hangs down
    EXPECT_FLOAT_EQ(salon->blowRotation(s, root + Vec2(50, 0)), 270.0f);  // right: points left
    EXPECT_FLOAT_EQ(salon->changingAngleAccordingToCoordinateSystem({1, 2}, {99, -7}, -30), 240.0f);
    s->setScale(0.04f);
    // Presence goes by size, not visibility: a lock shrunk to 0.04 counts as gone, while a hidden
    // one at full size is still there.
    EXPECT_FALSE(salon->present(s));
    s->setScale(1.0f);
    s->setVisible(false);
    EXPECT_TRUE(salon->present(s));
    // A hit is tested in the lock's own space: along a lock that hangs down.
    s->setRotation(180);
    EXPECT_TRUE(salon->hits(s, root + Vec2(0, -50)));
    // Half turned, the lock reaches only 4 units above its root, the 0.04 of 100 below its anchor.
    EXPECT_FALSE(salon->hits(s, root + Vec2(0, 50)));
}

TEST_F(Salon, StartsOnPageOneWithTheShampooWobblingAndTheVoiceAtHalfASecond) {
    EXPECT_EQ(salon->currentPage(), 1);
    EXPECT_EQ(salon->activeTool, HairTool::Shampoo);
    Sprite* shampoo = salon->tools[0].tool;
    EXPECT_GT(shampoo->numberOfRunningActions(), 0);
    // The tool in hand casts no shadow, while one lying in the panel does.
    EXPECT_FALSE(salon->tools[0].shadow->isVisible());
    EXPECT_TRUE(salon->tools[1].shadow->isVisible());
    EXPECT_FALSE(salon->leftArrow->isVisible());
    EXPECT_TRUE(salon->rightArrow->isVisible());
    EXPECT_FLOAT_EQ(salon->scaleY(), 0.8f);
    EXPECT_EQ(whichlevel, 1);
    EXPECT_EQ(hair_setting, salon->panel);
    EXPECT_EQ(w.host->callsTo("sendScreen").at(0).arg, "Moonpetal_HairSalon");
    w.advance(0.3);
    EXPECT_FLOAT_EQ(shampoo->y(), 151);  // lifted by one unit
    // 0.3 and 0.25 s add up to 0.55, just past the half second at which the voice starts.
    w.advance(0.25);
    auto voice = w.audio().effects("TIME TO TAKE UP THE HAIR TREATMENT.mp3");
    ASSERT_EQ(voice.size(), 1u);
    w.advance(2.32);
    EXPECT_FALSE(w.audio().isPlaying(voice[0].id));
}

TEST_F(Salon, SixRightPressesStopAtPageSixAndPagingSelectsTheFirstItem) {
    Vec2 right = salon->rightArrow->position();
    const int expectPage[] = {2, 3, 4, 5, 6, 6};
    for (int i = 0; i < 6; ++i) {
        tapLocal(right);
        w.advance(0.4);  // the arrow's press lasts 0.3 s
        EXPECT_EQ(salon->currentPage(), expectPage[i]);
        }
    EXPECT_FALSE(salon->rightArrow->isVisible());
    EXPECT_EQ(salon->activeTool, HairTool::Color);
    // Bottle 7 is bottles[6], the first item of page 6, and selecting it by paging also sets the
    // colour.
    EXPECT_EQ(salon->hairColor[0], 251);  // bottle 7
    EXPECT_TRUE(salon->bottles[6].tool->isVisible());
    EXPECT_FALSE(salon->bottles[0].tool->isVisible());
    // Back to page 3: the trimmer is its first item.
    for (int i = 0; i < 3; ++i) {
        tapLocal(salon->leftArrow->position());
        w.advance(0.4);
    }
    EXPECT_EQ(salon->currentPage(), 3);
    EXPECT_EQ(salon->activeTool, HairTool::Trimmer);
}

TEST_F(Salon, PagingRemovesBubblesAndDropsButAToolTapDoesNot) {
    for (SpriteBatch* b : {salon->bubbleBatch, salon->dropBatch}) {
        ASSERT_NE(b, nullptr);
        Ptr<Sprite> s = Sprite::createWithTexture(b->texture());
        b->addChild(s.get(), 0, b == salon->bubbleBatch ? 5000 : 2000);
    }
    // The counters are moved one past the tags given above, 5000 and 2000, as if a tool had just
    // added the sprites.
    salon->bubbleTag = 5001;
    salon->dropTag = 2001;
    tapLocal(salon->tools[1].tool->position());  // the towel, same page
    EXPECT_EQ(salon->activeTool, HairTool::Towel);
    EXPECT_EQ(salon->bubbleBatch->childCount(), 1u);
    tapLocal(salon->rightArrow->position());
    EXPECT_EQ(salon->bubbleBatch->childCount(), 0u);
    EXPECT_EQ(salon->dropBatch->childCount(), 0u);
}

TEST_F(Salon, TappingTheSelectedToolAgainChangesNothing) {
    size_t taps = w.audio().effects("Tap Button.mp3").size();
    tapLocal(salon->tools[0].tool->position());
    EXPECT_EQ(salon->activeTool, HairTool::Shampoo);
    EXPECT_EQ(w.audio().effects("Tap Button.mp3").size(), taps);
}

TEST_F(Salon, ExpressionsFollowTheDrawsAndReturnToNormalAfterTheLast) {
    w.random().script({0});
    w.advance(3.0);
    EXPECT_EQ(salon->eyebrows->pictureName(), "eyebrow_happy.png");
    w.random().script({1});
    w.advance(0.5);
    // Called by hand so that the second face begins while the first one's return to normal is
    // still due.
    salon->Random_Animation();
    EXPECT_EQ(salon->lips->pictureName(), "lips_weird.png");
    w.advance(0.7);  // the happy face's return was cancelled
    EXPECT_EQ(salon->lips->pictureName(), "lips_weird.png");
    // Now 1.1 s after the second face, its own return has come; at 0.7 s it had not.
    w.advance(0.4);
    EXPECT_EQ(salon->lips->pictureName(), "Normal_Lips.png");
    EXPECT_EQ(salon->eyebrows->pictureName(), "eyebrow_normal.png");
}

TEST_F(Salon, EyesFollowTheFingerByAFractionOfItsDistanceFromTheCentre) {
    salon->eyesFollow({768, 1024});
    EXPECT_NEAR(salon->leftEyeball->x(), 273.898f, 1e-3);
    EXPECT_NEAR(salon->leftEyeball->y(), 573.044f, 1e-3);
}

TEST_F(Salon, TheMenuButtonIsDrawnAt982AndLeadsToThePhaseSelection) {
    Vec2 at = salon->menu->convertToWorldSpace({0, 0});
    // The layer's squash puts a local height of 1100 here: 512 + 0.8 x (1100 - 512) = 982.4.
    EXPECT_NEAR(at.y, 982.4f, 1e-3);
    salon->method_level();
    w.frame();
    auto* t = dynamic_cast<TransitionRoundFade*>(w.scene());
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->duration(), 1.5f);
    EXPECT_STREQ(t->inScene()->sceneClass(), "level_screen");
}

TEST_F(Salon, TheBackKeyWaitsFiveSeconds) {
    w.back();
    w.frame();
    EXPECT_EQ(w.byClass<HairSalon>(), salon);
    // Once the wait is over the flag is down, and the same key leaves through the round fade.
    w.advance(5.0);
    EXPECT_FALSE(KeyBKfalse);
    w.back();
    w.frame();
    EXPECT_NE(dynamic_cast<TransitionRoundFade*>(w.scene()), nullptr);
}

TEST_F(Salon, TheHintRunsEverySixSecondsUntilAToolActs) {
    // The scene may have particle systems of its own, so only the growth is judged.
    size_t sparkles = w.allOf<ParticleSystem>().size();
    w.advance(1.1);
    EXPECT_GE(w.allOf<ParticleSystem>().size(), sparkles + 2);
    // Stands in for a tool acting; a full period of six seconds then passes without the hand
    // coming back.
    salon->parkHint();
    w.advance(6.0);
    EXPECT_FALSE(salon->hintHand->isVisible());
    EXPECT_EQ(salon->hintHand->position(), HairSalon::kParked);
}

TEST_F(Salon, SharingHidesThePanelAndRestoresExactlyIt) {
    salon->hideForShare();
    EXPECT_FALSE(salon->panelBar->isVisible());
    EXPECT_FALSE(salon->tools[1].tool->isVisible());
    EXPECT_EQ(salon->tools[1].shadow->zOrder(), -1);
    EXPECT_EQ(salon->tools[4].shadow->zOrder(), 6009);  // page 2 was not shown
    salon->restoreAfterShare();
    EXPECT_TRUE(salon->panelBar->isVisible());
    EXPECT_TRUE(salon->tools[1].tool->isVisible());
    // Restoring must not simply show everything: page 2's tool and the left arrow were hidden
    // before and stay so.
    EXPECT_FALSE(salon->tools[4].tool->isVisible());
    EXPECT_FALSE(salon->leftArrow->isVisible());
    EXPECT_EQ(salon->tools[1].shadow->zOrder(), 6009);
}

TEST_F(Salon, ALongScrubKeepsNoMoreBubblesThanTheBatchHolds) {
    // Back and forth over the fringe, far past the batch's capacity of 500.
    w.advance(5.0);
    Vec2 a = screen({300, 780}), b = screen({460, 780});
    for (int i = 0; i < 40; ++i) w.drag(i % 2 ? b : a, i % 2 ? a : b, 1.0);
    // The lower bound proves that the scrub made plenty of bubbles, or the limit below would hold
    // for nothing.
    EXPECT_GT(salon->bubbleBatch->childCount(), 100u);
    EXPECT_LE(salon->bubbleBatch->childCount(), 500u);
}

TEST_F(Salon, EveryButtonStaysTappableTheGearOpensItsDrawerAndTheShareRunsOnce) {
    auto faults = [&] { return button_check::faults(w.scene(), salon->spriteButtons()); };
    // Goes through the node's own space, so the middle stays right under any scale and the layer's
    // squash.
    auto centre = [](Node* n) { return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2}); };
    const std::vector<std::string> none;
    EXPECT_EQ(faults(), none) << "at the start";
    w.drag(screen({250, 700}), screen({500, 700}), 0.3);
    EXPECT_EQ(faults(), none) << "after a stroke";
    w.tap(centre(salon->panel->gearButton()));
    w.advance(1.6);
    ASSERT_TRUE(salon->panel->drawerOpen());
    EXPECT_EQ(faults(), none) << "drawer open";
    // The finger stays down until the up below, so the buttons are checked in the middle of a
    // stroke.
    w.down(screen({250, 700}));
    w.move(screen({300, 700}));
    EXPECT_EQ(faults(), none) << "during a stroke";
    w.up(screen({300, 700}));
    w.advance(0.5);
    ASSERT_TRUE(salon->panel->drawerOpen()) << "the drawer comes back open after a stroke";
    EXPECT_EQ(faults(), none) << "after a stroke with the drawer open";
    share_gate::setSwitchedOffForRun(true);
    w.tap(centre(salon->panel->shareButton()));
    w.advance(0.5);
    EXPECT_EQ(w.host->callsTo("Open_Share_Sheet").size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(w.writableDir() + "/Image_Save.png"));
    EXPECT_TRUE(salon->panelBar->isVisible()) << "the share put the panel back";
    // Checks before it turns the page, so pages 1 to 6 are all covered; the last tap falls on page
    // 6, where nothing follows.
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(faults(), none);
        w.tap(centre(salon->rightArrow));
        w.advance(0.4);
    }
}

TEST_F(Salon, TheToolInHandTakesATapOnItBeforeThePageArrowUnderIt) {
    tapLocal(salon->tools[2].tool->position());  // the shower, whose head rests under the right arrow
    w.advance(0.4);
    ASSERT_EQ(salon->activeTool, HairTool::Shower);
    Rect head = salon->tools[2].tool->boundingBox(), arrow = salon->rightArrow->boundingBox();
    // The middle of the overlap: the larger of the two lower edges and the smaller of the two
    // upper ones, averaged on each axis.
    Vec2 both{(std::max(head.minX(), arrow.minX()) + std::min(head.maxX(), arrow.maxX())) / 2,
              (std::max(head.minY(), arrow.minY()) + std::min(head.maxY(), arrow.maxY())) / 2};
    // If the pictures moved apart this point would lie in neither, and the test would show
    // nothing.
    ASSERT_TRUE(head.contains(both) && arrow.contains(both));
    tapLocal(both);
    w.advance(0.4);
    EXPECT_EQ(salon->currentPage(), 1);
    EXPECT_EQ(salon->activeTool, HairTool::Shower);
    tapLocal({arrow.maxX() - 5, arrow.maxY() - 5});  // the rest of the arrow still turns the page
    w.advance(0.4);
    EXPECT_EQ(salon->currentPage(), 2);
}
