// The particle node over time: emission, motion, restart, stop, duration and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/particles/particle_system.h"
#include "engine/scene/layer.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::TestWorld;

namespace {

// Keeps every quad drawn, so tests can see where particles are.
class QuadRecorder : public Renderer {
public:
    std::vector<Quad> quads;
    // There are no pixels behind this renderer, so reading back reports failure.
    bool readTarget(RenderTarget&, std::vector<uint8_t>&) override { return false; }

protected:
    void onBeginPass(const Pass&) override {}
    void onClear(const Pass&, Color4F) override {}
    void drawBatch(Texture*, BlendFunc, const std::optional<PixelRect>&, const Quad* q, size_t n) override {
        // The quads are copied and appended in drawing order, so they outlive the call and may
        // come from several batches.
        quads.insert(quads.end(), q, q + n);
    }
};

// Draws just this node through a fresh recorder, with an identity parent transform, full opacity
// and the default colour. The quads therefore show the node's own transform and tint and nothing
// inherited from the scene. They are read after endFrame(), when the frame's batches have been
// handed over.
std::vector<Quad> drawn(Node& n) {
    QuadRecorder r;
    r.beginFrame({768, 1024}, Rect(0, 0, 768, 1024), 768, 1024);
    n.visit(r, Affine::identity(), 1.0f, Color3B{});
    r.endFrame();
    return r.quads;
}

// The mean of the four corners does not move when a quad spins about its middle, so position can
// be checked apart from rotation.
Vec2 centre(const Quad& q) {
    return {(q.v[0].x + q.v[1].x + q.v[2].x + q.v[3].x) / 4, (q.v[0].y + q.v[1].y + q.v[2].y + q.v[3].y) / 4};
}

// A steady white emitter with no randomness in it; tests change what they look at.
Ptr<ParticleSystem> runSystem(TestWorld& w, const std::function<void(ParticleConfig&)>& tweak = {}) {
    // These values give 100 / 2 = 50 particles a second. With finishSize left alone the size stays
    // at 10, which is why most motion cases below expect a half size of 5.
    ParticleConfig c;
    c.maxParticles = 100;
    c.lifespan = 2;
    c.startSize = 10;
    // Calling an empty std::function throws, so the default argument has to be tested first.
    if (tweak) tweak(c);
    // One opaque white 2 by 2 picture (2 * 2 * 4 = 16 bytes) is made on first use and shared by
    // later calls. White leaves the particle tint unchanged.
    static Ptr<Texture> tex = Texture::fromPixels(2, 2, std::vector<uint8_t>(16, 255), "dot");
    Ptr<ParticleSystem> s = ParticleSystem::createWithConfig(c, tex.get());
    auto scene = Scene::create();
    scene->addChild(s);
    // The system is in the running scene from here on, so each w.advance() in a test updates and
    // draws it.
    w.run(scene);
    return s;
}

// One particle, emitted on the first frame.
Ptr<ParticleSystem> runOne(TestWorld& w, const std::function<void(ParticleConfig&)>& tweak) {
    Ptr<ParticleSystem> s = runSystem(w, [&](ParticleConfig& c) {
        // The limit is set before the caller's tweak runs, so a tweak could still change it.
        c.maxParticles = 1;
        tweak(c);
    });
    // One particle over a 2 s lifespan would mean half a particle a second, far too late for these
    // tests. At 1000 a second the first is due within one frame, and the limit of 1 holds back the
    // others while it lives.
    s->setEmissionRate(1000);
    return s;
}

}  // namespace

TEST(ParticleSystem, EmitsMaxOverLifespanPerSecond) {
    struct Case {
        int max;
        float lifespan;
        double seconds;
        size_t expected;
        double tolerance;
    };
    // Once particles start dying, whole frames blur the count by a frame's worth.
    const Case cases[] = {
        {100, 2, 1.0, 50, 1},
        {100, 2, 3.0, 100, 2},  // old particles die as new ones come: a full set
        {30, 0.5f, 0.25, 15, 1},
        {40, 1, 10.0, 40, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.max << " over " << k.lifespan << " s, after " << k.seconds);
        TestWorld w;
        Ptr<ParticleSystem> s = runSystem(w, [&](ParticleConfig& c) {
            c.maxParticles = k.max;
            c.lifespan = k.lifespan;
        });
        w.advance(k.seconds);
        EXPECT_NEAR(double(s->particleCount()), double(k.expected), k.tolerance);
        // The tolerance applies to the expected count only; the maximum itself may not be exceeded
        // even by one.
        EXPECT_LE(s->particleCount(), size_t(k.max));
    }
}

TEST(ParticleSystem, EmissionCountWithVarianceStaysNearTheRate) {
    TestWorld w;
    // A fixed seed, set before the system draws any random numbers, makes every run see the same
    // particles.
    w.random().seed(7);
    Ptr<ParticleSystem> s = runSystem(w, [](ParticleConfig& c) {
        // Lifespans now range from 1.5 to 2.5 s, but the rate still follows the middle value: 100
        // / 2 = 50 a second.
        c.lifespanVariance = 0.5f;
        c.speed = 100;
        c.speedVariance = 50;
        c.angleVariance = 180;
    });
    w.advance(1.0);
    // Lifespans of 1.5 s or more: nothing born in the first second has died yet.
    EXPECT_NEAR(double(s->particleCount()), 50.0, 1.0);
}

TEST(ParticleSystem, TotalParticlesCapsTheLiveCount) {
    TestWorld w;
    Ptr<ParticleSystem> s = runSystem(w);
    w.advance(1.0);
    ASSERT_GT(s->particleCount(), 20u);
    // Lowering the limit drops the surplus at once, before another frame runs. After a further
    // second the count is still at the limit, neither above nor below it.
    s->setTotalParticles(20);
    EXPECT_EQ(s->particleCount(), 20u);
    w.advance(1.0);
    EXPECT_EQ(s->particleCount(), 20u);
    // A negative limit is stored as zero.
    s->setTotalParticles(-3);
    EXPECT_EQ(s->totalParticles(), 0);
}

TEST(ParticleSystem, MovesSizesAndSpinsParticles) {
    struct Case {
        const char* name;
        std::function<void(ParticleConfig&)> tweak;
        double seconds;
        Vec2 at;
        // Spin is in degrees as atan2 reports them, from -180 to 180: halfway from 560 to 620 is
        // 590, and 590 - 720 = -130. The tolerance covers the position only; size and spin have
        // fixed ones in the loop.
        float halfSize, spin, tolerance;
    };
    // Expected places follow from distance = v * t + a * t * t / 2 at t = 0.5. Speed 120 gives 60,
    // gravity 200 gives 25 downwards, and speed 100 with radial 100 gives 50 + 12.5 = 62.5.
    // Tangential acceleration keeps changing direction as the particle moves, so its place is
    // approximate and its tolerance the widest.
    const Case cases[] = {
        {"speed along the angle", [](auto& c) { c.speed = 120; }, 0.5, {60, 0}, 5, 0, 0.5f},
        {"angle 90 is up", [](auto& c) { c.speed = 100; c.angle = 90; }, 0.5, {0, 50}, 5, 0, 0.5f},
        {"gravity pulls down", [](auto& c) { c.gravity = {0, -200}; }, 0.5, {0, -25}, 5, 0, 1.5f},
        {"radial pushes away", [](auto& c) { c.speed = 100; c.radialAccel = 100; }, 0.5, {62.5f, 0}, 5, 0, 1.5f},
        {"tangential turns left", [](auto& c) { c.speed = 100; c.tangentialAccel = 100; }, 0.5, {48, 12}, 5, 0, 2.5f},
        {"radius mode circles in", [](auto& c) {
             c.emitterType = EmitterType::Radius;
             // The radius shrinks from 100 to 0 over the 2 s lifespan, so it is 50 after one
             // second. By then 90 degrees a second has made a quarter turn, from the right to
             // straight up.
             c.maxRadius = 100;
             c.minRadius = 0;
             c.rotatePerSecond = 90;
         }, 1.0, {0, 50}, 5, 0, 0.5f},
        {"size start to finish", [](auto& c) { c.finishSize = 30; }, 1.0, {0, 0}, 10, 0, 0.3f},
        {"spin start to end", [](auto& c) { c.rotationStart = 10; c.rotationEnd = 70; }, 1.0, {0, 0}, 5, 40, 0.5f},
        {"spin past half a turn", [](auto& c) { c.rotationStart = 560; c.rotationEnd = 620; }, 1.0, {0, 0}, 5, -130, 0.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestWorld w;
        Ptr<ParticleSystem> s = runOne(w, k.tweak);
        w.advance(k.seconds);
        auto quads = drawn(*s);
        // Exactly one quad must exist before quads[0] is read.
        ASSERT_EQ(quads.size(), 1u);
        const Quad& q = quads[0];
        EXPECT_NEAR(centre(q).x, k.at.x, k.tolerance);
        EXPECT_NEAR(centre(q).y, k.at.y, k.tolerance);
        // Bottom edge: its length is the size, its direction the clockwise spin.
        float dx = q.v[1].x - q.v[0].x, dy = q.v[1].y - q.v[0].y;
        EXPECT_NEAR(std::hypot(dx, dy) / 2, k.halfSize, 0.2f);
        // The y axis points up, so a clockwise spin lowers the right end of the bottom edge and
        // makes dy negative. Negating it turns clockwise into a positive angle.
        EXPECT_NEAR(radToDeg(std::atan2(-dy, dx)), k.spin, 0.5f);
    }
}

TEST(ParticleSystem, NodePositionScaleAndRotationCarryTheParticles) {
    TestWorld w;
    Ptr<ParticleSystem> s = runOne(w, [](auto& c) { c.speed = 120; });
    s->setPosition(100, 200);
    s->setScale(2);
    s->setRotation(90);  // clockwise: the particle's rightward path now points down
    w.advance(0.5);
    auto quads = drawn(*s);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(centre(quads[0]).x, 100, 0.5f);
    // 120 * 0.5 s = 60 units of travel, doubled by the scale to 120, and turned to point down from
    // y = 200.
    EXPECT_NEAR(centre(quads[0]).y, 200 - 120, 1.0f);
    float side = std::hypot(quads[0].v[1].x - quads[0].v[0].x, quads[0].v[1].y - quads[0].v[0].y);
    // The node's scale enlarges the particle as well as its path: 10 * 2 = 20.
    EXPECT_NEAR(side, 20, 0.2f);
}

TEST(ParticleSystem, TintsWithParticleColourAndNodeOpacity) {
    TestWorld w;
    Ptr<ParticleSystem> s = runOne(w, [](auto& c) {
        c.startColor = c.finishColor = {1, 0.5f, 0, 1};
    });
    w.advance(0.1);
    // The node's opacity multiplies the particle's alpha of 1, giving 128. The colours are scaled
    // by that alpha in turn, so green is 0.5 * 128 = 64.
    s->setOpacity(128);
    auto quads = drawn(*s);
    ASSERT_EQ(quads.size(), 1u);
    const Vertex& v = quads[0].v[0];
    EXPECT_EQ(v.a, 128);
    EXPECT_EQ(v.r, 128);  // premultiplied by the alpha
    EXPECT_EQ(v.g, 64);
    EXPECT_EQ(v.b, 0);

    // Full opacity comes back first, so a red of 0 can only come from the node's colour, which has
    // no red, and not from transparency.
    s->setOpacity(255);
    s->setColor({0, 255, 255});
    EXPECT_EQ(drawn(*s)[0].v[0].r, 0);
}

TEST(ParticleSystem, DrawsAllParticlesInOneBatch) {
    TestWorld w;
    Ptr<ParticleSystem> s = runSystem(w, [](auto& c) {
        c.rotationStartVariance = 180;
        c.speed = 50;
        c.angleVariance = 180;
        // The file asks for source alpha, but the colours are already multiplied by alpha. The
        // batch must therefore use One as source factor, or alpha would be applied twice.
        c.fileBlend = {blend::kSrcAlpha, blend::kOne};
    });
    w.advance(1.0);
    // Makes sure there are plenty of differently turned particles before checking that they share
    // one batch.
    ASSERT_GT(s->particleCount(), 40u);
    const auto& batches = w.renderer().batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].quads, s->particleCount());
    EXPECT_EQ(batches[0].page, s->texture()->page());
    EXPECT_EQ(batches[0].blend, (BlendFunc{blend::kOne, blend::kOne}));
}

TEST(ParticleSystem, ResetStartsEmissionOver) {
    TestWorld w;
    Ptr<ParticleSystem> s = runSystem(w);
    w.advance(1.0);
    ASSERT_NEAR(double(s->particleCount()), 50.0, 1.0);
    s->resetSystem();
    // The live particles go at once, without waiting for a frame.
    EXPECT_EQ(s->particleCount(), 0u);
    EXPECT_TRUE(s->isActive());
    EXPECT_EQ(s->elapsed(), 0.0f);
    w.advance(0.5);
    // Half a second at 50 a second. Any particles or time left over from before the reset would
    // push this off 25.
    EXPECT_NEAR(double(s->particleCount()), 25.0, 1.0);
}

TEST(ParticleSystem, StoppedSystemDrawsNothing) {
    TestWorld w;
    Ptr<ParticleSystem> s = runSystem(w);
    w.advance(1.0);
    ASSERT_FALSE(w.renderer().batches().empty());
    // Stopping removes the live particles too, unlike a duration running out, which lets them
    // finish.
    s->stopSystem();
    EXPECT_EQ(s->particleCount(), 0u);
    EXPECT_FALSE(s->isActive());
    w.advance(1.0);
    EXPECT_EQ(s->particleCount(), 0u);
    // batches() reflects the latest frame, so the ones seen before the stop are gone.
    EXPECT_TRUE(w.renderer().batches().empty());
}

TEST(ParticleSystem, StoppedBeforeTheFirstFrameNeverShows) {
    TestWorld w;
    // Built by hand because runSystem() already runs the scene before it returns, too late for a
    // stop before the first frame.
    ParticleConfig c;
    c.maxParticles = 100;
    c.lifespan = 2;
    c.startSize = 10;
    Ptr<Texture> tex = Texture::fromPixels(2, 2, std::vector<uint8_t>(16, 255));
    Ptr<ParticleSystem> s = ParticleSystem::createWithConfig(c, tex.get());
    // Neither joining a scene nor the start of that scene may set a stopped system going again.
    s->stopSystem();
    auto scene = Scene::create();
    scene->addChild(s);
    w.run(scene);
    w.advance(1.0);
    EXPECT_EQ(s->particleCount(), 0u);
    EXPECT_TRUE(w.renderer().batches().empty());
}

TEST(ParticleSystem, DurationEndsEmissionAndLiveParticlesFinish) {
    TestWorld w;
    Ptr<ParticleSystem> s = runSystem(w, [](auto& c) {
        // 100 particles over 1 s is 100 a second, so the half second of emission gives about 50.
        c.lifespan = 1;
        c.duration = 0.5f;
    });
    w.advance(0.5);
    EXPECT_FALSE(s->isActive());
    size_t born = s->particleCount();
    EXPECT_NEAR(double(born), 50.0, 1.0);
    w.advance(0.4);  // nobody is a second old yet
    EXPECT_EQ(s->particleCount(), born);
    // 1.6 s have passed in all. The last particle was born at about 0.5 s and died at about 1.5 s,
    // so emission is over and nothing is alive, which is what isDone() needs.
    w.advance(0.7);
    EXPECT_TRUE(s->isDone());
    EXPECT_TRUE(w.renderer().batches().empty());

    // A finished system can be started again. Its elapsed time must go back to zero, or the 0.5 s
    // duration would already be used up; 0.2 s then gives about 20 particles.
    s->resetSystem();
    w.advance(0.2);
    EXPECT_TRUE(s->isActive());
    EXPECT_NEAR(double(s->particleCount()), 20.0, 1.0);
}

TEST(ParticleSystem, DurationMinusOneEmitsForEver) {
    TestWorld w;
    // The duration is left at its ParticleConfig default. After 30 s, fifteen lifespans, births
    // still balance deaths at the full 100.
    Ptr<ParticleSystem> s = runSystem(w);
    w.advance(30.0);
    EXPECT_TRUE(s->isActive());
    EXPECT_NEAR(double(s->particleCount()), 100.0, 2.0);
}
