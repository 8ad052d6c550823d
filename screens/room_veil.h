// A popup's veil dims the design area; in a window of another shape the room
// round it (the scene's surround) must go as dim, or the margins stay bright
// beside a darkened game.
#pragma once
#include "engine/scene/node.h"

namespace room_veil {
// The room of the scene `inside` belongs to, for a veil to be laid over (in
// the room's own units: its content size); null when the window shows no
// margins (the room, megabytes, is not made for nothing) or there is no room.
eng::Node* roomOf(eng::Node* inside);
}  // namespace room_veil
