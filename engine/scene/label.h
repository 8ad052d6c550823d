// A text label: text, font name, size, colour and an optional line width.
#pragma once
#include <string>

#include "engine/scene/node.h"
#include "engine/text/text_engine.h"

namespace eng {

class Label : public Node {
public:
    static Ptr<Label> create(const std::string& text, const std::string& font, float size);
    Label();
    const char* typeName() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    const std::string& fontName() const { return style_.font; }
    void setFontName(const std::string& f);
    float fontSize() const { return style_.size; }
    void setFontSize(float s);
    float lineWidth() const { return style_.lineWidth; }
    void setLineWidth(float w);
    void setAlignment(int a);
    const TextPaint& paint() const { return style_.paint; }
    // A painted look (its own colours: the label's colour no longer tints it).
    void setPaint(const TextPaint& p);
    // Draw the text smaller, when it must, to fit `box`, whose middle lies
    // `drop` below the label's middle; fontSize() keeps the size that was set.
    void setFit(Size box, float drop = 0);
    Size fit() const { return style_.fit; }
    // Width of the text on one line at the current size, through the text engine.
    float textWidth() const;

    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;
    ~Label() override;

    // Renders the text of every label changed since the last frame, so their pictures
    // exist (and can be uploaded) before the frame draws. The director calls it.
    static void renderChanged();

private:
    void relayout();
    void render();
    std::string text_;
    TextStyle style_;
    Ptr<Texture> rendered_;
    bool stale_ = true;
};

}  // namespace eng
