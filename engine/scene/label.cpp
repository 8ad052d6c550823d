#include "engine/scene/label.h"

#include "engine/render/draw_util.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

#include <unordered_set>

namespace eng {

namespace {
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
    stale_ = false;
    if (rendered_) {
        setContentSize(rendered_->size());
        TextureCache::shared().announce(rendered_.get());
    }
}

Ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    Ptr<Label> l = make<Label>();
    l->text_ = text;
    l->style_.font = font;
    l->style_.size = size;
    l->relayout();
    return l;
}

Label::Label() {
    setAnchor({0.5f, 0.5f});
    setCascadeOpacity(true);
}

void Label::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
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

float Label::textWidth() const { return TextEngine::shared().textWidth(style_, text_); }

void Label::relayout() {
    setContentSize(TextEngine::shared().measure(style_, text_));
    stale_ = true;
    changed().insert(this);
    markChanged();
}

void Label::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    render();
    if (!rendered_) return;
    Size s = contentSize();
    r.submit(makeQuad(world, Rect(0, 0, s.width, s.height), rendered_->uv(), color, opacity), rendered_.get(),
             kBlendNormal);
}

}  // namespace eng
