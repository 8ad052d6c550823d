// Every scene in windows of every shape a child holds: the design area drawn
// exactly as in a 3:4 window at the same scale, the margins showing the scene's
// surround (never black) and nothing of the scene itself, parked or flying.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "engine/director/director.h"
#include "platform/desktop/letterbox.h"
#include "platform/gl/gl_renderer.h"
#include "tests/render/gl_fixture.h"
#include "tests/support/game_world.h"

using namespace eng;

namespace {

struct Shape {
    const char* name;
    int w, h;
};
// 9:21, 9:16, 3:4, 10:16, 4:3, 16:9, small enough for a software rasterizer.
constexpr Shape kShapes[] = {{"9:21", 360, 840}, {"9:16", 360, 640}, {"3:4", 384, 512},
                             {"10:16", 400, 640}, {"4:3", 512, 384}, {"16:9", 640, 360}};
constexpr int kMaxW = 640, kMaxH = 840;

struct Frame {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // top row first
    const uint8_t* at(int x, int yUp) const { return &rgba[(size_t(h - 1 - yUp) * w + x) * 4]; }
};

class WindowShapes : public ::testing::Test {
protected:
    static render_test::GlContext* ctx_;
    static void SetUpTestSuite() { ctx_ = render_test::GlContext::open(kMaxW, kMaxH); }
    static void TearDownTestSuite() {
        if (ctx_) ctx_->close();
        delete ctx_;
        ctx_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(ctx_ && ctx_->ok()) << "no GL ES 2 context: " << (ctx_ ? ctx_->error : "not opened");
        world_ = std::make_unique<GameWorld>();
        gl_ = std::make_unique<plat::GlRenderer>();
        ASSERT_TRUE(gl_->init(&SDL_GL_GetProcAddress, false)) << "the GL renderer does not start";
        Director::get().setRenderer(gl_.get());
        place(48, 64);  // frames while time passes cost next to nothing
    }
    void TearDown() override {
        Director::get().setRenderer(nullptr);
        world_.reset();
        gl_.reset();
    }
    void place(int w, int h) {
        Director& d = Director::get();
        d.setWindow(w, h);
        d.setViewport(plat::letterbox(w, h, d.designSize()));
    }
    // The current moment drawn into a w x h window.
    Frame draw(int w, int h) {
        place(w, h);
        Director::get().mainLoop(0);
        Frame f{w, h, {}};
        EXPECT_TRUE(gl_->readWindow(0, 0, w, h, f.rgba));
        place(48, 64);
        return f;
    }

    std::unique_ptr<GameWorld> world_;
    std::unique_ptr<plat::GlRenderer> gl_;
};
render_test::GlContext* WindowShapes::ctx_ = nullptr;

struct Moment {
    app::Screen screen;
    const char* name;
    double seconds;  // after the scene starts
};
// Early moments catch panels, buttons and pages on their way in from outside the
// design area; late ones the settled scene with its parked nodes.
constexpr Moment kMoments[] = {
    {app::Screen::Splash, "splash", 0.1},        {app::Screen::Title, "title arriving", 0.3},
    {app::Screen::Title, "title", 3.0},          {app::Screen::PhaseSelection, "phases arriving", 0.3},
    {app::Screen::PhaseSelection, "phases", 3.0}, {app::Screen::HairSalon, "salon arriving", 0.4},
    {app::Screen::HairSalon, "salon", 4.0},      {app::Screen::Spa, "spa arriving", 0.4},
    {app::Screen::Spa, "spa", 4.0},              {app::Screen::Makeup, "make-up arriving", 0.4},
    {app::Screen::Makeup, "make-up", 4.0},       {app::Screen::DressUp, "wardrobe arriving", 0.3},
    {app::Screen::DressUp, "wardrobe", 4.0},
};

bool dark(const uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }
// The software rasterizer rounds a colour by one or two steps differently where
// the viewport sits elsewhere in the window: the same picture otherwise.
bool differ(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > 2) return true;
    return false;
}

}  // namespace

TEST_F(WindowShapes, EveryScenesDesignAreaIsItsOwnAndItsMarginsShowOnlyItsSurround) {
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(m.name);
        app::resetGlobals();
        Ptr<Scene> scene = app::makeScene(m.screen);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->surround(), nullptr) << app::surroundPicture(m.screen);
        world_->run(scene);
        world_->advance(m.seconds);
        ASSERT_EQ(world_->scene(), scene.get()) << "the scene changed before its moment";
        for (const Shape& s : kShapes) {
            SCOPED_TRACE(s.name);
            const Rect v = plat::letterbox(s.w, s.h, Director::get().designSize());
            const int vx = int(v.origin.x), vy = int(v.origin.y), vw = int(v.size.width), vh = int(v.size.height);
            Frame shaped = draw(s.w, s.h), own = draw(vw, vh);
            scene->setVisible(false);
            Frame room = draw(s.w, s.h);
            scene->setVisible(true);
            long areaDiffs = 0, sceneInMargin = 0, black = 0;
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    const uint8_t* p = shaped.at(x, y);
                    bool inArea = x >= vx && x < vx + vw && y >= vy && y < vy + vh;
                    if (inArea) {
                        areaDiffs += differ(p, own.at(x - vx, y - vy));
                    } else {
                        sceneInMargin += differ(p, room.at(x, y));
                        black += dark(p);
                    }
                }
            EXPECT_EQ(areaDiffs, 0) << "design area pixels unlike a " << vw << " x " << vh << " window's";
            EXPECT_EQ(sceneInMargin, 0) << "margin pixels where the scene drew";
            EXPECT_EQ(black, 0) << "black margin pixels";
        }
    }
}

// A surround that cannot reach the window's edges is drawn larger about the
// design area's centre, so even a window wider than any phone shows no black.
TEST_F(WindowShapes, AWindowBeyondTheSurroundStillHasNoBlack) {
    app::resetGlobals();
    Ptr<Scene> scene = app::makeScene(app::Screen::Title);
    ASSERT_NE(scene, nullptr);
    world_->run(scene);
    world_->advance(1.0);
    Frame f = draw(640, 160);  // 4:1, wider than the surround's 4:3 at this scale
    long black = 0;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) black += dark(f.at(x, y));
    EXPECT_EQ(black, 0);
}
