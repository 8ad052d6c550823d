// A particle effect's definition as read from a particle-designer property list:
// the emitter's numbers with missing keys defaulted and dangerous ones clamped.
#pragma once
#include <string>

#include "engine/data/value.h"
#include "engine/math/geometry.h"
#include "engine/render/renderer.h"

namespace eng {

enum class EmitterType { Gravity = 0, Radius = 1 };

// One colour channel set, 0..1 each (the files store straight, not premultiplied, colour).
struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const ParticleColor& o) const = default;
};

// Every number the simulation reads. Defaults are what a definition missing that
// key gets: zero for most, as the editor writes every key it uses; the others are
// chosen so a sparse definition still shows something and never divides by zero.
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;  // seconds of emission; -1 emits for ever
    float lifespan = 1, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x (90 is up)
    Vec2 sourcePosition, sourcePositionVariance;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // -1: keeps the start size
    float rotationStart = 0, rotationStartVariance = 0;  // degrees, clockwise
    float rotationEnd = 0, rotationEndVariance = 0;
    ParticleColor startColor, startColorVariance{0, 0, 0, 0};
    ParticleColor finishColor, finishColorVariance{0, 0, 0, 0};
    EmitterType emitterType = EmitterType::Gravity;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;

    // Radius mode: particles circle the emitter, moving from maxRadius to minRadius.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees, counter-clockwise

    // As written in the file (GL factors meant for straight-alpha pictures).
    BlendFunc fileBlend{blend::kSrcAlpha, blend::kOneMinusSrcAlpha};
    std::string textureFileName;
    std::string textureImageData;  // base64, raw or gzip/zlib-compressed picture

    // Particles per second: a full set of maxParticles is alive at any time.
    float emissionRate() const { return float(maxParticles) / lifespan; }
};

// Upper bound for maxParticles: more than any effect in the game needs, and small
// enough that a typo cannot take all the memory.
constexpr int kMaxParticlesLimit = 10000;
constexpr float kMinLifespan = 0.01f;

// Reads a definition dictionary. Values that would break the simulation (NaN,
// infinities, negative counts, a lifespan of 0, unknown modes or blend factors)
// are replaced by sane ones and reported together in one log line naming `nameForLog`.
ParticleConfig readParticleConfig(const Value& dict, const std::string& nameForLog);

// The blend the renderer should use for a file's factors. Our pictures and tints are
// premultiplied, while the files' factors assume straight alpha: a source factor of
// GL_SRC_ALPHA would apply alpha twice, so it becomes GL_ONE. Thus 770/771 (over)
// becomes 1/771 and 770/1 (additive) becomes 1/1; every other pair already reads the
// same for premultiplied colour (or has no straight-alpha equivalent) and is kept.
BlendFunc premultipliedBlend(BlendFunc fileBlend);

}  // namespace eng
