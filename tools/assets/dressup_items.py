"""The wardrobe's clothes and accessories, ten of each: dresses, tops,
bottoms, socks, shoes, bracelets and handbags, plus the plain ones she
wears when nothing is chosen (the default dress, top and bottom).

Everything is drawn in the wardrobe's screen coordinates (y down, as she
stands on the finished screen) over the figure whose joints are fixed
below, so any top goes with any bottom, socks and shoes, and a dress
replaces both. Each function takes the outline weight, so the same drawing
serves the worn picture and its thumbnail (drawn smaller, with a heavier
line).
"""
import math

import kit
from kit import PAL, shade, g, path, circle, ellipse, rrect, OUTLINE
import look_items as L

CX = 361.5
NECK_Y0, NECK_Y1, NECK_HW = 240.0, 314.0, 15.0
SHOULDER_Y, SHOULDER_HW = 306.0, 58.0
ARMPIT_Y, ARMPIT_HW = 336.0, 47.0
WAIST_Y, WAIST_HW = 425.0, 33.0
HIP_Y, HIP_HW = 464.0, 44.0
# arm centre lines: shoulder, elbow, wrist, hand (viewer's left, right)
ARM_L = ((306, 316), (288, 398), (258, 484), (252, 500))
ARM_R = ((417, 316), (437, 398), (465, 488), (471, 504))
ARM_W = 24.0
# leg centre lines: hip, knee, ankle; half widths there
LEG_L = ((341, 468), (339, 640), (337, 816))
LEG_R = ((382, 468), (384, 640), (386, 816))
LEG_HW = (24.0, 15.5, 10.5)
FOOT_L, FOOT_R = (329, 838), (394, 838)
FOOT_R_XY = (19.0, 11.5)


def _lerp(a, b, t):
    return a + (b - a) * t


def leg_at(leg, y):
    """(centre x, half width) of a leg at height y."""
    (x0, y0), (x1, y1), (x2, y2) = leg
    h0, h1, h2 = LEG_HW
    if y <= y1:
        t = (y - y0) / (y1 - y0)
        return _lerp(x0, x1, t), _lerp(h0, h1, t)
    t = min(1.0, (y - y1) / (y2 - y1))
    return _lerp(x1, x2, t), _lerp(h1, h2, t)


def leg_d(leg, y_top, y_bot=816.0, n=12):
    left, right = [], []
    for i in range(n + 1):
        y = _lerp(y_top, y_bot, i / float(n))
        x, hw = leg_at(leg, y)
        left.append((x - hw, y))
        right.append((x + hw, y))
    return kit._poly(left + right[::-1])


def foot_d(foot, out):
    x, y = foot
    rx, ry = FOOT_R_XY
    return "M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        x - rx, y, x - rx, y - ry * 1.6, x + rx, y - ry * 1.6, x + rx, y,
        x + rx, y + ry, x - rx, y + ry, x - rx, y)


def arm_d(arm, w):
    pts = [arm[0], arm[1], arm[2]]
    return "M%g,%g Q%g,%g %g,%g" % (pts[0][0], pts[0][1], pts[1][0], pts[1][1], pts[2][0], pts[2][1])


def limb(d, w, fill, lw):
    return (path(d, outline=False, extra='stroke="%s" stroke-width="%g" stroke-linecap="round"' % (OUTLINE, w + 2 * lw)) +
            path(d, outline=False, extra='stroke="%s" stroke-width="%g" stroke-linecap="round"' % (fill, w)))


def torso_d(top=SHOULDER_Y, bottom=HIP_Y, flare=0.0):
    return ("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g L%g,%g L%g,%g L%g,%g C%g,%g %g,%g %g,%g "
            "C%g,%g %g,%g %g,%g Z") % (
        CX - 20, top - 6,
        CX - 40, top - 4, CX - SHOULDER_HW, top, CX - SHOULDER_HW + 6, ARMPIT_Y,
        CX - ARMPIT_HW, ARMPIT_Y + 40, CX - WAIST_HW, WAIST_Y - 20, CX - WAIST_HW, WAIST_Y,
        CX - HIP_HW - flare, bottom, CX + HIP_HW + flare, bottom,
        CX + WAIST_HW, WAIST_Y, CX + WAIST_HW, WAIST_Y - 20, CX + ARMPIT_HW, ARMPIT_Y + 40,
        CX + SHOULDER_HW - 6, ARMPIT_Y, CX + SHOULDER_HW, top, CX + 40, top - 4, CX + 20, top - 6)


# ------------------------------------------------------------------ the figure
def legs(s, lw, top_y=462):
    """Her legs from top_y down and her bare feet."""
    P = L.PRINCESS
    out = [path(leg_d(leg, top_y), fill=P["skin"], w=lw) for leg in (LEG_L, LEG_R)]
    out += [path(foot_d(foot, o), fill=P["skin"], w=lw) for foot, o in ((FOOT_L, -1), (FOOT_R, 1))]
    return out


def figure(s, lw):
    """Her skin from the neck down, in a cream camisole and shorts."""
    P = L.PRINCESS
    skin = s.lin([(0, P["skin"]), (1, P["skin_shade"])])
    out = legs(s, lw)
    out.append(path(torso_d(), fill=skin, w=lw))
    # the neck narrows under the chin and widens into the shoulders
    # (filled whole, outlined along its sides only: it grows out of the shoulders)
    sides = []
    for sx in (-1, 1):
        sides.append("M%g,%g C%g,%g %g,%g %g,%g" % (
            CX + sx * (NECK_HW - 2), NECK_Y0, CX + sx * (NECK_HW - 1), NECK_Y0 + 40,
            CX + sx * (NECK_HW + 2), NECK_Y1 - 16, CX + sx * (NECK_HW + 12), NECK_Y1))
    neck = "%s L%g,%g C%g,%g %g,%g %g,%g Z" % (
        sides[0], CX + NECK_HW + 12, NECK_Y1, CX + NECK_HW + 2, NECK_Y1 - 16, CX + NECK_HW - 1, NECK_Y0 + 40,
        CX + NECK_HW - 2, NECK_Y0)
    out.append(path(neck, fill=P["skin"], outline=False))
    out.append(path(" ".join(sides), fill="none", w=lw))
    out.append(ellipse(CX, 268, 13, 7, P["skin_shade"], outline=False, extra='opacity="0.7"'))
    # collarbones, as lightly as her face's nose
    out.append(path("M%g,%g Q%g,%g %g,%g M%g,%g Q%g,%g %g,%g" % (
        CX - 8, NECK_Y1 + 6, CX - 22, NECK_Y1 + 2, CX - 34, NECK_Y1 + 6,
        CX + 8, NECK_Y1 + 6, CX + 22, NECK_Y1 + 2, CX + 34, NECK_Y1 + 6), fill="none", outline=False,
        extra='stroke="%s" stroke-width="%g" stroke-linecap="round" opacity="0.8"' % (P["skin_shade"], lw * 0.7)))
    # camisole and shorts
    cam = "M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g L%g,%g L%g,%g Z" % (
        CX - 40, 338, CX, 346, CX + 40, 338, CX + 34, 420, CX, 426, CX - 34, 420, CX - 34, 420, CX - 40, 338)
    out.append(path(cam, fill=PAL["cream"], w=lw * 0.8))
    out.append(path("M%g,%g L%g,%g M%g,%g L%g,%g" % (CX - 34, 338, CX - 44, 312, CX + 34, 338, CX + 44, 312),
                    w=lw * 0.8))
    shorts = "M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (
        CX - 35, 420, CX + 35, 420, CX + 44, 492, CX + 4, 494, CX, 478, CX - 44, 492)
    out.append(path(shorts, fill=PAL["pink_pale"], w=lw * 0.8))
    for arm in (ARM_L, ARM_R):
        out += arm_and_hand(s, arm, lw)
    return out


def _arm_point(arm, t):
    """Point and unit normal along the arm's curve (shoulder t=0, wrist t=1)."""
    (x0, y0), (x1, y1), (x2, y2) = arm[0], arm[1], arm[2]
    x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * x1 + t * t * x2
    y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * y1 + t * t * y2
    dx = 2 * (1 - t) * (x1 - x0) + 2 * t * (x2 - x1)
    dy = 2 * (1 - t) * (y1 - y0) + 2 * t * (y2 - y1)
    n = math.hypot(dx, dy) or 1.0
    return x, y, -dy / n, dx / n


def _arm_half_width(t):
    # a round shoulder, a soft elbow, a slim wrist
    return 13.0 - 4.0 * t + 1.2 * math.sin(math.pi * min(1.0, t * 1.1))


def arm_outline_d(arm, n=18):
    left, right = [], []
    for i in range(n + 1):
        t = i / float(n)
        x, y, nx, ny = _arm_point(arm, t)
        hw = _arm_half_width(t)
        left.append((x + nx * hw, y + ny * hw))
        right.append((x - nx * hw, y - ny * hw))
    # round ends: the shoulder's cap and the wrist's
    d = "M%.2f,%.2f " % left[0]
    d += " ".join("L%.2f,%.2f" % p for p in left[1:])
    we = _arm_half_width(1.0)
    d += " A%g,%g 0 0 0 %.2f,%.2f " % (we, we, right[-1][0], right[-1][1])
    d += " ".join("L%.2f,%.2f" % p for p in right[-2::-1])
    ws = _arm_half_width(0.0)
    d += " A%g,%g 0 0 0 %.2f,%.2f Z" % (ws, ws, left[0][0], left[0][1])
    return d


def hand_d(arm):
    """A small mitten hand with its thumb towards her, drawn like her face: soft
    curves, no corners."""
    (wx, wy), (hx, hy) = arm[2], arm[3]
    ang = math.degrees(math.atan2(hy - wy, hx - wx)) - 90
    side = -1 if hx < CX else 1          # the thumb points towards her body
    palm = ("M-8,-4 C-9,6 -7,15 0,16 C7,15 9,6 8,-4 C7,-9 -7,-9 -8,-4 Z")
    thumb = ("M%g,-1 C%g,2 %g,9 %g,8 C%g,7 %g,3 %g,0 Z" % (-side * 7, -side * 13, -side * 12, -side * 8,
                                                          -side * 6, -side * 6, -side * 7))
    t = "translate(%g,%g) rotate(%g)" % (wx + (hx - wx) * 0.35, wy + (hy - wy) * 0.35, ang)
    return palm, thumb, t


def arm_and_hand(s, arm, lw):
    P = L.PRINCESS
    skin = s.lin([(0, shade(P["skin"], 0.3)), (0.6, P["skin"]), (1, P["skin_shade"])], 0, 0, 1, 0)
    out = []
    palm, thumb, t = hand_d(arm)
    out.append(g([path(thumb, fill=P["skin"], w=lw * 0.9), path(palm, fill=skin, w=lw),
                  path("M-3,9 L-3,13 M2,9 L2,13", fill="none", outline=False,
                       extra='stroke="%s" stroke-width="%g" stroke-linecap="round"' % (P["skin_shade"], lw * 0.7)),
                  ellipse(-2, 6, 3.5, 2.5, "#ffffff", outline=False, extra='opacity="0.35"')], t))
    # the arm over the top of the hand, so the wrist runs on without a seam
    out.append(path(arm_outline_d(arm), fill=skin, w=lw))
    # the elbow's crease
    x, y, nx, ny = _arm_point(arm, 0.5)
    out.append(path("M%.2f,%.2f Q%.2f,%.2f %.2f,%.2f" % (x - nx * 5, y - ny * 5, x + 2, y + 2, x + nx * 5, y + ny * 5),
                    fill="none", outline=False,
                    extra='stroke="%s" stroke-width="%g" stroke-linecap="round" opacity="0.7"' % (P["skin_shade"], lw * 0.8)))
    return out


# ------------------------------------------------------------------ patterns
def _pattern(s, kind, col, region, lw, scale=1.0):
    """Small motifs over a region (a path), clipped to it."""
    if not kind:
        return ""
    cid = s.clip('<path d="%s"/>' % region)
    items = []
    step = 26 * scale
    for j in range(-2, 40):
        for i in range(-12, 13):
            x = CX + i * step + (step / 2 if j % 2 else 0)
            y = 200 + j * step
            if kind == "dots":
                items.append(circle(x, y, 4 * scale, col, outline=False))
            elif kind == "stars":
                items.append(kit.star(x, y, 6 * scale, col, outline=False))
            elif kind == "hearts":
                items.append(path(kit.heart_d(x, y, 5 * scale), fill=col, outline=False))
            elif kind == "flowers":
                items.append(L._flower(x, y, 6 * scale, col, PAL["gold_light"], 0.01))
            elif kind == "sparkles":
                if (i + j) % 3 == 0:
                    items.append(path(kit.sparkle_d(x, y, 5 * scale), fill=col, outline=False))
    if kind == "stripes":
        items = [rrect(CX - 400, 200 + j * 20 * scale, 800, 9 * scale, 0, col, outline=False) for j in range(0, 60)]
    return g(items, extra='clip-path="%s"' % cid)


# ------------------------------------------------------------------ dresses
# main, light, deep, trim, sleeves, skirt, hem y, pattern (kind, colour)
# The long gowns stop just above the ankles, so the socks and the shoes she
# puts on under them still show.
DRESSES = {
    "def": ("pink", "pink_light", "pink_deep", "gold", "puff", "gown", 788, ("sparkles", PAL["gold_light"])),
    1: ("#a98ae8", "#e2d6ff", "#7a5cc8", "gold", "puff", "gown", 792, ("stars", PAL["gold_light"])),
    2: ("#6fd8b0", "#d4fbe9", "#36a884", "#ffffff", "cap", "tea", 742, ("flowers", "#ffffff")),
    3: ("#6fb8ff", "#d6ecff", "#3a84d8", "#ffffff", "puff", "tiers", 668, None),
    4: ("#ff9a7a", "#ffe0d0", "#e0664a", "#ffffff", "none", "aline", 672, ("hearts", "#ffffff")),
    5: ("#ffd84f", "#fff4b8", "#e0a81c", "#ffffff", "straps", "aline", 690, ("dots", "#ffffff")),
    6: ("#ff8fc8", "#ffe0f0", "#e05c9c", PAL["gold"], "none", "tutu", 630, ("sparkles", "#ffffff")),
    7: ("#3a3a9a", "#8a8ae0", "#22226a", PAL["gold"], "long", "gown", 792, ("stars", PAL["gold_light"])),
    8: ("#f04a5a", "#ffc0c8", "#b82a3a", "#ffffff", "puff", "aline", 686, ("dots", "#ffffff")),
    9: ("#ff9ac8", "#ffffff", "#7fc0ff", PAL["gold"], "cap", "rainbow", 760, None),
    10: ("#fff6e8", "#ffffff", "#e8d0a8", PAL["gold"], "puff", "gown", 792, ("flowers", PAL["pink_light"])),
}


def _sleeves(s, kind, m, li, de, lw):
    out = []
    if kind == "puff":
        puff = s.rad([(0, shade(m, 0.5)), (1, m)], cx=0.4, cy=0.3, r=0.7)
        for (sx, sy), o in ((ARM_L[0], -1), (ARM_R[0], 1)):
            out.append(ellipse(sx + o * 2, sy + 2, 22, 20, puff, w=lw))
            out.append(path("M%g,%g Q%g,%g %g,%g" % (sx - 14, sy + 14, sx, sy + 22, sx + 14, sy + 14), w=lw * 0.7,
                            col=shade(m, -0.3)))
    elif kind == "cap":
        for (sx, sy), o in ((ARM_L[0], -1), (ARM_R[0], 1)):
            out.append(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
                sx - o * 10, sy - 12, sx + o * 20, sy - 10, sx + o * 14, sy + 22, sx - o * 2, sy + 26,
                sx - o * 10, sy - 12), fill=li, w=lw))
    elif kind == "long":
        for arm, o in ((ARM_L, -1), (ARM_R, 1)):
            out.append(limb(arm_d(arm, ARM_W + 8), ARM_W + 8, m, lw))
            wx, wy = arm[2]
            out.append(ellipse(wx, wy - 6, 16, 8, li, w=lw,
                               extra='transform="rotate(%g %g %g)"' % (-o * 20, wx, wy - 6)))
            out.append(ellipse(arm[0][0], arm[0][1] + 4, 18, 16, m, w=lw))
    elif kind == "straps":
        for o in (-1, 1):
            out.append(path("M%g,%g L%g,%g" % (CX + o * 26, 348, CX + o * 30, 300), w=lw * 2.4, col=OUTLINE))
            out.append(path("M%g,%g L%g,%g" % (CX + o * 26, 348, CX + o * 30, 300), outline=False,
                            extra='stroke="%s" stroke-width="%g" stroke-linecap="round"' % (m, lw * 1.4)))
    return out


def _skirt_d(kind, hem):
    top = WAIST_Y - 4
    if kind in ("gown",):
        w = 150
    elif kind == "tea":
        w = 118
    elif kind == "tutu":
        w = 112
    elif kind == "rainbow":
        w = 118
    else:
        w = 92
    n = 7
    d = "M%g,%g C%g,%g %g,%g %g,%g " % (CX - WAIST_HW - 2, top, CX - WAIST_HW - 20, top + 80,
                                        CX - w + 10, hem - 120, CX - w, hem - 10)
    xs = [CX - w + i * (2.0 * w / n) for i in range(n + 1)]
    for i in range(n):
        d += "Q%g,%g %g,%g " % ((xs[i] + xs[i + 1]) / 2, hem + 14, xs[i + 1], hem - 10)
    d += "C%g,%g %g,%g %g,%g Z" % (CX + w - 10, hem - 120, CX + WAIST_HW + 20, top + 80, CX + WAIST_HW + 2, top)
    return d, w


def dress(s, k, lw=3.0):
    m, li, de, tr, sleeves, skirt, hem, pat = DRESSES[k]
    m, li, de, tr = kit.c(m), kit.c(li), kit.c(de), kit.c(tr)
    out = []
    sd, w = _skirt_d(skirt, hem)
    if skirt == "tiers":
        for i, (hy, ww) in enumerate(((hem, 104), (hem - 70, 86), (hem - 140, 66))):
            dd, _ = _skirt_d("aline", hy)
            k_ = ww / 92.0
            col = (m, shade(m, 0.2), shade(m, 0.4))[i]
            out.append(g(path(dd, fill=col, w=lw / k_),
                         "translate(%g,%g) scale(%g,1) translate(%g,%g)" % (CX, 0, k_, -CX, 0)))
            out.append(path("M%g,%g L%g,%g" % (CX - ww + 8, hy - 6, CX + ww - 8, hy - 6), outline=False,
                            extra='stroke="#ffffff" stroke-width="%g" stroke-dasharray="1 %g" '
                                  'stroke-linecap="round"' % (lw * 1.4, lw * 2.6)))
    elif skirt == "tutu":
        for i in range(3):
            dd, _ = _skirt_d("tutu", hem - i * 14)
            out.append(path(dd, fill=[shade(m, 0.55), shade(m, 0.3), m][i], w=lw, extra='opacity="0.92"'))
    elif skirt == "rainbow":
        out.append(path(sd, fill=s.lin([(0, "#ff9ac8"), (0.35, "#ffd36f"), (0.7, "#8fe6c0"), (1, "#7fc0ff")]),
                        w=lw))
    else:
        fill = s.lin([(0, shade(m, 0.35)), (0.55, m), (1, de)])
        out.append(path(sd, fill=fill, w=lw))
        if skirt == "gown":
            pan = s.lin([(0, "#ffffff", 0.5), (1, "#ffffff", 0.0)])
            out.append(path("M%g,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g Z" % (
                CX - 8, WAIST_Y, CX - 30, 560, CX - 60, 700, CX - 70, hem - 20, CX - 30, hem - 12,
                CX - 26, 700, CX - 14, 560, CX - 8, WAIST_Y), fill=pan, outline=False))
    if pat:
        out.append(_pattern(s, pat[0], pat[1], sd, lw))
    out.append(path("M%g,%g " % (CX - w + 4, hem - 14) + "L%g,%g" % (CX + w - 4, hem - 14), outline=False,
                    extra='stroke="%s" stroke-width="%g" stroke-dasharray="1 %g" stroke-linecap="round" '
                          'opacity="0.8"' % (tr if skirt != "tutu" else "#ffffff", lw * 1.6, lw * 3)))
    # bodice
    bod = s.lin([(0, shade(m, 0.35)), (0.5, m), (1, shade(m, -0.12))], 0, 0, 1, 0)
    top = 334 if sleeves in ("none", "straps") else 316
    bd = ("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g Z" % (
        CX - 46, top, CX - 24, top - 10, CX, top + 16, CX + 24, top - 10, CX + 46, top,
        CX + 44, ARMPIT_Y + 4, CX + ARMPIT_HW - 4, ARMPIT_Y + 40, CX + WAIST_HW + 2, WAIST_Y - 20,
        CX + WAIST_HW + 2, WAIST_Y + 2, CX - WAIST_HW - 2, WAIST_Y + 2, CX - WAIST_HW - 2, WAIST_Y - 20,
        CX - ARMPIT_HW + 4, ARMPIT_Y + 40, CX - 44, ARMPIT_Y + 4))
    out += _sleeves(s, sleeves, m, li, de, lw)
    out.append(path(bd, fill=bod, w=lw))
    out.append(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g" % (CX - 44, top + 2, CX - 24, top - 8, CX, top + 18,
                                                          CX + 24, top - 8, CX + 44, top + 2), outline=False,
                    extra='stroke="%s" stroke-width="%g" stroke-dasharray="1 %g" stroke-linecap="round"'
                          % (PAL["cream"], lw * 1.5, lw * 2.6)))
    out.append(path("M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (
        CX - WAIST_HW - 3, WAIST_Y - 12, CX, WAIST_Y - 6, CX + WAIST_HW + 3, WAIST_Y - 12,
        CX + WAIST_HW + 3, WAIST_Y + 4, CX, WAIST_Y + 10, CX - WAIST_HW - 3, WAIST_Y + 4), fill=tr, w=lw))
    out.append(L._gem(CX, WAIST_Y - 2, 6, li if k != "def" else PAL["pink_light"], lw * 0.8))
    return out


# ------------------------------------------------------------------ tops
# main, light, trim, style, sleeves, pattern
TOPS = {
    "def": ("#ffffff", "#f4f0ff", PAL["lilac"], "tee", "short", None),
    1: ("#ff8fc0", "#ffd0e6", "#ffffff", "blouse", "puff", ("dots", "#ffffff")),
    2: ("#7fc8ff", "#d8f0ff", "#ffffff", "sailor", "short", None),
    3: ("#ffd84f", "#fff4b8", "#ffffff", "tank", "none", ("flowers", "#ffffff")),
    4: ("#b08af0", "#e8dcff", PAL["gold"], "tee", "short", ("stars", PAL["gold_light"])),
    5: ("#6fd8b0", "#d4fbe9", "#ffffff", "cardigan", "long", None),
    6: ("#ff9a7a", "#ffe0d0", "#ffffff", "ruffle", "none", None),
    7: ("#ffffff", "#f0f0ff", "#ff6f9a", "tee", "short", ("stripes", "#ffb0c8")),
    8: ("#f04a5a", "#ffc0c8", "#ffffff", "sweater", "long", ("hearts", "#ffffff")),
    9: ("#3a3a9a", "#8a8ae0", PAL["gold"], "blouse", "puff", ("stars", PAL["gold_light"])),
    10: ("#ffb0d8", "#ffe8f4", PAL["gold"], "vest", "none", ("sparkles", "#ffffff")),
}


def top(s, k, lw=3.0):
    m, li, tr, style, sleeves, pat = TOPS[k]
    out = []
    bottom = HIP_Y + 4
    neck_y = 330
    if sleeves == "long":
        out += _sleeves(s, "long", m, li, shade(m, -0.2), lw)
    elif sleeves == "puff":
        out += _sleeves(s, "puff", m, li, shade(m, -0.2), lw)
    elif sleeves == "short":
        for (sx, sy), o in ((ARM_L[0], -1), (ARM_R[0], 1)):
            out.append(path("M%g,%g L%g,%g L%g,%g L%g,%g Z" % (
                sx - o * 8, sy - 12, sx + o * 16, sy - 6, sx + o * 14, sy + 34, sx - o * 12, sy + 36),
                fill=m, w=lw))
    # body of the top: sides from the shoulders to the hips, scooped neckline
    sh = 300 if style not in ("tank", "ruffle", "vest") else 318
    d = ("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g Z" % (
        CX - 44, sh, CX - 24, sh + 4, CX, neck_y + 14, CX + 24, sh + 4, CX + 44, sh,
        CX + 50, ARMPIT_Y + 2, CX + ARMPIT_HW - 2, ARMPIT_Y + 40, CX + WAIST_HW + 4, WAIST_Y - 10,
        CX + HIP_HW - 2, bottom, CX - HIP_HW + 2, bottom, CX - WAIST_HW - 4, WAIST_Y - 10,
        CX - ARMPIT_HW + 2, ARMPIT_Y + 40, CX - 50, ARMPIT_Y + 2))
    if style == "tank":
        d = ("M%g,%g Q%g,%g %g,%g L%g,%g L%g,%g L%g,%g Q%g,%g %g,%g C%g,%g %g,%g %g,%g L%g,%g "
             "C%g,%g %g,%g %g,%g Q%g,%g %g,%g L%g,%g L%g,%g Z") % (
            CX - 36, 336, CX, 352, CX + 36, 336, CX + 36, 300, CX + 44, 300, CX + 44, 334,
            CX + 50, 352, CX + 46, 370, CX + ARMPIT_HW - 2, 390, CX + WAIST_HW + 4, WAIST_Y - 10,
            CX + HIP_HW - 2, bottom, CX - HIP_HW + 2, bottom, CX - WAIST_HW - 4, WAIST_Y - 10,
            CX - ARMPIT_HW + 2, 390, CX - 46, 370, CX - 50, 352, CX - 44, 334, CX - 44, 300, CX - 36, 300)
    body = s.lin([(0, shade(m, 0.3)), (0.5, m), (1, shade(m, -0.1))], 0, 0, 1, 0)
    out.append(path(d, fill=body, w=lw))
    if pat:
        out.append(_pattern(s, pat[0], pat[1], d, lw, 0.8))
    if style == "sailor":
        out.append(path("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (
            CX - 44, sh, CX, neck_y + 14, CX + 44, sh, CX + 40, sh + 30, CX - 40, sh + 30), fill="#ffffff", w=lw))
        out.append(path("M%g,%g L%g,%g L%g,%g Z" % (CX, neck_y + 14, CX - 12, neck_y + 34, CX + 12, neck_y + 34),
                        fill="#ff5f7a", w=lw))
        out.append(path("M%g,%g L%g,%g" % (CX - 38, sh + 24, CX + 38, sh + 24), w=lw * 0.8, col=m))
    elif style == "cardigan":
        out.append(path("M%g,%g L%g,%g" % (CX, neck_y + 14, CX, bottom), w=lw))
        for y in (372, 402, 432):
            out.append(circle(CX + 6, y, 4, PAL["gold"], w=lw * 0.6))
        out.append(rrect(CX - HIP_HW, bottom - 12, HIP_HW * 2, 14, 5, shade(m, -0.15), sw=lw))
    elif style == "ruffle":
        for i in range(7):
            x = CX - 48 + i * 16
            out.append(circle(x, 338, 10, li, w=lw * 0.8))
    elif style == "sweater":
        out.append(rrect(CX - HIP_HW, bottom - 14, HIP_HW * 2, 16, 6, shade(m, -0.15), sw=lw))
        out.append(path("M%g,%g Q%g,%g %g,%g" % (CX - 24, sh + 4, CX, neck_y + 24, CX + 24, sh + 4), w=lw * 2.2,
                        col=shade(m, -0.15)))
    elif style == "vest":
        out.append(path("M%g,%g L%g,%g L%g,%g" % (CX - 20, 346, CX, 392, CX + 20, 346), w=lw))
        for y in (404, 428, 452):
            out.append(L._gem(CX, y, 4, PAL["gold_light"], lw * 0.6))
    elif style == "blouse":
        out.append(L._bow(L.Head(hair=(0, 0, 1, 1)), CX, neck_y + 16, 9, tr, lw))
    else:
        out.append(path("M%g,%g Q%g,%g %g,%g" % (CX - 24, sh + 4, CX, neck_y + 14, CX + 24, sh + 4), w=lw * 1.6,
                        col=tr))
    return out


# ------------------------------------------------------------------ bottoms
# main, light, style, length (hem y), pattern
BOTTOMS = {
    "DEF": ("#ff8fc0", "#ffd0e6", "skirt", 612, None),
    1: ("#7fb8ff", "#d8ecff", "pleats", 600, None),
    2: ("#4a78c8", "#8ab0f0", "jeans", 812, None),
    3: ("#ffd84f", "#fff4b8", "shorts", 520, ("dots", "#ffffff")),
    4: ("#ffb0d8", "#ffe8f4", "tutu", 580, ("sparkles", "#ffffff")),
    5: ("#6fd8b0", "#d4fbe9", "flare", 640, ("flowers", "#ffffff")),
    6: ("#b08af0", "#e8dcff", "maxi", 800, ("stars", PAL["gold_light"])),
    7: ("#f04a5a", "#ffc0c8", "skirt", 600, ("dots", "#ffffff")),
    8: ("#3a3a9a", "#8a8ae0", "leggings", 800, ("stars", PAL["gold_light"])),
    9: ("#ff9a7a", "#ffe0d0", "culottes", 650, None),
    10: ("#5fa0d8", "#a8d0f0", "denim", 590, None),
}


def _skirt(w0, top_y, wide, hem):
    return ("M%g,%g L%g,%g C%g,%g %g,%g %g,%g Q%g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        CX - w0, top_y, CX + w0, top_y, CX + w0 + 10, top_y + 50, CX + wide - 8, hem - 60, CX + wide, hem,
        CX, hem + 16, CX - wide, hem, CX - wide + 8, hem - 60, CX - w0 - 10, top_y + 50, CX - w0, top_y))


def bottom(s, k, lw=3.0):
    m, li, style, hem, pat = BOTTOMS[k]
    out = []
    fill = s.lin([(0, shade(m, 0.3)), (0.6, m), (1, shade(m, -0.15))])
    w0 = WAIST_HW + 3
    if style in ("jeans", "leggings", "shorts", "culottes"):
        flare = {"jeans": 4, "leggings": 0, "shorts": 8, "culottes": 16}[style]
        legs = []
        for leg in (LEG_L, LEG_R):
            left, right = [], []
            n = 10
            for i in range(n + 1):
                y = _lerp(470, hem, i / float(n))
                x, hw = leg_at(leg, y)
                hw += 3 + flare * i / float(n) + (2 if style != "leggings" else 0)
                left.append((x - hw, y))
                right.append((x + hw, y))
            legs.append(kit._poly(left + right[::-1]))
        hips = "M%g,%g L%g,%g L%g,%g L%g,%g Z" % (CX - w0, WAIST_Y - 4, CX + w0, WAIST_Y - 4, CX + HIP_HW + 4, 482,
                                                   CX - HIP_HW - 4, 482)
        region = hips + "".join(legs)
        for d in legs:
            out.append(path(d, fill=fill, w=lw))
        out.append(path(hips, fill=fill, w=lw))
        out.append(path(hips, fill=fill, outline=False))
        out.append(path("M%g,%g L%g,%g" % (CX, WAIST_Y + 6, CX, 484), w=lw * 0.7, col=shade(m, -0.3)))
        if style == "jeans":
            for leg in (LEG_L, LEG_R):
                x, hw = leg_at(leg, hem)
                out.append(rrect(x - hw - 9, hem - 14, 2 * hw + 18, 14, 4, li, sw=lw))
        if pat:
            out.append(_pattern(s, pat[0], pat[1], region, lw, 0.8))
    else:
        wide = {"skirt": 82, "pleats": 86, "tutu": 104, "flare": 100, "maxi": 96, "denim": 70}[style]
        top_y = WAIST_Y - 4
        d = _skirt(w0, top_y, wide, hem)
        if style == "tutu":
            # three layers of tulle, the shortest on top
            for i in range(3):
                out.append(path(_skirt(w0, top_y, wide - i * 5, hem - i * 14),
                                fill=[shade(m, 0.55), shade(m, 0.3), m][i], w=lw, extra='opacity="0.92"'))
        else:
            out.append(path(d, fill=fill, w=lw))
        if style == "pleats":
            for i in range(-3, 4):
                out.append(path("M%g,%g L%g,%g" % (CX + i * 9, top_y + 14, CX + i * wide / 3.6, hem + 4),
                                w=lw * 0.7, col=shade(m, -0.3)))
        if style == "denim":
            out.append(path("M%g,%g L%g,%g" % (CX, top_y + 10, CX, hem + 8), w=lw * 0.7, col=li))
            for o in (-1, 1):
                out.append(rrect(CX + o * 30 - 10, top_y + 30, 20, 18, 4, shade(m, -0.1), sw=lw * 0.7))
        if pat:
            out.append(_pattern(s, pat[0], pat[1], d, lw, 0.8))
        out.append(path("M%g,%g Q%g,%g %g,%g" % (CX - wide + 6, hem - 8, CX, hem + 8, CX + wide - 6, hem - 8),
                        outline=False, extra='stroke="%s" stroke-width="%g" stroke-dasharray="1 %g" '
                                             'stroke-linecap="round"' % (li, lw * 1.5, lw * 3)))
    out.append(rrect(CX - w0 - 1, WAIST_Y - 8, 2 * w0 + 2, 14, 5, li if style != "jeans" else shade(m, -0.1),
                     sw=lw))
    return out


# ------------------------------------------------------------------ socks
# colour, second colour, top y, style
SOCKS = {
    1: ("#ffffff", "#ff8fc0", 790, "frill"),
    2: ("#ffffff", "#ff6f9a", 650, "stripes"),
    3: ("#ffc0d8", "#ff8fc0", 470, "tights"),
    4: ("#ffffff", "#ff5f9a", 660, "hearts"),
    5: ("#7fc8ff", "#ffffff", 790, "dots"),
    6: ("#ffffff", "#f4f0ff", 700, "lace"),
    7: ("#ff8fa0", "#7fc8ff", 650, "rainbow"),
    8: ("#3a3a9a", PAL["gold_light"], 640, "stars"),
    9: ("#ffe0f0", "#ff6fae", 760, "bows"),
    10: ("#c8b0ff", "#ffffff", 470, "glitter"),
}


ANKLE_RUFFLE_Y = 818.0


def socks(s, k, lw=3.0):
    col, col2, top_y, style = SOCKS[k]
    out = []
    for leg, foot in ((LEG_L, FOOT_L), (LEG_R, FOOT_R)):
        x, hw = leg_at(leg, top_y)
        d = leg_d(leg, top_y, 818) + foot_d(foot, 0)
        fill = col
        out.append(path(leg_d(leg, top_y, 818), fill=fill, w=lw))
        out.append(path(foot_d(foot, 0), fill=fill, w=lw))
        out.append(path(leg_d(leg, top_y, 818), fill=fill, outline=False))
        if style == "stripes":
            out.append(_pattern(s, "stripes", col2, d, lw, 0.7))
        elif style == "rainbow":
            cid = s.clip('<path d="%s"/>' % d)
            cols = ["#ff8fa0", "#ffc46f", "#fff08a", "#8fe6a0", "#7fc8ff", "#b89af0"]
            out.append(g([rrect(x - 60, top_y + i * 16, 160, 16, 0, cols[i % 6], outline=False) for i in range(14)],
                         extra='clip-path="%s"' % cid))
        elif style in ("hearts", "dots", "stars"):
            out.append(_pattern(s, style, col2, d, lw, 0.6))
        elif style == "glitter":
            out.append(_pattern(s, "sparkles", col2, d, lw, 0.7))
        elif style == "tights":
            pass
        # the cuff at the top
        if style in ("frill", "lace"):
            for i in range(5):
                out.append(circle(x - hw + i * hw / 2.0, top_y + 2, hw * 0.36, col2 if style == "frill" else "#ffffff",
                                  w=lw * 0.7))
        elif style == "bows":
            out.append(L._bow(L.Head(hair=(0, 0, 1, 1)), x, top_y + 4, 6, col2, lw * 0.8))
        elif style not in ("tights", "glitter"):
            out.append(rrect(x - hw - 2, top_y - 2, 2 * hw + 4, 10, 4, col2 if style != "stars" else col, sw=lw * 0.8))
        # a ruffle round the ankle, wider than the leg, just above the shoe
        ax, ahw = leg_at(leg, ANKLE_RUFFLE_Y)
        frill = col2 if style not in ("stars", "rainbow") else PAL["gold_light"] if style == "stars" else "#ffc46f"
        for i in range(6):
            out.append(circle(ax - ahw - 5 + i * (2 * ahw + 10) / 5.0, ANKLE_RUFFLE_Y, 5.2, frill, w=lw * 0.7))
    return out


# ------------------------------------------------------------------ shoes
# colour, second colour, style
SHOES = {
    1: ("#ff8fc0", "#ffd0e6", "flats"),
    2: ("#f04a5a", "#ffffff", "maryjane"),
    3: ("#ffffff", "#7fc8ff", "sneaker"),
    4: ("#b07a4a", "#e8c0a0", "boot"),
    5: ("#ffd84f", "#ffffff", "sandal"),
    6: ("#d8f4ff", "#ffffff", "glass"),
    7: ("#b08af0", "#ff6fae", "heart"),
    8: ("#6fd8b0", "#ffffff", "rainboot"),
    9: ("#ffd0e6", "#ff8fc0", "ballet"),
    10: ("#3a3a9a", PAL["gold_light"], "star"),
}


def shoes(s, k, lw=3.0):
    col, col2, style = SHOES[k]
    out = []
    rx, ry = FOOT_R_XY
    for foot, leg in ((FOOT_L, LEG_L), (FOOT_R, LEG_R)):
        x, y = foot
        fill = s.lin([(0, shade(col, 0.35)), (1, col)])
        if style in ("boot", "rainboot"):
            top_y = 748 if style == "boot" else 730
            out.append(path(leg_d(leg, top_y, 822), fill=fill, w=lw))
            out.append(path(foot_d(foot, 0), fill=fill, w=lw))
            out.append(path(leg_d(leg, top_y, 822), fill=fill, outline=False))
            lx, hw = leg_at(leg, top_y)
            out.append(rrect(lx - hw - 4, top_y - 4, 2 * hw + 8, 12, 5, col2, sw=lw))
            if style == "rainboot":
                out.append(path(kit.heart_d(lx, 790, 6), fill="#ffffff", outline=False))
        else:
            d = "M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
                x - rx - 2, y + 1, x - rx - 2, y - ry * 1.2, x + rx + 2, y - ry * 1.2, x + rx + 2, y + 1,
                x + rx + 2, y + ry + 2, x - rx - 2, y + ry + 2, x - rx - 2, y + 1)
            op = ' opacity="0.8"' if style == "glass" else ""
            out.append(path(d, fill=fill, w=lw, extra=op))
            # the sole under the toe and the opening the ankle comes out of
            out.append(path("M%g,%g Q%g,%g %g,%g" % (x - rx, y + ry * 0.55, x, y + ry + 4, x + rx, y + ry * 0.55),
                            w=lw * 1.2, col=shade(col, -0.35)))
            out.append(path("M%g,%g Q%g,%g %g,%g" % (x - rx * 0.6, y - ry * 0.55, x, y - ry * 0.1,
                                                     x + rx * 0.6, y - ry * 0.55), w=lw * 0.8,
                            col=shade(col, -0.3)))
            if style == "glass":
                out.append(path(kit.sparkle_d(x - 4, y - 2, 5), fill="#ffffff", outline=False))
                out.append(path(kit.sparkle_d(x + 7, y + 4, 3), fill="#ffffff", outline=False))
        if style == "sneaker" or style == "star":
            out.append(rrect(x - rx - 3, y + 4, 2 * rx + 6, 8, 4, "#ffffff" if style == "sneaker" else col2, sw=lw))
            out.append(path("M%g,%g L%g,%g M%g,%g L%g,%g" % (x - 5, y - 6, x + 5, y - 3, x - 5, y - 1, x + 5, y - 6),
                            w=lw * 0.7, col=col2 if style == "sneaker" else "#ffffff"))
            if style == "star":
                out.append(kit.star(x, y + 1, 5, col2, outline=False))
        elif style == "maryjane":
            out.append(path("M%g,%g L%g,%g" % (x - rx, y - 4, x + rx, y - 4), w=lw * 1.4, col=OUTLINE))
            out.append(circle(x + rx * 0.5, y - 4, 2.4, col2, w=lw * 0.5))
        elif style == "sandal":
            for yy in (y - 4, y + 2):
                out.append(path("M%g,%g L%g,%g" % (x - rx + 2, yy, x + rx - 2, yy), w=lw * 1.6, col=col))
            out.append(_flower_small(x, y - 4, 4.5, "#ffffff"))
        elif style == "heart":
            out.append(path(kit.heart_d(x, y - 1, 5.5), fill=col2, w=lw * 0.6))
        elif style == "ballet" or style == "flats":
            out.append(L._bow(L.Head(hair=(0, 0, 1, 1)), x, y - 5, 4.5, col2, lw * 0.7))
        if style == "ballet":
            lx, _ = leg_at(leg, 800)
            out.append(path("M%g,%g L%g,%g M%g,%g L%g,%g" % (lx - 8, 818, lx + 8, 790, lx + 8, 818, lx - 8, 790),
                            w=lw * 1.2, col=col2))
    return out


def _flower_small(x, y, r, col):
    return L._flower(x, y, r, col, PAL["gold"], 1.0)


# ------------------------------------------------------------------ bracelets and bags
BRACELETS = {1: "bangles", 2: "pearls", 3: "charms", 4: "rainbow", 5: "flowers", 6: "hearts",
             7: "cuff", 8: "braid", 9: "crystals", 10: "stars"}
WRIST = ARM_R[2]


def bracelet(s, k, lw=3.0, at=None):
    x, y = at or (WRIST[0] + 1, WRIST[1] + 4)
    out = []
    rx, ry = 16.0, 6.5
    kind = BRACELETS[k]

    def ring(col, dy=0, w=3.6):
        return (ellipse(x, y + dy, rx, ry, "none", w=lw * 0.8 + w) +
                ellipse(x, y + dy, rx, ry, "none", outline=False,
                        extra='stroke="%s" stroke-width="%g"' % (col, w)))

    if kind == "bangles":
        for i, col in enumerate((PAL["gold"], PAL["pink"], PAL["gold"])):
            out.append(ring(col, (i - 1) * 5, 3))
    elif kind == "cuff":
        out.append(ring(PAL["gold"], 0, 8))
        out.append(L._gem(x, y + ry, 3.6, PAL["teal"], lw * 0.6))
    elif kind == "braid":
        out.append(ring("#ff8fa0", -2, 3))
        out.append(ring("#7fc8ff", 2, 3))
    else:
        n = 9
        for i in range(n):
            a = math.radians(200 - i * 220.0 / (n - 1))
            bx, by = x + rx * math.cos(a), y - ry * math.sin(a) + ry * 0.4
            if kind == "pearls":
                out.append(L._gem(bx, by, 3.4, L.PEARL, lw * 0.5))
            elif kind == "rainbow":
                out.append(circle(bx, by, 3.4, ["#ff6f8a", "#ffb347", "#ffe26a", "#7fd88a", "#6fc0ff", "#b08af0"][i % 6],
                                  w=lw * 0.5))
            elif kind == "crystals":
                out.append(L._gem(bx, by, 3.0, "#c7e8ff" if i % 2 else "#e8d8ff", lw * 0.5))
            else:
                out.append(circle(bx, by, 1.6, PAL["gold"], outline=False))
        if kind == "charms":
            out.append(ring(PAL["gold"], 0, 2))
            out.append(path(kit.heart_d(x - 6, y + ry + 4, 3.6), fill=PAL["pink"], w=lw * 0.5))
            out.append(kit.star(x + 6, y + ry + 4, 4, PAL["gold_light"], w=lw * 0.5))
        elif kind == "flowers":
            for dx in (-9, 0, 9):
                out.append(L._flower(x + dx, y + ry * 0.6, 4.2, "#ffffff" if dx else "#ff8fc0", PAL["gold"], lw * 0.4))
        elif kind == "hearts":
            for dx in (-9, 0, 9):
                out.append(path(kit.heart_d(x + dx, y + ry * 0.6, 3.8), fill="#ff5f9a", w=lw * 0.5))
        elif kind == "stars":
            out.append(ring(PAL["gold"], 0, 2.4))  # the stars' band, or they float apart on her wrist
            for dx in (-9, 0, 9):
                out.append(kit.star(x + dx, y + ry * 0.6, 4.4, PAL["gold_light"], w=lw * 0.5))
    return out


# handbags: colour, second colour, shape
BAGS = {
    1: ("#ff5f9a", "#ffd0e6", "heart"),
    2: (PAL["gold_light"], "#3a3a9a", "moon"),
    3: ("#7fc8ff", "#ffffff", "tote"),
    4: ("#b08af0", PAL["gold"], "clutch"),
    5: ("#e8c080", "#ff8fc0", "basket"),
    6: ("#ffffff", "#ff8fc0", "bunny"),
    7: ("#ffd84f", "#ffffff", "star"),
    8: ("#ffc0d0", "#ffffff", "shell"),
    9: ("#f04a5a", "#4fb060", "strawberry"),
    10: ("#ffe0f0", "#ff8fc0", "cupcake"),
}
HAND = ARM_L[3]


def bag(s, k, lw=3.0):
    col, col2, shape = BAGS[k]
    hx, hy = HAND
    cx, cy = hx - 14, 600.0
    out = []
    fill = s.rad([(0, shade(col, 0.45)), (1, col)], cx=0.4, cy=0.35, r=0.7)
    # the handle from her hand down to the bag
    out.append(path("M%g,%g Q%g,%g %g,%g M%g,%g Q%g,%g %g,%g" % (hx, hy - 4, cx - 34, 520, cx - 30, cy - 24,
                                                                 hx, hy - 4, cx + 26, 520, cx + 30, cy - 24),
                    w=lw * 1.6, col=OUTLINE))
    out.append(path("M%g,%g Q%g,%g %g,%g M%g,%g Q%g,%g %g,%g" % (hx, hy - 4, cx - 34, 520, cx - 30, cy - 24,
                                                                 hx, hy - 4, cx + 26, 520, cx + 30, cy - 24),
                    outline=False, extra='stroke="%s" stroke-width="%g"' % (
                        shade(col2, -0.1) if shape != "moon" else PAL["gold"], lw * 0.8)))
    if shape == "heart":
        out.append(path(kit.heart_d(cx, cy + 10, 40), fill=fill, w=lw))
        out.append(path(kit.heart_d(cx, cy + 8, 16), fill=col2, w=lw * 0.7))
    elif shape == "moon":
        out.append(circle(cx, cy + 14, 38, s.rad([(0, "#6a6ad0"), (1, col2)]), w=lw))
        out.append(path(kit.crescent_d(cx - 4, cy + 14, 26, tilt=-20), fill=col, w=lw * 0.8))
        out.append(path(kit.sparkle_d(cx + 18, cy + 2, 6), fill="#ffffff", outline=False))
    elif shape == "tote":
        out.append(path("M%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx - 34, cy - 24, cx + 34, cy - 24, cx + 42, cy + 50,
                                                            cx - 42, cy + 50), fill=fill, w=lw))
        out.append(L._bow(L.Head(hair=(0, 0, 1, 1)), cx, cy - 10, 11, "#ff6fae", lw))
        out.append(rrect(cx - 42, cy + 30, 84, 8, 3, col2, outline=False, extra='opacity="0.8"'))
    elif shape == "clutch":
        out.append(rrect(cx - 44, cy - 16, 88, 56, 14, fill, sw=lw))
        out.append(path("M%g,%g Q%g,%g %g,%g" % (cx - 44, cy - 4, cx, cy + 26, cx + 44, cy - 4), w=lw,
                        col=OUTLINE))
        out.append(L._gem(cx, cy + 12, 7, col2, lw * 0.8))
    elif shape == "basket":
        bowl = "M%g,%g L%g,%g L%g,%g Q%g,%g %g,%g Z" % (cx - 42, cy - 10, cx + 42, cy - 10, cx + 32, cy + 48,
                                                         cx, cy + 60, cx - 32, cy + 48)
        out.append(path(bowl, fill=fill, w=lw))
        cid = s.clip('<path d="%s"/>' % bowl)
        weave = [path("M%g,%g L%g,%g" % (cx - 50, cy + 4 + i * 12, cx + 50, cy + 4 + i * 12), w=lw * 0.6,
                      col=shade(col, -0.3)) for i in range(5)]
        weave += [path("M%g,%g L%g,%g" % (cx + dx, cy - 10, cx + dx * 0.8, cy + 60), w=lw * 0.6,
                       col=shade(col, -0.3)) for dx in (-24, -8, 8, 24)]
        out.append(g(weave, extra='clip-path="%s"' % cid))
        for dx, c_ in ((-20, "#ff8fc0"), (0, "#ffffff"), (20, "#ffd84f")):
            out.append(L._flower(cx + dx, cy - 14, 10, c_, PAL["gold"], lw * 0.7))
    elif shape == "bunny":
        for o in (-1, 1):
            out.append(ellipse(cx + o * 16, cy - 36, 9, 24, fill, w=lw))
            out.append(ellipse(cx + o * 16, cy - 34, 4, 15, col2, outline=False))
        out.append(circle(cx, cy + 14, 38, fill, w=lw))
        for o in (-1, 1):
            out.append(circle(cx + o * 13, cy + 8, 4, OUTLINE, outline=False))
            out.append(ellipse(cx + o * 22, cy + 20, 7, 4, col2, outline=False, extra='opacity="0.7"'))
        out.append(path("M%g,%g Q%g,%g %g,%g" % (cx - 5, cy + 22, cx, cy + 27, cx + 5, cy + 22), w=lw * 0.8))
    elif shape == "star":
        out.append(kit.star(cx, cy + 16, 46, fill, w=lw))
        out.append(circle(cx, cy + 18, 8, col2, w=lw * 0.7))
    elif shape == "shell":
        d = "M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (cx - 44, cy + 40, cx - 50, cy - 30, cx, cy - 30,
                                                     cx + 50, cy - 30, cx + 44, cy + 40)
        d2 = "M%g,%g Q%g,%g %g,%g Z" % (cx - 44, cy + 40, cx, cy + 52, cx + 44, cy + 40)
        out.append(path(d, fill=fill, w=lw))
        out.append(path(d2, fill=shade(col, -0.1), w=lw))
        for dx in (-26, -9, 9, 26):
            out.append(path("M%g,%g L%g,%g" % (cx, cy + 44, cx + dx, cy - 22), w=lw * 0.7, col=shade(col, -0.3)))
        out.append(L._gem(cx, cy + 44, 6, L.PEARL, lw * 0.7))
    elif shape == "strawberry":
        d = "M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (cx - 40, cy - 14, cx - 44, cy + 30, cx - 10, cy + 60,
                                                                cx, cy + 62, cx + 10, cy + 60, cx + 44, cy + 30,
                                                                cx + 40, cy - 14)
        out.append(path(d, fill=fill, w=lw))
        for (dx, dy) in ((-20, 4), (0, 0), (20, 4), (-12, 22), (12, 22), (0, 40), (-24, 24), (24, 24)):
            out.append(ellipse(cx + dx, cy + dy, 2, 3, "#fff4b8", outline=False))
        for o in (-30, -10, 10, 30):
            out.append(path("M%g,%g Q%g,%g %g,%g Z" % (cx + o - 10, cy - 14, cx + o, cy - 34, cx + o + 10, cy - 14),
                            fill=col2, w=lw * 0.7))
    else:      # cupcake
        out.append(path("M%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx - 34, cy + 10, cx + 34, cy + 10, cx + 26, cy + 56,
                                                            cx - 26, cy + 56), fill=col2, w=lw))
        for dx in (-16, 0, 16):
            out.append(path("M%g,%g L%g,%g" % (cx + dx, cy + 12, cx + dx * 0.8, cy + 54), w=lw * 0.6,
                            col=shade(col2, -0.3)))
        out.append(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
            cx - 40, cy + 12, cx - 44, cy - 26, cx - 10, cy - 30, cx, cy - 50, cx + 10, cy - 30,
            cx + 44, cy - 26, cx + 40, cy + 12), fill=fill, w=lw))
        out.append(circle(cx, cy - 46, 7, "#f04a5a", w=lw * 0.7))
        for (dx, dy, c_) in ((-20, -10, "#7fc8ff"), (14, -16, "#ffd84f"), (0, 0, "#6fd8b0"), (24, 2, "#b08af0")):
            out.append(rrect(cx + dx - 4, cy + dy - 1.5, 8, 3, 1.5, c_, outline=False))
    return out
