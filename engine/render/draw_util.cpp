/*
 * Supplies a shared white picture and maps pixel rectangles of a picture to coordinates on its
 * page.
 */
#include "engine/render/draw_util.h"

#include <algorithm>
#include <cmath>

namespace eng {

Texture* whiteTexture() {
    static Ptr<Texture> t = Texture::fromPixels(2, 2, std::vector<uint8_t>(16, 255), "<white>");
    return t.get();
}

Texture::UV subUV(const Texture& tex, const Rect& px) {
    const Texture::UV& base = tex.uv();
    float w = float(tex.width()), h = float(tex.height());
    // A 64-pixel-wide picture at u 0.5..0.75 puts pixel 32 at 0.625.
    float du = base.u1 - base.u0, dv = base.v1 - base.v0;
    return {base.u0 + du * px.minX() / w, base.v0 + dv * px.minY() / h, base.u0 + du * px.maxX() / w,
            base.v0 + dv * px.maxY() / h};
}

}  // namespace eng
