// The headless frame loop: simulated time at exactly 60 frames a second, as
// fast as the machine allows, until the script quits, one simulated second
// after its last command, or when asked to stop (after the frame in progress).
// Only the frames a screenshot or dump reads are drawn (and presented); the
// others go through the null renderer, so the scene and the clock move alike.
#pragma once
#include <functional>

#include "platform/headless/script_player.h"
#include "platform/headless/session_recorder.h"

namespace plat {

struct HeadlessLoop {
    ScriptPlayer& player;
    double& clock;  // the session's time, read by the trace and the recorder
    SessionRecorder* recorder = nullptr;
    std::function<void()> present;  // after each frame (swap buffers)
    ScriptPlayer::Screenshot screenshot;
    std::function<bool()> stop = nullptr;  // asked after each frame; true ends the run there
};

// Returns the number of frames run.
long runHeadless(const HeadlessLoop& loop);

}  // namespace plat
