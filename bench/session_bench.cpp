// A whole session as a child plays it, on the real GL renderer (offscreen), the
// SDL_mixer audio engine (dummy device) and the real text engine: launch, the
// title, the phase selection, the salon with every tool and a colour, and back
// to the title. Reports the distribution of the main thread's time per frame
// (the frame's update and draw submission; the driver's finishing runs outside
// the timing, as a shown frame would hand it to the display) and the frames
// over 8 ms and over 16.7 ms, apart and outside the frames that build a scene.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "bench/offscreen_gl.h"
#include "engine/director/director.h"
#include "engine/text/text_engine.h"
#include "phases/hair/hair_salon.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/ttf_text.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_renderer.h"
#include "tests/support/game_world.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Vec2;

struct Gl : OffscreenRenderer {
    Gl() : OffscreenRenderer("session") {}
};

// Marks the frames in which the game asked for a new scene (and so built it).
struct BuildWatch : eng::DirectorObserver {
    bool built = false;
    void onReplace(const char*, float) override { built = true; }
};

struct Frame {
    double ms;
    bool build;
    std::string scene;
    int pages;  // atlas pages after the frame
};

// Plays the session one frame at a time, timing each frame.
class Session {
public:
    explicit Session(Gl& gl) : gl_(gl) { eng::Director::get().setObserver(&watch_); }
    ~Session() { eng::Director::get().setObserver(nullptr); }

    // A scene asked for between frames (the launch's) is built for the next frame.
    void frame() {
        auto t0 = Clock::now();
        eng::Director::get().mainLoop(1.0f / 60);
        auto t1 = Clock::now();
        gl_.api.Finish();
        eng::Scene* sc = eng::Director::get().runningScene();
        frames_.push_back({std::chrono::duration<double, std::milli>(t1 - t0).count(), watch_.built,
                           sc ? sc->sceneClass() : "", gl_.renderer->atlasPages()});
        watch_.built = false;
    }
    void wait(double seconds) {
        for (int i = int(std::lround(seconds * 60)); i > 0; --i) frame();
    }
    void tap(Vec2 p) {
        eng::Director::get().touchBegan(++id_, p);
        frame();
        eng::Director::get().touchEnded(id_, p);
        frame();
    }
    void drag(const std::vector<Vec2>& path) {
        auto& d = eng::Director::get();
        d.touchBegan(++id_, path.front());
        for (size_t i = 1; i < path.size(); ++i) {
            frame();
            d.touchMoved(id_, path[i]);
        }
        frame();
        d.touchEnded(id_, path.back());
        frame();
    }
    const std::vector<Frame>& frames() const { return frames_; }

private:
    Gl& gl_;
    BuildWatch watch_;
    std::vector<Frame> frames_;
    int id_ = 0;
};

template <class T>
T* findIn(eng::Node* n) {
    if (auto* t = dynamic_cast<T*>(n)) return t;
    for (auto& c : n->children())
        if (T* t = findIn<T>(c.get())) return t;
    return nullptr;
}

HairSalon* runningSalon() {
    eng::Scene* s = eng::Director::get().runningScene();
    return s ? findIn<HairSalon>(s) : nullptr;
}

// Back and forth over the head of hair, in world units, once a frame.
std::vector<Vec2> hairStroke(HairSalon& salon) {
    std::vector<Vec2> out;
    for (int k = 0; k < 40; ++k)
        out.push_back(salon.convertToWorldSpace({190.0f + 10.0f * float(k), 720.0f + 90.0f * std::sin(float(k) * 0.5f)}));
    return out;
}

bool playSalon(Session& s) {
    HairSalon* salon = runningSalon();
    if (!salon) return false;
    auto pageTo = [&](int page) {
        for (int guard = 0; salon->currentPage() != page && guard < 8; ++guard) {
            eng::Sprite* arrow = salon->currentPage() < page ? salon->rightArrow : salon->leftArrow;
            s.tap(salon->convertToWorldSpace(arrow->position()));
            s.wait(0.6);  // the panel slides
        }
    };
    auto use = [&](PanelItem& item) {
        pageTo(item.page);
        s.tap(salon->convertToWorldSpace(item.rest));
        s.wait(0.3);
        s.drag(hairStroke(*salon));
        s.wait(0.8);
    };
    for (auto& t : salon->tools) use(t);
    use(salon->bottles[4]);
    use(salon->bottles[9]);
    pageTo(1);
    return true;
}

void BM_Session(benchmark::State& st) {
    Gl gl;
    if (!gl.error.empty()) {
        st.SkipWithError(gl.error.c_str());
        return;
    }
    std::vector<Frame> all;
    int salonVisits = 0;
    for (auto _ : st) {
        st.PauseTiming();
        {
            GameWorld w;
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
            if (auto mixer = plat::MixerAudio::open()) eng::AudioEngine::install(std::move(mixer));
            eng::TextEngine::install(plat::TtfText::create());
            eng::Director::get().setRenderer(gl.renderer.get());
            Session s(gl);
            app::AppDelegate::shared().applicationDidFinishLaunching();
            s.wait(4.0);              // splash, title, its touch comes on
            s.tap({384, 180});        // play
            s.wait(2.5);              // the fade into the phase selection
            s.tap({384, 512});        // the salon's page
            s.wait(4.0);              // the fade into the salon
            salonVisits += playSalon(s);
            s.wait(2.0);
            eng::Director::get().backKey();  // to the phase selection
            s.wait(7.0);
            eng::Director::get().backKey();  // to the title
            s.wait(4.0);
            all.insert(all.end(), s.frames().begin(), s.frames().end());
            eng::Director::get().reset();
            eng::TextEngine::install(nullptr);
            eng::AudioEngine::install(nullptr);
            eng::Director::get().setRenderer(nullptr);
        }
        st.ResumeTiming();
    }
    std::vector<double> ms, outside;
    int over8 = 0, over16 = 0, over8Outside = 0, under2 = 0, under4 = 0;
    for (const Frame& f : all) {
        ms.push_back(f.ms);
        under2 += f.ms <= 2.0;
        under4 += f.ms > 2.0 && f.ms <= 4.0;
        over8 += f.ms > 8.0;
        over16 += f.ms > 1000.0 / 60;
        if (!f.build) over8Outside += f.ms > 8.0;
    }
    // MPG_SESSION_SLOW=1 lists the slow frames (for finding what made them slow).
    if (std::getenv("MPG_SESSION_SLOW"))
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].ms > 4.0)
                std::fprintf(stderr, "frame %zu: %.1f ms in %s%s, %d atlas pages\n", i, all[i].ms,
                             all[i].scene.c_str(), all[i].build ? " (builds a scene)" : "", all[i].pages);
    std::sort(ms.begin(), ms.end());
    auto pct = [&](double p) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(p * double(ms.size())))]; };
    const double runs = double(st.iterations());
    st.counters["frames"] = double(all.size()) / runs;
    st.counters["salon_visits"] = salonVisits / runs;
    st.counters["median_ms"] = pct(0.5);
    st.counters["p90_ms"] = pct(0.9);
    st.counters["p99_ms"] = pct(0.99);
    st.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
    st.counters["upto2"] = under2 / runs;
    st.counters["2to4"] = under4 / runs;
    st.counters["4to8"] = (double(all.size()) - under2 - under4 - over8) / runs;
    st.counters["over8"] = over8 / runs;
    st.counters["over16_7"] = over16 / runs;
    st.counters["over8_outside_builds"] = over8Outside / runs;
}
BENCHMARK(BM_Session)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
