// Fitting the 3:4 game picture into windows of any shape.
#include <gtest/gtest.h>

#include "platform/desktop/letterbox.h"

TEST(Letterbox, LargestCentredThreeByFourRectangle) {
    struct Case {
        int w, h;
        eng::Rect expect;
    } cases[] = {
        {768, 1024, {0, 0, 768, 1024}},      // exact
        {1920, 1080, {555, 0, 810, 1080}},   // wide screen: bars left and right
        {600, 1000, {0, 100, 600, 800}},     // tall window: bars above and below
        {1536, 2048, {0, 0, 1536, 2048}},    // high-DPI drawable
        {0, 0, {0, 0, 1, 1}},                // minimised
    };
    for (auto& c : cases) EXPECT_EQ(plat::letterbox(c.w, c.h, {768, 1024}), c.expect) << c.w << "x" << c.h;
}
