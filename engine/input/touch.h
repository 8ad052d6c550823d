// One touch as the game sees it, in world design units.
#pragma once
#include "engine/math/geometry.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 location;   // now
    Vec2 previous;   // at the previous event of this touch
    Vec2 start;      // where it began
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return start; }
};

}  // namespace eng
