// What the spa's treatment files share: the cucumbers' places on the eyes and
// two small steps of every pick.
#pragma once
#include "engine/audio/effect_rules.h"
#include "engine/scene/sprite.h"

namespace spa_treatment {

inline constexpr eng::Vec2 kLeftEyeSpot{255, 570}, kRightEyeSpot{491, 572};

inline bool onAnEye(const eng::Sprite* cucumber) {
    return cucumber->position() == kLeftEyeSpot || cucumber->position() == kRightEyeSpot;
}
inline bool gone(const eng::Sprite* s) { return s->scaleX() == 0; }
inline void tap() { eng::EffectRules::shared().play("Tap Button.mp3"); }

}  // namespace spa_treatment
