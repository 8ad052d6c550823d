// The seam through which labels measure and draw text. The desktop front end
// fills it with shaped text from real fonts; tests use a fixed-advance fake.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/render/texture.h"

namespace eng {

// Limits on what a label draws: the bytes of its text (longer text is cut at a
// character boundary) and the pixels of its picture on either side.
inline constexpr size_t kMaxLabelBytes = 4096;
inline constexpr int kMaxTextPicture = 4096;

// A painted look for headings: each line's letters filled top to bottom with
// a gradient, a light rim and a dark outline round them, and a soft shadow
// below. Painted text carries its own colours (the label's colour does not
// tint it) and is set in the boldest face each script has. Widths are in
// font sizes.
struct TextPaint {
    std::vector<Color3B> fill;  // evenly spaced stops, top to bottom; empty for plain text
    Color3B rim{255, 255, 255};
    float rimWidth = 0;
    Color3B outline{0, 0, 0};
    float outlineWidth = 0;
    float shadowWidth = 0;    // the shadow is the letters grown by this much,
    float shadowDrop = 0;     // moved down by this much,
    float shadowOpacity = 0;  // and this opaque
    bool painted() const { return !fill.empty(); }
};

struct TextStyle {
    std::string font;  // the game's font name ("GROBOLD", "Arial", ...)
    float size = 24;
    float lineWidth = 0;  // wrap at this width; 0 for one line
    int align = 1;        // 0 left, 1 centre, 2 right
    TextPaint paint;
    // When set, the text is drawn smaller (and wrapped again) until the whole
    // picture fits this box, whose middle lies fitDrop below the label's
    // middle; the label's font size stays as it was set.
    Size fit;
    float fitDrop = 0;
};

class TextEngine {
public:
    virtual ~TextEngine() = default;
    // Width of the text on one line at the style's size, in design units.
    virtual float textWidth(const TextStyle& s, const std::string& utf8) = 0;
    // Size of the laid-out text (wrapped at the style's line width).
    virtual Size measure(const TextStyle& s, const std::string& utf8) = 0;
    // White text on transparent pixels (tinted by the label), the painted look
    // in its own colours, or empty when this engine draws nothing.
    virtual Ptr<Texture> render(const TextStyle& s, const std::string& utf8) = 0;

    static TextEngine& shared();
    static void install(std::unique_ptr<TextEngine> e);
};

// The style at the largest size, not above its own, at which `picture` (the
// engine's size of the drawn text at a style) fits the style's box; the
// style as it is when it sets no box.
TextStyle fitToBox(const TextStyle& s, const std::function<Size(const TextStyle&)>& picture);

// Every code point advances half the font size; lines are 1.25 sizes high.
class FixedAdvanceText : public TextEngine {
public:
    float textWidth(const TextStyle& s, const std::string& utf8) override;
    Size measure(const TextStyle& s, const std::string& utf8) override;
    Ptr<Texture> render(const TextStyle&, const std::string&) override { return nullptr; }
};

size_t utf8Length(const std::string& s);

}  // namespace eng
