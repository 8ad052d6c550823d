// What a finished phase adds to its burst and closing line, so that a small
// child sees the reward: confetti falling over everything for a few seconds, a
// ring of sparkles turning around the princess, her happy hop, and the next
// step's button pulsing to invite the tap.
#pragma once
#include "engine/math/geometry.h"
#include "engine/scene/node.h"

namespace finale {

constexpr float kHopSeconds = 0.7f;
constexpr int kConfettiZ = 90000;  // above the phase, under the phase-complete burst and the settings panel

// Confetti over `layer` (in its space, which is the design space in every
// phase) and sparkles round `around`, a point in layer space; `figure` hops
// twice and lands exactly where it stood.
void cheer(eng::Node* layer, eng::Node* figure, eng::Vec2 around, float delay = 0);
// Her happy hop alone.
void hop(eng::Node* figure, float delay = 0);
// A glow breathes behind `button` until the scene ends, inviting the tap.
void invite(eng::Node* button, float delay = 0);

}  // namespace finale
