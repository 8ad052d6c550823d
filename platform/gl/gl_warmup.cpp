// The renderer's warm-up: a driver that builds a pipeline for each blend, kind
// of surface and kind of picture on first use (Mesa's software rasterizer
// compiles one for each) does so behind the splash, not in the middle of a
// scene's first frames or a first stroke.
#include <chrono>
#include <iterator>

#include "engine/render/draw_util.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_renderer.h"

namespace plat {

// Every blend the game draws with.
const eng::BlendFunc GlRenderer::kWarmBlends[] = {
    eng::kBlendNormal, eng::kBlendAdditive, eng::kBlendOpaque,
    {eng::blend::kOne, eng::blend::kOne},  // additive particles, premultiplied
    {eng::blend::kSrcAlpha, eng::blend::kOneMinusSrcAlpha},
    // Blends that act on the destination alone: the erasers' of painted masks.
    {eng::blend::kZero, eng::blend::kOneMinusSrcAlpha}, {eng::blend::kZero, eng::blend::kOneMinusDstAlpha},
};

namespace {
constexpr size_t kBlends = std::size(GlRenderer::kWarmBlends);
constexpr size_t kShapes = std::size(GlRenderer::kWarmShapes);
constexpr size_t kDraws = 2 * kShapes * kBlends;  // into the window, then into a target
}  // namespace

size_t GlRenderer::warmUpSteps() { return kDraws + 1; }

bool GlRenderer::warmedUp() const { return warmStep_ >= warmUpSteps(); }

void GlRenderer::forgetWarmUp() {
    warmTarget_ = nullptr;
    warmPictures_.clear();
    warmStep_ = 0;
    lastWarmStepMs_ = 0;
}

// The first frame (the splash) is drawn at once; the warm-up follows, at the
// start of each later frame: one step, and more while the last step's time
// still fits the frame's budget, so that no frame waits for all of it. The
// window's pipelines come first: the next scene draws into the window first.
void GlRenderer::warmUpThisFrame() { warmUpFor(kWarmUpBudgetMs); }

void GlRenderer::warmUpFor(double ms) {
    using Clock = std::chrono::steady_clock;
    if (warmedUp() || !ensureObjects()) return;
    const auto start = Clock::now();
    auto spentMs = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    do {
        const auto t0 = Clock::now();
        warmUpStep();
        lastWarmStepMs_ = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    } while (!warmedUp() && spentMs() + lastWarmStepMs_ < ms);
}

// A step draws an invisible quad into the window (cleared as the frame starts)
// or into a small target of its own.
void GlRenderer::warmUpStep() {
    if (warmedUp()) return;
    const size_t step = warmStep_++;
    if (step == kDraws) {
        // The first atlas page: setting up its store is the driver's slowest step with pictures.
        if (atlasEnabled_ && pages_.empty()) openPage();
        warmTarget_ = nullptr;
        warmPictures_.clear();
        return;
    }
    if (warmPictures_.empty())
        for (const auto& shape : kWarmShapes)
            warmPictures_.push_back(eng::Texture::fromPixels(
                shape[0], shape[1], std::vector<uint8_t>(size_t(shape[0]) * shape[1] * 4, 255), "<warm-up>"));
    eng::Texture* picture = warmPictures_[(step / kBlends) % kShapes].get();
    if (!ensureTexture(picture)) return;
    const bool intoTarget = step >= kDraws / 2;
    if (intoTarget) {
        if (!warmTarget_) warmTarget_ = eng::make<eng::RenderTarget>(8, 8);
        bindFramebuffer(ensureTarget(*warmTarget_));
        setViewport(0, 0, warmTarget_->width(), warmTarget_->height());
    } else {
        bindFramebuffer(windowFbo_);
    }
    setScissor(std::nullopt);
    eng::Quad q = eng::makeQuad(eng::Affine::identity(), eng::Rect(0, 0, 0.5f, 0.5f), eng::Texture::UV{},
                                eng::Color3B{}, 0.0f);
    bindTexture(picture->handle);
    const float proj[4] = {1, 1, 0, 0};  // design units as clip space: the quad covers a corner
    gl_->Uniform4f(uProj_, proj[0], proj[1], proj[2], proj[3]);
    std::copy(proj, proj + 4, curProj_);
    setBlend(kWarmBlends[step % kBlends]);
    gl_->BufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof q), &q, GL_STREAM_DRAW);
    gl_->DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace plat
