/*
 * Holds two generator streams, one for the game and one for effects, which return scripted values
 * before computed ones. A scripted draw leaves state_ alone, so the computed sequence resumes
 * where it stood.
 */
#include "engine/base/random.h"

namespace eng {

Random& Random::shared() {
    static Random r;
    return r;
}

Random& Random::effects() {
    static Random r;
    return r;
}

void Random::seed(uint64_t s) {
    state_ = s ^ 0x9E3779B97F4A7C15ull;
    scripted_.clear();
    // Only the shared source passes a seed on, so the nested call goes no further; the extra mask
    // gives effects a different starting state.
    if (this == &shared()) effects().seed(s ^ 0xD1B54A32D192ED03ull);
}

void Random::script(std::initializer_list<uint32_t> values) {
    scripted_.insert(scripted_.end(), values.begin(), values.end());
}

uint32_t Random::next() {
    if (!scripted_.empty()) {
        uint32_t v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    // splitmix64: small, fast, and well distributed over all 32 output bits.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace eng
