// Walking the strand layers as every tool does: the front layer in strand
// order, then the back layer, never past a layer's strand count.
#pragma once
#include <algorithm>

#include "phases/hair/hair_salon.h"

namespace hair {

inline int frontStrands(const HairSalon& s) { return std::clamp(s.frontCount(), 0, HairSalon::capacity()); }
inline int backStrands(const HairSalon& s) { return std::clamp(s.backCount(), 0, HairSalon::capacity()); }

// fn(strand, index) for every front strand that exists.
template <class Fn>
void eachFront(HairSalon& s, Fn&& fn) {
    for (int i = 0, n = frontStrands(s); i < n; ++i)
        if (eng::Sprite* strand = s.FrontHair[i]) fn(strand, i);
}

template <class Fn>
void eachBack(HairSalon& s, Fn&& fn) {
    for (int i = 0, n = backStrands(s); i < n; ++i)
        if (eng::Sprite* strand = s.BackHair[i]) fn(strand, i);
}

// Front then back; fn(strand).
template <class Fn>
void eachStrand(HairSalon& s, Fn&& fn) {
    eachFront(s, [&](eng::Sprite* strand, int) { fn(strand); });
    eachBack(s, [&](eng::Sprite* strand, int) { fn(strand); });
}

// A uniform draw in [0, 1], as the effects' timings use.
inline float unitDraw(uint32_t r) { return float(double(r) / 4294967295.0); }

}  // namespace hair
