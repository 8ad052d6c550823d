#include "platform/headless/touch_input.h"

#include "engine/director/director.h"

namespace plat {

void TouchInput::down(eng::Vec2 p) {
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
    if (recorder_) recorder_->touch(now(), "move", p);
    eng::Director::get().touchMoved(id_, p);
}

void TouchInput::up(eng::Vec2 p) {
    if (!touching_) return;
    touching_ = false;
    if (recorder_) recorder_->touch(now(), "up", p);
    eng::Director::get().touchEnded(id_, p);
}

void TouchInput::back() {
    if (recorder_) recorder_->back(now());
    eng::Director::get().backKey();
}

}  // namespace plat
