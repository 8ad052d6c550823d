// The share from each phase, as the child meets it, on the real GL renderer
// (offscreen): every frame from the tap on the share button until the picture
// is whole and the gate is up, timed with glFinish, and the worst of them
// against a 60 Hz frame (16.7 ms) and against the worst of 30 frames of the
// same phase without a share. For comparison, the picture written the
// old way, encoded and saved on the frame itself.
// MPG_SHARE_PICTURES=DIR keeps each phase's picture there as phaseN.png.
#include <benchmark/benchmark.h>

#include "bench/offscreen_gl.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/globals.h"
#include "app/scenes.h"
#include "engine/director/director.h"
#include "engine/scene/render_texture.h"
#include "screens/settings_panel.h"
#include "screens/share_gate.h"
#include "tests/support/game_world.h"

namespace {

using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

SettingPanal* panelOf(int phase) {
    SettingPanal* panels[] = {hair_setting, spaSetting, makeup_setting, setting_dressup};
    return panels[phase - 1];
}

void keepPicture(GameWorld& w, int phase) {
    const char* dir = std::getenv("MPG_SHARE_PICTURES");
    if (!dir || !*dir) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::copy_file(w.writableDir() + "/Image_Save.png",
                               std::string(dir) + "/phase" + std::to_string(phase) + ".png",
                               std::filesystem::copy_options::overwrite_existing, ec);
}

void BM_ShareFromPhase(benchmark::State& st) {
    const int phase = int(st.range(0));
    OffscreenRenderer gl("share");  // outlives the world, whose pictures it holds
    if (!gl.error.empty()) {
        st.SkipWithError(gl.error.c_str());
        return;
    }
    double worst = 0, tapFrame = 0, toAnswer = 0, plainWorst = 0;
    int frames = 0, over = 0;
    for (auto _ : st) {
        GameWorld w;
        eng::PendingFile::setWaitWhenPolled(false);  // as in a window: no frame waits
        eng::Director::get().setRenderer(gl.renderer.get());
        w.run(app::makePhaseScene(phase));
        w.advance(6.0);  // past the back-key guard, every picture decoded and drawn
        SettingPanal* panel = panelOf(phase);
        if (!panel || !panel->shareButton()) {
            st.SkipWithError("the phase has no settings panel");
            break;
        }
        gl.api.Finish();
        // The same phase's frames without a share, for a loaded machine's own figure.
        for (int i = 0; i < 30; ++i) {
            const auto t0 = Clock::now();
            w.frame();
            gl.api.Finish();
            plainWorst = std::max(plainWorst, ms(t0, Clock::now()));
        }
        const auto start = Clock::now();
        bool tapped = false;
        // Until the gate is up, and a few frames more.
        for (int settle = 20; settle > 0 && frames < 600;) {
            const auto t0 = Clock::now();
            if (!tapped) {
                panel->Share(panel->shareButton());
                tapped = true;
            }
            w.frame();
            gl.api.Finish();
            const auto t1 = Clock::now();
            const double f = ms(t0, t1);
            if (frames == 0) tapFrame = f;
            worst = std::max(worst, f);
            if (f > 16.7) ++over;
            ++frames;
            if (!panel->sharing()) {
                if (toAnswer == 0) toAnswer = ms(start, t1);
                --settle;
            }
        }
        st.SetIterationTime(ms(start, Clock::now()) / 1000);
        if (!w.byClass<ShareGate>()) st.SkipWithError("the share never came to the grown-up's gate");
        keepPicture(w, phase);
        eng::Director::get().setRenderer(nullptr);
    }
    st.counters["worst_frame_ms"] = worst;
    st.counters["worst_plain_frame_ms"] = plainWorst;
    st.counters["tap_frame_ms"] = tapFrame;
    st.counters["tap_to_gate_ms"] = toAnswer;
    st.counters["frames"] = frames;
    st.counters["frames_over_16_7ms"] = over;
}
BENCHMARK(BM_ShareFromPhase)->ArgName("phase")->DenseRange(1, 4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The old way: the window-sized picture read, encoded and written on the frame.
void BM_PictureWrittenOnTheFrame(benchmark::State& st) {
    OffscreenRenderer gl("share");
    if (!gl.error.empty()) {
        st.SkipWithError(gl.error.c_str());
        return;
    }
    GameWorld w;
    eng::Director::get().setRenderer(gl.renderer.get());
    w.run(app::makePhaseScene(4));
    w.advance(3.0);
    for (auto _ : st) {
        eng::Ptr<eng::RenderTexture> rt = eng::RenderTexture::create(768, 1024);
        rt->beginWithClear({0, 0, 0, 0});
        rt->drawNode(eng::Director::get().runningScene());
        rt->end();
        if (!rt->saveToFile("Image_Save.png")) st.SkipWithError("the picture was not written");
        gl.api.Finish();
    }
    eng::Director::get().setRenderer(nullptr);
}
BENCHMARK(BM_PictureWrittenOnTheFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
