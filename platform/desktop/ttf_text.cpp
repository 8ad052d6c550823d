#include "platform/desktop/ttf_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/log.h"

namespace plat {
namespace {

int pixelSize(const eng::TextStyle& s) { return std::clamp(int(std::lround(s.size)), 1, 512); }

// Code points a font need not have: spaces, controls, joiners, selectors.
bool needsGlyph(uint32_t c) {
    return c > 0x20 && c != 0xA0 && !(c >= 0x200B && c <= 0x200F) && !(c >= 0xFE00 && c <= 0xFE0F) &&
           c != 0xFEFF && c != 0x2060;
}

int missingGlyphs(TTF_Font* f, const std::string& text) {
    int n = 0;
    for (uint32_t c : decodeUtf8(text))
        if (needsGlyph(c) && !TTF_GlyphIsProvided32(f, c)) ++n;
    return n;
}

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
        uint32_t o = x & 0x7F;
        return o <= 0x03 || (o >= 0x3A && o <= 0x57 && o != 0x50) || o == 0x62 || o == 0x63;
    };
    if (indicSign(c) || (prev >= 0x0900 && prev <= 0x0DFF && (prev & 0x7F) == 0x4D)) return true;
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

std::vector<std::string> splitParagraphs(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == '\n') out.emplace_back();
        else if (c != '\r') out.back() += c;
    }
    return out;
}

}  // namespace

std::unique_ptr<TtfText> TtfText::create(FontCatalog catalog) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        eng::logLine("text: SDL_ttf cannot start (%s); labels show no text", TTF_GetError());
        return nullptr;
    }
    return std::unique_ptr<TtfText>(new TtfText(std::move(catalog)));
}

TtfText::~TtfText() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TtfText::font(const FontFace& face, int px) {
    if (face.path.empty()) return nullptr;
    auto key = std::make_pair(face.path + "#" + std::to_string(face.index), px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), px, face.index);
    if (!f) eng::logLine("text: cannot open %s (%s)", face.path.c_str(), TTF_GetError());
    fonts_[key] = f;
    return f;
}

std::vector<TtfText::ShapedRun> TtfText::shapeLine(const eng::TextStyle& s, const std::string& line, bool& rtl) {
    std::vector<ShapedRun> out;
    int px = pixelSize(s);
    bool bold = catalog_.isBold(s.font);
    for (TextRun& r : splitRuns(line, rtl)) {
        // Candidates in order of preference; the first with every glyph wins.
        std::vector<FontFace> faces;
        if (usesLabelFont(r.system)) faces.push_back(catalog_.labelFont(s.font));
        faces.push_back(catalog_.scriptFont(r.system, bold));
        for (auto& f : catalog_.fallbacks(bold)) faces.push_back(f);
        ShapedRun best;
        int bestMissing = -1;
        for (auto& face : faces) {
            TTF_Font* f = font(face, px);
            if (!f) continue;
            int missing = missingGlyphs(f, r.text);
            if (bestMissing < 0 || missing < bestMissing) {
                best.font = f;
                best.face = face;
                bestMissing = missing;
            }
            if (missing == 0) break;
        }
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

int TtfText::lineWidthOf(const eng::TextStyle& s, const std::string& line) {
    bool rtl = false;
    int w = 0;
    for (auto& r : shapeLine(s, line, rtl)) w += r.width;
    return w;
}

std::vector<std::string> TtfText::wrap(const eng::TextStyle& s, const std::string& paragraph) {
    if (s.lineWidth <= 0) return {paragraph};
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
            if (!piece.empty() && !joinsPrevious(c, prev) && lineWidthOf(s, more) > limit) {
                lines.push_back(piece);
                piece.clear();
                appendUtf8(piece, c);
            } else {
                piece = more;
            }
            prev = c;
        }
        return piece;
    };
    size_t pos = 0;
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
        line = lineWidthOf(s, word) <= limit ? word : breakWord(word);
    }
    lines.push_back(line);
    return lines;
}

TtfText::Layout TtfText::layout(const eng::TextStyle& s, const std::string& utf8) {
    Layout L;
    int px = pixelSize(s);
    TTF_Font* base = font(catalog_.labelFont(s.font), px);
    int baseAscent = base ? TTF_FontAscent(base) : px;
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

float TtfText::textWidth(const eng::TextStyle& s, const std::string& utf8) {
    int w = 0;
    for (auto& para : splitParagraphs(utf8)) w = std::max(w, lineWidthOf(s, para));
    return float(w);
}

eng::Size TtfText::measure(const eng::TextStyle& s, const std::string& utf8) {
    Layout L = layout(s, utf8);
    return {float(L.width), float(L.height)};
}

eng::Ptr<eng::Texture> TtfText::render(const eng::TextStyle& s, const std::string& utf8) {
    if (utf8.empty()) return nullptr;
    Layout L = layout(s, utf8);
    if (L.width <= 0 || L.height <= 0) return nullptr;
    const int W = L.width, H = L.height;
    std::vector<uint8_t> alpha(size_t(W) * H, 0);
    const SDL_Color white{255, 255, 255, 255};
    int top = 0;
    for (Line& line : L.lines) {
        int x = s.align == 0 ? 0 : s.align == 2 ? W - line.width : (W - line.width) / 2;
        std::vector<TextRun> logical;
        for (auto& r : line.runs) logical.push_back(r.run);
        for (size_t index : visualOrder(logical)) {
            const ShapedRun& r = line.runs[index];
            if (!r.font || r.width <= 0) {
                x += r.width;
                continue;
            }
            prepare(r.font, r.run);
            SDL_Surface* raw = TTF_RenderUTF8_Blended(r.font, r.run.text.c_str(), white);
            SDL_Surface* surf = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (raw) SDL_FreeSurface(raw);
            if (surf) {
                int y0 = top + line.ascent - TTF_FontAscent(r.font);
                SDL_LockSurface(surf);
                for (int y = 0; y < surf->h; ++y) {
                    int dy = y0 + y;
                    if (dy < 0 || dy >= H) continue;
                    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) +
                                                                  size_t(y) * size_t(surf->pitch));
                    for (int px = 0; px < surf->w; ++px) {
                        int dx = x + px;
                        if (dx < 0 || dx >= W) continue;
                        uint32_t a = row[px] >> 24;
                        uint8_t& d = alpha[size_t(dy) * W + size_t(dx)];
                        d = uint8_t(a + d * (255 - a) / 255);
                    }
                }
                SDL_UnlockSurface(surf);
                SDL_FreeSurface(surf);
            }
            x += r.width;
        }
        top += line.ascent + line.descent;
    }
    std::vector<uint8_t> rgba(size_t(W) * H * 4);
    for (size_t i = 0; i < alpha.size(); ++i) std::fill_n(&rgba[i * 4], 4, alpha[i]);  // white, premultiplied
    return eng::Texture::fromPixels(W, H, std::move(rgba));
}

}  // namespace plat
