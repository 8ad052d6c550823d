// The outline a picture is drawn as: it holds every pixel that shows (with the
// filtering margin), stays on the picture, and is only made when it saves fill.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/outline.h"
#include "engine/render/texture.h"

namespace {

using eng::Vec2;

struct Shape {
    std::string name;
    int w, h;
    std::function<bool(int x, int y)> shows;
    bool wantOutline;
};

std::vector<uint8_t> paint(const Shape& s) {
    std::vector<uint8_t> px(size_t(s.w) * s.h * 4, 0);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (s.shows(x, y)) {
                uint8_t* p = &px[(size_t(y) * s.w + x) * 4];
                p[0] = p[1] = p[2] = 120, p[3] = 120;
            }
    return px;
}

// Inside (or on) a convex polygon, whichever way round its corners run.
bool inside(const std::vector<Vec2>& c, Vec2 p) {
    int sign = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        Vec2 a = c[i], b = c[(i + 1) % c.size()];
        if (a == b) continue;
        float cr = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        float len = std::hypot(b.x - a.x, b.y - a.y);
        if (std::fabs(cr) / len < 1e-3f) continue;
        int s = cr > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

TEST(Outline, HoldsEveryVisiblePixelAndSavesFillWhereItPays) {
    const Shape shapes[] = {
        // A slanted, tapering ribbon, as a lock of hair.
        {"ribbon", 56, 260, [](int x, int y) { return std::fabs(x - 8 - y * 0.15f) < 10 - y * 0.03f; }, true},
        {"disc", 100, 100, [](int x, int y) { return std::hypot(x - 49.5, y - 49.5) < 45; }, true},
        // A triangle pointing right, touching the picture's edges.
        {"wedge", 80, 80, [](int x, int y) { return x < 80 - std::abs(y - 40) * 2; }, true},
        {"square in a border", 40, 40, [](int x, int y) { return x >= 10 && x < 30 && y >= 10 && y < 30; }, false},
        {"one pixel", 20, 20, [](int x, int y) { return x == 7 && y == 12; }, false},
        {"nothing", 20, 20, [](int, int) { return false; }, false},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        std::vector<uint8_t> px = paint(s);
        eng::DecodedPixels d = eng::analysePixels(px, s.w, s.h);
        ASSERT_EQ(!d.outline.empty(), s.wantOutline);
        if (d.outline.empty()) {
            EXPECT_EQ(d.outlineSaving, 0);
            continue;
        }
        const std::vector<Vec2>& c = d.outline;
        EXPECT_EQ(c.size() % 2, 0u);
        EXPECT_GE(c.size(), 4u);
        EXPECT_LE(c.size(), size_t(eng::kOutlineMaxCorners));
        for (Vec2 p : c) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, float(s.w));
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, float(s.h));
        }
        const float rect = d.visible.size.width * d.visible.size.height;
        EXPECT_NEAR(d.outlineSaving, rect - eng::polygonArea(c), 1.0f);
        EXPECT_GE(d.outlineSaving, 0.12f * rect);
        // Every pixel that shows, grown by one pixel each way (clamped to the picture).
        int outside = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                if (!s.shows(x, y)) continue;
                for (float cx : {float(x) - 1, float(x) + 2})
                    for (float cy : {float(y) - 1, float(y) + 2})
                        outside += !inside(c, {std::clamp(cx, 0.f, float(s.w)), std::clamp(cy, 0.f, float(s.h))});
            }
        EXPECT_EQ(outside, 0);
    }
}

TEST(Outline, OpaquePicturesAndSmallSavingsKeepTheirRectangle) {
    std::vector<uint8_t> px(32 * 32 * 4, 255);
    EXPECT_TRUE(eng::analysePixels(px, 32, 32).outline.empty());
    // A disc saves about a fifth of its square: asked for more, there is no outline.
    Shape disc{"disc", 64, 64, [](int x, int y) { return std::hypot(x - 31.5, y - 31.5) < 30; }, true};
    std::vector<uint8_t> d = paint(disc);
    eng::DecodedPixels a = eng::analysePixels(d, 64, 64);
    EXPECT_FALSE(eng::tightOutline(d.data(), 64, 64, a.visible, 0.12f).empty());
    EXPECT_TRUE(eng::tightOutline(d.data(), 64, 64, a.visible, 0.5f).empty());
}

}  // namespace
