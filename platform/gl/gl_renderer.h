// The real renderer behind eng::Renderer: OpenGL ES 2.0 (or desktop GL 2.1),
// one streaming vertex buffer, one static quad index buffer, small pictures
// packed onto shared atlas pages, render targets as framebuffers.
// One GlRenderer at a time; its GL context must be current whenever it is used.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

namespace plat {

struct GlApi;

class GlRenderer : public eng::Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Loads GL entry points through getProc (SDL_GL_GetProcAddress), compiles shaders,
    // makes the buffers. Call with a current GL ES 2.0 context (or desktop GL 2.1 as
    // fallback: pass desktopGL=true so the shaders get the right #version/precision lines).
    bool init(void* (*getProc)(const char*), bool desktopGL = false);
    // Where the linked program is kept for the next launch, where the driver can
    // hand it out (see gl_program.h); set before init. Empty (the default): compiled every time.
    void setProgramFile(std::string path) { programFile_ = std::move(path); }
    // True when the program came from that file rather than the compiler.
    bool programFromFile() const { return programFromFile_; }
    bool readTarget(eng::RenderTarget& t, std::vector<uint8_t>& rgba) override;
    // Reads the window's back buffer (RGBA8, top row first, alpha forced to 255).
    // x, y: lower-left corner in window pixels, origin bottom-left (as Director::viewport).
    bool readWindow(int x, int y, int w, int h, std::vector<uint8_t>& rgba);
    // Forget GL objects after the context was lost and re-create on next use.
    void contextLost();
    // Waits until the driver has done every queued command. A surface that is never
    // shown (headless) hands no frame to the driver, whose queue would grow without end.
    void finishFrame();

    // Small pictures (both sides <= kAtlasMaxSide) share atlas pages; on by default.
    void setAtlasEnabled(bool on) { atlasEnabled_ = on; }
    // Pictures taller or wider get a texture of their own, of their exact size: on a
    // page each would open a shelf a quarter of it high or more, which smaller
    // pictures fill badly and whose rows stay in memory once written.
    static constexpr int kAtlasMaxSide = 480;
    static constexpr int kAtlasPageSide = 2048;
    // Quads per glDrawElements; bigger batches are split.
    static constexpr size_t kMaxQuadsPerDraw = 16384;
    // Rows of a big picture sent to the driver at a time when it goes up over several frames.
    static constexpr size_t kUploadBandBytes = 512 * 1024;
    int atlasPages() const;
    void prepare(eng::Texture* tex) override;
    void betweenFrames() override;
    // True once the pipelines of every blend, kind of picture and kind of surface
    // and the first atlas page are made (steps at the start of each frame after
    // the first, at least one a frame and more while they fit a few milliseconds).
    bool warmedUp() const;
    // Runs the rest of the warm-up now (what frames' starts would do step by step).
    void finishWarmUp() {
        while (!warmedUp()) warmUpStep();
    }
    // Warm-up steps in time the frame loop would otherwise wait out (after a
    // frame's swap, or while a still screen such as the splash draws nothing):
    // one, and more while the last one's time still fits in `ms`. The window's
    // next frame clears whatever they drew there.
    void warmUpFor(double ms);
    static const eng::BlendFunc kWarmBlends[7];
    // Sizes of the warm-up's pictures: a rasterizer may build a pipeline apart for a
    // picture whose sides are powers of two or not, across and down.
    static constexpr int kWarmShapes[4][2] = {{2, 2}, {3, 3}, {3, 2}, {2, 3}};
    static size_t warmUpSteps();
    // Milliseconds of a frame's start the warm-up may take beyond its one step.
    static constexpr double kWarmUpBudgetMs = 4.0;

    // The window's draws wait until the frame ends (or until something needs them
    // drawn); then whatever a later, fully opaque rectangle covers is left out: the
    // parts of pictures under an opaque panel, the room around the design area
    // under the design area. On by default; off draws every quad as submitted.
    void setOcclusionCulling(bool on) { occlusion_ = on; }
    // Pixels the last frame's quads covered inside their viewports and scissors,
    // after culling: the fill the GPU was given. Counted only while enabled.
    void setFillCounting(bool on) { countFill_ = on; }
    double filledThisFrame() const { return lastFilled_; }
    // The same fill by picture (its name; "" for pictures made in memory and render
    // targets), counted while fill counting is on: where a frame's fill goes.
    const std::unordered_map<std::string, double>& filledByPicture() const { return lastByPicture_; }

protected:
    void onBeginFrame() override;
    void onBeginPass(const Pass& p) override;
    void onClear(const Pass& p, eng::Color4F c) override;
    void drawBatch(eng::Texture* page, eng::BlendFunc bf, const std::optional<PixelRect>& scissor,
                   const eng::Quad* quads, size_t n) override;
    void onEndFrame() override;
    bool holdsQuads() const override { return !held_.empty(); }

private:
    struct Page;
    // A window draw held until the frame ends: a batch, or a clear of a rectangle.
    struct Deferred {
        eng::Ptr<eng::Texture> page;  // null: a clear
        eng::BlendFunc bf;
        std::optional<PixelRect> scissor;
        int vp[4];
        float proj[4];
        size_t first = 0, count = 0;  // quads in heldQuads_, or in the frame's own store
        bool own = false;             // in heldQuads_
        float clear[4] = {0, 0, 0, 1};
        bool hidden = false;  // a clear that later opaque draws cover whole
    };
    void drawNow(eng::Texture* page, eng::BlendFunc bf, const std::optional<PixelRect>& scissor,
                 const eng::Vertex* verts, size_t n);
    // Draws the held window draws, leaving out what later opaque rectangles cover.
    void drawHeld();
    void drawHeldIfSampling(const eng::Texture* tex);
    void cullHeld();
    // Whether a held draw may hide anything drawn before it (else culling is skipped).
    bool heldCanHide() const;
    // Copies the held quads still in the frame's own store into heldQuads_, for culling.
    void gatherHeld();
    const eng::Quad* heldQuadsOf(const Deferred& d) const {
        return d.own ? heldQuads_.data() + d.first : frameQuads() + d.first;
    }
    void setProjection(const float proj[4]);
    void countFill(eng::Texture* page, const eng::Vertex* verts, size_t n, const PixelRect& clip);
    static PixelRect intersect(const PixelRect& a, const PixelRect& b);
    const eng::Texture* pictureUnder(eng::Texture* page, const eng::Quad& q);

    bool ensureObjects();  // program and buffers (after init or a lost context)
    void warmUpStep();
    void warmUpThisFrame();
    void forgetWarmUp();
    void forgetAll(bool deleteObjects);
    void bindFramebuffer(uint32_t fbo);
    void bindTexture(uint32_t tex);
    void setBlend(eng::BlendFunc bf);
    void setScissor(const std::optional<PixelRect>& sc);
    void setViewport(int x, int y, int w, int h);
    uint32_t ensureTarget(eng::RenderTarget& t);
    bool ensureTexture(eng::Texture* tex);
    void uploadTexture(eng::Texture* tex);
    void bindFreshOrOwn(eng::Texture* tex);
    void beginBandedUpload(eng::Texture* tex);
    // False when time ran out before the last band.
    bool continueBandedUpload(eng::Texture* tex, std::chrono::steady_clock::time_point until);
    bool isPage(const eng::Texture* tex) const;
    // Puts a small picture onto an atlas page; false when it stays on its own.
    // Mid-frame, pages not yet drawn from this frame come first: writing to one in
    // use makes the driver finish those draws before it goes on; and no new page
    // is opened then.
    bool placeOnAtlas(eng::Texture* tex, bool midFrame);
    void uploadPrepared();
    Page* openPage();
    void rebuildPage(Page& pg);
    bool atlasCandidate(eng::Texture* tex) const;
    void refreshDirtyMembers(Page& pg);
    void blitToPage(Page& pg, eng::Texture* tex, int x, int y);
    void track(eng::Texture* tex);

    static void onTextureRelease(eng::Texture& t);
    static void onTargetRelease(eng::RenderTarget& t);

    std::unique_ptr<GlApi> gl_;
    void* (*getProc_)(const char*) = nullptr;
    bool desktop_ = false;
    bool ready_ = false;   // init succeeded
    bool objects_ = false; // program and buffers exist in the current context
    bool atlasEnabled_ = true;
    std::string programFile_;
    bool programFromFile_ = false;

    uint32_t program_ = 0, vbo_ = 0, ibo_ = 0;
    int uProj_ = -1, uTex_ = -1;
    uint32_t windowFbo_ = 0;
    int maxTextureSize_ = 2048;

    // Cached GL state (~0u: unknown).
    uint32_t curFbo_ = ~0u, curTex_ = ~0u;
    eng::BlendFunc curBlend_{~0u, ~0u};
    int scissorOn_ = -1;
    PixelRect curScissor_{-1, -1, -1, -1};
    int vp_[4] = {-1, -1, -1, -1};
    float curProj_[4] = {0, 0, 0, 0};
    bool windowUncleared_ = false;  // a frame began and has not cleared the window yet
    uint64_t frame_ = 0;
    size_t warmStep_ = 0;
    eng::Ptr<eng::RenderTarget> warmTarget_;
    std::vector<eng::Ptr<eng::Texture>> warmPictures_;
    double lastWarmStepMs_ = 0;

    std::vector<std::unique_ptr<Page>> pages_;
    // Every texture with a nonzero handle: its page index, or -1 for its own GL texture.
    std::unordered_map<eng::Texture*, int> entries_;
    std::vector<eng::RenderTarget*> targets_;  // targets with a framebuffer
    std::vector<eng::Ptr<eng::Texture>> prepared_;
    std::unordered_map<eng::Texture*, int> partial_;  // pictures going up in bands: rows done  // new pictures, uploaded at the next frame's start
    std::vector<eng::Vertex> scratch_;          // uv-remapped copy for a texture's first draw
    std::vector<uint8_t> block_;                // padded picture for an atlas blit

    bool occlusion_ = true, countFill_ = false;
    bool windowPass_ = false;  // the current pass draws into the window
    int passVp_[4] = {0, 0, 1, 1};
    float passProj_[4] = {1, 1, 0, 0};
    std::vector<Deferred> held_;
    std::vector<eng::Quad> heldQuads_, culled_;
    eng::Texture* lastMember_ = nullptr;  // the atlas picture a quad was last found on
    double filled_ = 0, lastFilled_ = 0;
    std::unordered_map<const eng::Texture*, double> byPicture_;
    std::unordered_map<std::string, double> lastByPicture_;
};

}  // namespace plat
