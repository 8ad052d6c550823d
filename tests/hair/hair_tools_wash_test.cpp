// The washing and drying tools on the salon's strands: bubbles, the towel and
// comb strokes, the shower's wetting and drops, the dryer's draw order, the hair oil.
#include "engine/particles/particle_system.h"
#include "phases/hair/hair_salon.h"
#include "tests/hair/hair_tools_fixture.h"

using namespace eng;

namespace {

struct HairToolWash : HairToolFixture {
    // The tag is taken by reference: passing the salon's own counter moves it on, just as if a
    // tool had placed the sprite. The batch holds the sprite after the local pointer is gone, so
    // the returned pointer is good only until the batch drops it.
    Sprite* addTo(SpriteBatch* batch, int& tag, Vec2 at) {
        Ptr<Sprite> s = Sprite::createWithTexture(batch->texture());
        s->setPosition(at);
        batch->addChild(s.get(), 0, tag++);
        return s.get();
    }
};

// Read as a fraction of the 32-bit range, 2^31 / 2^32 is 0.5.
constexpr uint32_t kHalf = 1u << 31;  // a draw of one half

}  // namespace

TEST_F(HairToolWash, ShampooLeavesAPulsingBubbleOnTheFrontHairLeftOfX700) {
    // The limit applies to the lock's root and excludes 700 itself. The third row is well left of
    // it but has the finger 60 units to the side, so it shows that the lock must also be touched.
    struct Case {
        float rootX;
        Vec2 fromRoot;
        bool bubble;
    } cases[] = {{699, {0, 30}, true}, {700, {0, 30}, false}, {400, {60, 30}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rootX);
        Vec2 root{c.rootX, 600};
        only({lock(front(0), root)});
        // The counter holds the tag the next bubble will get, so it is saved before the call to
        // find that bubble afterwards.
        int tag = salon->bubbleTag;
        size_t before = salon->bubbleBatch->childCount();
        w.random().script({0, 0});
        salon->Shampoo_Method(root + c.fromRoot);
        EXPECT_EQ(salon->shampooHand->position(), root + c.fromRoot);
        ASSERT_EQ(salon->bubbleBatch->childCount(), before + (c.bubble ? 1 : 0));
        EXPECT_EQ(salon->bubbleTag, tag + (c.bubble ? 1 : 0));
        // Rows without a bubble may leave both draws behind, and the next row must start with its
        // own.
        w.random().clearScript();
        if (!c.bubble) continue;
        Node* b = salon->bubbleBatch->getChildByTag(tag);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->position(), root + c.fromRoot);
        EXPECT_FLOAT_EQ(b->scale(), 0);
        w.advance(0.3);  // both draws 0: 0.3 s up to 0.9, 0.3 s down to 0.7, for ever
        EXPECT_NEAR(b->scale(), 0.9f, 0.01f);
        w.advance(0.3);
        EXPECT_NEAR(b->scale(), 0.7f, 0.01f);
    }
}

TEST_F(HairToolWash, TowelAndCombTurnOnlyVisiblePresentLocksTheyTouch) {
    struct Case {
        const char* name;
        void (*method)(HairSalon&, Vec2);
    } cases[] = {{"towel", [](HairSalon& h, Vec2 at) { h.Towel_Method(at); }},
                 {"comb", [](HairSalon& h, Vec2 at) { h.CombMethod(at); }}};
    // One unit above the root is inside even the 4-unit stub, so the stub and the hidden lock are
    // skipped for their state and not because the finger misses them.
    Vec2 root{300, 650}, p = root + Vec2(0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* plain = lock(front(0), root);
        Sprite* stub = lock(front(1), root);
        stub->setScale(0.04f);
        Sprite* hidden = lock(back(0), root);
        hidden->setVisible(false);
        Sprite* backPlain = lock(back(1), root);
        only({plain, stub, hidden, backPlain});
        // The strokes turn locks from their recorded rotations, so this has to come after the
        // locks were set upright and before the tool runs.
        salon->SetPreviousRotation();
        salon->touchBeganPoint = p - Vec2(30, 0);  // a stroke to the right: 90 degrees

        c.method(*salon, p);
        EXPECT_FLOAT_EQ(plain->rotation(), 90);
        EXPECT_FLOAT_EQ(backPlain->rotation(), 90);
        EXPECT_FLOAT_EQ(stub->rotation(), 0);
        EXPECT_FLOAT_EQ(hidden->rotation(), 0);
    }
}

// Bubble and drop tags start again once the last one is wiped, so a long
// session never walks an ever longer range of tags.
TEST_F(HairToolWash, TowelWipesTheBubblesAndDropsItTouchesAndTagsStartAgainWhenAllAreGone) {
    // One bubble and one drop lie under the towel, and one of each far outside its reach.
    Vec2 p{400, 600}, far{5000, 600};
    addTo(salon->bubbleBatch, salon->bubbleTag, p);
    Node* farBubble = addTo(salon->bubbleBatch, salon->bubbleTag, far);
    addTo(salon->dropBatch, salon->dropTag, p);
    Node* farDrop = addTo(salon->dropBatch, salon->dropTag, far);

    salon->Towel_Method(p);
    EXPECT_EQ(salon->towel->position(), p);
    EXPECT_EQ(salon->towel->zOrder(), 10000);
    ASSERT_EQ(salon->bubbleBatch->childCount(), 1u);
    EXPECT_EQ(salon->bubbleBatch->children()[0].get(), farBubble);
    ASSERT_EQ(salon->dropBatch->childCount(), 1u);
    EXPECT_EQ(salon->dropBatch->children()[0].get(), farDrop);
    // The counters stay put while anything is left. The far bubble still holds tag 5001, so
    // starting again at 5000 would soon give the same tag to two bubbles.
    EXPECT_EQ(salon->bubbleTag, 5002);
    EXPECT_EQ(salon->dropTag, 2002);

    // Moving the two leftovers under the same point lets the second wipe empty both batches, which
    // is what sends the counters back to 5000 and 2000.
    farBubble->setPosition(p);
    farDrop->setPosition(p);
    salon->Towel_Method(p);
    EXPECT_EQ(salon->bubbleBatch->childCount(), 0u);
    EXPECT_EQ(salon->dropBatch->childCount(), 0u);
    EXPECT_EQ(salon->bubbleTag, 5000);
    EXPECT_EQ(salon->dropTag, 2000);
}

// The probe sits 120 left of and 11 above the finger at four times its size.
TEST_F(HairToolWash, ShowerWetsTheLowestNumberedEligibleLockOfEachLayerOncePerStep) {
    // All roots are at (280, 611), the middle of the probe, so only a lock's number and state
    // decide which is wetted. Front 1 is hidden and front 3 already hangs at 180, which leaves
    // front 5 as the lowest one eligible.
    Vec2 p{400, 600}, root = p + Vec2(-120, 11);
    Sprite* hidden = lock(front(1), root);
    hidden->setVisible(false);
    Sprite* wet = lock(front(3), root);
    wet->setRotation(180);
    Sprite *f5 = lock(front(5), root), *f7 = lock(front(7), root);
    Sprite *b2 = lock(back(2), root), *b4 = lock(back(4), root);
    only({hidden, wet, f5, f7, b2, b4});
    addTo(salon->bubbleBatch, salon->bubbleTag, root);
    w.random().script({0, 0, 0, 0});  // no drops

    // Each step turns one lock per layer: first front 5 and back 2, then front 7 and back 4. The
    // third finds nothing dry and must change nothing.
    struct Step {
        float f5, f7, b2, b4;
    } steps[] = {{180, 0, 180, 0}, {180, 180, 180, 180}, {180, 180, 180, 180}};
    for (const Step& s : steps) {
        salon->Shower_Method(p);
        EXPECT_FLOAT_EQ(f5->rotation(), s.f5);
        EXPECT_FLOAT_EQ(f7->rotation(), s.f7);
        EXPECT_FLOAT_EQ(b2->rotation(), s.b2);
        EXPECT_FLOAT_EQ(b4->rotation(), s.b4);
        EXPECT_FLOAT_EQ(hidden->rotation(), 0);
    }
    // Wetting also updates the recorded rotation, so a later stroke starts from the hanging lock.
    EXPECT_FLOAT_EQ(salon->PreviousRotationFrontHair[7], 180);
    // A direct call leaves the probe enlarged; it is the end of a touch that resets it.
    EXPECT_FLOAT_EQ(salon->hitDot->scale(), 4);
    EXPECT_EQ(salon->bubbleBatch->childCount(), 0u);
    EXPECT_EQ(salon->dropBatch->childCount(), 0u);
}

TEST_F(HairToolWash, ShowerDropFallsAlongTheWettedLock) {
    Vec2 p{400, 600}, root = p + Vec2(-120, 11);
    only({lock(front(0), root)});
    // The leading 1 asks for a drop, where the wetting test's 0 gives none.
    w.random().script({1, kHalf, 0, 0, kHalf});  // a drop, half way down, settling at half size
    salon->Shower_Method(p);
    Node* drop = salon->dropBatch->getChildByTag(2000);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(salon->dropTag, 2001);
    EXPECT_NEAR(drop->x(), root.x, 1e-3);
    // The wetted lock hangs down from its root, so half of its 100 units puts the drop 50 below
    // the root, not above it.
    EXPECT_NEAR(drop->y(), root.y - 50, 1e-3);
    w.advance(0.7);
    EXPECT_NEAR(drop->scale(), 0.5f, 0.01f);
}

TEST_F(HairToolWash, ShowerHeadStaysAt755AboveY821) {
    // Up to 821 the head is 198 below the finger: 821 - 198 = 623. At 822 it jumps to 755 and
    // stays there, as the row for 1000 shows. The water sits 154 above the head before the jump
    // and 164 above it afterwards, while both keep following the finger sideways.
    struct Case {
        float fingerY, headY, waterY;
    } cases[] = {{821, 623, 623 + 154}, {822, 755, 755 + 164}, {1000, 755, 755 + 164}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fingerY);
        salon->Shower_Method({400, c.fingerY});
        EXPECT_EQ(salon->showerHead->position(), Vec2(554, c.headY));
        EXPECT_EQ(salon->showerHead->zOrder(), 10009);
        ASSERT_NE(salon->showerWater, nullptr);
        EXPECT_EQ(salon->showerWater->position(), Vec2(352, c.waterY));
    }
}

TEST_F(HairToolWash, HairOilGrowsShortLocksByATenthUpToFullLength) {
    // A tenth is added to any lock shorter than 1 without trimming the result, so 0.95 becomes
    // 1.05 and the second pass leaves it there. The stub gets its full width back at once but its
    // length only in steps: 0.04, 0.14, 0.24. In the fourth row the finger is outside the 10-unit
    // half width of the lock, but the root is still within the 12 units of the dot.
    struct Case {
        const char* name;
        float width, length;
        bool visible;
        Vec2 finger;  // from the root
        float widthAfter, lengthAfter, lengthAfterTwo;
    } cases[] = {
        {"nearly full", 1, 0.95f, true, {0, 3}, 1, 1.05f, 1.05f},
        {"trimmer stub", 0.04f, 0.04f, true, {0, 3}, 1, 0.14f, 0.24f},
        {"razored", 1, 0.3f, false, {0, 3}, 1, 0.4f, 0.5f},
        {"root under the dot", 1, 0.5f, true, {-11, 0}, 1, 0.6f, 0.7f},
        {"out of reach", 1, 0.5f, true, {-40, 0}, 1, 0.5f, 0.5f},
    };
    Vec2 root{300, 650};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = lock(front(0), root);
        s->setScale(c.width, c.length);
        s->setVisible(c.visible);
        only({s});
        salon->HairOilMethod(root + c.finger);
        EXPECT_FLOAT_EQ(s->scaleX(), c.widthAfter);
        EXPECT_NEAR(s->scaleY(), c.lengthAfter, 1e-5);
        EXPECT_TRUE(s->isVisible());
        salon->HairOilMethod(root + c.finger);
        EXPECT_NEAR(s->scaleY(), c.lengthAfterTwo, 1e-5);
    }
}

// The draw order of a front lock is 1800 minus its root's distance from the finger: 100 away gives
// 1700, 1799 gives 1, and 1800 or more is left as it was. Back locks turn but keep their order.
// The stub is the reverse: it is ordered like the rest but not turned.
TEST_F(HairToolWash, DryerTurnsLocksAwayAndDrawsTheNearestOnTop) {
    Vec2 p{400, 600};
    Sprite* right = lock(front(0), p + Vec2(100, 0));
    Sprite* farAbove = lock(front(1), p + Vec2(0, 1799));
    Sprite* tooFar = lock(front(2), p + Vec2(1800, 0));
    Sprite* below = lock(front(3), p - Vec2(0, 100));
    Sprite* stub = lock(front(4), p - Vec2(0, 100));
    stub->setScale(0.04f);
    Sprite* backLock = lock(back(0), p + Vec2(100, 0));
    only({right, farAbove, tooFar, below, stub, backLock});
    salon->SetPreviousRotation();
    // Noted before the blow, because these two must come out unchanged.
    int tooFarZ = tooFar->zOrder(), backZ = backLock->zOrder();
    use(HairTool::Dryer);

    salon->BlowerMethod(p);
    EXPECT_FLOAT_EQ(right->rotation(), 90);
    EXPECT_FLOAT_EQ(below->rotation(), 180);
    EXPECT_FLOAT_EQ(backLock->rotation(), 90);
    EXPECT_FLOAT_EQ(stub->rotation(), 0);
    EXPECT_EQ(right->zOrder(), 1700);
    EXPECT_EQ(stub->zOrder(), 1700);
    EXPECT_EQ(farAbove->zOrder(), 1);
    EXPECT_EQ(tooFar->zOrder(), tooFarZ);
    EXPECT_EQ(backLock->zOrder(), backZ);
    EXPECT_FLOAT_EQ(salon->PreviousRotationFrontHair[3], 0);  // the comb's next stroke starts from here
    ASSERT_NE(salon->dryerAir, nullptr);
    EXPECT_EQ(salon->dryerAir->position(), p);
}

// The water a child sees is where it rinses: three in four live drops fall
// through the probe that takes the foam away (before, about half did).
TEST_F(HairToolWash, TheShowersWaterFallsWhereItRinses) {
    use(HairTool::Shower);
    ASSERT_NE(salon->showerWater, nullptr);
    Vec2 finger{400, 700};
    // This call places both the water and the enlarged probe, so the two are compared for the same
    // finger position.
    salon->Shower_Method(finger);
    w.advance(0.7);
    std::vector<Vec2> drops = salon->showerWater->particlePositions();
    // A share of only a few drops would mean little, so the test stops here unless enough are in
    // the air.
    ASSERT_GT(drops.size(), 50u);
    Rect probe = salon->hitDot->boundingBox();
    size_t inside = 0;
    // A drop's position is in the water's own space and the probe's box is in the salon's, so each
    // point goes through world space before the comparison.
    for (Vec2 d : drops)
        if (probe.contains(salon->convertToNodeSpace(salon->showerWater->convertToWorldSpace(d)))) ++inside;
    // Multiplying out keeps the three-quarters test in whole numbers: of 60 drops, 45 inside gives
    // 180 against 180 and fails, while 46 passes.
    EXPECT_GT(inside * 4, drops.size() * 3) << inside << " of " << drops.size() << " drops on the probe";
}
