// Painting through a render texture: a snapshot of parts of the princess drawn
// into the texture over a picture beneath, and an eraser stamp drawn into the
// snapshot along the finger's path so the picture beneath shows through.
#pragma once
#include <initializer_list>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

namespace paint {

// Drawn with this, a stamp takes away colour and opacity from every pixel under
// its rectangle in proportion to the pixel's own opacity: opaque pixels go clear.
constexpr eng::BlendFunc kErase{eng::blend::kZero, eng::blend::kOneMinusDstAlpha};

// Draws the nodes into the texture, in order, each in its parent's space (so the
// texture's space is theirs, whatever the phase layer's squash). Hidden nodes
// leave nothing.
void snapshot(eng::RenderTexture* rt, const std::vector<eng::Node*>& nodes);

// Stamps once per whole unit of the way from `from` towards `to` (i / d of the
// way, i = 0 .. floor(d) - 1): the stamp at each point plus `offset`, turned by
// a whole random degree, shown only while it is drawn. A way of one unit or less
// stamps nothing. The texture is opened once for the whole way. Returns the stamps.
int eraseAlong(eng::RenderTexture* rt, eng::Sprite* stamp, eng::Vec2 from, eng::Vec2 to, eng::Vec2 offset);

}  // namespace paint
