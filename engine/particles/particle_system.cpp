/*
 * Runs a particle effect as a scene node. The create functions meet in createWithConfig, which
 * stores the definition, picture, blend and emission rate. Each update first emits what is due
 * through emitOne, then moves, fades and removes particles in advance; draw turns the survivors
 * into one tinted quad each. Start and end values are rolled once at birth and stored as speeds
 * per second, so advance needs no random numbers. Positions are relative to the node, so moving it
 * carries the live particles along.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/data/plist.h"
#include "engine/particles/particle_texture.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// Uniform in [-1, 1], for "value +- variance".
float spread() { return float(double(effectsRand32()) / 4294967295.0 * 2.0 - 1.0); }

// NaN passes through unchanged, since comparisons with it are false.
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rounds 0..255 to a byte; the draw loop calls it four times per particle, and
// lround goes through the C library.
uint8_t toByte(float v) { return uint8_t(v + 0.5f); }

// Sine and cosine of an angle in degrees, good to about 1e-6: the spin of every
// particle is turned into a quad each frame, and the C library's sincosf was the
// largest single cost of drawing.
void sinCosDeg(float deg, float& s, float& c) {
    // Works in whole turns and folds the angle into a quarter turn either side of zero. For 150
    // degrees, 0.4167 turns folds to 0.0833 with flip = -1, giving sine 0.5 and cosine -0.866.
    float turns = deg * (1.0f / 360.0f);
    // Written as a negated test so that NaN is caught too. The cast to int below would be
    // undefined for NaN or a huge value.
    if (!(std::fabs(turns) < 1e6f)) turns = 0;
    // Subtracts the nearest whole turn: 350 degrees is 0.972 turns and becomes -0.028, or -10
    // degrees.
    turns -= float(int(turns + (turns >= 0 ? 0.5f : -0.5f)));  // now -0.5..0.5
    float flip = 1;
    if (turns > 0.25f) {  // sin(pi - x) = sin x, cos(pi - x) = -cos x
        turns = 0.5f - turns;
        flip = -1;
    } else if (turns < -0.25f) {
        turns = -0.5f - turns;
        flip = -1;
    }
    const float x = turns * (2 * kPi), x2 = x * x;  // |x| <= pi/2: Taylor terms suffice
    s = x * (1 + x2 * (-1.f / 6 + x2 * (1.f / 120 + x2 * (-1.f / 5040 + x2 * (1.f / 362880)))));
    c = flip * (1 + x2 * (-1.f / 2 + x2 * (1.f / 24 + x2 * (-1.f / 720 + x2 * (1.f / 40320 + x2 * (-1.f / 3628800))))));
}

// "fx/star.plist" gives "fx"; a name without a slash gives an empty folder.
std::string folderOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// The configuration is read before the picture because it holds the picture's file name and
// embedded data.
Ptr<ParticleSystem> build(const Value& dict, const std::string& folder, const std::string& name) {
    if (!dict.isDict()) {
        logLine("particles \"%s\": not a particle definition (no dictionary at the top)", name.c_str());
        return nullptr;
    }
    ParticleConfig c = readParticleConfig(dict, name);
    Ptr<Texture> tex = loadParticleTexture(c, folder, name);
    if (!tex) return nullptr;
    return ParticleSystem::createWithConfig(c, tex.get(), name);
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

Ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    Value v = loadPlist(plistFile);
    if (v.isNone()) return nullptr;  // the reader has logged why
    return build(v, folderOf(plistFile), plistFile);
}

Ptr<ParticleSystem> ParticleSystem::createWithValue(const Value& dict, const std::string& nameForLog) {
    return build(dict, {}, nameForLog);
}

Ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture,
                                                     const std::string& nameForLog) {
    if (!texture) {
        logLine("particles \"%s\": no picture", nameForLog.c_str());
        return nullptr;
    }
    Ptr<ParticleSystem> s = make<ParticleSystem>();
    s->config_ = config;
    s->texture_ = texture;
    // Blend and rate are derived once here. Later setters change them on their own, without going
    // back to config_.
    s->blend_ = premultipliedBlend(config.fileBlend);
    s->rate_ = config.emissionRate();
    s->particles_.reserve(size_t(config.maxParticles));
    // The editor's emitter position is where the effect shows until the game moves it.
    s->setPosition(config.sourcePosition);
    return s;
}

void ParticleSystem::setTotalParticles(int n) {
    // Lowering the cap removes surplus particles at once from the end of the vector, whatever
    // their age. Reserving afterwards keeps emitOne from reallocating in the middle of an update.
    config_.maxParticles = std::clamp(n, 0, kMaxParticlesLimit);
    if (particles_.size() > size_t(config_.maxParticles)) particles_.resize(size_t(config_.maxParticles));
    particles_.reserve(size_t(config_.maxParticles));
}

void ParticleSystem::setEmissionRate(float perSecond) {
    // NaN and both infinities become 0, which pauses emission but leaves the system active.
    rate_ = std::isfinite(perSecond) ? std::max(0.0f, perSecond) : 0.0f;
}

void ParticleSystem::setDuration(float seconds) {
    // A non-finite duration also means "for ever". A system that has already run out is not
    // restarted; that takes resetSystem.
    config_.duration = std::isfinite(seconds) && seconds >= 0 ? seconds : -1;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Unlike resetSystem, this leaves elapsed_ at the moment of the stop.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // The negated comparison rejects NaN as well as zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Tested before advance, so the step in which the last particle dies still marks the node as
    // changed.
    if (active_ || !particles_.empty()) markChanged();
    if (active_) {
        const size_t cap = size_t(config_.maxParticles);
        if (rate_ > 0 && particles_.size() < cap) {
            const float interval = 1.0f / rate_;
            emitCounter_ += dt;
            // Time left over carries into the next step. At 50 per second the interval is 0.02, so
            // a step of 0.05 emits two particles and keeps 0.01.
            while (particles_.size() < cap && emitCounter_ >= interval) {
                emitOne();
                emitCounter_ -= interval;
            }
            // A full system does not save up particles for later.
            emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        // Ends emission only; particles already alive play out, and isDone turns true when they
        // are gone.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
    }
    // Particles born in this step are advanced by the full dt too, so a very short-lived one may
    // vanish before it is drawn.
    advance(dt);
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    // Zero-fills the particle, so the fields of the unused mode are 0.
    Particle p{};
    // Variance can push the life to zero or below; the floor keeps inv finite, at about 1000 at
    // most.
    p.life = std::max(1e-3f, c.lifespan + c.lifespanVariance * spread());
    const float inv = 1.0f / p.life;

    // Only the variance is used, because createWithConfig has already put the node itself at
    // sourcePosition.
    p.x = c.sourcePositionVariance.x * spread();
    p.y = c.sourcePositionVariance.y * spread();

    // Clamps both ends, then stores the change per second: from 1 to 0 over a life of 2 gives
    // -0.5.
    auto channel = [&](float start, float startVar, float end, float endVar, float& v, float& dv) {
        v = clamp01(start + startVar * spread());
        dv = (clamp01(end + endVar * spread()) - v) * inv;
    };
    channel(c.startColor.r, c.startColorVariance.r, c.finishColor.r, c.finishColorVariance.r, p.r, p.dr);
    channel(c.startColor.g, c.startColorVariance.g, c.finishColor.g, c.finishColorVariance.g, p.g, p.dg);
    channel(c.startColor.b, c.startColorVariance.b, c.finishColor.b, c.finishColorVariance.b, p.b, p.db);
    channel(c.startColor.a, c.startColorVariance.a, c.finishColor.a, c.finishColorVariance.a, p.a, p.da);

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
    // With -1 the end equals this particle's own varied start size, so its speed is 0 and
    // finishSizeVariance is ignored.
    float endSize = c.finishSize == -1 ? p.size : std::max(0.0f, c.finishSize + c.finishSizeVariance * spread());
    p.sizeSpeed = (endSize - p.size) * inv;

    p.rotation = c.rotationStart + c.rotationStartVariance * spread();
    float endRotation = c.rotationEnd + c.rotationEndVariance * spread();
    p.rotationSpeed = (endRotation - p.rotation) * inv;

    const float a = degToRad(c.angle + c.angleVariance * spread());
    if (c.emitterType == EmitterType::Gravity) {
        float speed = c.speed + c.speedVariance * spread();
        p.vx = std::cos(a) * speed;
        p.vy = std::sin(a) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * spread();
    } else {
        // The scattered start point becomes the centre of the circle, and the particle itself
        // starts one radius away from it.
        p.cx = p.x;
        p.cy = p.y;
        p.angle = a;
        p.radius = c.maxRadius + c.maxRadiusVariance * spread();
        float endRadius = c.minRadius + c.minRadiusVariance * spread();
        // From radius 100 to 20 over a life of 2 gives -40 per second.
        p.radiusSpeed = (endRadius - p.radius) * inv;
        p.angleSpeed = degToRad(c.rotatePerSecond + c.rotatePerSecondVariance * spread());
        p.x = p.cx + std::cos(a) * p.radius;
        p.y = p.cy + std::sin(a) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(float dt) {
    const bool gravityMode = config_.emitterType == EmitterType::Gravity;
    const Vec2 g = config_.gravity;
    size_t i = 0;
    while (i < particles_.size()) {
        Particle& p = particles_[i];
        p.life -= dt;
        // The index stays put, because the particle moved into this slot has not been advanced
        // yet.
        if (p.life <= 0) {
            // Order among particles does not show; the last one fills the gap.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (gravityMode) {
            // Radial pushes away from the emitter, tangential turns counter-clockwise about it.
            float len = std::sqrt(p.x * p.x + p.y * p.y);
            // A particle exactly on the emitter has no outward direction; zeros avoid 0/0, which
            // would turn its position into NaN.
            float rx = 0, ry = 0;
            if (len > 0) {
                rx = p.x / len;
                ry = p.y / len;
            }
            // (-ry, rx) is the outward direction turned a quarter counter-clockwise: to the right
            // of the emitter, a positive tangential value pushes up.
            float ax = g.x + rx * p.radialAccel - ry * p.tangentialAccel;
            float ay = g.y + ry * p.radialAccel + rx * p.tangentialAccel;
            // Velocity changes before position, so this step's acceleration already counts;
            // swapping the two would alter every path.
            p.vx += ax * dt;
            p.vy += ay * dt;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
        } else {
            p.angle += p.angleSpeed * dt;
            p.radius += p.radiusSpeed * dt;
            // Recomputed from centre, angle and radius, so position errors do not build up from
            // step to step.
            p.x = p.cx + std::cos(p.angle) * p.radius;
            p.y = p.cy + std::sin(p.angle) * p.radius;
        }
        // Rounding or a long last step may carry channels slightly outside 0..1; draw clamps them.
        p.r += p.dr * dt;
        p.g += p.dg * dt;
        p.b += p.db * dt;
        p.a += p.da * dt;
        p.size = std::max(0.0f, p.size + p.sizeSpeed * dt);
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }
}

void ParticleSystem::draw(Renderer& r, const Affine& m, float opacity, Color3B color) {
    if (particles_.empty() || !texture_) return;
    Texture::UV uv = texture_->uv();
    // Swapping the copied v values turns the picture over for textures whose rows are flipped.
    if (texture_->flippedRows) std::swap(uv.v0, uv.v1);
    const float cr = color.r / 255.0f, cg = color.g / 255.0f, cb = color.b / 255.0f;
    const float op = clamp01(opacity);
    for (const Particle& p : particles_) {
        const float h = p.size * 0.5f;
        const float alpha = clamp01(p.a) * op;
        if (h <= 0 || alpha <= 0) continue;
        // Half-extent vectors of the rotated square (clockwise, y up), then into world space.
        float ux = h, uy = 0, wx = 0, wy = h;
        if (p.rotation != 0) {
            float s, k;
            sinCosDeg(p.rotation, s, k);
            // At 90 degrees s = 1 and k = 0, so the right-hand vector points down: clockwise with
            // y up.
            ux = k * h;
            uy = -s * h;
            wx = s * h;
            wy = k * h;
        }
        // Only the linear part of the matrix applies to these vectors; the translation enters
        // once, through the centre.
        const float ex = m.a * ux + m.c * uy, ey = m.b * ux + m.d * uy;
        const float fx = m.a * wx + m.c * wy, fy = m.b * wx + m.d * wy;
        const Vec2 c = m.apply({p.x, p.y});
        const float a255 = alpha * 255;
        const uint8_t a8 = toByte(a255);
        // Colour is multiplied by the unrounded alpha. As the other factors are at most 1, no
        // channel exceeds a8, as premultiplied colour requires.
        const uint8_t r8 = toByte(clamp01(p.r) * cr * a255);
        const uint8_t g8 = toByte(clamp01(p.g) * cg * a255);
        const uint8_t b8 = toByte(clamp01(p.b) * cb * a255);
        // v runs down the picture: the bottom corners take v1.
        Quad q{{{c.x - ex - fx, c.y - ey - fy, uv.u0, uv.v1, r8, g8, b8, a8},
                {c.x + ex - fx, c.y + ey - fy, uv.u1, uv.v1, r8, g8, b8, a8},
                {c.x - ex + fx, c.y - ey + fy, uv.u0, uv.v0, r8, g8, b8, a8},
                {c.x + ex + fx, c.y + ey + fy, uv.u1, uv.v0, r8, g8, b8, a8}}};
        r.submit(q, texture_.get(), blend_);
    }
}

}  // namespace eng
