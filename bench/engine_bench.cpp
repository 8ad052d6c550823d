// One frame's update of a busy scene: 1,000 nodes running a move and a rotate
// for ever, plus 300 scheduled callbacks, on the null renderer.
#include <benchmark/benchmark.h>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "engine/testing/test_world.h"

using namespace eng;

static void BM_FrameUpdate(benchmark::State& state) {
    testing::TestWorld w;
    w.addPicture("dot.png", 8, 8);
    Ptr<Scene> s = Scene::create();
    const int nodes = 1000, timers = 300;
    for (int i = 0; i < nodes; ++i) {
        Ptr<Sprite> n = Sprite::create("dot.png");
        n->setPosition(float(i % 768), float(i % 1024));
        n->runAction(RepeatForever::create(seq(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0}))).get());
        n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)).get());
        s->addChild(n.get());
    }
    int ticks = 0;
    for (int i = 0; i < timers; ++i)
        s->schedule("t" + std::to_string(i), [&](float) { ++ticks; }, 0.1f * float(i % 5));
    w.run(s.get());
    for (auto _ : state) w.frame();
    benchmark::DoNotOptimize(ticks);
    // Seconds per node per frame; printed in nanoseconds by the reporter's unit.
    state.counters["per_node"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);
