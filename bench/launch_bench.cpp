// The launch against a minimal SDL2 + GL ES 2 program, paired: each sample is a
// fresh process, the programs take turns, and each reports, at its first frame
// handed to the driver, its main thread's CPU since it started (the figure the
// goal is set in), the wall-clock time and the whole process's CPU (its
// workers' and the driver's threads' too). Both open the game's own window
// (GameWindow: the same size, context attributes and swap interval) on the
// offscreen driver. The minimal program loads the GL entry points, clears and
// swaps. The game opens the window, starts its renderer (its program taken
// from the program file an earlier launch left, as the game keeps it in its
// data folder), audio (dummy device) and text engines, launches and draws its
// first frame (the splash). "without program file" is the same launch
// compiling its program from source; "warm-up first" is the game with the
// renderer's whole warm-up run before its first frame, as a launch that builds
// every pipeline up front would. MESA_SHADER_CACHE_DISABLE=true makes every
// sample cold (and the driver then hands out no program binaries).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "bench/samples.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_renderer.h"
#include "engine/director/director.h"
#include "engine/text/text_engine.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/ttf_text.h"
#include "tests/support/game_world.h"

namespace {

double clockMs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}
double threadCpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }

enum class Program { Minimal, MinimalWithPicture, Game, GameWithoutProgramFile, GameWarmFirst };
constexpr int kPrograms = 5;
const char* const kProgramNames[kPrograms] = {"minimal", "minimal with one picture", "game", "game without program file",
                                              "game with its warm-up first"};

std::string g_programFile;  // in a folder of the run's own

// Main-thread CPU at each step of the launch, for where the first frame's time goes.
constexpr int kSteps = 8;
const char* const kStepNames[kSteps] = {"window and context", "renderer", "world", "audio", "text",
                                        "launch",             "first frame", "swap"};

struct Sample {
    double ms = -1;  // main-thread CPU to the first frame handed to the driver; -1: it never came
    double wallMs = 0, processMs = 0;
    double steps[kSteps] = {};
};

// Runs in the child: the milliseconds of main-thread CPU to the first frame.
Sample firstFrame(Program p) {
    Sample out;
    const double t0 = threadCpuMs(), wall0 = clockMs(CLOCK_MONOTONIC), process0 = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    int step = 0;
    auto mark = [&] { out.steps[step++] = threadCpuMs() - t0; };
    auto done = [&] {
        out.ms = threadCpuMs() - t0;
        out.wallMs = clockMs(CLOCK_MONOTONIC) - wall0;
        out.processMs = clockMs(CLOCK_PROCESS_CPUTIME_ID) - process0;
    };
#ifdef __GLIBC__
    if (p >= Program::Game) mallopt(M_MMAP_THRESHOLD, 256 * 1024);  // as the game sets it before its window
#endif
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return out;
    static auto* window = new plat::GameWindow;
    std::string error;
    if (!window->open({false, 768, 1024, false, false}, error)) return out;
    mark();
    if (p == Program::Minimal) {
        plat::GlApi gl;
        if (!gl.load(&SDL_GL_GetProcAddress, nullptr)) return out;
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        window->swap();
        done();
        return out;
    }
    if (p == Program::MinimalWithPicture) {
        // What any program that shows one picture of the splash's size pays beyond
        // the minimal one: the program (from its file), the picture's upload, the
        // driver's first draw in the context.
        plat::GlApi gl;
        if (!gl.load(&SDL_GL_GetProcAddress, nullptr)) return out;
        const uint32_t program = plat::buildPictureProgram(gl, window->desktopGL(), &SDL_GL_GetProcAddress, g_programFile).program;
        if (!program) return out;
        gl.UseProgram(program);
        gl.Uniform4f(gl.GetUniformLocation(program, "uProj"), 1, 1, 0, 0);
        std::vector<uint8_t> pixels(size_t(768) * 1024 * 4, 200);
        GLuint tex = 0;
        gl.GenTextures(1, &tex);
        gl.BindTexture(GL_TEXTURE_2D, tex);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 768, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const float quad[4][4] = {{-1, -1, 0, 1}, {1, -1, 1, 1}, {-1, 1, 0, 0}, {1, 1, 1, 0}};  // x, y, u, v
        const GLushort corners[6] = {0, 1, 2, 2, 1, 3};
        const uint8_t white[4][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
        gl.EnableVertexAttribArray(plat::kAttribPos);
        gl.EnableVertexAttribArray(plat::kAttribUV);
        gl.EnableVertexAttribArray(plat::kAttribColor);
        gl.VertexAttribPointer(plat::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof white[0], &white[0][0]);
        gl.VertexAttribPointer(plat::kAttribPos, 2, GL_FLOAT, GL_FALSE, sizeof quad[0], &quad[0][0]);
        gl.VertexAttribPointer(plat::kAttribUV, 2, GL_FLOAT, GL_FALSE, sizeof quad[0], &quad[0][2]);
        gl.Disable(GL_BLEND);
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, corners);
        window->swap();
        done();
        return out;
    }
    static plat::GlRenderer renderer;  // never torn down: the child leaves at once
    if (p != Program::GameWithoutProgramFile) renderer.setProgramFile(g_programFile);
    if (!renderer.init(&SDL_GL_GetProcAddress, window->desktopGL())) return out;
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
    window->swap();
    mark();
    done();
    return out;
}

// Leaves the program file a launch of the game would, for the samples that read it.
bool makeProgramFile() {
    return inFreshProcess([] {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        plat::GameWindow window;
        std::string error;
        plat::GlApi gl;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !window.open({false, 768, 1024, false, false}, error) ||
            !gl.load(&SDL_GL_GetProcAddress, nullptr))
            return false;
        plat::ProgramBuild b = plat::buildPictureProgram(gl, window.desktopGL(), &SDL_GL_GetProcAddress, g_programFile);
        return b.program && (b.fileToStore.empty() || plat::storeProgramFile(g_programFile, b.fileToStore));
    });
}

Sample sample(Program p) {
    return inFreshProcess([p] { return firstFrame(p); });
}

void BM_FirstFrame(benchmark::State& st) {
    const int rounds = int(st.range(0));
    std::vector<double> cpu[kPrograms], wall[kPrograms], process[kPrograms], ratio[kPrograms], overPicture;
    std::vector<double> steps[2][kSteps];  // the game's, without its program file
    char folder[] = "/tmp/launch-bench-XXXXXX";
    if (mkdtemp(folder)) g_programFile = std::string(folder) + "/gl-program";
    if (g_programFile.empty() || !makeProgramFile()) {
        st.SkipWithError("the program file cannot be made");
        return;
    }
    for (auto _ : st) {
        for (int i = 0; i < rounds; ++i) {
            // In turn, so that all see the same load on the machine.
            Sample s[kPrograms];
            for (int k = 0; k < kPrograms; ++k) s[k] = sample(Program(k));
            for (int k = 0; k < kPrograms; ++k)
                if (s[k].ms <= 0) {
                    st.SkipWithError("a sample could not open its window or start its renderer");
                    return;
                }
            for (int k = 0; k < kPrograms; ++k) {
                cpu[k].push_back(s[k].ms), wall[k].push_back(s[k].wallMs), process[k].push_back(s[k].processMs);
                ratio[k].push_back(s[k].ms / s[0].ms);
            }
            overPicture.push_back(s[int(Program::Game)].ms / s[int(Program::MinimalWithPicture)].ms);
            for (int v = 0; v < 2; ++v) {
                const Sample& g = s[int(v ? Program::GameWithoutProgramFile : Program::Game)];
                for (int k = 0; k < kSteps; ++k) steps[v][k].push_back(g.steps[k] - (k ? g.steps[k - 1] : 0));
            }
        }
    }
    std::remove(g_programFile.c_str());
    rmdir(folder);
    const char* const keys[kPrograms] = {"minimal", "one_picture", "game", "without_program_file", "warm_first"};
    for (int k = 0; k < kPrograms; ++k) {
        st.counters[std::string(keys[k]) + "_ms"] = median(cpu[k]);
        if (k) st.counters[std::string(keys[k]) + "_over_minimal"] = median(ratio[k]);
    }
    std::printf("first frame (median of %d paired rounds): main-thread CPU, wall clock, whole process's CPU\n", rounds);
    for (int k = 0; k < kPrograms; ++k)
        std::printf("  %-28s %6.1f ms (%.2fx)  wall %6.1f ms  process %6.1f ms\n", kProgramNames[k], median(cpu[k]),
                    median(ratio[k]), median(wall[k]), median(process[k]));
    st.counters["game_over_one_picture"] = median(overPicture);
    std::printf("  game over minimal with one picture: %.2fx\n", median(overPicture));
    for (int v = 0; v < 2; ++v) {
        std::printf("the %s, step by step (median ms of main-thread CPU):", v ? "launch without program file" : "game's launch");
        for (int k = 0; k < kSteps; ++k)
            std::printf(" %s %.1f%s", kStepNames[k], median(steps[v][k]), k + 1 < kSteps ? "," : "\n");
    }
}
BENCHMARK(BM_FirstFrame)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
