/*
 * Draws nodes through the real GL renderer into a hidden window and reads the pixels back for
 * comparison. One window and context serve a whole suite through the static ctx_, while each test
 * gets a new world and renderer, built on that context in SetUp and taken down in TearDown. Tests
 * set the design size, draw a frame and then read the window, either whole or one pixel at a time.
 * Whole windows are stored top row first, but pixels are addressed from the bottom left, and at()
 * converts between the two.
 */
#include "tests/render/gl_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <ostream>

#include "engine/director/director.h"
#include "engine/scene/node.h"

namespace render_test {

// Lets a failed comparison print the four channels instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Rgba& c) {
    return o << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

bool near(Rgba a, Rgba b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

// fn gives straight colour in the range 0 to 255, and the stored bytes are premultiplied with the
// fraction dropped: red 200 at alpha 128 becomes 25600 / 255, stored as 100.
eng::Ptr<eng::Texture> makePicture(int w, int h, Rgba (*fn)(int, int), const std::string& name) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = fn(x, y);
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(c.r * c.a / 255);
            p[1] = uint8_t(c.g * c.a / 255);
            p[2] = uint8_t(c.b * c.a / 255);
            p[3] = uint8_t(c.a);
        }
    return eng::Texture::fromPixels(w, h, std::move(px), name);
}

// Premultiplies just as makePicture does, so equal colours from either give equal bytes.
eng::Ptr<eng::Texture> solidPicture(int w, int h, Rgba c, const std::string& name) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(c.r * c.a / 255);
        px[i + 1] = uint8_t(c.g * c.a / 255);
        px[i + 2] = uint8_t(c.b * c.a / 255);
        px[i + 3] = uint8_t(c.a);
    }
    return eng::Texture::fromPixels(w, h, std::move(px), name);
}

// Returns an object even on failure, with error set and context null so that ok() is false. The
// caller owns it and must close and delete it.
GlContext* GlContext::open(int w, int h) {
    auto* c = new GlContext;
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);  // keep a caller's choice
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        c->error = std::string("SDL video: ") + SDL_GetError();
        return c;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* win = SDL_CreateWindow("render test", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!win) {
        c->error = std::string("SDL window: ") + SDL_GetError();
        // Each failure after the subsystem has started must stop it again, because close() does so
        // only when a window was stored.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return c;
    }
    SDL_GLContext gc = SDL_GL_CreateContext(win);
    if (!gc) {
        c->error = std::string("GL ES 2 context: ") + SDL_GetError();
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return c;
    }
    SDL_GL_MakeCurrent(win, gc);
    // No waiting for the display's refresh, which would only slow the tests.
    SDL_GL_SetSwapInterval(0);
    c->window = win;
    c->context = gc;
    SDL_GL_GetDrawableSize(win, &c->width, &c->height);
    return c;
}

// The context goes before the window it was made for. Clearing both pointers makes a second call
// do nothing.
void GlContext::close() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    context = window = nullptr;
}

void GlContext::swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window)); }

GlContext* GlRenderTest::ctx_ = nullptr;

void GlRenderTest::SetUpTestSuite() {
    // A context that failed to open is kept as well, so SetUp can report its error for every test
    // without trying again.
    if (!ctx_) ctx_ = GlContext::open(kWindow, kWindow);
}

void GlRenderTest::TearDownTestSuite() {
    if (ctx_) {
        ctx_->close();
        delete ctx_;
        ctx_ = nullptr;
    }
}

void GlRenderTest::SetUp() {
    // scripts/setup.sh installs Mesa's GL ES 2, so a missing context is a broken set-up, not a platform without GL.
    if (!ctx_ || !ctx_->ok()) GTEST_FAIL() << "no GL ES 2 context: " << (ctx_ ? ctx_->error : "not opened");
    world_ = std::make_unique<eng::testing::TestWorld>();
    renderer_ = std::make_unique<plat::GlRenderer>();
    // The director receives the renderer only after init succeeds, so it never points at one that
    // failed.
    if (!renderer_->init(&SDL_GL_GetProcAddress, false)) {
        renderer_.reset();
        GTEST_FAIL() << "GL renderer does not initialise";
    }
    eng::Director& d = eng::Director::get();
    d.setRenderer(renderer_.get());
    setDesign(kWindow, kWindow);
}

void GlRenderTest::TearDown() {
    // The director holds a plain pointer, so it must let go before the renderer is destroyed.
    // After a failed SetUp the pointers below may be null, and resetting them is harmless.
    eng::Director::get().setRenderer(nullptr);
    world_.reset();     // nodes and textures die while the renderer still listens
    renderer_.reset();
}

// Keeps the values for drawFrame and gives the director the same ones, so both work with one
// mapping from design units to pixels.
void GlRenderTest::setDesign(float w, float h, eng::Rect viewport) {
    design_ = eng::Size(w, h);
    viewport_ = viewport;
    eng::Director& d = eng::Director::get();
    d.setDesignResolution(design_);
    d.setWindow(kWindow, kWindow);
    d.setViewport(viewport_);
}

void GlRenderTest::drawFrame(const std::vector<eng::Node*>& nodes) {
    eng::Renderer& r = *renderer_;
    r.beginFrame(design_, viewport_, kWindow, kWindow);
    for (eng::Node* n : nodes) n->visit(r, eng::Affine::identity(), 1.0f, eng::Color3B{});
    r.endFrame();
}

// A difference of 1 in a channel is taken as rounding: 120 against 121 counts as equal, 120
// against 122 as different.
int GlRenderTest::differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int differ = 0;
    for (int y = 0; y < kWindow; ++y)
        for (int x = 0; x < kWindow; ++x) differ += !near(at(a, kWindow, kWindow, x, y), at(b, kWindow, kWindow, x, y), 1);
    return differ;
}

// Pass 0 draws without culling and pass 1 with it. Each pass reads its picture and fill before the
// next frame replaces them. Culling and fill counting are both left on afterwards.
GlRenderTest::CullingCompared GlRenderTest::drawWithAndWithoutCulling(const std::vector<eng::Node*>& nodes) {
    CullingCompared c;
    std::vector<uint8_t> pictures[2];
    for (int culling = 0; culling < 2; ++culling) {
        gl().setOcclusionCulling(culling == 1);
        gl().setFillCounting(true);
        drawFrame(nodes);
        pictures[culling] = window();
        c.fill[culling] = gl().filledThisFrame();
    }
    c.differ = differingPixels(pictures[0], pictures[1]);
    return c;
}

std::vector<uint8_t> GlRenderTest::window() {
    std::vector<uint8_t> px;
    renderer_->readWindow(0, 0, kWindow, kWindow, px);
    return px;
}

Rgba GlRenderTest::at(const std::vector<uint8_t>& px, int w, int h, int x, int yUp) {
    // Far outside any real channel value, so a wrong coordinate fails its comparison instead of
    // reading past the buffer.
    if (x < 0 || yUp < 0 || x >= w || yUp >= h) return {-1000, -1000, -1000, -1000};
    // Flips y to a row counted from the top: in a 200 x 200 window, (3, 0) lies in row 199, at
    // byte (199 * 200 + 3) * 4 = 159212.
    const uint8_t* p = &px[(size_t(h - 1 - yUp) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba GlRenderTest::windowPixel(int x, int y) {
    std::vector<uint8_t> px;
    renderer_->readWindow(x, y, 1, 1, px);
    return {px[0], px[1], px[2], px[3]};
}

// Adds to pics without clearing it, and its references keep the textures alive after this returns.
// The empty frame comes after all the prepare calls, so one frame handles the whole batch.
void GlRenderTest::placePictures(std::vector<eng::Ptr<eng::Texture>>& pics, int n, int side, Rgba c) {
    for (int i = 0; i < n; ++i) {
        pics.push_back(solidPicture(side, side, c));
        gl().prepare(pics.back().get());
    }
    drawFrame({});
}

}  // namespace render_test
