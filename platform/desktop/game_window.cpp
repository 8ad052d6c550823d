#include "platform/desktop/game_window.h"

#include <SDL.h>

#include <algorithm>

namespace plat {

GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::create(const WindowOptions& wanted, int w, int h, bool es, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas and picks its pixel ratio; the window's size
    // is the drawing buffer's, in pixels (platform/web/web_loop.cpp).
#else
    if (!wanted.headless) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (!wanted.headless && (wanted.fullscreen || wanted.kiosk)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    windowed_ = {x, y, w, h};
    SDL_Rect screen;
    if (!wanted.headless && (wanted.fullscreen || wanted.kiosk) && SDL_GetDisplayBounds(0, &screen) == 0) {
        // Full screen is the window manager's to grant; a kiosk session may
        // have none, so the window covers the screen by itself as well.
        flags |= SDL_WINDOW_BORDERLESS;
        x = screen.x;
        y = screen.y;
        w = screen.w;
        h = screen.h;
    }
    window_ = SDL_CreateWindow("Moonpetal Glow", x, y, w, h, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    desktopGL_ = !es;
    // A kiosk keeps the keyboard (Alt+Tab, Alt+F4 and the Super key come to
    // the game, not the desktop) and the pointer (no other screen to click on).
    if (wanted.kiosk && !wanted.headless) {
        SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
        SDL_SetWindowMouseGrab(window_, SDL_TRUE);
    }
    return true;
}

bool GameWindow::open(const WindowOptions& wanted, std::string& error) {
    int w = wanted.width, h = wanted.height;
    if (w <= 0 || h <= 0) {
        w = 768;
        h = 1024;
        SDL_Rect usable;
        if (!wanted.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            // 3:4, as tall as most of the usable screen allows.
            h = usable.h * 9 / 10;
            w = h * 3 / 4;
            if (w > usable.w * 9 / 10) {
                w = usable.w * 9 / 10;
                h = w * 4 / 3;
            }
        }
    }
    std::string esError;
    if (!create(wanted, w, h, true, esError) && !create(wanted, w, h, false, error)) {
        error = "no OpenGL ES 2.0 (" + esError + ") and no OpenGL 2.1 (" + error + ")";
        return false;
    }
    // Headless frames run as fast as they can; a window waits for the display.
    vsync_ = !wanted.headless && SDL_GL_SetSwapInterval(1) == 0;
    if (wanted.headless) SDL_GL_SetSwapInterval(0);
    return true;
}

void GameWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void GameWindow::drawableSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) windowSize(w, h);
}

void GameWindow::windowSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
}

void GameWindow::toggleFullscreen() {
    if (!window_) return;
    const bool leaving = isFullscreen();
    SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (leaving && (SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS)) {
        // Started full screen: leave it for the window the screen would have had.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

bool GameWindow::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GameWindow::reclaimScreen() {
    if (!window_) return;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    if (!isFullscreen()) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_RaiseWindow(window_);
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
    SDL_SetWindowMouseGrab(window_, SDL_TRUE);
}

}  // namespace plat
