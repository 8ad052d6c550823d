// A hidden SDL window with a current GL ES 2 context on the offscreen driver,
// for the benchmarks that drive the real renderer.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/gl/gl_api.h"
#include "platform/gl/gl_renderer.h"

// False, with the reason in `error`, when no context can be made.
inline bool openOffscreenGl(int w, int h, const char* title, SDL_Window*& win, SDL_GLContext& ctx,
                            std::string& error) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    win = SDL_CreateWindow(title, 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ctx = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!ctx) {
        error = std::string("GL ES 2 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(win, ctx);
    return true;
}

// An offscreen window with a GL ES 2 context and the game's renderer ready in it
// (the caller installs it in the director). `error` says why when it is not.
struct OffscreenRenderer {
    SDL_Window* win = nullptr;
    SDL_GLContext ctx = nullptr;
    std::unique_ptr<plat::GlRenderer> renderer = std::make_unique<plat::GlRenderer>();
    plat::GlApi api;
    std::string error;
    explicit OffscreenRenderer(const char* title, int w = 768, int h = 1024) {
        if (!openOffscreenGl(w, h, title, win, ctx, error)) return;
        if (!renderer->init(&SDL_GL_GetProcAddress) || !api.load(&SDL_GL_GetProcAddress, nullptr))
            error = "GL renderer does not initialise";
    }
    ~OffscreenRenderer() {
        renderer.reset();  // frees its GL objects while the context still exists
        if (ctx) SDL_GL_DeleteContext(ctx);
        if (win) SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};
