#include "platform/headless/touch_input.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"

namespace plat {

eng::Vec2 TouchInput::sane(eng::Vec2 p) {
    auto one = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kReach, kReach); };
    return {one(p.x), one(p.y)};
}

void TouchInput::down(eng::Vec2 p) {
    p = sane(p);
    if (touching_) up(p);
    // A touch that begins in a window's margin, outside the design area, lands
    // nowhere: what it would reach there is hidden (parked panels, say).
    if (!eng::Director::get().inDesignArea(p)) return;
    touching_ = true;
    ++id_;
    if (recorder_) recorder_->touch(now(), "down", p);
    eng::Director::get().touchBegan(id_, p);
}

void TouchInput::move(eng::Vec2 p) {
    if (!touching_) return;
    p = sane(p);
    if (recorder_) recorder_->touch(now(), "move", p);
    eng::Director::get().touchMoved(id_, p);
}

void TouchInput::up(eng::Vec2 p) {
    if (!touching_) return;
    p = sane(p);
    touching_ = false;
    if (recorder_) recorder_->touch(now(), "up", p);
    eng::Director::get().touchEnded(id_, p);
}

void TouchInput::back() {
    if (recorder_) recorder_->back(now());
    eng::Director::get().backKey();
}

}  // namespace plat
