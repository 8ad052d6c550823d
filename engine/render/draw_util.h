// Turning a node's picture into quads for the renderer.
#pragma once
#include <algorithm>

#include "engine/render/renderer.h"

namespace eng {

// A vertex at the origin carrying colour and opacity (0..1) as a premultiplied tint.
// Inline: every sprite of every frame makes one.
inline Vertex tintedVertex(Color3B c, float opacity) {
    uint8_t a = uint8_t(std::clamp(opacity, 0.f, 1.f) * 255 + 0.5f);
    return {0, 0, 0, 0, uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), a};
}

// A quad covering local rectangle `r`, textured with the region `uv` of `tex`'s page,
// tinted by colour and opacity (0..1), premultiplied.
inline Quad makeQuad(const Affine& m, const Rect& r, const Texture::UV& uv, Color3B c, float opacity) {
    Quad q;
    writeRectQuad(q, m, r, uv, tintedVertex(c, opacity));
    return q;
}

// A plain white picture for solid fills.
Texture* whiteTexture();

// Sub-rectangle of a picture (in its pixels, top-left origin) as page coordinates.
Texture::UV subUV(const Texture& tex, const Rect& pixels);

}  // namespace eng
