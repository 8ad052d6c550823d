// A picture in memory: RGBA pixels (premultiplied alpha) that a renderer
// uploads on first use. Pictures may live inside a shared page; batching
// keys on the page so sprites of different pictures on one page share a draw.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"

namespace eng {

class Texture : public Ref {
public:
    // Pixels are RGBA8 with the top row first, as image files store them.
    static Ptr<Texture> fromPixels(int w, int h, std::vector<uint8_t> rgbaPremultiplied,
                                   std::string name = {});
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    const std::string& name() const { return name_; }

    // CPU copy of the pixels; a renderer may drop it after upload.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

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
    int width_ = 0, height_ = 0;
    std::string name_;
    std::vector<uint8_t> pixels_;
    Ptr<Texture> page_;
    UV uv_;
};

}  // namespace eng
