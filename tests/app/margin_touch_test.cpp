// Touches in windows of every shape: a tap in a margin (outside the design
// area) lands nowhere, while the buttons in the design area's corners answer
// as in a 3:4 window.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/globals.h"
#include "app/scenes.h"
#include "engine/director/director.h"
#include "platform/desktop/letterbox.h"
#include "platform/headless/touch_input.h"
#include "screens/main_screen.h"
#include "tests/support/game_world.h"

using namespace eng;

namespace {

struct Shape {
    const char* name;
    int w, h;
};
void PrintTo(const Shape& s, std::ostream* o) { *o << s.name << " " << s.w << " x " << s.h; }
constexpr Shape kShapes[] = {{"9:21", 1080, 2520}, {"9:16", 720, 1280}, {"3:4", 768, 1024},
                             {"10:16", 800, 1280}, {"4:3", 1024, 768},  {"16:9", 1920, 1080}};

struct Window {
    int w, h;
    Rect v;  // the design area, window pixels from the bottom-left
    // Window pixel (origin top-left, as a front end reports it) of a design point.
    Vec2 pixelOf(Vec2 d) const {
        return {v.origin.x + d.x * v.size.width / 768, float(h) - (v.origin.y + d.y * v.size.height / 1024)};
    }
    // Points in the margins level with a design point, on each side that has one.
    std::vector<Vec2> marginsBeside(Vec2 d) const {
        Vec2 p = pixelOf(d);
        std::vector<Vec2> out;
        float top = float(h) - v.maxY(), bottom = v.minY();
        if (v.minX() >= 2) out.push_back({v.minX() / 2, p.y});
        if (float(w) - v.maxX() >= 2) out.push_back({(v.maxX() + float(w)) / 2, p.y});
        if (top >= 2) out.push_back({p.x, top / 2});
        if (bottom >= 2) out.push_back({p.x, float(h) - bottom / 2});
        return out;
    }
};

struct MarginTouch : ::testing::TestWithParam<Shape> {
    GameWorld w;
    MainScreen* title = nullptr;
    Window win{};
    void open(app::Screen screen) {
        const Shape& s = GetParam();
        Director& d = Director::get();
        w.run(app::makeScene(screen));
        d.setWindow(s.w, s.h);
        d.setViewport(plat::letterbox(s.w, s.h, d.designSize()));
        win = {s.w, s.h, d.viewport()};
        w.advance(3.0);  // the scene takes touches
    }
    plat::TouchInput input;
    // A tap on this window pixel, delivered as the desktop and the page deliver it.
    void tapPixel(Vec2 px) {
        Vec2 p = Director::get().windowToDesign(px);
        input.down(p);
        w.frame();
        input.up(p);
        w.frame();
    }
    // A finger from window pixel a to b over a second, one move a frame.
    void dragPixels(Vec2 a, Vec2 b) {
        Director& d = Director::get();
        input.down(d.windowToDesign(a));
        for (int i = 1; i <= 60; ++i) {
            float t = float(i) / 60;
            input.move(d.windowToDesign({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}));
            w.frame();
        }
        input.up(d.windowToDesign(b));
        w.frame();
    }
};

}  // namespace

TEST_P(MarginTouch, MarginTapsStartNothingAndCornerButtonsStillAnswer) {
    open(app::Screen::Title);
    title = w.byClass<MainScreen>();
    ASSERT_NE(title, nullptr);
    const Vec2 gear{60, 970}, language{700, 70};  // the design area's top-left and bottom-right corners
    const size_t sounds = w.audio().effects().size();
    for (Vec2 button : {gear, language})
        for (Vec2 px : win.marginsBeside(button)) tapPixel(px);
    w.advance(1.0);
    EXPECT_EQ(w.audio().effects().size(), sounds);
    EXPECT_FALSE(title->drawerOpen());
    EXPECT_EQ(lang, nullptr);
    EXPECT_EQ(w.scene()->sceneClass(), std::string("MainScreen"));

    tapPixel(win.pixelOf(gear));
    EXPECT_TRUE(title->drawerOpen());
    w.advance(1.0);
    tapPixel(win.pixelOf(gear));
    w.advance(1.0);
    EXPECT_FALSE(title->drawerOpen());
    tapPixel(win.pixelOf(language));
    w.advance(0.6);
    EXPECT_NE(lang, nullptr);
}

// The salon's shampoo works wherever a stroke over her hair goes, so a stroke
// begun in a margin would wash her; it stays a stroke of nothing there.
TEST_P(MarginTouch, AStrokeBegunInAMarginDoesNothingWhileOneBegunInsideWorks) {
    open(app::Screen::HairSalon);
    const Vec2 from{250, 700}, to{520, 700};
    std::vector<Vec2> starts = win.marginsBeside(from);
    size_t sounds = w.audio().effects().size();
    for (Vec2 a : starts) dragPixels(a, win.pixelOf(to));
    w.advance(1.0);
    EXPECT_EQ(w.audio().effects().size(), sounds);
    dragPixels(win.pixelOf(from), win.pixelOf(to));
    EXPECT_GT(w.audio().effects().size(), sounds);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MarginTouch, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (c == ':') c = 'x';
                             return "Ratio" + n;
                         });
