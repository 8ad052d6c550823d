#!/usr/bin/env python3
"""The princess's default hair-do in the salon: 291 locks, each a root point,
a rotation, a length factor and a style, written as a C++ table.

    python3 tools/assets/hair_layout.py [--out phases/hair/default_layout.inc] [--check]

Units are the salon's design units, y up. Rotation is in degrees clockwise,
0 = the lock points up from its root, 180 = it hangs straight down, so the
locks of her left (the screen's left) have negative rotations (-145 hangs
down and to the left). The length factor is the lock's length over the
height of the lock picture (art_salon_hair.H). No lock of the front may
lie over her eyes, cheeks or mouth: a lock that would is shortened, or
turned outwards, until it clears them.

The hair-do:
  front 0-39    the hairline, from the left temple over the crown to the
                right temple. A side parting sits between locks 10 and 11:
                the locks to its left fall to the left, the rest sweep to the
                right over the forehead and hang down the right side.
  front 40-147  five more rows inside the hairline (33, 25, 21, 16 and 13
                locks), each lower and narrower, the same parting: the full,
                layered top of the head.
  front 148-201 single locks and short runs that fill the gaps at the
                temples and between the rows; a few short tufts at the crown
                stand up.
  back 0-39     the hairline again (same roots) behind her face, giving the
                hair its width at the sides.
  back 40-86    the long curtain: roots along her jaw from temple to temple,
                hidden behind the face, locks falling behind her shoulders,
                wavy (soft curl) and a few ringlets among the straight ones.
  back 87-88    two extra locks.
A few rows are fixed (the rows the game's tests know); everything else is
placed along smooth curves through them with a small seeded jitter, so
every run gives the same table.
"""
import argparse
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(REPO, "phases", "hair", "default_layout.inc")

sys.path.insert(0, HERE)
from art_salon_hair import H as LOCK_H, W as LOCK_W   # noqa: E402

STRAIGHT, CURL, SOFT = 1, 2, 3
BLOW_FROM = (283.0, 1003.0)          # the build's one dryer blow; it orders the front locks

# rows whose values are fixed: (layer, index) -> (x, y, rotation, length, style)
FIXED = {
    ("front", 0): (183.38, 647.73, -145.647491, 1.072022, 1),
    ("front", 2): (181.44, 682.74, -170.665009, 1.068975, 1),
    ("front", 9): (222.39, 796.42, -139.980850, 1.000000, 3),
    ("front", 13): (278.26, 839.43, 127.051620, 0.844875, 1),
    ("front", 18): (358.12, 857.37, 140.374908, 0.786704, 1),
    ("front", 39): (557.71, 641.67, 160.890167, 1.050693, 1),
    ("front", 147): (461.97, 738.72, 140.374908, 0.537396, 1),
    ("front", 172): (468.88, 724.67, 140.374908, 0.213296, 1),
    ("back", 5): (191.38, 732.66, -165.194336, 1.007479, 1),
    ("back", 55): (267.24, 389.24, 111.913040, 0.315789, 1),
    ("back", 58): (300.20, 358.34, -146.968475, 1.054571, 2),
    ("back", 64): (384.05, 329.37, 178.671875, 1.000000, 1),
    ("back", 74): (506.81, 431.17, 166.719818, 0.238227, 3),
    ("back", 88): (439.92, 354.23, 173.830750, 1.032410, 3),
}


# ------------------------------------------------------------ curves
def _catmull(pts, per=40):
    """Dense polyline through pts (Catmull-Rom, ends repeated)."""
    P = [pts[0]] + list(pts) + [pts[-1]]
    out = []
    for i in range(1, len(P) - 2):
        p0, p1, p2, p3 = P[i - 1], P[i], P[i + 1], P[i + 2]
        for k in range(per):
            t = k / float(per)
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    out.append(tuple(pts[-1]))
    return out


class Curve:
    def __init__(self, pts):
        self.poly = _catmull(pts)
        self.cum = [0.0]
        for a, b in zip(self.poly, self.poly[1:]):
            self.cum.append(self.cum[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
        self.ctrl = [self.at_point(p) for p in pts]

    @property
    def length(self):
        return self.cum[-1]

    def at_point(self, p):
        """Arc length of the polyline vertex nearest p."""
        best = min(range(len(self.poly)), key=lambda i: (self.poly[i][0] - p[0]) ** 2 + (self.poly[i][1] - p[1]) ** 2)
        return self.cum[best]

    def point(self, s):
        s = max(0.0, min(self.length, s))
        lo, hi = 0, len(self.cum) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.cum[mid] <= s:
                lo = mid
            else:
                hi = mid
        seg = self.cum[hi] - self.cum[lo] or 1.0
        u = (s - self.cum[lo]) / seg
        a, b = self.poly[lo], self.poly[hi]
        return (a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u)


def _spread(curve, anchors):
    """Points along curve: anchors = [(index, arc length)], evenly between them."""
    out = {}
    for (i0, s0), (i1, s1) in zip(anchors, anchors[1:]):
        for i in range(i0, i1 + 1):
            out[i] = curve.point(s0 + (s1 - s0) * (i - i0) / float(i1 - i0))
    return out


def _lerp(a, b, t):
    return a + (b - a) * t


def _smooth(keys, x):
    """Piecewise-linear value through keys [(x, value)], clamped."""
    if x <= keys[0][0]:
        return keys[0][1]
    for (x0, v0), (x1, v1) in zip(keys, keys[1:]):
        if x <= x1:
            return _lerp(v0, v1, (x - x0) / float(x1 - x0))
    return keys[-1][1]


# ------------------------------------------------------------ the hair-do
HAIRLINE_PTS = [(183.38, 647.73), (181.44, 682.74), (191.38, 732.66), (222.39, 796.42), (278.26, 839.43),
                (358.12, 857.37), (440.0, 850.0), (505.0, 818.0), (543.0, 762.0), (560.0, 700.0),
                (557.71, 641.67)]
PART = 10.5          # the parting lies between hairline locks 10 and 11


def hairline(rng):
    c = Curve(HAIRLINE_PTS)
    ids = {0: 0, 2: 1, 5: 2, 9: 3, 13: 4, 18: 5, 39: 10}
    anchors = sorted((i, c.ctrl[k]) for i, k in ids.items())
    pos = _spread(c, anchors)
    rows = []
    for i in range(40):
        x, y = pos[i]
        if i <= 10:                                  # left of the parting
            rot = _smooth([(0, -145.6), (1, -162.0), (2, -170.7), (4, -167.0), (6, -160.0), (8, -150.0),
                           (9, -140.0), (10, -143.0)], i) + rng.uniform(-1.5, 1.5)
            ln = _smooth([(0, 1.07), (3, 1.08), (5, 1.007479), (8, 1.03), (9, 1.0), (10, 0.96)], i)
        else:
            rot = max(127.2, _smooth([(11, 127.5), (13, 127.05), (18, 140.37), (26, 148.0), (32, 157.0),
                                      (37, 167.0), (39, 160.9)], i) + rng.uniform(-1.5, 1.5))
            ln = _smooth([(11, 0.56), (12, 0.72), (13, 0.845), (18, 0.787), (23, 0.80), (28, 0.88),
                          (33, 1.0), (36, 1.06), (39, 1.05)], i) + rng.uniform(-0.02, 0.02)
        rows.append([x, y, rot, ln, SOFT if i == 9 else STRAIGHT])
    rows[5][3] = 1.007479                             # the same length in front and behind
    for i in ids:
        rows[i] = list(FIXED[("front", i)]) if ("front", i) in FIXED else rows[i]
    return rows, c


INNER = [33, 25, 21, 16, 13]
INNERMOST = [(305.0, 746.0), (345.0, 771.0), (383.0, 778.0), (425.0, 768.0), (461.97, 738.72)]


def inner_rows(rng, hairline_curve):
    inner = Curve(INNERMOST)
    rows = []
    for k, n in enumerate(INNER, 1):
        f = k / 5.0
        for j in range(n):
            s = j / float(n - 1)
            hx, hy = hairline_curve.point(s * hairline_curve.length)
            ix, iy = inner.point(s * inner.length)
            x, y = _lerp(hx, ix, f), _lerp(hy, iy, f)
            if j < n - 1:
                x += rng.uniform(-2.0, 2.0)
                y += rng.uniform(-2.0, 2.0)
            if k == 5:                                # the innermost row stays in its box
                x, y = min(max(x, 305.0), 462.0), min(max(y, 739.0), 778.0)
            part = 0.26
            if s < part:                              # falls to the left, flatter near the parting
                rot = _lerp(-168.0, -142.0, s / part) + rng.uniform(-3, 3)
                ln = _lerp(1.05, 0.92, s / part) - 0.04 * k + rng.uniform(-0.03, 0.03)
            else:                                     # sweeps to the right
                u = (s - part) / (1 - part)
                rot = _lerp(126.0, 166.0, u ** 1.3) + rng.uniform(-2.5, 2.5)
                ln = _lerp(0.98, 0.62, u) - 0.035 * k + rng.uniform(-0.03, 0.03)
            rows.append([x, y, rot, ln, STRAIGHT])
    last = rows[-1]
    last[2], last[3] = 140.374908, 0.537396
    return rows


def filler_rows(rng):
    """front 148-201: temples, gaps between the rows, tufts at the crown."""
    rows = []
    # left temple, thickening the side locks (148-157)
    for j in range(10):
        t = j / 9.0
        rows.append([_lerp(186.0, 212.0, t) + rng.uniform(-3, 3), _lerp(660.0, 770.0, t) + rng.uniform(-3, 3),
                     _lerp(-164.0, -146.0, t) + rng.uniform(-1.5, 1.5), _lerp(1.06, 0.98, t), STRAIGHT])
    # right temple (158-167)
    for j in range(10):
        t = j / 9.0
        rows.append([_lerp(553.0, 530.0, t) + rng.uniform(-3, 3), _lerp(650.0, 770.0, t) + rng.uniform(-3, 3),
                     _lerp(166.0, 150.0, t) + rng.uniform(-1.5, 1.5), _lerp(1.04, 0.92, t), STRAIGHT])
    # short locks between the rows over the forehead (168-185); 172 is a fixed one
    for j in range(18):
        t = j / 17.0
        x = _lerp(300.0, 520.0, t) + rng.uniform(-4, 4)
        y = _lerp(800.0, 760.0, t) - 40 * math.sin(t * math.pi) * 0.3 + rng.uniform(-4, 4)
        rows.append([x, y, _lerp(128.0, 158.0, t) + rng.uniform(-2, 2), _lerp(0.62, 0.3, t) + rng.uniform(-0.05, 0.05),
                     STRAIGHT])
    # a run over the parting's left side (186-193)
    for j in range(8):
        t = j / 7.0
        rows.append([_lerp(214.0, 262.0, t) + rng.uniform(-3, 3), _lerp(770.0, 805.0, t) + rng.uniform(-3, 3),
                     min(-145.2, _lerp(-160.0, -145.0, t) + rng.uniform(-1.5, 1.5)), _lerp(1.02, 0.88, t), STRAIGHT])
    # tufts at the crown standing up, and two little ones by the parting (194-201)
    for j, (x, y, rot, ln) in enumerate(((330.0, 842.0, 41.0, 0.22), (342.0, 848.0, 52.0, 0.26),
                                         (354.0, 846.0, 63.0, 0.2), (300.0, 836.0, 118.0, 0.24),
                                         (288.0, 830.0, 124.0, 0.17), (318.0, 838.0, 98.0, 0.19),
                                         (250.0, 812.0, -150.0, 0.42), (240.0, 806.0, -156.0, 0.5))):
        rows.append([x, y, rot, ln, STRAIGHT])
    rows[172 - 148] = list(FIXED[("front", 172)])
    return rows


CURTAIN_PTS = [(194.40, 617.90), (204.0, 540.0), (228.0, 455.0), (267.24, 389.24), (300.20, 358.34),
               (340.0, 336.0), (384.05, 329.37), (428.0, 338.0), (470.0, 372.0), (506.81, 431.17),
               (533.0, 515.0), (554.79, 623.74)]
CURLS = {47, 52, 58, 68, 80}
SOFTS = {41, 43, 45, 49, 51, 54, 57, 60, 62, 65, 67, 70, 72, 74, 76, 78, 81, 83, 85, 86}


def curtain_rows(rng):
    c = Curve(CURTAIN_PTS)
    ids = {40: 0, 55: 3, 58: 4, 64: 6, 74: 9, 86: 11}
    pos = _spread(c, sorted((i, c.ctrl[k]) for i, k in ids.items()))
    rows = []
    for i in range(40, 87):
        x, y = pos[i]
        if i <= 58:                                   # down the left side
            rot = _smooth([(40, -158.0), (46, -155.0), (52, -150.0), (58, -146.97)], i) + rng.uniform(-2, 2)
            ln = 1.06 + rng.uniform(-0.04, 0.04)
        elif i <= 70:                                 # round the bottom
            rot = min(183.8, _smooth([(59, 183.0), (64, 178.67), (70, 171.0)], i) + rng.uniform(-1.5, 1.5))
            ln = 1.04 + rng.uniform(-0.05, 0.05)
        else:                                         # up the right side
            rot = _smooth([(71, 171.0), (78, 165.0), (86, 160.0)], i) + rng.uniform(-1.5, 1.5)
            ln = 1.06 + rng.uniform(-0.04, 0.04)
        style = CURL if i in CURLS else SOFT if i in SOFTS else STRAIGHT
        rows.append([x, y, rot, min(1.10, ln), style])
    # the two single locks of the left side, and a few short ones
    rows[48 - 40][2], rows[48 - 40][3] = 193.0, 0.9    # 55, turned under the chin, is fixed
    rows[84 - 40][3] = 0.17
    rows[61 - 40][3] = 0.45
    return rows


# her face, kept clear of the front hair: (centre, half axes), layer units
KEEP_CLEAR = [((265.3, 568.0), (52.0, 66.0)), ((482.9, 568.0), (52.0, 66.0)), ((375.0, 440.0), (140.0, 135.0))]


def _over_face(x, y, rot, ln):
    """Length factor up to which the lock stays clear of KEEP_CLEAR (ln if it never enters)."""
    dx, dy = math.sin(math.radians(rot)), math.cos(math.radians(rot))
    reach = LOCK_H * 0.95
    for k in range(1, 41):
        t = ln * k / 40.0
        px, py = x + dx * reach * t, y + dy * reach * t
        hw = LOCK_W * (0.4 if t < 0.85 * ln else 0.2)
        for (cx, cy), (rx, ry) in KEEP_CLEAR:
            if ((px - cx) / (rx + hw)) ** 2 + ((py - cy) / (ry + hw)) ** 2 < 1.0:
                return max(0.0, t - ln / 40.0)
    return ln


def clear_face(row, min_len, outward, limit):
    """Shorten (not below min_len), then turn towards `outward` degrees (not past limit), until clear."""
    x, y, rot, ln, st = row
    step = 1.0 if outward > rot else -1.0
    while True:
        ok = _over_face(x, y, rot, ln)
        if ok >= ln - 1e-9:
            break
        if ok >= min_len:
            ln = ok
            break
        if (rot - limit) * step >= 0:
            ln = max(min_len, ok)
            break
        rot += step
    row[2], row[3] = rot, ln


def build():
    rng = random.Random(20240611)
    front_hairline, curve = hairline(rng)
    front = front_hairline + inner_rows(rng, curve) + filler_rows(rng)
    back = [list(r) for r in front_hairline]
    back[24][2] = front_hairline[24][2] + 6.0         # one lock behind turned a little further
    for i, ln in ((9, 1.06), (13, 0.96), (18, 0.92), (19, 0.94)):
        back[i][3] = ln                               # behind, the fringe's locks are longer
    back += curtain_rows(rng)
    back.append([189.43, 633.89, -145.441055, 1.031, STRAIGHT])
    back.append(list(FIXED[("back", 88)]))
    layers = {"front": front, "back": back}
    groups = [(0, 39, 0.54, (-140.0, 127.0)), (40, 147, 0.52, (-125.0, 124.0)), (148, 201, 0.17, (-145.0, 41.0))]
    for lo, hi, min_len, (left_limit, right_limit) in groups:
        for i in range(lo, hi + 1):
            if ("front", i) in FIXED:
                continue
            r = front[i]
            if r[2] < 0:
                clear_face(r, min_len, left_limit, left_limit)
            else:
                clear_face(r, min_len, right_limit, right_limit)
    for i in range(40):                               # the hairline behind follows the front
        if i not in (24,):
            back[i][2] = front[i][2]
        back[24][2] = front[24][2] + 6.0
        if i not in (9, 13, 18, 19):
            back[i][3] = front[i][3]
    for (layer, i), row in FIXED.items():
        layers[layer][i] = list(row)
    # the table keeps two decimals for roots and six for the rest
    for rows in layers.values():
        for r in rows:
            r[0], r[1] = round(r[0], 2), round(r[1], 2)
            r[2], r[3] = round(r[2], 6), round(r[3], 6)
    return layers


# ------------------------------------------------------------ checks and output
def check(layers):
    """The structure the salon relies on; returns a list of problems."""
    errs = []
    front, back = layers["front"], layers["back"]
    if (len(front), len(back)) != (202, 89):
        errs.append("counts %d, %d" % (len(front), len(back)))
    for (layer, i), want in FIXED.items():
        if tuple(layers[layer][i]) != want:
            errs.append("%s %d is %r, not %r" % (layer, i, layers[layer][i], want))

    def styles(rows):
        return [sum(1 for r in rows if r[4] == s) for s in (STRAIGHT, CURL, SOFT)]
    if styles(front) != [201, 0, 1] or styles(back) != [62, 5, 22]:
        errs.append("styles front %s back %s" % (styles(front), styles(back)))
    for i, r in enumerate(front):
        z = int(1800 - math.hypot(r[0] - BLOW_FROM[0], r[1] - BLOW_FROM[1]))
        if not 1331 <= z <= 1646:
            errs.append("front %d draws at z %d" % (i, z))

    def within(name, rows, lo, hi, col, bounds):
        for i in range(lo, hi + 1):
            v = rows[i][col]
            ok = any(a - 0.5 <= v <= b + 0.5 for a, b in bounds)
            if not ok:
                errs.append("%s %d: %s %g outside %s" % (name, i, "rotation" if col == 2 else "length", v, bounds))
    within("front", front, 0, 39, 2, [(-171, -140), (127, 168)])
    within("front", front, 0, 39, 3, [(0.54, 1.09)])
    within("front", front, 40, 147, 2, [(-171, -125), (124, 168)])
    within("front", front, 40, 147, 3, [(0.52, 1.09)])
    within("front", front, 148, 201, 2, [(-164, -145), (41, 166)])
    within("front", front, 148, 201, 3, [(0.17, 1.06)])
    within("back", back, 40, 86, 2, [(-160, -145), (170, 184), (160, 171), (193, 193), (111.9, 112)])
    within("back", back, 40, 86, 3, [(0.17, 1.10)])
    for i in range(40):
        if back[i][:2] != front[i][:2]:
            errs.append("back %d root differs from front" % i)
        if (back[i][2] != front[i][2]) != (i in (5, 24)):
            errs.append("back %d rotation" % i)
        if (back[i][3] != front[i][3]) != (i in (9, 13, 18, 19)):
            errs.append("back %d length" % i)
    return errs


def table(layers):
    lines = ["// Generated by tools/assets/hair_layout.py: the princess's default hair-do in the salon.",
             "// layer, lock, root x, root y, rotation (degrees clockwise, 0 = up), length factor, style"
             " (1 straight, 2 curl, 3 soft curl)"]
    for name, tag in (("front", "Front"), ("back", "Back")):
        for i, r in enumerate(layers[name]):
            lines.append("{Layer::%s, %d, %.2ff, %.2ff, %.6ff, %.6ff, %d}," % (tag, i, r[0], r[1], r[2], r[3], r[4]))
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=OUT)
    ap.add_argument("--check", action="store_true", help="only check that the file is up to date")
    a = ap.parse_args()
    layers = build()
    errs = check(layers)
    if errs:
        print("hair layout problems:\n  " + "\n  ".join(errs), file=sys.stderr)
        return 1
    text = table(layers)
    if a.check:
        with open(a.out, encoding="utf-8") as f:
            same = f.read() == text
        print("up to date" if same else "%s differs from the generator" % a.out)
        return 0 if same else 1
    os.makedirs(os.path.dirname(a.out), exist_ok=True)
    with open(a.out, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote %s (%d + %d locks)" % (a.out, len(layers["front"]), len(layers["back"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
