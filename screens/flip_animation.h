// The settings buttons' flip: a half turn that squashes the button flat, then a
// bouncing half turn that opens it out to its new size.
#pragma once

namespace eng {
class Node;
}

namespace flip {

// A flip of `degrees` per half turn (+180 in, -180 out) ending at `scale`,
// after `delay` seconds; the button ends upright.
void turn(eng::Node* button, float delay, float degrees, float scale);
inline void in(eng::Node* button, float delay, float scale) { turn(button, delay, 180, scale); }
inline void out(eng::Node* button, float delay) { turn(button, delay, -180, 0); }

// The press wobble of a settings button: 1.0, 0.9, 1.1 in steps of 0.1 s.
void wobble(eng::Node* button);

}  // namespace flip
