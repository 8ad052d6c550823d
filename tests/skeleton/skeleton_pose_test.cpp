// Posing the two-bone skeleton: world transforms, picture corners, the file's
// turning sense, load scale, key interpolation, looping and tracks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/layer.h"
#include "tests/skeleton/skeleton_fixtures.h"

using namespace eng;
using namespace skeleton_test;
using eng::testing::TestWorld;

namespace {

// Poses the fixture by playing animations and compares bone transforms and slot corners with
// values worked out by hand. Most tests call play(), which updates the node directly without a
// scene, and one lets a running scene do the updates. Setting or clearing a track shows in the
// pose at once, so some checks follow such a call with no update between. Angles come either from
// turnOf(), counter-clockwise positive, or from a bone's rotation field, which has the opposite
// sign.
constexpr float kHalf = 0.70710678f;  // cos 45 = sin 45

// Advances in exact binary steps so key times are hit without drift.
void play(SkeletonNode& n, float seconds) {
    // 0.125 is a power of two, so the running sum stays exact: 0.5 seconds is four updates. A
    // length that is not a multiple ends with a shorter step, and zero makes no update.
    for (float t = 0; t < seconds; t += 0.125f) n.update(std::min(0.125f, seconds - t));
}

// The bone's counter-clockwise turn in the file's sense, read off its matrix.
float turnOf(const SkeletonNode& n, const char* bone) {
    // (a, b) is where the matrix sends the x axis, so its angle is the turn, between -180 and 180.
    // The bone must exist, as the result is dereferenced unchecked.
    Affine m = n.boneWorld(bone)->transform;
    return radToDeg(std::atan2(m.b, m.a));
}

}  // namespace

TEST(SkeletonPose, HalfwayThroughATurnInARunningScene) {
    TestWorld w;
    Ptr<SkeletonNode> n = load(w);
    ASSERT_TRUE(n);
    ASSERT_TRUE(n->setAnimation(0, "wave", true));
    Ptr<Scene> scene = Scene::create();
    scene->addChild(n);
    w.run(scene);
    w.advance(0.5);  // the node's own per-frame update turns root 45 degrees

    auto arm = n->boneWorld("arm");
    ASSERT_TRUE(arm);
    expectNear(arm->position, {100 * kHalf, 100 * kHalf});
    EXPECT_NEAR(arm->rotation, -45, 1e-2);  // counter-clockwise reads as a negative node rotation
    EXPECT_NEAR(arm->scaleX, 1, 1e-4);
    EXPECT_NEAR(arm->scaleY, 1, 1e-4);
    EXPECT_NEAR(n->boneWorld("root")->rotation, -45, 1e-2);

    const float c = kHalf;
    // A point (x, y) turned by 45 degrees lands at (xc - yc, xc + yc). The corner (-20, -10)
    // therefore becomes (-20c + 10c, -20c - 10c).
    expectCorners(n->slotCorners("body"), {Vec2{-20 * c + 10 * c, -20 * c - 10 * c}, Vec2{20 * c + 10 * c, 20 * c - 10 * c},
                                           Vec2{-20 * c - 10 * c, -20 * c + 10 * c}, Vec2{20 * c - 10 * c, 20 * c + 10 * c}});
    // The arm's origin after the turn. The hand is 20 wide and centred 10 along the arm, so its
    // left edge sits on this origin and its unturned offsets are (0, -5), (20, -5), (0, 5) and
    // (20, 5).
    const Vec2 o{100 * c, 100 * c};
    expectCorners(n->slotCorners("hand"), {o + Vec2{5 * c, -5 * c}, o + Vec2{20 * c + 5 * c, 20 * c - 5 * c},
                                           o + Vec2{-5 * c, 5 * c}, o + Vec2{20 * c - 5 * c, 20 * c + 5 * c}});
    EXPECT_TRUE(w.logs().empty()) << w.logs().front();
}

TEST(SkeletonPose, ACounterClockwiseQuarterTurnLiftsTheArmUp) {
    TestWorld w;
    Ptr<SkeletonNode> n = load(w);
    ASSERT_TRUE(n);
    // It must not loop: at exactly 1 second a loop wraps to the first key and the turn would read
    // 0 instead of 90.
    n->setAnimation(0, "wave", false);
    play(*n, 1.0f);
    auto arm = n->boneWorld("arm");
    expectNear(arm->position, {0, 100});
    EXPECT_NEAR(arm->rotation, -90, 1e-3);
    // The hand's bottom-left corner was (100, -5): a quarter turn left puts it at (5, 100).
    expectNear(n->slotCorners("hand")->at(0), {5, 100});
}

TEST(SkeletonPose, LoadScaleScalesPositionsSizesAndMoves) {
    TestWorld w;
    Json j = twoBoneJson();
    j["animations"]["glide"] = Json::parse(R"({"bones": {"arm": {"translate": [
        {"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 40, "y": 20}]}}})");
    Ptr<SkeletonNode> n = load(w, j, twoBoneAtlas(), 0.5f);
    ASSERT_TRUE(n);
    expectCorners(n->slotCorners("hand"), {Vec2{50, -2.5f}, Vec2{60, -2.5f}, Vec2{50, 2.5f}, Vec2{60, 2.5f}});
    n->setAnimation(0, "glide", false);
    play(*n, 1.0f);
    // The load scale applies to the bone's offset and to the keyed move: 100 * 0.5 + 40 * 0.5 = 70
    // across and 20 * 0.5 = 10 up.
    expectNear(n->boneWorld("arm")->position, {70, 10});
}

TEST(SkeletonPose, LoopingWrapsAndAOneShotHoldsItsLastKey) {
    struct Case {
        bool loop;
        float seconds, turn;
    };
    // The turn grows 90 degrees a second. Looping, 1.25 s wraps to 0.25 s and gives 22.5, 2.5 s
    // wraps to 0.5 s and gives 45, and exactly 1 s is already back at 0. Without looping, times
    // past the end stay at 90.
    const Case cases[] = {
        {true, 0.25f, 22.5f}, {true, 1.25f, 22.5f}, {true, 2.5f, 45}, {true, 1.0f, 0},
        {false, 0.25f, 22.5f}, {false, 1.25f, 90}, {false, 7.0f, 90},
    };
    TestWorld w;
    Ptr<SkeletonNode> n = load(w);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->animationDuration("wave"), 1.0f);
    EXPECT_FALSE(n->animationDuration("nope"));
    for (const Case& c : cases) {
        SCOPED_TRACE((c.loop ? "loop " : "once ") + std::to_string(c.seconds));
        n->setAnimation(0, "wave", c.loop);
        play(*n, c.seconds);
        // remainder() folds the difference into -180 to 180, so turns a whole circle apart, such
        // as 0 and 360, count as equal.
        EXPECT_NEAR(std::remainder(turnOf(*n, "root") - c.turn, 360.f), 0, 1e-3);
    }
}

TEST(SkeletonPose, KeysInterpolateLinearlyUnlessStepped) {
    TestWorld w;
    Json j = twoBoneJson();
    j["bones"][1]["scaleX"] = 2;  // keyed scale multiplies this
    // Builds an animation with two keys for both move and scale. The curve sits on the first key
    // because it governs the span from that key to the next, and null leaves it out, which means
    // linear.
    auto slide = [](const Json& curve) {
        Json first = {{"time", 0}, {"x", 0}, {"y", 0}}, firstScale = {{"time", 0}, {"x", 1}, {"y", 1}};
        if (!curve.is_null()) first["curve"] = firstScale["curve"] = curve;
        return Json{{"bones", {{"arm", {{"translate", {first, {{"time", 1}, {"x", 40}, {"y", 20}}}},
                                        {"scale", {firstScale, {{"time", 1}, {"x", 3}, {"y", 0.5}}}}}}}}};
    };
    j["animations"]["linear"] = slide(nullptr);
    j["animations"]["stepped"] = slide("stepped");
    j["animations"]["bezier"] = slide(Json::array({0.25, 0, 0.75, 1}));  // plays as a straight line
    Ptr<SkeletonNode> n = load(w, j);
    ASSERT_TRUE(n);
    struct Case {
        const char* anim;
        float seconds;
        Vec2 position, scale;
    };
    // Moves add to the arm's x of 100 and scales multiply its scaleX of 2. Halfway, 100 + 20 = 120
    // and 2 * 2 = 4. A stepped key holds its values through 0.875 s and jumps at 1 s, to 100 + 40
    // = 140 and 2 * 3 = 6.
    const Case cases[] = {
        {"linear", 0.5f, {120, 10}, {4, 0.75f}},
        {"bezier", 0.5f, {120, 10}, {4, 0.75f}},
        {"stepped", 0.5f, {100, 0}, {2, 1}},
        {"stepped", 0.875f, {100, 0}, {2, 1}},
        {"stepped", 1.0f, {140, 20}, {6, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.anim) + " at " + std::to_string(c.seconds));
        n->setAnimation(0, c.anim, false);
        play(*n, c.seconds);
        auto arm = n->boneWorld("arm");
        expectNear(arm->position, c.position);
        EXPECT_NEAR(arm->scaleX, c.scale.x, 1e-4);
        EXPECT_NEAR(arm->scaleY, c.scale.y, 1e-4);
    }
}

TEST(SkeletonPose, RotationTakesTheShortWayBetweenKeys) {
    struct Case {
        float from, to, halfway;
    };
    // From 350 to 10 the short way is +20 through zero, so halfway is 360, the same as 0. From 0
    // to 270 it is -90, so halfway is -45. From -170 to 170 it is -20, and halfway is -180, which
    // equals 180.
    const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 270, -45}, {0, 90, 45}, {-170, 170, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        TestWorld w;
        Json j = twoBoneJson();
        // The first key spells its turn "angle" and the second "value", so both names have to be
        // read for the halfway turn to come out right.
        j["animations"]["wave"]["bones"]["root"]["rotate"] =
            Json::array({{{"time", 0}, {"angle", c.from}}, {{"time", 1}, {"value", c.to}}});
        Ptr<SkeletonNode> n = load(w, j);
        ASSERT_TRUE(n);
        n->setAnimation(0, "wave", false);
        play(*n, 0.5f);
        EXPECT_NEAR(std::remainder(turnOf(*n, "root") - c.halfway, 360.f), 0, 1e-3);
    }
}

TEST(SkeletonPose, HigherTracksOverrideLowerOnesWhereTheyOverlap) {
    TestWorld w;
    Json j = twoBoneJson();
    j["animations"]["hold"] = Json::parse(R"({"bones": {"root": {"rotate": [{"time": 0, "angle": 10}]}}})");
    j["animations"]["glide"] = Json::parse(R"({"bones": {"arm": {"translate": [
        {"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 40, "y": 0}]}}})");
    Ptr<SkeletonNode> n = load(w, j);
    ASSERT_TRUE(n);
    // Set out of order: the track number decides, not the order of the calls.
    n->setAnimation(2, "hold", true);
    n->setAnimation(1, "glide", true);
    n->setAnimation(0, "wave", true);
    play(*n, 0.5f);
    EXPECT_NEAR(turnOf(*n, "root"), 10, 1e-3);
    // Turning root does not change the arm's distance from the origin, so this length isolates the
    // move: 100 plus half of 40 is 120.
    EXPECT_NEAR(n->boneWorld("arm")->transform.apply({0, 0}).length(), 120, 1e-3);  // glide still applies

    n->clearTrack(2);
    // Track 0 kept its time while it was overridden, so wave appears at its 0.5 s turn of 45
    // degrees rather than from its start.
    EXPECT_NEAR(turnOf(*n, "root"), 45, 1e-3);
    n->setAnimation(2, "wave", true);
    n->setAnimation(0, "hold", true);
    EXPECT_NEAR(turnOf(*n, "root"), 0, 1e-3);  // wave's first key, over hold

    // A name that is not found empties the track instead of leaving the earlier animation on it,
    // which is why the lower track becomes visible.
    EXPECT_FALSE(n->setAnimation(2, "nope", true));
    EXPECT_EQ(n->animationOn(2), "");
    EXPECT_EQ(linesWith(w, "nope"), 1u);
    EXPECT_NEAR(turnOf(*n, "root"), 10, 1e-3);  // hold, on track 0, shows again
}
