#include "platform/web/web_loop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "app/app_delegate.h"
#include "engine/base/background.h"
#include "engine/director/director.h"
#include "platform/desktop/desktop_events.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/stats_overlay.h"
#include "platform/gl/gl_renderer.h"
#include "platform/headless/script_player.h"
#include "platform/web/web_page.h"

// The drawing buffer the page wants for the canvas, in pixels, as w * 65536 + h.
EM_JS(int, mpg_page_canvas_size, (), { return Module.mpgPage.canvasSize(); });

namespace plat {
namespace {

// Of a 60 Hz frame, what the game's work and the pictures decoded after it may
// take together (the browser needs the rest to composite).
constexpr double kDecodeMs = 10.0;

// A new buffer size clears the canvas, so it changes only on a frame about to be drawn.
void sizeCanvas(GameWindow& window) {
    int wanted = mpg_page_canvas_size();
    int w = std::max(1, wanted >> 16), h = std::max(1, wanted & 0xffff);
    int cw, ch;
    SDL_GetWindowSize(window.sdl(), &cw, &ch);
    if (cw != w || ch != h) SDL_SetWindowSize(window.sdl(), w, h);
}

}  // namespace

void runInPage(const PageLoop& l) {
    // Static: the browser calls the frame after this function's stack is gone.
    static DesktopEvents* events = nullptr;
    static StatsOverlay stats;
    static WebPage* page = nullptr;
    events = new DesktopEvents(l.input, l.window, false);
    page = new WebPage(l.player, l.clock);
    static PageLoop loop = l;
    auto& d = eng::Director::get();
    // A still screen is not drawn again; scripted runs (which take screenshots of
    // the back buffer) draw every frame.
    d.setSkipUnchangedFrames(l.player.finished());
    static const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    static bool background = false;
    static double last = 0;
    static double played = 0;
    page->run([]() -> bool {
        auto& d = eng::Director::get();
        auto seconds = [] { return double(SDL_GetPerformanceCounter() - start) / double(freq); };
        EventRequests req;
        // Touches wait in SDL's queue while some of the game is still on its way.
        if (!page->holdInput())
            for (SDL_Event e; SDL_PollEvent(&e);) {
                // The page shown again (tab, window or the back-forward cache):
                // the game goes on where it was.
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SHOWN) req.foreground = true;
                else events->handle(e, req);
            }
        if (req.quit) return false;
        if (req.toggleStats) stats.toggle();
        if (req.foreground && *req.foreground == background) {
            background = !*req.foreground;
            if (background) app::AppDelegate::shared().applicationDidEnterBackground();
            else app::AppDelegate::shared().applicationWillEnterForeground();
        }
        if (MixerAudio* a = MixerAudio::current()) a->startWaitingMusic();

        // A script counts the game's own time, the sum of its frames' steps: a
        // slow machine stretches a scripted run instead of letting the script
        // run ahead of the game (a step is at most a fifteenth of a second), and
        // a held splash holds the script too. Traces keep the page's clock.
        double now = seconds();
        loop.clock = now;
        page->setScriptClock(played);
        loop.player.beforeFrame(played);
        if (!d.isAnimating() || page->holdDirector()) {
            last = now;
            return !loop.player.quitRequested();
        }
        sizeCanvas(loop.window);
        loop.fitViewport();
        float dt = float(std::clamp(now - last, 0.0, 1.0 / 15));
        last = now;
        d.mainLoop(dt);
        double workMs = (seconds() - now) * 1000.0;
        loop.player.afterFrame(played, loop.screenshot);
        played += dt;
        stats.frame(dt, workMs, loop.gl.drawCalls() - stats.ownDrawCalls());
        if (d.lastFrameDrawn()) loop.window.swap();
        // Pictures asked for this frame (a new scene's, say) decode in what is
        // left of it; a draw that needs one sooner decodes it then. The page
        // counts them in the frame's work.
        eng::runQueuedFor(std::chrono::microseconds(int64_t(std::clamp(kDecodeMs - workMs, 2.0, kDecodeMs) * 1000)));
        page->frameDrawn((seconds() - now) * 1000.0);
        return !loop.player.quitRequested();
    });
}

}  // namespace plat
