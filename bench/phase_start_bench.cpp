// A phase's start as a child meets it on the desktop: a tap on the phase
// selection builds the phase's scene and the round fade (1.5 s) brings it in.
// On the real GL renderer (offscreen), with the picture cache emptied first as
// on a first visit. Each iteration reports the longest frame from the one that
// builds the scene to half a second after the fade (manual time); the frame
// that builds it is a counter of its own, and the making of the scene in it. Frames are 1/60 s on the game's
// clock, each timed through glFinish.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "app/scenes.h"
#include "app/transition_round_fade.h"
#include "bench/offscreen_gl.h"
#include "engine/base/background.h"
#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "tests/support/game_world.h"

namespace {

using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_PhaseStart(benchmark::State& st, int phase) {
    OffscreenRenderer gl("phase start");
    if (!gl.error.empty()) {
        st.SkipWithError(gl.error.c_str());
        return;
    }
    GameWorld w;
    auto& d = eng::Director::get();
    d.setRenderer(gl.renderer.get());
    double build = 0, buildCpu = 0, building = 0, longest = 0;
    for (auto _ : st) {
        w.run(app::makeScene(app::Screen::PhaseSelection));
        w.advance(0.5);
        eng::TextureCache::shared().clear();
        while (!eng::backgroundIdle(eng::Lane::Pictures)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        gl.api.Finish();
        auto t0 = Clock::now();
        const double cpu0 = threadCpuMs();
        eng::Ptr<eng::Scene> next = app::makePhaseScene(phase);
        d.replaceScene(TransitionRoundFade::create(1.5f, next.get()));
        building += ms(t0, Clock::now());
        w.frame();
        gl.api.Finish();
        double worst = ms(t0, Clock::now());
        build += worst;
        buildCpu += threadCpuMs() - cpu0;
        for (int i = 0; i < w.framesFor(2.0); ++i) {
            auto t = Clock::now();
            w.frame();
            gl.api.Finish();
            worst = std::max(worst, ms(t, Clock::now()));
        }
        longest += worst;
        st.SetIterationTime(worst / 1000);
    }
    st.counters["build_frame_ms"] = build / double(st.iterations());
    // The game thread's own CPU in it: the rest is waiting (for decodes, the driver) or other threads' turn.
    st.counters["build_frame_cpu_ms"] = buildCpu / double(st.iterations());
    // Of which making the scene (its nodes, headers read, definitions parsed).
    st.counters["scene_ms"] = building / double(st.iterations());
    st.counters["longest_frame_ms"] = longest / double(st.iterations());
    d.setRenderer(nullptr);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PhaseStart, salon, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PhaseStart, spa, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PhaseStart, makeup, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PhaseStart, dressup, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
