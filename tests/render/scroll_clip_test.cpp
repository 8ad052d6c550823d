// The scroll view clips its cells to its rectangle on the real renderer.
#include "tests/render/gl_fixture.h"
#include "toolkit/scroll_view.h"

using namespace eng;
using render_test::GlRenderTest;

TEST_F(GlRenderTest, ScrollViewCellsOutsideTheViewDrawNoPixel) {
    // The game's design space on the 200 x 200 test window, as the picker uses it.
    setDesign(768, 1024);
    Ptr<VEScrollView> view = VEScrollView::create();
    view->scrollType = 2;
    view->setPosition(384, 512);
    view->setViewSize({400, 400});  // design y 312..712
    Ptr<Texture> red = render_test::solidPicture(300, 200, {255, 0, 0, 255});
    for (int i = 0; i < 3; ++i) view->addCell(Sprite::createWithTexture(red.get()).get());
    // Cells stack down from the top: 712..512, 512..312, and 312..112 wholly outside.
    drawFrame({view.get()});
    auto px = window();
    auto pixelAt = [&](float designY) { return at(px, kWindow, kWindow, 100, int(designY * kWindow / 1024)); };
    EXPECT_TRUE(render_test::near(pixelAt(650), {255, 0, 0, 255})) << pixelAt(650);
    EXPECT_TRUE(render_test::near(pixelAt(400), {255, 0, 0, 255})) << pixelAt(400);
    for (float y : {290.0f, 200.0f, 130.0f}) EXPECT_TRUE(render_test::near(pixelAt(y), {0, 0, 0, 255})) << y << ": " << pixelAt(y);
    // The same cells with the list pulled up: the third comes into view, the first leaves.
    view->setContentOffset({0, 300});
    drawFrame({view.get()});
    px = window();
    EXPECT_TRUE(render_test::near(pixelAt(450), {255, 0, 0, 255})) << pixelAt(450);
    EXPECT_TRUE(render_test::near(pixelAt(750), {0, 0, 0, 255})) << pixelAt(750);
}
