// The F3 corner readout: frames per second, milliseconds of work per frame and
// the renderer's draw calls, drawn by the engine over the running scene.
#pragma once
#include "engine/scene/label.h"

namespace plat {

class StatsOverlay {
public:
    void toggle();
    bool shown() const { return shown_; }
    // After each drawn frame: seconds since the last one, milliseconds of work, draw calls.
    void frame(double dt, double workMs, int drawCalls);
    // Draw calls the readout itself adds to a frame.
    int ownDrawCalls() const { return shown_ ? 1 : 0; }

private:
    eng::Ptr<eng::Label> label_;
    bool shown_ = false;
    double elapsed_ = 0, work_ = 0;
    int frames_ = 0, draws_ = 0;
};

}  // namespace plat
