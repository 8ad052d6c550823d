// The hair salon as played: building the scene (pictures cold and warm), one
// processed move of every tool over all 291 strands (null renderer), how each
// tool's move grows with the number of strands, and one
// frame while the dryer blows with every lock fluttering and bubbles and drops
// on show, on the real GL renderer (offscreen). glFinish runs outside the timing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/offscreen_gl.h"
#include "platform/desktop/letterbox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "phases/hair/hair_salon.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_renderer.h"
#include "tests/support/game_world.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Vec2;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A stroke back and forth over the whole head of hair, 12 units or more per step.
std::vector<Vec2> stroke() {
    std::vector<Vec2> out;
    for (int k = 0; k < 32; ++k) out.push_back({190.0f + 12.0f * float(k), 720.0f + 90.0f * std::sin(float(k) * 0.5f)});
    return out;
}

struct Salon {
    GameWorld w;
    HairSalon* salon = nullptr;
    Salon() {
        w.run(HairSalon::scene().get());
        salon = w.byClass<HairSalon>();
    }
    eng::Touch at(Vec2 layerPoint) const {
        eng::Touch t;
        t.location = t.previous = t.start = salon->convertToWorldSpace(layerPoint);
        return t;
    }
    void use(HairTool tool) {
        salon->ResetAllFlag();
        salon->activeTool = tool;
        salon->hairColor[0] = salon->hairColor[1] = salon->hairColor[2] = 10;
    }
    // Back to the hair-do of a fresh visit, without the bubbles and drops.
    void freshHair() {
        auto restore = [&](eng::Sprite* s) {
            s->setScaleX(salon->POSX);
            s->setVisible(true);
        };
        for (int i = 0; i < salon->frontCount(); ++i) restore(salon->FrontHair[i]);
        for (int i = 0; i < salon->backCount(); ++i) restore(salon->BackHair[i]);
        salon->SetDefaultHait();
        for (auto& c : std::vector<eng::Ptr<eng::Node>>(salon->bubbleBatch->children())) salon->RemoveChildBubble(c.get());
        for (auto& c : std::vector<eng::Ptr<eng::Node>>(salon->dropBatch->children())) salon->RemoveChildDrop(c.get());
    }
};

void BM_BuildScene(benchmark::State& st, bool cold) {
    GameWorld w;
    eng::Ptr<eng::Scene> first = HairSalon::scene();  // warms the picture cache
    first = nullptr;
    for (auto _ : st) {
        if (cold) {
            st.PauseTiming();
            eng::TextureCache::shared().clear();
            st.ResumeTiming();
        }
        eng::Ptr<eng::Scene> s = HairSalon::scene();
        benchmark::DoNotOptimize(s.get());
        st.PauseTiming();
        s = nullptr;
        st.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_BuildScene, cold, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, warm, false)->Unit(benchmark::kMillisecond);

// Each iteration is one stroke from a fresh hair-do; the time reported is per processed move.
void BM_ToolMove(benchmark::State& st, HairTool tool) {
    Salon s;
    s.use(tool);
    const std::vector<Vec2> points = stroke();
    int strands = s.salon->frontCount() + s.salon->backCount();
    for (auto _ : st) {
        s.freshHair();
        s.salon->touchBegan(s.at(points[0]));
        auto t0 = Clock::now();
        for (size_t i = 1; i < points.size(); ++i) s.salon->touchMoved(s.at(points[i]));
        auto t1 = Clock::now();
        st.SetIterationTime(seconds(t0, t1) / double(points.size() - 1));
        s.salon->touchEnded(s.at(points.back()));
        s.w.advance(0.55);  // lets the falling pieces and puffs finish
        s.w.audio().clear();
    }
    st.counters["strands"] = strands;
}
#define TOOL(name, flag) \
    BENCHMARK_CAPTURE(BM_ToolMove, name, HairTool::flag)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond)
TOOL(shampoo, Shampoo);
TOOL(towel, Towel);
TOOL(shower, Shower);
TOOL(comb, Comb);
TOOL(dryer, Dryer);
TOOL(scissors, Scissor);
TOOL(trimmer, Trimmer);
TOOL(hair_oil, HairOil);
TOOL(straightener, Straightener);
TOOL(curl, Curl);
TOOL(soft_curl, SoftCurl);
TOOL(colour, Color);
TOOL(razor, Razor);

// How each tool's move grows with the strands: the salon built with 1, 2, 4 and 8
// times the locks of the default hair-do (copies beside the originals), strokes
// through the director as a finger makes them, one move a frame. Reports the time
// of a whole stroke's events (touch, moves, lift; not the frames) per move at each size and the exponent of the best power
// law through them (1.0: linear).
void BM_ToolScaling(benchmark::State& st, HairTool tool) {
    const int sizes[] = {1, 2, 4, 8};
    std::vector<double> perMove;
    int strands1x = 0;
    for (auto _ : st) {
        perMove.clear();
        for (int m : sizes) {
            HairSalon::layoutMultiplier = m;
            Salon s;
            if (m == 1) strands1x = s.salon->frontCount() + s.salon->backCount();
            s.use(tool);
            const std::vector<Vec2> points = stroke();
            auto& d = eng::Director::get();
            std::vector<double> strokes;
            for (int k = 0; k < 7; ++k) {
                s.freshHair();
                double spent = 0;
                auto timed = [&](auto&& event) {
                    auto t0 = Clock::now();
                    event();
                    spent += seconds(t0, Clock::now());
                };
                timed([&] { d.touchBegan(1, s.salon->convertToWorldSpace(points[0])); });
                for (size_t i = 1; i < points.size(); ++i) {
                    s.w.frame();  // one move a frame, as a finger gives them (the frame is not timed)
                    timed([&] { d.touchMoved(1, s.salon->convertToWorldSpace(points[i])); });
                }
                timed([&] { d.touchEnded(1, s.salon->convertToWorldSpace(points.back())); });
                s.w.advance(0.55);
                s.w.audio().clear();
                strokes.push_back(spent / double(points.size() - 1));
            }
            std::sort(strokes.begin(), strokes.end());
            perMove.push_back(strokes[strokes.size() / 2]);
        }
        HairSalon::layoutMultiplier = 1;
    }
    // Least squares of log(time) on log(strands).
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < perMove.size(); ++i) {
        double x = std::log(double(sizes[i])), y = std::log(perMove[i]);
        sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double n = double(perMove.size());
    st.counters["strands_1x"] = strands1x;
    for (size_t i = 0; i < perMove.size(); ++i)
        st.counters["us_" + std::to_string(sizes[i]) + "x"] = 1e6 * perMove[i];
    st.counters["exponent"] = (n * sxy - sx * sy) / (n * sxx - sx * sx);
}
#define SCALING(name, flag) BENCHMARK_CAPTURE(BM_ToolScaling, name, HairTool::flag)->Iterations(1)->Unit(benchmark::kMillisecond)
SCALING(shampoo, Shampoo);
SCALING(towel, Towel);
SCALING(shower, Shower);
SCALING(comb, Comb);
SCALING(dryer, Dryer);
SCALING(scissors, Scissor);
SCALING(trimmer, Trimmer);
SCALING(hair_oil, HairOil);
SCALING(straightener, Straightener);
SCALING(curl, Curl);
SCALING(soft_curl, SoftCurl);
SCALING(colour, Color);
SCALING(razor, Razor);

struct Gl : OffscreenRenderer {
    Gl(int w = 768, int h = 1024) : OffscreenRenderer("salon", w, h) {}
};

// The window of a 9:16 phone: the room shows round the design area.
constexpr int kPhoneW = 1080, kPhoneH = 1920;

void BM_DryerFrame(benchmark::State& st) {
    const bool phone = st.range(2) != 0;
    const int winW = phone ? kPhoneW : 768, winH = phone ? kPhoneH : 1024;
    Gl gl(winW, winH);  // outlives the world, whose pictures it holds
    if (!gl.error.empty()) {
        st.SkipWithError(gl.error.c_str());
        return;
    }
    // 1: pictures drawn as their outlines wherever a GPU would (this machine's driver
    // may be a software rasterizer, which only takes the big savings).
    if (st.range(0)) gl.renderer->setOutlinePixelsPerTriangle(eng::Renderer::kGpuOutlinePixelsPerTriangle);
    // 1: what later opaque pictures hide is left out of the draw.
    gl.renderer->setOcclusionCulling(st.range(1) != 0);
    gl.renderer->setFillCounting(true);
    Salon s;
    eng::Director::get().setRenderer(gl.renderer.get());
    eng::Director::get().setWindow(winW, winH);
    eng::Director::get().setViewport(plat::letterbox(winW, winH, eng::Director::get().designSize()));
    if (eng::Scene* scene = eng::Director::get().runningScene()) scene->setSurroundPicture("surround_salon.png");
    const std::vector<Vec2> points = stroke();
    // Bubbles from a stroke of shampoo and drops from a stroke of the shower, then the dryer.
    for (HairTool tool : {HairTool::Shampoo, HairTool::Shower}) {
        s.use(tool);
        s.salon->touchBegan(s.at(points[0]));
        for (Vec2 p : points) s.salon->touchMoved(s.at(p + Vec2(0, 13)));
        s.salon->touchEnded(s.at(points.back()));
    }
    s.use(HairTool::Dryer);
    s.salon->touchBegan(s.at(points[0]));
    for (size_t i = 1; i < 6; ++i) s.salon->touchMoved(s.at(points[i]));
    s.w.advance(0.5);
    int fluttering = 0;
    for (int i = 0; i < s.salon->frontCount(); ++i) fluttering += s.salon->FrontHair[i]->numberOfRunningActions();
    for (int i = 0; i < s.salon->backCount(); ++i) fluttering += s.salon->BackHair[i]->numberOfRunningActions();

    double finish = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        s.w.frame();
        auto t1 = Clock::now();
        gl.api.Finish();
        finish += seconds(t1, Clock::now());
        st.SetIterationTime(seconds(t0, t1));
    }
    st.counters["draw_calls"] = gl.renderer->drawCalls();
    st.counters["quads"] = gl.renderer->quadsThisFrame();
    // Fill: pixels the frame's quads cover (with repeats), and how many times the window over;
    // `filled` is what reaches the GPU, inside the window and after culling.
    st.counters["fragments"] = gl.renderer->fragmentsThisFrame();
    st.counters["blended_fragments"] = gl.renderer->blendedFragmentsThisFrame();
    st.counters["overdraw"] = gl.renderer->fragmentsThisFrame() / (double(winW) * winH);
    st.counters["filled"] = gl.renderer->filledThisFrame();
    st.counters["filled_overdraw"] = gl.renderer->filledThisFrame() / (double(winW) * winH);
    // Where the fill goes: the locks of hair, the room (the background and the
    // surround in the margins), everything else.
    double hair = 0, room = 0;
    for (const auto& [name, px] : gl.renderer->filledByPicture()) {
        if (name.find("_Hair_") != std::string::npos) hair += px;
        else if (name == "ph1_Background.png" || name == "surround_salon.png") room += px;
    }
    st.counters["filled_hair"] = hair;
    st.counters["filled_room"] = room;
    st.counters["filled_rest"] = gl.renderer->filledThisFrame() - hair - room;
    st.counters["fluttering"] = fluttering;
    st.counters["bubbles"] = double(s.salon->bubbleBatch->childCount());
    st.counters["drops"] = double(s.salon->dropBatch->childCount());
    st.counters["glFinish_ms"] = 1000 * finish / double(st.iterations());
    s.salon->touchEnded(s.at(points[5]));
    eng::Director::get().setRenderer(nullptr);
}
BENCHMARK(BM_DryerFrame)
    ->ArgNames({"outlines_as_on_a_gpu", "culling", "phone"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A child looking at the salon without touching it: how many of 10 s of frames
// are drawn at all when unchanged frames are skipped (the rest cost no fill).
void BM_IdleSalonFramesDrawn(benchmark::State& st) {
    int drawn = 0, total = 0;
    for (auto _ : st) {
        Salon s;
        s.w.advance(7.0);  // past the opening hint and sparkle
        auto& d = eng::Director::get();
        d.setSkipUnchangedFrames(true);
        drawn = total = 0;
        for (int i = 0; i < 600; ++i, ++total) {
            s.w.frame();
            drawn += d.lastFrameDrawn();
        }
        d.setSkipUnchangedFrames(false);
    }
    st.counters["frames"] = total;
    st.counters["drawn"] = drawn;
}
BENCHMARK(BM_IdleSalonFramesDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
