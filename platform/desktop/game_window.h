// The SDL window and its GL context: OpenGL ES 2.0 first, desktop GL 2.1 when
// ES is not offered; on the offscreen driver in headless runs.
#pragma once
#include <string>

struct SDL_Window;

namespace plat {

struct WindowOptions {
    bool headless = false;
    int width = 0, height = 0;  // 0: sized to fit the screen (768 x 1024 headless)
    bool fullscreen = false;    // start full screen (the size above is the window's on leaving it)
    bool kiosk = false;         // full screen with the keyboard kept to the game
};

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // SDL video must be initialised. False with the reason when no window or context.
    bool open(const WindowOptions& wanted, std::string& error);
    void swap();
    bool desktopGL() const { return desktopGL_; }
    bool hasVsync() const { return vsync_; }
    // Drawing surface in pixels and window in SDL's points (they differ on high-DPI screens).
    void drawableSize(int& w, int& h) const;
    void windowSize(int& w, int& h) const;
    void toggleFullscreen();
    bool isFullscreen() const;
    // Kiosk: back to full screen and to the front when something took it away.
    void reclaimScreen();
    SDL_Window* sdl() const { return window_; }

private:
    bool create(const WindowOptions& wanted, int w, int h, bool es, std::string& error);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool desktopGL_ = false;
    bool vsync_ = false;
    struct {
        int x, y, w, h;
    } windowed_{};  // where the window goes on leaving a full screen it started in
};

}  // namespace plat
