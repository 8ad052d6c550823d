/*
 * Turns a UTF-8 line into runs that can each be shaped with one script and one direction, then
 * works out where they stand on screen. splitRuns decodes the text, classes the code points,
 * groups them into runs and passes these to peelNeutrals, which splits off edge punctuation. Only
 * then does it set the levels, which visualOrder reads to give an order of indices. The runs
 * themselves stay in logical order throughout, and nothing is kept between calls.
 */
#include "platform/desktop/script_runs.h"

#include <algorithm>
#include <optional>

namespace plat {
namespace {

using W = WritingSystem;

// Strong code points choose the writing system of a run. The other kinds borrow it from the text
// around them.
enum class Kind { Strong, Digit, Neutral, Mark };

// Both ends belong to the range. systemOf takes the first match, so if two entries overlapped,
// their order in the table would decide.
struct Range {
    uint32_t lo, hi;
    W system;
};

// Blocks of the scripts the game's languages use.
constexpr Range kRanges[] = {
    {0x0041, 0x005A, W::Latin},      {0x0061, 0x007A, W::Latin},     {0x00AA, 0x00AA, W::Latin},
    {0x00BA, 0x00BA, W::Latin},      {0x00C0, 0x00D6, W::Latin},     {0x00D8, 0x00F6, W::Latin},
    {0x00F8, 0x02AF, W::Latin},      {0x1E00, 0x1EFF, W::Latin},     {0x2C60, 0x2C7F, W::Latin},
    {0xA720, 0xA7FF, W::Latin},      {0xFB00, 0xFB06, W::Latin},     {0x0370, 0x03FF, W::Greek},
    {0x1F00, 0x1FFF, W::Greek},      {0x0400, 0x052F, W::Cyrillic},  {0x1C80, 0x1C8F, W::Cyrillic},
    {0x2DE0, 0x2DFF, W::Cyrillic},   {0xA640, 0xA69F, W::Cyrillic},  {0x0530, 0x058F, W::Armenian},
    {0x0590, 0x05FF, W::Hebrew},     {0xFB1D, 0xFB4F, W::Hebrew},    {0x0600, 0x06FF, W::Arabic},
    {0x0750, 0x077F, W::Arabic},     {0x08A0, 0x08FF, W::Arabic},    {0xFB50, 0xFDFF, W::Arabic},
    {0xFE70, 0xFEFF, W::Arabic},     {0x0900, 0x097F, W::Devanagari}, {0xA8E0, 0xA8FF, W::Devanagari},
    {0x0980, 0x09FF, W::Bengali},    {0x0A00, 0x0A7F, W::Gurmukhi},  {0x0A80, 0x0AFF, W::Gujarati},
    {0x0B00, 0x0B7F, W::Oriya},      {0x0B80, 0x0BFF, W::Tamil},     {0x0C00, 0x0C7F, W::Telugu},
    {0x0C80, 0x0CFF, W::Kannada},    {0x0D00, 0x0D7F, W::Malayalam}, {0x0D80, 0x0DFF, W::Sinhala},
    {0x0E00, 0x0E7F, W::Thai},       {0x0E80, 0x0EFF, W::Lao},       {0x1000, 0x109F, W::Myanmar},
    {0x10A0, 0x10FF, W::Georgian},   {0x1C90, 0x1CBF, W::Georgian},  {0x2D00, 0x2D2F, W::Georgian},
    {0x1200, 0x139F, W::Ethiopic},   {0x2D80, 0x2DDF, W::Ethiopic},  {0x1780, 0x17FF, W::Khmer},
    {0x19E0, 0x19FF, W::Khmer},      {0x1100, 0x11FF, W::Hangul},    {0x3130, 0x318F, W::Hangul},
    {0xA960, 0xA97F, W::Hangul},     {0xAC00, 0xD7FF, W::Hangul},    {0x3040, 0x30FF, W::Kana},
    {0x31F0, 0x31FF, W::Kana},       {0xFF66, 0xFF9F, W::Kana},      {0x2E80, 0x2FDF, W::Han},
    {0x3000, 0x303F, W::Han},        {0x3190, 0x31EF, W::Han},       {0x3200, 0x4DBF, W::Han},
    {0x4E00, 0x9FFF, W::Han},        {0xF900, 0xFAFF, W::Han},       {0xFE30, 0xFE4F, W::Han},
    {0xFF00, 0xFF65, W::Han},        {0xFFA0, 0xFFEF, W::Han},       {0x20000, 0x3FFFF, W::Han},
};

// These must stay with the letter they modify, or the shaper would see them alone. Marks inside a
// script's own block, such as Hebrew points, are not listed, because systemOf already finds them
// as that script.
bool isMark(uint32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
           c == 0x200C || c == 0x200D || (c >= 0xE0100 && c <= 0xE01EF);
}

// Covers ASCII and the two Arabic-Indic sets. Digits of other scripts, such as Devanagari 0x0966,
// count as letters through systemOf. This test has to come before systemOf, since the Arabic-Indic
// digits also lie inside the Arabic range.
bool isDigit(uint32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

std::optional<W> systemOf(uint32_t c) {
    for (const Range& r : kRanges)
        if (c >= r.lo && c <= r.hi) return r.system;
    // Spaces, ASCII punctuation and scripts without an entry end here, and splitRuns treats them
    // as neutral.
    return std::nullopt;
}

struct Item {
    uint32_t cp;
    Kind kind;
    // Has a meaning for Strong items only until the kind is checked; Latin is just the starting
    // value.
    W system = W::Latin;
};

// Must agree with what splitRuns calls Kind::Neutral. A mark is not neutral, so peeling stops at
// it and leaves it attached.
bool isNeutralText(uint32_t c) { return !isMark(c) && !isDigit(c) && !systemOf(c); }

// Spaces and punctuation at either end of a run against the paragraph's
// direction, where the neighbouring text goes the other way (or the line ends),
// belong to the paragraph: "»" after an Arabic word in English text stands to
// its right. Numbers count as right-to-left here, as they do for neutrals.
void peelNeutrals(std::vector<TextRun>& runs, bool rtlParagraph) {
    auto towardsRtl = [](const TextRun& r) { return r.digits || r.rtl; };
    for (size_t i = 0; i < runs.size(); ++i) {
        // Numbers stay whole, and a run that already follows the paragraph has nothing to give
        // back.
        if (runs[i].digits || runs[i].rtl == rtlParagraph) continue;
        const bool dir = runs[i].rtl;
        // At the start or end of the line there is no neighbour, so this is false and the neutrals
        // there are peeled.
        bool sameBefore = i > 0 && towardsRtl(runs[i - 1]) == dir;
        bool sameAfter = i + 1 < runs.size() && towardsRtl(runs[i + 1]) == dir;
        auto cps = decodeUtf8(runs[i].text);
        size_t b = 0, e = cps.size();
        if (!sameBefore)
            while (b < e && isNeutralText(cps[b])) ++b;
        if (!sameAfter)
            while (e > b && isNeutralText(cps[e - 1])) --e;
        // A run of neutrals alone is left as it is, and so is one with nothing to peel.
        if (b == e || (b == 0 && e == cps.size())) continue;
        // A peeled piece keeps the script of its run and changes only direction. The pieces are
        // built before the erase below, because this reads runs[i].
        auto piece = [&](size_t from, size_t to, bool rtl) {
            TextRun r;
            r.system = runs[i].system;
            r.rtl = rtl;
            for (size_t k = from; k < to; ++k) appendUtf8(r.text, cps[k]);
            return r;
        };
        std::vector<TextRun> parts;
        if (b > 0) parts.push_back(piece(0, b, rtlParagraph));
        parts.push_back(piece(b, e, dir));
        if (e < cps.size()) parts.push_back(piece(e, cps.size(), rtlParagraph));
        runs.erase(runs.begin() + long(i));
        runs.insert(runs.begin() + long(i), parts.begin(), parts.end());
        // Step over the new pieces: with three parts i moves on by two, and the loop's own step
        // reaches the next old run.
        i += parts.size() - 1;
    }
}

}  // namespace

// Indexed by the enum's value, so the tags must stand in the order of WritingSystem, and a new
// system needs its tag at the same place.
const char* scriptTag(W w) {
    static constexpr const char* kTags[] = {
        "Latn", "Grek", "Cyrl", "Armn", "Hebr", "Arab", "Deva", "Beng", "Guru", "Gujr", "Orya", "Taml", "Telu",
        "Knda", "Mlym", "Sinh", "Thai", "Laoo", "Mymr", "Geor", "Ethi", "Khmr", "Hang", "Hani", "Kana"};
    return kTags[int(w)];
}

bool isRightToLeft(W w) { return w == W::Arabic || w == W::Hebrew; }
bool usesLabelFont(W w) { return w == W::Latin || w == W::Greek || w == W::Cyrillic; }

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    size_t i = 0, n = s.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a byte that cannot start a character, such as a
        // stray continuation byte.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        // Checked first, so the loop below never reads beyond the string.
        bool ok = len > 0 && i + size_t(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);  // broken byte: shown as a replacement mark, never dropped silently
            // Only one byte is skipped, so a good character after a broken lead survives: E2 41
            // gives 0xFFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

// The inverse of decodeUtf8: 0xE9 is written as C3 A9. It expects a valid code point, which is
// what decodeUtf8 yields.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) out += char(c);
    else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::vector<TextRun> splitRuns(const std::string& utf8, bool& rtlParagraph) {
    std::vector<Item> items;
    // Set before the early return, so an empty line or one without letters reports left to right.
    rtlParagraph = false;
    bool sawStrong = false;
    for (uint32_t c : decodeUtf8(utf8)) {
        Item it{c, Kind::Neutral};
        if (isMark(c)) it.kind = Kind::Mark;
        else if (isDigit(c)) it.kind = Kind::Digit;
        else if (auto w = systemOf(c)) {
            it.kind = Kind::Strong;
            it.system = *w;
            // Only the first letter decides. Digits, marks and neutrals ahead of it have no say.
            if (!sawStrong) rtlParagraph = isRightToLeft(*w);
            sawStrong = true;
        }
        // Arabic-Indic digits belong to Arabic text wherever they stand.
        if (it.kind == Kind::Digit && c >= 0x0660) it.system = W::Arabic;
        items.push_back(it);
    }
    if (items.empty()) return {};
    // Chinese characters in Japanese or Korean text take that language's face,
    // so a line keeps one look (and one run).
    bool kana = false, hangul = false;
    for (auto& it : items) {
        kana = kana || (it.kind == Kind::Strong && it.system == W::Kana);
        hangul = hangul || (it.kind == Kind::Strong && it.system == W::Hangul);
    }
    // Kana wins when a line holds both.
    if (kana || hangul)
        for (auto& it : items)
            if (it.kind == Kind::Strong && it.system == W::Han) it.system = kana ? W::Kana : W::Hangul;

    // Neutrals and marks join the run before them; a number inside right-to-left
    // text is a run of its own (shaped left to right), and the neutrals after it
    // go with the letters that follow, as the reader expects.
    auto nextStrong = [&](size_t i) -> std::optional<W> {
        for (; i < items.size(); ++i)
            if (items[i].kind == Kind::Strong) return items[i].system;
        return std::nullopt;
    };
    std::vector<TextRun> runs;
    std::optional<W> current;
    bool currentDigits = false;
    bool afterRtl = false;  // the last letter was right-to-left
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.kind == Kind::Strong) afterRtl = isRightToLeft(it.system);
        W sys;
        bool digits = false;
        if (it.kind == Kind::Strong) sys = it.system;
        else if (it.kind == Kind::Mark && current) {
            // A mark after a digit stays in the number's run, so it copies the digits flag as
            // well.
            sys = *current;
            digits = currentDigits;
        } else if (it.kind == Kind::Digit && (rtlParagraph || afterRtl)) {
            digits = true;
            // A number takes the system of the text before it, or at the start of the line that of
            // the next letter.
            sys = current.value_or(nextStrong(i).value_or(W::Arabic));
            if (currentDigits) sys = runs.back().system;
        } else if (current && !(currentDigits && it.kind == Kind::Neutral)) sys = *current;
        else sys = nextStrong(i).value_or(current.value_or(W::Latin));

        // A change of system or of the digits flag opens a new run. Hebrew letters, a space, "12",
        // a space and more Hebrew give three runs: letters with the first space, the number, then
        // the second space with the later letters.
        if (!current || sys != *current || digits != currentDigits || runs.empty()) {
            TextRun r;
            r.system = sys;
            r.digits = digits;
            r.rtl = !digits && isRightToLeft(sys);
            runs.push_back(r);
            current = sys;
            currentDigits = digits;
        }
        appendUtf8(runs.back().text, it.cp);
    }
    // Has to come before the levels are set, since the pieces it makes start at level 0.
    peelNeutrals(runs, rtlParagraph);
    for (auto& r : runs) {
        // Letters against the paragraph go one level up, numbers two (above their letters).
        if (r.digits) r.level = 2;
        else if (r.rtl) r.level = 1;
        else r.level = rtlParagraph ? 2 : 0;
    }
    return runs;
}

std::vector<size_t> visualOrder(const std::vector<TextRun>& runs) {
    std::vector<size_t> order(runs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    int top = 0;
    for (auto& r : runs) top = std::max(top, r.level);
    // From the highest level down, each stretch at that level or above is reversed. Levels 0, 1,
    // 2, 1 give the order 0, 3, 2, 1. With levels 1, 2, 2 the last two runs are turned twice and
    // so keep their left-to-right order: 1, 2, 0.
    for (int lev = top; lev >= 1; --lev) {
        size_t i = 0;
        while (i < order.size()) {
            if (runs[order[i]].level < lev) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && runs[order[j]].level >= lev) ++j;
            std::reverse(order.begin() + long(i), order.begin() + long(j));
            i = j;
        }
    }
    return order;
}

}  // namespace plat
