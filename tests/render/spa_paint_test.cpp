// Painting through a render texture on the real renderer: the eraser clears the
// snapshot along the stroke and nowhere else, and a snapshot is drawn in its
// nodes' parent space whatever the squash above them.
#include "engine/scene/render_texture.h"
#include "phases/common/paint_texture.h"
#include "tests/render/gl_fixture.h"

using namespace eng;
using render_test::GlRenderTest;
using render_test::Rgba;

namespace {
Rgba px(const std::vector<uint8_t>& rgba, int w, int h, int x, int yUp) {
    size_t i = (size_t(h - 1 - yUp) * size_t(w) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}
}  // namespace

TEST_F(GlRenderTest, AStrokeClearsTheSnapshotAlongItsLineAndLeavesTheRestUntouched) {
    constexpr int kW = 200, kH = 200;
    Ptr<RenderTexture> rt = RenderTexture::create(kW, kH);
    ASSERT_NE(rt, nullptr);
    // The face: an opaque picture filling the texture, inside a squashed parent
    // (as the spa's face is) that the snapshot must not apply.
    Ptr<Node> squashed = Node::create();
    squashed->setScale(1, 0.5f);
    Ptr<Sprite> face = Sprite::createWithTexture(render_test::solidPicture(kW, kH, {200, 120, 90, 255}).get());
    face->setPosition(kW / 2, kH / 2);
    squashed->addChild(face);
    paint::snapshot(rt.get(), {face.get()});

    Ptr<Sprite> stamp = Sprite::createWithTexture(render_test::solidPicture(40, 40, {0, 255, 0, 255}).get());
    stamp->setScale(0.2f);  // 8 x 8, turned at random
    stamp->setBlendFunc(paint::kErase);
    int stamps = paint::eraseAlong(rt.get(), stamp.get(), {150, 100}, {50, 100}, {0, 0});
    EXPECT_EQ(stamps, 100);

    std::vector<uint8_t> rgba;
    ASSERT_TRUE(rt->readPixels(rgba));
    ASSERT_EQ(rgba.size(), size_t(kW * kH * 4));
    for (int x = 52; x <= 148; x += 4) EXPECT_EQ(px(rgba, kW, kH, x, 100).a, 0) << x;
    // The whole texture was covered, squash or not; away from the stroke it is as drawn.
    for (Vec2 p : {Vec2{100, 160}, Vec2{100, 40}, Vec2{10, 100}, Vec2{190, 190}, Vec2{5, 5}}) {
        Rgba got = px(rgba, kW, kH, int(p.x), int(p.y));
        EXPECT_TRUE(render_test::near(got, {200, 120, 90, 255})) << p.x << "," << p.y << ": " << got;
    }
    EXPECT_FALSE(stamp->isVisible());
}
