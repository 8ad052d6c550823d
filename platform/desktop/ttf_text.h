// Labels' text through SDL2_ttf with HarfBuzz: each line is split into runs by
// script, each run shaped with its script and direction in a font that has its
// glyphs, and metrics come from the same shaping as the pictures.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/text_engine.h"
#include "platform/desktop/font_catalog.h"
#include "platform/desktop/script_runs.h"

typedef struct _TTF_Font TTF_Font;

namespace plat {

class TtfText : public eng::TextEngine {
public:
    // nullptr (with a log line) when SDL_ttf cannot start.
    static std::unique_ptr<TtfText> create(FontCatalog catalog = FontCatalog());
    ~TtfText() override;

    float textWidth(const eng::TextStyle& s, const std::string& utf8) override;
    eng::Size measure(const eng::TextStyle& s, const std::string& utf8) override;
    eng::Ptr<eng::Texture> render(const eng::TextStyle& s, const std::string& utf8) override;

    struct ShapedRun {
        TextRun run;
        TTF_Font* font = nullptr;
        FontFace face;
        int width = 0;
    };
    // One line's runs in logical order, each with the font that draws it.
    std::vector<ShapedRun> shapeLine(const eng::TextStyle& s, const std::string& line, bool& rtl);

private:
    struct Line {
        std::vector<ShapedRun> runs;
        bool rtl = false;
        int width = 0, ascent = 0, descent = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 0, height = 0;
    };
    TtfText(FontCatalog c) : catalog_(std::move(c)) {}
    TTF_Font* font(const FontFace& f, int px);
    int lineWidthOf(const eng::TextStyle& s, const std::string& line);
    std::vector<std::string> wrap(const eng::TextStyle& s, const std::string& paragraph);
    Layout layout(const eng::TextStyle& s, const std::string& utf8);
    // The text's coverage (0..1), w x h, its lines laid out from (x0, y0);
    // bands gets each line's top and bottom row of ink.
    std::vector<float> coverage(const eng::TextStyle& s, Layout& L, int w, int h, int x0, int y0,
                                std::vector<std::pair<int, int>>* bands);
    // The drawn picture's size at a style (painted text has room round it).
    eng::Size pictureSize(const eng::TextStyle& s, const std::string& utf8);

    FontCatalog catalog_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // by face and pixel size
};

}  // namespace plat
