/*
 * Each pass sets the clock, lets the player act, runs one director frame, then lets the player
 * look at the result before any request to stop counts.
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
        // The tolerance absorbs rounding: with lastEnd() at 2.0, k = 180 ends the run, itself
        // neither run nor counted.
        if (loop.player.finished() && now >= loop.player.lastEnd() + 1.0 - 1e-9) break;
        loop.player.beforeFrame(now);
        const bool read = loop.player.readsFrame();
        eng::Director& d = eng::Director::get();
        d.setDrawing(read);
        d.mainLoop(float(kFrame));
        d.setDrawing(true);
        loop.player.afterFrame(now, loop.screenshot);
        if (read && loop.present) loop.present();
        // Set for undrawn frames too.
        lastDrawn = now;
        if (loop.player.quitRequested() || (loop.stop && loop.stop())) {
            // The break skips the loop's increment; stopping after the first frame returns 1.
            ++k;
            break;
        }
    }
    if (loop.recorder) loop.recorder->finish(lastDrawn);
    return k;
}

}  // namespace plat
