// Timers: one-shots waiting for their node to run, rescheduling, cancelling.
#include <gtest/gtest.h>

#include <thread>

#include "engine/director/game_thread.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::TestWorld;

TEST(Scheduler, OneShotDuringBuildFiresOnceTheSceneRuns) {
    TestWorld w;
    Ptr<Scene> s = Scene::create();
    int fired = 0;
    s->scheduleOnce("later", [&](float) { ++fired; }, 0.5f);
    w.advance(1.0);  // not running yet: nothing counts
    EXPECT_EQ(fired, 0);
    w.run(s.get());
    w.advance(0.5 - 1.0 / 60);
    EXPECT_EQ(fired, 0);
    w.frame();
    EXPECT_EQ(fired, 1);
    w.advance(2.0);
    EXPECT_EQ(fired, 1);
}

TEST(Scheduler, SchedulingAgainOnlyUpdatesTheInterval) {
    TestWorld w;
    Ptr<Scene> s = Scene::create();
    w.run(s.get());
    int a = 0, b = 0;
    s->schedule("tick", [&](float) { ++a; }, 0.5f);
    s->schedule("tick", [&](float) { ++b; }, 0.25f);
    w.advance(1.0);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 0);
}

TEST(Scheduler, CancellingAndSchedulingInsideACallbackIsSafe) {
    TestWorld w;
    Ptr<Scene> s = Scene::create();
    w.run(s.get());
    int ticks = 0, second = 0;
    s->schedule("tick", [&](float) {
        ++ticks;
        s->unschedule("tick");
        s->scheduleOnce("next", [&](float) { ++second; }, 0.1f);
    }, 0.1f);
    w.advance(1.0);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(second, 1);
}

TEST(Scheduler, RepeatCountAndUpdateAndRemovalWithCleanup) {
    TestWorld w;
    Ptr<Scene> s = Scene::create();
    struct Counter : Node {
        int n = 0;
        void update(float) override { ++n; }
    };
    Ptr<Counter> c = make<Counter>();
    s->addChild(c.get());
    w.run(s.get());
    c->scheduleUpdate();
    int fires = 0;
    c->schedule("r", [&](float) { ++fires; }, 0.1f, 2);  // first fire plus two repeats
    w.advance(1.0);
    EXPECT_EQ(c->n, 60);
    EXPECT_EQ(fires, 3);
    c->schedule("again", [&](float) { ++fires; }, 0.1f);
    s->removeChild(c.get(), true);  // clean-up stops its timers
    s->addChild(c.get());
    w.advance(1.0);
    EXPECT_EQ(fires, 3);
    EXPECT_EQ(c->n, 60);
}

// Work handed over from another thread runs on the frames' thread, in order, at
// the start of the next frame; on the frames' thread itself it runs at once.
TEST(GameThread, WorkFromAnotherThreadWaitsForTheNextFrame) {
    TestWorld w;
    w.run(Scene::create());
    GameThread& g = GameThread::shared();
    g.bindToThisThread();
    std::vector<int> order;
    std::thread::id ranOn;
    std::thread host([&] {
        g.runOrPost([&] { order.push_back(1); ranOn = std::this_thread::get_id(); });
        g.runOrPost([&] { order.push_back(2); });
    });
    host.join();
    EXPECT_TRUE(order.empty());
    g.runOrPost([&] { order.push_back(0); });  // on the frames' thread: at once
    w.frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    g.reset();
}
