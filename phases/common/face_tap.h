// A tap on the princess's face gets a small answer, a giggle and a happy hop:
// at most one a second, the giggle never over a voice line. It uses no tool,
// chooses nothing and completes nothing; a drag or a touch something else took
// is no tap.
#pragma once
#include "engine/math/geometry.h"
#include "engine/scene/node.h"

class FaceTap {
public:
    static constexpr float kDrag = 10;  // a move this long makes the touch a drag
    static constexpr double kGap = 1.0;
    static constexpr const char* kGiggle = "giggle.mp3";

    // `free`: nothing else (a button, a tool, an item) took the touch.
    void began(eng::Vec2 p, bool free) {
        start_ = p;
        candidate_ = free;
    }
    void moved(eng::Vec2 p) {
        if (start_.distance(p) >= kDrag) candidate_ = false;
    }
    // At the touch's end: true when the tap was on `face` and answered. `figure`,
    // when given, hops (it lands where it stood).
    bool ended(eng::Vec2 p, const eng::Rect& face, eng::Node* figure);

    // The face of a princess whose eyeballs are at these points: from a little
    // above the brows to the chin, cheek to cheek, in the same space.
    static eng::Rect faceAround(eng::Vec2 leftEye, eng::Vec2 rightEye);

private:
    eng::Vec2 start_;
    bool candidate_ = false;
    double last_ = -1e9;
};
