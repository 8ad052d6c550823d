// The node tree: draw order, tags, transforms and bounding boxes, and the
// director's skipping of frames in which nothing changed.
#include <type_traits>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/actions.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::TestWorld;

// Checks the scene side of the engine against values worked out by hand: the order of children,
// transforms, cascaded looks, sprites and the director's choice to draw or skip. Tests that need
// pictures, logs, a running scene or frames make a TestWorld first, run a scene in it and step
// time with frame or advance. The helper below reads the children as tags in the order children()
// gives them, so that a whole draw order compares with one short list.
static std::vector<int> tags(Node* n) {
    std::vector<int> out;
    for (auto& c : n->children()) out.push_back(c->tag());
    return out;
}

TEST(Node, DrawOrderIsZThenArrivalAndReorderMovesToTheTop) {
    Ptr<Node> root = Node::create();
    // The parent must take its own reference, as the temporary from create() ends with this
    // statement. Child 1 gets z -1 and the others 0, so it sorts first.
    for (int i = 0; i < 4; ++i) root->addChild(Node::create().get(), i == 1 ? -1 : 0, i);
    EXPECT_EQ(tags(root.get()), (std::vector<int>{1, 0, 2, 3}));
    // Its z stays 0, yet tag 0 goes behind 2 and 3: reordering counts as a fresh arrival among
    // equals.
    root->reorderChild(root->getChildByTag(0), 0);
    EXPECT_EQ(tags(root.get()), (std::vector<int>{1, 2, 3, 0}));
    root->getChildByTag(3)->setZOrder(-25);
    EXPECT_EQ(tags(root.get()), (std::vector<int>{3, 1, 2, 0}));
    root->removeChildByTag(2);
    EXPECT_EQ(tags(root.get()), (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(root->getChildByTag(2), nullptr);
}

// Removal leaves an empty slot that is closed up later; every way of reading the
// tree must see only the children that are still there, in order.
TEST(Node, RemovalsBetweenReadsAndDuringADrawKeepTheRestInOrder) {
    Ptr<Node> root = Node::create();
    std::vector<Ptr<Node>> kids;
    for (int i = 0; i < 6; ++i) {
        kids.push_back(Node::create());
        root->addChild(kids.back().get(), i % 2 ? 1 : 0, i);
    }
    EXPECT_EQ(tags(root.get()), (std::vector<int>{0, 2, 4, 1, 3, 5}));
    root->removeChild(kids[2].get());
    kids[3]->removeFromParent();
    // Tag 0 joins the z 1 group last. With 2 and 3 gone, z 0 holds only 4 and z 1 holds 1, 5, 0.
    root->reorderChild(kids[0].get(), 1);  // moved after the removals, before any read
    EXPECT_EQ(root->childCount(), 4u);
    EXPECT_EQ(root->getChildByTag(2), nullptr);
    EXPECT_EQ(tags(root.get()), (std::vector<int>{4, 1, 5, 0}));
    Ptr<Node> other = Node::create();
    other->addChild(kids[3].get());  // free to join another parent
    EXPECT_EQ(kids[3]->parent(), other.get());
    root->removeChild(kids[3].get());  // not its child any more: nothing happens
    EXPECT_EQ(other->childCount(), 1u);

    // A child that removes a sibling while the tree is drawn.
    struct Remover : Node {
        Node* victim = nullptr;
        int* drawn = nullptr;
        void draw(Renderer&, const Affine&, float, Color3B) override {
            ++*drawn;
            // The test's own reference keeps the victim alive outside the tree, so asking for its
            // parent stays valid; the check stops a second removal.
            if (victim && victim->parent()) victim->removeFromParent();
        }
    };
    int drawn = 0;
    Ptr<Remover> a = make<Remover>(), b = make<Remover>(), c = make<Remover>();
    Ptr<Node> scene = Node::create();
    for (Remover* n : {a.get(), b.get(), c.get()}) {
        n->drawn = &drawn;
        scene->addChild(n);
    }
    // All three share one z, so a is drawn first and b leaves while the walk over the siblings
    // still has it ahead.
    a->victim = b.get();
    NullRenderer r;
    scene->visit(r, Affine::identity(), 1.0f, Color3B{});
    EXPECT_EQ(drawn, 2);  // a and c; b went before its turn
    EXPECT_EQ(scene->childCount(), 2u);
    EXPECT_EQ(scene->children().back().get(), c.get());
}

// Every case is a 100 by 50 node whose anchor point lands on (100, 100), with turn and scale taken
// about that point. In the fourth, the height of 25 sits evenly about y 100 and so starts at 87.5.
// In the last, the half turn swings the node below its bottom-centre anchor, to y 50 through 100.
TEST(Node, BoundingBoxUnderAnchorRotationAndScale) {
    struct Case { Vec2 anchor; float rot, sx, sy; Rect expect; };
    const Case cases[] = {
        {{0.5f, 0.5f}, 0, 1, 1, {50, 75, 100, 50}},
        {{0, 0}, 0, 2, 1, {100, 100, 200, 50}},
        {{0.5f, 0.5f}, 90, 1, 1, {75, 50, 50, 100}},
        {{0.5f, 0.5f}, 0, -1, 0.5f, {50, 87.5f, 100, 25}},
        {{0.5f, 0}, 180, 1, 1, {50, 50, 100, 50}},
    };
    for (const Case& c : cases) {
        Ptr<Node> n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(100, 100);
        n->setAnchor(c.anchor);
        n->setRotation(c.rot);
        n->setScale(c.sx, c.sy);
        Rect b = n->boundingBox();
        EXPECT_NEAR(b.minX(), c.expect.minX(), 1e-3) << c.rot;
        EXPECT_NEAR(b.minY(), c.expect.minY(), 1e-3) << c.rot;
        EXPECT_NEAR(b.size.width, c.expect.size.width, 1e-3) << c.rot;
        EXPECT_NEAR(b.size.height, c.expect.size.height, 1e-3) << c.rot;
    }
}

TEST(Node, RotationIsClockwiseAndNodeSpaceRoundTrips) {
    Ptr<Node> parent = Node::create();
    parent->setPosition(200, 300);
    parent->setRotation(90);
    Ptr<Node> child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child.get());
    // A quarter turn clockwise sends the child's +x to the world's -y.
    Vec2 w = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(w.x, 200, 1e-3);
    EXPECT_NEAR(w.y, 290, 1e-3);
    parent->setScale(2, 0.5f);
    Vec2 p{123, 456};
    Vec2 back = child->convertToWorldSpace(child->convertToNodeSpace(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
}

// A turn's sine and cosine hold to within two float steps of the exact values,
// quarter turns exactly, for turns near and far, either way round.
TEST(Node, TurnsAreWithinTwoStepsOfTheExactSineAndCosine) {
    // Splits the turn into the nearest quarter q and a rest x of at most 45 degrees, then swaps
    // and negates by quarter. For 100 degrees q is 1 and x is 10 degrees, so the sine is cos 10
    // and the cosine -sin 10.
    auto exact = [](float deg, double& s, double& c) {  // reduced in degrees, in double
        const double q = std::nearbyint(double(deg) / 90), x = (double(deg) - 90 * q) * 3.14159265358979323846 / 180;
        const double sx = std::sin(x), cx = std::cos(x);
        // The mask also places negative quarters: -1 becomes 3, the default case, where x = 0
        // gives sine -1 for -90 degrees.
        switch (int64_t(q) & 3) {
            case 0: s = sx, c = cx; break;
            case 1: s = cx, c = -sx; break;
            case 2: s = -sx, c = -cx; break;
            default: s = -cx, c = sx; break;
        }
    };
    auto steps = [](float got, double want) {
        const float w = float(want);
        // One step is the gap from |w| to the next float above it. At a wanted 0 that gap is a
        // denormal, so the floor keeps the divisor usable.
        const double step = std::max(double(std::nextafter(std::fabs(w), 2.0f) - std::fabs(w)), 1e-30);
        return std::fabs(double(got) - want) / step;
    };
    Ptr<Node> n = Node::create();
    double worst = 0;
    float worstAt = 0;
    // Multiples of 7 become the far turns, up to about 742,563 degrees either way; the others are
    // plain quarter degrees up to 5000.
    for (int i = -20000; i <= 20000; ++i) {
        // Every quarter degree over +-5000 degrees, and a scatter of odd turns far out.
        const float deg = i % 7 ? float(i) * 0.25f : float(i) * 37.13f + 0.001f * float(i % 13);
        if (deg == 0) continue;
        n->setRotation(deg);
        const Affine a = n->nodeToParent();  // a = cos, c = sin at unit scale
        double s, c;
        exact(deg, s, c);
        const double e = std::max(steps(a.a, c), steps(a.c, s));
        if (e > worst) worst = e, worstAt = deg;
        // The whole-number test comes first, since int(deg) would cut 90.25 to 90 and demand an
        // exact match there.
        if (float(int(deg)) == deg && int(deg) % 90 == 0) {
            EXPECT_EQ(a.a, float(c)) << deg;
            EXPECT_EQ(a.c, float(s)) << deg;
        }
    }
    EXPECT_LE(worst, 2.0) << "at " << worstAt << " degrees";
}

TEST(Node, LayersScaleAboutTheirAnchorButSitAtTheirPosition) {
    TestWorld w;
    Ptr<Layer> l = Layer::create();
    // A plain node would put this anchor on its position and send the top edge to y 0. A layer
    // uses it only as the fixed point of its scaling.
    l->setAnchor({0.5f, 1.0f});
    l->setScaleY(0.5f);
    // The top edge stays in place: (384, 1024) maps to itself, the bottom rises to 512.
    Vec2 top = l->convertToWorldSpace({384, 1024});
    Vec2 bottom = l->convertToWorldSpace({384, 0});
    EXPECT_NEAR(top.y, 1024, 1e-3);
    EXPECT_NEAR(bottom.y, 512, 1e-3);
}

TEST(Node, EnterAndExitFollowTheRunningScene) {
    TestWorld w;
    Ptr<Scene> s = Scene::create();
    Ptr<Node> a = Node::create(), b = Node::create();
    a->addChild(b.get());
    s->addChild(a.get());
    EXPECT_FALSE(b->isRunning());
    w.run(s.get());
    EXPECT_TRUE(b->isRunning());
    // Passing false leaves out the clean-up, yet b must still exit: leaving the running tree and
    // cleaning up are separate.
    a->removeChild(b.get(), false);
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(Node, CascadedOpacityAndColourReachChildrenOnlyWhenAsked) {
    Ptr<Node> p = Node::create();
    Ptr<Node> c = Node::create();
    p->addChild(c.get());
    p->setOpacity(128);
    p->setColor({255, 0, 0});
    EXPECT_EQ(c->displayedOpacity(), 255);
    // The parent's values were set before the flags, so switching a flag on has to bring them down
    // to the child.
    p->setCascadeOpacity(true);
    p->setCascadeColor(true);
    EXPECT_EQ(c->displayedOpacity(), 128);
    EXPECT_EQ(c->displayedColor(), Color3B(255, 0, 0));
}

TEST(Sprite, MissingOrBrokenPictureGivesNothingAndOneLogLine) {
    TestWorld w;
    w.addFile("broken.png", "not a picture");
    w.addPicture("fixture.png", 40, 100);
    EXPECT_FALSE(Sprite::create("nowhere.png"));
    EXPECT_FALSE(Sprite::create("nowhere.png"));
    EXPECT_FALSE(Sprite::create("broken.png"));
    EXPECT_TRUE(w.logged("\"nowhere.png\" not found"));
    EXPECT_TRUE(w.logged("\"broken.png\" could not be decoded"));
    int lines = 0;
    for (auto& l : w.logs()) lines += l.find("nowhere.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
    Ptr<Sprite> s = Sprite::create("fixture.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->contentSize(), Size(40, 100));
    EXPECT_FALSE(s->setPicture("nowhere.png"));
    EXPECT_EQ(s->pictureName(), "fixture.png");
}

TEST(Sprite, SharedPictureDrawsInOneBatchAndNineSliceInNineQuads) {
    TestWorld w;
    w.addPicture("dot.png", 8, 8);
    w.addPicture("bar.png", 11, 11);
    Ptr<Scene> s = Scene::create();
    for (int i = 0; i < 50; ++i) {
        Ptr<Sprite> d = Sprite::create("dot.png");
        d->setPosition(float(i * 10), 100);
        d->setRotation(float(i * 7));
        s->addChild(d.get());
    }
    // The 1 by 1 centre at (5, 5) of an 11 by 11 picture leaves borders of 5, hence three by three
    // parts. At a height of 200 the middle row stretches to 190.
    Ptr<NineSlice> bar = NineSlice::create("bar.png", Rect(5, 5, 1, 1));
    bar->setContentSize({11, 200});
    s->addChild(bar.get());
    w.run(s.get());
    w.frame();
    ASSERT_EQ(w.renderer().batches().size(), 2u);
    EXPECT_EQ(w.renderer().batches()[0].quads, 50u);
    EXPECT_EQ(w.renderer().batches()[1].quads, 9u);
    EXPECT_EQ(w.renderer().drawCalls(), 2);
}

TEST(Sprite, FrameAnimationShowsEachPictureAndCanRestoreTheFirst) {
    TestWorld w;
    for (int i = 1; i <= 3; ++i) w.addPicture("f_" + std::to_string(i) + ".png", 10 * i, 10);
    Ptr<Scene> s = Scene::create();
    Ptr<Sprite> sp = Sprite::create("f_1.png");
    s->addChild(sp.get());
    w.run(s.get());
    // A first number above the last counts down.
    auto files = Animation::numberedFiles("f_%d.png", 3, 1);
    EXPECT_EQ(files, (std::vector<std::string>{"f_3.png", "f_2.png", "f_1.png"}));
    Ptr<Animation> anim = Animation::create(Animation::numberedFiles("f_%d.png", 1, 3), 0.5f, true);
    sp->runAction(Animate::create(anim.get()).get());
    w.advance(0.5);
    EXPECT_EQ(sp->pictureName(), "f_2.png");
    w.advance(0.5);
    EXPECT_EQ(sp->pictureName(), "f_3.png");
    // This ends the third half second, and the true given to create brings back f_1.png instead of
    // leaving f_3.png.
    w.advance(0.5);
    EXPECT_EQ(sp->pictureName(), "f_1.png");
}

// A factory's Ptr never turns into a raw pointer by itself: the temporary would
// release the node before the raw pointer is first used.
static_assert(!std::is_convertible_v<eng::Ptr<eng::Sprite>, eng::Node*>);
static_assert(!std::is_convertible_v<eng::Ptr<eng::Sprite>, eng::Sprite*>);

TEST(Director, AFrameInWhichNothingOnScreenChangedIsNotDrawn) {
    TestWorld w;
    w.addPicture("dot.png", 10, 10);
    Ptr<Scene> scene = Scene::create();
    Ptr<Sprite> s = Sprite::create("dot.png");
    scene->addChild(s.get());
    w.run(scene.get());
    Director& d = Director::get();
    d.setSkipUnchangedFrames(true);
    // The first frame may draw the newly run scene; the second has nothing new and must be
    // skipped.
    w.frame();
    w.frame();
    EXPECT_FALSE(d.lastFrameDrawn());
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"opacity", [&] { s->setOpacity(100); }},
        {"picture flipped", [&] { s->setFlippedX(true); }},
        {"a child added", [&] { scene->addChild(Node::create().get()); }},
        {"a child removed", [&] { s->removeFromParent(); }},
        {"a letterbox", [&] { d.setViewport(Rect(0, 10, 768, 1004)); }},
    };
    // Each change must cause one drawn frame and then skipping again. The order counts: the
    // sprite's own changes come before its removal, as off the tree they would alter nothing on
    // screen.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        w.frame();
        EXPECT_TRUE(d.lastFrameDrawn());
        w.frame();
        EXPECT_FALSE(d.lastFrameDrawn());
    }
    scene->addChild(s.get());
    s->runAction(MoveBy::create(0.5f, {10, 0}));
    w.advance(0.25);
    EXPECT_TRUE(d.lastFrameDrawn());  // moving
    w.advance(0.5);
    w.frame();
    EXPECT_FALSE(d.lastFrameDrawn());  // arrived
}
