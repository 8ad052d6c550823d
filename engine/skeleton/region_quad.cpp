#include "engine/skeleton/region_quad.h"

#include "engine/skeleton/skeleton_pose.h"

namespace eng {

Corners regionCorners(const RegionAttachment& a, const AtlasRegion& r) {
    // The attachment's width x height is the original picture; the packed pixels
    // cover only part of it when the packer cut away transparent borders.
    float kx = r.origWidth > 0 ? a.width / r.origWidth : 1.f;
    float ky = r.origHeight > 0 ? a.height / r.origHeight : 1.f;
    float x0 = -a.width / 2 + r.offsetX * kx, y0 = -a.height / 2 + r.offsetY * ky;
    float x1 = x0 + r.width * kx, y1 = y0 + r.height * ky;
    Affine m = localTransform(a.x, a.y, a.rotation, a.scaleX, a.scaleY);
    return {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x0, y1}), m.apply({x1, y1})};
}

Corners regionUVs(const AtlasRegion& r, const AtlasPage& page) {
    Texture::UV base;
    float pw = page.width, ph = page.height;
    if (page.texture) {
        base = page.texture->uv();
        if (pw <= 0 || ph <= 0) pw = float(page.texture->width()), ph = float(page.texture->height());
    }
    if (pw <= 0 || ph <= 0) return {};
    // A turned region lies on its side in the page, height x width pixels.
    float w = r.rotated ? r.height : r.width, h = r.rotated ? r.width : r.height;
    auto u = [&](float px) { return base.u0 + (base.u1 - base.u0) * px / pw; };
    auto v = [&](float px) { return base.v0 + (base.v1 - base.v0) * px / ph; };
    float u0 = u(r.x), u1 = u(r.x + w), v0 = v(r.y), v1 = v(r.y + h);
    if (!r.rotated) return {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u0, v0}, Vec2{u1, v0}};
    // Turned a quarter counter-clockwise: the picture's top edge runs up the
    // page rectangle's left side, its bottom-left corner sits bottom-right.
    return {Vec2{u1, v1}, Vec2{u1, v0}, Vec2{u0, v1}, Vec2{u0, v0}};
}

}  // namespace eng
