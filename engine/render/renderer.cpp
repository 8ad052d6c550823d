/*
 * Gathers quads in one growing array and passes them to the back end's drawBatch in runs. A change
 * of page, blend, scissor or pass during a frame flushes first, so pending quads go out under the
 * state they were submitted with. passes_ and scissors_ grow and shrink together, one scissor
 * stack per pass, with a window pass at the bottom. Submissions made while no pass is open are
 * dropped, so beginFrame or beginTarget has to come first, and endFrame sends the last run.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

void (*RenderTarget::releaseHook)(RenderTarget&) = nullptr;

// Sizes below 1 are raised to 1, and w_ is widened before multiplying so the byte count is not
// computed in int.
RenderTarget::RenderTarget(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)) {
    texture_ = Texture::fromPixels(w_, h_, std::vector<uint8_t>(size_t(w_) * h_ * 4, 0));
    texture_->flippedRows = true;
}

RenderTarget::~RenderTarget() {
    if (handle && releaseHook) releaseHook(*this);
}

void Renderer::beginFrame(Size design, Rect viewport, int windowW, int windowH) {
    design_ = design;
    wholeWindow_ = false;
    windowW_ = std::max(1, windowW);
    windowH_ = std::max(1, windowH);
    passes_.clear();
    scissors_.clear();
    pendingN_ = batchStart_ = 0;
    pendingTex_ = nullptr;
    drawCalls_ = 0;
    quads_ = 0;
    fragments_ = blendedFragments_ = 0;
    onBeginFrame();
    passes_.push_back(makePass(nullptr, design, viewport));
    scissors_.emplace_back();
    onBeginPass(passes_.back());
}

Vec2 Renderer::beginWholeWindow() {
    if (passes_.empty() || passes_.back().target) return {};
    flush();
    const Pass& area = passes_.back();
    // A 768 x 1024 design in a 1536 x 2048 viewport at x 256 has scale 2: a 2048 x 2048 window
    // becomes 1024 x 1024 units, and the returned origin is (128, 0).
    float sx = area.viewport.size.width / std::max(1e-6f, area.design.width);
    float sy = area.viewport.size.height / std::max(1e-6f, area.design.height);
    sx = std::max(sx, 1e-6f);
    sy = std::max(sy, 1e-6f);
    Vec2 origin{area.viewport.origin.x / sx, area.viewport.origin.y / sy};
    passes_.push_back(makePass(nullptr, Size(float(windowW_) / sx, float(windowH_) / sy),
                               Rect(0, 0, float(windowW_), float(windowH_))));
    scissors_.emplace_back();
    wholeWindow_ = true;
    onBeginPass(passes_.back());
    return origin;
}

void Renderer::endWholeWindow() {
    if (!wholeWindow_ || passes_.size() < 2 || passes_.back().target) return;
    wholeWindow_ = false;
    // Sent while the whole-window pass is still on top, since its mapping applies to these quads.
    flush();
    passes_.pop_back();
    scissors_.pop_back();
    onBeginPass(passes_.back());
    onClear(passes_.back(), Color4F{0, 0, 0, 1});
}

void Renderer::endFrame() {
    flush();
    lastDrawCalls_ = drawCalls_;
    onEndFrame();
}

void Renderer::startBatch(Texture* page, BlendFunc bf) {
    // flush reads the old page and blend, so they are replaced only afterwards.
    flush();
    pendingTex_ = page;
    pendingBlend_ = bf;
}

void Renderer::submit(const Quad& q, Texture* tex, BlendFunc bf) {
    if (!tex || passes_.empty()) return;
    countFill(nextQuad(tex->page(), bf) = q, bf);
}

void Renderer::addQuads(Texture* page, BlendFunc bf, const Quad* quads, size_t n, float designArea) {
    // An empty run returns before it could cut the batch.
    if (!page || passes_.empty() || n == 0) return;
    if (page != pendingTex_ || !(bf == pendingBlend_)) startBatch(page, bf);
    while (pendingCap_ - pendingN_ < n) growPending();
    std::memcpy(pending_.get() + pendingN_, quads, n * sizeof(Quad));
    pendingN_ += n;
    quads_ += int(n);
    addFill(designArea, bf);
}

void Renderer::countFill(const Quad& q, BlendFunc bf) {
    // Two triangles, corners 0 1 2 and 2 1 3 (a quad need not be a parallelogram:
    // sprites drawn as their outline send strips of any four corners).
    auto twice = [&](int i, int j, int k) {
        float ax = q.v[j].x - q.v[i].x, ay = q.v[j].y - q.v[i].y, bx = q.v[k].x - q.v[i].x, by = q.v[k].y - q.v[i].y;
        return std::fabs(ax * by - ay * bx);
    };
    addFill(0.5f * (twice(0, 1, 2) + twice(2, 1, 3)), bf);
}

void Renderer::flush() {
    if (pendingN_ == batchStart_ || passes_.empty()) return;
    auto sc = currentScissor();
    // No scissor draws everything; one of zero width or height drops the batch without counting a
    // draw call, though its quads and fill stay counted.
    if (!sc || (sc->w > 0 && sc->h > 0)) {
        drawBatch(pendingTex_, pendingBlend_, sc, pending_.get() + batchStart_, pendingN_ - batchStart_);
        ++drawCalls_;
    } else {
        pendingN_ = batchStart_;  // scissored away: nobody holds these
    }
    if (holdsQuads()) batchStart_ = pendingN_;
    else pendingN_ = batchStart_ = 0;
}

void Renderer::growPending() {
    size_t cap = std::max<size_t>(256, pendingCap_ * 2);
    // Left unfilled: every quad is written before it is drawn (the browser's
    // library lacks make_unique_for_overwrite).
    std::unique_ptr<Quad[]> grown(new Quad[cap]);
    // Copies from index 0, not batchStart_, because quads the back end holds must survive. The
    // array moves, so a slot from addQuad has to be filled before more quads are added.
    if (pendingN_) std::memcpy(grown.get(), pending_.get(), pendingN_ * sizeof(Quad));
    pending_ = std::move(grown);
    pendingCap_ = cap;
}

Renderer::Pass Renderer::makePass(RenderTarget* target, Size design, Rect viewport) {
    Pass p{target, design, viewport};
    p.pixelArea = viewport.size.width / std::max(1e-6f, design.width) * viewport.size.height /
                  std::max(1e-6f, design.height);
    return p;
}

float Renderer::pixelArea() const { return passes_.empty() ? 1 : passes_.back().pixelArea; }

Rect Renderer::toPixels(const Rect& d) const {
    const Pass& p = passes_.empty() ? Pass{nullptr, design_, Rect(0, 0, design_.width, design_.height)}
                                    : passes_.back();
    float sx = p.viewport.size.width / p.design.width;
    float sy = p.viewport.size.height / p.design.height;
    return {p.viewport.origin.x + d.origin.x * sx, p.viewport.origin.y + d.origin.y * sy,
            d.size.width * sx, d.size.height * sy};
}

std::optional<Renderer::PixelRect> Renderer::currentScissor() const {
    if (scissors_.empty() || scissors_.back().empty()) return std::nullopt;
    Rect r = toPixels(scissors_.back().back());
    // Edges are rounded, not origin and size, so rectangles meeting at 10.5 both take pixel 11 and
    // leave no gap; 10.4 to 20.6 becomes 10 to 21, width 11.
    int x0 = int(std::floor(r.minX() + 0.5f)), y0 = int(std::floor(r.minY() + 0.5f));
    int x1 = int(std::floor(r.maxX() + 0.5f)), y1 = int(std::floor(r.maxY() + 0.5f));
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::pushScissor(const Rect& r) {
    if (scissors_.empty()) return;
    flush();
    auto& stack = scissors_.back();
    Rect clip = r;
    if (!stack.empty()) {
        const Rect& o = stack.back();
        float x0 = std::max(o.minX(), r.minX()), y0 = std::max(o.minY(), r.minY());
        float x1 = std::min(o.maxX(), r.maxX()), y1 = std::min(o.maxY(), r.maxY());
        // Disjoint spans such as 0..10 and 20..30 give width max(0, 10 - 20) = 0; the empty clip
        // is still pushed so that each pop matches its push.
        clip = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    stack.push_back(clip);
}

void Renderer::popScissor() {
    if (scissors_.empty() || scissors_.back().empty()) return;
    flush();
    scissors_.back().pop_back();
}

void Renderer::beginTarget(RenderTarget& t) {
    flush();
    if (passes_.empty()) {  // drawing into a target outside a frame
        // Without a pass beneath it the target's would be the bottom one, which endTarget refuses
        // to pop.
        passes_.push_back(makePass(nullptr, design_, Rect(0, 0, design_.width, design_.height)));
        scissors_.emplace_back();
    }
    passes_.push_back(makePass(&t, Size(float(t.width()), float(t.height())),
                               Rect(0, 0, float(t.width()), float(t.height()))));
    scissors_.emplace_back();
    onBeginPass(passes_.back());
}

void Renderer::endTarget() {
    if (passes_.size() < 2) return;
    flush();
    passes_.pop_back();
    scissors_.pop_back();
    onBeginPass(passes_.back());
}

void Renderer::clearTarget(RenderTarget& t, Color4F c) {
    bool inside = !passes_.empty() && passes_.back().target == &t;
    if (!inside) beginTarget(t);
    // If the target is already current, its pending quads must reach it before the clear, not
    // after.
    flush();
    onClear(passes_.back(), c);
    if (!inside) endTarget();
}

void NullRenderer::onBeginPass(const Pass& p) {
    // A window pass is also begun again when a target ends; the zero count limits clearing to
    // before the frame's first draw, so this frame's batches survive.
    if (!p.target && drawCallsSoFar() == 0) batches_.clear();
}

void NullRenderer::drawBatch(Texture* page, BlendFunc bf, const std::optional<PixelRect>& sc,
                             const Quad*, size_t n) {
    batches_.push_back({page, bf, sc, n});
}

bool NullRenderer::readTarget(RenderTarget& t, std::vector<uint8_t>& rgba) {
    rgba.assign(size_t(t.width()) * t.height() * 4, 0);
    return true;
}

}  // namespace eng
