// The share from each phase, as the child meets it, on the real GL renderer
// (offscreen): every frame from the tap on the share button until the picture
// is whole and the gate is up, timed with glFinish, and the worst of them
// against a 60 Hz frame (16.7 ms) and against the worst of as many frames of
// the same phase without a share (medians over several shares). For comparison, the picture written the
// old way, encoded and saved on the frame itself.
// MPG_SHARE_PICTURES=DIR keeps each phase's picture there as phaseN.png.
#include <benchmark/benchmark.h>

#include "bench/offscreen_gl.h"
#include "bench/samples.h"
#include "platform/desktop/letterbox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// Several shares from one phase; before each, as many frames of the phase
// without one as the share lasts, so that the two worst frames are taken over
// the same number of frames under the same load.
void BM_ShareFromPhase(benchmark::State& st) {
    const int phase = int(st.range(0));
    // A 9:16 phone's window as well as the design's own: the room fills the
    // margins there, and the picture is still the design area alone.
    const bool phone = st.range(1) != 0;
    const int winW = phone ? 1080 : 768, winH = phone ? 1920 : 1024;
    constexpr int kShares = 5;
    OffscreenRenderer gl("share", winW, winH);  // outlives the world, whose pictures it holds
    if (!gl.error.empty()) {
        st.SkipWithError(gl.error.c_str());
        return;
    }
    std::vector<double> worstShare, worstPlain, worstWork, tapFrames, toAnswer, ratio;
    int over = 0, overPlain = 0, frames = 0;
    const bool each = std::getenv("MPG_SHARE_FRAMES") != nullptr;
    for (auto _ : st) {
        GameWorld w;
        eng::PendingFile::setWaitWhenPolled(false);  // as in a window: no frame waits
        eng::Director::get().setRenderer(gl.renderer.get());
        eng::Director::get().setWindow(winW, winH);
        eng::Director::get().setViewport(plat::letterbox(winW, winH, eng::Director::get().designSize()));
        w.run(app::makePhaseScene(phase));
        w.advance(6.0);  // past the back-key guard, every picture decoded and drawn
        SettingPanal* panel = panelOf(phase);
        if (!panel || !panel->shareButton()) {
            st.SkipWithError("the phase has no settings panel");
            break;
        }
        const auto start = Clock::now();
        for (int round = 0; round < kShares; ++round) {
            // The gate from the last share goes, and the panel's button is still again.
            if (auto* gate = w.byClass<ShareGate>()) gate->removeFromParent();
            w.advance(1.5);
            gl.api.Finish();
            std::vector<double> share;
            bool tapped = false;
            double answeredAt = 0;
            const auto t0share = Clock::now();
            // Until the gate is up, and a few frames more.
            for (int settle = 10; settle > 0 && share.size() < 600;) {
                const auto t0 = Clock::now();
                if (!tapped) {
                    panel->Share(panel->shareButton());
                    tapped = true;
                }
                w.frame();
                gl.api.Finish();
                const auto t1 = Clock::now();
                share.push_back(ms(t0, t1));
                if (each)
                    std::fprintf(stderr, "phase %d share %d frame %zu: %.1f ms%s\n", phase, round, share.size() - 1,
                                 share.back(), panel->sharing() ? "" : " (answered)");
                if (!panel->sharing()) {
                    if (answeredAt == 0) answeredAt = ms(t0share, t1);
                    --settle;
                }
            }
            if (!w.byClass<ShareGate>()) {
                st.SkipWithError("the share never came to the grown-up's gate");
                return;
            }
            // As many frames without a share, at once after.
            if (auto* gate = w.byClass<ShareGate>()) gate->removeFromParent();
            w.advance(1.5);
            gl.api.Finish();
            double plain = 0;
            for (size_t i = 0; i < share.size(); ++i) {
                const auto t0 = Clock::now();
                w.frame();
                gl.api.Finish();
                const double f = ms(t0, Clock::now());
                plain = std::max(plain, f);
                if (f > 16.7) ++overPlain;
            }
            for (double f : share) over += f > 16.7;
            frames += int(share.size());
            const double worst = *std::max_element(share.begin(), share.end());
            // The frames that carry the share's own work: the tap, the picture's bands and its read.
            const size_t work = std::min(share.size(), size_t(eng::RenderTexture::kSnapshotBands) + 2);
            worstWork.push_back(*std::max_element(share.begin(), share.begin() + work));
            worstShare.push_back(worst);
            worstPlain.push_back(plain);
            ratio.push_back(worst / plain);
            tapFrames.push_back(share.front());
            toAnswer.push_back(answeredAt);
        }
        st.SetIterationTime(ms(start, Clock::now()) / 1000);
        keepPicture(w, phase);
        eng::Director::get().setRenderer(nullptr);
    }
    st.counters["worst_frame_ms"] = median(worstShare);
    st.counters["worst_plain_frame_ms"] = median(worstPlain);
    st.counters["worst_over_plain"] = median(ratio);
    st.counters["worst_work_frame_ms"] = median(worstWork);
    st.counters["tap_frame_ms"] = median(tapFrames);
    st.counters["tap_to_gate_ms"] = median(toAnswer);
    st.counters["frames"] = frames;
    st.counters["frames_over_16_7ms"] = over;
    st.counters["plain_frames_over_16_7ms"] = overPlain;
}
BENCHMARK(BM_ShareFromPhase)->ArgNames({"phase", "phone"})->ArgsProduct({{1, 2, 3, 4}, {0, 1}})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
