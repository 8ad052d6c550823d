// The seam the node tree draws through: textured, tinted quads in draw order,
// with a blend function, scissor rectangles and render targets. This base class
// does the batching (a draw is cut only when page, blend or scissor changes);
// a back end only has to draw finished batches.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"
#include "engine/render/texture.h"

namespace eng {

// GL blend factor values, as particle definition files store them.
namespace blend {
constexpr uint32_t kZero = 0, kOne = 1, kSrcColor = 0x0300, kOneMinusSrcColor = 0x0301,
                   kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303, kDstAlpha = 0x0304,
                   kOneMinusDstAlpha = 0x0305, kDstColor = 0x0306, kOneMinusDstColor = 0x0307;
}

struct BlendFunc {
    uint32_t src = blend::kOne;  // pictures are premultiplied
    uint32_t dst = blend::kOneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const = default;
};
constexpr BlendFunc kBlendNormal{blend::kOne, blend::kOneMinusSrcAlpha};
constexpr BlendFunc kBlendAdditive{blend::kSrcAlpha, blend::kOne};
// Source replaces destination: a back end draws it with blending switched off.
constexpr BlendFunc kBlendOpaque{blend::kOne, blend::kZero};
// True when a fully transparent pixel (premultiplied: all zero) drawn with this blend
// leaves the destination as it was, so such pixels may be left out of a draw. Not so
// for blends that act on the destination alone, such as an eraser's.
constexpr bool clearPixelsLeaveNoMark(BlendFunc bf) {
    return bf.dst == blend::kOne || bf.dst == blend::kOneMinusSrcAlpha || bf.dst == blend::kOneMinusSrcColor;
}

struct Vertex {
    float x, y;   // design units (world space)
    float u, v;   // page texture coordinates
    uint8_t r, g, b, a;  // premultiplied tint
};
// Corners in the order bottom-left, bottom-right, top-left, top-right: drawn as the
// triangles 0 1 2 and 2 1 3, so any four corners of a strip make a quad too.
struct Quad {
    Vertex v[4];
};

// Fills `q` with local rectangle `r` under `m`, textured with the page region `uv`
// (v runs down the picture: the bottom edge takes v1), every corner with the tint's
// colour; and `also` with the same corners, when given (written from the same
// registers: copying a quad just written would wait for the stores to land).
[[gnu::always_inline]] inline void writeRectQuad(Quad& q, const Affine& m, const Rect& r, const Texture::UV& uv, const Vertex& t,
                          Quad* also = nullptr) {
    const Vec2 p0 = m.apply({r.minX(), r.minY()}), p1 = m.apply({r.maxX(), r.minY()});
    const Vec2 p2 = m.apply({r.minX(), r.maxY()}), p3 = m.apply({r.maxX(), r.maxY()});
    auto put = [&](Quad& d) {
        d.v[0] = {p0.x, p0.y, uv.u0, uv.v1, t.r, t.g, t.b, t.a};
        d.v[1] = {p1.x, p1.y, uv.u1, uv.v1, t.r, t.g, t.b, t.a};
        d.v[2] = {p2.x, p2.y, uv.u0, uv.v0, t.r, t.g, t.b, t.a};
        d.v[3] = {p3.x, p3.y, uv.u1, uv.v0, t.r, t.g, t.b, t.a};
    };
    put(q);
    if (also) put(*also);
}

// Design units covered by local rectangle `r` under `m`: two triangles of a
// parallelogram, the transform's scale of the rectangle's area.
inline float rectArea(const Affine& m, const Rect& r) {
    return std::fabs(m.a * m.d - m.b * m.c) * r.size.width * r.size.height;
}

// An offscreen picture that nodes can be drawn into.
class RenderTarget : public Ref {
public:
    RenderTarget(int w, int h);
    ~RenderTarget() override;
    int width() const { return w_; }
    int height() const { return h_; }
    Texture* texture() const { return texture_.get(); }
    uint32_t handle = 0;  // back end's framebuffer
    static void (*releaseHook)(RenderTarget&);

private:
    int w_, h_;
    Ptr<Texture> texture_;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // A frame into the window: design space (designW x designH units) maps onto the
    // viewport (window pixels, origin bottom-left).
    void beginFrame(Size design, Rect viewportPixels, int windowW, int windowH);
    void endFrame();

    // Draws that follow cover the whole window at the frame's scale, in design units
    // whose origin is the window's bottom-left corner; returns where the design
    // area's origin lies in them. For what a scene shows in the window's margins.
    Vec2 beginWholeWindow();
    // Back to the design area, cleared as a window of the design's own shape starts.
    void endWholeWindow();

    void submit(const Quad& q, Texture* tex, BlendFunc bf);
    // The batch's slot for a quad of `tex` covering designArea design units,
    // which the caller writes whole; nullptr outside a frame or without a picture.
    Quad* addQuad(Texture* tex, BlendFunc bf, float designArea) {
        if (!tex || passes_.empty()) return nullptr;
        Quad& q = nextQuad(tex->page(), bf);
        addFill(designArea, bf);
        return &q;
    }
    // n quads of one page and blend at once, as n addQuad calls with their areas
    // summed would take them.
    void addQuads(Texture* page, BlendFunc bf, const Quad* quads, size_t n, float designArea);
    // As submit(writeRectQuad(...)), with the corners written straight into the batch.
    void submitRect(const Affine& world, const Rect& local, const Texture::UV& uv, const Vertex& tint, Texture* tex,
                    BlendFunc bf) {
        if (Quad* q = addQuad(tex, bf, rectArea(world, local))) writeRectQuad(*q, world, local, uv, tint);
    }
    // Scissor in world design units; nested rectangles intersect.
    void pushScissor(const Rect& worldRect);
    void popScissor();

    // Draws that follow go into the target, whose pixels cover design units 0..w, 0..h.
    void beginTarget(RenderTarget& t);
    void endTarget();
    void clearTarget(RenderTarget& t, Color4F c);
    // RGBA8, premultiplied, top row first. False when the back end cannot read.
    virtual bool readTarget(RenderTarget& t, std::vector<uint8_t>& rgba) = 0;

    // A new picture the game is about to draw: a back end may upload it before the
    // next frame draws anything, instead of in the middle of a frame.
    virtual void prepare(Texture* tex) { (void)tex; }
    // A frame went by without drawing (nothing changed, or nobody looks): the
    // pictures announced so far may go up now, so that their CPU copies go.
    virtual void betweenFrames() {}

    int drawCalls() const { return lastDrawCalls_; }
    int drawCallsSoFar() const { return drawCalls_; }
    int quadsThisFrame() const { return quads_; }
    // Pixels covered by the frame's quads (each counted once for every quad over it),
    // and those of them drawn with blending: the fill the frame asks of the GPU.
    double fragmentsThisFrame() const { return fragments_; }
    double blendedFragmentsThisFrame() const { return blendedFragments_; }
    Size designSize() const { return design_; }
    // Window pixels a sprite's outline must save for each triangle it adds before the
    // sprite is drawn as its outline rather than its rectangle. A GPU fills many pixels
    // in the time it takes to set up a triangle; a software rasterizer sets triangles
    // up on the game's own thread, so there only big savings pay.
    static constexpr float kGpuOutlinePixelsPerTriangle = 256;
    void setOutlinePixelsPerTriangle(float px) { outlinePixelsPerTriangle_ = px; }
    float outlinePixelsPerTriangle() const { return outlinePixelsPerTriangle_; }
    // Window pixels a design unit square covers in the current pass.
    float pixelArea() const;
    // Window pixels of a design point under the current frame's mapping.
    Rect toPixels(const Rect& design) const;

protected:
    struct PixelRect { int x, y, w, h; };
    struct Pass {
        RenderTarget* target = nullptr;  // nullptr: the window
        Size design;                      // design units across the pass's surface
        Rect viewport;                    // pixels
        float pixelArea = 1;              // window pixels in a design unit square
    };
    static Pass makePass(RenderTarget* target, Size design, Rect viewport);
    virtual void onBeginFrame() {}
    virtual void onBeginPass(const Pass& p) = 0;
    virtual void onClear(const Pass& p, Color4F c) = 0;
    virtual void drawBatch(Texture* page, BlendFunc bf, const std::optional<PixelRect>& scissor,
                           const Quad* quads, size_t n) = 0;
    virtual void onEndFrame() {}
    // A back end that keeps the quads drawBatch gave it past the call says so here:
    // while it does, batches that follow go into the same store after them instead
    // of over them, and the quads stay there (at frameQuads() plus their offset,
    // as the store may move when it grows) until it no longer does or the next
    // frame begins.
    virtual bool holdsQuads() const { return false; }
    const Quad* frameQuads() const { return pending_.get(); }
    size_t frameQuadCount() const { return pendingN_; }

    const Pass& pass() const { return passes_.back(); }

private:
    void flush();
    // The batch's next quad, after cutting the batch when page or blend changes.
    Quad& nextQuad(Texture* page, BlendFunc bf) {
        if (page != pendingTex_ || !(bf == pendingBlend_)) startBatch(page, bf);
        ++quads_;
        if (pendingN_ == pendingCap_) growPending();
        return pending_[pendingN_++];  // written whole by the caller: not cleared first
    }
    void growPending();
    void startBatch(Texture* page, BlendFunc bf);
    void countFill(const Quad& q, BlendFunc bf);
    void addFill(float designArea, BlendFunc bf) {
        double area = designArea * passes_.back().pixelArea;
        fragments_ += area;
        if (!(bf == kBlendOpaque)) blendedFragments_ += area;
    }
    std::optional<PixelRect> currentScissor() const;

    std::unique_ptr<Quad[]> pending_;
    // The batch is pending_[batchStart_, pendingN_); quads before it are held by the back end.
    size_t pendingN_ = 0, pendingCap_ = 0, batchStart_ = 0;
    Texture* pendingTex_ = nullptr;
    BlendFunc pendingBlend_;
    std::vector<Pass> passes_;
    std::vector<std::vector<Rect>> scissors_;  // per pass
    Size design_{768, 1024};
    int windowW_ = 768, windowH_ = 1024;
    bool wholeWindow_ = false;  // between beginWholeWindow and endWholeWindow
    int drawCalls_ = 0, lastDrawCalls_ = 0, quads_ = 0;
    double fragments_ = 0, blendedFragments_ = 0;
    float outlinePixelsPerTriangle_ = kGpuOutlinePixelsPerTriangle;
};

// Draws nothing, counts what it was asked to draw. Logic tests use it.
class NullRenderer : public Renderer {
public:
    bool readTarget(RenderTarget& t, std::vector<uint8_t>& rgba) override;
    struct Batch { Texture* page; BlendFunc blend; std::optional<PixelRect> scissor; size_t quads; };
    const std::vector<Batch>& batches() const { return batches_; }
    size_t clears = 0;

protected:
    void onBeginPass(const Pass& p) override;
    void onClear(const Pass&, Color4F) override { ++clears; }
    void drawBatch(Texture* page, BlendFunc bf, const std::optional<PixelRect>& scissor,
                   const Quad*, size_t n) override;

private:
    std::vector<Batch> batches_;
};

}  // namespace eng
