// Eyes that blink by themselves: a sprite of closed lids shown for half a second,
// then hidden for a gap drawn once when the phase is built, so each visit keeps
// its own steady rhythm.
#pragma once
#include "engine/actions/action.h"

namespace blinking {

constexpr float kClosedFor = 0.5f;
// 2 or 3 seconds: a random bit plus 2.
float drawGap();
// Show, wait half a second, hide, wait `gap`; for ever.
eng::Ptr<eng::Action> forever(float gap);

}  // namespace blinking
