// A tap on the princess's face: what counts as a tap, once a second, and the
// giggle that never talks over a voice line.
#include <gtest/gtest.h>

#include "engine/audio/effect_rules.h"
#include "engine/testing/test_world.h"
#include "phases/common/face_tap.h"

using namespace eng;
using eng::testing::TestWorld;

namespace {
struct FaceTapTest : ::testing::Test {
    TestWorld w;
    Ptr<Scene> scene = Scene::create();
    Ptr<Node> figure = Node::create();
    FaceTap tap;
    const Rect face = FaceTap::faceAround({300, 500}, {400, 500});
    void SetUp() override {
        scene->addChild(figure.get());
        figure->setPosition(50, 60);
        w.run(scene.get());
        EffectRules::shared().setSound("a line.mp3", 2.0f, true);
    }
    bool touch(Vec2 from, Vec2 to, bool free = true) {
        tap.began(from, free);
        tap.moved(to);
        return tap.ended(to, face, figure.get());
    }
    size_t giggles() { return w.audio().effects(FaceTap::kGiggle).size(); }
};
}  // namespace

TEST_F(FaceTapTest, OnlyAFreeTapOnTheFaceAnswers) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool free, answers;
    } cases[] = {
        {"a tap between the eyes", {350, 500}, {352, 503}, true, true},
        {"a tap on the chin", {350, 390}, {350, 390}, true, true},
        {"a drag across the face", {320, 480}, {340, 480}, true, false},
        {"a touch a button took", {350, 500}, {350, 500}, false, false},
        {"a tap on the shoulder", {350, 300}, {350, 300}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.advance(1.1);
        w.audio().clear();
        EXPECT_EQ(touch(c.from, c.to, c.free), c.answers);
        EXPECT_EQ(giggles(), c.answers ? 1u : 0u);
    }
}

TEST_F(FaceTapTest, OnceASecondNeverOverAVoiceLineAndSheLandsWhereSheStood) {
    EXPECT_TRUE(touch({350, 500}, {350, 500}));
    EXPECT_FALSE(touch({350, 500}, {350, 500}));  // 0 s later
    w.advance(0.5);
    EXPECT_FALSE(touch({350, 500}, {350, 500}));
    w.advance(0.55);
    EXPECT_EQ(figure->position(), Vec2(50, 60));
    EXPECT_TRUE(touch({350, 500}, {350, 500}));
    EXPECT_EQ(giggles(), 2u);
    // The giggle is itself a voice line: said over nothing, and a line being
    // said leaves the tap the hop alone.
    EXPECT_TRUE(EffectRules::shared().isVoice(FaceTap::kGiggle));
    w.advance(1.1);
    EffectRules::shared().play("a line.mp3");
    EXPECT_TRUE(touch({350, 500}, {350, 500}));
    EXPECT_EQ(giggles(), 2u);
    w.advance(0.2);
    EXPECT_GT(figure->position().y, 60.0f);  // in the air
    w.advance(0.8);
    EXPECT_EQ(figure->position(), Vec2(50, 60));
}
