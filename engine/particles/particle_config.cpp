/*
 * Turns a loosely typed dictionary into a ParticleConfig with finite numbers, inside the ranges
 * the simulation can run on. Numeric keys go through Reader::num, which deals with absent,
 * non-finite and oversized values; readParticleConfig then applies the tighter limits of single
 * fields. Both stages record repairs through Reader::fixed, and the collected notes become one log
 * line at the end. The blend factors stay as the file has them, and premultipliedBlend converts
 * them in a separate step.
 */
#include "engine/particles/particle_config.h"

#include <cmath>
#include <cstdio>

#include "engine/base/log.h"

namespace eng {
namespace {

// Beyond this a number only makes particles fly to infinity; the positions would
// overflow into NaN after a few frames.
constexpr double kMagnitudeLimit = 1e6;

// Reads keys and keeps a list of what had to be fixed, for a single log line.
class Reader {
public:
    explicit Reader(const Value& d) : d_(d) {}

    // A missing key gives def silently, while a NaN or infinity gives def and leaves a note. A
    // finite value beyond the limit keeps its sign: -5e7 becomes -1e6.
    float num(const char* key, float def) {
        const Value& v = d_[key];
        if (v.isNone()) return def;
        double x = v.asDouble(def);
        if (!std::isfinite(x)) return fixed(key, x, def);
        if (std::fabs(x) > kMagnitudeLimit) return fixed(key, x, float(std::copysign(kMagnitudeLimit, x)));
        return float(x);
    }
    // Records a repaired value and returns the replacement.
    float fixed(const char* key, double was, float now) {
        // snprintf cuts an overlong note instead of overrunning the buffer. A note reads like
        // "speed 5e+07 -> 1e+06".
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s%s %g -> %g", notes_.empty() ? "" : ", ", key, was, double(now));
        notes_ += buf;
        return now;
    }
    std::string str(const char* key) { return d_[key].asString(); }
    const std::string& notes() const { return notes_; }

private:
    // Held by reference, so the dictionary must outlive the Reader.
    const Value& d_;
    std::string notes_;
};

// Builds four key names from the prefix, so "startColor" reads startColorRed and so on. Channels
// are not limited to 0..1 here; emitOne clamps them after adding the variance.
ParticleColor color(Reader& r, const char* prefix, ParticleColor def) {
    std::string p = prefix;
    return {r.num((p + "Red").c_str(), def.r), r.num((p + "Green").c_str(), def.g),
            r.num((p + "Blue").c_str(), def.b), r.num((p + "Alpha").c_str(), def.a)};
}

// The floor test rejects fractions inside the range, such as 770.5, which the cast in factor()
// would otherwise cut to a different, valid factor.
bool knownFactor(float f) {
    return f == blend::kZero || f == blend::kOne || (f >= blend::kSrcColor && f <= blend::kOneMinusDstColor &&
                                                     f == std::floor(f));
}

// The check runs while the value is still a float, because converting a negative one to uint32_t
// is undefined. An unknown factor falls back alone; the other one of the pair is kept.
uint32_t factor(Reader& r, const char* key, uint32_t def) {
    float f = r.num(key, float(def));
    if (!knownFactor(f)) return uint32_t(r.fixed(key, f, float(def)));
    return uint32_t(f);
}

}  // namespace

ParticleConfig readParticleConfig(const Value& dict, const std::string& nameForLog) {
    ParticleConfig c;
    Reader r(dict);

    float maxParticles = r.num("maxParticles", float(c.maxParticles));
    // Both limits come before the cast to int, which drops a fraction: 12.7 gives 12.
    if (maxParticles < 0) maxParticles = r.fixed("maxParticles", maxParticles, 0);
    if (maxParticles > kMaxParticlesLimit) maxParticles = r.fixed("maxParticles", maxParticles, kMaxParticlesLimit);
    c.maxParticles = int(maxParticles);

    c.duration = r.num("duration", c.duration);
    // Zero stays zero: such an effect stops emitting at the end of its first update.
    if (c.duration < 0) c.duration = -1;  // any negative reads as "for ever"
    c.lifespan = r.num("particleLifespan", c.lifespan);
    // emissionRate() divides by this, so the floor keeps the rate finite. The variance is added
    // per particle in emitOne, which has a floor of its own.
    if (c.lifespan < kMinLifespan) c.lifespan = r.fixed("particleLifespan", c.lifespan, kMinLifespan);
    c.lifespanVariance = r.num("particleLifespanVariance", 0);
    c.angle = r.num("angle", 0);
    c.angleVariance = r.num("angleVariance", 0);
    c.sourcePosition = {r.num("sourcePositionx", 0), r.num("sourcePositiony", 0)};
    c.sourcePositionVariance = {r.num("sourcePositionVariancex", 0), r.num("sourcePositionVariancey", 0)};

    c.startSize = r.num("startParticleSize", c.startSize);
    if (c.startSize < 0) c.startSize = r.fixed("startParticleSize", c.startSize, 0);
    c.startSizeVariance = r.num("startParticleSizeVariance", 0);
    c.finishSize = r.num("finishParticleSize", c.finishSize);
    // -1 is compared exactly because it means "keep the start size"; -3 or -0.5 becomes 0.
    if (c.finishSize < 0 && c.finishSize != -1) c.finishSize = r.fixed("finishParticleSize", c.finishSize, 0);
    c.finishSizeVariance = r.num("finishParticleSizeVariance", 0);

    c.rotationStart = r.num("rotationStart", 0);
    c.rotationStartVariance = r.num("rotationStartVariance", 0);
    c.rotationEnd = r.num("rotationEnd", 0);
    c.rotationEndVariance = r.num("rotationEndVariance", 0);

    c.startColor = color(r, "startColor", c.startColor);
    c.startColorVariance = color(r, "startColorVariance", c.startColorVariance);
    c.finishColor = color(r, "finishColor", c.finishColor);
    c.finishColorVariance = color(r, "finishColorVariance", c.finishColorVariance);

    float type = r.num("emitterType", 0);
    // Only the exact values 0 and 1 pass; 2 or 0.5 falls back to gravity mode with a note.
    if (type != 0 && type != 1) type = r.fixed("emitterType", type, 0);
    c.emitterType = type == 1 ? EmitterType::Radius : EmitterType::Gravity;

    // The numbers of both modes are read whatever the type; emitOne and advance pick the ones they
    // need.
    c.gravity = {r.num("gravityx", 0), r.num("gravityy", 0)};
    c.speed = r.num("speed", 0);
    c.speedVariance = r.num("speedVariance", 0);
    c.radialAccel = r.num("radialAcceleration", 0);
    c.radialAccelVariance = r.num("radialAccelVariance", 0);
    c.tangentialAccel = r.num("tangentialAcceleration", 0);
    c.tangentialAccelVariance = r.num("tangentialAccelVariance", 0);

    c.maxRadius = r.num("maxRadius", 0);
    c.maxRadiusVariance = r.num("maxRadiusVariance", 0);
    c.minRadius = r.num("minRadius", 0);
    c.minRadiusVariance = r.num("minRadiusVariance", 0);
    c.rotatePerSecond = r.num("rotatePerSecond", 0);
    c.rotatePerSecondVariance = r.num("rotatePerSecondVariance", 0);

    c.fileBlend.src = factor(r, "blendFuncSource", c.fileBlend.src);
    c.fileBlend.dst = factor(r, "blendFuncDestination", c.fileBlend.dst);
    c.textureFileName = r.str("textureFileName");
    c.textureImageData = r.str("textureImageData");

    if (!r.notes().empty())
        logLine("particles \"%s\": clamped bad values (%s)", nameForLog.c_str(), r.notes().c_str());
    return c;
}

// Applying this twice is harmless, as kOne is not matched again.
BlendFunc premultipliedBlend(BlendFunc b) {
    if (b.src == blend::kSrcAlpha) b.src = blend::kOne;
    return b;
}

}  // namespace eng
