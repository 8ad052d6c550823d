// The window's held draws, culled before they go to the GPU: every pixel that a
// later draw covers with a fully opaque picture would be painted over anyway, so
// quads wholly under such rectangles are left out and big rectangular quads are
// cut round them. Cuts fall on pixel edges, so each pixel left is drawn exactly as
// it would have been.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gl/gl_atlas.h"
#include "platform/gl/gl_renderer.h"

namespace plat {

GlRenderer::PixelRect GlRenderer::intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {

struct Box {  // window pixels, origin bottom-left
    float x0, y0, x1, y1;
    float area() const { return std::max(0.f, x1 - x0) * std::max(0.f, y1 - y0); }
};
struct Cover {  // whole pixels a fully opaque draw paints
    int x0, y0, x1, y1;
    bool holds(const Box& b) const {
        return float(x0) <= b.x0 && b.x1 <= float(x1) && float(y0) <= b.y0 && b.y1 <= float(y1);
    }
    float overlap(const Box& b) const {
        return Box{std::max(b.x0, float(x0)), std::max(b.y0, float(y0)), std::min(b.x1, float(x1)),
                   std::min(b.y1, float(y1))}
            .area();
    }
};

// Design units to window pixels under a held draw's viewport and projection.
struct Mapping {
    float sx, sy, ox, oy;
    Mapping(const int vp[4], const float proj[4])
        : sx(proj[0] * 0.5f * float(vp[2])), sy(proj[1] * 0.5f * float(vp[3])),
          ox(float(vp[0]) + (proj[2] + 1) * 0.5f * float(vp[2])), oy(float(vp[1]) + (proj[3] + 1) * 0.5f * float(vp[3])) {}
    float x(float dx) const { return ox + dx * sx; }
    float y(float dy) const { return oy + dy * sy; }
};

// A sprite's rectangle, unrotated: corners bottom-left, bottom-right, top-left,
// top-right with the picture's rows and columns along the window's.
bool upright(const eng::Quad& q) {
    const eng::Vertex* v = q.v;
    return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x && v[0].v == v[1].v &&
           v[2].v == v[3].v && v[0].u == v[2].u && v[1].u == v[3].u && v[0].x != v[1].x && v[0].y != v[2].y;
}

bool oneColour(const eng::Quad& q) {
    for (int i = 1; i < 4; ++i)
        if (q.v[i].r != q.v[0].r || q.v[i].g != q.v[0].g || q.v[i].b != q.v[0].b || q.v[i].a != q.v[0].a)
            return false;
    return true;
}

Box boundsOf(const eng::Quad& q, const Mapping& m) {
    Box b{m.x(q.v[0].x), m.y(q.v[0].y), m.x(q.v[0].x), m.y(q.v[0].y)};
    for (int i = 1; i < 4; ++i) {
        float x = m.x(q.v[i].x), y = m.y(q.v[i].y);
        b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
    }
    return b;
}

Box clipTo(const Box& b, const Box& r) {
    return {std::max(b.x0, r.x0), std::max(b.y0, r.y0), std::min(b.x1, r.x1), std::min(b.y1, r.y1)};
}

// The pixels whose centres lie inside [a, b] by a margin (a rasterizer's own rule
// at an exact edge is left alone).
void pixelsInside(float a, float b, int& first, int& end) {
    constexpr float kMargin = 0.01f;
    first = int(std::floor(a - 0.5f + kMargin)) + 1;
    end = int(std::ceil(b - 0.5f - kMargin));
}

// Piece [px0, px1] x [py0, py1] (pixels) of an upright quad, its corners and
// picture coordinates taken along the quad's own edges.
eng::Quad pieceOf(const eng::Quad& q, const Mapping& m, const Box& p) {
    const eng::Vertex& a = q.v[0];
    const float ax = m.x(a.x), ay = m.y(a.y);
    const float wx = m.x(q.v[1].x) - ax, hy = m.y(q.v[2].y) - ay;
    auto corner = [&](float px, float py) {
        float s = (px - ax) / wx, t = (py - ay) / hy;
        eng::Vertex v = a;
        v.x = a.x + s * (q.v[1].x - a.x);
        v.y = a.y + t * (q.v[2].y - a.y);
        v.u = a.u + s * (q.v[1].u - a.u);
        v.v = a.v + t * (q.v[2].v - a.v);
        return v;
    };
    return eng::Quad{{corner(p.x0, p.y0), corner(p.x1, p.y0), corner(p.x0, p.y1), corner(p.x1, p.y1)}};
}

// Window pixels as x = ax u + cx, y = ey v + fy: a quad of an unturned picture.
struct AxisMap {
    float ax = 0, cx = 0, ey = 0, fy = 0;
    bool same(const AxisMap& o) const {
        auto close = [](float a, float b) { return std::fabs(a - b) <= 1e-3f * std::max(1.f, std::fabs(a)); };
        return close(ax, o.ax) && close(cx, o.cx) && close(ey, o.ey) && close(fy, o.fy);
    }
};

bool axisMapOf(const eng::Quad& q, const Mapping& m, AxisMap& out) {
    // Fitted on the corners farthest apart along each axis, checked on all four.
    int iu = 1, iv = 1;
    for (int i = 2; i < 4; ++i) {
        if (std::fabs(q.v[i].u - q.v[0].u) > std::fabs(q.v[iu].u - q.v[0].u)) iu = i;
        if (std::fabs(q.v[i].v - q.v[0].v) > std::fabs(q.v[iv].v - q.v[0].v)) iv = i;
    }
    const float du = q.v[iu].u - q.v[0].u, dv = q.v[iv].v - q.v[0].v;
    if (du == 0 || dv == 0) return false;
    out.ax = (m.x(q.v[iu].x) - m.x(q.v[0].x)) / du;
    out.cx = m.x(q.v[0].x) - out.ax * q.v[0].u;
    out.ey = (m.y(q.v[iv].y) - m.y(q.v[0].y)) / dv;
    out.fy = m.y(q.v[0].y) - out.ey * q.v[0].v;
    constexpr float kFit = 0.01f;  // pixels
    for (const eng::Vertex& v : q.v)
        if (std::fabs(out.ax * v.u + out.cx - m.x(v.x)) > kFit || std::fabs(out.ey * v.v + out.fy - m.y(v.y)) > kFit)
            return false;
    return true;
}

// The whole pixels a picture paints fully opaque under `map`, within `within`
// (the quad's own box, when it shows only part of the picture) and the clip.
bool coverOf(const eng::Texture* pic, const AxisMap& map, const Box* within, const Box& clip, Cover& out) {
    if (!pic) return false;
    const eng::Texture::Coverage& cov = pic->coverage();
    if (!cov.known || cov.opaqueInterior.size.width <= 0 || cov.opaqueInterior.size.height <= 0) return false;
    const eng::Texture::UV at = pic->uv();
    const float w = float(pic->width()), h = float(pic->height());
    const eng::Rect& r = cov.opaqueInterior;
    // Linear filtering mixes in the neighbouring texel within half a texel of the
    // rectangle's edge, unless that edge is the picture's own.
    const float tx0 = r.minX() <= 0 ? 0 : r.minX() + 0.5f, tx1 = r.maxX() >= w ? w : r.maxX() - 0.5f;
    const float ty0 = r.minY() <= 0 ? 0 : r.minY() + 0.5f, ty1 = r.maxY() >= h ? h : r.maxY() - 0.5f;
    const float ua = at.u0 + tx0 / w * (at.u1 - at.u0), ub = at.u0 + tx1 / w * (at.u1 - at.u0);
    const float va = at.v0 + ty0 / h * (at.v1 - at.v0), vb = at.v0 + ty1 / h * (at.v1 - at.v0);
    float x0 = map.ax * ua + map.cx, x1 = map.ax * ub + map.cx;
    float y0 = map.ey * va + map.fy, y1 = map.ey * vb + map.fy;
    Box box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    if (within) box = clipTo(box, *within);
    box = clipTo(box, clip);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return false;
    pixelsInside(box.x0, box.x1, out.x0, out.x1);
    pixelsInside(box.y0, box.y1, out.y0, out.y1);
    return out.x1 > out.x0 && out.y1 > out.y0;
}

// A turned quad (or a strip of an outline) whose picture coordinates follow one
// affine map of window pixels: pieces of it may be drawn as triangles of their own.
struct UvMap {
    float a, b, c, d, e, f;  // u = a x + b y + c, v = d x + e y + f (pixels)
};

bool uvMapOf(const eng::Quad& q, const Mapping& m, UvMap& out) {
    const float x0 = m.x(q.v[0].x), y0 = m.y(q.v[0].y);
    const float x1 = m.x(q.v[1].x) - x0, y1 = m.y(q.v[1].y) - y0;
    const float x2 = m.x(q.v[2].x) - x0, y2 = m.y(q.v[2].y) - y0;
    const float det = x1 * y2 - x2 * y1;
    if (std::fabs(det) < 1e-3f) return false;
    const float u1 = q.v[1].u - q.v[0].u, u2 = q.v[2].u - q.v[0].u;
    const float v1 = q.v[1].v - q.v[0].v, v2 = q.v[2].v - q.v[0].v;
    out.a = (u1 * y2 - u2 * y1) / det, out.b = (x1 * u2 - x2 * u1) / det;
    out.d = (v1 * y2 - v2 * y1) / det, out.e = (x1 * v2 - x2 * v1) / det;
    out.c = q.v[0].u - out.a * x0 - out.b * y0;
    out.f = q.v[0].v - out.d * x0 - out.e * y0;
    // The fourth corner must follow the same map, or the quad's two triangles
    // interpolate differently and pieces of it would not match.
    const float x3 = m.x(q.v[3].x), y3 = m.y(q.v[3].y);
    const float tol = 1e-4f * (std::fabs(u1) + std::fabs(u2) + std::fabs(v1) + std::fabs(v2)) + 1e-6f;
    return std::fabs(out.a * x3 + out.b * y3 + out.c - q.v[3].u) <= tol &&
           std::fabs(out.d * x3 + out.e * y3 + out.f - q.v[3].v) <= tol;
}

using Polygon = std::vector<eng::Vec2>;

// The piece of a convex polygon on one side of x = at (axis 0) or y = at (axis 1).
Polygon clipSide(const Polygon& p, int axis, float at, bool below) {
    Polygon out;
    auto key = [&](const eng::Vec2& v) { return axis == 0 ? v.x : v.y; };
    auto in = [&](const eng::Vec2& v) { return below ? key(v) <= at : key(v) >= at; };
    for (size_t i = 0; i < p.size(); ++i) {
        const eng::Vec2 &a = p[i], &b = p[(i + 1) % p.size()];
        if (in(a)) out.push_back(a);
        if (in(a) != in(b)) {
            const float t = (at - key(a)) / (key(b) - key(a));
            eng::Vec2 v{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            (axis == 0 ? v.x : v.y) = at;  // exactly on the pixel edge
            out.push_back(v);
        }
    }
    return out;
}

float areaOf(const Polygon& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const eng::Vec2 &a = p[i], &b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

bool convex(const Polygon& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const eng::Vec2 &a = p[i], &b = p[(i + 1) % p.size()], &c = p[(i + 2) % p.size()];
        const float z = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (z == 0) continue;
        if (sign == 0) sign = z > 0 ? 1 : -1;
        else if ((z > 0 ? 1 : -1) != sign) return false;
    }
    return sign != 0;
}

// Cuts a turned quad round the cover it overlaps most: the pieces outside it, as
// fans of triangles. False when nothing is worth cutting.
bool cutAround(const eng::Quad& q, const Mapping& m, const std::vector<Cover>& covers, float cutPays,
               std::vector<eng::Quad>& out) {
    const Box box = boundsOf(q, m);
    const Cover* best = nullptr;
    float most = 0;
    for (const Cover& c : covers)
        if (float o = c.overlap(box); o > most) most = o, best = &c;
    if (!best || most < 2 * cutPays) return false;
    UvMap uv;
    if (!uvMapOf(q, m, uv)) return false;
    const Polygon whole{{m.x(q.v[0].x), m.y(q.v[0].y)}, {m.x(q.v[1].x), m.y(q.v[1].y)},
                        {m.x(q.v[3].x), m.y(q.v[3].y)}, {m.x(q.v[2].x), m.y(q.v[2].y)}};
    if (!convex(whole)) return false;
    const Cover& c = *best;
    const Polygon middle = clipSide(clipSide(whole, 0, float(c.x0), false), 0, float(c.x1), true);
    const Polygon pieces[4] = {clipSide(whole, 0, float(c.x0), true), clipSide(whole, 0, float(c.x1), false),
                               clipSide(middle, 1, float(c.y0), true), clipSide(middle, 1, float(c.y1), false)};
    float kept = 0;
    int triangles = 0;
    for (const Polygon& p : pieces)
        if (p.size() >= 3) kept += areaOf(p), triangles += int(p.size()) - 2;
    if (areaOf(whole) - kept < float(triangles) * cutPays / 2) return false;
    const eng::Vertex& tint = q.v[0];
    auto corner = [&](const eng::Vec2& p) {
        eng::Vertex v = tint;
        v.x = (p.x - m.ox) / m.sx, v.y = (p.y - m.oy) / m.sy;
        v.u = uv.a * p.x + uv.b * p.y + uv.c;
        v.v = uv.d * p.x + uv.e * p.y + uv.f;
        return v;
    };
    for (const Polygon& p : pieces) {
        if (p.size() < 3 || areaOf(p) <= 0) continue;
        // A fan from the first corner, two triangles a quad (corners 0 1 2 and 2 1 3).
        for (size_t i = 1; i + 1 < p.size(); i += 2) {
            const eng::Vec2& last = i + 2 < p.size() ? p[i + 2] : p[i + 1];
            out.push_back(eng::Quad{{corner(p[i]), corner(p[i + 1]), corner(p[0]), corner(last)}});
        }
    }
    return true;
}

}  // namespace

// The picture a quad on `page` shows: the page itself, or the atlas picture whose
// place holds the middle of the quad's picture coordinates.
const eng::Texture* GlRenderer::pictureUnder(eng::Texture* page, const eng::Quad& q) {
    if (!isPage(page)) return page->flippedRows ? nullptr : page;
    const float u = 0.5f * (q.v[0].u + q.v[3].u), v = 0.5f * (q.v[0].v + q.v[3].v);
    auto holds = [&](const eng::Texture* m) {
        const eng::Texture::UV& r = m->uv();
        return u >= r.u0 && u <= r.u1 && v >= r.v0 && v <= r.v1;
    };
    if (lastMember_ && lastMember_->page() == page && holds(lastMember_)) return lastMember_;
    for (const auto& pg : pages_) {
        if (pg->tex.get() != page) continue;
        for (eng::Texture* m : pg->members)
            if (holds(m) && !m->flippedRows) return lastMember_ = m;
    }
    return nullptr;
}

void GlRenderer::cullHeld() {
    // Covers smaller than this hide too little to pay for the tests against them.
    constexpr float kMinCover = 1024;
    constexpr size_t kMaxCovers = 32, kMaxPieces = 16;
    // A cut adds triangles: it must save the fill a triangle costs on this driver.
    const float cutPays = 2 * outlinePixelsPerTriangle();
    std::vector<Cover> covers;
    culled_.clear();
    std::vector<Box> pieces;
    std::vector<std::pair<float, const Cover*>> byOverlap;
    auto hidden = [&](const Box& b) {
        Box px{std::floor(b.x0), std::floor(b.y0), std::ceil(b.x1), std::ceil(b.y1)};
        for (const Cover& c : covers)
            if (c.holds(px)) return true;
        return false;
    };
    auto addCover = [&](Cover c) {
        if (c.x1 <= c.x0 || c.y1 <= c.y0 || float(c.x1 - c.x0) * float(c.y1 - c.y0) < kMinCover) return;
        if (covers.size() == kMaxCovers) {
            auto smallest = std::min_element(covers.begin(), covers.end(), [](const Cover& a, const Cover& b) {
                return (a.x1 - a.x0) * (a.y1 - a.y0) < (b.x1 - b.x0) * (b.y1 - b.y0);
            });
            if ((smallest->x1 - smallest->x0) * (smallest->y1 - smallest->y0) >= (c.x1 - c.x0) * (c.y1 - c.y0)) return;
            *smallest = c;
            return;
        }
        covers.push_back(c);
    };
    struct {
        bool on = false, has = false;
        const eng::Texture* pic = nullptr;
        AxisMap map;
        Cover cover;
    } strip;
    auto endStrip = [&] {
        if (strip.on && strip.has) addCover(strip.cover);
        strip.on = strip.has = false;
    };
    for (size_t e = held_.size(); e-- > 0;) {
        Deferred& d = held_[e];
        const Mapping m(d.vp, d.proj);
        PixelRect clip{d.vp[0], d.vp[1], d.vp[2], d.vp[3]};
        if (d.scissor) clip = intersect(clip, *d.scissor);
        const Box clipBox{float(clip.x), float(clip.y), float(clip.x + clip.w), float(clip.y + clip.h)};
        if (!d.page) {  // a clear paints its rectangle whole
            d.hidden = d.clear[3] >= 1 && hidden(clipBox);
            if (d.clear[3] >= 1) addCover({clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
            continue;
        }
        const bool covering = d.bf == eng::kBlendNormal || d.bf == eng::kBlendOpaque;
        const size_t start = culled_.size();
        for (size_t i = d.count; i-- > 0;) {
            const eng::Quad& q = heldQuads_[d.first + i];
            const bool up = upright(q);
            AxisMap map;
            const bool mapped = covering && q.v[0].a == 255 && q.v[1].a == 255 && q.v[2].a == 255 &&
                                q.v[3].a == 255 && axisMapOf(q, m, map);
            const eng::Texture* pic = mapped && !up ? pictureUnder(d.page.get(), q) : nullptr;
            if (strip.on && !(pic && pic == strip.pic && strip.map.same(map))) endStrip();
            const Box b = clipTo(boundsOf(q, m), clipBox);
            if (b.x1 <= b.x0 || b.y1 <= b.y0 || hidden(b)) continue;
            bool cut = false;
            if (up && oneColour(q) && b.area() > cutPays) {
                pieces.assign(1, boundsOf(q, m));
                // The covers hiding most of the quad cut first: the pieces run out
                // long before small covers would all have had their turn.
                byOverlap.clear();
                for (const Cover& c : covers)
                    if (float o = c.overlap(pieces[0]); o >= 3 * cutPays) byOverlap.push_back({o, &c});
                std::sort(byOverlap.begin(), byOverlap.end(),
                          [](const auto& l, const auto& r) { return l.first > r.first; });
                for (const auto& [most, cover] : byOverlap) {
                    const Cover& c = *cover;
                    for (size_t k = pieces.size(); k-- > 0;) {
                        const Box p = pieces[k];
                        const float saved = c.overlap(p);
                        if (saved <= 0 || pieces.size() + 3 > kMaxPieces || saved < 3 * cutPays) continue;
                        pieces.erase(pieces.begin() + long(k));
                        const float cx0 = std::max(p.x0, float(c.x0)), cx1 = std::min(p.x1, float(c.x1));
                        if (float(c.x0) > p.x0) pieces.push_back({p.x0, p.y0, float(c.x0), p.y1});
                        if (float(c.x1) < p.x1) pieces.push_back({float(c.x1), p.y0, p.x1, p.y1});
                        if (float(c.y0) > p.y0) pieces.push_back({cx0, p.y0, cx1, float(c.y0)});
                        if (float(c.y1) < p.y1) pieces.push_back({cx0, float(c.y1), cx1, p.y1});
                        cut = true;
                    }
                }
                if (cut)
                    for (const Box& p : pieces)
                        if (p.x1 > p.x0 && p.y1 > p.y0) culled_.push_back(pieceOf(q, m, p));
            }
            if (!cut && !up && oneColour(q) && b.area() > cutPays) cut = cutAround(q, m, covers, cutPays, culled_);
            if (!cut) culled_.push_back(q);
            // What this quad paints fully opaque hides what was drawn before it. An
            // upright sprite's picture is a quad of its own; a sprite drawn as its
            // outline is a strip of quads that together hold all it shows, so its
            // opaque rectangle hides only what comes before the strip's first quad.
            if (!mapped) continue;
            if (up) {
                Cover c;
                if (b.area() >= kMinCover && coverOf(pictureUnder(d.page.get(), q), map, &b, clipBox, c)) addCover(c);
            } else if (!strip.on) {
                strip.on = true, strip.pic = pic, strip.map = map;
                strip.has = coverOf(pic, map, nullptr, clipBox, strip.cover);
            }
        }
        endStrip();
        std::reverse(culled_.begin() + long(start), culled_.end());
        d.first = start;
        d.count = culled_.size() - start;
    }
    heldQuads_.swap(culled_);
    culled_.clear();
}

void GlRenderer::countFill(eng::Texture* page, const eng::Vertex* verts, size_t n, const PixelRect& clip) {
    const Mapping m(vp_, curProj_);
    const Box clipBox{float(clip.x), float(clip.y), float(clip.x + clip.w), float(clip.y + clip.h)};
    for (size_t i = 0; i < n; ++i) {
        const eng::Quad& q = reinterpret_cast<const eng::Quad*>(verts)[i];
        double& mine = byPicture_[pictureUnder(page, q)];
        if (upright(q)) {
            const double area = clipTo(boundsOf(q, m), clipBox).area();
            filled_ += area, mine += area;
            continue;
        }
        // The two triangles' polygon (corners 0 1 3 2), clipped to the rectangle, in
        // fixed arrays (this runs for every quad of a counted frame): each side may add
        // half as many corners again, 20 at most from four.
        eng::Vec2 bufA[24] = {{m.x(q.v[0].x), m.y(q.v[0].y)}, {m.x(q.v[1].x), m.y(q.v[1].y)},
                             {m.x(q.v[3].x), m.y(q.v[3].y)}, {m.x(q.v[2].x), m.y(q.v[2].y)}};
        eng::Vec2 bufB[24];
        eng::Vec2 *poly = bufA, *next = bufB;
        int count = 4;
        const float edge[4] = {float(clip.x), float(clip.y), float(clip.x + clip.w), float(clip.y + clip.h)};
        for (int side = 0; side < 4 && count > 0; ++side) {
            auto in = [&](const eng::Vec2& p) {
                return side == 0 ? p.x >= edge[0] : side == 1 ? p.y >= edge[1] : side == 2 ? p.x <= edge[2] : p.y <= edge[3];
            };
            int out = 0;
            for (int k = 0; k < count; ++k) {
                const eng::Vec2 &p = poly[k], &r = poly[(k + 1) % count];
                if (in(p)) next[out++] = p;
                if (in(p) != in(r)) {
                    float t = (side % 2 == 0) ? (edge[side] - p.x) / (r.x - p.x) : (edge[side] - p.y) / (r.y - p.y);
                    next[out++] = {p.x + t * (r.x - p.x), p.y + t * (r.y - p.y)};
                }
            }
            std::swap(poly, next);
            count = out;
        }
        double twice = 0;
        for (int k = 0; k < count; ++k) {
            const eng::Vec2 &p = poly[k], &r = poly[(k + 1) % count];
            twice += double(p.x) * r.y - double(r.x) * p.y;
        }
        filled_ += std::fabs(twice) / 2, mine += std::fabs(twice) / 2;
    }
}

}  // namespace plat
