// The spa's treatments through the finger: picks, drags and what each tool
// leaves behind when the finger lifts or a step completes.
#include <gtest/gtest.h>

#include <random>

#include "app/globals.h"
#include "tests/spa/spa_fixture.h"

using namespace eng;

namespace {
constexpr Vec2 kCheek{300, 450};
}

TEST_F(SpaFixture, DraggingWithNoToolDoesNothingAndTheLiftBringsThePanelAndMenuBack) {
    Vec2 menuHome = spa->menuHome();
    downAt(kCheek);
    w.frame();
    moveTo(kCheek + Vec2(50, 30));
    // No tool: nothing hid the panel or moved the menu.
    EXPECT_EQ(spa->menu->position(), menuHome);
    spa->panel->hideSettingPanal();
    spa->menu->setPosition(1e6f, 1e6f);
    upAt(kCheek + Vec2(50, 30));
    EXPECT_EQ(spa->menu->position(), menuHome);
    EXPECT_FALSE(spa->mask1Done || spa->showerHeld);
    EXPECT_EQ(effectCount("Tap Button.mp3"), 0);
}

TEST_F(SpaFixture, PimplesGoOneByOneAndARemovedOneIsNeverHitAgain) {
    goToPage(3);
    auto tipOn = [](Vec2 p) { return Vec2(p.x - 20, p.y - 180); };
    downAt(spot(spa->pimpleRemoverItem));
    EXPECT_EQ(spa->pimpleRemoverState, 1);
    w.frame();
    moveTo(tipOn(SpaView::kPimplePoints[1]));
    EXPECT_FLOAT_EQ(spa->pimples[1]->scaleX(), 0);
    EXPECT_EQ(spa->pimpleHints[1]->position(), SpaView::kParked);
    EXPECT_EQ(effectCount("pimple remove.mp3"), 1);
    w.frame();
    moveTo(tipOn(SpaView::kPimplePoints[1]) + Vec2(2, 0));
    EXPECT_EQ(effectCount("pimple remove.mp3"), 1);  // the same place again removes nothing
    EXPECT_FLOAT_EQ(spa->pimples[0]->scaleX(), spa->s);
    EXPECT_FALSE(spa->panel->gearButton()->parent()->position().x < 1000);  // moved out for the drag
    upAt(tipOn(SpaView::kPimplePoints[1]));
    EXPECT_EQ(spa->pimpleRemoverState, 0);
    EXPECT_FLOAT_EQ(spa->remover->scaleX(), 0);
    for (Sprite* c : spa->pimpleHints) EXPECT_FALSE(c->isVisible());

    // The rest in one drag: the step completes with the finger still down.
    downAt(spot(spa->pimpleRemoverItem));
    for (int i : {0, 2, 3, 4}) {
        w.frame();
        moveTo(tipOn(SpaView::kPimplePoints[i]));
    }
    EXPECT_TRUE(spa->pimplesDone);
    EXPECT_EQ(spa->pimpleRemoverState, -1);
    EXPECT_EQ(effectCount("NO PIMPLES .mp3"), 1);
    EXPECT_EQ(spa->pimpleRemoverItem->opacity(), 150);
    EXPECT_FALSE(spa->isTouchEnabled());
    // Touch is off, so the lift is never heard: the menu is already home.
    EXPECT_EQ(spa->menu->position(), spa->menuHome());
    upAt(tipOn(SpaView::kPimplePoints[4]));
    w.advance(1.05);
    EXPECT_TRUE(spa->isTouchEnabled());
    // Finished: the remover cannot be picked again.
    downAt(spot(spa->pimpleRemoverItem));
    EXPECT_EQ(spa->pimpleRemoverState, -1);
    upAt(spot(spa->pimpleRemoverItem));
}

TEST_F(SpaFixture, TheTweezersPluckEveryHairTheirTipCoversInOneMove) {
    goToPage(3);
    spa->browHairs[1]->setPosition(SpaView::kHairPoints[0] + Vec2(3, 4));  // two hairs under one tip
    downAt(spot(spa->tweezersItem));
    ASSERT_EQ(spa->browRemoverState, 1);
    EXPECT_TRUE(spa->browHints[0]->isVisible());
    EXPECT_EQ(spa->browHints[0]->position(), Vec2(268, 661));
    Vec2 h = SpaView::kHairPoints[0];
    w.frame();
    moveTo({h.x - 30, h.y - 150});
    EXPECT_FLOAT_EQ(spa->browHairs[0]->scaleX(), 0);
    EXPECT_FLOAT_EQ(spa->browHairs[1]->scaleX(), 0);
    EXPECT_FALSE(spa->browHairs[0]->isVisible());
    EXPECT_EQ(effectCount("eyebrow hair pick.mp3"), 2);
    EXPECT_FALSE(spa->browHints[0]->isVisible());
    for (int j = 2; j < 10; ++j) {
        Vec2 p = SpaView::kHairPoints[j];
        w.frame();
        moveTo({p.x - 30, p.y - 150});
    }
    EXPECT_TRUE(spa->browsDone);
    EXPECT_EQ(effectCount("VERY NICE .mp3"), 1);
    EXPECT_GT(spa->nextArrow->numberOfRunningActions(), 0);  // pulses towards the steamer
    EXPECT_EQ(spa->menu->position(), spa->menuHome());
    for (Sprite* c : spa->browHints) EXPECT_EQ(c->position(), SpaView::kParked);
}

TEST_F(SpaFixture, ASliceAwayFromTheEyesOrOnACoveredEyeGoesBackToThePlate) {
    goToPage(5);
    auto onEye = [](Sprite* eyeball) { return eyeball->position() - Vec2(0, 80); };
    // Away from both eyes.
    dragFrom(spa->leftSlice, {kCheek + Vec2(0, -150)});
    EXPECT_FALSE(spa->cucumberHeld);
    EXPECT_FLOAT_EQ(spa->leftSlice->scaleX(), spa->s);
    EXPECT_FLOAT_EQ(spa->leftFaceCucumber->scaleX(), 0);
    // On the left eye: placed, and the hand is empty for the second slice.
    dragFrom(spa->leftSlice, {onEye(spa->leftEyeball)});
    EXPECT_TRUE(spa->leftEyeCovered);
    EXPECT_EQ(spa->leftFaceCucumber->position(), Vec2(255, 570));
    EXPECT_TRUE(spa->closedEyes->isVisible());
    EXPECT_EQ(effectCount("lemon put.mp3"), 1);
    EXPECT_FALSE(spa->cucumberHeld);
    // The right slice over the covered left eye is not placed there.
    dragFrom(spa->rightSlice, {onEye(spa->leftEyeball)});
    EXPECT_FLOAT_EQ(spa->rightSlice->scaleX(), spa->s);
    EXPECT_EQ(effectCount("lemon put.mp3"), 1);
    // On the right eye: both covered, the step is done and the shower is ready.
    dragFrom(spa->rightSlice, {onEye(spa->rightEyeball)});
    EXPECT_TRUE(spa->cucumbersDone);
    EXPECT_EQ(spa->rightFaceCucumber->position(), Vec2(491, 572));
    EXPECT_EQ(effectCount("VERY NATURAL .mp3"), 1);
    EXPECT_EQ(spa->showerItems[4]->opacity(), 255);
    EXPECT_EQ(spa->cucumberChoice, -1);
    EXPECT_TRUE(spa->closedEyes->isVisible());  // closed under the cucumbers until the wash
}

TEST_F(SpaFixture, ThePageOneTowelBeforeTheWashSetsNoFlagAndMustBeUsedAgain) {
    for (Sprite* d : spa->drops) d->setVisible(false);
    spa->drops[0]->setVisible(true);
    spa->towelItems[0]->setOpacity(255);
    dragFrom(spa->towelItems[0], {SpaView::kFacePoints[0] - Vec2(0, 80)}, false);
    EXPECT_EQ(spa->towelState, -1);
    EXPECT_FALSE(spa->dry1Done);
    EXPECT_EQ(spa->towelItems[0]->opacity(), 150);
    EXPECT_FALSE(spa->isTouchEnabled());
    EXPECT_EQ(spa->menu->position(), spa->menuHome());
    w.advance(0.4);
    EXPECT_EQ(effectCount("AHA LOVELY .mp3"), 1);
    EXPECT_EQ(effectCount("dress up sparkle.mp3"), 0);
    upAt(SpaView::kFacePoints[0]);
    // After a wash the towel is back and now dries the face for good.
    spa->mask1Done = spa->wash1Done = true;
    spa->drops[3]->setVisible(true);
    spa->towelItems[0]->setOpacity(255);
    spa->towelState = 0;
    w.advance(1.0);
    dragFrom(spa->towelItems[0], {SpaView::kFacePoints[3] - Vec2(0, 80)}, false);
    EXPECT_TRUE(spa->dry1Done);
    EXPECT_EQ(spa->mask2Item->opacity(), 255);
}

TEST_F(SpaFixture, TheTowelWipesOnlyTheDropsItMeetsAndItsSoundStopsWithTheLift) {
    spa->towelItems[0]->setOpacity(255);
    for (int i : {0, 20}) spa->drops[i]->setVisible(true);
    dragFrom(spa->towelItems[0], {SpaView::kFacePoints[0] - Vec2(0, 80)}, false);
    EXPECT_FALSE(spa->drops[0]->isVisible());
    EXPECT_TRUE(spa->drops[20]->isVisible());
    EXPECT_EQ(spa->towelState, 1);
    w.advance(0.2);
    ASSERT_EQ(effectCount("towel.mp3"), 1);
    EXPECT_TRUE(w.audio().effects("towel.mp3")[0].loop);
    uint32_t id = w.audio().effects("towel.mp3")[0].id;
    upAt(kCheek);
    EXPECT_FALSE(w.audio().isPlaying(id));
    EXPECT_EQ(spa->towelState, 0);
    EXPECT_FLOAT_EQ(spa->towelItems[0]->scaleX(), 1);
}

TEST_F(SpaFixture, NoPickWhileTouchIsOffAfterAStepOrAPageChange) {
    goToPage(3);
    spa->pimplesDone = true;
    tapAt(spa->nextArrow->position());  // to page 4, touch off for 0.7 s
    w.advance(0.3);
    downAt(spot(spa->steamerItem));
    EXPECT_FALSE(spa->steamerHeld);
    upAt(spot(spa->steamerItem));
    w.advance(0.5);
    downAt(spot(spa->steamerItem));
    EXPECT_TRUE(spa->steamerHeld);
    upAt(spot(spa->steamerItem));
    EXPECT_FALSE(spa->steamerHeld);
}

TEST_F(SpaFixture, TheShowerClosesTheEyesOnceAndItsWaterFollowsTheJet) {
    downAt(spot(spa->showerItems[0]));
    ASSERT_TRUE(spa->showerHeld);
    w.frame();
    moveTo({500, 500});
    EXPECT_TRUE(spa->closedEyes->isVisible());
    EXPECT_TRUE(spa->toolEyesClosed);
    EXPECT_EQ(spa->showerHead->position(), Vec2(590, 430));
    EXPECT_EQ(spa->probes[0]->position(), Vec2(286, 410));
    EXPECT_EQ(spa->probes[3]->position(), Vec2(386, 550));
    EXPECT_FLOAT_EQ(spa->showerItems[0]->scaleX(), 0);
    w.advance(0.2);
    EXPECT_EQ(effectCount("11shower_spa.mp3"), 1);
    upAt({500, 500});
    EXPECT_FALSE(spa->showerHeld);
    EXPECT_FALSE(spa->closedEyes->isVisible());
    EXPECT_EQ(spa->showerItems[0]->position(), Vec2(659, 15));
    EXPECT_FLOAT_EQ(spa->showerHead->scaleX(), 0);
}

// A child let loose on the spa: taps, scrubs and picks in any order, fast. The
// spa never breaks, never leaves two pages on show and never piles nodes up.
TEST_F(SpaFixture, WildFingersNeverBreakTheSpa) {
    std::mt19937 pick(11);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(pick); };
    Sprite* items[] = {spa->mask1Item, spa->towelItems[0], spa->showerItems[0], spa->mask2Item, spa->pimpleRemoverItem,
                       spa->tweezersItem, spa->steamerItem, spa->leftSlice, spa->rightSlice, spa->nextArrow,
                       spa->previousArrow};
    size_t start = w.findAll([](Node*) { return true; }).size();
    for (int step = 0; step < 1500; ++step) {
        Vec2 face(float(any(150, 600)), float(any(250, 800)));
        Sprite* item = items[any(0, 10)];
        Vec2 from = item->parent() == spa ? item->position() : spot(item);
        int what = any(0, 9);
        if (what < 3) tapAt(from);
        else if (what < 8) w.drag(screen(from), screen(face), 0.05 * any(1, 20));
        else tapAt(face);
        w.advance(any(1, 12) / 60.0);
    }
    w.advance(3.0);
    int onShow = 0;
    for (Layer* page : spa->pages) onShow += page->position().x > -700 && page->position().x < 700;
    EXPECT_EQ(onShow, 1);
    EXPECT_EQ(spa->pages[spa->currentPage - 1]->position(), Vec2(0, 0));
    EXPECT_LT(w.findAll([](Node*) { return true; }).size(), start + 200);
    EXPECT_EQ(spa->menu->position(), spa->menuHome());
}
