// The title in every one of the game's 55 languages, as the title label shows
// it: every character drawn by a font that has it, right-to-left scripts laid
// out right to left, painted like the title pictures in bold letters inside
// their box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/data/plist.h"
#include "engine/testing/test_world.h"
#include "platform/desktop/ttf_text.h"
#include "screens/main_screen.h"

namespace {
// The game's real fonts and its 55 titles with their language codes.
struct TitleText : ::testing::Test {
    eng::testing::TestWorld w;
    std::unique_ptr<plat::TtfText> text;
    eng::Value titles, codes;
    void SetUp() override {
        if (!std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoSansHebrew-Bold.ttf"))
            GTEST_FAIL() << "fonts-noto-core is not installed (scripts/setup.sh installs it)";
        text = plat::TtfText::create();
        ASSERT_TRUE(text);
        titles = eng::loadPlist("MultiLanguage.plist")["Moonpetal Glow"];
        codes = eng::loadPlist("LanguageName.plist")["LanguageCode"];
        ASSERT_EQ(titles.size(), 55u);
    }
};
}  // namespace

TEST_F(TitleText, EveryLanguageShapesWithNoMissingGlyph) {
    const std::set<std::string> rightToLeft = {"ar", "fa", "he", "ur"};
    eng::TextStyle style;
    style.font = "GROBOLD";
    style.size = 80;
    for (size_t id = 0; id < 55; ++id) {
        std::string title = titles[id].asString(), code = codes[id].asString();
        bool rtl = false;
        auto runs = text->shapeLine(style, title, rtl);
        ASSERT_FALSE(runs.empty()) << code;
        for (auto& r : runs) {
            ASSERT_NE(r.font, nullptr) << code;
            for (uint32_t cp : plat::decodeUtf8(r.run.text)) {
                if (cp <= 0x20 || cp == 0x200C || cp == 0x200D) continue;  // spaces and joiners draw nothing
                EXPECT_TRUE(TTF_GlyphIsProvided32(r.font, cp)) << code << " U+" << std::hex << cp << " in " << r.face.path;
            }
        }
        EXPECT_EQ(rtl, rightToLeft.count(code) == 1) << code << ": " << title;
        auto picture = text->render(style, title);
        ASSERT_TRUE(picture) << code;
        EXPECT_GT(picture->width(), 0) << code;
    }
}

namespace {
// The label title as the title screen sets it: size 80, wrapped at 600, painted
// like the title pictures and fitted into their 660 x 226 box.
eng::TextStyle titleStyle() {
    eng::TextStyle s;
    s.font = "GROBOLD";
    s.size = 80;
    s.lineWidth = 600;
    s.paint = MainScreen::titlePaint();
    s.fit = {660, 226};
    s.fitDrop = 25;
    return s;
}

double luminance(const uint8_t* p) {
    auto lin = [](double c) { c /= 255; return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}
}  // namespace

TEST_F(TitleText, PaintedTitleFitsTheBoxInBoldLettersInEveryLanguage) {
    const eng::TextStyle style = titleStyle();
    for (size_t id = 0; id < titles.size(); ++id) {
        std::string title = titles[id].asString(), code = codes[id].asString();
        eng::Size size = text->measure(style, title);
        EXPECT_LE(size.width, 660) << code;
        EXPECT_LE(size.height - 2 * 25, 226) << code;
        EXPECT_GT(size.height - 2 * 25, 60) << code << ": the title should stay large";
        auto picture = text->render(style, title);
        ASSERT_TRUE(picture) << code;
        EXPECT_EQ(picture->width(), int(size.width)) << code;
        EXPECT_EQ(picture->height(), int(size.height)) << code;
        bool rtl = false;
        for (auto& r : text->shapeLine(style, title, rtl))
            EXPECT_NE(r.face.path.find("Bold"), std::string::npos) << code << " draws a run in " << r.face.path;
    }
}

TEST_F(TitleText, PaintedLettersAreLightOnADarkOutlineWithNoTint) {
    auto picture = text->render(titleStyle(), "Ay Yaprağı Işıltısı");
    ASSERT_TRUE(picture);
    const std::vector<uint8_t>& px = picture->pixels();
    double lightest = 0, darkest = 1;
    size_t opaque = 0, reddish = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        if (px[i + 3] < 255) continue;
        ++opaque;
        lightest = std::max(lightest, luminance(&px[i]));
        darkest = std::min(darkest, luminance(&px[i]));
        if (px[i] > 200 && px[i + 1] < 40 && px[i + 2] < 40) ++reddish;
    }
    ASSERT_GT(opaque, 1000u);
    EXPECT_GT((lightest + 0.05) / (darkest + 0.05), 7.0) << "letters against their own outline";
    EXPECT_EQ(reddish, 0u) << "the painted look is not the old flat red";
    // the outline is the game's plum
    bool plum = false;
    for (size_t i = 0; i + 3 < px.size() && !plum; i += 4)
        plum = px[i + 3] == 255 && px[i] == 74 && px[i + 1] == 43 && px[i + 2] == 94;
    EXPECT_TRUE(plum);
}
