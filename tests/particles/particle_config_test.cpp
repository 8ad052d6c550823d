// Reading particle definitions: values from the file, defaults, repairs, blend factors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/particles/particle_system.h"
#include "engine/scene/layer.h"
#include "engine/testing/test_world.h"
#include "tests/particles/particle_fixtures.h"

using namespace eng;
using namespace particles_test;
using eng::testing::TestWorld;

namespace {

// Ties a key in the file to the config field it must fill. The getter returns float for every
// field, including the integer maxParticles, so one loop can compare them all.
struct Field {
    const char* key;
    double value;
    std::function<float(const ParticleConfig&)> get;
};

// Distinct values everywhere, so a key read into the wrong field shows.
const std::vector<Field>& knownFields() {
    // The emitter type, blend factors and picture name are left out because they are not plain
    // float fields; the test that uses this table adds and checks them separately. A new numeric
    // key needs a row here with a value no other row uses.
    static const std::vector<Field> f = {
        {"maxParticles", 120, [](auto& c) { return float(c.maxParticles); }},
        {"duration", 2.5, [](auto& c) { return c.duration; }},
        {"particleLifespan", 1.5, [](auto& c) { return c.lifespan; }},
        {"particleLifespanVariance", 0.25, [](auto& c) { return c.lifespanVariance; }},
        {"angle", 80, [](auto& c) { return c.angle; }},
        {"angleVariance", 15, [](auto& c) { return c.angleVariance; }},
        {"speed", 210, [](auto& c) { return c.speed; }},
        {"speedVariance", 35, [](auto& c) { return c.speedVariance; }},
        {"gravityx", 12, [](auto& c) { return c.gravity.x; }},
        {"gravityy", -340, [](auto& c) { return c.gravity.y; }},
        {"radialAcceleration", 7, [](auto& c) { return c.radialAccel; }},
        {"radialAccelVariance", 3, [](auto& c) { return c.radialAccelVariance; }},
        {"tangentialAcceleration", -9, [](auto& c) { return c.tangentialAccel; }},
        {"tangentialAccelVariance", 4, [](auto& c) { return c.tangentialAccelVariance; }},
        {"sourcePositionx", 160, [](auto& c) { return c.sourcePosition.x; }},
        {"sourcePositiony", 240, [](auto& c) { return c.sourcePosition.y; }},
        {"sourcePositionVariancex", 22, [](auto& c) { return c.sourcePositionVariance.x; }},
        {"sourcePositionVariancey", 11, [](auto& c) { return c.sourcePositionVariance.y; }},
        {"startParticleSize", 38, [](auto& c) { return c.startSize; }},
        {"startParticleSizeVariance", 14, [](auto& c) { return c.startSizeVariance; }},
        {"finishParticleSize", 8, [](auto& c) { return c.finishSize; }},
        {"finishParticleSizeVariance", 2, [](auto& c) { return c.finishSizeVariance; }},
        {"rotationStart", 30, [](auto& c) { return c.rotationStart; }},
        {"rotationStartVariance", 180, [](auto& c) { return c.rotationStartVariance; }},
        {"rotationEnd", 270, [](auto& c) { return c.rotationEnd; }},
        {"rotationEndVariance", 45, [](auto& c) { return c.rotationEndVariance; }},
        {"startColorRed", 0.9, [](auto& c) { return c.startColor.r; }},
        {"startColorGreen", 0.8, [](auto& c) { return c.startColor.g; }},
        {"startColorBlue", 0.7, [](auto& c) { return c.startColor.b; }},
        {"startColorAlpha", 0.6, [](auto& c) { return c.startColor.a; }},
        {"startColorVarianceRed", 0.11, [](auto& c) { return c.startColorVariance.r; }},
        {"startColorVarianceGreen", 0.12, [](auto& c) { return c.startColorVariance.g; }},
        {"startColorVarianceBlue", 0.13, [](auto& c) { return c.startColorVariance.b; }},
        {"startColorVarianceAlpha", 0.14, [](auto& c) { return c.startColorVariance.a; }},
        {"finishColorRed", 0.5, [](auto& c) { return c.finishColor.r; }},
        {"finishColorGreen", 0.4, [](auto& c) { return c.finishColor.g; }},
        {"finishColorBlue", 0.3, [](auto& c) { return c.finishColor.b; }},
        {"finishColorAlpha", 0.2, [](auto& c) { return c.finishColor.a; }},
        {"finishColorVarianceRed", 0.21, [](auto& c) { return c.finishColorVariance.r; }},
        {"finishColorVarianceGreen", 0.22, [](auto& c) { return c.finishColorVariance.g; }},
        {"finishColorVarianceBlue", 0.23, [](auto& c) { return c.finishColorVariance.b; }},
        {"finishColorVarianceAlpha", 0.24, [](auto& c) { return c.finishColorVariance.a; }},
        {"maxRadius", 140, [](auto& c) { return c.maxRadius; }},
        {"maxRadiusVariance", 6, [](auto& c) { return c.maxRadiusVariance; }},
        {"minRadius", 20, [](auto& c) { return c.minRadius; }},
        {"minRadiusVariance", 5, [](auto& c) { return c.minRadiusVariance; }},
        {"rotatePerSecond", 90, [](auto& c) { return c.rotatePerSecond; }},
        {"rotatePerSecondVariance", 10, [](auto& c) { return c.rotatePerSecondVariance; }},
    };
    return f;
}

// Takes the dictionary by value, so the caller's copy stays as it was. Both users register
// spark.png in their world first, which lets the picture be found and keeps the log free for what
// is being tested.
Value::Dict withPicture(Value::Dict d) {
    d["textureFileName"] = "spark.png";
    return d;
}

}  // namespace

TEST(ParticleConfig, FileValuesReachTheSystem) {
    TestWorld w;
    w.addPicture("fx/spark.png", 4, 4);
    Entries e;
    // Only maxParticles is written as an integer element; every other value goes in as a real,
    // printed with nine significant digits, which is enough to bring a float back unchanged.
    for (auto& f : knownFields())
        e.push_back({f.key, f.key == std::string("maxParticles") ? integer(long(f.value)) : real(f.value)});
    e.push_back({"emitterType", integer(1)});
    e.push_back({"blendFuncSource", integer(770)});
    e.push_back({"blendFuncDestination", integer(1)});
    // The name has no folder, while the picture was added as fx/spark.png. It can only be found by
    // looking next to fx/burst.plist.
    e.push_back({"textureFileName", str("spark.png")});  // beside the definition
    w.addFile("fx/burst.plist", plist(e));

    Ptr<ParticleSystem> s = ParticleSystem::create("fx/burst.plist");
    ASSERT_TRUE(s);
    for (auto& f : knownFields()) EXPECT_FLOAT_EQ(f.get(s->config()), float(f.value)) << f.key;
    EXPECT_EQ(s->emitterType(), EmitterType::Radius);
    // The config keeps the factors as the file gives them, while the system draws with adapted
    // ones: 770 and 1 in the file become 1 and 1 for the premultiplied picture.
    EXPECT_EQ(s->config().fileBlend, (BlendFunc{770, 1}));
    EXPECT_EQ(s->blendFunc(), (BlendFunc{1, 1}));
    // The rate is the particle count divided by the mean lifespan, here 120 / 1.5 = 80 a second,
    // which keeps the system about full once the first particles begin to expire. The lifespan
    // variance of 0.25 plays no part in it.
    EXPECT_FLOAT_EQ(s->emissionRate(), 120 / 1.5f);
    // The source position from the file also becomes the position of the node.
    EXPECT_EQ(s->position(), Vec2(160, 240));
    ASSERT_TRUE(s->texture());
    EXPECT_EQ(s->texture()->width(), 4);
    EXPECT_TRUE(w.logs().empty()) << w.logs().front();
}

// A definition with nothing but a picture is valid. Absent keys are filled in silently, unlike the
// bad values in the next test, which are each logged.
TEST(ParticleConfig, MissingKeysTakeDefaultsQuietly) {
    TestWorld w;
    w.addPicture("spark.png", 2, 2);
    Ptr<ParticleSystem> s = ParticleSystem::createWithValue(Value(withPicture({})), "sparse");
    ASSERT_TRUE(s);
    const ParticleConfig& c = s->config();
    // A missing count means no particles, whereas a missing lifespan means one second and not
    // zero. Duration and finish size both default to -1, a value outside their ordinary range.
    EXPECT_EQ(c.maxParticles, 0);
    EXPECT_EQ(c.duration, -1);
    EXPECT_EQ(c.lifespan, 1);
    EXPECT_EQ(c.finishSize, -1);
    EXPECT_EQ(c.emitterType, EmitterType::Gravity);
    EXPECT_EQ(c.startColor, (ParticleColor{1, 1, 1, 1}));
    EXPECT_EQ(c.finishColorVariance, (ParticleColor{0, 0, 0, 0}));
    EXPECT_EQ(s->blendFunc(), kBlendNormal);
    EXPECT_TRUE(w.logs().empty());
    // Nothing to emit is not an error: the system just stays empty.
    auto scene = Scene::create();
    scene->addChild(s);
    w.run(scene);
    // A full second passes with a count of 0, so the update and drawing must cope with an empty
    // system.
    w.advance(1);
    EXPECT_EQ(s->particleCount(), 0u);
}

// Puts one bad value at a time into an otherwise sound definition. The system must still be
// created, hold the repaired value, and report the repair in a single line.
TEST(ParticleConfig, DangerousNumbersAreClampedWithOneLogLine) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        // Held as a Value because the table mixes integers with doubles, including NaN and
        // infinity.
        Value bad;
        std::function<float(const ParticleConfig&)> get;
        float expected;
    };
    // Finite numbers out of range go to the nearest limit: -5 particles become 0, 1e9 become
    // kMaxParticlesLimit, and a gravity of -1e30 becomes -1e6. NaN and infinity have no nearest
    // limit and fall back to the default, so a NaN lifespan becomes 1 and not kMinLifespan.
    // Unknown emitter types and blend factors are replaced as well, 7 by 0 and 12345 by 770.
    const Case cases[] = {
        {"maxParticles", -5, [](auto& c) { return float(c.maxParticles); }, 0},
        {"maxParticles", 1e9, [](auto& c) { return float(c.maxParticles); }, float(kMaxParticlesLimit)},
        {"maxParticles", nan, [](auto& c) { return float(c.maxParticles); }, 0},
        {"particleLifespan", 0, [](auto& c) { return c.lifespan; }, kMinLifespan},
        {"particleLifespan", -3, [](auto& c) { return c.lifespan; }, kMinLifespan},
        {"particleLifespan", nan, [](auto& c) { return c.lifespan; }, 1},
        {"duration", nan, [](auto& c) { return c.duration; }, -1},
        {"speed", inf, [](auto& c) { return c.speed; }, 0},
        {"gravityy", -1e30, [](auto& c) { return c.gravity.y; }, -1e6f},
        {"startParticleSize", -4, [](auto& c) { return c.startSize; }, 0},
        {"emitterType", 7, [](auto& c) { return float(int(c.emitterType)); }, 0},
        {"blendFuncSource", 12345, [](auto& c) { return float(c.fileBlend.src); }, 770},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        // A new world for each case starts with an empty log, which the count of exactly one line
        // depends on.
        TestWorld w;
        w.addPicture("spark.png", 2, 2);
        // Fifty particles living one second give the system something to emit in the cases that
        // spoil another key.
        Value::Dict d = withPicture({{"maxParticles", 50}, {"particleLifespan", 1.0}});
        // Set last, so that it replaces the good value when the case is about maxParticles or
        // particleLifespan.
        d[k.key] = k.bad;
        Ptr<ParticleSystem> s = ParticleSystem::createWithValue(Value(d), "wild.plist");
        ASSERT_TRUE(s);
        EXPECT_FLOAT_EQ(k.get(s->config()), k.expected);
        // Must end the test on failure, because the checks below read the first log line. That
        // line has to name both the definition and the key, so that the faulty entry can be found
        // from the log alone.
        ASSERT_EQ(w.logs().size(), 1u);
        EXPECT_NE(w.logs()[0].find("wild.plist"), std::string::npos) << w.logs()[0];
        EXPECT_NE(w.logs()[0].find(k.key), std::string::npos) << w.logs()[0];

        // The repaired system runs without producing non-finite geometry.
        auto scene = Scene::create();
        scene->addChild(s);
        w.run(scene);
        // Half a second of updates puts the repaired number to use, since a value can look right
        // in the config and still upset the emission or movement.
        w.advance(0.5);
        EXPECT_LE(s->particleCount(), size_t(kMaxParticlesLimit));
    }
}

// The colours of a premultiplied picture already contain their alpha. Multiplying by alpha again
// while blending would darken the soft edges, so a source factor of 770 is replaced by 1.
TEST(ParticleConfig, BlendFactorsAdaptToPremultipliedPictures) {
    struct Case {
        BlendFunc file, drawn;
    };
    // Only a source factor of 770 changes; every other source factor and all the destination
    // factors pass through. The third row shows that adapting is harmless when repeated: 1 and
    // 771, the result of the first row, stay as they are.
    const Case cases[] = {
        {{770, 771}, {1, 771}},  // straight-alpha over
        {{770, 1}, {1, 1}},      // additive glow
        {{1, 771}, {1, 771}},    // already premultiplied over
        {{1, 1}, {1, 1}},
        {{774, 771}, {774, 771}},  // multiply-like: no alpha in the source factor
        {{0, 768}, {0, 768}},
    };
    for (const Case& c : cases) {
        // Labels a failure with the file's pair, such as 770/771, since the loop gives no other
        // hint which row it was on.
        SCOPED_TRACE(::testing::PrintToString(c.file.src) + "/" + ::testing::PrintToString(c.file.dst));
        EXPECT_EQ(premultipliedBlend(c.file), c.drawn);
    }
}
