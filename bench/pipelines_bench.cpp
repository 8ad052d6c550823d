// The first draw of each kind of picture (sides powers of two or not), with
// each blend the game uses, into the window and into a render target, on the
// real GL renderer with no shader cache: in a fresh process for each sample,
// once with the renderer's warm-up run first (as behind the splash) and once
// without. A draw that builds a pipeline shows as a long first draw; after the
// warm-up none should.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "bench/samples.h"
#include "bench/offscreen_gl.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/testing/test_world.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPictures[][2] = {{64, 64}, {100, 60}, {96, 64}, {64, 100}};

struct Result {
    double worstMs = -1, totalMs = 0;
};

// In the child: the worst and the total of the first draws.
Result firstDraws(bool warmUpFirst) {
    Result r;
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    OffscreenRenderer gl("pipelines", 256, 256);
    if (!gl.error.empty()) return r;
    eng::testing::TestWorld world;
    auto& d = eng::Director::get();
    d.setRenderer(gl.renderer.get());
    gl.renderer->setAtlasEnabled(false);  // each picture on its own, as big pictures are
    if (warmUpFirst) gl.renderer->finishWarmUp();
    gl.api.Finish();
    auto rt = eng::RenderTexture::create(128, 128);
    eng::Renderer& ren = *gl.renderer;
    r.worstMs = 0;
    for (auto& size : kPictures) {
        auto pic = eng::Texture::fromPixels(size[0], size[1], std::vector<uint8_t>(size_t(size[0]) * size[1] * 4, 200));
        for (const eng::BlendFunc& bf : plat::GlRenderer::kWarmBlends) {
            for (bool intoTarget : {false, true}) {
                auto s = eng::Sprite::createWithTexture(pic.get());
                s->setBlendFunc(bf);
                s->setPosition(64, 64);
                const auto t0 = Clock::now();
                ren.beginFrame({256, 256}, eng::Rect(0, 0, 256, 256), 256, 256);
                if (intoTarget) {
                    rt->begin();
                    rt->drawNodeLocal(s.get());
                    rt->end();
                } else {
                    s->visit(ren, eng::Affine::identity(), 1.0f, eng::Color3B{});
                }
                ren.endFrame();
                gl.api.Finish();
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                r.worstMs = std::max(r.worstMs, ms);
                r.totalMs += ms;
            }
        }
    }
    d.setRenderer(nullptr);
    return r;
}

Result sample(bool warmUpFirst) {
    return inFreshProcess([warmUpFirst] { return firstDraws(warmUpFirst); });
}

void BM_FirstDrawOfEachPipeline(benchmark::State& st) {
    const int rounds = int(st.range(0));
    std::vector<double> coldWorst, coldTotal, warmWorst, warmTotal;
    for (auto _ : st) {
        for (int i = 0; i < rounds; ++i) {
            // In turn, so that both see the same load on the machine.
            Result without = sample(false), with = sample(true);
            if (without.worstMs < 0 || with.worstMs < 0) {
                st.SkipWithError("a sample could not open its window or start its renderer");
                return;
            }
            coldWorst.push_back(without.worstMs), coldTotal.push_back(without.totalMs);
            warmWorst.push_back(with.worstMs), warmTotal.push_back(with.totalMs);
        }
    }
    st.counters["worst_first_draw_ms"] = median(coldWorst);
    st.counters["all_first_draws_ms"] = median(coldTotal);
    st.counters["worst_after_warm_up_ms"] = median(warmWorst);
    st.counters["all_after_warm_up_ms"] = median(warmTotal);
    std::printf("first draws of %zu pipelines, no shader cache (median of %d paired rounds): without the warm-up "
                "worst %.1f ms, all %.1f ms; after it worst %.1f ms, all %.1f ms\n",
                std::size(kPictures) * std::size(plat::GlRenderer::kWarmBlends) * 2, rounds, median(coldWorst),
                median(coldTotal), median(warmWorst), median(warmTotal));
}
BENCHMARK(BM_FirstDrawOfEachPipeline)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
