// The game's frames in the browser: the page calls one turn a display frame.
// Each turn sizes the canvas as the page asks (it fills the window, at the
// pixel ratio the page picks), takes the page's pointer samples and visibility,
// and runs the director as the desktop's windowed loop does.
#pragma once
#include <functional>
#include <string>

namespace plat {

class GameWindow;
class GlRenderer;
class TouchInput;
class ScriptPlayer;

struct PageLoop {
    GameWindow& window;
    GlRenderer& gl;
    TouchInput& input;
    ScriptPlayer& player;
    double& clock;
    std::function<void()> fitViewport;                       // the director's window and viewport from the drawable
    std::function<bool(const std::string&)> screenshot;      // a script's screenshot of the frame just drawn
};

// Never returns: the browser calls the frames from here on.
[[noreturn]] void runInPage(const PageLoop& loop);

}  // namespace plat
