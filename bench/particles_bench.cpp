// Cost of particle effects per frame: ten systems of 200 live particles each,
// simulated and submitted to a renderer that only counts.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/particles/particle_system.h"

using namespace eng;

namespace {

constexpr int kSystems = 10;
constexpr int kPerSystem = 200;
// A fixed step keeps the simulated motion independent of how fast the benchmark runs.
constexpr float kFrame = 1.0f / 60.0f;

// Like the game's reward sparkles: spread, falling, spinning and fading.
ParticleConfig sparkle() {
    ParticleConfig c;
    c.maxParticles = kPerSystem;
    c.lifespan = 2;
    c.lifespanVariance = 0.5f;
    c.angle = 90;
    c.angleVariance = 180;
    c.speed = 200;
    c.speedVariance = 60;
    c.gravity = {0, -300};
    c.radialAccel = 10;
    c.tangentialAccel = 20;
    c.sourcePositionVariance = {20, 20};
    c.startSize = 30;
    c.startSizeVariance = 10;
    c.finishSize = 6;
    c.rotationStartVariance = 180;
    c.rotationEnd = 360;
    c.startColorVariance = {0.2f, 0.2f, 0.2f, 0};
    c.finishColor = {1, 0.6f, 0.8f, 0};
    // Adds each particle's colour, weighted by its alpha, to what is already drawn, so overlaps
    // grow brighter.
    c.fileBlend = {blend::kSrcAlpha, blend::kOne};
    return c;
}

// The scene each benchmark builds before its timed loop, so set-up and warm-up stay out of the
// result. Updating and drawing are separate methods so that they can be timed together or apart.
struct Effects {
    NullRenderer renderer;
    std::vector<Ptr<ParticleSystem>> systems;

    Effects() {
        Ptr<Texture> tex = Texture::fromPixels(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255), "sparkle");
        for (int i = 0; i < kSystems; ++i) {
            Ptr<ParticleSystem> s = ParticleSystem::createWithConfig(sparkle(), tex.get());
            // Spread from x = 60 to 60 + 64 * 9 = 636, within the 768 wide view that draw() uses.
            s->setPosition(60.0f + 64 * i, 500);
            // Refilled faster than they die, so every frame has the full 200 alive.
            s->setEmissionRate(kPerSystem * 2.0f);
            systems.push_back(s);
        }
        // 240 steps are 4 s of simulated time. At 400 particles a second a system needs about 0.5
        // s to reach its limit of 200, so births and deaths are well under way before timing
        // starts.
        for (int f = 0; f < 240; ++f) update();  // warm up: vectors at full size
    }
    void update() {
        for (auto& s : systems) s->update(kFrame);
    }
    void draw() {
        renderer.beginFrame({768, 1024}, Rect(0, 0, 768, 1024), 768, 1024);
        for (auto& s : systems) s->visit(renderer, Affine::identity(), 1.0f, Color3B{});
        renderer.endFrame();
    }
    size_t live() const {
        size_t n = 0;
        for (auto& s : systems) n += s->particleCount();
        return n;
    }
};

// Call it after the timed loop, when the iteration count is final. The rate is particles handled
// per second, and inverting it gives seconds per particle: 2,000 particles over 1,000 iterations
// in 1 s make 2,000,000 a second, or 500 ns each.
void report(benchmark::State& state, const Effects& scene) {
    double particles = double(scene.live());
    state.counters["particles"] = particles;
    state.counters["per_particle"] =
        benchmark::Counter(particles * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ParticlesUpdateAndDraw(benchmark::State& state) {
    Effects scene;
    for (auto _ : state) {
        scene.update();
        scene.draw();
    }
    report(state, scene);
}
BENCHMARK(BM_ParticlesUpdateAndDraw);

void BM_ParticlesUpdateOnly(benchmark::State& state) {
    Effects scene;
    // The renderer is not touched here, so the time is simulation alone.
    for (auto _ : state) scene.update();
    report(state, scene);
}
BENCHMARK(BM_ParticlesUpdateOnly);

void BM_ParticlesDrawOnly(benchmark::State& state) {
    Effects scene;
    // Without updates, every iteration submits the same particles, just as the warm-up left them.
    for (auto _ : state) scene.draw();
    report(state, scene);
}
BENCHMARK(BM_ParticlesDrawOnly);

}  // namespace
