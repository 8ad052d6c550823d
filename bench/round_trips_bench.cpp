// A thousand round trips through every screen the build has: each screen is
// opened, played for a second (a tap in its middle and a drag across it) and
// left for the next. The heap in use and the resident size are compared
// between the 10th and the last round trip; growth of 1 % or more is an error.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "app/scenes.h"
#include "engine/base/log.h"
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
    for (auto _ : state) {
        GameWorld w;
        // The test world keeps every log line; here they would be growth of the harness's own.
        eng::setLogSink([](const std::string&) {});
        w.audio().keepHistory(false);
        app::installHost(std::make_unique<QuietHost>());
        app::entryRendererInit(768, 1024);
        size_t heap0 = 0, rss0 = 0;
        for (int i = 1; i <= trips; ++i) {
            roundTrip(w);
            // Pictures stay cached after the first trip; later trips must add nothing.
            if (i == 10) heap0 = heapInUse(), rss0 = residentBytes();
        }
        const double heapGrowth = 100.0 * (double(heapInUse()) - double(heap0)) / double(heap0);
        const double rssGrowth = 100.0 * (double(residentBytes()) - double(rss0)) / double(rss0);
        state.counters["heap_MB"] = double(heapInUse()) / 1e6;
        state.counters["heap_growth_pct"] = heapGrowth;
        state.counters["rss_MB"] = double(residentBytes()) / 1e6;
        state.counters["rss_growth_pct"] = rssGrowth;
        if (heapGrowth >= 1.0 || rssGrowth >= 1.0) state.SkipWithError("memory grew by 1 % or more over the round trips");
    }
}
BENCHMARK(BM_RoundTripsThroughEveryScreen)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
