// A picture in memory: RGBA pixels (premultiplied alpha) that a renderer
// uploads on first use. Pictures may live inside a shared page; batching
// keys on the page so sprites of different pictures on one page share a draw.
// A picture read from a file may still be decoding (off the main thread) when
// it is made, and may drop its CPU copy once uploaded: its source makes the
// pixels again when a renderer needs them (after a lost context, say).
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"

namespace eng {

// Decoded pixels with what the renderer can skip: the rectangle that holds
// every pixel with any alpha at all, and whether every pixel is fully opaque.
struct DecodedPixels {
    std::vector<uint8_t> rgba;
    Rect visible;  // pixels, top-left origin
    bool opaque = false;
    std::vector<Vec2> outline;  // a tighter polygon round the visible part, when it pays
    float outlineSaving = 0;    // picture pixels the outline leaves out of `visible`
    Rect opaqueInterior;        // a large rectangle of fully opaque pixels (pixels, top-left origin)
};
// Finds the visible part and opacity of RGBA8 pixels (w x h; empty when the size is wrong).
DecodedPixels analysePixels(std::vector<uint8_t> rgba, int w, int h);
// The largest rectangle of pixels whose alpha is 255 (empty when there is none): a
// renderer leaves out what such a rectangle covers of the pictures drawn before it.
Rect largestOpaqueRect(const uint8_t* rgba, int w, int h);

class Texture : public Ref {
public:
    // Makes the pixels (RGBA8, premultiplied, top row first) of a picture of a
    // known size again; false when it cannot.
    using Source = std::function<bool(std::vector<uint8_t>& rgba)>;

    // Pixels are RGBA8 with the top row first, as image files store them.
    static Ptr<Texture> fromPixels(int w, int h, std::vector<uint8_t> rgbaPremultiplied,
                                   std::string name = {});
    // A picture of a known size whose pixels are on their way (an empty result: could
    // not be made, logged once when read).
    static Ptr<Texture> fromFuture(int w, int h, std::shared_future<DecodedPixels> decoded, std::string name,
                                   Source source);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    const std::string& name() const { return name_; }

    // CPU copy of the pixels: waits for a decode in flight, and makes dropped pixels
    // again from the source. Empty when there are none (a render target's picture).
    std::vector<uint8_t>& pixels();
    const std::vector<uint8_t>& pixels() const;
    // True when reading the pixels would not wait for a decode.
    bool pixelsReady() const;
    // Waits for a decode in flight until the given time at the latest.
    bool pixelsReadyBy(std::chrono::steady_clock::time_point until) const;
    // True while the CPU copy is in memory (not dropped, not still decoding).
    bool holdsPixels() const { return !dropped_ && !pending_.valid() && !pixels_.empty(); }
    bool hasSource() const { return bool(source_); }
    void setSource(Source s) { source_ = std::move(s); }
    // Frees the CPU copy when the source can make it again (a renderer, after upload).
    void dropPixels();
    // Known once a decoded picture's pixels have arrived (never for pictures made in
    // memory): the rectangle holding every pixel with any alpha, and full opacity.
    struct Coverage {
        bool known = false;
        Rect visible;
        bool opaque = false;
        // Corners (picture pixels, an even number) of a convex polygon holding every
        // visible pixel, when drawing it instead of the rectangle saves enough fill.
        std::vector<Vec2> outline;
        float outlineSaving = 0;  // picture pixels of `visible` outside the outline
        // Pixels (top-left origin) that are all fully opaque: empty when too few.
        Rect opaqueInterior;
    };
    const Coverage& coverage() const {
        if (pending_.valid()) resolveIfReady();  // inline: every sprite reads it every frame
        return coverage_;
    }

    // Where this picture sits on its page (texture coordinates, v down from the top row).
    struct UV { float u0 = 0, v0 = 0, u1 = 1, v1 = 1; };
    const UV& uv() const { return uv_; }
    Texture* page() { return page_ ? page_.get() : this; }
    void placeOnPage(Ptr<Texture> page, UV uv) { page_ = std::move(page); uv_ = uv; }

    // Renderer-owned handle (0 when not uploaded) and a flag the renderer reads:
    // render targets store rows bottom-up.
    uint32_t handle = 0;
    bool flippedRows = false;
    bool dirty = true;  // pixels changed since upload

    // Called when a texture with a handle dies, so the renderer can free it.
    static void (*releaseHook)(Texture&);

private:
    void resolve() const;
    void resolveIfReady() const;

    int width_ = 0, height_ = 0;
    std::string name_;
    mutable std::vector<uint8_t> pixels_;
    mutable std::shared_future<DecodedPixels> pending_;
    mutable Coverage coverage_;
    mutable bool dropped_ = false;
    Source source_;
    Ptr<Texture> page_;
    UV uv_;
};

}  // namespace eng
