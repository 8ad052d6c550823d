// The title in every one of the game's 55 languages, as the title label shows
// it: every character drawn by a font that has it, right-to-left scripts laid
// out right to left.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <set>

#include "engine/data/plist.h"
#include "engine/testing/test_world.h"
#include "platform/desktop/ttf_text.h"

TEST(TitleText, EveryLanguageShapesWithNoMissingGlyph) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"))
        GTEST_SKIP() << "fonts-noto-core is not installed";
    eng::testing::TestWorld w;
    auto text = plat::TtfText::create();
    ASSERT_TRUE(text);
    eng::Value titles = eng::loadPlist("MultiLanguage.plist")["Moonpetal Glow"];
    eng::Value codes = eng::loadPlist("LanguageName.plist")["LanguageCode"];
    ASSERT_EQ(titles.size(), 55u);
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
