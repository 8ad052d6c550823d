/*
 * Draws pictures as textured quads, for single sprites and nine-slice nodes, and swaps pictures
 * over time for frame animations. A sprite works in two stages: face_ holds what to draw in local
 * space, and kept_ holds the finished world-space quad. Both draw and leafQuad first let faceReady
 * rebuild a stale face, then reuse or refill kept_, which they share. A rebuilt face clears the
 * kept quad's stamp, so the second stage cannot outlive the first. Animate changes frames through
 * setTexture, so a frame change passes through the same invalidation.
 */
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/render/draw_util.h"
#include "engine/render/outline.h"
#include "engine/render/texture_cache.h"

namespace eng {
namespace {
// pictureName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoName;
}

Ptr<Sprite> Sprite::create() { return make<Sprite>(); }

Ptr<Sprite> Sprite::create(const std::string& file) {
    Ptr<Texture> t = TextureCache::shared().get(file);
    if (!t) return nullptr;
    return createWithTexture(t.get());
}

Ptr<Sprite> Sprite::createButton(const std::string& file) {
    if (Ptr<Sprite> s = create(file)) return s;
    Ptr<Sprite> s = create();
    // With no texture, draw and leafQuad both return early, so the size is all this sprite adds to
    // the scene.
    s->setContentSize(kStandInSize);
    return s;
}

Ptr<Sprite> Sprite::createWithTexture(Texture* tex) {
    if (!tex) return nullptr;
    Ptr<Sprite> s = make<Sprite>();
    s->setTexture(tex);
    return s;
}

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

const std::string& Sprite::pictureName() const { return texture_ ? texture_->name() : kNoName; }

void Sprite::setTexture(Texture* tex) {
    changedShape();
    face_.valid = false;
    texture_ = tex;
    // The rectangle goes back to the whole picture and the size follows it, so a part or a size
    // chosen by hand has to be set after the picture.
    rect_ = tex ? Rect(0, 0, float(tex->width()), float(tex->height())) : Rect();
    setContentSize(rect_.size);
}

bool Sprite::setPicture(const std::string& file) {
    Ptr<Texture> t = TextureCache::shared().get(file);
    if (!t) return false;
    setTexture(t.get());
    return true;
}

void Sprite::setTextureRect(const Rect& px) {
    changedLook();
    face_.valid = false;
    rect_ = px;
    setContentSize(px.size);
}

// Pictures at least this big that are opaque everywhere are drawn without blending
// (smaller ones stay blended, so that they batch with their neighbours on a page).
constexpr float kOpaqueMinArea = 128 * 128;

// Works out the local rectangle and texture coordinates to draw. Take a 100 by 100 rectangle shown
// at 200 by 200, with visible pixels at x 10 to 60 and y 20 to 90: kx and ky are 2, and the local
// rectangle starts at (20, 20) and measures 100 by 140. Flipped in x, it starts at 80 instead,
// from (100 - 60) * 2.
void Sprite::buildFace(const Texture::Coverage& cov) {
    Face f;
    f.valid = true;
    f.coverageKnown = cov.known;
    f.pageUV = texture_->uv();
    f.flippedRows = texture_->flippedRows;
    Size s = contentSize();
    Rect px = rect_;
    f.local = Rect(0, 0, s.width, s.height);
    // Trimming is right only when the blend function lets clear pixels leave the target unchanged.
    // The size tests also protect the divisions for kx and ky. Otherwise the whole rectangle is
    // drawn, with the outline and opaque shortcuts left off.
    if (cov.known && rect_.size.width > 0 && rect_.size.height > 0 && clearPixelsLeaveNoMark(blend_)) {
        // Only the rectangle of the picture that holds any alpha is drawn: fully
        // transparent borders cost fill and show nothing.
        float x0 = std::max(rect_.minX(), cov.visible.minX()), x1 = std::min(rect_.maxX(), cov.visible.maxX());
        float y0 = std::max(rect_.minY(), cov.visible.minY()), y1 = std::min(rect_.maxY(), cov.visible.maxY());
        if (x1 <= x0 || y1 <= y0) {
            // An empty face still counts as valid, so it is not rebuilt each frame.
            f.empty = true;
            face_ = f;
            kept_.stamp = 0;
            return;
        }
        f.kx = s.width / rect_.size.width, f.ky = s.height / rect_.size.height;
        // The outline encloses the whole visible part, so it cannot serve a rectangle that cuts
        // into that part. drawOutline also has no handling for flipped rows.
        f.outline = !cov.outline.empty() && !texture_->flippedRows && x0 == cov.visible.minX() &&
                    x1 == cov.visible.maxX() && y0 == cov.visible.minY() && y1 == cov.visible.maxY();
        float lx0 = flipX_ ? rect_.maxX() - x1 : x0 - rect_.minX();
        float ly0 = flipY_ ? y0 - rect_.minY() : rect_.maxY() - y1;  // local y runs up, picture rows down
        f.local = Rect(lx0 * f.kx, ly0 * f.ky, (x1 - x0) * f.kx, (y1 - y0) * f.ky);
        px = Rect(x0, y0, x1 - x0, y1 - y0);
        // The area is in picture pixels, not screen size: 128 by 128 qualifies, 127 by 128 does
        // not. Opacity is tested later, when the quad is made.
        f.opaqueWhenWhole = cov.opaque && blend_ == kBlendNormal && rect_.size.width * rect_.size.height >= kOpaqueMinArea;
    }
    f.uv = subUV(*texture_, px);
    // Flipped rows and a vertical flip each swap v, so together they cancel out. These swaps
    // mirror the picture inside the quad, while lx0 and ly0 above moved the trimmed quad itself to
    // the mirrored side.
    if (texture_->flippedRows) std::swap(f.uv.v0, f.uv.v1);
    if (flipX_) std::swap(f.uv.u0, f.uv.u1);
    if (flipY_) std::swap(f.uv.v0, f.uv.v1);
    face_ = f;
    kept_.stamp = 0;
}

// Must run before face_ or kept_ is read, as a rebuild replaces the one and drops the other.
[[gnu::always_inline]] inline bool Sprite::faceReady(Texture* tex, const Texture::Coverage& cov) {
    // The picture's place on its page and its coverage can change under the sprite
    // (placed on an atlas, decoded): the face is made again when they do.
    if (!face_.valid || face_.coverageKnown != cov.known || face_.flippedRows != tex->flippedRows ||
        std::memcmp(&face_.pageUV, &tex->uv(), sizeof(Texture::UV)) != 0)
        buildFace(cov);
    return !face_.empty;
}

// Offers the sprite as one ready quad without submitting it. False covers a sprite with nothing to
// draw as well as one better drawn as an outline, which takes more than a single quad.
bool Sprite::leafQuad(const Renderer& r, const Affine& world, float opacity, Color3B color, LeafQuad& out) {
    // The game's own kinds of sprite may draw their own way.
    if (typeid(*this) != typeid(Sprite)) return false;
    Texture* tex = texture_.get();
    if (!tex) return false;
    const Texture::Coverage& cov = tex->coverage();
    if (!faceReady(tex, cov) || (face_.outline && outlinePays(r, world, cov, face_.kx * face_.ky))) return false;
    // Blend function, flips and size need no comparison here: changing them invalidates the face,
    // and its rebuild sets the stamp to 0.
    if (kept_.stamp != worldStamp() || kept_.opacity != opacity || !(kept_.color == color)) {
        kept_.stamp = worldStamp();
        kept_.opacity = opacity;
        kept_.color = color;
        kept_.blend = face_.opaqueWhenWhole && opacity >= 1.0f ? kBlendOpaque : blend_;
        kept_.area = rectArea(world, face_.local);
        writeRectQuad(kept_.quad, world, face_.local, face_.uv, tintedVertex(color, opacity));
    }
    // These pointers lead into kept_, so they hold good only while this sprite lives and its kept
    // quad is not refilled.
    out = {&kept_.quad, tex, &kept_.blend, kept_.area};
    return true;
}

void Sprite::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    Texture* tex = texture_.get();
    if (!tex) return;
    const Texture::Coverage& cov = tex->coverage();
    if (!faceReady(tex, cov)) return;
    if (face_.outline && outlinePays(r, world, cov, face_.kx * face_.ky)) {
        drawOutline(r, world, cov.outline, face_.kx, face_.ky, color, opacity);
        return;
    }
    // The kept quad may come from an earlier leafQuad as well as from draw, since both fill it the
    // same way.
    if (kept_.stamp == worldStamp() && kept_.opacity == opacity && kept_.color == color) {
        if (Quad* q = r.addQuad(tex, kept_.blend, kept_.area)) *q = kept_.quad;
        return;
    }
    kept_.stamp = worldStamp();
    kept_.opacity = opacity;
    kept_.color = color;
    kept_.blend = face_.opaqueWhenWhole && opacity >= 1.0f ? kBlendOpaque : blend_;
    kept_.area = rectArea(world, face_.local);
    Quad* q = r.addQuad(tex, kept_.blend, kept_.area);
    writeRectQuad(kept_.quad, world, face_.local, face_.uv, tintedVertex(color, opacity), q);
}

// Weighs the pixels an outline spares against its extra triangles. Eight corners make six
// triangles where a quad has two, so four must be paid for. The saving scales with the area on
// screen: at half scale both ways it is a quarter, and the plain quad may win.
bool Sprite::outlinePays(const Renderer& r, const Affine& world, const Texture::Coverage& cov, float localPerPixel) {
    const float extraTriangles = float(cov.outline.size()) - 4;
    if (extraTriangles <= 0) return true;
    float saved = cov.outlineSaving * localPerPixel * std::fabs(world.a * world.d - world.b * world.c) * r.pixelArea();
    return saved >= extraTriangles * r.outlinePixelsPerTriangle();
}

// The polygon goes to the renderer as a strip cut into quads: corners 0, 1, n-1, 2,
// n-2, 3, ... taken four at a time, two corners shared between neighbours.
void Sprite::drawOutline(Renderer& r, const Affine& world, const std::vector<Vec2>& corners, float kx, float ky,
                         Color3B color, float opacity) {
    const size_t n = corners.size();
    const Texture::UV& base = texture_->uv();
    // Corners are in picture pixels, so these are page coordinates per pixel. A picture 100 wide
    // spanning u 0.25 to 0.75 has du 0.005, which puts pixel 20 at 0.35.
    const float du = (base.u1 - base.u0) / float(texture_->width()), dv = (base.v1 - base.v0) / float(texture_->height());
    const Vertex tint = tintedVertex(color, opacity);
    Vertex v[kOutlineMaxCorners];
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = corners[i];
        // Flips move only the corner's position; its u and v still come from the unflipped pixel,
        // and that mirrors the picture.
        Vec2 w = world.apply({(flipX_ ? rect_.maxX() - p.x : p.x - rect_.minX()) * kx,
                              (flipY_ ? p.y - rect_.minY() : rect_.maxY() - p.y) * ky});
        v[i] = tint;
        v[i].x = w.x, v[i].y = w.y;
        v[i].u = base.u0 + du * p.x;
        v[i].v = base.v0 + dv * p.y;
    }
    // With six corners the quads are 0, 1, 5, 2 and then 5, 2, 4, 3. The modulo turns index n into
    // corner 0 on the first pass.
    for (size_t k = 0; k + 2 < n / 2 + 1; ++k)
        r.submit(Quad{{v[(n - k) % n], v[k + 1], v[n - k - 1], v[k + 2]}}, texture_.get(), blend_);
}

Ptr<SpriteBatch> SpriteBatch::create(const std::string& file, int capacity) {
    Ptr<Texture> t = TextureCache::shared().get(file);
    if (!t) return nullptr;
    Ptr<SpriteBatch> b = make<SpriteBatch>();
    b->texture_ = t;
    b->capacity_ = capacity;
    return b;
}

Ptr<NineSlice> NineSlice::create(const std::string& file, const Rect& centre) {
    Ptr<Texture> t = TextureCache::shared().get(file);
    if (!t) return nullptr;
    Ptr<NineSlice> n = make<NineSlice>();
    n->texture_ = t;
    n->centre_ = centre;
    n->setAnchor({0.5f, 0.5f});
    n->setContentSize(t->size());
    return n;
}

// Cuts node and picture into a three by three grid. A 30 by 30 picture with a 10 pixel border,
// shown at 100 by 50, gets xs 0, 10, 90, 100 and ys 0, 10, 40, 50, against us 0, 10, 20, 30.
void NineSlice::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    if (!texture_) return;
    float tw = float(texture_->width()), th = float(texture_->height());
    // Border widths in pixels: left, right, top, bottom of the picture.
    float bl = centre_.minX(), br = tw - centre_.maxX();
    float bt = centre_.minY(), bb = th - centre_.maxY();
    Size s = contentSize();
    // When the node is smaller than its borders, the borders shrink to fit.
    float kx = (bl + br) > s.width && bl + br > 0 ? s.width / (bl + br) : 1.0f;
    // Borders of 20 and 20 in a height of 30 give 0.75, so each takes 15 and the middle row
    // vanishes. Width and height shrink independently.
    float ky = (bt + bb) > s.height && bt + bb > 0 ? s.height / (bt + bb) : 1.0f;
    float xs[4] = {0, bl * kx, s.width - br * kx, s.width};
    float ys[4] = {0, bb * ky, s.height - bt * ky, s.height};  // local y up: bottom border first
    float us[4] = {0, bl, tw - br, tw};
    float vs[4] = {th, th - bb, bt, 0};  // picture rows top-down
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect local(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            // Skips patches with no area, from a missing border or a squeezed-out centre.
            if (local.size.width <= 0 || local.size.height <= 0) continue;
            // vs falls as ys rises, so the patch's top row is vs[j + 1].
            Rect px(us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]);
            r.submit(makeQuad(world, local, subUV(*texture_, px), color, opacity), texture_.get(), kBlendNormal);
        }
}

Ptr<Animation> Animation::create(const std::vector<std::string>& files, float delay, bool restore) {
    Ptr<Animation> a = make<Animation>();
    for (auto& f : files)
        if (Ptr<Texture> t = TextureCache::shared().get(f)) a->frames_.push_back(t);
    a->delay_ = delay;
    a->restore_ = restore;
    return a;
}

// The copy shares the textures and leaves this animation's order alone.
Ptr<Animation> Animation::reversed() const {
    Ptr<Animation> a = make<Animation>();
    a->frames_.assign(frames_.rbegin(), frames_.rend());
    a->delay_ = delay_;
    a->restore_ = restore_;
    return a;
}

std::vector<std::string> Animation::numberedFiles(const std::string& pattern, int first, int last) {
    std::vector<std::string> out;
    int step = first <= last ? 1 : -1;
    // The end test follows the append, so both ends are included and equal numbers give one name.
    // From 3 to 1 yields 3, 2, 1.
    for (int i = first;; i += step) {
        char buf[256];
        // Names longer than 255 characters are cut to fit the buffer.
        std::snprintf(buf, sizeof buf, pattern.c_str(), i);
        out.emplace_back(buf);
        if (i == last) break;
    }
    return out;
}

Ptr<Animate> Animate::create(Animation* anim) {
    if (!anim) return nullptr;
    return Ptr<Animate>(new Animate(anim));
}

// The length counts the frames that loaded: five files with one missing, at 0.1 each, last 0.4.
Animate::Animate(Animation* a)
    : FiniteTimeAction(a->delay() * float(a->frames().size())), anim_(a) {}

void Animate::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // No index equals -1, so the first update sets a picture even for frame 0.
    shown_ = -1;
    auto* s = dynamic_cast<Sprite*>(t);
    original_ = s ? s->texture() : nullptr;
}

void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    const auto& frames = anim_->frames();
    if (!s || frames.empty()) return;
    // With four frames, t = 0.5 gives index 2; t = 1 would give 4 and is held to 3.
    int n = int(frames.size());
    // A whisker of slack so a frame landing on a boundary shows the next picture.
    int idx = std::min(n - 1, int(t * float(n) + 1e-4f));
    // setTexture resets the rectangle and size and drops the face, so it is called only when the
    // frame changes.
    if (idx != shown_) {
        shown_ = idx;
        s->setTexture(frames[size_t(idx)].get());
    }
}

// Without the restore flag, or when the sprite began with no picture, the last frame shown stays.
// The restore reads target_, so it comes before the base class's stop.
void Animate::stop() {
    if (anim_->restoresOriginalFrame() && original_)
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(original_.get());
    original_ = nullptr;
    FiniteTimeAction::stop();
}

Ptr<Action> Animate::reverse() const { return create(anim_->reversed().get()); }

}  // namespace eng
