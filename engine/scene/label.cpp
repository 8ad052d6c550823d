/*
 * Draws a text as one quad and puts off making its picture until a frame needs it. A setter stores
 * its value, and relayout() measures the text at once, marks the picture stale and puts the label
 * in a shared set. renderChanged() empties that set before the frame draws, and draw() calls
 * render() itself for a label changed after that.
 */
#include "engine/scene/label.h"

#include "engine/base/log.h"
#include "engine/render/draw_util.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

#include <unordered_set>

namespace eng {

namespace {
// At most kMaxLabelBytes, cut before a UTF-8 continuation byte, with a log line.
std::string capped(const std::string& t) {
    if (t.size() <= kMaxLabelBytes) return t;
    // A cut on a continuation byte steps back to the start of its character, which is then dropped
    // whole: if t[cut] is the 0xA9 of C3 A9, cut moves to the C3 and substr() leaves out both.
    size_t cut = kMaxLabelBytes;
    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
    logLine("text: a %zu-byte label text is cut to %zu bytes", t.size(), cut);
    return t.substr(0, cut);
}

// Holds plain pointers that own nothing, so the destructor has to take a label out before its
// memory goes.
std::unordered_set<Label*>& changed() {
    static std::unordered_set<Label*> s;
    return s;
}
}  // namespace

Label::~Label() { changed().erase(this); }

void Label::renderChanged() {
    auto labels = std::move(changed());
    changed().clear();
    for (Label* l : labels) l->render();
}

void Label::render() {
    if (!stale_) return;
    rendered_ = TextEngine::shared().render(style_, text_);
    // Cleared even when the engine returned nothing, so a failed text is not tried again until the
    // next relayout().
    stale_ = false;
    if (rendered_) {
        setContentSize(rendered_->size());
        TextureCache::shared().announce(rendered_.get());
    }
}

Ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    Ptr<Label> l = make<Label>();
    l->text_ = capped(text);
    l->style_.font = font;
    l->style_.size = size;
    l->relayout();
    return l;
}

Label::Label() {
    setAnchor({0.5f, 0.5f});
    setCascadeOpacity(true);
}

void Label::setText(const std::string& raw) {
    std::string t = capped(raw);
    if (t == text_) return;
    text_ = std::move(t);
    relayout();
}
void Label::setFontName(const std::string& f) {
    style_.font = f;
    relayout();
}
void Label::setFontSize(float s) {
    style_.size = s;
    relayout();
}
void Label::setLineWidth(float w) {
    style_.lineWidth = w;
    relayout();
}
void Label::setAlignment(int a) {
    style_.align = a;
    relayout();
}
void Label::setPaint(const TextPaint& p) {
    style_.paint = p;
    relayout();
}
void Label::setFit(Size box, float drop) {
    style_.fit = box;
    style_.fitDrop = drop;
    relayout();
}

float Label::textWidth() const { return TextEngine::shared().textWidth(style_, text_); }

void Label::relayout() {
    // The measured size serves layout until render() replaces it with the picture's own size.
    setContentSize(TextEngine::shared().measure(style_, text_));
    stale_ = true;
    changed().insert(this);
    markChanged();
}

void Label::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    render();
    if (!rendered_) return;
    Size s = contentSize();
    if (style_.paint.painted()) color = Color3B{};  // the paint is the colour
    r.submit(makeQuad(world, Rect(0, 0, s.width, s.height), rendered_->uv(), color, opacity), rendered_.get(),
             kBlendNormal);
}

}  // namespace eng
