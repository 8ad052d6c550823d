// The busiest salon frame on the real GL renderer (offscreen, Mesa llvmpipe):
// a background and a character, 300 rotated, tinted strands from 6 pictures
// interleaved in z order, and 97 more sprites from 27 small pictures plus a big
// tool tray. Times the CPU side of a frame (node transforms, batching, buffer
// upload, GL calls); glFinish runs outside the timed part and is reported on
// its own. The same sprites drawn with SDL_Renderer (SDL_RenderCopyEx, one
// call per sprite, each picture its own texture, nearest sampling) show what
// batching onto atlas pages buys; BM_Ratio prints ours / SDL_Renderer. It is not
// a like-for-like comparison of the two renderers: renderer_compare_bench is.
//
// SDL_Renderer's draw calls are counted as the number of texture changes
// between consecutive sprites (plus one): SDL batches its command queue but
// must cut wherever the texture changes, so that is a lower bound on its draws.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/offscreen_gl.h"

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread only: the game's own work in a frame, without
// the software GL driver's worker threads.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
constexpr int kW = 768, kH = 1024;

struct Picture {
    eng::Ptr<eng::Texture> tex;
    SDL_Texture* sdl = nullptr;
};

// A picture in memory: a soft-edged blob with a stripe, premultiplied.
eng::Ptr<eng::Texture> makePicture(int w, int h, int seed) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    uint8_t r = uint8_t(80 + seed * 37 % 170), g = uint8_t(60 + seed * 53 % 190), b = uint8_t(90 + seed * 71 % 160);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            int a = d >= 1 ? 0 : int(255 * std::min(1.0f, (1 - d) * 4));
            bool stripe = ((x + y + seed) / 7) % 3 == 0;
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t((stripe ? 255 : r) * a / 255);
            p[1] = uint8_t((stripe ? 240 : g) * a / 255);
            p[2] = uint8_t((stripe ? 250 : b) * a / 255);
            p[3] = uint8_t(a);
        }
    return eng::Texture::fromPixels(w, h, std::move(px), "bench_" + std::to_string(seed));
}

struct World {
    SDL_Window* glWin = nullptr;
    SDL_GLContext glCtx = nullptr;
    plat::GlRenderer gl;
    plat::GlApi api;
    SDL_Window* sdlWin = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::string sdlName, error;

    std::vector<Picture> strands, others;  // 6 and 30 pictures
    eng::Ptr<eng::Node> root;
    std::vector<eng::Sprite*> strandSprites, all;  // all: draw order
    std::vector<SDL_Texture*> sdlTexOf;            // per sprite in `all`
    uint64_t frame = 0;

    bool ok() const { return error.empty(); }

    World() {
        if (!openOffscreenGl(kW, kH, "gl", glWin, glCtx, error)) return;
        if (!gl.init(&SDL_GL_GetProcAddress) || !api.load(&SDL_GL_GetProcAddress, nullptr)) {
            error = "GlRenderer::init failed";
            return;
        }
        if (!openSdlRenderer(kW, kH, sdlWin, sdl, sdlName, error)) return;

        // Pictures: 6 strands (<= 256 px), the background, the character, a tray, 27 small ones.
        for (int i = 0; i < 6; ++i) strands.push_back({makePicture(40 + i * 6, 150 + i * 12, i), nullptr});
        others.push_back({makePicture(kW, kH, 100), nullptr});   // background
        others.push_back({makePicture(420, 760, 101), nullptr});  // character
        others.push_back({makePicture(600, 180, 102), nullptr});  // tool tray
        for (int i = 0; i < 27; ++i) others.push_back({makePicture(24 + (i * 13) % 200, 24 + (i * 29) % 200, 103 + i), nullptr});
        for (auto* list : {&strands, &others})
            for (auto& p : *list) {
                p.sdl = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, p.tex->width(),
                                          p.tex->height());
                SDL_UpdateTexture(p.sdl, nullptr, p.tex->pixels().data(), p.tex->width() * 4);
                SDL_SetTextureBlendMode(p.sdl, premultipliedBlend());
            }

        root = eng::Node::create();
        auto add = [&](Picture& p, float x, float y, int z) {
            eng::Ptr<eng::Sprite> s = eng::Sprite::createWithTexture(p.tex.get());
            s->setPosition(x, y);
            root->addChild(s.get(), z);
            return s.get();
        };
        add(others[0], kW / 2.0f, kH / 2.0f, 0);
        add(others[1], 384, 480, 1);
        for (int i = 0; i < 300; ++i) {
            eng::Sprite* s = add(strands[size_t(i % 6)], 200.f + float(i % 20) * 18, 500.f + float(i / 20) * 20, 2);
            s->setColor({uint8_t(150 + i % 100), uint8_t(100 + i * 7 % 150), uint8_t(120 + i * 13 % 130)});
            s->setScale(0.8f);
            strandSprites.push_back(s);
        }
        for (int i = 0; i < 97; ++i) {
            if (i == 50) add(others[2], 384, 110, 3);
            eng::Sprite* s = add(others[3 + size_t(i % 27)], 30.f + float(i * 71 % 700), 40.f + float(i * 113 % 950), 3);
            s->setOpacity(uint8_t(140 + i % 110));
            s->setRotation(float(i * 17 % 360));
        }
        for (const auto& c : root->children()) {
            auto* s = static_cast<eng::Sprite*>(c.get());
            all.push_back(s);
            SDL_Texture* t = nullptr;
            for (auto* list : {&strands, &others})
                for (auto& p : *list)
                    if (p.tex.get() == s->texture()) t = p.sdl;
            sdlTexOf.push_back(t);
        }
        eng::Director& d = eng::Director::get();
        d.setDesignResolution({float(kW), float(kH)});
        d.setWindow(kW, kH);
        d.setRenderer(&gl);
    }

    ~World() {
        eng::Director::get().setRenderer(nullptr);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (sdlWin) SDL_DestroyWindow(sdlWin);
        if (glCtx) {
            SDL_GL_MakeCurrent(glWin, glCtx);
            root = nullptr;
            strands.clear();
            others.clear();
        }
    }

    // The strands sway: every frame their transforms are computed afresh.
    void animate() {
        ++frame;
        for (size_t i = 0; i < strandSprites.size(); ++i)
            strandSprites[i]->setRotation(float((i * 37 + frame * 3) % 360) - 180.f);
    }

    void glFrame() {
        SDL_GL_MakeCurrent(glWin, glCtx);
        animate();
        gl.beginFrame({float(kW), float(kH)}, eng::Rect(0, 0, kW, kH), kW, kH);
        root->visit(gl, eng::Affine::identity(), 1.0f, eng::Color3B{});
        gl.endFrame();
    }

    // The same sprites, one SDL_RenderCopyEx each, with colour and alpha mods.
    int sdlFrame() {
        animate();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        int changes = 0;
        SDL_Texture* last = nullptr;
        for (size_t i = 0; i < all.size(); ++i) {
            eng::Sprite* s = all[i];
            SDL_Texture* t = sdlTexOf[i];
            if (t != last) ++changes, last = t;
            const eng::Size cs = s->contentSize();
            float w = cs.width * s->scaleX(), h = cs.height * s->scaleY();
            eng::Vec2 p = s->position();
            SDL_FRect dst{p.x - w * s->anchor().x, float(kH) - p.y - h * (1 - s->anchor().y), w, h};
            SDL_FPoint centre{w * s->anchor().x, h * (1 - s->anchor().y)};
            eng::Color3B c = s->color();
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, s->opacity());
            SDL_RenderCopyExF(sdl, t, nullptr, &dst, s->rotation(), &centre, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(sdl);  // runs SDL's command queue: its GL calls
        return changes;
    }

    void sdlFinish() {
        uint32_t px;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
    }
};

World& world() {
    static World w;
    return w;
}

struct Result {
    double cpuMs = 0, finishMs = 0;
    double draws = 0;
} g_ours, g_sdl;

void BM_GlRendererFrame(benchmark::State& state) {
    World& w = world();
    if (!w.ok()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    for (int i = 0; i < 3; ++i) w.glFrame();  // first frames place the pictures on atlas pages
    w.api.Finish();
    double cpu = 0, fin = 0, thread = 0;
    int64_t n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        double c0 = threadCpuSeconds();
        w.glFrame();
        thread += threadCpuSeconds() - c0;
        auto t1 = Clock::now();
        w.api.Finish();
        auto t2 = Clock::now();
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        cpu += s;
        fin += std::chrono::duration<double>(t2 - t1).count();
        ++n;
    }
    g_ours = {cpu / double(n) * 1e3, fin / double(n) * 1e3, double(w.gl.drawCalls())};
    state.counters["draw_calls"] = w.gl.drawCalls();
    state.counters["quads"] = w.gl.quadsThisFrame();
    state.counters["atlas_pages"] = w.gl.atlasPages();
    state.counters["cpu_ms"] = g_ours.cpuMs;
    state.counters["thread_cpu_ms"] = thread / double(n) * 1e3;
    state.counters["glFinish_ms"] = g_ours.finishMs;
}
BENCHMARK(BM_GlRendererFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The engine side alone (transforms, quads, batching) into the null renderer.
void BM_EngineSideOnly(benchmark::State& state) {
    World& w = world();
    if (!w.ok()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    eng::NullRenderer null;
    for (auto _ : state) {
        w.animate();
        null.beginFrame({float(kW), float(kH)}, eng::Rect(0, 0, kW, kH), kW, kH);
        w.root->visit(null, eng::Affine::identity(), 1.0f, eng::Color3B{});
        null.endFrame();
    }
    state.counters["draw_calls"] = null.drawCalls();
}
BENCHMARK(BM_EngineSideOnly)->Unit(benchmark::kMillisecond);

void BM_SdlRendererFrame(benchmark::State& state) {
    World& w = world();
    if (!w.ok()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    w.sdlFrame();
    w.sdlFinish();
    double cpu = 0, fin = 0;
    int64_t n = 0;
    int changes = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        changes = w.sdlFrame();
        auto t1 = Clock::now();
        w.sdlFinish();
        auto t2 = Clock::now();
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        cpu += s;
        fin += std::chrono::duration<double>(t2 - t1).count();
        ++n;
    }
    g_sdl = {cpu / double(n) * 1e3, fin / double(n) * 1e3, double(changes)};
    state.SetLabel(w.sdlName);
    state.counters["draw_calls"] = changes;
    state.counters["cpu_ms"] = g_sdl.cpuMs;
    state.counters["finish_ms"] = g_sdl.finishMs;
}
BENCHMARK(BM_SdlRendererFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs last: ours / SDL_Renderer from the two runs above.
void BM_Ratio(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (g_sdl.cpuMs <= 0 || g_sdl.draws <= 0) {
        state.SkipWithError("run the GL and SDL_Renderer benchmarks first");
        return;
    }
    double t = g_ours.cpuMs / g_sdl.cpuMs, d = g_ours.draws / g_sdl.draws;
    double tf = (g_ours.cpuMs + g_ours.finishMs) / (g_sdl.cpuMs + g_sdl.finishMs);
    state.counters["time_ratio"] = t;
    state.counters["time_with_finish_ratio"] = tf;
    state.counters["draw_call_ratio"] = d;
    std::fprintf(stderr,
                 "ours: %.3f ms CPU/frame (+%.3f ms glFinish), %g draw calls; SDL_Renderer (%s): %.3f ms CPU/frame "
                 "(+%.3f ms finish), %g draw calls (texture changes); ratio ours/SDL: time %.3f, time incl. "
                 "finish %.3f, draw calls %.4f\n",
                 g_ours.cpuMs, g_ours.finishMs, g_ours.draws, world().sdlName.c_str(), g_sdl.cpuMs, g_sdl.finishMs,
                 g_sdl.draws, t, tf, d);
}
BENCHMARK(BM_Ratio)->Iterations(1);

}  // namespace
