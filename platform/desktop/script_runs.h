// Splitting a line of text into runs of one writing system each, in logical
// order, with each run's shaping direction and the paragraph's direction, so
// every run can be shaped with its own script and font.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum class WritingSystem {
    Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic, Devanagari, Bengali, Gurmukhi, Gujarati,
    Oriya, Tamil, Telugu, Kannada, Malayalam, Sinhala, Thai, Lao, Myanmar, Georgian, Ethiopic,
    Khmer, Hangul, Han, Kana,
};

struct TextRun {
    std::string text;  // UTF-8
    WritingSystem system = WritingSystem::Latin;
    bool rtl = false;
    bool digits = false;  // a number inside right-to-left text
    int level = 0;        // bidirectional level: even runs left to right, odd right to left
};

// ISO 15924 tag for HarfBuzz ("Latn", "Arab", ...).
const char* scriptTag(WritingSystem w);
bool isRightToLeft(WritingSystem w);
// Scripts drawn in the label's own font (the others use a Noto font for the script).
bool usesLabelFont(WritingSystem w);

std::vector<uint32_t> decodeUtf8(const std::string& s);
void appendUtf8(std::string& out, uint32_t cp);

// Runs in logical order. rtlParagraph is set when the first letter of the line
// is right-to-left: the runs are then laid out from right to left.
std::vector<TextRun> splitRuns(const std::string& utf8, bool& rtlParagraph);

// Indices of the runs from left to right on screen (runs of higher levels
// reversed first, as the bidirectional algorithm's reordering does).
std::vector<size_t> visualOrder(const std::vector<TextRun>& runs);

}  // namespace plat
