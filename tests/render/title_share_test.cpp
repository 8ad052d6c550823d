// The title screen's shared picture on the real renderer: taken at full height
// while the host has shrunk the view, and never showing the settings drawer.
#include "app/globals.h"
#include "app/host.h"
#include "engine/data/file_finder.h"
#include "engine/render/image.h"
#include "screens/main_screen.h"
#include "tests/render/gl_fixture.h"

using namespace eng;
using render_test::GlRenderTest;

namespace {
bool readPng(const std::string& path, Image& img) {
    auto bytes = FileFinder::readFile(path);
    return bytes && decodeImage(bytes->data(), bytes->size(), img);
}
render_test::Rgba px(const Image& img, int x, int yUp) {
    size_t i = (size_t(img.height - 1 - yUp) * size_t(img.width) + size_t(x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}
}  // namespace

TEST_F(GlRenderTest, TitleShareIsFullHeightWithoutTheDrawer) {
    app::resetGlobals();
    app::installHost(std::make_unique<app::RecordingHost>());
    setDesign(768, 1024);
    Ptr<Scene> s = MainScreen::scene();
    Director::get().runWithScene(s.get());
    world().frame(0);
    auto* title = world().byClass<MainScreen>();
    ASSERT_NE(title, nullptr);
    // The host shrinks the view to 80 % from the top.
    ScalePixels = 80;
    IsScaleWithAnimation = true;
    world().advance(1.0);
    ASSERT_FLOAT_EQ(title->scaleY(), 0.8f);

    world().tap({60, 970});  // open the drawer
    world().advance(1.2);
    auto* share = static_cast<MenuItemImage*>(title->drawer()->getChildByTag(1004));
    Vec2 at = share->convertToWorldSpace({share->contentSize().width / 2, share->contentSize().height / 2});
    world().tap(at);

    Image shot, bg;
    ASSERT_TRUE(readPng(world().writableDir() + "/Image_Save.png", shot));
    EXPECT_EQ(shot.width, 768);
    EXPECT_EQ(shot.height, 1024);
    // Full height: the stage reaches the bottom row, which the shrunk view leaves empty.
    EXPECT_EQ(px(shot, 384, 2).a, 255);
    // No drawer: where the gear and the share button sit, the picture shows the stage behind them.
    ASSERT_TRUE(readPng(*FileFinder::shared().find("Background.png"), bg));
    for (Vec2 p : {Vec2{60, 970}, Vec2{at.x, 970}}) {
        render_test::Rgba want = px(bg, int(p.x), int(p.y)), got = px(shot, int(p.x), int(p.y));
        want.a = 255;
        EXPECT_TRUE(render_test::near(got, want, 6)) << p.x << ": " << got << " vs " << want;
    }
    EXPECT_FLOAT_EQ(title->scaleY(), 0.8f);
    app::installHost(nullptr);
    app::resetGlobals();
}
