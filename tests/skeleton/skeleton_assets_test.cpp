// The title screen's princess from the shipped files, placed as the title places her.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/layer.h"
#include "tests/skeleton/skeleton_fixtures.h"

using namespace eng;
using namespace skeleton_test;
using eng::testing::TestWorld;

// Loads the shipped skeleton, puts it in a running scene at the title's position and scale, then
// compares two views of the same pose: the corners the node reports and the quads the renderer
// receives. Slots with nothing to show report no corners, so counting those that do gives the
// expected quad count. The position check comes last, so it sees the pose reached by the final
// time step.
TEST(SkeletonAssets, ThePrincessLoadsPlaysAndDrawsOneBatchPerPage) {
    ASSERT_TRUE(std::filesystem::exists(eng::testing::assetsDir() + "/Moonpetal_Glow.json"));
    TestWorld w;
    Ptr<SkeletonNode> n = SkeletonNode::create("Moonpetal_Glow.json", "Moonpetal_Glow.atlas", 1.0f);
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->setSkin("animation"));
    EXPECT_TRUE(n->setAnimation(2, "animation", true));
    EXPECT_GT(n->animationDuration("animation").value_or(0), 0);
    n->setPosition(384, -1000);
    n->setScale(1, 0.85f);
    Ptr<Scene> scene = Scene::create();
    scene->addChild(n, 2);
    w.run(scene);
    n->setPosition(380, -300);

    // Several moments of the loop, the last past its end.
    double at = 0;
    // These are steps, not times: they add up to 0, 1.3, 2.3 and 6.3 seconds, which is what the
    // trace prints.
    for (double step : {0.0, 1.3, 1.0, 4.0}) {
        w.advance(step);
        at += step;
        SCOPED_TRACE(at);
        size_t drawn = 0;
        for (const SlotData& s : n->data().slots) drawn += n->slotCorners(s.name).has_value();
        EXPECT_GT(drawn, 0u);
        const auto& batches = w.renderer().batches();
        ASSERT_EQ(batches.size(), 1u) << "the princess is on one atlas page";
        EXPECT_EQ(batches[0].quads, drawn);
    }
    // She stands on the screen, under the title.
    for (const SlotData& s : n->data().slots)
        if (auto c = n->slotCorners(s.name))
            for (Vec2 p : *c) {
                Vec2 q = n->convertToWorldSpace(p);
                EXPECT_GT(q.x, 0) << s.name;
                EXPECT_LT(q.x, 768) << s.name;
                EXPECT_GT(q.y, 0) << s.name;
                EXPECT_LT(q.y, 810) << s.name;
            }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(w.logs().empty()) << w.logs().front();
}
