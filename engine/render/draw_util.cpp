/*
 * Builds the vertices, quads and texture coordinates used to draw a node's picture. makeQuad takes
 * its colour from tintedVertex, so both premultiply in the same way.
 */
#include "engine/render/draw_util.h"

#include <algorithm>
#include <cmath>

namespace eng {

Vertex tintedVertex(Color3B c, float opacity) {
    // Rounds alpha first, then scales the channels by that byte, rounding down: 100 at opacity 0.5
    // gives alpha 128 and channel 50.
    uint8_t a = uint8_t(std::clamp(opacity, 0.f, 1.f) * 255 + 0.5f);
    return {0, 0, 0, 0, uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), a};
}

Quad makeQuad(const Affine& m, const Rect& r, const Texture::UV& uv, Color3B c, float opacity) {
    const Vertex t = tintedVertex(c, opacity);
    // Each corner is transformed separately, so rotation and skew are kept.
    Vec2 p0 = m.apply({r.minX(), r.minY()}), p1 = m.apply({r.maxX(), r.minY()});
    Vec2 p2 = m.apply({r.minX(), r.maxY()}), p3 = m.apply({r.maxX(), r.maxY()});
    // v runs down the picture: the bottom edge of the quad takes v1.
    return Quad{{{p0.x, p0.y, uv.u0, uv.v1, t.r, t.g, t.b, t.a},
                 {p1.x, p1.y, uv.u1, uv.v1, t.r, t.g, t.b, t.a},
                 {p2.x, p2.y, uv.u0, uv.v0, t.r, t.g, t.b, t.a},
                 {p3.x, p3.y, uv.u1, uv.v0, t.r, t.g, t.b, t.a}}};
}

Texture* whiteTexture() {
    // Built on the first call and owned by the static; callers share the pointer.
    static Ptr<Texture> t = Texture::fromPixels(2, 2, std::vector<uint8_t>(16, 255), "<white>");
    return t.get();
}

Texture::UV subUV(const Texture& tex, const Rect& px) {
    const Texture::UV& base = tex.uv();
    float w = float(tex.width()), h = float(tex.height());
    float du = base.u1 - base.u0, dv = base.v1 - base.v0;
    // With u running from 0.5 to 1 across 64 pixels, pixels 16 to 32 give 0.625 to 0.75.
    return {base.u0 + du * px.minX() / w, base.v0 + dv * px.minY() / h, base.u0 + du * px.maxX() / w,
            base.v0 + dv * px.maxY() / h};
}

}  // namespace eng
