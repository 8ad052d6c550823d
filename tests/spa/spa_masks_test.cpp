// The spa's masks (erasing the snapshot along the stroke, coverage by markers,
// completion) and the periodic check by which the shower and steamer wash.
#include <gtest/gtest.h>

#include "phases/common/paint_texture.h"
#include "tests/spa/spa_fixture.h"

using namespace eng;

namespace {
// Quads drawn with the eraser's blend since the last frame.
size_t erasedQuads(NullRenderer& r, size_t* draws = nullptr) {
    size_t quads = 0, n = 0;
    for (const NullRenderer::Batch& b : r.batches())
        if (b.blend == paint::kErase) {
            quads += b.quads;
            ++n;
        }
    if (draws) *draws = n;
    return quads;
}

struct SpaMask : SpaFixture {
    // Mask 1 in hand, the finger moved onto `start` and a frame drawn.
    void holdMask(Vec2 start = {600, 200}) {
        downAt(spot(spa->mask1Item));
        ASSERT_EQ(spa->mask1State, 1);
        w.frame();
        moveTo(start);
        w.frame();
    }
    // Puts the shower's four probes on these face points and runs one check.
    void wet(std::initializer_list<int> points) {
        int k = 0;
        // Small probes, so that each meets the one marker it is put on.
        for (Sprite* p : spa->probes) {
            p->setPosition(SpaView::kParked);
            p->setScale(0.1f);
        }
        for (int i : points) spa->probes[k++ % 4]->setPosition(SpaView::kFacePoints[i]);
        spa->changeOpacity();
    }
    int visibleDrops() const {
        int n = 0;
        for (Sprite* d : spa->drops) n += d->isVisible();
        return n;
    }
};
}  // namespace

TEST_F(SpaMask, AFortyUnitMoveStampsFortyTimesAlongTheLineInOneDraw) {
    holdMask({600, 200});
    size_t draws = 0;
    EXPECT_EQ(erasedQuads(w.renderer()), 0u);
    moveTo({640, 200});
    EXPECT_EQ(erasedQuads(w.renderer(), &draws), 40u);
    EXPECT_EQ(draws, 1u);
    // The last stamp lies 39/40 of the way back towards the previous point, offset from the finger.
    EXPECT_NEAR(spa->eraser->x(), 640 - 39 - 30, 1e-3);
    EXPECT_NEAR(spa->eraser->y(), 200 + 125, 1e-3);
    EXPECT_FALSE(spa->eraser->isVisible());
    EXPECT_EQ(spa->brush1->position(), Vec2(640, 260));
    w.frame();
    // A move of a unit or less erases nothing.
    moveTo({640.6f, 200.6f});
    EXPECT_EQ(erasedQuads(w.renderer()), 0u);
}

TEST_F(SpaMask, AtMostOneMarkerCountsForEachMoveAndNoMarkerMeansNoCount) {
    ASSERT_TRUE(spa->snapshot1Ready == false);
    holdMask();
    EXPECT_TRUE(spa->snapshot1Ready);
    EXPECT_TRUE(spa->maskPicture->isVisible());
    EXPECT_EQ(spa->maskPicture->pictureName(), "ph2_face_blackag_mask_Apply.png");
    EXPECT_EQ(spa->faceMaskHiddenCNT, 0);
    EXPECT_FALSE(spa->maskTouched);
    // Markers 0 and 1 lie 25 units apart: bristles wide enough for both count only the first.
    spa->markers[1]->setPosition(SpaView::kFacePoints[0] + Vec2(10, 0));
    moveTo(bristlesOn(SpaView::kFacePoints[0]) + Vec2(5, 0));
    EXPECT_EQ(spa->faceMaskHiddenCNT, 1);
    EXPECT_EQ(spa->markers[0]->position(), SpaView::kParked);
    EXPECT_EQ(spa->markers[1]->position(), SpaView::kFacePoints[0] + Vec2(10, 0));
    EXPECT_TRUE(spa->maskTouched);
    EXPECT_TRUE(spa->closedEyes->isVisible());
    w.frame();
    // Painting the forehead, where no marker lies, reveals but does not count.
    moveTo({380, 800});
    EXPECT_GT(erasedQuads(w.renderer()), 0u);
    EXPECT_EQ(spa->faceMaskHiddenCNT, 1);
    // A lift keeps the snapshot and the count: the next stroke goes on.
    upAt({380, 800});
    EXPECT_EQ(spa->mask1State, 0);
    EXPECT_FALSE(spa->closedEyes->isVisible());
    RenderTexture* snapshot = spa->faceSnapshot;
    holdMask(bristlesOn(SpaView::kFacePoints[1] + Vec2(10, 0)));
    EXPECT_EQ(spa->faceSnapshot, snapshot);
    EXPECT_EQ(spa->faceMaskHiddenCNT, 2);
}

TEST_F(SpaMask, TheThirtyFourthMarkerCompletesTheMaskWithTheFingerStillDown) {
    holdMask();
    for (int i = 0; i < 33; ++i) {
        moveTo(bristlesOn(SpaView::kFacePoints[i]));
        w.frame();
    }
    w.random().script({1});  // the second of the two remarks
    EXPECT_EQ(spa->faceMaskHiddenCNT, 33);
    EXPECT_FALSE(spa->mask1Done);
    // The mask sound plays when the first marker goes and again each second after.
    EXPECT_EQ(effectCount("blue mask.mp3"), 1);
    moveTo(bristlesOn(SpaView::kFacePoints[33]));
    EXPECT_TRUE(spa->mask1Done);
    EXPECT_EQ(spa->mask1State, 2);
    EXPECT_EQ(spa->faceMaskHiddenCNT, 0);
    EXPECT_EQ(spa->faceSnapshot->position(), SpaView::kParked);
    EXPECT_EQ(spa->mask1Item->position(), Vec2(218, 104));
    EXPECT_EQ(spa->showerItems[0]->opacity(), 255);
    EXPECT_FALSE(spa->isTouchEnabled());
    EXPECT_EQ(spa->menu->position(), spa->menuHome());  // the lift will not be heard
    EXPECT_FALSE(spa->closedEyes->isVisible());
    w.advance(0.35);
    EXPECT_EQ(effectCount("GREAT MASK .mp3"), 1);
    EXPECT_EQ(effectCount("WONDERFUL .mp3"), 0);
    EXPECT_EQ(effectCount("dress up sparkle.mp3"), 1);
    upAt(bristlesOn(SpaView::kFacePoints[33]));
    w.advance(0.7);
    EXPECT_TRUE(spa->isTouchEnabled());
}

TEST_F(SpaMask, TheMaskSoundLatchWaitsASecond) {
    holdMask();
    moveTo(bristlesOn(SpaView::kFacePoints[0]));
    w.advance(0.5);
    moveTo(bristlesOn(SpaView::kFacePoints[1]));
    EXPECT_EQ(effectCount("blue mask.mp3"), 1);
    w.advance(0.6);
    moveTo(bristlesOn(SpaView::kFacePoints[2]));
    EXPECT_EQ(effectCount("blue mask.mp3"), 2);
    uint32_t id = w.audio().effects("blue mask.mp3").back().id;
    upAt(bristlesOn(SpaView::kFacePoints[2]));
    EXPECT_FALSE(w.audio().isPlaying(id));
}

TEST_F(SpaMask, AWashEndsByDropsOrByTheMaskFadingWhicheverComesFirst) {
    // By drops: no mask on the face, 33 points wetted.
    spa->maskPicture->setScale(0);
    spa->showerHeld = true;
    for (int i = 0; i < 32; ++i) wet({i});
    EXPECT_EQ(spa->dropCount, 32);
    EXPECT_EQ(spa->towelItems[0]->opacity(), 255);
    EXPECT_TRUE(spa->showerHeld);
    wet({32});
    EXPECT_EQ(spa->dropCount, 0);
    EXPECT_FALSE(spa->showerHeld);
    EXPECT_FALSE(spa->wash1Done);  // no mask was on
    EXPECT_EQ(effectCount("FEELING FRESH .mp3"), 1);
    EXPECT_EQ(visibleDrops(), 35);
    EXPECT_EQ(spa->showerItems[0]->position(), Vec2(659, 89));

    // By fading: the mask on, four points wetted again and again.
    spa->mask1Done = true;
    spa->maskPicture->setScale(1);
    spa->maskPicture->setOpacity(255);
    spa->showerHeld = true;
    for (Sprite* d : spa->drops) d->setVisible(false);
    int checks = 0;
    while (spa->showerHeld && checks < 100) {
        wet({0, 1, 2, 3});
        ++checks;
    }
    EXPECT_EQ(checks, 32);  // 2 a marker a check, from 255 down to 4 or less
    EXPECT_TRUE(spa->wash1Done);
    EXPECT_FLOAT_EQ(spa->blackheadOverlay->scaleX(), 0);
    EXPECT_FLOAT_EQ(spa->maskPicture->scaleX(), 0);
}

TEST_F(SpaMask, ThePageFiveWashEndsAfterNineteenDropsWithOrWithoutCucumbers) {
    for (bool cucumbers : {false, true}) {
        SCOPED_TRACE(cucumbers);
        goToPage(5);
        spa->leftDarkCircle->setScale(1);
        spa->cucumbersDone = cucumbers;
        spa->showerHeld = true;
        for (Sprite* d : spa->drops) d->setVisible(false);
        spa->dropCount = 0;
        for (int i = 0; i < 18; ++i) wet({i});
        EXPECT_TRUE(spa->showerHeld);
        wet({18});
        EXPECT_FALSE(spa->showerHeld);
        EXPECT_EQ(spa->wash5Done, cucumbers);
        EXPECT_FLOAT_EQ(spa->leftDarkCircle->scaleX(), 0);
        EXPECT_FALSE(spa->closedEyes->isVisible());
        w.advance(2.5);  // touch returns 2.2 s after a wash
        EXPECT_TRUE(spa->isTouchEnabled());
    }
    EXPECT_EQ(effectCount("lemon pick out.mp3"), 2);
}

TEST_F(SpaMask, TheSteamCompletesAtThirtyThreeDropsAndThenAddsNothing) {
    goToPage(4);
    spa->steamerHeld = true;
    spa->steamerHead->setScale(1);
    for (int i = 0; i < 33; ++i) {
        spa->steamerHead->setPosition(SpaView::kFacePoints[i]);
        spa->changeOpacity();
        if (spa->steamDone) break;
    }
    EXPECT_TRUE(spa->steamDone);
    EXPECT_FALSE(spa->steamerHeld);
    EXPECT_EQ(effectCount("I LOVE THE STEAM .mp3"), 1);
    EXPECT_EQ(visibleDrops(), 35);
    EXPECT_EQ(spa->dropCount, 0);
    spa->steamerHead->setScale(1);
    spa->steamerHead->setPosition(SpaView::kFacePoints[34]);
    spa->changeOpacity();
    EXPECT_EQ(spa->dropCount, 0);
    EXPECT_EQ(effectCount("I LOVE THE STEAM .mp3"), 1);
}
