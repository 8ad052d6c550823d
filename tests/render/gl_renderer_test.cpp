// The GL renderer on Mesa's software driver: where quads land, colours,
// scissor, blend functions, render textures, batching and atlas pages.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>

#include "engine/data/file_finder.h"
#include "engine/director/director.h"
#include "engine/render/draw_util.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace render_test {
namespace {

using eng::Ptr;
using eng::Sprite;

// Shared expected values. The window is black wherever nothing was drawn, so kBlack in a check
// means that the pixel was left alone.
const Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// 20 x 20: top-left red, top-right green, bottom-left blue, bottom-right white (as seen on screen).
Rgba quadrants(int x, int y) {
    // Here y counts picture rows from the top, while the window checks count y from the bottom:
    // row 0 of the picture ends up at the highest y.
    bool top = y < 10, left = x < 10;
    if (top) return left ? kRed : kGreen;
    return left ? kBlue : kWhite;
}

// The default anchor puts the picture's middle at (x, y); the tests that reason from a corner pass
// {0, 0}.
Ptr<Sprite> spriteOf(eng::Texture* t, float x, float y, eng::Vec2 anchor = {0.5f, 0.5f}) {
    Ptr<Sprite> s = Sprite::createWithTexture(t);
    s->setAnchor(anchor);
    s->setPosition(x, y);
    return s;
}

// Allows a difference of 3 and prints both colours on failure. A braced Rgba given as an argument
// needs parentheses round it, because the preprocessor would split it at its commas.
#define EXPECT_PIXEL(actual, expected) EXPECT_PRED3(near, actual, expected, 3)

// Checks the four quadrants of a quadrant picture centred on (cx, cy), 5 px from the centre.
void expectQuadrants(GlRenderTest* t, std::vector<uint8_t> px, int cx, int cy, Rgba tl, Rgba tr, Rgba bl, Rgba br) {
    (void)t;
    // The buffer holds the top row first, so y is turned over: with a 200 px window y = 0 is read
    // from row 199 and y = 199 from row 0.
    const int W = GlRenderTest::kWindow;
    auto at = [&](int x, int y) {
        const uint8_t* p = &px[(size_t(W - 1 - y) * W + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // Five pixels from the centre is the middle of a 10 px quadrant, far enough from the seams
    // that filtering between two colours does not reach the pixel.
    EXPECT_PIXEL(at(cx - 5, cy + 5), tl);
    EXPECT_PIXEL(at(cx + 5, cy + 5), tr);
    EXPECT_PIXEL(at(cx - 5, cy - 5), bl);
    EXPECT_PIXEL(at(cx + 5, cy - 5), br);
}

// A 20 x 10 picture with its lower left corner at (50, 60) covers x 50 to 69 and y 60 to 69. The
// first and last covered pixels are checked, then the nearest one outside each of the four sides,
// so a shift by one pixel either way fails.
TEST_F(GlRenderTest, QuadLandsAtPositionWithLowerLeftAnchor) {
    auto tex = solidPicture(20, 10, kRed);
    auto s = spriteOf(tex.get(), 50, 60, {0, 0});
    drawFrame({s.get()});
    auto px = window();
    const int W = kWindow;
    EXPECT_PIXEL(at(px, W, W, 50, 60), kRed);
    EXPECT_PIXEL(at(px, W, W, 69, 69), kRed);
    EXPECT_PIXEL(at(px, W, W, 49, 60), kBlack);
    EXPECT_PIXEL(at(px, W, W, 70, 60), kBlack);
    EXPECT_PIXEL(at(px, W, W, 50, 59), kBlack);
    EXPECT_PIXEL(at(px, W, W, 50, 70), kBlack);
}

// Twenty pixels centred on 100 cover 90 to 109. The lowest left pixel is blue and the highest
// right one green, which also shows that the picture's first row is drawn at the top.
TEST_F(GlRenderTest, CentreAnchorAndPictureOrientation) {
    auto tex = makePicture(20, 20, quadrants);
    auto s = spriteOf(tex.get(), 100, 100);
    drawFrame({s.get()});
    auto px = window();
    EXPECT_PIXEL(at(px, kWindow, kWindow, 90, 90), kBlue);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 109, 109), kGreen);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 89, 100), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 110, 100), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 100, 110), kBlack);
    expectQuadrants(this, px, 100, 100, kRed, kGreen, kBlue, kWhite);
}

TEST_F(GlRenderTest, RotationIsClockwise) {
    auto tex = makePicture(20, 20, quadrants);
    auto s = spriteOf(tex.get(), 100, 100);
    // A quarter turn clockwise moves each colour one corner on: blue comes from the bottom left to
    // the top left, red goes to the top right, green to the bottom right and white to the bottom
    // left.
    s->setRotation(90);
    drawFrame({s.get()});
    // Clockwise: top-left goes to top-right, top-right to bottom-right.
    expectQuadrants(this, window(), 100, 100, kBlue, kRed, kWhite, kGreen);

    // A long bar shows the turn in its shape as well: upright, it covers x 95 to 104 and y 80 to
    // 119, so (118, 100), which the lying bar would cover, must be black.
    auto bar = solidPicture(40, 10, kWhite);
    auto b = spriteOf(bar.get(), 100, 100);
    b->setRotation(90);
    drawFrame({b.get()});
    auto px = window();
    EXPECT_PIXEL(at(px, kWindow, kWindow, 100, 118), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 100, 81), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 118, 100), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 100, 122), kBlack);

    // The points tested are 14.1 px from the centre. Along the bar's axis that is within its half
    // length of 20; across it, it is well beyond the half width of 5. A turn the wrong way would
    // swap the two pairs.
    b->setRotation(45);
    drawFrame({b.get()});
    px = window();
    // The bar's axis runs from upper-left to lower-right at 45 degrees clockwise.
    EXPECT_PIXEL(at(px, kWindow, kWindow, 110, 90), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 90, 110), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 110, 110), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 90, 90), kBlack);
}

// With the anchor in the lower left corner the picture grows only to the right and up: 10 x 10
// scaled by 2 and 3 covers x 20 to 39 and y 20 to 49.
TEST_F(GlRenderTest, ScaleStretchesFromTheAnchor) {
    auto tex = solidPicture(10, 10, kGreen);
    auto s = spriteOf(tex.get(), 20, 20, {0, 0});
    s->setScale(2, 3);
    drawFrame({s.get()});
    auto px = window();
    EXPECT_PIXEL(at(px, kWindow, kWindow, 20, 20), kGreen);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 39, 49), kGreen);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 40, 30), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 30, 50), kBlack);

    // With the anchor in the middle the growth goes to all sides: 20 px scaled by 2 cover 80 to
    // 119, so 81 and 119 are inside and 79 is not.
    auto q = makePicture(20, 20, quadrants);
    auto m = spriteOf(q.get(), 100, 100);
    m->setScale(2);
    drawFrame({m.get()});
    px = window();
    expectQuadrants(this, px, 100, 100, kRed, kGreen, kBlue, kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 81, 119), kRed);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 79, 119), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 119, 81), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 119, 79), kBlack);
}

TEST_F(GlRenderTest, MirroringSwapsTheSides) {
    auto tex = makePicture(20, 20, quadrants);
    auto s = spriteOf(tex.get(), 100, 100);
    s->setFlippedX(true);
    drawFrame({s.get()});
    expectQuadrants(this, window(), 100, 100, kGreen, kRed, kWhite, kBlue);
    // The flags stay set on the sprite, so each is taken back before the next one is tried;
    // otherwise the two mirrorings would add up.
    s->setFlippedX(false);
    s->setFlippedY(true);
    drawFrame({s.get()});
    expectQuadrants(this, window(), 100, 100, kBlue, kWhite, kRed, kGreen);
    // A negative scale mirrors too.
    s->setFlippedY(false);
    // The expected corners are those of setFlippedX(true) above.
    s->setScaleX(-1);
    drawFrame({s.get()});
    expectQuadrants(this, window(), 100, 100, kGreen, kRed, kWhite, kBlue);
}

// A sprite keeps what it draws between frames: every change to its picture,
// part of the picture or size shows in the next frame.
TEST_F(GlRenderTest, ChangesAfterAFrameShowInTheNext) {
    auto tex = makePicture(20, 20, quadrants);
    auto blue = solidPicture(20, 20, kBlue);
    auto s = spriteOf(tex.get(), 100, 100), other = spriteOf(blue.get(), 200, 200);
    drawFrame({s.get(), other.get()});  // both pictures find their places on the atlas first
    drawFrame({s.get()});
    expectQuadrants(this, window(), 100, 100, kRed, kGreen, kBlue, kWhite);
    // The steps build on each other, since the sprite keeps every change made to it, so their
    // order matters. A step with an empty change only looks at another pixel of the state before
    // it.
    struct Step {
        const char* what;
        std::function<void()> change;
        int x, y;  // window pixel to look at
        Rgba expected;
    };
    // The part is the green quadrant, and the sprite shrinks with it to 10 px, covering 95 to 104:
    // (97, 97) was blue and turns green, (107, 100) falls outside. The new picture is shown whole
    // again, 90 to 109, so 108 is blue. At 40 px the sprite covers 80 to 119, which takes in 117.
    const Step steps[] = {
        {"part of the picture", [&] { s->setTextureRect(eng::Rect(10, 0, 10, 10)); }, 97, 97, kGreen},
        {"part's edge", [&] {}, 107, 100, kBlack},
        {"another picture", [&] { s->setTexture(blue.get()); }, 108, 100, kBlue},
        {"bigger size", [&] { s->setContentSize({40, 40}); }, 117, 100, kBlue},
    };
    for (const Step& step : steps) {
        step.change();
        drawFrame({s.get()});
        EXPECT_PIXEL(windowPixel(step.x, step.y), step.expected) << step.what;
    }
}

// The sprite lies at 10 to 20 design units. At 2 px per unit that is pixels 20 to 39, so both its
// position and its size have to be scaled.
TEST_F(GlRenderTest, DesignSpaceMapsOntoTheViewport) {
    auto tex = solidPicture(10, 10, kWhite);
    auto s = spriteOf(tex.get(), 10, 10, {0, 0});
    setDesign(100, 100);  // 2 px per unit
    drawFrame({s.get()});
    auto px = window();
    EXPECT_PIXEL(at(px, kWindow, kWindow, 20, 20), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 39, 39), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 40, 30), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 19, 30), kBlack);

    // Letterboxed: design 100 x 200 on the middle half of the window.
    setDesign(100, 200, eng::Rect(50, 0, 100, 200));
    // As large as the design, so it fills the viewport exactly: columns 50 to 149 are red, 49 and
    // 150 stay black. The scale is now 1 px per unit and the viewport begins at 50, which puts the
    // white square at x 60 to 69.
    auto full = solidPicture(100, 200, kRed);
    auto bg = spriteOf(full.get(), 0, 0, {0, 0});
    drawFrame({bg.get(), s.get()});
    px = window();
    EXPECT_PIXEL(at(px, kWindow, kWindow, 49, 100), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 150, 100), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 50, 100), kRed);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 149, 100), kRed);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 60, 10), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 70, 10), kRed);
}

TEST_F(GlRenderTest, TintAndOpacity) {
    auto tex = solidPicture(20, 20, kWhite);
    auto green = solidPicture(200, 200, kGreen);
    auto bg = spriteOf(green.get(), 0, 0, {0, 0});
    // The four sprites take tint alone, opacity alone, both together and a partial tint. For both:
    // 128 of 255 is a share of 0.502, so blue gives 255 x 0.502 = 128 and the green below keeps
    // 255 x 0.498 = 127.
    auto a = spriteOf(tex.get(), 30, 100);
    a->setColor({255, 0, 0});
    auto b = spriteOf(tex.get(), 70, 100);
    b->setOpacity(128);
    auto c = spriteOf(tex.get(), 110, 100);
    c->setColor({0, 0, 255});
    c->setOpacity(128);
    auto d = spriteOf(tex.get(), 150, 100);
    d->setColor({255, 128, 0});
    drawFrame({bg.get(), a.get(), b.get(), c.get(), d.get()});
    auto px = window();
    EXPECT_PIXEL(at(px, kWindow, kWindow, 30, 100), kRed);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 70, 100), (Rgba{128, 255, 128, 255}));  // half white over green
    EXPECT_PIXEL(at(px, kWindow, kWindow, 110, 100), (Rgba{0, 127, 128, 255}));   // half blue over green
    EXPECT_PIXEL(at(px, kWindow, kWindow, 150, 100), (Rgba{255, 128, 0, 255}));
    EXPECT_PIXEL(at(px, kWindow, kWindow, 150, 150), kGreen);
}

// The picture's own alpha and the sprite's opacity multiply. Red at alpha 128 over black gives
// 128; with an opacity of 128 as well, the share is 0.502 x 0.502 = 0.252, which gives 64.
TEST_F(GlRenderTest, OpacityOverBlackAndTranslucentPicture) {
    auto half = solidPicture(20, 20, Rgba{255, 0, 0, 128});
    auto s = spriteOf(half.get(), 50, 50);
    auto t = spriteOf(half.get(), 100, 50);
    t->setOpacity(128);
    drawFrame({s.get(), t.get()});
    auto px = window();
    EXPECT_PIXEL(at(px, kWindow, kWindow, 50, 50), (Rgba{128, 0, 0, 255}));
    EXPECT_PIXEL(at(px, kWindow, kWindow, 100, 50), (Rgba{64, 0, 0, 255}));
}

TEST_F(GlRenderTest, ScissorClipsDrawing) {
    auto tex = solidPicture(200, 200, kWhite);
    auto s = spriteOf(tex.get(), 0, 0, {0, 0});
    auto& r = gl();
    // The frame is driven by hand because the scissor has to be pushed and popped between
    // beginFrame and endFrame, round the visit it applies to.
    r.beginFrame(design_, viewport_, kWindow, kWindow);
    r.pushScissor(eng::Rect(50, 60, 20, 30));
    s->visit(r, eng::Affine::identity(), 1, {});
    r.popScissor();
    r.endFrame();
    auto px = window();
    // The rectangle is given as position and size: 20 x 30 at (50, 60) lets through x 50 to 69 and
    // y 60 to 89.
    EXPECT_PIXEL(at(px, kWindow, kWindow, 50, 60), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 69, 89), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 49, 70), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 70, 70), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 60, 59), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 60, 90), kBlack);

    // Scaled design space and nested rectangles; drawing after the pop is not clipped.
    setDesign(100, 100);
    auto dot = solidPicture(4, 4, kRed);
    auto d = spriteOf(dot.get(), 95, 95, {0, 0});
    // An inner rectangle can only narrow the outer one. Units 10 to 40 and 20 to 60 leave 20 to
    // 40, which at 2 px per unit are the pixels 40 to 79. The red dot at 95 units is outside both
    // and shows only because both were popped.
    r.beginFrame(design_, viewport_, kWindow, kWindow);
    r.pushScissor(eng::Rect(10, 10, 30, 30));
    r.pushScissor(eng::Rect(20, 20, 40, 40));
    s->visit(r, eng::Affine::identity(), 1, {});
    r.popScissor();
    r.popScissor();
    d->visit(r, eng::Affine::identity(), 1, {});
    r.endFrame();
    px = window();
    EXPECT_PIXEL(at(px, kWindow, kWindow, 40, 40), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 79, 79), kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 39, 60), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 80, 60), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 195, 195), kRed);
}

// Takes the row as it lies in the buffer, counted from the top and not turned over as y is in the
// window checks.
Rgba rtPixel(const std::vector<uint8_t>& px, int w, int x, int row) {
    const uint8_t* p = &px[(size_t(row) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(GlRenderTest, EraserStampMakesRenderTexturePixelsTransparent) {
    auto rt = eng::RenderTexture::create(64, 64);
    auto stampPic = solidPicture(16, 16, kWhite);
    auto stamp = spriteOf(stampPic.get(), 32, 32);
    // The spa's eraser: source zero, destination one minus destination alpha.
    stamp->setBlendFunc({eng::blend::kZero, eng::blend::kOneMinusDstAlpha});
    // The target starts opaque red. Where the stamp falls, the source counts for nothing and the
    // destination is multiplied by one minus its own alpha, 1 - 1 = 0, so colour and alpha both
    // go. On a pixel already erased the factor is 1, but it multiplies zero, so overlapping stamps
    // bring nothing back.
    rt->beginWithClear({1, 0, 0, 1});
    rt->drawNode(stamp.get());
    // The same node is moved and drawn again within one pass. The first stamp must stay where it
    // was drawn, so its quad may not depend on the node's later state.
    stamp->setPosition(8, 56);
    stamp->setRotation(37);
    rt->drawNode(stamp.get());
    rt->end();
    std::vector<uint8_t> px;
    ASSERT_TRUE(rt->readPixels(px));
    ASSERT_EQ(px.size(), 64u * 64 * 4);
    // The first stamp covers 24 to 39 in both directions, so (25, 25) is just inside its corner.
    // The second is drawn at y = 56 from the bottom, which is row 64 - 56 = 8.
    EXPECT_EQ(rtPixel(px, 64, 32, 32).a, 0);
    EXPECT_EQ(rtPixel(px, 64, 25, 25).a, 0);
    EXPECT_EQ(rtPixel(px, 64, 8, 8).a, 0);  // second stamp, near the top-left (row 8 from the top)
    EXPECT_PIXEL(rtPixel(px, 64, 60, 60), kRed);
    EXPECT_PIXEL(rtPixel(px, 64, 32, 4), kRed);

    // Source zero, one minus source alpha: a half-transparent stamp takes half the opacity.
    auto halfPic = solidPicture(16, 16, Rgba{255, 255, 255, 128});
    auto soft = spriteOf(halfPic.get(), 32, 32);
    // Now the stamp's own alpha decides: one minus 128/255 is 0.498, so blue and alpha both drop
    // from 255 to 127. In the premultiplied values the colour has to fall together with the alpha.
    soft->setBlendFunc({eng::blend::kZero, eng::blend::kOneMinusSrcAlpha});
    rt->beginWithClear({0, 0, 1, 1});
    rt->drawNode(soft.get());
    rt->end();
    ASSERT_TRUE(gl().readTarget(*rt->target(), px));  // premultiplied
    EXPECT_PIXEL(rtPixel(px, 64, 32, 32), (Rgba{0, 0, 127, 127}));
    EXPECT_PIXEL(rtPixel(px, 64, 2, 2), kBlue);
}

TEST_F(GlRenderTest, RenderTextureSavesAsPng) {
    auto rt = eng::RenderTexture::create(40, 30);
    auto q = makePicture(20, 20, quadrants);
    auto s = spriteOf(q.get(), 10, 5, {0, 0});
    auto half = solidPicture(6, 6, Rgba{0, 0, 255, 128});
    auto h = spriteOf(half.get(), 32, 2, {0, 0});
    // Cleared to fully transparent, so the places no sprite touches, (2, 2) and row 27 under the
    // first sprite, must come back from the file with alpha 0.
    rt->beginWithClear({0, 0, 0, 0});
    rt->drawNode(s.get());
    rt->drawNode(h.get());
    rt->end();
    ASSERT_TRUE(rt->saveToFile("render_test.png"));
    auto bytes = eng::FileFinder::readFile(world().writableDir() + "/render_test.png");
    ASSERT_TRUE(bytes.has_value());
    // The file is decoded again and checked instead of the target, so row order and alpha are
    // tested as any other reader of the picture would find them.
    eng::Image img;
    ASSERT_TRUE(eng::decodeImage(bytes->data(), bytes->size(), img));
    EXPECT_EQ(img.width, 40);
    EXPECT_EQ(img.height, 30);
    // Picture rows run top-down: the sprite covers y 5..25 (rows 5..24 from the top).
    EXPECT_PIXEL(rtPixel(img.rgba, 40, 12, 7), kRed);
    EXPECT_PIXEL(rtPixel(img.rgba, 40, 27, 7), kGreen);
    EXPECT_PIXEL(rtPixel(img.rgba, 40, 12, 22), kBlue);
    EXPECT_PIXEL(rtPixel(img.rgba, 40, 27, 22), kWhite);
    EXPECT_EQ(rtPixel(img.rgba, 40, 2, 2).a, 0);
    EXPECT_EQ(rtPixel(img.rgba, 40, 12, 27).a, 0);
    EXPECT_PIXEL(rtPixel(img.rgba, 40, 34, 26), (Rgba{0, 0, 255, 128}));  // straight alpha in the file
}

TEST_F(GlRenderTest, RenderTextureShowsUprightInTheWindow) {
    auto rt = eng::RenderTexture::create(20, 20);
    auto q = makePicture(20, 20, quadrants);
    // The sprite fills the target exactly, so a target shown upside down or mirrored would put the
    // wrong colour in at least two corners.
    auto s = spriteOf(q.get(), 10, 10);
    rt->beginWithClear({0, 0, 0, 1});
    rt->drawNode(s.get());
    rt->end();
    rt->setPosition(100, 100);
    drawFrame({rt.get()});
    expectQuadrants(this, window(), 100, 100, kRed, kGreen, kBlue, kWhite);

    // Drawing into a target in the middle of a frame returns to the window afterwards.
    auto& r = gl();
    auto dot = solidPicture(10, 10, kGreen);
    auto d = spriteOf(dot.get(), 20, 20);
    // One dot is drawn before the target is touched and one after. The first must not be lost when
    // drawing switches to the target, and the second must land in the window and not in the
    // target.
    r.beginFrame(design_, viewport_, kWindow, kWindow);
    d->visit(r, eng::Affine::identity(), 1, {});
    // The target showed the quadrants in the frame before, so white at (100, 100) proves that the
    // clear made in mid-frame came before the target was drawn.
    rt->beginWithClear({1, 1, 1, 1});
    rt->end();
    rt->visit(r, eng::Affine::identity(), 1, {});
    d->setPosition(180, 180);
    d->visit(r, eng::Affine::identity(), 1, {});
    r.endFrame();
    auto px = window();
    EXPECT_PIXEL(at(px, kWindow, kWindow, 20, 20), kGreen);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 180, 180), kGreen);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 100, 100), kWhite);
}

TEST_F(GlRenderTest, SpritesSharingATextureTakeOneDrawCall) {
    auto tex = solidPicture(300, 8, kWhite);  // too big for an atlas page: its own texture
    std::vector<Ptr<Sprite>> keep;
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < 50; ++i) {
        keep.push_back(spriteOf(tex.get(), 10.f + float(i) * 3, 10.f + float(i) * 3));
        // Rotation and tint differ for each sprite and still must not cut the batch: only the
        // texture and the blend function are shared, so everything else has to travel with the
        // quad.
        keep.back()->setRotation(float(i * 7));
        keep.back()->setColor({uint8_t(i * 5), 200, 100});
        nodes.push_back(keep.back().get());
    }
    drawFrame(nodes);
    EXPECT_EQ(gl().drawCalls(), 1);
    EXPECT_EQ(gl().quadsThisFrame(), 50);
}

// All three use the same texture, and only the middle one blends differently. Drawing a and c
// together would change the order round b, so three calls are needed and not two.
TEST_F(GlRenderTest, BlendChangeCutsTheBatch) {
    auto tex = solidPicture(300, 8, kWhite);
    auto a = spriteOf(tex.get(), 50, 50), b = spriteOf(tex.get(), 50, 80), c = spriteOf(tex.get(), 50, 110);
    b->setBlendFunc(eng::kBlendAdditive);
    drawFrame({a.get(), b.get(), c.get()});
    EXPECT_EQ(gl().drawCalls(), 3);
}

// Six colours that differ by a full 255 in at least one channel, so a sprite showing its
// neighbour's picture cannot pass within the tolerance.
const Rgba kPalette[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                          {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};

TEST_F(GlRenderTest, SmallPicturesShareAnAtlasPageAndBatch) {
    std::vector<Ptr<eng::Texture>> pics;
    // The widths run from 12 to 17, so the places on the page differ in size and a wrong offset
    // would show.
    for (int i = 0; i < 6; ++i) pics.push_back(solidPicture(12 + i, 12, kPalette[i], "pic" + std::to_string(i)));
    std::vector<Ptr<Sprite>> keep;
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < 36; ++i) {
        int col = i % 6, row = i / 6;
        // Sprites that follow each other always use different pictures, so a single draw call is
        // possible only if all six lie on one page.
        keep.push_back(spriteOf(pics[size_t(i % 6)].get(), 20.f + float(col) * 30, 20.f + float(row) * 30));
        nodes.push_back(keep.back().get());
    }
    auto check = [&] {
        auto px = window();
        for (int i = 0; i < 36; ++i) {
            int col = i % 6, row = i / 6;
            EXPECT_PIXEL(at(px, kWindow, kWindow, 20 + col * 30, 20 + row * 30), kPalette[i % 6]) << "sprite " << i;
        }
    };
    drawFrame(nodes);  // first sight: each picture is placed on the page as it is drawn
    check();
    drawFrame(nodes);
    // Counted in the second frame only, when every picture already has its place; the first frame
    // is checked for its pixels alone.
    EXPECT_EQ(gl().drawCalls(), 1);
    EXPECT_EQ(gl().atlasPages(), 1);
    // A picture on an atlas page names the page's texture here; one with a texture of its own
    // names itself.
    EXPECT_NE(pics[0]->page(), pics[0].get());
    EXPECT_EQ(pics[0]->page(), pics[5]->page());
    check();
}

TEST_F(GlRenderTest, AFullAtlasPageOpensAnother) {
    // 204 x 204 blocks with padding: 100 fit on a 2048 page, so 150 pictures need two pages.
    std::vector<Ptr<eng::Texture>> pics;
    std::vector<Ptr<Sprite>> keep;
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < 150; ++i) {
        pics.push_back(solidPicture(200, 200, kPalette[i % 6]));
        keep.push_back(spriteOf(pics.back().get(), 100, 100));
        keep.back()->setScale(0.5f);  // 100 x 100 on screen
        nodes.push_back(keep.back().get());
        gl().prepare(pics.back().get());  // placed before the frame draws, as file pictures are
    }
    // All 150 sprites lie on top of each other; this frame is for the count of pages, and the
    // pictures are looked at one by one below.
    drawFrame(nodes);
    EXPECT_EQ(gl().atlasPages(), 2);
    EXPECT_NE(pics[0]->page(), pics[149]->page());
    // Places 99 and 100 lie on either side of the step from the full first page to the second; 0
    // and 149 are the ends.
    for (int i : {0, 99, 100, 149}) {
        drawFrame({keep[size_t(i)].get()});
        EXPECT_PIXEL(windowPixel(100, 100), kPalette[i % 6]) << "picture " << i;
        // The sprite covers 50 to 149, so column 45 must stay black and show nothing of the page
        // round the picture.
        EXPECT_PIXEL(windowPixel(45, 100), kBlack);
    }
}

TEST_F(GlRenderTest, RowsOfAnAtlasPageEmptiedByAGoneSceneTakeTheNextScenesPictures) {
    // 204 x 204 blocks with padding: ten rows of ten fill a 2048 page.
    std::vector<Ptr<eng::Texture>> first, kept, next;
    placePictures(first, 100, 200, kRed);
    ASSERT_EQ(gl().atlasPages(), 1);
    // The first five rows' pictures go; the rest stay, so the page is never empty.
    kept.assign(first.begin() + 50, first.end());
    // Only the first 50 pictures are really let go: kept still holds the others.
    first.clear();
    // Fifty pictures of the same size need exactly the five freed rows of ten, so one row not
    // taken back would open a second page.
    placePictures(next, 50, 200, kBlue);
    EXPECT_EQ(gl().atlasPages(), 1);
    EXPECT_EQ(next[0]->page(), kept[0]->page());
    // The last new picture and the last old one are drawn: the new ones must have their own
    // pixels, and must not have been written over those that stayed.
    auto s = spriteOf(next[49].get(), 100, 100), k = spriteOf(kept[49].get(), 100, 100);
    drawFrame({s.get()});
    EXPECT_PIXEL(windowPixel(100, 100), kBlue);
    drawFrame({k.get()});
    EXPECT_PIXEL(windowPixel(100, 100), kRed);
}

TEST_F(GlRenderTest, EmptiedRowsOfAnAtlasPageAreCutAgainForPicturesOfAnotherHeight) {
    std::vector<Ptr<eng::Texture>> first, kept, next;
    placePictures(first, 100, 200, kRed);
    ASSERT_EQ(gl().atlasPages(), 1);
    kept.assign(first.begin() + 50, first.end());  // the page's upper half stays in use
    first.clear();
    // 104-high blocks: nine rows of nineteen in the five freed 204-high rows.
    placePictures(next, 150, 100, kBlue);
    // The rows really have to be cut anew: five rows of 204 px are 1020 px, enough for nine rows
    // of 104 and so for 171 pictures. Kept at their old height they would take five rows of
    // nineteen, 95 pictures, and the 150 would need another page.
    EXPECT_EQ(gl().atlasPages(), 1);
    EXPECT_EQ(next[149]->page(), kept[0]->page());
    auto s = spriteOf(next[149].get(), 100, 100), k = spriteOf(kept[49].get(), 100, 100);
    drawFrame({s.get()});
    EXPECT_PIXEL(windowPixel(100, 100), kBlue);
    drawFrame({k.get()});
    EXPECT_PIXEL(windowPixel(100, 100), kRed);
}

TEST_F(GlRenderTest, GapsLeftInRowsStillInUseTakeTheNextScenesPictures) {
    // 204 x 204 blocks with padding: ten rows of ten fill a 2048 page.
    std::vector<Ptr<eng::Texture>> first, kept, next;
    placePictures(first, 100, 200, kRed);
    ASSERT_EQ(gl().atlasPages(), 1);
    // Every other picture goes: each row keeps five, so no row is ever empty.
    for (size_t i = 1; i < first.size(); i += 2) kept.push_back(first[i]);
    // This frees the pictures at even places, fifty single gaps with a picture still in use beside
    // each, which is as many as the next scene asks for.
    first.clear();
    placePictures(next, 50, 200, kBlue);
    EXPECT_EQ(gl().atlasPages(), 1);
    // The same page serves both, so the gaps were filled and no other page took the old one's
    // place.
    EXPECT_EQ(next[49]->page(), kept[0]->page());
    // The first and last of both sets: new pictures must be whole in their gaps, and their
    // neighbours untouched.
    for (auto* pic : {next[0].get(), next[49].get(), kept[0].get(), kept[49].get()}) {
        auto s = spriteOf(pic, 100, 100);
        drawFrame({s.get()});
        EXPECT_PIXEL(windowPixel(100, 100), pic == next[0].get() || pic == next[49].get() ? kBlue : kRed);
    }
}

TEST_F(GlRenderTest, TallOrWidePicturesGetTexturesOfTheirOwn) {
    struct Case {
        int w, h;
        bool onPage;
    };
    // A character's face or body is too tall to share a page; a tool or a panel piece is not.
    for (const Case& c : {Case{480, 480, true}, Case{440, 580, false}, Case{600, 200, false}, Case{120, 250, true}}) {
        auto pic = solidPicture(c.w, c.h, kGreen);
        // Announces the picture, and the empty frame after it gives the renderer the chance to
        // place it; only then does page() tell where it went.
        gl().prepare(pic.get());
        drawFrame({});
        // The area alone does not decide: 600 x 200 has fewer pixels than 480 x 480 and still gets
        // a texture of its own.
        EXPECT_EQ(pic->page() != pic.get(), c.onPage) << c.w << "x" << c.h;
    }
}

TEST_F(GlRenderTest, AtlasNeighboursDoNotBleed) {
    auto red = solidPicture(4, 4, kRed), blue = solidPicture(4, 4, kBlue), green = solidPicture(4, 4, kGreen);
    auto a = spriteOf(red.get(), 60, 100), b = spriteOf(blue.get(), 140, 100);
    auto c = spriteOf(green.get(), 100, 35);
    // Enlarged sixteen times, a texel is 16 px wide, and linear filtering mixes in the texel
    // beyond the picture's edge for the last 8 px. Without padding of the picture's own colour a
    // neighbour on the page would show there.
    for (auto* s : {a.get(), b.get(), c.get()}) s->setScale(16);  // 64 x 64, linear filtering
    drawFrame({a.get(), b.get(), c.get()});
    // Drawn twice, so that the frame that is read comes from places that were already settled.
    drawFrame({a.get(), b.get(), c.get()});
    EXPECT_EQ(red->page(), blue->page());
    auto px = window();
    // Each sprite covers 32 px to either side of its centre, so 31 reaches the outermost pixels,
    // where bleeding would be strongest.
    for (int d : {-31, 0, 31}) {
        EXPECT_PIXEL(at(px, kWindow, kWindow, 60 + d, 100 + d), kRed);
        EXPECT_PIXEL(at(px, kWindow, kWindow, 140 + d, 100 - d), kBlue);
        EXPECT_PIXEL(at(px, kWindow, kWindow, 100 + d, 35 + d), kGreen);
    }
}

TEST_F(GlRenderTest, ChangedPixelsAreUploadedAgain) {
    auto small = solidPicture(8, 8, kRed);
    auto big = solidPicture(300, 10, kRed);
    auto a = spriteOf(small.get(), 50, 50), b = spriteOf(big.get(), 150, 150);
    drawFrame({a.get(), b.get()});
    EXPECT_PIXEL(windowPixel(50, 50), kRed);
    EXPECT_PIXEL(windowPixel(150, 150), kRed);
    for (auto* t : {small.get(), big.get()}) {
        // The reference gives the picture's own pixels, which are changed in place; the renderer
        // learns of it only through dirty, so the flag is set after the last byte is written.
        auto& p = t->pixels();
        for (size_t i = 0; i < p.size(); i += 4) p[i] = 0, p[i + 1] = 255, p[i + 2] = 0, p[i + 3] = 255;
        t->dirty = true;
    }
    drawFrame({a.get(), b.get()});
    EXPECT_PIXEL(windowPixel(50, 50), kGreen);
    EXPECT_PIXEL(windowPixel(150, 150), kGreen);
}

TEST_F(GlRenderTest, NineSliceAndColourLayer) {
    world().addPicture("box.png", 30, 30, {255, 255, 0, 255});
    // The rectangle marks the middle part, leaving edges of 10 px on each side of the 30 px
    // picture. They make nine parts, drawn as nine quads; the colour layer adds the tenth.
    auto n = eng::NineSlice::create("box.png", eng::Rect(10, 10, 10, 10));
    ASSERT_TRUE(n);
    n->setContentSize({100, 40});
    n->setPosition(100, 100);
    auto layer = eng::LayerColor::create({0, 0, 255, 255}, {200, 20});
    drawFrame({layer.get(), n.get()});
    EXPECT_EQ(gl().quadsThisFrame(), 10);
    auto px = window();
    // At 100 x 40 round (100, 100) the box covers x 50 to 149 and y 80 to 119. The points tested
    // lie one pixel inside two opposite corners, then just outside a side and the top.
    EXPECT_PIXEL(at(px, kWindow, kWindow, 51, 81), (Rgba{255, 255, 0, 255}));
    EXPECT_PIXEL(at(px, kWindow, kWindow, 148, 118), (Rgba{255, 255, 0, 255}));
    EXPECT_PIXEL(at(px, kWindow, kWindow, 100, 100), (Rgba{255, 255, 0, 255}));
    EXPECT_PIXEL(at(px, kWindow, kWindow, 48, 100), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 100, 122), kBlack);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 10, 10), kBlue);
    // The layer takes its position from its lower left corner and covers rows 0 to 19, so 19 is
    // blue and 21 is black.
    EXPECT_PIXEL(at(px, kWindow, kWindow, 190, 19), kBlue);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 190, 21), kBlack);
}

TEST_F(GlRenderTest, BatchBiggerThanTheIndexBufferIsSplit) {
    auto tex = solidPicture(300, 4, kWhite);
    auto& r = gl();
    // 500 quads more than one draw may hold, so the last ones are lost unless the rest is drawn
    // too.
    const int n = int(plat::GlRenderer::kMaxQuadsPerDraw) + 500;
    eng::Texture::UV uv;
    r.beginFrame(design_, viewport_, kWindow, kWindow);
    for (int i = 0; i < n; ++i) {
        float x = float(i % 200), y = float((i / 200) % 200);
        eng::Color3B c = i == n - 1 ? eng::Color3B{255, 0, 0} : eng::Color3B{0, 255, 0};
        // The very last quad gets a place and colour of its own: red at (190, 190) can only come
        // from beyond the limit, and being last it lies over any green there.
        if (i == n - 1) x = 190, y = 190;
        r.submit(eng::makeQuad(eng::Affine::translation(x, y), eng::Rect(0, 0, 1, 1), uv, c, 1.0f), tex.get(),
                 eng::kBlendNormal);
    }
    r.endFrame();
    // Texture and blend never change, so the whole run counts as one draw call even though it is
    // longer than the limit.
    EXPECT_EQ(r.drawCalls(), 1);
    EXPECT_PIXEL(windowPixel(0, 0), kGreen);
    EXPECT_PIXEL(windowPixel(150, 10), kGreen);
    EXPECT_PIXEL(windowPixel(190, 190), kRed);
}

// The window's batches wait for the frame's end in the frame's own store of quads,
// which grows under them while later batches come: each lands as drawn, whether
// culling is off, has nothing to hide behind, or runs.
TEST_F(GlRenderTest, HeldBatchesDrawAsSubmittedWhileTheFramesStoreGrows) {
    // Too big for an atlas page: textures of their own, so that batches cut.
    auto a = solidPicture(700, 4, kWhite), b = solidPicture(701, 4, kWhite), cover = solidPicture(700, 40, kWhite);
    auto& r = gl();
    // Eight batches of 100 that take the two textures in turn, so each one ends the batch before
    // it. The 800 squares fill 16 rows and so the lowest 64 px of the window.
    const int n = 800, perBatch = 100;  // grid of 4 px squares, 50 a row
    // Blue grows by 30 with each batch, and within a batch red is different for each of the 100
    // squares, so no two squares share a colour. A quad from another batch or from a stale place
    // in the store cannot pass for the right one.
    auto tint = [](int i) { return eng::Color3B{uint8_t(i * 7 % 256), uint8_t(i * 13 % 256), uint8_t(i / 100 * 30)}; };
    const struct {
        const char* name;
        bool culling, opaqueCover;
    } cases[] = {{"culling off", false, false}, {"nothing opaque", true, false}, {"an opaque cover", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gl().setOcclusionCulling(c.culling);
        eng::Texture::UV uv;
        r.beginFrame(design_, viewport_, kWindow, kWindow);
        // At an opacity of 0.8 none of the squares is opaque, so the grid gives the culling
        // nothing to hide behind.
        for (int i = 0; i < n; ++i)
            r.submit(eng::makeQuad(eng::Affine::translation(float(i % 50 * 4), float(i / 50 * 4)), eng::Rect(0, 0, 4, 4),
                                   uv, tint(i), 0.8f),
                     (i / perBatch % 2 ? b : a).get(), eng::kBlendNormal);
        if (c.opaqueCover)  // away from the grid: hides nothing, but the cull runs
            r.submit(eng::makeQuad(eng::Affine::translation(150, 150), eng::Rect(0, 0, 40, 40), uv, {255, 255, 255}, 1),
                     cover.get(), eng::kBlendNormal);
        r.endFrame();
        // 800 / 100 = 8 batches, and the cover has a texture of its own and so adds one more.
        // Culling must neither join batches nor drop any.
        EXPECT_EQ(r.drawCalls(), n / perBatch + (c.opaqueCover ? 1 : 0));
        const std::vector<uint8_t> px = window();
        int wrong = 0;
        for (int i = 0; i < n; ++i) {
            const eng::Color3B t = tint(i);
            // Over black, opacity simply scales the colour: a channel of 200 gives 160. The 0.5
            // rounds to the nearest value.
            const Rgba want{int(t.r * 0.8f + 0.5f), int(t.g * 0.8f + 0.5f), int(t.b * 0.8f + 0.5f), 255};
            if (!near(at(px, kWindow, kWindow, i % 50 * 4 + 2, i / 50 * 4 + 2), want)) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_PIXEL(at(px, kWindow, kWindow, 170, 170), c.opaqueCover ? kWhite : kBlack);
    }
    // Set again whatever the last case was, so that the order of the cases can change freely.
    gl().setOcclusionCulling(true);
}

TEST_F(GlRenderTest, RedrawsAfterALostContext) {
    auto small = makePicture(20, 20, quadrants);
    auto big = solidPicture(300, 10, kGreen);
    auto s = spriteOf(small.get(), 100, 100), b = spriteOf(big.get(), 150, 30);
    auto rt = eng::RenderTexture::create(16, 16);
    rt->clear({1, 1, 1, 1});
    rt->setPosition(30, 170);
    drawFrame({s.get(), b.get(), rt.get()});
    expectQuadrants(this, window(), 100, 100, kRed, kGreen, kBlue, kWhite);
    // From here on the GL objects made before count as gone. The test hands nothing over again, so
    // the renderer itself has to bring back whatever the next frame needs.
    gl().contextLost();
    drawFrame({s.get(), b.get(), rt.get()});
    auto px = window();
    expectQuadrants(this, px, 100, 100, kRed, kGreen, kBlue, kWhite);
    EXPECT_PIXEL(at(px, kWindow, kWindow, 150, 30), kGreen);
    // A render target comes back cleared to transparent.
    EXPECT_PIXEL(at(px, kWindow, kWindow, 30, 170), kBlack);
}

TEST_F(GlRenderTest, FilePicturesKeepNoCopyAndAreDecodedAgainAfterALostContext) {
    world().addPicture("small.png", 20, 20, {255, 0, 0, 255});
    world().addPicture("big.png", 700, 10, {0, 255, 0, 255});  // too big for a page: a texture of its own
    auto s = Sprite::create("small.png"), b = Sprite::create("big.png");
    ASSERT_TRUE(s && b);
    s->setPosition(100, 100);
    b->setPosition(100, 30);
    drawFrame({s.get(), b.get()});
    // The small picture shares a page and the big one does not, so both ways of uploading are
    // covered.
    EXPECT_NE(s->texture()->page(), s->texture());
    // Once uploaded, the decoded pixels are let go. After the lost context they must therefore be
    // fetched from the file again, and dropped a second time, as the last loop checks.
    for (auto* t : {s->texture(), b->texture()}) EXPECT_FALSE(t->holdsPixels()) << t->name();
    EXPECT_PIXEL(windowPixel(100, 100), kRed);
    gl().contextLost();
    drawFrame({s.get(), b.get()});
    EXPECT_PIXEL(windowPixel(100, 100), kRed);
    EXPECT_PIXEL(windowPixel(100, 30), kGreen);
    for (auto* t : {s->texture(), b->texture()}) EXPECT_FALSE(t->holdsPixels()) << t->name();
}

TEST_F(GlRenderTest, NewPicturesArePlacedBeforeTheFrameDraws) {
    world().addPicture("a.png", 10, 10, {255, 0, 0, 255});
    auto first = Sprite::create("a.png");
    ASSERT_TRUE(first);
    first->setPosition(40, 40);
    drawFrame({first.get()});
    // A picture made between frames is on its page before the next frame draws anything.
    world().addPicture("b.png", 10, 10, {0, 0, 255, 255});
    auto second = Sprite::create("b.png");
    ASSERT_TRUE(second);
    second->setPosition(80, 40);
    second->texture()->pixels();  // decoded (on a worker thread)
    // The frame is opened by hand so that the page can be looked at before anything is drawn: the
    // placing has to happen in beginFrame itself, not at the first quad that needs the picture.
    gl().beginFrame(design_, viewport_, kWindow, kWindow);
    EXPECT_EQ(second->texture()->page(), first->texture()->page());
    gl().endFrame();
}

// Headless runs draw only the frames a script reads, and a window skips frames
// where nothing changed: pictures must go up (their CPU copies gone) on such
// frames too, and a picture announced but let go must not stay behind.
TEST_F(GlRenderTest, FramesThatDrawNothingStillTakeThePicturesAnnounced) {
    world().addPicture("kept.png", 20, 20, {255, 0, 0, 255});
    world().addPicture("wide.png", 700, 10, {0, 255, 0, 255});  // a texture of its own
    world().addPicture("dropped.png", 30, 30, {0, 0, 255, 255});
    auto scene = eng::Scene::create();
    auto kept = Sprite::create("kept.png"), wide = Sprite::create("wide.png");
    ASSERT_TRUE(kept && wide);
    kept->setPosition(100, 100);
    scene->addChild(kept.get());
    scene->addChild(wide.get());
    // The pointer returned lives only to the end of this statement, so from here no sprite or
    // variable of the test holds the picture.
    ASSERT_TRUE(eng::TextureCache::shared().get("dropped.png"));  // asked for, and let go at once
    for (auto* t : {kept->texture(), wide->texture()})
        ASSERT_TRUE(t->pixelsReadyBy(std::chrono::steady_clock::now() + std::chrono::seconds(10)));
    auto& d = eng::Director::get();
    // From here frames run without drawing, so the uploads checked below cannot come from a sprite
    // being drawn.
    d.setDrawing(false);
    world().run(scene.get());
    world().frame();
    world().frame();
    d.setDrawing(true);
    // The decoded pixels are gone, which shows that both pictures were uploaded although no frame
    // has drawn them.
    for (auto* t : {kept->texture(), wide->texture()}) EXPECT_FALSE(t->holdsPixels()) << t->name();
    auto& cache = eng::TextureCache::shared();
    const size_t budget = cache.idleBudget();
    // A budget of zero makes the cache drop every picture that nobody holds. The dropped one goes
    // only if the renderer has let go of it too; the kept one stays because its sprite holds it.
    cache.setIdleBudget(0);
    EXPECT_FALSE(cache.holds("dropped.png"));
    EXPECT_TRUE(cache.holds("kept.png"));
    // The cache is shared by the whole process, so the budget is put back.
    cache.setIdleBudget(budget);
    world().frame();
    // This frame draws again, and the picture uploaded while nothing was drawn has to be there and
    // right.
    EXPECT_PIXEL(windowPixel(100, 100), kRed);
}

TEST_F(GlRenderTest, TransparentBordersAreNotDrawnAndOpaquePicturesSkipBlending) {
    // A 40 x 40 picture: a red 20 x 20 square in a fully transparent border of 10.
    eng::Image img;
    // The pixels start as zeros, which is fully transparent, and only the inner square is filled;
    // its green and blue stay 0.
    img.width = img.height = 40;
    img.rgba.assign(40 * 40 * 4, 0);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) {
            uint8_t* p = &img.rgba[size_t(y * 40 + x) * 4];
            p[0] = 255, p[3] = 255;
        }
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::encodePng(img, png));
    world().addFile("framed.png", std::string(png.begin(), png.end()));
    world().addPicture("wall.png", 200, 200, {0, 0, 255, 255});
    auto framed = Sprite::create("framed.png"), wall = Sprite::create("wall.png");
    ASSERT_TRUE(framed && wall);
    wall->setPosition(100, 100);
    framed->setPosition(60, 140);
    framed->setFlippedX(true);
    // Decoded ahead of the frame, because the transparent border and the opaque parts are known
    // only from the pixels.
    for (auto* t : {framed->texture(), wall->texture()}) t->pixels();  // decoded
    drawFrame({wall.get(), framed.get()});
    // The square and a pixel of margin each side: 22 x 22, not 40 x 40.
    EXPECT_NEAR(gl().fragmentsThisFrame(), 200.0 * 200 + 22 * 22, 1.0);
    // The wall is opaque and drawn without blending, so only the framed picture's 484 pixels
    // count. It is still blended, since its margin of one pixel is transparent.
    EXPECT_NEAR(gl().blendedFragmentsThisFrame(), 22 * 22, 1.0);
    // The square covers x 50 to 69 and y 130 to 149, so (51, 131) is near its corner: cutting the
    // border away must not move or shrink what is left.
    EXPECT_PIXEL(windowPixel(60, 140), kRed);
    EXPECT_PIXEL(windowPixel(51, 131), kRed);
    EXPECT_PIXEL(windowPixel(45, 140), kBlue);  // the border shows the wall through
    EXPECT_PIXEL(windowPixel(100, 60), kBlue);
    // An opacity below 255 makes even a fully opaque picture see-through, so now every fragment is
    // blended and the two counts agree.
    framed->setOpacity(128);  // see-through, so blended
    wall->setOpacity(128);
    drawFrame({wall.get(), framed.get()});
    EXPECT_NEAR(gl().blendedFragmentsThisFrame(), gl().fragmentsThisFrame(), 1.0);
    // A blend that acts on the destination alone (an eraser's) marks its whole
    // rectangle, transparent border and all.
    wall->setOpacity(255);
    framed->setOpacity(255);
    // The source counts for nothing here, so a transparent pixel changes the destination just as
    // an opaque one does. Cutting the border away would leave blue at (45, 140), where the whole
    // 40 x 40 rectangle has to turn black.
    framed->setBlendFunc({eng::blend::kZero, eng::blend::kOneMinusDstAlpha});
    drawFrame({wall.get(), framed.get()});
    EXPECT_NEAR(gl().fragmentsThisFrame(), 200.0 * 200 + 40 * 40, 1.0);
    EXPECT_PIXEL(windowPixel(45, 140), (Rgba{0, 0, 0, 255}));
    EXPECT_PIXEL(windowPixel(35, 140), kBlue);
}

TEST_F(GlRenderTest, APictureDrawnAsItsOutlineShowsTheSamePixelsWithLessFill) {
    // A slanted ribbon fading along its length, like a lock of hair.
    eng::Image img;
    img.width = 40, img.height = 120;
    img.rgba.assign(size_t(40 * 120 * 4), 0);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 40; ++x)
            if (std::fabs(float(x) - 6 - float(y) * 0.22f) < 7 - float(y) * 0.04f) {
                uint8_t* p = &img.rgba[size_t(y * 40 + x) * 4];
                p[0] = uint8_t(200 - y), p[1] = uint8_t(40 + x * 4), p[2] = 90, p[3] = 255;
            }
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::encodePng(img, png));
    world().addFile("ribbon.png", std::string(png.begin(), png.end()));
    world().addPicture("wall.png", 200, 200, {0, 0, 255, 255});
    auto wall = Sprite::create("wall.png");
    ASSERT_TRUE(wall);
    wall->setPosition(100, 100);
    std::vector<eng::Ptr<Sprite>> ribbons;
    // Between them the three cover turns to both sides, three scales, mirroring in each direction
    // and a see-through ribbon, since the outline has to follow each of these just as the
    // rectangle does.
    for (int i = 0; i < 3; ++i) {
        auto r = Sprite::create("ribbon.png");
        ASSERT_TRUE(r);
        r->texture()->pixels();  // decoded
        r->setPosition(50.f + 50.f * float(i), 100);
        r->setRotation(25.f * float(i) - 20);
        r->setScale(1.3f - 0.2f * float(i));
        r->setFlippedX(i == 1);
        r->setFlippedY(i == 2);
        r->setOpacity(i == 2 ? 160 : 255);
        ribbons.push_back(r);
    }
    // Without an outline both frames below would draw rectangles, and the comparison would prove
    // nothing.
    ASSERT_FALSE(ribbons[0]->texture()->coverage().outline.empty());
    std::vector<eng::Node*> nodes{wall.get()};
    for (auto& r : ribbons) nodes.push_back(r.get());
    // The setting belongs to the renderer and outlasts this comparison, so it is remembered and
    // put back after the second frame.
    const float asBuilt = gl().outlinePixelsPerTriangle();
    // The value is the saving in pixels that each added triangle must bring. No ribbon can save
    // 1e12, so none is drawn as its outline; at 0 any saving is enough.
    gl().setOutlinePixelsPerTriangle(1e12f);  // never: rectangles
    drawFrame(nodes);
    const double rectFill = gl().fragmentsThisFrame();
    const int rectQuads = gl().quadsThisFrame();
    std::vector<uint8_t> asRectangles = window();
    gl().setOutlinePixelsPerTriangle(0);  // always: outlines
    drawFrame(nodes);
    const double outlineFill = gl().fragmentsThisFrame();
    std::vector<uint8_t> asOutlines = window();
    gl().setOutlinePixelsPerTriangle(asBuilt);
    // An outline is made of several quads where a rectangle is one, so a higher count shows that
    // outlines were really drawn.
    EXPECT_GT(gl().quadsThisFrame(), rectQuads);
    // The wall's 40000 pixels are the same in both frames and are taken off, so the ribbons alone
    // are compared: they must fill at least 15 percent less.
    EXPECT_LT(outlineFill - 200.0 * 200, 0.85 * (rectFill - 200.0 * 200));
    int differ = 0;
    // Every pixel of the window is compared, so a rim cut off anywhere along an outline is found;
    // the small tolerance allows for rounding along differently cut triangles.
    for (int y = 0; y < kWindow; ++y)
        for (int x = 0; x < kWindow; ++x)
            differ += !near(at(asRectangles, kWindow, kWindow, x, y), at(asOutlines, kWindow, kWindow, x, y), 2);
    EXPECT_EQ(differ, 0);
    // The ribbon is there at all: its middle is not the wall.
    EXPECT_FALSE(near(windowPixel(100, 100), Rgba{0, 0, 255, 255}, 10));
}

TEST_F(GlRenderTest, DirectorMainLoopDrawsTheRunningScene) {
    world().addPicture("dot.png", 10, 10, {255, 0, 0, 255});
    auto scene = eng::Scene::create();
    auto s = Sprite::create("dot.png");
    ASSERT_TRUE(s);
    s->setPosition(40, 40);
    scene->addChild(s.get());
    // The scene goes through the director's own loop here and not through drawFrame, so the test
    // also covers that the running scene reaches the renderer.
    world().run(scene.get());
    world().frame();
    EXPECT_PIXEL(windowPixel(40, 40), kRed);
    EXPECT_PIXEL(windowPixel(60, 40), kBlack);
    EXPECT_EQ(gl().drawCalls(), 1);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// The desktop GL 2.1 fallback: its own window and context, same shaders with other header lines.
TEST(GlRendererDesktop, DrawsOnADesktopGl21Context) {
    // The last argument keeps a video driver that the environment has already chosen; offscreen is
    // used only if there is none.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_FAIL() << "no SDL video: " << SDL_GetError();
    // SDL keeps these attributes for the whole process, so whatever was asked for with an earlier
    // context is cleared before a desktop one is requested.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* win = SDL_CreateWindow("desktop gl", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!ctx) {
        // Copied before the clean-up, because later SDL calls may replace the error text.
        // GTEST_FAIL returns from the test, so the window and the video system have to be closed
        // before it.
        std::string err = SDL_GetError();
        if (win) SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_FAIL() << "no desktop GL 2.1 context: " << err;
    }
    SDL_GL_MakeCurrent(win, ctx);
    {
        // This block ends before the context is deleted, so the sprite, the texture, the renderer
        // and the world are all destroyed while their GL context is still there.
        eng::testing::TestWorld w;
        plat::GlRenderer r;
        // The flag is true for desktop GL; the test of the program file passes false for its
        // renderer.
        ASSERT_TRUE(r.init(&SDL_GL_GetProcAddress, true));
        eng::Director::get().setRenderer(&r);
        auto tex = solidPicture(10, 10, Rgba{0, 0, 255, 255});
        auto s = eng::Sprite::createWithTexture(tex.get());
        s->setPosition(32, 32);
        r.beginFrame({64, 64}, eng::Rect(0, 0, 64, 64), 64, 64);
        s->visit(r, eng::Affine::identity(), 1, {});
        r.endFrame();
        std::vector<uint8_t> px;
        // The sprite covers 27 to 36, so the middle is blue and (5, 5) keeps the black of the
        // cleared frame.
        ASSERT_TRUE(r.readWindow(32, 32, 1, 1, px));
        EXPECT_PRED3(near, (Rgba{px[0], px[1], px[2], px[3]}), (Rgba{0, 0, 255, 255}), 3);
        ASSERT_TRUE(r.readWindow(5, 5, 1, 1, px));
        EXPECT_PRED3(near, (Rgba{px[0], px[1], px[2], px[3]}), (Rgba{0, 0, 0, 255}), 3);
        // The renderer lives in this block, so the director must let go of it before the block
        // ends.
        eng::Director::get().setRenderer(nullptr);
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(GlRenderTest, TheWarmUpFollowsTheFirstFrameAtLeastAStepAFrameAndLeavesNoMark) {
    // The warm-up draws into the window's middle and into a target of its own; the
    // frames around it must show only what the game drew.
    auto bg = solidPicture(700, 700, kRed);  // too big for an atlas page: the page is the warm-up's
    auto back = spriteOf(bg.get(), 100, 100);
    // Shrinks the picture to exactly 200 px, so the whole window is red and any trace of the
    // warm-up would stand out.
    back->setScale(200.f / 700.f);
    auto rt = eng::RenderTexture::create(16, 16);
    rt->clear({0, 1, 0, 1});
    // The green target covers 117 to 132 near the window's middle. It must keep its content while
    // the warm-up switches to a target of its own.
    rt->setPosition(125, 125);
    EXPECT_FALSE(gl().warmedUp());
    const int steps = int(plat::GlRenderer::warmUpSteps());
    // One step for each pair of blend and shape, taken twice, and one more. The count is worked
    // out here again so that a new blend or shape without its steps is noticed.
    EXPECT_EQ(steps, int(std::size(plat::GlRenderer::kWarmBlends) * std::size(plat::GlRenderer::kWarmShapes)) * 2 + 1);
    // The first frame is drawn first; each later one starts with a step or more.
    int frame = 0;
    // If each later frame takes just one step, frame number steps is the one that finishes, and
    // the loop ends with frame at steps + 1. One pass more is allowed, so a warm-up that is too
    // slow ends at steps + 2 and fails the check below instead of looping forever.
    for (; frame <= steps + 1 && !(frame > 0 && gl().warmedUp()); ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 0) {
            EXPECT_EQ(gl().atlasPages(), 0);
        }
        drawFrame({back.get(), rt.get()});
        if (frame == 0) {
            EXPECT_FALSE(gl().warmedUp());
        }
        auto px = window();
        // The two red points lie on either side of the green target, all three near the middle,
        // and they are read after every frame, as a mark might last for only one.
        EXPECT_PIXEL(at(px, kWindow, kWindow, 110, 110), kRed);
        EXPECT_PIXEL(at(px, kWindow, kWindow, 125, 125), kGreen);
        EXPECT_PIXEL(at(px, kWindow, kWindow, 140, 140), kRed);
    }
    EXPECT_TRUE(gl().warmedUp());
    EXPECT_LE(frame, steps + 1);
    // Neither the big picture nor the target needs a page, so the one that exists now was opened
    // by the warm-up.
    EXPECT_EQ(gl().atlasPages(), 1);
}

}  // namespace
}  // namespace render_test
