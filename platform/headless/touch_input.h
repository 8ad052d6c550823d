// The one touch and the back key as the front end delivers them to the
// director (in design units), from the mouse, a finger or a script, with
// every delivery also written to the session recorder when one is open (as
// delivered, so a replay sees the same).
#pragma once
#include <functional>

#include "engine/math/geometry.h"
#include "platform/headless/session_recorder.h"

namespace plat {

class TouchInput {
public:
    // Every point is clamped to this far from the design's origin (a not-a-number
    // goes to 0), wherever it comes from: a window far larger than any screen
    // stays inside, a script's 1e30 reaches no scene.
    static constexpr float kReach = 8192;
    static eng::Vec2 sane(eng::Vec2 p);

    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    void setRecorder(SessionRecorder* r) { recorder_ = r; }

    // A down while touching first ends the touch in progress at the new point. A
    // down outside the design area starts no touch (its moves and up go nowhere).
    void down(eng::Vec2 p);
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    void back();
    bool touching() const { return touching_; }

private:
    double now() const { return clock_ ? clock_() : 0.0; }
    std::function<double()> clock_;
    SessionRecorder* recorder_ = nullptr;
    int id_ = 0;
    bool touching_ = false;
};

}  // namespace plat
