// Action timing and end values on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/ease.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::TestWorld;

namespace {
struct ActionsTest : ::testing::Test {
    TestWorld w;
    Ptr<Scene> scene = Scene::create();
    Ptr<Node> node = Node::create();
    // An action advances only on a node in a running scene, so the shared node is attached and the
    // scene started before each test.
    void SetUp() override {
        scene->addChild(node.get());
        w.run(scene.get());
    }
};
}  // namespace

TEST_F(ActionsTest, SequenceOfTenStepsEndsExactlyAtOneSecond) {
    std::vector<Ptr<Action>> steps;
    // A tenth of a second has no exact float value, so ten steps could add up to slightly more
    // than a second and finish a frame late. The clock stops one frame short, where the callback
    // must not have run, and the next frame must finish everything.
    for (int i = 0; i < 10; ++i) steps.push_back(MoveBy::create(0.1f, {10, 0}));
    bool done = false;
    steps.push_back(CallFunc::create([&] { done = true; }));
    node->runAction(Sequence::create(steps).get());
    w.advance(1.0 - 1.0 / 60);
    EXPECT_FALSE(done);
    w.frame();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(node->x(), 100.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, LeftoverTimeCarriesIntoTheNextStep) {
    // One 0.25 s frame runs a 0.1 s move whole and 0.15 s of the next.
    node->runAction(seq(MoveTo::create(0.1f, {100, 0}), MoveTo::create(0.3f, {100, 100})).get());
    // The second move gets 0.15 s of its 0.3 s, so it stands halfway at y = 50. Dropping the
    // leftover would leave y at 0.
    w.frame(0.25f);
    EXPECT_FLOAT_EQ(node->x(), 100.0f);
    EXPECT_NEAR(node->y(), 50.0f, 1e-3);
}

TEST_F(ActionsTest, SpawnLastsAsItsLongestPart) {
    int calls = 0;
    node->runAction(seq(spawn(MoveTo::create(0.5f, {50, 0}), ScaleTo::create(1.0f, 2.0f)),
                        CallFunc::create([&] { ++calls; }))
                        .get());
    // The move is finished at this point but the scaling is not, so the callback behind the pair
    // must still be waiting.
    w.advance(0.5);
    EXPECT_FLOAT_EQ(node->x(), 50.0f);
    EXPECT_EQ(calls, 0);
    w.advance(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
}

TEST_F(ActionsTest, RepeatCountsAndRepeatForeverOfInstantsCannotHang) {
    int a = 0, b = 0;
    node->runAction(Repeat::create(seq(DelayTime::create(0.1f), CallFunc::create([&] { ++a; })), 3).get());
    // An instant action uses up no time, so a loop that repeated until the frame's time was spent
    // would never return.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++b; })).get());
    w.advance(1.0);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 60);  // once a frame, never a spin
    // The counted repeat ended after 0.3 s and removed itself, which leaves the endless one.
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionsTest, EasingsStartAndEndExactly) {
    using F = float (*)(float);
    // The lambdas capture nothing, so they convert to plain function pointers. They fix the rate
    // or period and let every curve be called with time alone.
    F curves[] = {[](float t) { return easing::easeInOut(t, 2); },  easing::backIn,  easing::backOut,
                  easing::backInOut, [](float t) { return easing::elasticIn(t, 0.3f); },
                  [](float t) { return easing::elasticOut(t, 0.3f); },
                  [](float t) { return easing::elasticInOut(t, 0.45f); }};
    for (F f : curves) {
        EXPECT_NEAR(f(0), 0.0f, 1e-6);
        EXPECT_NEAR(f(1), 1.0f, 1e-6);
    }
    node->runAction(EaseBackInOut::create(MoveTo::create(1.0f, {380, -300})).get());
    w.advance(1.0);
    // The comparison is exact: a move must end on its target itself and not on a rounded product
    // of curve and distance.
    EXPECT_EQ(node->position(), Vec2(380, -300));
}

// Each curve at a few times, overshoot and undershoot included (values from the
// curves' closed forms, worked out by hand to four places).
TEST_F(ActionsTest, EasingCurvesFollowTheirShape) {
    using F = float (*)(float);
    // The rows can be checked against each other: an out curve is its in curve turned round, so
    // backOut at 0.1 is 1 - 0.5912 = 0.4088, where 0.5912 is backIn at 0.9.
    struct Row {
        const char* name;
        F f;
        float at[5];  // t = 0.1, 0.25, 0.5, 0.75, 0.9
    };
    const float times[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    const Row rows[] = {
        {"easeInOut 2", [](float t) { return easing::easeInOut(t, 2); }, {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
        {"backIn", easing::backIn, {-0.0143f, -0.0641f, -0.0877f, 0.1826f, 0.5912f}},
        {"backOut", easing::backOut, {0.4088f, 0.8174f, 1.0877f, 1.0641f, 1.0143f}},
        {"backInOut", easing::backInOut, {-0.0375f, -0.0997f, 0.5f, 1.0997f, 1.0375f}},
        {"elasticIn", [](float t) { return easing::elasticIn(t, 0.3f); }, {0.002f, -0.0055f, -0.0156f, 0.0884f, -0.25f}},
        {"elasticOut", [](float t) { return easing::elasticOut(t, 0.3f); }, {1.25f, 0.9116f, 1.0156f, 1.0055f, 0.998f}},
        {"elasticInOut", [](float t) { return easing::elasticInOut(t, 0.45f); }, {0.0003f, 0.012f, 0.5f, 0.988f, 0.9997f}},
    };
    for (const Row& r : rows)
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(r.f(times[i]), r.at[i], 2e-4) << r.name << " at " << times[i];
}

// A back-out move carries the sprite about a tenth past its target and settles
// exactly on it; a scale does the same.
TEST_F(ActionsTest, BackOutMoveOvershootsThenLandsExactly) {
    node->setPosition({0, 50});
    node->runAction(EaseBackOut::create(MoveTo::create(1.0f, {100, 50})).get());
    node->runAction(EaseBackOut::create(ScaleTo::create(1.0f, 2.0f, 2.0f)).get());
    float furthest = 0;
    for (int f = 1; f <= 60; ++f) {
        w.frame();
        furthest = std::max(furthest, node->position().x);
        // Halfway through, the curve stands at 1.0877. The move of 100 is then at 108.77, and the
        // scale, going from 1 to 2, is at 2.0877.
        if (f == 30) {
            EXPECT_NEAR(node->position().x, 108.77f, 0.05f);
            EXPECT_NEAR(node->scaleX(), 1.0f + 1.0877f, 0.001f);
        }
    }
    EXPECT_NEAR(furthest, 110.0f, 0.05f);
    EXPECT_EQ(node->position(), Vec2(100, 50));
    EXPECT_EQ(node->scaleX(), 2.0f);
    // Start and target share this height, so the overshoot must not show on an axis with no
    // distance to cover.
    EXPECT_EQ(node->position().y, 50.0f);
}

TEST_F(ActionsTest, StoppingAndCounting) {
    Action* a = node->runAction(RotateBy::create(1.0f, 90).get());
    node->runAction(FadeTo::create(1.0f, 0).get());
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    w.advance(0.5);
    // Half of a 90 degree turn is done when it is stopped. Stopping neither finishes nor undoes
    // it, so the angle stays at 45, and the fade goes on running.
    node->stopAction(a);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_NEAR(node->rotation(), 45.0f, 1e-3);
}

TEST_F(ActionsTest, ACallbackMayStopItsOwnNodeOrRemoveIt) {
    int after = 0;
    // The first callback stops the sequence it belongs to. The second would be due in the same
    // frame, so the sequence must notice the stop before going on to its next step.
    node->runAction(seq(CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; })).get());
    w.frame();
    EXPECT_EQ(after, 0);
    Node* raw = node.get();
    // The raw pointer is captured because the fixture's own reference is cleared before the
    // callback runs. Removal then drops the last reference held outside the running action, and
    // the frame must still finish properly.
    node->runAction(CallFunc::create([raw] { raw->removeFromParent(); }).get());
    node = nullptr;  // the scene holds the last reference
    w.frame();
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(ActionsTest, RotateToGoesTheShortWayAndJumpsLand) {
    node->setRotation(350);
    node->runAction(RotateTo::create(0.5f, 10).get());
    w.advance(0.25);
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. The long way back
    // would be at 180.
    EXPECT_NEAR(node->rotation(), 360.0f, 0.5f);
    w.advance(0.25);
    EXPECT_FLOAT_EQ(node->rotation(), 10.0f);  // the target itself, not 370

    node->setPosition(0, 0);
    node->runAction(JumpBy::create(0.5f, {0, 0}, 100, 2).get());
    // Two jumps in 0.5 s take 0.25 s each, so the first one peaks at 0.125 s.
    w.advance(0.125);
    EXPECT_NEAR(node->y(), 100.0f, 1.0f);  // top of the first jump
    w.advance(0.375);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

TEST_F(ActionsTest, BlinkRestoresVisibilityAndTintEndsOnTarget) {
    node->runAction(Blink::create(1.0f, 5).get());
    node->runAction(TintTo::create(0.3f, {10, 20, 30}).get());
    w.advance(0.55);
    w.advance(0.45);
    // A blink hides and shows the node in turn, so its end must set visibility back whatever the
    // last phase was. The tint ended long before, at 0.3 s.
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->color(), Color3B(10, 20, 30));
}

TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsNotRunning) {
    Ptr<Node> loose = Node::create();
    loose->runAction(MoveTo::create(0.5f, {10, 10}).get());
    // This second must not count towards the move. Once the node joins the running scene, the move
    // still needs its full 0.5 s.
    w.advance(1.0);
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    scene->addChild(loose.get());
    w.advance(0.5);
    EXPECT_EQ(loose->position(), Vec2(10, 10));
}
