// What opaque pictures hide is left out of the window's draws: every pixel stays
// as drawing everything in order makes it, with less fill.
#include <cmath>
#include <functional>

#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace render_test {
namespace {

using eng::Ptr;
using eng::Sprite;

// A card: an opaque gradient inside a soft, half-transparent frame 6 px wide.
void addCard(eng::testing::TestWorld& w) {
    eng::Image img;
    img.width = 70, img.height = 50;
    img.rgba.assign(size_t(70 * 50 * 4), 0);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 70; ++x) {
            uint8_t* p = &img.rgba[size_t(y * 70 + x) * 4];
            bool frame = x < 6 || y < 6 || x >= 64 || y >= 44;
            p[0] = uint8_t(x * 3), p[1] = uint8_t(y * 5), p[2] = 120, p[3] = frame ? 128 : 255;
        }
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::encodePng(img, png));
    w.addFile("card.png", std::string(png.begin(), png.end()));
}

Rgba stripes(int x, int y) { return Rgba{(x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256, 255}; }

struct Case {
    const char* name;
    std::function<void(Sprite& card)> set;
    bool culls;
};

TEST_F(GlRenderTest, WhatLaterOpaquePicturesHideIsLeftOutWithEveryPixelAsBefore) {
    addCard(world());
    auto wall = Sprite::createWithTexture(makePicture(200, 200, stripes).get());
    auto room = Sprite::createWithTexture(makePicture(64, 64, stripes).get());
    auto small = Sprite::createWithTexture(solidPicture(12, 12, {250, 200, 0, 255}).get());
    auto band = Sprite::createWithTexture(makePicture(120, 30, stripes).get());
    auto card = Sprite::create("card.png");
    ASSERT_TRUE(wall && room && small && band && card);
    card->texture()->pixels();  // decoded: its opaque middle is known
    ASSERT_GT(card->texture()->coverage().opaqueInterior.size.width, 50);
    wall->setPosition(75, 75);  // the design area is 150 x 150, in the window's middle
    room->setAnchor({0, 0});  // the whole window
    room->setScale(200.f / 64);
    small->setPosition(70, 80);
    small->setRotation(30);  // turned, but inside the card's opaque middle
    band->setPosition(60, 95);
    band->setRotation(-20);  // turned, half under the card
    // Cuts pay as they would on a GPU, whatever this machine's driver.
    gl().setOutlinePixelsPerTriangle(eng::Renderer::kGpuOutlinePixelsPerTriangle);
    auto frame = [&](bool culling, bool scissor) {
        gl().setOcclusionCulling(culling);
        gl().setFillCounting(true);
        eng::Renderer& r = gl();
        r.beginFrame({150, 150}, eng::Rect(25, 25, 150, 150), kWindow, kWindow);
        r.beginWholeWindow();  // the room round the design area
        room->visit(r, eng::Affine::identity(), 1, {});
        r.endWholeWindow();
        wall->visit(r, eng::Affine::identity(), 1, {});
        small->visit(r, eng::Affine::identity(), 1, {});
        band->visit(r, eng::Affine::identity(), 1, {});
        if (scissor) r.pushScissor(eng::Rect(40, 40, 40, 200));
        card->visit(r, eng::Affine::identity(), 1, {});
        if (scissor) r.popScissor();
        r.endFrame();
        return window();
    };
    const Case cases[] = {
        {"upright, scaled to a fraction of a pixel", [](Sprite& c) { c.setScale(1.37f); }, true},
        {"mirrored", [](Sprite& c) { c.setScale(1.3f), c.setFlippedX(true), c.setFlippedY(true); }, true},
        {"see-through", [](Sprite& c) { c.setScale(1.37f), c.setOpacity(200); }, false},
        {"added light", [](Sprite& c) { c.setScale(1.37f), c.setBlendFunc(eng::kBlendAdditive); }, false},
        {"turned", [](Sprite& c) { c.setScale(1.37f), c.setRotation(10); }, false},
    };
    for (const Case& k : cases) {
        for (bool scissor : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (scissor ? ", in a scissor" : ""));
            card->setScale(1), card->setFlippedX(false), card->setFlippedY(false), card->setOpacity(255);
            card->setRotation(0), card->setBlendFunc(eng::kBlendNormal);
            card->setPosition(71.3f, 79.6f);
            k.set(*card);
            std::vector<uint8_t> all = frame(false, scissor);
            const double fillAll = gl().filledThisFrame();
            std::vector<uint8_t> culled = frame(true, scissor);
            const double fillCulled = gl().filledThisFrame();
            EXPECT_EQ(differingPixels(all, culled), 0);
            // The room under the design area goes in every case: the design area's clear hides it.
            EXPECT_LT(fillCulled, fillAll - 150.0 * 150 * 0.9);
            if (k.culls) EXPECT_LT(fillCulled, fillAll - 150.0 * 150 - (scissor ? 1200 : 3000));
            else EXPECT_GT(fillCulled, fillAll - 150.0 * 150 - 200);
        }
    }
    // The room shows in the margins, the card's middle over the wall.
    EXPECT_FALSE(near(windowPixel(5, 100), Rgba{0, 0, 0, 255}, 2));
}

TEST_F(GlRenderTest, APictureDrawnAsItsOutlineHidesWhatWasDrawnBeforeIt) {
    // A disc, opaque inside a soft rim: drawn as its outline, a strip of quads.
    eng::Image img;
    img.width = img.height = 80;
    img.rgba.assign(size_t(80 * 80 * 4), 0);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            float d = std::hypot(float(x) - 39.5f, float(y) - 39.5f);
            uint8_t* p = &img.rgba[size_t(y * 80 + x) * 4];
            if (d < 38) p[0] = uint8_t(x * 3), p[1] = 90, p[2] = uint8_t(y * 3), p[3] = d < 34 ? 255 : 140;
        }
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::encodePng(img, png));
    world().addFile("disc.png", std::string(png.begin(), png.end()));
    auto wall = Sprite::createWithTexture(makePicture(200, 200, stripes).get());
    auto behind = Sprite::createWithTexture(makePicture(30, 30, stripes).get());
    auto disc = Sprite::create("disc.png");
    ASSERT_TRUE(wall && behind && disc);
    disc->texture()->pixels();
    ASSERT_FALSE(disc->texture()->coverage().outline.empty());
    wall->setPosition(100, 100);
    behind->setPosition(98, 103);
    disc->setPosition(100.4f, 99.7f);
    disc->setScale(1.6f);
    gl().setOutlinePixelsPerTriangle(0);  // always as its outline
    const CullingCompared c = drawWithAndWithoutCulling({wall.get(), behind.get(), disc.get()});
    EXPECT_EQ(c.differ, 0);
    // The square behind the disc's opaque middle goes, and the wall is cut round it.
    EXPECT_LT(c.fill[1], c.fill[0] - 30 * 30 - 2000);
}

// A picture through the file path, so that its coverage is known once decoded.
Ptr<Sprite> decodedSprite(eng::testing::TestWorld& w, const char* name, int width, int height,
                          const std::function<int(int x, int y)>& alpha) {
    eng::Image img;
    img.width = width, img.height = height;
    img.rgba.assign(size_t(width * height * 4), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &img.rgba[size_t(y * width + x) * 4];
            p[0] = uint8_t(x * 4), p[1] = uint8_t(200 - y), p[2] = 60, p[3] = uint8_t(alpha(x, y));
        }
    std::vector<uint8_t> png;
    if (!eng::encodePng(img, png)) return nullptr;
    w.addFile(name, std::string(png.begin(), png.end()));
    Ptr<Sprite> s = Sprite::create(name);
    if (s) s->texture()->pixels();
    return s;
}

struct OutlineCase {
    const char* name;
    const char* picture;
    std::function<void(Sprite& s)> set;
    bool culls;  // its opaque middle hides the wall under it
};

TEST_F(GlRenderTest, APictureDrawnAsItsTightPolygonOverOthersLeavesEveryPixelAsBefore) {
    // A wedge with a soft rim, wide at the bottom, a point at the top.
    auto wedge = decodedSprite(world(), "wedge.png", 80, 120, [](int x, int y) {
        const float half = 3 + float(y) * 0.32f, d = std::fabs(float(x) - 39.5f) - half;
        return d < -2 ? 255 : d < 1 ? 90 : 0;
    });
    auto pane = decodedSprite(world(), "pane.png", 40, 40, [](int, int) { return 160; });
    auto clear = decodedSprite(world(), "clear.png", 40, 40, [](int, int) { return 0; });
    auto wall = Sprite::createWithTexture(makePicture(200, 200, stripes).get());
    ASSERT_TRUE(wedge && pane && clear && wall);
    ASSERT_FALSE(wedge->texture()->coverage().outline.empty());
    ASSERT_TRUE(pane->texture()->coverage().outline.empty());  // its hull is its whole rectangle
    wall->setPosition(100, 100);
    gl().setOutlinePixelsPerTriangle(0);  // always as its outline
    const OutlineCase cases[] = {
        {"scaled to a fraction of a pixel", "wedge", [](Sprite& s) { s.setScale(1.37f); }, true},
        {"mirrored", "wedge", [](Sprite& s) { s.setScale(1.2f), s.setFlippedX(true), s.setFlippedY(true); }, true},
        {"turned", "wedge", [](Sprite& s) { s.setScale(1.1f), s.setRotation(33); }, false},
        {"magnified: filtered edges", "wedge", [](Sprite& s) { s.setScaleX(1.9f), s.setScaleY(1.45f); }, true},
        {"tinted see-through", "wedge", [](Sprite& s) { s.setColor({200, 120, 255}), s.setOpacity(150); }, false},
        {"hull as its rectangle", "pane", [](Sprite& s) { s.setScale(1.5f), s.setRotation(10); }, false},
        {"fully transparent", "clear", [](Sprite& s) { s.setScale(1.5f); }, false},
    };
    for (const OutlineCase& k : cases) {
        SCOPED_TRACE(k.name);
        Sprite& s = std::string(k.picture) == "wedge" ? *wedge : std::string(k.picture) == "pane" ? *pane : *clear;
        s.setScale(1), s.setFlippedX(false), s.setFlippedY(false), s.setRotation(0), s.setOpacity(255);
        s.setColor({255, 255, 255});
        s.setPosition(97.3f, 101.6f);
        k.set(s);
        const CullingCompared c = drawWithAndWithoutCulling({wall.get(), &s});
        EXPECT_EQ(c.differ, 0);
        if (k.culls) EXPECT_LT(c.fill[1], c.fill[0] - 1000);
        else EXPECT_GT(c.fill[1], c.fill[0] - 2);
    }
}

TEST_F(GlRenderTest, TheCoverHidingMostCutsFirstWhateverSmallCoversComeAfterIt) {
    // A panel over the wall, then small opaque tiles round it: each tile's cut
    // makes pieces of the wall, and their number is bounded.
    auto wall = Sprite::createWithTexture(makePicture(200, 200, stripes).get());
    auto panel = decodedSprite(world(), "panel.png", 110, 110, [](int, int) { return 255; });
    ASSERT_TRUE(wall && panel);
    wall->setPosition(100, 100);
    panel->setPosition(100, 100);
    std::vector<eng::Node*> nodes{wall.get(), panel.get()};
    std::vector<Ptr<Sprite>> tiles;
    for (int i = 0; i < 10; ++i) {
        tiles.push_back(decodedSprite(world(), ("tile" + std::to_string(i) + ".png").c_str(), 44, 44,
                                      [](int, int) { return 255; }));
        ASSERT_TRUE(tiles.back());
        const float t = float(i) * 0.628f;
        tiles.back()->setPosition(100 + 78 * std::cos(t), 100 + 78 * std::sin(t));
        nodes.push_back(tiles.back().get());
    }
    gl().setOutlinePixelsPerTriangle(eng::Renderer::kGpuOutlinePixelsPerTriangle);
    const CullingCompared c = drawWithAndWithoutCulling(nodes);
    EXPECT_EQ(c.differ, 0);
    // The fill by picture adds up to the whole: the panel's own is all of it.
    double sum = 0;
    for (const auto& [name, px] : gl().filledByPicture()) sum += px;
    EXPECT_NEAR(sum, c.fill[1], 1);
    EXPECT_NEAR(gl().filledByPicture().at("panel.png"), 110.0 * 110, 1);
    // The wall under the panel goes, and under the tiles as far as the pieces allow
    // (the tiles cutting first, the wall under the panel stayed).
    EXPECT_LT(c.fill[1], c.fill[0] - 110.0 * 110 - 5000);
}

}  // namespace
}  // namespace render_test
