/*
 * Carries a picture's pixels through their life in memory: given outright or awaited from a
 * decode, dropped to free memory, made again by a source. analysePixels() measures decoded pixels,
 * and its result reaches a texture through a shared future. resolve() moves that result in and
 * empties the future, so later reads use the members directly. Those members change even under
 * const calls and without a lock, so readers of one texture must take turns.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <chrono>

#include "engine/base/log.h"
#include "engine/render/outline.h"

namespace eng {

void (*Texture::releaseHook)(Texture&) = nullptr;

Ptr<Texture> Texture::fromPixels(int w, int h, std::vector<uint8_t> rgba, std::string name) {
    Ptr<Texture> t = make<Texture>();
    t->width_ = w;
    t->height_ = h;
    t->pixels_ = std::move(rgba);
    t->name_ = std::move(name);
    return t;
}

// The largest rectangle under each row's histogram of opaque runs upwards, with a
// stack of rising heights: one pass over the pixels.
Rect largestOpaqueRect(const uint8_t* rgba, int w, int h) {
    if (!rgba || w <= 0 || h <= 0) return {};
    // Plain arrays: this runs over every pixel of every picture decoded.
    std::vector<int> heights(size_t(w) + 1, 0), stackStore(size_t(w) + 1);
    int* height = heights.data();  // the extra column closes every run
    int* stack = stackStore.data();
    long best = 0;
    Rect found;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba + size_t(y) * w * 4;
        for (int x = 0; x < w; ++x) height[x] = row[x * 4 + 3] == 255 ? height[x] + 1 : 0;
        // With heights 2, 3, 1 at y = 2, column 2 pops the 3 (area 3), then the 2, which spans
        // columns 0 and 1: area 4, a 2 x 2 rectangle at (0, 1).
        int top = 0;  // entries on the stack
        for (int x = 0; x <= w; ++x) {
            // Equal heights pop too: the later column's left edge still reaches back over the
            // popped one, so the full width is measured.
            while (top > 0 && height[stack[top - 1]] >= height[x]) {
                int tall = height[stack[--top]];
                int left = top == 0 ? 0 : stack[top - 1] + 1;
                long area = long(tall) * (x - left);
                if (area > best) {
                    best = area;
                    found = Rect(float(left), float(y - tall + 1), float(x - left), float(tall));
                }
            }
            stack[top++] = x;
        }
    }
    return found;
}

DecodedPixels analysePixels(std::vector<uint8_t> rgba, int w, int h) {
    DecodedPixels d;
    // The empty rgba returned here is what resolve() later takes for a failed decode.
    if (w <= 0 || h <= 0 || rgba.size() != size_t(w) * h * 4) return d;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &rgba[size_t(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            uint8_t a = row[x * 4 + 3];
            if (a != 255) opaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    // One pixel of margin: linear filtering spreads the last visible pixel into it.
    if (x1 >= 0) {
        x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
        x1 = std::min(w - 1, x1 + 1), y1 = std::min(h - 1, y1 + 1);
    }
    // Both ends are inclusive, hence the + 1: a lone visible pixel at x = 3 in a picture 8 wide
    // gives x0 = 2, x1 = 4, width 3.
    d.visible = x1 < 0 ? Rect() : Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
    d.opaque = opaque;
    if (!opaque && x1 >= 0) d.outline = tightOutline(rgba.data(), w, h, d.visible);
    if (!d.outline.empty()) d.outlineSaving = d.visible.size.width * d.visible.size.height - polygonArea(d.outline);
    // Small pictures hide little behind them; the search is left for the big ones.
    constexpr int kOccluderMinArea = 32 * 32;
    if (opaque) d.opaqueInterior = Rect(0, 0, float(w), float(h));
    else if (w * h >= kOccluderMinArea) {
        Rect r = largestOpaqueRect(rgba.data(), w, h);
        if (r.size.width * r.size.height >= kOccluderMinArea) d.opaqueInterior = r;
    }
    // Moved last, since the outline and rectangle searches above read these bytes.
    d.rgba = std::move(rgba);
    return d;
}

Ptr<Texture> Texture::fromFuture(int w, int h, std::shared_future<DecodedPixels> decoded, std::string name,
                                 Source source) {
    Ptr<Texture> t = make<Texture>();
    t->width_ = w;
    t->height_ = h;
    t->pending_ = std::move(decoded);
    t->name_ = std::move(name);
    t->source_ = std::move(source);
    return t;
}

Texture::~Texture() {
    // Runs while the members are still intact; the hook must not keep the reference.
    if (handle && releaseHook) releaseHook(*this);
}

bool Texture::pixelsReady() const {
    // A zero wait only polls. Dropped pixels count as ready, though reading them runs the source
    // on the calling thread.
    return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool Texture::pixelsReadyBy(std::chrono::steady_clock::time_point until) const {
    return !pending_.valid() || pending_.wait_until(until) == std::future_status::ready;
}

void Texture::resolve() const {
    const size_t want = size_t(width_) * height_ * 4;
    if (pending_.valid()) {
        // The texture holds the one handle on its decode: the pixels move out
        // rather than being copied (a whole picture, on the frame's thread).
        DecodedPixels& d = const_cast<DecodedPixels&>(pending_.get());
        pixels_ = std::move(d.rgba);
        coverage_ = {true, d.visible, d.opaque, d.outline, d.outlineSaving, d.opaqueInterior};
        // Only after the moves and copies: d lives in the future's shared state, which this may
        // free.
        pending_ = {};
        if (pixels_.size() != want) {
            // Size and name stay, but coverage turns unknown again. With no future and no drop
            // flag left, later reads return empty pixels without another try.
            coverage_ = {};
            logOnce("picture \"%s\" could not be decoded", name_.c_str());
            pixels_.clear();
            dropped_ = false;
        }
        return;
    }
    if (dropped_) {
        // Cleared before the source runs, so a failing source is not called again on every read.
        dropped_ = false;
        std::vector<uint8_t> px;
        if (source_ && source_(px) && px.size() == want) pixels_ = std::move(px);
        else logOnce("picture \"%s\" cannot be made again", name_.c_str());
    }
}

std::vector<uint8_t>& Texture::pixels() {
    resolve();
    return pixels_;
}

const std::vector<uint8_t>& Texture::pixels() const {
    resolve();
    return pixels_;
}

void Texture::resolveIfReady() const {
    if (pixelsReady()) resolve();
}

void Texture::dropPixels() {
    // Empty pixels must not be marked dropped, or a failed picture would call its source on the
    // next read.
    if (!source_ || pending_.valid() || pixels_.empty()) return;
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    dropped_ = true;
}

}  // namespace eng
