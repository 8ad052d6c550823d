/*
 * Holds the one text engine in use, shrinks text to a box and supplies the fixed-advance
 * measurements. Measuring hands its own layout rule to the fitting loop, so both work from the
 * same sizes.
 */
#include "engine/text/text_engine.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Built on first use, so shared() has an engine to return before install is called.
std::unique_ptr<TextEngine>& slot() {
    static std::unique_ptr<TextEngine> e = std::make_unique<FixedAdvanceText>();
    return e;
}
}  // namespace

TextEngine& TextEngine::shared() { return *slot(); }
void TextEngine::install(std::unique_ptr<TextEngine> e) {
    slot() = e ? std::move(e) : std::make_unique<FixedAdvanceText>();
}

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: a two-byte letter
    // counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

float FixedAdvanceText::textWidth(const TextStyle& s, const std::string& utf8) {
    return float(utf8Length(utf8)) * s.size * 0.5f;
}

TextStyle fitToBox(const TextStyle& s, const std::function<Size(const TextStyle&)>& picture) {
    if (s.fit.width <= 0 || s.fit.height <= 0) return s;
    TextStyle t = s;
    // Whole sizes, a few percent at a time: a title fits in a dozen steps.
    for (int i = 0; i < 64 && t.size > 6; ++i) {
        Size p = picture(t);
        if (p.width <= s.fit.width && p.height <= s.fit.height) break;
        // The size drops by at least 1, so the loop makes progress at small sizes: 24 goes to 23,
        // 100 to 96. It ends at 6 or below even if the text still does not fit.
        t.size = std::floor(std::min(t.size - 1, t.size * 0.96f));
    }
    return t;
}

Size FixedAdvanceText::measure(const TextStyle& style, const std::string& utf8) {
    auto picture = [&](const TextStyle& s) {
        float w = textWidth(s, utf8);
        float lines = 1;
        if (s.lineWidth > 0 && w > s.lineWidth) {
            // At size 20, 30 characters are 300 wide; a line width of 120 gives 3 lines, so 120 by
            // 75.
            lines = std::ceil(w / s.lineWidth);
            w = s.lineWidth;
        }
        return Size{w, lines * s.size * 1.25f};
    };
    Size p = picture(fitToBox(style, picture));
    // The box's middle lies fitDrop below the label's, so twice that is added to keep the height
    // centred on the label: a drop of 5 adds 10.
    if (style.fit.width > 0) p.height += 2 * style.fitDrop;
    return p;
}

}  // namespace eng
