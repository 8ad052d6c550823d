#include "engine/render/outline.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Andrew's monotone chain; collinear points are dropped.
std::vector<Vec2> convexHull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h;
}

// Takes away the edge from c[i] to c[i + 1] by running its two neighbouring
// edges on until they meet. The polygon grows by a triangle; false when the
// neighbours do not meet beyond the edge or meet outside the picture.
bool meetPast(const std::vector<Vec2>& c, size_t i, float w, float h, Vec2& meet, float& added) {
    const size_t n = c.size();
    Vec2 a = c[(i + n - 1) % n], b = c[i], d = c[(i + 1) % n], e = c[(i + 2) % n];
    Vec2 u = b - a, v = d - e;
    float denom = cross(u, v);
    if (std::fabs(denom) < 1e-6f) return false;
    Vec2 diff = d - b;
    float s = cross(diff, v) / denom, t = cross(diff, u) / denom;
    if (s < 0 || t < 0) return false;
    meet = b + u * s;
    constexpr float kEps = 1e-3f;
    if (meet.x < -kEps || meet.y < -kEps || meet.x > w + kEps || meet.y > h + kEps) return false;
    meet.x = std::clamp(meet.x, 0.f, w);
    meet.y = std::clamp(meet.y, 0.f, h);
    added = std::fabs(cross(b, meet, d)) * 0.5f;
    return true;
}

}  // namespace

float polygonArea(const std::vector<Vec2>& c) {
    float twice = 0;
    for (size_t i = 0; i < c.size(); ++i) twice += cross(c[i], c[(i + 1) % c.size()]);
    return std::fabs(twice) * 0.5f;
}

std::vector<Vec2> tightOutline(const uint8_t* rgba, int w, int h, const Rect& visible, float minSaving) {
    if (!rgba || w <= 0 || h <= 0 || visible.size.width <= 0 || visible.size.height <= 0) return {};
    const float fw = float(w), fh = float(h);
    auto at = [&](float x, float y) { return Vec2(std::clamp(x, 0.f, fw), std::clamp(y, 0.f, fh)); };
    // Each row's first and last pixel with alpha, grown by the margin, span the row's part.
    std::vector<Vec2> points;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(w) * 4;
        int x0 = -1, x1 = -1;
        for (int x = 0; x < w; ++x)
            if (row[x * 4 + 3]) {
                if (x0 < 0) x0 = x;
                x1 = x;
            }
        if (x0 < 0) continue;
        const float top = float(y) - 1, bottom = float(y) + 2, left = float(x0) - 1, right = float(x1) + 2;
        for (Vec2 p : {at(left, top), at(left, bottom), at(right, top), at(right, bottom)}) points.push_back(p);
    }
    std::vector<Vec2> corners = convexHull(std::move(points));
    if (corners.size() < 3) return {};

    // Fewer corners by the cheapest merges, keeping the polygons of 8, 6 and 4 corners.
    std::vector<std::vector<Vec2>> kept;
    for (;;) {
        if (corners.size() <= size_t(kOutlineMaxCorners)) {
            std::vector<Vec2> even = corners;
            if (even.size() % 2) even.push_back(even.back());  // a corner twice: one empty triangle
            kept.push_back(std::move(even));
        }
        if (corners.size() <= 4) break;
        size_t best = corners.size();
        Vec2 bestMeet;
        float bestAdded = 0;
        for (size_t i = 0; i < corners.size(); ++i) {
            Vec2 meet;
            float added;
            if (meetPast(corners, i, fw, fh, meet, added) && (best == corners.size() || added < bestAdded))
                best = i, bestMeet = meet, bestAdded = added;
        }
        if (best == corners.size()) break;
        corners[best] = bestMeet;
        corners.erase(corners.begin() + std::ptrdiff_t((best + 1) % corners.size()));
    }
    if (kept.empty()) return {};

    // Each quad past the first must save a few percent of the rectangle to be worth its triangles.
    const float rectArea = visible.size.width * visible.size.height;
    const float perQuad = 0.04f * rectArea;
    size_t choice = 0;
    float bestCost = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        float cost = polygonArea(kept[i]) + perQuad * float(kept[i].size() / 2 - 2);
        if (i == 0 || cost < bestCost) choice = i, bestCost = cost;
    }
    if (rectArea - polygonArea(kept[choice]) < minSaving * rectArea) return {};
    return kept[choice];
}

}  // namespace eng
