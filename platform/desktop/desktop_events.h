// SDL events as the game sees them: the left mouse button and the first finger
// are the touch, Escape, Backspace and the Android back key are the back key,
// and window events become quit, full screen, statistics and background requests.
// In a kiosk the window cannot be closed and F11 does nothing; only the quit
// chord ends the game from the keyboard.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/math/geometry.h"
#include "platform/desktop/quit_chord.h"
#include "platform/headless/touch_input.h"

union SDL_Event;

namespace plat {

class GameWindow;

struct EventRequests {
    bool quit = false;
    bool toggleFullscreen = false;
    bool toggleStats = false;
    bool reclaimScreen = false;  // kiosk: the window was minimised or hidden
    std::optional<bool> foreground;  // false: went to the background
};

class DesktopEvents {
public:
    DesktopEvents(TouchInput& input, const GameWindow& window, bool kiosk = false)
        : input_(input), window_(window), kiosk_(kiosk) {}
    void handle(const SDL_Event& e, EventRequests& out);
    // Once a frame, with SDL's milliseconds: a quit chord held long enough ends the game.
    void tick(uint32_t nowMs, EventRequests& out);

private:
    // Window points to design units, through the drawable's pixels.
    eng::Vec2 toDesign(float xPoints, float yPoints) const;
    TouchInput& input_;
    const GameWindow& window_;
    bool kiosk_ = false;
    QuitChord chord_;
    bool mouseDown_ = false;
    std::optional<int64_t> finger_;
};

}  // namespace plat
