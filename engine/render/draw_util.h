// Turning a node's picture into quads for the renderer.
#pragma once
#include "engine/render/renderer.h"

namespace eng {

// A quad covering local rectangle `r`, textured with the region `uv` of `tex`'s page,
// tinted by colour and opacity (0..1), premultiplied.
Quad makeQuad(const Affine& world, const Rect& r, const Texture::UV& uv, Color3B color, float opacity);

// A vertex at the origin carrying colour and opacity (0..1) as a premultiplied tint.
Vertex tintedVertex(Color3B color, float opacity);

// A plain white picture for solid fills.
Texture* whiteTexture();

// Sub-rectangle of a picture (in its pixels, top-left origin) as page coordinates.
Texture::UV subUV(const Texture& tex, const Rect& pixels);

}  // namespace eng
