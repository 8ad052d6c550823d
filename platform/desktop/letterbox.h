// Fitting the game's 3:4 picture into any window: the largest centred
// rectangle of the design's shape, so the exact-fit stretch stays uniform.
#pragma once
#include "engine/math/geometry.h"

namespace plat {

// In window pixels, origin bottom-left; rounded to whole pixels.
eng::Rect letterbox(int windowW, int windowH, eng::Size design);

}  // namespace plat
