/*
 * Ties the director, the script player and the optional recorder to one simulated clock: the time
 * is set first, then the script acts, the main loop runs, and the player gets its turn after the
 * frame.
 */
#include "platform/headless/headless_loop.h"

#include "engine/director/director.h"

namespace plat {

long runHeadless(const HeadlessLoop& loop) {
    constexpr double kFrame = 1.0 / 60;
    double lastDrawn = 0;
    long k = 0;
    for (;; ++k) {
        // From the frame count, not a running sum, so late frames keep exact times.
        double now = double(k) * kFrame;
        loop.clock = now;
        // The 1e-9 absorbs rounding: a last command ending at 2.0 s stops the run at k = 180,
        // before that frame is drawn.
        if (loop.player.finished() && now >= loop.player.lastEnd() + 1.0 - 1e-9) break;
        loop.player.beforeFrame(now);
        eng::Director::get().mainLoop(float(kFrame));
        loop.player.afterFrame(now, loop.screenshot);
        if (loop.present) loop.present();
        lastDrawn = now;
        if (loop.player.quitRequested() || (loop.stop && loop.stop())) {
            // The break skips the loop's own ++k, so the frame just drawn is counted here.
            ++k;
            break;
        }
    }
    if (loop.recorder) loop.recorder->finish(lastDrawn);
    return k;
}

}  // namespace plat
