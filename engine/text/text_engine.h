// The seam through which labels measure and draw text. The desktop front end
// fills it with shaped text from real fonts; tests use a fixed-advance fake.
#pragma once
#include <memory>
#include <string>

#include "engine/math/geometry.h"
#include "engine/render/texture.h"

namespace eng {

struct TextStyle {
    std::string font;  // the game's font name ("GROBOLD", "Arial", ...)
    float size = 24;
    float lineWidth = 0;  // wrap at this width; 0 for one line
    int align = 1;        // 0 left, 1 centre, 2 right
};

class TextEngine {
public:
    virtual ~TextEngine() = default;
    // Width of the text on one line at the style's size, in design units.
    virtual float textWidth(const TextStyle& s, const std::string& utf8) = 0;
    // Size of the laid-out text (wrapped at the style's line width).
    virtual Size measure(const TextStyle& s, const std::string& utf8) = 0;
    // White text on transparent pixels (tinted by the label), or empty when
    // this engine draws nothing.
    virtual Ptr<Texture> render(const TextStyle& s, const std::string& utf8) = 0;

    static TextEngine& shared();
    static void install(std::unique_ptr<TextEngine> e);
};

// Every code point advances half the font size; lines are 1.25 sizes high.
class FixedAdvanceText : public TextEngine {
public:
    float textWidth(const TextStyle& s, const std::string& utf8) override;
    Size measure(const TextStyle& s, const std::string& utf8) override;
    Ptr<Texture> render(const TextStyle&, const std::string&) override { return nullptr; }
};

size_t utf8Length(const std::string& s);

}  // namespace eng
