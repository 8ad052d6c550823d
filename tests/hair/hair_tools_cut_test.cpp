// The cutting, styling and colouring tools: where the three cutters cut, shave
// or take off a lock, their falling pieces, the razor's stub probe, restyling and tinting.
#include <algorithm>

#include "phases/hair/hair_salon.h"
#include "tests/hair/hair_tools_fixture.h"

using namespace eng;

namespace {

// A tool as a plain function: tables of member-function pointers trip GCC's sanitizer build.
using Tool = void (*)(HairSalon&, Vec2);
// Pairs a tool with the name that SCOPED_TRACE prints, so a failure inside a loop over the cutters
// says which of them broke.
struct Cutter {
    const char* name;
    Tool method;
};
constexpr Cutter kScissors{"scissors", [](HairSalon& h, Vec2 at) { h.SccisorMethod(at); }};
constexpr Cutter kTrimmer{"trimmer", [](HairSalon& h, Vec2 at) { h.TrimmerMethod(at); }};
constexpr Cutter kRazor{"razor", [](HairSalon& h, Vec2 at) { h.RazorMethod(at); }};
constexpr Cutter kCutters[] = {kScissors, kTrimmer, kRazor};

struct HairToolCut : HairToolFixture {
    const Vec2 root{300, 650};
    // Runs the tool once and returns how many falling pieces (or puffs) it left in the salon.
    int run(Tool method, Vec2 p) {
        // The difference is taken between signed numbers, so a tool that removed a child would
        // show as a negative count rather than a huge one. Only direct children of the salon are
        // counted.
        size_t before = salon->childCount();
        method(*salon, p);
        return int(salon->childCount()) - int(before);
    }
    std::vector<Node*> puffs() {
        // Puffs are told from the salon's other sprites by their picture alone, so renaming that
        // picture would make this list come back empty.
        return w.findAll([](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            return s && s->pictureName() == "HairParticleImage.png";
        }, salon);
    }
};

}  // namespace

TEST_F(HairToolCut, EveryCutterCutsAFullLockAtTheFinger) {
    for (const Cutter& c : kCutters) {
        SCOPED_TRACE(c.name);
        Sprite* s = lock(front(0), root);
        only({s});
        // An even draw keeps a real cut from dropping a piece; only the new length matters here.
        w.random().script({2});
        c.method(*salon, root + Vec2(0, 30));
        // The finger is 30 units above the root of a 100-unit picture, so the cut leaves 30 / 100
        // = 0.3 of the length. The width must stay at 1, since a cut only shortens.
        EXPECT_NEAR(s->scaleY(), 0.3f, 1e-6);
        EXPECT_FLOAT_EQ(s->scaleX(), 1);
        EXPECT_TRUE(s->isVisible());
    }
}

// The far corner of a 0.25 lock is 25.4 units from its root: a cut length of
// 0.25, not below the lock's own.
TEST_F(HairToolCut, ShortLocksAndLockEndsAreLeftShavedOrTakenOff) {
    // The finger is an offset from the root. In the first three rows it asks for a length of 0.02,
    // well below the lock's 0.2, and still no cutter trims to it: a lock this short is left by the
    // scissors, shaved to a 0.04 stub by the trimmer and hidden by the razor. The last three rows
    // reach the same outcomes through the finger's place at the lock's end.
    struct Case {
        Cutter cutter;
        float length;
        Vec2 finger;
        float width, lengthAfter;
        bool visible;
        int pieces;
    } cases[] = {
        {kScissors, 0.2f, {0, 2}, 1, 0.2f, true, 0},
        {kTrimmer, 0.2f, {0, 2}, 0.04f, 0.04f, true, 1},
        {kRazor, 0.2f, {0, 2}, 1, 0.2f, false, 1},
        {kScissors, 0.25f, {9.5f, 23.5f}, 1, 0.25f, true, 0},
        {kTrimmer, 0.25f, {9.5f, 23.5f}, 0.04f, 0.04f, true, 1},
        {kRazor, 0.25f, {9.5f, 23.5f}, 1, 0.25f, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cutter.name) + " at length " + std::to_string(c.length));
        Sprite* s = lock(front(0), root, c.length);
        only({s});
        w.random().script({2, 2});  // even draws: a shave or a removal drops its piece all the same
        EXPECT_EQ(run(c.cutter.method, root + c.finger), c.pieces);
        EXPECT_FLOAT_EQ(s->scaleX(), c.width);
        // The razor hides a lock but keeps its length. The hair oil relies on this: it brings a
        // razored lock back and grows it from the length it had.
        EXPECT_FLOAT_EQ(s->scaleY(), c.lengthAfter);
        EXPECT_EQ(s->isVisible(), c.visible);
        // Draws that a case did not use must not be left for the next one.
        w.random().clearScript();
    }
}

TEST_F(HairToolCut, ARealCutDropsAPieceOnAnOddDraw) {
    for (const Cutter& c : kCutters)
        for (uint32_t draw : {1u, 2u, 7u, 10u}) {
            SCOPED_TRACE(std::string(c.name) + " draw " + std::to_string(draw));
            Sprite* s = lock(front(0), root);
            only({s});
            // Only whether the first draw is odd counts, not its size: 7 drops one piece and 10
            // drops none. The second value is there for a case that draws again.
            w.random().script({draw, 0});
            EXPECT_EQ(run(c.method, root + Vec2(0, 30)), int(draw % 2));
            // The length is the same for odd and even draws, so the falling piece has no say in
            // the cut.
            EXPECT_NEAR(s->scaleY(), 0.3f, 1e-6);
            w.random().clearScript();
        }
}

TEST_F(HairToolCut, InvisibleLocksAreLeftAlone) {
    // Length 1 would normally be cut and length 0.2 shaved or taken off, so both ways through a
    // cutter have to skip a hidden lock. Two units above the root lies within either length, so
    // the finger does not simply miss.
    for (const Cutter& c : kCutters)
        for (float length : {1.0f, 0.2f}) {
            SCOPED_TRACE(c.name);
            Sprite* s = lock(front(0), root, length);
            s->setVisible(false);
            only({s});
            EXPECT_EQ(run(c.method, root + Vec2(0, 2)), 0);
            EXPECT_FLOAT_EQ(s->scaleX(), 1);
            EXPECT_FLOAT_EQ(s->scaleY(), length);
            EXPECT_FALSE(s->isVisible());
        }
}

// A 24-unit probe blown up to 72 reaches 36 units round the finger.
TEST_F(HairToolCut, RazorFindsATrimmerStubWithItsTripleProbe) {
    // The stub is 0.8 units wide, so at 30 units off its near edge is 29.6 away: beyond the 12
    // units of the plain probe but within the 36 of the tripled one. At 40 units off the edge is
    // 39.6 away and out of reach.
    struct Case {
        const char* name;
        Vec2 finger;
        bool visibleBefore, visibleAfter;
    } cases[] = {
        {"under the finger", {0, 1}, true, false},
        {"30 units off", {30, 0}, true, false},
        {"40 units off", {40, 0}, true, true},
        {"already taken off", {0, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = lock(front(0), root);
        s->setScale(0.04f);
        s->setVisible(c.visibleBefore);
        only({s});
        int pieces = run([](HairSalon& h, Vec2 at) { h.RazorMethod(at); }, root + c.finger);
        EXPECT_EQ(s->isVisible(), c.visibleAfter);
        // A piece falls only when this touch is what hides the stub. The row that starts hidden
        // also ends hidden, and so expects none.
        EXPECT_EQ(pieces, c.visibleBefore && !c.visibleAfter ? 1 : 0);
        // The probe dot is shared with the other tools, so its size has to be back at 1 after a
        // hit and after a miss.
        EXPECT_FLOAT_EQ(salon->hitDot->scale(), 1);
        EXPECT_FLOAT_EQ(s->scaleY(), 0.04f);
    }
}

TEST_F(HairToolCut, RestylingChangesOnlyVisiblePresentLocks) {
    // Each style starts from a different one, so a method that did nothing would fail. The numbers
    // go with the pictures: 1 straight, 2 curl, 3 soft curl.
    struct Style {
        Tool method;
        const char* picture;
        int value;
        const char* before;
        int valueBefore;
    } styles[] = {
        {[](HairSalon& h, Vec2 at) { h.StraightMethod(at); }, "Straight_Hair_1.png", 1, "Curl_Hair_1.png", 2},
        {[](HairSalon& h, Vec2 at) { h.CurlMethod(at); }, "Curl_Hair_1.png", 2, "Soft_Curl_Hair_1.png", 3},
        {[](HairSalon& h, Vec2 at) { h.SoftCurlMethod(at); }, "Soft_Curl_Hair_1.png", 3, "Straight_Hair_1.png", 1},
    };
    const Color3B tint{60, 14, 8};
    for (const Style& st : styles) {
        SCOPED_TRACE(st.picture);
        // A length other than 1 and a tint other than the usual hair colour would reveal a
        // restyling that reset either of them.
        Sprite* plain = lock(front(0), root, 0.6f);
        Sprite* stub = lock(front(1), root);
        stub->setScale(0.04f);
        Sprite* removed = lock(back(0), root);
        removed->setVisible(false);
        only({plain, stub, removed});
        for (Sprite* s : {plain, stub, removed}) {
            s->setPicture(st.before);
            s->setColor(tint);
        }
        // The style number is kept apart from the picture, so both are set to the same starting
        // style.
        salon->isFrontHairStraight[0] = salon->isFrontHairStraight[1] = salon->isBackHairStraight[0] = st.valueBefore;

        // The stub is 4 units tall, so a finger 3 units above the root is on it. It is passed over
        // for being a stub, not for being missed.
        st.method(*salon, root + Vec2(0, 3));
        EXPECT_EQ(plain->pictureName(), st.picture);
        EXPECT_EQ(salon->isFrontHairStraight[0], st.value);
        EXPECT_FLOAT_EQ(plain->scaleY(), 0.6f);
        EXPECT_EQ(plain->color(), tint);
        EXPECT_EQ(stub->pictureName(), st.before);
        EXPECT_EQ(salon->isFrontHairStraight[1], st.valueBefore);
        EXPECT_EQ(removed->pictureName(), st.before);
        EXPECT_EQ(salon->isBackHairStraight[0], st.valueBefore);
        EXPECT_EQ(salon->hitDot->position(), root + Vec2(0, 3));
    }
}

TEST_F(HairToolCut, BottleEightTintsTouchedLocksWithAPuffEachAndAnotherBottleReplacesIt) {
    Sprite* f = lock(front(0), root);
    Sprite* b = lock(back(0), root);
    Sprite* stub = lock(front(1), root);
    stub->setScale(0.04f);
    Sprite* removed = lock(front(2), root);
    removed->setVisible(false);
    only({f, b, stub, removed});
    const Color3B hair = stub->color();

    // Both picks go onto the same locks without a reset, so the second shows that a new tint
    // replaces the old one instead of mixing with it.
    struct Pick {
        int bottle;
        Color3B tint;
    } picks[] = {{8, {10, 10, 10}}, {2, {6, 68, 185}}};
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.bottle);
        // Bottles are numbered from 1 and stored from 0, so bottle 8 is at index 7.
        Color3B c = salon->bottles[pick.bottle - 1].tool->color();
        ASSERT_EQ(c, pick.tint);
        salon->hairColor[0] = c.r, salon->hairColor[1] = c.g, salon->hairColor[2] = c.b;
        salon->ColorMethod(root + Vec2(0, 3));
        EXPECT_EQ(f->color(), pick.tint);
        EXPECT_EQ(b->color(), pick.tint);
        EXPECT_EQ(stub->color(), hair);
        EXPECT_EQ(removed->color(), hair);

        std::vector<Node*> made = puffs();
        ASSERT_EQ(made.size(), 2u);
        std::vector<int> zs;
        for (Node* n : made) {
            EXPECT_EQ(n->position(), root + Vec2(0, 3));
            EXPECT_EQ(n->color(), pick.tint);
            zs.push_back(n->zOrder());
        }
        std::sort(zs.begin(), zs.end());
        // Each puff is drawn one step above the lock it belongs to. The orders are sorted first,
        // so the order in which the puffs are found does not matter.
        EXPECT_EQ(zs, (std::vector<int>{std::min(f->zOrder(), b->zOrder()) + 1, std::max(f->zOrder(), b->zOrder()) + 1}));
        // The puffs must be gone within 0.2 s, and the next pick depends on it: leftovers would
        // raise its count above two.
        w.advance(0.2);
        EXPECT_TRUE(puffs().empty());
    }
}
