// Small pictures packed onto shared atlas pages: which pictures go there,
// where each lands, and copying them in again after a lost context.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/draw_util.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_atlas.h"

namespace plat {

namespace {
constexpr int kPad = kAtlasPad;
constexpr size_t kMaxPages = 8;
}  // namespace

int GlRenderer::atlasPages() const { return int(pages_.size()); }

bool GlRenderer::isPage(const eng::Texture* tex) const {
    for (auto& pg : pages_)
        if (pg->tex.get() == tex) return true;
    return false;
}

bool GlRenderer::atlasCandidate(eng::Texture* tex) const {
    if (!atlasEnabled_ || tex->flippedRows || tex->page() != tex) return false;
    int w = tex->width(), h = tex->height();
    if (w <= 0 || h <= 0 || w > kAtlasMaxSide || h > kAtlasMaxSide) return false;
    if (tex->pixels().size() != size_t(w) * h * 4) return false;
    // Solid fills use whole-texture uvs ({0,0,1,1}) without asking the texture.
    if (tex == eng::whiteTexture()) return false;
    return true;
}

void GlRenderer::blitToPage(Page& pg, eng::Texture* tex, int x, int y) {
    int w = tex->width(), h = tex->height();
    int bw = w + 2 * kPad, bh = h + 2 * kPad;
    const uint8_t* src = tex->pixels().data();
    block_.resize(size_t(bw) * bh * 4);
    for (int row = 0; row < bh; ++row) {
        int sr = std::clamp(row - kPad, 0, h - 1);
        const uint8_t* s = src + size_t(sr) * w * 4;
        uint8_t* d = &block_[size_t(row) * bw * 4];
        for (int i = 0; i < kPad; ++i) std::memcpy(d + i * 4, s, 4);
        std::memcpy(d + kPad * 4, s, size_t(w) * 4);
        for (int i = 0; i < kPad; ++i) std::memcpy(d + (kPad + w + i) * 4, s + (w - 1) * 4, 4);
    }
    bindTexture(pg.tex->handle);
    gl_->TexSubImage2D(GL_TEXTURE_2D, 0, x, y, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, block_.data());
    tex->dirty = false;
    tex->dropPixels();
}

// A page whose GL texture is gone (a lost context): a blank texture, and every
// picture on it copied in again.
void GlRenderer::rebuildPage(Page& pg) {
    uploadTexture(pg.tex.get());
    const float s = float(pg.tex->width());
    for (eng::Texture* m : pg.members) {
        if (m->pixels().size() != size_t(m->width()) * m->height() * 4) continue;
        const auto& uv = m->uv();
        blitToPage(pg, m, int(std::lround(uv.u0 * s)) - kPad, int(std::lround(uv.v0 * s)) - kPad);
    }
}

bool GlRenderer::placeOnAtlas(eng::Texture* tex, bool midFrame) {
    int bw = tex->width() + 2 * kPad, bh = tex->height() + 2 * kPad;
    const int side = std::min(kAtlasPageSide, maxTextureSize_);
    if (bw > side || bh > side) return false;
    int x = 0, y = 0;
    size_t pi = pages_.size();
    // Mid-frame a page not drawn from yet is the first choice; one in use still
    // beats a picture of its own.
    for (int pass = midFrame ? 0 : 1; pass < 2 && pi == pages_.size(); ++pass)
        for (pi = 0; pi < pages_.size(); ++pi) {
            if (pass == 0 && pages_[pi]->drawnFrame == frame_) continue;
            if (pages_[pi]->fit(bw, bh, side, x, y)) break;
        }
    if (pi == pages_.size()) {
        // A new page is a big store for the driver to set up: not in the middle of a
        // frame (the picture gets a texture of its own instead), unless it is the first.
        if (midFrame && !pages_.empty()) return false;
        Page* pg = openPage();
        if (!pg || !pg->fit(bw, bh, side, x, y)) return false;
    }
    Page& pg = *pages_[pi];
    if (!pg.tex->handle || pg.tex->dirty) rebuildPage(pg);
    const float s = float(side);
    eng::Texture::UV uv{float(x + kPad) / s, float(y + kPad) / s, float(x + kPad + tex->width()) / s,
                        float(y + kPad + tex->height()) / s};
    blitToPage(pg, tex, x, y);
    tex->placeOnPage(pg.tex, uv);
    tex->handle = kOnAtlas;  // so the texture tells us when it dies
    pg.members.push_back(tex);
    entries_[tex] = int(pi);
    return true;
}

// A new, empty page. Setting up its store is the driver's slowest step with
// pictures (milliseconds for 2048 square), so it happens at launch or before a
// frame draws, never in the middle of one.
GlRenderer::Page* GlRenderer::openPage() {
    if (pages_.size() >= kMaxPages) return nullptr;
    const int side = std::min(kAtlasPageSide, maxTextureSize_);
    auto pg = std::make_unique<Page>();
    // The page's pixels live with the driver only; no CPU copy is kept.
    pg->tex = eng::Texture::fromPixels(side, side, {}, "<atlas " + std::to_string(pages_.size()) + ">");
    pages_.push_back(std::move(pg));
    uploadTexture(pages_.back()->tex.get());
    return pages_.back().get();
}

// Pictures on a page whose pixels changed since they were placed get copied again.
void GlRenderer::refreshDirtyMembers(Page& pg) {
    if (pg.checkedFrame == frame_) return;
    pg.checkedFrame = frame_;
    const float s = float(pg.tex->width());
    for (eng::Texture* m : pg.members) {
        if (!m->dirty) continue;
        if (m->pixels().size() != size_t(m->width()) * m->height() * 4) {
            m->dirty = false;
            continue;
        }
        const auto& uv = m->uv();
        int x = int(std::lround(uv.u0 * s)) - kPad, y = int(std::lround(uv.v0 * s)) - kPad;
        blitToPage(pg, m, x, y);
    }
}

}  // namespace plat
