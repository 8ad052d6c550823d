#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

#include "engine/base/background.h"
#include "engine/base/log.h"
#include "engine/render/draw_util.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_atlas.h"
#include "platform/gl/gl_program.h"

namespace plat {

bool GlApi::load(void* (*getProc)(const char*), const char** missing) {
    auto get = [&](const char* name) -> void* {
        void* p = getProc(name);
        if (!p) p = getProc((std::string(name) + "EXT").c_str());  // desktop GL 2.1 framebuffers
        return p;
    };
#define MPG_GL_LOAD(type, name)                                       \
    name = reinterpret_cast<type>(get("gl" #name));                  \
    if (!name) {                                                      \
        if (missing) *missing = "gl" #name;                           \
        return false;                                                 \
    }
    MPG_GL_FUNCS(MPG_GL_LOAD)
#undef MPG_GL_LOAD
    return true;
}

namespace {


GlRenderer* g_active = nullptr;

// A rasterizer that runs on the CPU sets each triangle up on the calling thread:
// there a sprite's outline must save many pixels for each triangle it adds.
constexpr float kSoftwareOutlinePixelsPerTriangle = 4096;
bool softwareRasterizer(const char* name) {
    if (!name) return false;
    std::string n(name);
    for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}


}  // namespace

GlRenderer::GlRenderer() : gl_(std::make_unique<GlApi>()) {}

GlRenderer::~GlRenderer() {
    forgetAll(objects_);
    // Pictures on pages go back to being pictures of their own, for a later renderer.
    for (auto& [tex, page] : entries_) {
        (void)page;
        tex->placeOnPage(nullptr, eng::Texture::UV{});
        tex->handle = 0;
        tex->dirty = true;
    }
    entries_.clear();
    pages_.clear();
    if (g_active == this) {
        g_active = nullptr;
        eng::Texture::releaseHook = nullptr;
        eng::RenderTarget::releaseHook = nullptr;
    }
}

bool GlRenderer::init(void* (*getProc)(const char*), bool desktopGL) {
    if (!getProc) return false;
    const char* missing = nullptr;
    if (!gl_->load(getProc, &missing)) {
        eng::logLine("gl: missing entry point %s", missing ? missing : "?");
        return false;
    }
    getProc_ = getProc;
    desktop_ = desktopGL;
    ready_ = true;
    g_active = this;
    eng::Texture::releaseHook = &GlRenderer::onTextureRelease;
    eng::RenderTarget::releaseHook = &GlRenderer::onTargetRelease;
    const char* name = reinterpret_cast<const char*>(gl_->GetString(GL_RENDERER));
    if (softwareRasterizer(name)) setOutlinePixelsPerTriangle(kSoftwareOutlinePixelsPerTriangle);
    GLint fbo = 0;
    gl_->GetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    windowFbo_ = uint32_t(fbo);
    if (!ensureObjects()) return false;
    warmStep_ = 0;
    return true;
}


bool GlRenderer::ensureObjects() {
    if (objects_) return true;
    if (!ready_) return false;
    GlApi& gl = *gl_;
    if (getProc_) gl.load(getProc_, nullptr);  // a new context may hand out new entry points
    ProgramBuild built = buildPictureProgram(gl, desktop_, getProc_, programFile_);
    program_ = built.program;
    if (!program_) return false;
    programFromFile_ = built.fromFile;
    if (!built.fileToStore.empty())  // off the frame: the file is for the next launch
        eng::runInBackground(eng::Lane::Pictures, [path = programFile_, file = std::move(built.fileToStore)] {
            storeProgramFile(path, file);
        });
    uProj_ = gl.GetUniformLocation(program_, "uProj");
    uTex_ = gl.GetUniformLocation(program_, "uTex");
    gl.UseProgram(program_);
    gl.Uniform1i(uTex_, 0);
    gl.ActiveTexture(GL_TEXTURE0);

    // One static index buffer: two triangles per quad, corners BL, BR, TL, TR.
    std::vector<GLushort> idx(kMaxQuadsPerDraw * 6);
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        GLushort b = GLushort(q * 4);
        GLushort* o = &idx[q * 6];
        o[0] = b; o[1] = GLushort(b + 1); o[2] = GLushort(b + 2);
        o[3] = GLushort(b + 2); o[4] = GLushort(b + 1); o[5] = GLushort(b + 3);
    }
    GLuint bufs[2];
    gl.GenBuffers(2, bufs);
    vbo_ = bufs[0];
    ibo_ = bufs[1];
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLushort)), idx.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(1024 * sizeof(eng::Quad)), nullptr, GL_STREAM_DRAW);
    const GLsizei stride = sizeof(eng::Vertex);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(eng::Vertex, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(eng::Vertex, u)));
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(eng::Vertex, r)));

    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.Enable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    GLint maxTex = 2048;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex);
    maxTextureSize_ = maxTex;

    curFbo_ = ~0u;
    curTex_ = ~0u;
    curBlend_ = {~0u, ~0u};
    scissorOn_ = -1;
    curScissor_ = {-1, -1, -1, -1};
    std::fill(vp_, vp_ + 4, -1);
    std::fill(curProj_, curProj_ + 4, 0.f);
    objects_ = true;
    return true;
}

// Drops every GL name (deleting them when the context still lives). Pictures on
// atlas pages keep their place after a lost context (the pages keep their pixels);
// when the renderer goes away they are taken off the pages.
void GlRenderer::forgetAll(bool deleteObjects) {
    GlApi& gl = *gl_;
    held_.clear();
    heldQuads_.clear();
    lastMember_ = nullptr;
    for (auto it = entries_.begin(); it != entries_.end();) {
        eng::Texture* tex = it->first;
        if (it->second >= 0) {  // on a page: keeps its place
            ++it;
            continue;
        }
        if (deleteObjects && tex->handle && tex->handle != kOnAtlas) {
            GLuint h = tex->handle;
            gl.DeleteTextures(1, &h);
        }
        tex->handle = 0;
        tex->dirty = true;
        it = entries_.erase(it);  // without a handle it would die unannounced
    }
    for (auto& pg : pages_) {
        if (deleteObjects && pg->tex->handle) {
            GLuint h = pg->tex->handle;
            gl.DeleteTextures(1, &h);
        }
        pg->tex->handle = 0;
        pg->tex->dirty = true;
    }
    for (eng::RenderTarget* t : targets_) {
        if (deleteObjects && t->handle) {
            GLuint h = t->handle;
            gl.DeleteFramebuffers(1, &h);
        }
        t->handle = 0;
    }
    targets_.clear();
    partial_.clear();
    if (deleteObjects) {
        if (program_) gl.DeleteProgram(program_);
        GLuint bufs[2] = {vbo_, ibo_};
        if (vbo_) gl.DeleteBuffers(2, bufs);
    }
    program_ = vbo_ = ibo_ = 0;
    objects_ = false;
    curFbo_ = curTex_ = ~0u;
}

// Pages and their pictures stay: the pages are drawn again from their pictures,
// decoded again from their files where their CPU copies were dropped.
// Render targets come back cleared (their pixels lived on the GPU only).
void GlRenderer::contextLost() {
    forgetAll(false);
    // A new context builds its pipelines afresh.
    forgetWarmUp();
}

void GlRenderer::finishFrame() {
    if (objects_) gl_->Finish();
}

void GlRenderer::track(eng::Texture* tex) { entries_.try_emplace(tex, -1); }

void GlRenderer::onTextureRelease(eng::Texture& t) {
    GlRenderer* self = g_active;
    if (!self) return;
    auto it = self->entries_.find(&t);
    if (it == self->entries_.end()) return;
    int page = it->second;
    self->entries_.erase(it);
    if (self->lastMember_ == &t) self->lastMember_ = nullptr;
    self->byPicture_.erase(&t);  // read by name at the frame's end
    self->partial_.erase(&t);
    if (page >= 0 && size_t(page) < self->pages_.size()) {
        Page& pg = *self->pages_[size_t(page)];
        auto m = std::find(pg.members.begin(), pg.members.end(), &t);
        if (m != pg.members.end()) {
            pg.members.erase(m);
            const float side = float(pg.tex->width());
            pg.release(int(std::lround(t.uv().u0 * side)) - kAtlasPad, int(std::lround(t.uv().v0 * side)) - kAtlasPad,
                       t.width() + 2 * kAtlasPad);
        }
        if (pg.members.empty()) pg.reset();  // the whole page is free again
        return;
    }
    if (self->objects_ && t.handle && t.handle != kOnAtlas) {
        GLuint h = t.handle;
        if (self->curTex_ == h) self->curTex_ = ~0u;
        self->gl_->DeleteTextures(1, &h);
    }
    t.handle = 0;
}

void GlRenderer::onTargetRelease(eng::RenderTarget& t) {
    GlRenderer* self = g_active;
    if (!self) return;
    auto it = std::find(self->targets_.begin(), self->targets_.end(), &t);
    if (it == self->targets_.end()) return;
    self->targets_.erase(it);
    if (self->objects_ && t.handle) {
        GLuint h = t.handle;
        if (self->curFbo_ == h) {
            // Never leave a dead framebuffer bound: fall back to the window.
            self->gl_->BindFramebuffer(GL_FRAMEBUFFER, self->windowFbo_);
            self->curFbo_ = self->windowFbo_;
        }
        self->gl_->DeleteFramebuffers(1, &h);
    }
    t.handle = 0;
}

// --- state cache ---

void GlRenderer::bindFramebuffer(uint32_t fbo) {
    if (curFbo_ == fbo) return;
    gl_->BindFramebuffer(GL_FRAMEBUFFER, fbo);
    curFbo_ = fbo;
}

void GlRenderer::bindTexture(uint32_t tex) {
    if (curTex_ == tex) return;
    gl_->BindTexture(GL_TEXTURE_2D, tex);
    curTex_ = tex;
}

void GlRenderer::setBlend(eng::BlendFunc bf) {
    if (curBlend_ == bf) return;
    // Replacing the destination needs no blending, which costs fill on every pixel.
    bool off = bf == eng::kBlendOpaque, wasOff = curBlend_ == eng::kBlendOpaque;
    if (off != wasOff || curBlend_.src == ~0u) {
        if (off) gl_->Disable(GL_BLEND);
        else gl_->Enable(GL_BLEND);
    }
    if (!off) gl_->BlendFunc(bf.src, bf.dst);
    curBlend_ = bf;
}

void GlRenderer::setScissor(const std::optional<PixelRect>& sc) {
    if (!sc) {
        if (scissorOn_ != 0) {
            gl_->Disable(GL_SCISSOR_TEST);
            scissorOn_ = 0;
        }
        return;
    }
    if (scissorOn_ != 1) {
        gl_->Enable(GL_SCISSOR_TEST);
        scissorOn_ = 1;
    }
    if (sc->x != curScissor_.x || sc->y != curScissor_.y || sc->w != curScissor_.w || sc->h != curScissor_.h) {
        gl_->Scissor(sc->x, sc->y, sc->w, sc->h);
        curScissor_ = *sc;
    }
}

void GlRenderer::setViewport(int x, int y, int w, int h) {
    if (vp_[0] == x && vp_[1] == y && vp_[2] == w && vp_[3] == h) return;
    gl_->Viewport(x, y, w, h);
    vp_[0] = x; vp_[1] = y; vp_[2] = w; vp_[3] = h;
}

// --- textures and targets ---

void GlRenderer::bindFreshOrOwn(eng::Texture* tex) {
    GlApi& gl = *gl_;
    bool fresh = tex->handle == 0 || tex->handle == kOnAtlas;
    if (fresh) {
        GLuint h = 0;
        gl.GenTextures(1, &h);
        tex->handle = h;
    }
    bindTexture(tex->handle);
    if (fresh) {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

void GlRenderer::uploadTexture(eng::Texture* tex) {
    partial_.erase(tex);
    GlApi& gl = *gl_;
    bindFreshOrOwn(tex);
    int w = std::max(1, tex->width()), h = std::max(1, tex->height());
    const auto& px = tex->pixels();
    if (isPage(tex)) {
        // Never sampled outside the pictures copied in (each has an edge-extended
        // border), so the driver's fresh store needs no zeros from us.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else if (px.size() == size_t(w) * h * 4) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    } else {
        std::vector<uint8_t> zeros(size_t(w) * h * 4, 0);  // defined contents, not GL's "undefined"
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    }
    tex->dirty = false;
    tex->dropPixels();  // the driver holds the copy now; a file picture can be decoded again
    track(tex);
}

// A big picture goes up a band of rows at a time, over as many frames as it takes,
// into a texture nothing draws from until it is whole.
void GlRenderer::beginBandedUpload(eng::Texture* tex) {
    bindFreshOrOwn(tex);
    gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    tex->dirty = true;  // until the last band
    partial_[tex] = 0;
    track(tex);
}

bool GlRenderer::continueBandedUpload(eng::Texture* tex, std::chrono::steady_clock::time_point until) {
    auto it = partial_.find(tex);
    if (it == partial_.end()) return true;
    const int w = tex->width(), h = tex->height();
    const int band = std::max(1, int(kUploadBandBytes / (size_t(w) * 4)));
    const auto& px = tex->pixels();
    if (px.size() != size_t(w) * h * 4) {  // could not be decoded: a whole texture of zeros
        uploadTexture(tex);
        return true;
    }
    bindTexture(tex->handle);
    int& row = it->second;
    while (row < h) {
        int n = std::min(band, h - row);
        gl_->TexSubImage2D(GL_TEXTURE_2D, 0, 0, row, w, n, GL_RGBA, GL_UNSIGNED_BYTE, px.data() + size_t(row) * w * 4);
        row += n;
        if (row < h && std::chrono::steady_clock::now() >= until) return false;
    }
    partial_.erase(it);
    tex->dirty = false;
    tex->dropPixels();
    return true;
}

bool GlRenderer::ensureTexture(eng::Texture* tex) {
    if (partial_.count(tex)) return continueBandedUpload(tex, std::chrono::steady_clock::time_point::max());
    if (tex->handle && tex->handle != kOnAtlas && !tex->dirty) return true;
    if (tex->width() <= 0 || tex->height() <= 0) return false;
    uploadTexture(tex);
    return true;
}

uint32_t GlRenderer::ensureTarget(eng::RenderTarget& t) {
    if (t.handle) return t.handle;
    GlApi& gl = *gl_;
    eng::Texture* tex = t.texture();
    if (!tex->handle || tex->dirty) uploadTexture(tex);
    // The picture now lives on the GPU only; its CPU copy is a page of zeros.
    std::vector<uint8_t>().swap(tex->pixels());
    GLuint fbo = 0;
    gl.GenFramebuffers(1, &fbo);
    t.handle = fbo;
    bindFramebuffer(fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->handle, 0);
    GLenum st = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (st != GL_FRAMEBUFFER_COMPLETE) eng::logLine("gl: render target %dx%d incomplete (0x%x)", t.width(), t.height(), st);
    targets_.push_back(&t);
    return fbo;
}

void GlRenderer::prepare(eng::Texture* tex) {
    if (tex && !tex->handle) prepared_.emplace_back(tex);
}

// New pictures go onto their pages (or into textures of their own) before anything
// of this frame is drawn. Decodes still running get a few milliseconds (a picture
// asked for in this frame's update is likely drawn in it), and so do big pictures,
// which go up in bands; the rest wait for a later frame, unless a draw needs them.
void GlRenderer::uploadPrepared() {
    if (prepared_.empty() || !objects_) return;
    constexpr auto kBudget = std::chrono::milliseconds(4);
    const auto until = std::chrono::steady_clock::now() + kBudget;
    std::vector<eng::Ptr<eng::Texture>> waiting;
    for (auto& t : prepared_) {
        if (t->refCount() == 1) continue;  // nobody uses it any more
        if (partial_.count(t.get())) {
            if (!continueBandedUpload(t.get(), until)) waiting.push_back(std::move(t));
            continue;
        }
        if (t->handle) continue;  // already drawn
        bool ready = t->pixelsReady() || (std::chrono::steady_clock::now() < until && t->pixelsReadyBy(until));
        if (!ready) {
            waiting.push_back(std::move(t));  // in the next frames (or when drawn)
            continue;
        }
        // Small pictures go onto their pages at once, whatever the time: a picture
        // left for a draw to place might find no room on a page not yet in use.
        if (atlasCandidate(t.get()) && placeOnAtlas(t.get(), false)) continue;
        if (t->width() <= 0 || t->height() <= 0) continue;
        if (std::chrono::steady_clock::now() >= until) {
            waiting.push_back(std::move(t));
            continue;
        }
        beginBandedUpload(t.get());
        if (!continueBandedUpload(t.get(), until)) waiting.push_back(std::move(t));
    }
    prepared_ = std::move(waiting);
}

void GlRenderer::betweenFrames() {
    if (ensureObjects()) uploadPrepared();
}

void GlRenderer::onBeginFrame() {
    windowUncleared_ = true;
    if (!ensureObjects()) return;
    if (frame_ > 0) warmUpThisFrame();
    uploadPrepared();
}

// --- passes and batches ---

void GlRenderer::setProjection(const float proj[4]) {
    if (std::memcmp(proj, curProj_, 4 * sizeof(float)) != 0) {
        gl_->Uniform4f(uProj_, proj[0], proj[1], proj[2], proj[3]);
        std::memcpy(curProj_, proj, 4 * sizeof(float));
    }
}

void GlRenderer::onBeginPass(const Pass& p) {
    if (!ensureObjects()) return;
    float dw = std::max(1e-6f, p.design.width), dh = std::max(1e-6f, p.design.height);
    float proj[4] = {2.0f / dw, 2.0f / dh, -1.0f, -1.0f};
    windowPass_ = !p.target;
    if (p.target) {
        // The held window draws may show the target as it was before this pass.
        drawHeldIfSampling(p.target->texture());
        bindFramebuffer(ensureTarget(*p.target));
        setViewport(0, 0, p.target->width(), p.target->height());
        setProjection(proj);
        return;
    }
    int x = int(std::lround(p.viewport.origin.x)), y = int(std::lround(p.viewport.origin.y));
    int w = int(std::lround(p.viewport.size.width)), h = int(std::lround(p.viewport.size.height));
    passVp_[0] = x, passVp_[1] = y, passVp_[2] = std::max(1, w), passVp_[3] = std::max(1, h);
    std::memcpy(passProj_, proj, sizeof proj);
    if (windowUncleared_) {
        // A new frame: the whole window, margins included, starts black.
        windowUncleared_ = false;
        drawHeld();
        bindFramebuffer(windowFbo_);
        setScissor(std::nullopt);
        gl_->ClearColor(0, 0, 0, 1);
        gl_->Clear(GL_COLOR_BUFFER_BIT);
    }
}

void GlRenderer::onClear(const Pass& p, eng::Color4F c) {
    if (!objects_) return;
    const float rgba[4] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};  // pixels are premultiplied
    if (p.target) {
        drawHeldIfSampling(p.target->texture());
        setScissor(std::nullopt);
        gl_->ClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        gl_->Clear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // The window's design area only, leaving its margins as they are.
    Deferred d;
    d.scissor = PixelRect{passVp_[0], passVp_[1], passVp_[2], passVp_[3]};
    std::copy(passVp_, passVp_ + 4, d.vp);
    std::copy(passProj_, passProj_ + 4, d.proj);
    std::copy(rgba, rgba + 4, d.clear);
    held_.push_back(std::move(d));
}

void GlRenderer::drawBatch(eng::Texture* page, eng::BlendFunc bf, const std::optional<PixelRect>& scissor,
                           const eng::Quad* quads, size_t n) {
    if (!objects_ || !page || n == 0) return;
    const eng::Vertex* verts = &quads[0].v[0];
    if ((page->handle == 0 || page->dirty) && atlasCandidate(page) && placeOnAtlas(page, true)) {
        // First draw of a small picture: its quads still carry whole-picture uvs.
        const eng::Texture::UV& uv = page->uv();
        float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
        scratch_.assign(verts, verts + n * 4);
        for (auto& v : scratch_) {
            v.u = uv.u0 + v.u * du;
            v.v = uv.v0 + v.v * dv;
        }
        verts = scratch_.data();
        page = page->page();
    }
    for (auto& pg : pages_)
        if (pg->tex.get() == page) {
            if (!pg->tex->handle || pg->tex->dirty) rebuildPage(*pg);
            else refreshDirtyMembers(*pg);
            pg->drawnFrame = frame_;
            break;
        }
    if (!ensureTexture(page)) return;
    if (!windowPass_) {
        drawNow(page, bf, scissor, verts, n);
        return;
    }
    Deferred d;
    d.page = page;
    d.bf = bf;
    d.scissor = scissor;
    std::copy(passVp_, passVp_ + 4, d.vp);
    std::copy(passProj_, passProj_ + 4, d.proj);
    d.count = n;
    const auto* q = reinterpret_cast<const eng::Quad*>(verts);
    if (q == quads && quads >= frameQuads() && quads + n <= frameQuads() + frameQuadCount()) {
        d.first = size_t(quads - frameQuads());  // stays in the frame's store until drawn
    } else {
        d.own = true;
        d.first = heldQuads_.size();
        heldQuads_.insert(heldQuads_.end(), q, q + n);
    }
    held_.push_back(std::move(d));
}

void GlRenderer::drawNow(eng::Texture* page, eng::BlendFunc bf, const std::optional<PixelRect>& scissor,
                         const eng::Vertex* verts, size_t n) {
    bindTexture(page->handle);
    setBlend(bf);
    setScissor(scissor);
    if (countFill_) {
        PixelRect clip{vp_[0], vp_[1], vp_[2], vp_[3]};
        if (scissor) clip = intersect(clip, *scissor);
        countFill(page, verts, n, clip);
    }
    GlApi& gl = *gl_;
    for (size_t first = 0; first < n; first += kMaxQuadsPerDraw) {
        size_t count = std::min(kMaxQuadsPerDraw, n - first);
        // Re-specifying the store each time lets the driver hand out fresh memory
        // instead of waiting for the previous draw to finish reading.
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(eng::Quad)), verts + first * 4, GL_STREAM_DRAW);
        gl.DrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
    }
}

void GlRenderer::drawHeldIfSampling(const eng::Texture* tex) {
    for (const Deferred& d : held_)
        if (d.page.get() == tex) {
            drawHeld();
            return;
        }
}

void GlRenderer::drawHeld() {
    if (held_.empty()) return;
    if (!objects_) {
        held_.clear();
        heldQuads_.clear();
        return;
    }
    if (occlusion_ && heldCanHide()) {
        gatherHeld();
        cullHeld();
    }
    // Called from inside a target's pass too: that pass's state comes back after.
    const uint32_t fbo = curFbo_;
    int vp[4];
    float proj[4];
    std::copy(vp_, vp_ + 4, vp);
    std::copy(curProj_, curProj_ + 4, proj);
    bindFramebuffer(windowFbo_);
    for (const Deferred& d : held_) {
        setViewport(d.vp[0], d.vp[1], d.vp[2], d.vp[3]);
        if (!d.page) {
            if (d.hidden) continue;
            setScissor(d.scissor);
            gl_->ClearColor(d.clear[0], d.clear[1], d.clear[2], d.clear[3]);
            gl_->Clear(GL_COLOR_BUFFER_BIT);
            continue;
        }
        if (d.count == 0) continue;
        setProjection(d.proj);
        drawNow(d.page.get(), d.bf, d.scissor, &heldQuadsOf(d)->v[0], d.count);
    }
    held_.clear();
    heldQuads_.clear();
    if (fbo != ~0u) bindFramebuffer(fbo);
    if (vp[2] > 0) setViewport(vp[0], vp[1], vp[2], vp[3]);
    setProjection(proj);
}

bool GlRenderer::heldCanHide() const {
    // Only a fully opaque clear, or a quad opaque at all four corners under a blend
    // that covers, makes something to hide behind; and only what came before it.
    bool before = false;
    for (const Deferred& d : held_) {
        if (!d.page) {
            if (before && d.clear[3] >= 1) return true;
            before = true;
            continue;
        }
        if (d.count == 0) continue;
        if (d.bf == eng::kBlendNormal || d.bf == eng::kBlendOpaque) {
            const eng::Quad* q = heldQuadsOf(d);
            for (size_t i = before ? 0 : 1; i < d.count; ++i)
                if ((q[i].v[0].a & q[i].v[1].a & q[i].v[2].a & q[i].v[3].a) == 255) return true;
        }
        before = true;
    }
    return false;
}

void GlRenderer::gatherHeld() {
    for (Deferred& d : held_) {
        if (d.own || !d.page) continue;
        const eng::Quad* q = frameQuads() + d.first;
        d.first = heldQuads_.size();
        d.own = true;
        heldQuads_.insert(heldQuads_.end(), q, q + d.count);
    }
}

void GlRenderer::onEndFrame() {
    drawHeld();
    lastFilled_ = filled_;
    filled_ = 0;
    lastByPicture_.clear();
    for (const auto& [pic, px] : byPicture_) lastByPicture_[pic ? pic->name() : std::string()] += px;
    byPicture_.clear();
    ++frame_;
    windowUncleared_ = false;
}

// --- reading back ---

namespace {
void flipRows(std::vector<uint8_t>& px, int w, int h) {
    const size_t stride = size_t(w) * 4;
    std::vector<uint8_t> tmp(stride);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = &px[size_t(y) * stride];
        uint8_t* b = &px[size_t(h - 1 - y) * stride];
        std::memcpy(tmp.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, tmp.data(), stride);
    }
}
}  // namespace

bool GlRenderer::readTarget(eng::RenderTarget& t, std::vector<uint8_t>& rgba) {
    if (!ensureObjects()) return false;
    uint32_t prev = curFbo_;
    bindFramebuffer(ensureTarget(t));
    rgba.resize(size_t(t.width()) * t.height() * 4);
    gl_->ReadPixels(0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (prev != ~0u) bindFramebuffer(prev);
    flipRows(rgba, t.width(), t.height());
    return true;
}

bool GlRenderer::readWindow(int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
    if (!ensureObjects() || w <= 0 || h <= 0) return false;
    drawHeld();
    uint32_t prev = curFbo_;
    bindFramebuffer(windowFbo_);
    rgba.resize(size_t(w) * h * 4);
    gl_->ReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (prev != ~0u) bindFramebuffer(prev);
    flipRows(rgba, w, h);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace plat
