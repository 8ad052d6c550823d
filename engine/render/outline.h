// A picture's tight outline: a convex polygon of a few corners around every
// pixel that holds any alpha. A sprite drawn as that polygon instead of its
// rectangle skips the transparent corners of a slanted or tapered picture
// (a lock of hair, a leaf), which saves fill at the cost of a few triangles.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/geometry.h"

namespace eng {

// At most this many corners: three quads' worth of triangles.
constexpr int kOutlineMaxCorners = 8;

// The outline of RGBA8 pixels (w x h, top row first), in picture pixels with a
// top-left origin, inside the rectangle 0..w x 0..h, with one pixel of margin
// around every pixel that holds alpha (linear filtering reaches that far).
// Corners run round the polygon and come in an even number (4, 6 or 8).
// Empty when the pixels hold no alpha, or when the polygon would not save at
// least minSaving of `visible` (the rectangle that holds every such pixel).
std::vector<Vec2> tightOutline(const uint8_t* rgba, int w, int h, const Rect& visible, float minSaving = 0.12f);

// The area a polygon covers (its corners in order round it).
float polygonArea(const std::vector<Vec2>& corners);

}  // namespace eng
