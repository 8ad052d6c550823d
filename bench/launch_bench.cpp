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
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/app_delegate.h"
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

void report(int fd, double ms) {
    if (write(fd, &ms, sizeof ms) != ssize_t(sizeof ms)) _exit(1);
    // Leave at once: tearing a program down is no part of its launch.
    _exit(0);
}

// Runs in the child: sends the milliseconds of main-thread CPU to the first frame (or -1).
void firstFrame(Program p, int fd) {
    const double t0 = threadCpuMs();
    SDL_Window* win = nullptr;
    SDL_GLContext ctx = nullptr;
    std::string error;
    if (!openOffscreenGl(768, 1024, "launch", win, ctx, error)) report(fd, -1);
    if (p == Program::Minimal) {
        plat::GlApi gl;
        if (!gl.load(&SDL_GL_GetProcAddress, nullptr)) report(fd, -1);
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(win);
        report(fd, threadCpuMs() - t0);
    }
    static plat::GlRenderer renderer;  // never torn down: the child leaves by _exit
    if (!renderer.init(&SDL_GL_GetProcAddress)) report(fd, -1);
    if (p == Program::GameWarmFirst) renderer.finishWarmUp();
    static GameWorld* w = new GameWorld;
    (void)w;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (auto mixer = plat::MixerAudio::open()) eng::AudioEngine::install(std::move(mixer));
    eng::TextEngine::install(plat::TtfText::create());
    eng::Director::get().setRenderer(&renderer);
    app::AppDelegate::shared().applicationDidFinishLaunching();
    eng::Director::get().mainLoop(1.0f / 60);
    SDL_GL_SwapWindow(win);
    report(fd, threadCpuMs() - t0);
}

// A fresh process for one sample: nothing of an earlier one is warm in it but the files.
double sample(Program p) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(fds[0]);
        firstFrame(p, fds[1]);
    }
    close(fds[1]);
    double ms = -1;
    if (read(fds[0], &ms, sizeof ms) != ssize_t(sizeof ms)) ms = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void BM_FirstFrame(benchmark::State& st) {
    const int rounds = int(st.range(0));
    std::vector<double> minimal, game, warmFirst, ratio, ratioWarmFirst;
    for (auto _ : st) {
        for (int i = 0; i < rounds; ++i) {
            // In turn, so that both see the same load on the machine.
            double m = sample(Program::Minimal), g = sample(Program::Game), f = sample(Program::GameWarmFirst);
            if (m <= 0 || g <= 0 || f <= 0) {
                st.SkipWithError("a sample could not open its window or start its renderer");
                return;
            }
            minimal.push_back(m), game.push_back(g), warmFirst.push_back(f);
            ratio.push_back(g / m), ratioWarmFirst.push_back(f / m);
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
}
BENCHMARK(BM_FirstFrame)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
