// Our GL renderer against SDL_Renderer on equal terms: the same sprites (rotated,
// scaled, tinted, half see-through) cut from one atlas texture, linear sampling on
// both sides, premultiplied blending, at 300, 600 and 3,000 sprites, in two scenes:
// "moving", where every sprite turns every frame (what transforms cost), and
// "still", where one sprite in ten turns and the rest stay as they were (a game
// frame: most nodes unchanged). SDL_Renderer draws them as one SDL_RenderGeometry
// call (its best case; in the still scene it keeps its vertex array and rewrites
// only the sprites that turned, as we keep our quads) and as one SDL_RenderCopyEx
// per sprite. Times the submit: the main thread's CPU from the start of the frame
// until the driver has every command (our endFrame, SDL_RenderFlush); the driver's
// finishing runs outside the timing. Also timed apart: the hand-over alone, once
// the frame's vertices are made (our endFrame; SDL_RenderGeometry with its flush):
// what a renderer's vertex format, index buffer and state changes decide. For
// SDL_RenderCopyEx the whole frame is hand-over.
// BM_Compare prints ours / RenderGeometry and ours / RenderCopyEx per scene and
// count, for the whole submit and for the hand-over, with the GL driver's name,
// and then ours / RenderGeometry again as the median of five rounds that take
// turns frame block by frame block, which a loaded machine disturbs least: with
// the window's occlusion culling on, as the game draws (the figure the goal is
// read from), and off.
// On a software rasterizer (Mesa's llvmpipe) the submitting thread also does the
// GPU's vertex and triangle work, the same for both; GALLIUM_NOOP=1 takes the
// driver's work out.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/offscreen_gl.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kW = 768, kH = 1024, kAtlas = 1024;
const int kCounts[] = {300, 600, 3000};

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// One atlas: six soft strand-like pictures side by side, premultiplied.
struct Atlas {
    std::vector<uint8_t> px = std::vector<uint8_t>(size_t(kAtlas) * kAtlas * 4, 0);
    std::vector<SDL_Rect> rects;
    Atlas() {
        int x = 0;
        for (int i = 0; i < 6; ++i) {
            int w = 40 + i * 8, h = 200 + i * 20;
            rects.push_back({x, 0, w, h});
            for (int yy = 0; yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx) {
                    float dx = (xx + 0.5f) / w * 2 - 1, dy = (yy + 0.5f) / h * 2 - 1;
                    float d = std::sqrt(dx * dx + dy * dy);
                    int a = d >= 1 ? 0 : int(255 * std::min(1.0f, (1 - d) * 4));
                    uint8_t* p = &px[(size_t(yy) * kAtlas + size_t(x + xx)) * 4];
                    p[0] = uint8_t(230 * a / 255), p[1] = uint8_t((150 + i * 15) * a / 255), p[2] = uint8_t(90 * a / 255);
                    p[3] = uint8_t(a);
                }
            x += w + 4;
        }
    }
};

struct Spr {
    float x, y, rot, scale;
    uint8_t r, g, b, a;
    int pic;
};

struct World {
    OffscreenRenderer gl{"ours", kW, kH};
    SDL_Window* sdlWin = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* sdlAtlas = nullptr;
    std::string sdlName, error;
    Atlas atlas;
    eng::Ptr<eng::Texture> tex;
    uint64_t frame = 0;
    // CPU seconds of the last hand-over timed. The thread's CPU clock costs a system
    // call a read, so the frames that time the hand-over are not the frames whose
    // whole submit is timed: either way's figure would carry the other's reads.
    double handover = 0;
    bool timeHandover = false;
    double handoverStart = 0;
    void startHandover() {
        if (timeHandover) handoverStart = threadCpuSeconds();
    }
    void endHandover() {
        if (timeHandover) handover = threadCpuSeconds() - handoverStart;
    }
    std::string driver;

    World() {
        if (!gl.error.empty()) {
            error = gl.error;
            return;
        }
        tex = eng::Texture::fromPixels(kAtlas, kAtlas, atlas.px, "atlas");
        if (const auto* name = reinterpret_cast<const char*>(gl.api.GetString(GL_RENDERER))) driver = name;
        if (!openSdlRenderer(kW, kH, sdlWin, sdl, sdlName, error)) return;
        sdlAtlas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
        SDL_UpdateTexture(sdlAtlas, nullptr, atlas.px.data(), kAtlas * 4);
        SDL_SetTextureScaleMode(sdlAtlas, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(sdlAtlas, premultipliedBlend());
        eng::Director& d = eng::Director::get();
        d.setDesignResolution({float(kW), float(kH)});
        d.setWindow(kW, kH);
    }
    ~World() {
        if (sdlAtlas) SDL_DestroyTexture(sdlAtlas);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (sdlWin) SDL_DestroyWindow(sdlWin);
        SDL_GL_MakeCurrent(gl.win, gl.ctx);
        tex = nullptr;
    }
};

World& world() {
    static World w;
    return w;
}

std::vector<Spr> sprites(int n) {
    std::vector<Spr> out;
    for (int i = 0; i < n; ++i)
        out.push_back({40.f + float(i * 37 % 690), 60.f + float(i * 53 % 900), float(i * 17 % 360),
                       0.5f + float(i % 5) * 0.1f, uint8_t(150 + i % 100), uint8_t(100 + i * 7 % 150),
                       uint8_t(120 + i * 13 % 130), uint8_t(140 + i % 110), i % 6});
    return out;
}

enum Scene { kMoving = 0, kStill = 1 };
const char* const kSceneNames[] = {"moving", "still"};

// Whether sprite i turns this frame: all of them in the moving scene, one in ten
// in the still one.
bool turns(Scene sc, size_t i) { return sc == kMoving || i % 10 == 0; }
// A turning sprite turns a little each frame, so its transform is computed afresh.
float turn(const Spr& s, uint64_t frame) { return s.rot + float(frame % 360); }

struct Ours {
    eng::Ptr<eng::Node> root = eng::Node::create();
    std::vector<eng::Sprite*> nodes;
    std::vector<Spr> list;
    Scene scene;
    Ours(World& w, int n, Scene sc) : list(sprites(n)), scene(sc) {
        for (const Spr& s : list) {
            eng::Ptr<eng::Sprite> sp = eng::Sprite::createWithTexture(w.tex.get());
            const SDL_Rect& r = w.atlas.rects[size_t(s.pic)];
            sp->setTextureRect(eng::Rect(float(r.x), float(r.y), float(r.w), float(r.h)));
            sp->setPosition(s.x, s.y);
            sp->setScale(s.scale);
            sp->setColor({s.r, s.g, s.b});
            sp->setOpacity(s.a);
            sp->setRotation(s.rot);
            root->addChild(sp.get());
            nodes.push_back(sp.get());
        }
    }
    void frame(World& w) {
        SDL_GL_MakeCurrent(w.gl.win, w.gl.ctx);  // SDL_Renderer makes its own current when it draws
        ++w.frame;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (turns(scene, i)) nodes[i]->setRotation(turn(list[i], w.frame));
        plat::GlRenderer& r = *w.gl.renderer;
        r.beginFrame({float(kW), float(kH)}, eng::Rect(0, 0, kW, kH), kW, kH);
        root->visit(r, eng::Affine::identity(), 1.0f, eng::Color3B{});
        w.startHandover();
        r.endFrame();
        w.endHandover();
    }
};

// The corners of a sprite rotated about its centre, in SDL's y-down pixels.
void corners(const Spr& s, const SDL_Rect& r, float rot, SDL_FPoint out[4]) {
    float w = float(r.w) * s.scale, h = float(r.h) * s.scale;
    float rad = rot * 3.14159265f / 180, c = std::cos(rad), sn = std::sin(rad);
    float cx = s.x, cy = float(kH) - s.y;
    const float dx[4] = {-w / 2, w / 2, -w / 2, w / 2}, dy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    for (int k = 0; k < 4; ++k) out[k] = {cx + dx[k] * c - dy[k] * sn, cy + dx[k] * sn + dy[k] * c};
}

struct Geometry {
    std::vector<Spr> list;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    Scene scene;
    Geometry(World& w, int n, Scene sc) : list(sprites(n)), scene(sc) {
        for (int i = 0; i < n; ++i)
            for (int k : {0, 1, 2, 2, 1, 3}) idx.push_back(i * 4 + k);
        verts.resize(size_t(n) * 4);
        for (size_t i = 0; i < list.size(); ++i) place(w, i, list[i].rot);
    }
    void place(World& w, size_t i, float rot) {
        const Spr& s = list[i];
        const SDL_Rect& r = w.atlas.rects[size_t(s.pic)];
        SDL_FPoint p[4];
        corners(s, r, rot, p);
        float u0 = float(r.x) / kAtlas, v0 = float(r.y) / kAtlas, u1 = float(r.x + r.w) / kAtlas,
              v1 = float(r.y + r.h) / kAtlas;
        // Premultiplied tint, as ours.
        SDL_Color c{uint8_t(s.r * s.a / 255), uint8_t(s.g * s.a / 255), uint8_t(s.b * s.a / 255), s.a};
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
        for (int k = 0; k < 4; ++k) verts[i * 4 + size_t(k)] = {p[k], c, uv[k]};
    }
    void frame(World& w) {
        ++w.frame;
        for (size_t i = 0; i < list.size(); ++i)
            if (turns(scene, i)) place(w, i, turn(list[i], w.frame));
        w.startHandover();
        SDL_SetRenderDrawColor(w.sdl, 0, 0, 0, 255);
        SDL_RenderClear(w.sdl);
        SDL_RenderGeometry(w.sdl, w.sdlAtlas, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
        SDL_RenderFlush(w.sdl);
        w.endHandover();
    }
};

struct CopyEx {
    std::vector<Spr> list;
    Scene scene;
    std::vector<float> angle;  // as last drawn
    CopyEx(World&, int n, Scene sc) : list(sprites(n)), scene(sc) {
        for (const Spr& s : list) angle.push_back(s.rot);
    }
    void frame(World& w) {
        ++w.frame;
        w.startHandover();
        SDL_SetRenderDrawColor(w.sdl, 0, 0, 0, 255);
        SDL_RenderClear(w.sdl);
        for (size_t i = 0; i < list.size(); ++i) {
            const Spr& s = list[i];
            if (turns(scene, i)) angle[i] = turn(s, w.frame);
            const SDL_Rect& r = w.atlas.rects[size_t(s.pic)];
            float wd = float(r.w) * s.scale, h = float(r.h) * s.scale;
            SDL_FRect dst{s.x - wd / 2, float(kH) - s.y - h / 2, wd, h};
            SDL_SetTextureColorMod(w.sdlAtlas, s.r, s.g, s.b);
            SDL_SetTextureAlphaMod(w.sdlAtlas, s.a);
            SDL_RenderCopyExF(w.sdl, w.sdlAtlas, &r, &dst, angle[i], nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(w.sdl);
        w.endHandover();
    }
};

// way -> "scene/count" -> ms per frame
std::map<std::string, std::map<std::string, double>> g_ms;        // submit
std::map<std::string, std::map<std::string, double>> g_handover;  // hand-over alone

std::string key(Scene sc, int n) { return std::string(kSceneNames[sc]) + "/" + std::to_string(n); }

// Waits for the driver to finish the frames drawn so far, outside any timing.
void finish(World& w, bool ours) {
    if (ours) {
        SDL_GL_MakeCurrent(w.gl.win, w.gl.ctx);
        w.gl.api.Finish();
    } else {
        uint32_t px;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(w.sdl, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
    }
}

// Pairs of frames of one way, timed on the main thread's CPU: the first of each
// pair for the whole submit, the second for the hand-over; the means of both.
template <class Way>
std::pair<double, double> timeFrames(World& w, Way& way, bool ours, int frames) {
    double cpu = 0, handover = 0;
    for (int i = 0; i < frames; ++i) {
        w.timeHandover = false;
        double c0 = threadCpuSeconds();
        way.frame(w);
        cpu += threadCpuSeconds() - c0;
        finish(w, ours);
        w.timeHandover = true;
        way.frame(w);
        handover += w.handover;
        finish(w, ours);
    }
    return {cpu / frames, handover / frames};
}

template <class Way>
void run(benchmark::State& st, const char* name, bool ours) {
    World& w = world();
    if (!w.error.empty()) {
        st.SkipWithError(w.error.c_str());
        return;
    }
    const int n = int(st.range(0));
    const Scene sc = Scene(st.range(1));
    Way way(w, n, sc);
    for (int i = 0; i < 3; ++i) way.frame(w);  // uploads and first-use costs
    finish(w, ours);
    double cpu = 0, handover = 0;
    int64_t frames = 0;
    for (auto _ : st) {
        auto [c, h] = timeFrames(w, way, ours, 1);
        st.SetIterationTime(c);
        cpu += c;
        handover += h;
        ++frames;
    }
    g_ms[name][key(sc, n)] = 1e3 * cpu / double(frames);
    g_handover[name][key(sc, n)] = 1e3 * handover / double(frames);
    st.counters["submit_cpu_ms"] = g_ms[name][key(sc, n)];
    st.counters["handover_cpu_ms"] = g_handover[name][key(sc, n)];
    st.SetLabel(std::string(kSceneNames[sc]) + (ours ? "" : " " + w.sdlName));
    if (ours) st.counters["draw_calls"] = w.gl.renderer->drawCalls();
}

void BM_Ours(benchmark::State& st) { run<Ours>(st, "ours", true); }
void BM_SdlRenderGeometry(benchmark::State& st) { run<Geometry>(st, "geometry", false); }
void BM_SdlRenderCopyEx(benchmark::State& st) { run<CopyEx>(st, "copyex", false); }
// Arguments: sprites, scene (0 moving, 1 still).
void sizes(benchmark::internal::Benchmark* b) {
    for (int sc : {kMoving, kStill})
        for (int n : kCounts) b->Args({n, sc});
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Ours)->Apply(sizes);
BENCHMARK(BM_SdlRenderGeometry)->Apply(sizes);
BENCHMARK(BM_SdlRenderCopyEx)->Apply(sizes);

// Ours / SDL_RenderGeometry, whole submit, as the median of rounds in which the two
// take turns, a block of frames each, so that a change in the machine's load falls
// on both alike.
double pairedRatio(World& w, Scene sc, int n, int rounds, int frames, bool culling = true) {
    w.gl.renderer->setOcclusionCulling(culling);
    Ours ours(w, n, sc);
    Geometry geo(w, n, sc);
    for (int i = 0; i < 3; ++i) ours.frame(w), geo.frame(w);
    finish(w, true);
    finish(w, false);
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        double a = timeFrames(w, ours, true, frames).first;
        double b = timeFrames(w, geo, false, frames).first;
        ratios.push_back(a / b);
    }
    w.gl.renderer->setOcclusionCulling(true);
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

// Runs last: the ratios of the runs above, then the paired rounds.
void BM_Compare(benchmark::State& st) {
    for (auto _ : st) {
    }
    World& w = world();
    if (!w.error.empty()) {
        st.SkipWithError(w.error.c_str());
        return;
    }
    std::fprintf(stderr, "GL driver: %s\n", w.driver.c_str());
    for (Scene sc : {kMoving, kStill})
        for (int n : kCounts) {
            const std::string k = key(sc, n), tag = std::string(kSceneNames[sc]) + "_" + std::to_string(n);
            double ours = g_ms["ours"][k], geo = g_ms["geometry"][k], ex = g_ms["copyex"][k];
            if (ours <= 0 || geo <= 0 || ex <= 0) continue;
            st.counters["vs_geometry_" + tag] = ours / geo;
            st.counters["vs_copyex_" + tag] = ours / ex;
            std::fprintf(stderr,
                         "%-6s %5d sprites: ours %.3f ms, SDL_RenderGeometry %.3f ms, SDL_RenderCopyEx %.3f ms "
                         "submit CPU a frame; ours/RenderGeometry %.2f, ours/RenderCopyEx %.2f\n",
                         kSceneNames[sc], n, ours, geo, ex, ours / geo, ours / ex);
            double hOurs = g_handover["ours"][k], hGeo = g_handover["geometry"][k], hEx = g_handover["copyex"][k];
            if (hOurs <= 0 || hGeo <= 0 || hEx <= 0) continue;
            st.counters["handover_vs_geometry_" + tag] = hOurs / hGeo;
            std::fprintf(stderr,
                         "%-6s %5d sprites, hand-over alone: ours %.3f ms, SDL_RenderGeometry %.3f ms, "
                         "SDL_RenderCopyEx %.3f ms; ours/RenderGeometry %.2f, ours/RenderCopyEx %.2f\n",
                         kSceneNames[sc], n, hOurs, hGeo, hEx, hOurs / hGeo, hOurs / hEx);
        }
    for (Scene sc : {kMoving, kStill})
        for (int n : kCounts) {
            double r = pairedRatio(w, sc, n, 5, n >= 3000 ? 200 : 1000);
            st.counters["paired_vs_geometry_" + std::string(kSceneNames[sc]) + "_" + std::to_string(n)] = r;
            std::fprintf(stderr, "%-6s %5d sprites: ours/RenderGeometry %.2f (whole submit, median of 5 paired rounds)\n",
                         kSceneNames[sc], n, r);
        }
    // The same with the window's occlusion culling off: what holding the window's
    // draws for it costs when it has nothing to cut.
    for (Scene sc : {kMoving, kStill})
        for (int n : kCounts) {
            double r = pairedRatio(w, sc, n, 5, n >= 3000 ? 200 : 1000, false);
            st.counters["paired_vs_geometry_no_culling_" + std::string(kSceneNames[sc]) + "_" + std::to_string(n)] = r;
            std::fprintf(stderr,
                         "%-6s %5d sprites: ours/RenderGeometry %.2f (whole submit, culling off, median of 5 paired rounds)\n",
                         kSceneNames[sc], n, r);
        }
}
BENCHMARK(BM_Compare)->Iterations(1);

}  // namespace
