#include "engine/text/text_engine.h"

#include <cmath>

namespace eng {
namespace {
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
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

float FixedAdvanceText::textWidth(const TextStyle& s, const std::string& utf8) {
    return float(utf8Length(utf8)) * s.size * 0.5f;
}

Size FixedAdvanceText::measure(const TextStyle& s, const std::string& utf8) {
    float w = textWidth(s, utf8);
    float lines = 1;
    if (s.lineWidth > 0 && w > s.lineWidth) {
        lines = std::ceil(w / s.lineWidth);
        w = s.lineWidth;
    }
    return {w, lines * s.size * 1.25f};
}

}  // namespace eng
