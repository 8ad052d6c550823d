// The face spa as played: one 40-unit move of a mask brush (40 eraser stamps
// into the face snapshot, one render pass), on the null renderer and on the
// real GL renderer (offscreen); and one spa frame during a shower drag, with the
// water running, the drops dripping and the washing check on, on GL. glFinish
// runs outside the timing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "bench/offscreen_gl.h"
#include "engine/data/file_finder.h"
#include "engine/director/director.h"
#include "phases/spa/spa_view.h"
#include "platform/desktop/letterbox.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_renderer.h"
#include "tests/support/game_world.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Vec2;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// CPU time of this thread alone (the renderer's own threads, if any, are not counted).
double threadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

// Plain stand-ins, at the art's sizes, for the pictures the measured work needs
// when they are not in the assets folder.
void standIns(GameWorld& w) {
    struct Pic { const char* name; int w, h; };
    const Pic pics[] = {
        {"ph2_character.png", 600, 1232},          {"ph2_cucumber_on_face_left.png", 150, 200},
        {"ph2_face_blackag_mask_Apply.png", 460, 600}, {"ph2_panel_item_mask1.png", 170, 190},
        {"ph2_face_blackag_mask_brush.png", 140, 220}, {"ph2_panel_item_shower.png", 130, 200},
        {"ph2_face_hower.png", 320, 1220},         {"pimple.png", 48, 80},
        {"spa_drop.png", 24, 44},                  {"ph2_Bg_ipad.png", 768, 1012},
        {"panel_new.png", 768, 300},
    };
    for (const Pic& p : pics)
        if (!eng::FileFinder::shared().find(p.name)) w.addPicture(p.name, p.w, p.h);
}

struct Spa {
    GameWorld w;
    SpaView* spa = nullptr;
    Spa() {
        // MPG_ASSETS plays the spa with another assets folder (a new set of art, say).
        if (const char* dir = std::getenv("MPG_ASSETS")) eng::FileFinder::shared().setAssetsDir(dir);
        standIns(w);
        w.run(SpaView::scene());
        spa = w.byClass<SpaView>();
        w.advance(1.0);
    }
    eng::Touch at(Vec2 layerPoint, Vec2 previous) const {
        eng::Touch t;
        t.location = spa->convertToWorldSpace(layerPoint);
        t.previous = t.start = spa->convertToWorldSpace(previous);
        return t;
    }
};

struct Gl : OffscreenRenderer {
    Gl(int w = 768, int h = 1024) : OffscreenRenderer("spa", w, h) {}
};

// Each iteration is one move of 40 units across the forehead, where no marker
// lies (so the mask never completes), back and forth.
void BM_MaskStroke40(benchmark::State& st, bool onGl) {
    std::unique_ptr<Gl> gl;
    if (onGl) {
        gl = std::make_unique<Gl>();
        if (!gl->error.empty()) {
            st.SkipWithError(gl->error.c_str());
            return;
        }
    }
    Spa s;
    if (gl) eng::Director::get().setRenderer(gl->renderer.get());
    Vec2 item = s.spa->itemSpot(s.spa->mask1Item);
    s.spa->touchBegan(s.at(item, item));
    Vec2 a{300, 850}, b{340, 850};
    s.spa->touchMoved(s.at(a, item));
    s.w.frame();
    int flip = 0;
    double finish = 0, cpu = 0;
    for (auto _ : st) {
        Vec2 from = flip ? b : a, to = flip ? a : b;
        flip ^= 1;
        auto t0 = Clock::now();
        double c0 = threadCpu();
        s.spa->touchMoved(s.at(to, from));
        cpu += threadCpu() - c0;
        auto t1 = Clock::now();
        if (gl) {
            gl->api.Finish();
            finish += seconds(t1, Clock::now());
        }
        st.SetIterationTime(seconds(t0, t1));
    }
    st.counters["stamps"] = 40;
    st.counters["cpu_us"] = 1e6 * cpu / double(st.iterations());
    st.counters["markers_hit"] = s.spa->faceMaskHiddenCNT;
    if (gl) st.counters["glFinish_ms"] = 1000 * finish / double(st.iterations());
    s.spa->touchEnded(s.at(a, a));
    if (gl) eng::Director::get().setRenderer(nullptr);
}
BENCHMARK_CAPTURE(BM_MaskStroke40, null_renderer, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MaskStroke40, gl, true)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame while the shower is dragged over the painted mask: the stream runs,
// the drops drip and the washing check runs every 0.15 s. The wash is kept from
// ending (drops and the mask's fading put back outside the timing).
void BM_ShowerFrame(benchmark::State& st) {
    // 1: a 9:16 phone's window, the spa's room round the design area.
    const bool phone = st.range(1) != 0;
    const int winW = phone ? 1080 : 768, winH = phone ? 1920 : 1024;
    Gl gl(winW, winH);
    if (!gl.error.empty()) {
        st.SkipWithError(gl.error.c_str());
        return;
    }
    // 1: what later opaque pictures hide is left out of the draw.
    gl.renderer->setOcclusionCulling(st.range(0) != 0);
    gl.renderer->setFillCounting(true);
    Spa s;
    eng::Director& director = eng::Director::get();
    director.setRenderer(gl.renderer.get());
    director.setWindow(winW, winH);
    director.setViewport(plat::letterbox(winW, winH, director.designSize()));
    if (eng::Scene* scene = director.runningScene()) scene->setSurroundPicture("surround_spa.png");
    SpaView* spa = s.spa;
    spa->mask1Done = true;
    spa->visitRenderTexture();
    spa->maskPicture->setVisible(true);
    Vec2 item = spa->itemSpot(spa->showerItems[0]);
    spa->touchBegan(s.at(item, item));
    Vec2 p{520, 520};
    spa->touchMoved(s.at(p, item));
    s.w.advance(1.5);
    int visibleDrops = 0;
    for (eng::Sprite* d : spa->drops) visibleDrops += d->isVisible();
    double finish = 0, cpu = 0;
    int k = 0;
    for (auto _ : st) {
        spa->dropCount = 0;
        spa->maskPicture->setOpacity(255);
        Vec2 q = p + Vec2(float(k % 20), float((k / 20) % 20));
        ++k;
        auto t0 = Clock::now();
        double c0 = threadCpu();
        spa->touchMoved(s.at(q, p));
        s.w.frame();
        cpu += threadCpu() - c0;
        auto t1 = Clock::now();
        gl.api.Finish();
        finish += seconds(t1, Clock::now());
        st.SetIterationTime(seconds(t0, t1));
        p = q;
    }
    st.counters["cpu_ms"] = 1e3 * cpu / double(st.iterations());
    st.counters["shower_held"] = spa->showerHeld;
    st.counters["drops_shown"] = visibleDrops;
    st.counters["draw_calls"] = gl.renderer->drawCalls();
    st.counters["quads"] = gl.renderer->quadsThisFrame();
    // Fill of the busiest page's frame: pixels its quads cover (with repeats), and how many times the window over.
    st.counters["fragments"] = gl.renderer->fragmentsThisFrame();
    st.counters["blended_fragments"] = gl.renderer->blendedFragmentsThisFrame();
    st.counters["overdraw"] = gl.renderer->fragmentsThisFrame() / (double(winW) * winH);
    // What reaches the GPU: inside the window, after culling.
    st.counters["filled"] = gl.renderer->filledThisFrame();
    st.counters["filled_overdraw"] = gl.renderer->filledThisFrame() / (double(winW) * winH);
    st.counters["glFinish_ms"] = 1000 * finish / double(st.iterations());
    spa->touchEnded(s.at(p, p));
    eng::Director::get().setRenderer(nullptr);
}
BENCHMARK(BM_ShowerFrame)
    ->ArgNames({"culling", "phone"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
