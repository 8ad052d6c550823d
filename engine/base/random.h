// The one uniform 32-bit random source that all game code draws from.
// Seedable; tests can script the exact values the next draws return.
#pragma once
#include <cstdint>
#include <deque>

namespace eng {

class Random {
public:
    static Random& shared();
    // A second stream for visual noise (particles), so that scripted values meant
    // for the game's own draws are never eaten by an effect. Seeding the shared
    // source seeds it too, so a seeded run repeats exactly.
    static Random& effects();

    void seed(uint64_t s);
    uint32_t next();
    // Queued values are returned first, in order, before the generator resumes.
    void script(std::initializer_list<uint32_t> values);
    void clearScript() { scripted_.clear(); }

private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
    std::deque<uint32_t> scripted_;
};

// Shorthand: a uniform 32-bit value from the shared source.
inline uint32_t rand32() { return Random::shared().next(); }
inline uint32_t effectsRand32() { return Random::effects().next(); }

}  // namespace eng
