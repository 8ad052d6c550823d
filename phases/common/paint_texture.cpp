/*
 * Draws nodes into a render texture and stamps along a path in it; eraseAlong leaves the stamp's
 * blend as it finds it, so the caller sets kErase beforehand.
 */
#include "phases/common/paint_texture.h"

#include <cmath>

#include "engine/base/random.h"

using namespace eng;

namespace paint {

void snapshot(RenderTexture* rt, const std::vector<Node*>& nodes) {
    if (!rt) return;
    rt->begin();
    for (Node* n : nodes)
        if (n) rt->drawNodeLocal(n);
    rt->end();
}

int eraseAlong(RenderTexture* rt, Sprite* stamp, Vec2 from, Vec2 to, Vec2 offset) {
    if (!rt || !stamp) return 0;
    float d = from.distance(to);
    if (!(d > 1)) return 0;
    int n = int(d);
    rt->begin();
    for (int i = 0; i < n; ++i) {
        // Dividing by d, not n, keeps the steps one unit long: a way of 3.5 gives stamps at 0, 1
        // and 2.
        float t = float(i) / d;
        Vec2 q{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        stamp->setPosition(q + offset);
        stamp->setRotation(float(effectsRand32() % 360));
        stamp->setVisible(true);
        rt->drawNodeLocal(stamp);
        stamp->setVisible(false);
    }
    rt->end();
    return n;
}

}  // namespace paint
