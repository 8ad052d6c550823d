/*
 * Turns SDL events into calls on the touch input and into flags the frame loop acts on once the
 * queue is drained. The loop passes each queued event to handle(), then calls tick() once with the
 * same EventRequests. Mouse and finger share a single touch: mouseDown_ and finger_ record which
 * of them holds it, and a press from the other is ignored until it is released. In a kiosk, key
 * events also feed the quit chord, which tick() polls because holding it is a matter of time.
 */
#include "platform/desktop/desktop_events.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "platform/desktop/game_window.h"

namespace plat {

// Events come in window points, while the director expects drawable pixels. With a window 800
// points wide and a drawable of 1600 pixels, x = 100 becomes 200 before windowToDesign.
eng::Vec2 DesktopEvents::toDesign(float x, float y) const {
    int ww, wh, dw, dh;
    window_.windowSize(ww, wh);
    window_.drawableSize(dw, dh);
    return eng::Director::get().windowToDesign({x * float(dw) / float(ww), y * float(dh) / float(wh)});
}

void DesktopEvents::handle(const SDL_Event& e, EventRequests& out) {
    switch (e.type) {
        case SDL_QUIT:
            if (!kiosk_) out.quit = true;
            else eng::logLine("kiosk: the window stays open; hold Ctrl+Alt+Shift+Q for two seconds to quit");
            break;
        case SDL_APP_WILLENTERBACKGROUND: out.foreground = false; break;
        case SDL_APP_DIDENTERFOREGROUND: out.foreground = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A chord begun before the focus went elsewhere must not go on counting
                    // towards a quit.
                    chord_.reset();
                    out.foreground = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.foreground = false;
                    out.reclaimScreen = kiosk_;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                // The last change in a drain wins: focus lost and regained within one frame leaves
                // true, so the loop sees no change of state.
                case SDL_WINDOWEVENT_RESTORED: out.foreground = true; break;
                default: break;
            }
            break;
        case SDL_KEYUP:
            if (kiosk_) chord_.key(false, e.key.keysym.sym, e.key.keysym.mod, e.key.timestamp / 1000.0);
            break;
        case SDL_KEYDOWN:
            // The chord sees the key before repeats are dropped below. Timestamps go from
            // milliseconds to seconds, as in tick(): 2500 becomes 2.5.
            if (kiosk_) chord_.key(true, e.key.keysym.sym, e.key.keysym.mod, e.key.timestamp / 1000.0);
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK: input_.back(); break;
                case SDLK_F11: out.toggleFullscreen = !kiosk_; break;
                case SDLK_F3: out.toggleStats = true; break;
                default: break;
            }
            break;
        // SDL also reports touches as mouse events (which == SDL_TOUCH_MOUSEID);
        // the finger events below already carry them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) break;
            mouseDown_ = true;
            input_.down(toDesign(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Only an accepted press sets mouseDown_, so hovering moves nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input_.move(toDesign(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input_.up(toDesign(float(e.button.x), float(e.button.y)));
            break;
        // Finger positions are 0..1 across the window; only the first finger touches.
        case SDL_FINGERDOWN: {
            if (finger_ || mouseDown_) break;
            finger_ = int64_t(e.tfinger.fingerId);
            int ww, wh;
            window_.windowSize(ww, wh);
            input_.down(toDesign(e.tfinger.x * float(ww), e.tfinger.y * float(wh)));
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Other fingers' events stop here, so lifting a second finger cannot end the first
            // one's touch.
            if (!finger_ || *finger_ != int64_t(e.tfinger.fingerId)) break;
            int ww, wh;
            window_.windowSize(ww, wh);
            eng::Vec2 p = toDesign(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
            if (e.type == SDL_FINGERMOTION) {
                input_.move(p);
            } else {
                finger_.reset();
                input_.up(p);
            }
            break;
        }
        default: break;
    }
}

void DesktopEvents::tick(uint32_t nowMs, EventRequests& out) {
    if (kiosk_ && chord_.due(nowMs / 1000.0)) {
        eng::logLine("kiosk: quit chord held; ending the game");
        out.quit = true;
    }
}

}  // namespace plat
