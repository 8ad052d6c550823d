// A thousand round trips through every screen the build has: each screen is
// opened, played for a second (a tap in its middle and a drag across it) and
// left for the next. The heap in use and the resident size are compared
// between the 10th and the last round trip, each read between screens once the
// background decoders have nothing left to do; growth of 1 % or more of the
// game's size in memory at the 10th trip (every picture cached) is an error.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <thread>

#include "app/scenes.h"
#include "engine/base/background.h"
#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "tests/support/game_world.h"

namespace {

// A host that keeps nothing: the test world's recording host would grow with every call.
struct QuietHost : app::Host {
    void call(const std::string&, const std::optional<std::string>&) override {}
    std::string deviceLanguage() override { return "en"; }
};

size_t heapInUse() { return mallinfo2().uordblks; }

size_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

// The peak resident size of the process so far (VmHWM).
size_t peakResidentBytes() {
    size_t kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0) kb = size_t(std::strtoull(line + 6, nullptr, 10));
        std::fclose(f);
    }
    return kb * 1024;
}

bool decodersIdle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!eng::backgroundIdle(eng::Lane::Pictures) || !eng::backgroundIdle(eng::Lane::Sounds)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Pictures asked for on the last screens may still be decoding: their pixels
// arrive on the heap later, whatever the trip. And which pictures sit in the
// cache depends on the trip (a share empties it), and what the last screen
// holds on its random way. A reading is taken on an empty scene with an empty
// cache, once the decoders are done and free memory is back with the system:
// what is left is what the game keeps for good.
bool settle(GameWorld& w) {
    w.run(eng::Scene::create());
    w.advance(0.1);
    eng::TextureCache::shared().clear();
    if (!decodersIdle()) return false;
    // Free memory the allocator still keeps (the decoders' arenas above all) is no growth.
    malloc_trim(0);
    return true;
}

void roundTrip(GameWorld& w) {
    for (int k = 0; k < app::kScreenCount; ++k) {
        auto scene = app::makeScene(app::Screen(k));
        if (!scene) continue;
        w.run(scene);
        w.advance(0.3);
        w.tap(384, 512);
        w.drag({100, 300}, {660, 700}, 0.3);
        w.advance(0.4);
    }
}

void BM_RoundTripsThroughEveryScreen(benchmark::State& state) {
    const int trips = int(state.range(0));
    // As the game's launch does: pictures get pages of their own, handed back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    for (auto _ : state) {
        GameWorld w;
        // The test world keeps every log line; here they would be growth of the harness's own.
        eng::setLogSink([](const std::string&) {});
        w.audio().keepHistory(false);
        app::installHost(std::make_unique<QuietHost>());
        app::entryRendererInit(768, 1024);
        // Every picture stays cached: the trips run far faster than a child plays, and
        // pictures released and decoded again would queue up behind each other. What is
        // measured is the game's and the engine's own growth; the cache's budget is the
        // whole program's, measured by round_trips.py.
        eng::TextureCache::shared().setIdleBudget(SIZE_MAX);
        size_t heap0 = 0, rss0 = 0, size0 = 1;
        bool settled = true;
        for (int i = 1; i <= trips; ++i) {
            roundTrip(w);
            // Every picture of the game has been seen by now; later trips must add nothing.
            if (i == 10) {
                settled = decodersIdle() && settled;
                size0 = residentBytes();
                settled = settle(w) && settled;
                heap0 = heapInUse(), rss0 = residentBytes();
            }
        }
        settled = settle(w) && settled;
        const double heapGrowth = 100.0 * (double(heapInUse()) - double(heap0)) / double(size0);
        const double rssGrowth = 100.0 * (double(residentBytes()) - double(rss0)) / double(size0);
        state.counters["heap_MB"] = double(heapInUse()) / 1e6;
        state.counters["heap_growth_pct"] = heapGrowth;
        state.counters["rss_MB"] = double(residentBytes()) / 1e6;
        state.counters["rss_growth_pct"] = rssGrowth;
        state.counters["peak_rss_MB"] = double(peakResidentBytes()) / 1e6;
        state.counters["size_at_trip_10_MB"] = double(size0) / 1e6;
        eng::TextureCache::shared().setIdleBudget(eng::TextureCache::kDefaultIdleBudget);
        if (!settled) state.SkipWithError("the background decoders never went idle");
        else if (heapGrowth >= 1.0 || rssGrowth >= 1.0) state.SkipWithError("memory grew by 1 % or more over the round trips");
    }
}
BENCHMARK(BM_RoundTripsThroughEveryScreen)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
