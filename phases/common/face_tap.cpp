/*
 * A touch armed by began and not cancelled by moved is settled in ended, against a box faceAround
 * can supply.
 */
#include "phases/common/face_tap.h"

#include <algorithm>

#include "engine/audio/effect_rules.h"
#include "engine/director/director.h"
#include "phases/common/finale.h"

using namespace eng;

bool FaceTap::ended(Vec2 p, const Rect& face, Node* figure) {
    bool tap = candidate_ && start_.distance(p) < kDrag;
    candidate_ = false;
    if (!tap || !face.contains(p)) return false;
    double now = Director::get().totalTime();
    if (now - last_ < kGap) return false;
    // Only answered taps restart the gap; refused ones don't extend it.
    last_ = now;
    EffectRules& rules = EffectRules::shared();
    if (!rules.voiceSounding()) rules.play(kGiggle);
    finale::hop(figure);
    return true;
}

Rect FaceTap::faceAround(Vec2 leftEye, Vec2 rightEye) {
    Vec2 mid{(leftEye.x + rightEye.x) / 2, (leftEye.y + rightEye.y) / 2};
    // Eyes 100 apart give a box 220 wide, from 130 below their midpoint to 60 above; the minimum
    // of 1 keeps coinciding eyes from giving an empty box.
    float d = std::max(1.0f, leftEye.distance(rightEye));
    return Rect(mid.x - 1.1f * d, mid.y - 1.3f * d, 2.2f * d, 1.9f * d);
}
