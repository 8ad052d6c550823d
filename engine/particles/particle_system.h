// The particle effect node: emits, moves and draws particles as a particle-designer
// definition describes (sparkles, stars, fireworks of the game's rewards).
#pragma once
#include <string>
#include <vector>

#include "engine/particles/particle_config.h"
#include "engine/scene/node.h"

namespace eng {

class ParticleSystem : public Node {
public:
    // Empty, with one log line, when the file is unreadable, not a property list,
    // or its picture is neither found nor decodable from the embedded data.
    static Ptr<ParticleSystem> create(const std::string& plistFile);
    static Ptr<ParticleSystem> createWithValue(const Value& dict, const std::string& nameForLog);
    // For effects built in code; empty (with a log line) without a texture.
    static Ptr<ParticleSystem> createWithConfig(const ParticleConfig& config, Texture* texture,
                                                const std::string& nameForLog = "particles");
    const char* typeName() const override { return "ParticleSystem"; }

    // The definition as loaded (and changed by the setters below).
    const ParticleConfig& config() const { return config_; }
    Texture* texture() const { return texture_.get(); }
    // What is drawn with: the file's factors adapted to premultiplied pictures.
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    int totalParticles() const { return config_.maxParticles; }
    // Caps the live particles (0..kMaxParticlesLimit); the emission rate stays as loaded.
    void setTotalParticles(int n);
    float emissionRate() const { return rate_; }
    void setEmissionRate(float perSecond);
    float duration() const { return config_.duration; }
    // Seconds of emission from the last reset; negative emits for ever.
    void setDuration(float seconds);
    float lifespan() const { return config_.lifespan; }
    EmitterType emitterType() const { return config_.emitterType; }

    // Starts emitting from the beginning, with no live particles.
    void resetSystem();
    // Stops emitting and removes the live particles: nothing is drawn until a reset.
    void stopSystem();
    // True while emitting; false once stopped or the duration has run out.
    bool isActive() const { return active_; }
    // Emission over and the last particle gone.
    bool isDone() const { return !active_ && particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    // Where the live particles are, in the emitter's node space.
    std::vector<Vec2> particlePositions() const {
        std::vector<Vec2> out;
        out.reserve(particles_.size());
        for (const Particle& p : particles_) out.emplace_back(p.x, p.y);
        return out;
    }
    // Seconds since the last reset.
    float elapsed() const { return elapsed_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

    ParticleSystem();

private:
    // Plain floats in one vector: the update walks them in order, and nothing is
    // allocated once the vector has reached maxParticles.
    struct Particle {
        float x, y;             // node space, the emitter at the origin
        float vx, vy;           // gravity mode: velocity
        float radialAccel, tangentialAccel;
        float cx, cy;           // radius mode: centre of the circle
        float angle, angleSpeed, radius, radiusSpeed;  // radius mode, radians
        float r, g, b, a, dr, dg, db, da;
        float size, sizeSpeed;
        float rotation, rotationSpeed;  // degrees clockwise
        float life;             // seconds left
    };

    void emitOne();
    void advance(float dt);

    ParticleConfig config_;
    Ptr<Texture> texture_;
    BlendFunc blend_;
    std::vector<Particle> particles_;
    float rate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

}  // namespace eng
