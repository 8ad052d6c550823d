// The launch against a minimal SDL2 + GL ES 2 program, paired: each sample is a
// fresh process, the programs take turns, and each reports its main thread's
// CPU from its start to its first frame handed to the driver. The minimal
// program opens the video system, an offscreen GL ES 2 window and its context,
// clears and swaps. The game does the same, then starts its renderer, audio
// (dummy device) and text engines, launches and draws its first frame (the
// splash). "warm-up first" is the game with the renderer's whole warm-up run
// before that frame, as a launch that builds every pipeline up front would.
// MESA_SHADER_CACHE_DISABLE=true makes every sample cold.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "bench/samples.h"
#include "bench/offscreen_gl.h"
#include "engine/director/director.h"
#include "engine/text/text_engine.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/ttf_text.h"
#include "tests/support/game_world.h"

namespace {

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

enum class Program { Minimal, Game, GameWarmFirst };

// Main-thread CPU at each step of the launch, for where the first frame's time goes.
constexpr int kSteps = 8;
const char* const kStepNames[kSteps] = {"window and context", "renderer", "world", "audio", "text",
                                        "launch",             "first frame", "swap"};

struct Sample {
    double ms = -1;  // to the first frame handed to the driver; -1: it never came
    double steps[kSteps] = {};
};

// Runs in the child: the milliseconds of main-thread CPU to the first frame.
Sample firstFrame(Program p) {
    Sample out;
    const double t0 = threadCpuMs();
    int step = 0;
    auto mark = [&] { out.steps[step++] = threadCpuMs() - t0; };
    SDL_Window* win = nullptr;
    SDL_GLContext ctx = nullptr;
    std::string error;
    if (!openOffscreenGl(768, 1024, "launch", win, ctx, error)) return out;
    mark();
    if (p == Program::Minimal) {
        plat::GlApi gl;
        if (!gl.load(&SDL_GL_GetProcAddress, nullptr)) return out;
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(win);
        out.ms = threadCpuMs() - t0;
        return out;
    }
    static plat::GlRenderer renderer;  // never torn down: the child leaves at once
    if (!renderer.init(&SDL_GL_GetProcAddress)) return out;
    if (p == Program::GameWarmFirst) renderer.finishWarmUp();
    mark();
    static GameWorld* w = new GameWorld;
    (void)w;
    mark();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (auto mixer = plat::MixerAudio::open()) eng::AudioEngine::install(std::move(mixer));
    mark();
    eng::TextEngine::install(plat::TtfText::create());
    mark();
    eng::Director::get().setRenderer(&renderer);
    app::AppDelegate::shared().applicationDidFinishLaunching();
    mark();
    eng::Director::get().mainLoop(1.0f / 60);
    mark();
    SDL_GL_SwapWindow(win);
    mark();
    out.ms = threadCpuMs() - t0;
    return out;
}

Sample sample(Program p) {
    return inFreshProcess([p] { return firstFrame(p); });
}

void BM_FirstFrame(benchmark::State& st) {
    const int rounds = int(st.range(0));
    std::vector<double> minimal, game, warmFirst, ratio, ratioWarmFirst;
    std::vector<double> steps[kSteps];
    for (auto _ : st) {
        for (int i = 0; i < rounds; ++i) {
            // In turn, so that both see the same load on the machine.
            const Sample ms = sample(Program::Minimal), gs = sample(Program::Game), fs = sample(Program::GameWarmFirst);
            const double m = ms.ms, g = gs.ms, f = fs.ms;
            if (m <= 0 || g <= 0 || f <= 0) {
                st.SkipWithError("a sample could not open its window or start its renderer");
                return;
            }
            minimal.push_back(m), game.push_back(g), warmFirst.push_back(f);
            ratio.push_back(g / m), ratioWarmFirst.push_back(f / m);
            for (int k = 0; k < kSteps; ++k) steps[k].push_back(gs.steps[k] - (k ? gs.steps[k - 1] : 0));
        }
    }
    st.counters["minimal_ms"] = median(minimal);
    st.counters["game_ms"] = median(game);
    st.counters["warm_first_ms"] = median(warmFirst);
    st.counters["game_over_minimal"] = median(ratio);
    st.counters["warm_first_over_minimal"] = median(ratioWarmFirst);
    std::printf("first frame, main-thread CPU (median of %d paired rounds): minimal %.1f ms, game %.1f ms (%.2fx), "
                "game with its warm-up first %.1f ms (%.2fx)\n",
                rounds, median(minimal), median(game), median(ratio), median(warmFirst), median(ratioWarmFirst));
    std::printf("the game's launch, step by step (median ms):");
    for (int k = 0; k < kSteps; ++k) std::printf(" %s %.1f%s", kStepNames[k], median(steps[k]), k + 1 < kSteps ? "," : "\n");
}
BENCHMARK(BM_FirstFrame)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
