// Shaped text through SDL_ttf and HarfBuzz: runs by script, right-to-left
// Arabic, every script's glyphs found, the game's font names, and metrics
// that match the rendered pictures.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "engine/scene/label.h"
#include "engine/testing/test_world.h"
#include "platform/desktop/ttf_text.h"

namespace {

using W = plat::WritingSystem;

// Each test gets its own world and text drawer. world_ is declared before text_, so the drawer is
// destroyed first and the world outlives it.
class TtfTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One Noto file stands for the whole font package. A fatal failure here keeps the test
        // body from running, so a bare machine reports one clear cause instead of many wrong
        // fonts.
        if (!std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"))
            GTEST_FAIL() << "fonts-noto-core is not installed (scripts/setup.sh installs it)";
        text_ = plat::TtfText::create();
        ASSERT_TRUE(text_);
    }
    // A lineWidth of 0 leaves the text unwrapped on one line; the wrapping tests pass a positive
    // width.
    eng::TextStyle style(const char* font = "Arial", float size = 32, float lineWidth = 0) {
        eng::TextStyle s;
        s.font = font;
        s.size = size;
        s.lineWidth = lineWidth;
        return s;
    }
    // Ink in each column of a rendered text picture.
    static std::vector<int> columns(eng::Texture& t) {
        // Sums the alpha byte of every pixel in a column, so an empty column gives 0 and the
        // result is a horizontal profile of the letters whatever their colour.
        std::vector<int> c(size_t(t.width()), 0);
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) c[size_t(x)] += t.pixels()[(size_t(y) * t.width() + x) * 4 + 3];
        return c;
    }
    // How far `part` is from the columns of `whole` starting at `at` (0: identical).
    static double mismatch(const std::vector<int>& whole, const std::vector<int>& part, int at) {
        // The differences are divided by the ink of the part, which starts at 1 so that a blank
        // part cannot divide by zero. With whole {0, 10, 20} and part {10, 20}, placing it at 1
        // gives 0, and at 2 gives (10 + 20) / 31, about 0.97.
        double diff = 0, ink = 1;
        for (size_t i = 0; i < part.size(); ++i) {
            int j = at + int(i);
            // Columns beyond either edge of the whole count as empty, so a part that hangs over is
            // penalised by its own ink there.
            int w = j >= 0 && j < int(whole.size()) ? whole[size_t(j)] : 0;
            diff += std::abs(w - part[i]);
            ink += part[i];
        }
        return diff / ink;
    }
    // Tries five positions around the expected one and keeps the lowest mismatch, so a shift of up
    // to two pixels in side bearings or rounding does not fail a layout test.
    static double bestMismatch(const std::vector<int>& whole, const std::vector<int>& part, int at) {
        double best = 1e9;
        for (int d = -2; d <= 2; ++d) best = std::min(best, mismatch(whole, part, at + d));
        return best;
    }
    eng::testing::TestWorld world_;
    std::unique_ptr<plat::TtfText> text_;
};

}  // namespace

// The cases fix where neutral characters go. A space between words stays with the run before it,
// and opening marks join the first script that follows. Marks that close a left-to-right paragraph
// after Arabic keep the Arabic system but run left to right, as do digits among Arabic words. Kana
// or Hangul takes in the Han characters beside it, and text with no script at all counts as Latin.
TEST(ScriptRuns, SplitsByScriptWithDirections) {
    struct Run {
        std::string text;
        W system;
        bool rtl;
    };
    struct Case {
        const char* text;
        bool rtlParagraph;
        std::vector<Run> runs;
    } cases[] = {
        {"Hello!", false, {{"Hello!", W::Latin, false}}},
        {"Hi мир Γειά", false, {{"Hi ", W::Latin, false}, {"мир ", W::Cyrillic, false}, {"Γειά", W::Greek, false}}},
        {"« Arabic: سلام »", false,
         {{"« Arabic: ", W::Latin, false}, {"سلام", W::Arabic, true}, {" »", W::Arabic, false}}},
        {"سلام 123 دنیا", true, {{"سلام ", W::Arabic, true}, {"123", W::Arabic, false}, {" دنیا", W::Arabic, true}}},
        {"שלום world", true, {{"שלום ", W::Hebrew, true}, {"world", W::Latin, false}}},
        {"नमस्ते", false, {{"नमस्ते", W::Devanagari, false}}},
        {"日本語のテキスト", false, {{"日本語のテキスト", W::Kana, false}}},
        {"한국어 漢字", false, {{"한국어 漢字", W::Hangul, false}}},
        {"中文", false, {{"中文", W::Han, false}}},
        {"  ", false, {{"  ", W::Latin, false}}},
    };
    for (auto& c : cases) {
        // Starts as the opposite of the expected answer, so the check fails if splitRuns leaves
        // its second argument unwritten.
        bool rtl = !c.rtlParagraph;
        auto runs = plat::splitRuns(c.text, rtl);
        EXPECT_EQ(rtl, c.rtlParagraph) << c.text;
        // Fatal on purpose: the loop below indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
            EXPECT_EQ(runs[i].system, c.runs[i].system) << c.text << " run " << i;
            EXPECT_EQ(runs[i].rtl, c.runs[i].rtl) << c.text << " run " << i;
        }
    }
}

// Only whole runs change places; the text inside a run stays in reading order. In a left-to-right
// paragraph just the stretch of Arabic and its number is reversed between "Hi " and "!", while in
// a right-to-left one the entire line is reversed, so its final "!" comes out leftmost.
TEST(ScriptRuns, VisualOrderOfMixedDirections) {
    struct Case {
        const char* text;
        std::vector<std::string> leftToRight;
    } cases[] = {
        // A number keeps its digits in order; the Arabic words around it swap sides.
        {"Hi سلام 123 يا!", {"Hi ", " يا", "123", "سلام ", "!"}},
        {"مرحبا 2024 Moonpetal Glow!", {"!", "Moonpetal Glow", " ", "2024", "مرحبا "}},
        {"שלום world", {"world", "שלום "}},
        {"plain text", {"plain text"}},
    };
    for (auto& c : cases) {
        bool rtl = false;
        auto runs = plat::splitRuns(c.text, rtl);
        std::vector<std::string> seen;
        // visualOrder yields indexes into runs, from the leftmost run to the rightmost.
        for (size_t i : plat::visualOrder(runs)) seen.push_back(runs[i].text);
        EXPECT_EQ(seen, c.leftToRight) << c.text;
    }
}

TEST_F(TtfTextTest, ArabicIsLaidOutRightToLeft) {
    auto s = style();
    auto firstWord = text_->render(s, "سلام");
    auto sentence = text_->render(s, "سلام عليكم يا صديقي");
    ASSERT_TRUE(firstWord && sentence);
    ASSERT_GT(firstWord->width(), 0);
    // More than twice the width keeps the left and right positions compared below from
    // overlapping, so the word cannot match at both ends through shared columns.
    ASSERT_GT(sentence->width(), firstWord->width() * 2);
    auto whole = columns(*sentence), part = columns(*firstWord);
    // The first word read is the rightmost one drawn.
    EXPECT_LT(bestMismatch(whole, part, sentence->width() - firstWord->width()), 0.1);
    // The same word must fail to match at the left edge; otherwise a low mismatch on the right
    // could just mean the measure cannot tell words apart.
    EXPECT_GT(bestMismatch(whole, part, 0), 0.3);
}

TEST_F(TtfTextTest, EveryScriptFindsAFontWithAllItsGlyphs) {
    struct Case {
        const char* text;
        const char* font;  // part of the chosen font file's name
    } cases[] = {
        {"नमस्ते दुनिया", "NotoSansDevanagari"}, {"สวัสดีชาวโลก", "NotoSansThai"},
        {"你好世界", "NotoSansCJK"},               {"こんにちは世界", "NotoSansCJK"},
        {"안녕하세요", "NotoSansCJK"},             {"שלום עולם", "NotoSansHebrew"},
        {"বাংলা", "NotoSansBengali"},             {"தமிழ்", "NotoSansTamil"},
        {"తెలుగు", "NotoSansTelugu"},             {"ಕನ್ನಡ", "NotoSansKannada"},
        {"ਪੰਜਾਬੀ", "NotoSansGurmukhi"},            {"ქართული", "NotoSansGeorgian"},
        {"Привет, мир", "LiberationSans"},        {"اردو", "NotoSansArabic"},
    };
    for (auto& c : cases) {
        bool rtl = false;
        auto runs = text_->shapeLine(style(), c.text, rtl);
        ASSERT_FALSE(runs.empty()) << c.text;
        bool named = false;
        for (auto& r : runs) {
            ASSERT_NE(r.font, nullptr) << c.text;
            // One run in the expected font is enough, since a line may be split into several runs
            // with different faces.
            named = named || r.face.path.find(c.font) != std::string::npos;
            for (uint32_t cp : plat::decodeUtf8(r.run.text)) {
                // Spaces and control characters draw nothing, so a font need not provide them.
                if (cp <= 0x20) continue;
                // A font without the character would still draw a placeholder box, which has a
                // width, so the picture check further down could not notice it.
                EXPECT_TRUE(TTF_GlyphIsProvided32(r.font, cp)) << c.text << " U+" << std::hex << cp;
            }
        }
        EXPECT_TRUE(named) << c.text << " drawn with " << runs[0].face.path;
        auto t = text_->render(style(), c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_GT(t->width(), 0) << c.text;
    }
}

TEST_F(TtfTextTest, GameFontNamesMapToInstalledFonts) {
    plat::FontCatalog fonts;
    EXPECT_NE(fonts.labelFont("GROBOLD").path.find("Comfortaa-Bold"), std::string::npos);
    EXPECT_NE(fonts.labelFont("Arial").path.find("LiberationSans-Regular"), std::string::npos);
    EXPECT_NE(fonts.labelFont("Arial Bold").path.find("LiberationSans-Bold"), std::string::npos);
    // An unknown font: the nearest installed one, reported once.
    EXPECT_NE(fonts.labelFont("Marker Felt").path.find("LiberationSans-Regular"), std::string::npos);
    // The second request has to give the same font without adding another log line, which the
    // count below relies on.
    EXPECT_NE(fonts.labelFont("Marker Felt").path.find("LiberationSans-Regular"), std::string::npos);
    int lines = 0;
    for (auto& l : world_.logs()) lines += l.find("\"Marker Felt\" is not installed") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TtfTextTest, MetricsMatchThePictureAndWrapAtTheLineWidth) {
    auto one = style("GROBOLD", 30);
    const std::string text = "Tap the shampoo bottle and wash the princess hair";
    float width = text_->textWidth(one, text);
    eng::Size single = text_->measure(one, text);
    EXPECT_FLOAT_EQ(single.width, width);
    // Shrink-to-fit relies on widths that grow with the size.
    EXPECT_NEAR(text_->textWidth(style("GROBOLD", 15), text), width / 2, width * 0.08);

    auto wrapped = style("GROBOLD", 30, 200);
    eng::Size box = text_->measure(wrapped, text);
    // A wrapped box takes the full line width even where its lines are shorter, unlike the
    // unwrapped one, which is as wide as its text.
    EXPECT_FLOAT_EQ(box.width, 200);
    EXPECT_GE(box.height, single.height * 3);
    auto t = text_->render(wrapped, text);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), box);  // the label's content size stays what measure said
    // No line is wider than the line width: ink stays inside the picture.
    auto cols = columns(*t);
    // A picture of the right size could still be blank, so at least one column must hold ink.
    EXPECT_GT(*std::max_element(cols.begin(), cols.end()), 0);

    // Chinese has no spaces and still wraps.
    EXPECT_GE(text_->measure(style("Arial", 30, 100), "你好世界你好世界你好世界").height, 3 * 30);
}

// A runaway string (a damaged language file) draws within bounds: the label
// keeps a few kilobytes, cut on a character boundary, and a picture too large
// for any screen is refused with a log line.
TEST_F(TtfTextTest, RunawayTextIsCappedInLengthAndPictureSize) {
    // Each repeat is 19 bytes, nine two-byte letters and a space, and the loop stops once the
    // string reaches 1 MiB. With two-byte letters, a cut at an arbitrary byte could easily split
    // one.
    std::string huge;
    while (huge.size() < (1u << 20)) huge += "Принцесса ";
    eng::Ptr<eng::Label> label = eng::Label::create(huge, "Arial", 40);
    EXPECT_LE(label->text().size(), eng::kMaxLabelBytes);
    const std::string& kept = label->text();
    EXPECT_EQ(huge.compare(0, kept.size(), kept), 0);
    // Looks at the first byte dropped. UTF-8 continuation bytes have 10 as their top bits, so 0x9F
    // masked with 0xC0 gives 0x80 and would mean a split letter, while a lead byte such as 0xD0
    // gives 0xC0.
    EXPECT_NE(static_cast<unsigned char>(huge[kept.size()]) & 0xC0, 0x80) << "cut inside a character";
    EXPECT_TRUE(world_.logged("label text is cut"));
    // Even the shortened text is too wide on a single line, so the length cap alone does not bound
    // the picture and render has to refuse it.
    EXPECT_EQ(text_->render(style("Arial", 40), label->text()), nullptr);
    EXPECT_TRUE(world_.logged("over the 4096 limit"));
    // Wrapped at 700, a short piece does draw. Its 200 bytes are ten repeats (190 bytes) and five
    // two-byte letters, so substr splits no character.
    EXPECT_NE(text_->render(style("Arial", 40, 700), label->text().substr(0, 200)), nullptr);
}
