// Where the game's 3:4 design area goes in a window of any shape: the largest
// centred rectangle of the design's shape, at one scale both ways. The rest of
// the window is the margin, where the director draws the scene's surround.
#pragma once
#include "engine/math/geometry.h"

namespace plat {

// In window pixels, origin bottom-left; rounded to whole pixels.
eng::Rect letterbox(int windowW, int windowH, eng::Size design);

}  // namespace plat
