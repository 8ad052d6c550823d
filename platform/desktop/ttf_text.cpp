/*
 * Lays out styled text with SDL_ttf, one script run at a time, and draws it into a texture. Both
 * measure and render fit the style to its box and go through layout, which splits paragraphs,
 * wraps them and picks a font for each run. They share the same padding and drop rows, so the
 * measured size matches the picture. render then collects the letters' coverage and, for painted
 * styles, grows outline, rim and shadow from each pixel's distance to the ink. Open fonts are
 * cached and shared between runs, so script and direction are set again before each use.
 */
#include "platform/desktop/ttf_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/base/log.h"

namespace plat {
namespace {

// Whole pixels from 1 to 512: 0.3 gives 1 and 17.5 gives 18. Layout, padding and paint all start
// from this value, so they scale together.
int pixelSize(const eng::TextStyle& s) { return std::clamp(int(std::lround(s.size)), 1, 512); }

// Code points a font need not have: spaces, controls, joiners, selectors.
bool needsGlyph(uint32_t c) {
    return c > 0x20 && c != 0xA0 && !(c >= 0x200B && c <= 0x200F) && !(c >= 0xFE00 && c <= 0xFE0F) &&
           c != 0xFEFF && c != 0x2060;
}

// Counts every occurrence, not distinct characters, so shapeLine prefers the font that leaves the
// fewest gaps in the run.
int missingGlyphs(TTF_Font* f, const std::string& text) {
    int n = 0;
    for (uint32_t c : decodeUtf8(text))
        if (needsGlyph(c) && !TTF_GlyphIsProvided32(f, c)) ++n;
    return n;
}

// These settings stay on the font, and runs of different scripts can share one. Call this just
// before sizing or drawing a run, or it may be shaped with another run's script.
void prepare(TTF_Font* f, const TextRun& r) {
    TTF_SetFontScriptName(f, scriptTag(r.system));
    TTF_SetFontDirection(f, r.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// True when no line may break between prev and c: combining marks, the vowel
// signs and viramas of the Indic scripts, Thai marks.
bool joinsPrevious(uint32_t c, uint32_t prev) {
    if ((c >= 0x0300 && c <= 0x036F) || c == 0x200C || c == 0x200D || prev == 0x200D) return true;
    auto indicSign = [](uint32_t x) {
        if (x < 0x0900 || x > 0x0DFF) return false;
        // The Indic blocks are 0x80 wide and laid out alike, so the low seven bits find the same
        // sign in each: 0x093F and 0x0BBF both give 0x3F.
        uint32_t o = x & 0x7F;
        return o <= 0x03 || (o >= 0x3A && o <= 0x57 && o != 0x50) || o == 0x62 || o == 0x63;
    };
    // 0x4D is the virama's place. The letter after it may form a conjunct with the one before, so
    // they stay on one line.
    if (indicSign(c) || (prev >= 0x0900 && prev <= 0x0DFF && (prev & 0x7F) == 0x4D)) return true;
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

std::vector<std::string> splitParagraphs(const std::string& s) {
    // Starts with one empty paragraph, so empty text still gives a line and "a\n\nb" gives three.
    // Dropping '\r' makes a Windows line end break only once.
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == '\n') out.emplace_back();
        else if (c != '\r') out.back() += c;
    }
    return out;
}

}  // namespace

// Returns null when SDL_ttf cannot start, so the caller has to check.
std::unique_ptr<TtfText> TtfText::create(FontCatalog catalog) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        eng::logLine("text: SDL_ttf cannot start (%s); labels show no text", TTF_GetError());
        return nullptr;
    }
    return std::unique_ptr<TtfText>(new TtfText(std::move(catalog)));
}

TtfText::~TtfText() {
    // The cache owns the fonts. Entries can be null, for faces that failed to open.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TtfText::font(const FontFace& face, int px) {
    if (face.path.empty()) return nullptr;
    // One file can hold several faces, so the index is part of the key along with the pixel size.
    auto key = std::make_pair(face.path + "#" + std::to_string(face.index), px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), px, face.index);
    if (!f) eng::logLine("text: cannot open %s (%s)", face.path.c_str(), TTF_GetError());
    // A failure is stored too, so a bad file is tried and logged once per face and size. The
    // pointer remains the cache's; callers do not close it.
    fonts_[key] = f;
    return f;
}

std::vector<TtfText::ShapedRun> TtfText::shapeLine(const eng::TextStyle& s, const std::string& line, bool& rtl) {
    std::vector<ShapedRun> out;
    int px = pixelSize(s);
    const bool painted = s.paint.painted();
    bool bold = painted || catalog_.isBold(s.font);
    for (TextRun& r : splitRuns(line, rtl)) {
        // Candidates in order of preference; the first with every glyph wins.
        // Painted headings take each script's own bold face, so that every
        // language's title has the same heavy letters; other text keeps the
        // label's font where it covers the script.
        std::vector<FontFace> faces;
        if (painted) faces.push_back(catalog_.scriptFont(r.system, true));
        if (usesLabelFont(r.system)) faces.push_back(catalog_.labelFont(s.font));
        if (!painted) faces.push_back(catalog_.scriptFont(r.system, bold));
        for (auto& f : catalog_.fallbacks(bold)) faces.push_back(f);
        ShapedRun best;
        // -1 means that no candidate has opened yet, so the first one that opens is taken whatever
        // it lacks.
        int bestMissing = -1;
        for (auto& face : faces) {
            TTF_Font* f = font(face, px);
            if (!f) continue;
            int missing = missingGlyphs(f, r.text);
            // Strictly fewer, so on a tie the earlier, preferred face stays.
            if (bestMissing < 0 || missing < bestMissing) {
                best.font = f;
                best.face = face;
                bestMissing = missing;
            }
            if (missing == 0) break;
        }
        // Moved only now, because the search above still reads the run's text.
        best.run = std::move(r);
        if (best.font) {
            prepare(best.font, best.run);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(best.font, best.run.text.c_str(), &w, &h) == 0) best.width = w;
        }
        out.push_back(std::move(best));
    }
    return out;
}

// The line is shaped afresh for each call, since adding a character can change the runs, their
// fonts and the joining of letters.
int TtfText::lineWidthOf(const eng::TextStyle& s, const std::string& line) {
    bool rtl = false;
    int w = 0;
    for (auto& r : shapeLine(s, line, rtl)) w += r.width;
    return w;
}

std::vector<std::string> TtfText::wrap(const eng::TextStyle& s, const std::string& paragraph) {
    if (s.lineWidth <= 0) return {paragraph};
    // Rounded down, so a line accepted in whole pixels also fits the true width: 100.7 allows 100.
    const int limit = int(std::floor(s.lineWidth));
    std::vector<std::string> lines;
    std::string line;
    // A word wider than the line (or text without spaces, as Chinese is) breaks
    // between code points, keeping vowel signs and marks with their letter.
    auto breakWord = [&](const std::string& word) {
        std::string piece;
        uint32_t prev = 0;
        for (uint32_t c : decodeUtf8(word)) {
            std::string more = piece;
            appendUtf8(more, c);
            // A piece is never flushed while empty, so a single character wider than the limit
            // still gets a line and the loop moves on.
            if (!piece.empty() && !joinsPrevious(c, prev) && lineWidthOf(s, more) > limit) {
                lines.push_back(piece);
                piece.clear();
                appendUtf8(piece, c);
            } else {
                piece = more;
            }
            prev = c;
        }
        // The tail is not pushed but becomes the open line, so the next word can still join it.
        return piece;
    };
    size_t pos = 0;
    // The end position itself is included: an empty paragraph gives one empty line, and a trailing
    // space is kept as an empty last word. After the last word pos is set one past the size, which
    // ends the loop.
    while (pos <= paragraph.size()) {
        size_t sp = paragraph.find(' ', pos);
        std::string word = paragraph.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
        pos = sp == std::string::npos ? paragraph.size() + 1 : sp + 1;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (lineWidthOf(s, candidate) <= limit) {
            line = candidate;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        // The word starts a new line, and is cut up only if it is too wide for a line by itself.
        line = lineWidthOf(s, word) <= limit ? word : breakWord(word);
    }
    lines.push_back(line);
    return lines;
}

TtfText::Layout TtfText::layout(const eng::TextStyle& s, const std::string& utf8) {
    Layout L;
    int px = pixelSize(s);
    TTF_Font* base = font(catalog_.labelFont(s.font), px);
    // The label's own font sets the least height of every line, so lines without tall scripts are
    // spaced evenly. If it cannot be opened, the pixel size and a quarter of it stand in.
    int baseAscent = base ? TTF_FontAscent(base) : px;
    // SDL_ttf gives the descent as a negative number; here it is kept positive.
    int baseDescent = base ? -TTF_FontDescent(base) : px / 4;
    bool wrapped = false;
    for (auto& para : splitParagraphs(utf8)) {
        auto parts = wrap(s, para);
        wrapped = wrapped || parts.size() > 1;
        for (auto& text : parts) {
            Line line;
            line.runs = shapeLine(s, text, line.rtl);
            line.ascent = baseAscent;
            line.descent = baseDescent;
            for (auto& r : line.runs) {
                line.width += r.width;
                if (r.font) {
                    // A taller font raises only the line it appears in.
                    line.ascent = std::max(line.ascent, TTF_FontAscent(r.font));
                    line.descent = std::max(line.descent, -TTF_FontDescent(r.font));
                }
            }
            L.width = std::max(L.width, line.width);
            L.height += line.ascent + line.descent;
            L.lines.push_back(std::move(line));
        }
    }
    // As with the engine's own measure: wrapped text is as wide as its line width.
    if (s.lineWidth > 0 && (wrapped || L.width > s.lineWidth)) L.width = int(std::ceil(s.lineWidth));
    return L;
}

// Ignores the line width: the widest paragraph as one unwrapped line, without room for paint.
float TtfText::textWidth(const eng::TextStyle& s, const std::string& utf8) {
    int w = 0;
    for (auto& para : splitParagraphs(utf8)) w = std::max(w, lineWidthOf(s, para));
    return float(w);
}

namespace {

// Room round painted text for its outline and shadow, in pixels.
int paintPad(const eng::TextStyle& s) {
    if (!s.paint.painted()) return 0;
    const eng::TextPaint& p = s.paint;
    // The paint widths are fractions of the font size. The shadow is grown and then lowered, so
    // its reach is the sum of both. With a shadow width and drop of 0.125 each, the largest reach
    // here, 40-pixel text gets 10 + 3 = 13 pixels on each side.
    float reach = std::max({p.outlineWidth, p.rimWidth, p.shadowWidth + p.shadowDrop});
    return int(std::ceil(reach * float(pixelSize(s)))) + 3;  // and the shadow's blur
}

// Empty rows above the text that put its middle fitDrop below the label's.
int dropRows(const eng::TextStyle& s) {
    // Doubled because rows added at the top move the text's middle by only half their number from
    // the picture's middle: a drop of 3 needs 6 rows. A negative drop counts as zero.
    return s.fit.width > 0 && s.fit.height > 0 ? int(std::lround(2 * std::max(0.0f, s.fitDrop))) : 0;
}

}  // namespace

// Leaves out the drop rows. This is the size fitToBox is given, and measure adds the rows
// afterwards.
eng::Size TtfText::pictureSize(const eng::TextStyle& s, const std::string& utf8) {
    Layout L = layout(s, utf8);
    int pad = paintPad(s);
    return {float(L.width + 2 * pad), float(L.height + 2 * pad)};
}

eng::Size TtfText::measure(const eng::TextStyle& style, const std::string& utf8) {
    // The same fitting as in render; if the two differed, the reported size would not match the
    // picture.
    eng::TextStyle s = eng::fitToBox(style, [&](const eng::TextStyle& t) { return pictureSize(t, utf8); });
    eng::Size p = pictureSize(s, utf8);
    return {p.width, p.height + float(dropRows(s))};
}

std::vector<float> TtfText::coverage(const eng::TextStyle& s, Layout& L, int W, int H, int x0, int y0,
                                     std::vector<std::pair<int, int>>* bands) {
    std::vector<float> alpha(size_t(W) * H, 0.0f);
    const SDL_Color white{255, 255, 255, 255};
    int top = y0;
    for (Line& line : L.lines) {
        // Alignment 0 is left, 2 is right and anything else is centred.
        int x = x0 + (s.align == 0 ? 0 : s.align == 2 ? L.width - line.width : (L.width - line.width) / 2);
        // A line without ink keeps a top below its bottom, and the gradient loop in render then
        // passes over it.
        int inkTop = H, inkBottom = -1;
        std::vector<TextRun> logical;
        for (auto& r : line.runs) logical.push_back(r.run);
        for (size_t index : visualOrder(logical)) {
            const ShapedRun& r = line.runs[index];
            if (!r.font || r.width <= 0) {
                x += r.width;
                continue;
            }
            // Needed again, as shaping a later run may have changed this shared font since the
            // width was taken.
            prepare(r.font, r.run);
            SDL_Surface* raw = TTF_RenderUTF8_Blended(r.font, r.run.text.c_str(), white);
            // Converted to a known layout, so that alpha is the top eight bits of each pixel. If
            // drawing fails, the run is left blank but still takes its width.
            SDL_Surface* surf = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (raw) SDL_FreeSurface(raw);
            if (surf) {
                // Puts all fonts of a line on one baseline: with a line ascent of 30, a font whose
                // ascent is 24 starts 6 rows lower.
                int gy = top + line.ascent - TTF_FontAscent(r.font);
                SDL_LockSurface(surf);
                for (int y = 0; y < surf->h; ++y) {
                    int dy = gy + y;
                    if (dy < 0 || dy >= H) continue;
                    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) +
                                                                  size_t(y) * size_t(surf->pitch));
                    for (int px = 0; px < surf->w; ++px) {
                        int dx = x + px;
                        if (dx < 0 || dx >= W) continue;
                        float a = float(row[px] >> 24) / 255.0f;
                        if (a <= 0) continue;
                        float& d = alpha[size_t(dy) * W + size_t(dx)];
                        // Overlapping glyphs combine without passing 1: 0.5 over 0.5 gives 0.75.
                        d = a + d * (1 - a);
                        inkTop = std::min(inkTop, dy);
                        inkBottom = std::max(inkBottom, dy);
                    }
                }
                SDL_UnlockSurface(surf);
                SDL_FreeSurface(surf);
            }
            x += r.width;
        }
        // One band per line, in order, holding the first and last rows with ink.
        if (bands) bands->push_back({inkTop, inkBottom});
        top += line.ascent + line.descent;
    }
    return alpha;
}

namespace {

// Squared distance from each sample to the nearest sample where f is 0, in
// one dimension: the lower envelope of parabolas (f is huge elsewhere).
void distance1d(const std::vector<double>& f, std::vector<double>& d, std::vector<int>& v, std::vector<double>& z) {
    const int n = int(f.size());
    const double inf = std::numeric_limits<double>::infinity();
    // Where the parabolas rooted at q and p meet; beyond that point the later one is lower.
    auto cross = [&](int q, int p) { return ((f[size_t(q)] + double(q) * q) - (f[size_t(p)] + double(p) * p)) / (2.0 * (q - p)); };
    int k = 0;
    v[0] = 0;
    // Stops the search below from dropping the first parabola, since no crossing lies at or before
    // minus infinity.
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        double s = cross(q, v[size_t(k)]);
        while (s <= z[size_t(k)]) s = cross(q, v[size_t(--k)]);
        // v lists the parabolas that are lowest somewhere, and z the point from which each one is.
        // Those that the new one hides have just been dropped.
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = inf;
    }
    // The second sweep reads the envelope from left to right. Ink in the middle of three samples
    // gives 1, 0, 1.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < q) ++k;
        int p = v[size_t(k)];
        d[size_t(q)] = double(q - p) * (q - p) + f[size_t(p)];
    }
}

// Distance from each pixel to the nearest pixel at least half covered.
std::vector<float> distanceToInk(const std::vector<float>& cover, int W, int H) {
    // Huge but finite: with true infinities, cross would subtract one from another and get NaN.
    const double inf = 1e20;
    std::vector<double> grid(cover.size());
    for (size_t i = 0; i < cover.size(); ++i) grid[i] = cover[i] >= 0.5f ? 0.0 : inf;
    const int n = std::max(W, H);
    std::vector<double> f, d;
    // The work arrays fit the longer side, so both passes can share them.
    std::vector<int> v(size_t(n) + 1);
    std::vector<double> z(size_t(n) + 2);
    f.resize(size_t(H));
    d.resize(size_t(H));
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) f[size_t(y)] = grid[size_t(y) * W + x];
        distance1d(f, d, v, z);
        for (int y = 0; y < H; ++y) grid[size_t(y) * W + x] = d[size_t(y)];
    }
    f.resize(size_t(W));
    d.resize(size_t(W));
    // Rows work on the columns' results, and squared distances simply add: ink 4 rows and 3
    // columns away is 16 after the first pass and 16 + 9 = 25 after this one, so the distance is
    // 5.
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) f[size_t(x)] = grid[size_t(y) * W + x];
        distance1d(f, d, v, z);
        for (int x = 0; x < W; ++x) grid[size_t(y) * W + x] = d[size_t(x)];
    }
    std::vector<float> out(cover.size());
    // The cap gives pixels a distance of a million when the picture has no ink at all.
    for (size_t i = 0; i < out.size(); ++i) out[i] = float(std::sqrt(std::min(grid[i], 1e12)));
    return out;
}

// The letters grown by r pixels, with a soft edge.
std::vector<float> grown(const std::vector<float>& cover, const std::vector<float>& dist, float r) {
    std::vector<float> out(cover.size());
    // The edge is one pixel wide: for r = 3, distance 2 is full, 3 is half and 4 is empty. Taking
    // the larger value keeps the letters' own smooth edges.
    for (size_t i = 0; i < out.size(); ++i) out[i] = std::max(cover[i], std::clamp(r + 0.5f - dist[i], 0.0f, 1.0f));
    return out;
}

// Two passes of a box blur of radius r, across and down.
void blur(std::vector<float>& a, int W, int H, int r) {
    std::vector<float> tmp(a.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float sum = 0;
                // Beyond the border the edge pixel is repeated, so the divisor stays the same
                // everywhere. The result goes to tmp, because writing in place would feed blurred
                // values into the next sums.
                for (int k = -r; k <= r; ++k) sum += a[size_t(y) * W + size_t(std::clamp(x + k, 0, W - 1))];
                tmp[size_t(y) * W + x] = sum / float(2 * r + 1);
            }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float sum = 0;
                for (int k = -r; k <= r; ++k) sum += tmp[size_t(std::clamp(y + k, 0, H - 1)) * W + x];
                a[size_t(y) * W + x] = sum / float(2 * r + 1);
            }
    }
}

eng::Color3B gradientAt(const std::vector<eng::Color3B>& stops, float t) {
    if (stops.size() == 1) return stops[0];
    t = std::clamp(t, 0.0f, 1.0f) * float(stops.size() - 1);
    // Stays one short of the last stop, so that i + 1 exists even at t = 1. With three stops, 0.75
    // becomes 1.5, halfway between the second and third. At least one stop is expected.
    size_t i = std::min(size_t(t), stops.size() - 2);
    float u = t - float(i);
    auto mix = [u](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * u)); };
    return {mix(stops[i].r, stops[i + 1].r), mix(stops[i].g, stops[i + 1].g), mix(stops[i].b, stops[i + 1].b)};
}

}  // namespace

eng::Ptr<eng::Texture> TtfText::render(const eng::TextStyle& style, const std::string& utf8) {
    if (utf8.empty()) return nullptr;
    eng::TextStyle s = eng::fitToBox(style, [&](const eng::TextStyle& t) { return pictureSize(t, utf8); });
    Layout L = layout(s, utf8);
    // Happens, for example, when no font could be opened and the runs have no width.
    if (L.width <= 0 || L.height <= 0) return nullptr;
    const int pad = paintPad(s), drop = dropRows(s);
    const int W = L.width + 2 * pad, H = L.height + 2 * pad + drop;
    // No screen needs a text picture this large; a runaway string must not
    // take the memory a picture of it would need.
    if (W > eng::kMaxTextPicture || H > eng::kMaxTextPicture) {
        eng::logLine("text: a %d x %d picture for \"%.40s...\" is over the %d limit; not drawn", W, H, utf8.c_str(),
                     eng::kMaxTextPicture);
        return nullptr;
    }
    std::vector<std::pair<int, int>> bands;
    // The drop rows go above the text only, so the first line starts below both the padding and
    // them.
    std::vector<float> cover = coverage(s, L, W, H, pad, pad + drop, &bands);
    std::vector<uint8_t> rgba(size_t(W) * H * 4);
    if (!s.paint.painted()) {
        for (size_t i = 0; i < cover.size(); ++i)
            std::fill_n(&rgba[i * 4], 4, uint8_t(std::lround(cover[i] * 255)));  // white, premultiplied
        return eng::Texture::fromPixels(W, H, std::move(rgba));
    }
    // Painted: shadow, outline, rim and fill, each over the one before.
    const eng::TextPaint& p = s.paint;
    const float px = float(pixelSize(s));
    std::vector<float> dist = distanceToInk(cover, W, H);
    std::vector<float> outline = grown(cover, dist, p.outlineWidth * px);
    std::vector<float> rim = grown(cover, dist, p.rimWidth * px);
    std::vector<float> shadow(cover.size(), 0.0f);
    {
        // The shadow is the letters grown, moved down and then blurred. Rows above the shift stay
        // empty.
        std::vector<float> big = grown(cover, dist, p.shadowWidth * px);
        const int down = int(std::lround(p.shadowDrop * px));
        for (int y = down; y < H; ++y)
            std::copy_n(&big[size_t(y - down) * W], W, &shadow[size_t(y) * W]);
        blur(shadow, W, H, 2);
    }
    std::vector<float> fillT(size_t(H), 0.0f);  // each row's place in its line's gradient
    // Each line runs through the whole gradient over its own ink: with ink from row 10 to 30, row
    // 20 gets 0.5. A line one row high gets the first colour.
    for (auto [a, b] : bands)
        for (int y = std::max(0, a); y <= b && y < H; ++y) fillT[size_t(y)] = b > a ? float(y - a) / float(b - a) : 0;
    for (int y = 0; y < H; ++y) {
        const eng::Color3B fill = gradientAt(p.fill, fillT[size_t(y)]);
        for (int x = 0; x < W; ++x) {
            size_t i = size_t(y) * W + x;
            float r = 0, g = 0, b = 0, a = 0;
            // Colours are multiplied by their coverage as they are laid down, so the result is
            // premultiplied like the unpainted picture.
            auto over = [&](eng::Color3B c, float k) {
                r = c.r / 255.0f * k + r * (1 - k);
                g = c.g / 255.0f * k + g * (1 - k);
                b = c.b / 255.0f * k + b * (1 - k);
                a = k + a * (1 - k);
            };
            // The shadow has the outline's colour, thinned by its opacity. The order of these
            // calls is the stacking order, with the fill on top.
            over(p.outline, shadow[i] * p.shadowOpacity);
            over(p.outline, outline[i]);
            over(p.rim, rim[i]);
            over(fill, cover[i]);
            uint8_t* o = &rgba[i * 4];
            o[0] = uint8_t(std::lround(r * 255));
            o[1] = uint8_t(std::lround(g * 255));
            o[2] = uint8_t(std::lround(b * 255));
            o[3] = uint8_t(std::lround(a * 255));
        }
    }
    return eng::Texture::fromPixels(W, H, std::move(rgba));
}

}  // namespace plat
