"""The looks the princess can wear in the make-up room and the wardrobe:
eye colours, eye shadows, eye lashes, lips, blushes, hair-dos, ear rings and
necklaces, ten of each, plus her own bare look.

Item k of a kind is one entry of the tables below and one drawing function,
so it is the same item wherever it is drawn: on her close-up face at the
make-up table, on the full-height princess in the wardrobe, and on its
thumbnail. Each function draws onto a `Head`: where her eyes, mouth, cheeks,
ears and neck lie in that picture, and how the hair frame maps onto it.

The hair frame is the title princess's head frame (kit.head_part): face 120
wide, top of the face at y = -55, eyes at (+-24, 7), chin at y = 68. Hair-dos
are drawn in it and mapped onto each scene's head, so they fit every face.
"""
import math
import re

import kit
from kit import PAL, shade, g, path, circle, ellipse, OUTLINE

# Her own colours: the style kit's one princess palette, under the names used here.
_K = kit.PRINCESS
PRINCESS = {
    "skin": _K["skin"], "skin_shade": _K["skin_shade"], "cheek": _K["cheeks"],
    "hair_light": _K["hair_light"], "hair": _K["hair"], "hair_shade": _K["hair_shade"],
    "eye": _K["eyes"], "eye_light": _K["eyes_light"], "lips": _K["lips"], "mouth": _K["mouth"],
    "tongue": PAL["pink"], "line": OUTLINE,
}


def mix(a, b, k):
    a, b = kit.c(a).lstrip("#"), kit.c(b).lstrip("#")
    return "#" + "".join("%02x" % round(int(a[i:i + 2], 16) * (1 - k) + int(b[i:i + 2], 16) * k)
                         for i in (0, 2, 4))


_PAIR = re.compile(r"(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)")


class Head:
    """Where her features lie in one picture (screen pixels, y down).

    eyes: [(x, y, out)], out = -1 for the eye on the viewer's left;
    erx/ery: the eye opening; irx/iry: the iris; lid_k: lid weight;
    hair: (tx, ty, a, d) maps the hair frame: X = tx + a x, Y = ty + d y;
    mouth, mw: centre and half width of the lips; cheeks, crx, cry;
    ears: ear centres, ear_r: (rx, ry); neck: (x, y of its base, half width);
    u: size of jewellery and small details; lw: outline weight.
    """

    def __init__(self, **kw):
        self.__dict__.update(kw)

    def pt(self, x, y):
        tx, ty, a, d = self.hair
        return tx + a * x, ty + d * y

    def p(self, d):
        """Map a path written in the hair frame (absolute x,y pairs only)."""
        def f(m):
            x, y = self.pt(float(m.group(1)), float(m.group(2)))
            return "%.1f,%.1f" % (x, y)
        return _PAIR.sub(f, d)

    @property
    def hs(self):
        return (self.hair[2] + self.hair[3]) / 2.0

    def lobes(self):
        rx, ry = self.ear_r
        return [(x + (-1 if x < self.mouth[0] else 1) * rx * 0.05, y + ry * 0.78) for (x, y) in self.ears]


# ------------------------------------------------------------------ her face
KIT_FACE = "M-60,-6 C-62,-72 62,-72 60,-6 C60,40 30,68 0,68 C-30,68 -60,40 -60,-6 Z"


def _ell_d(cx, cy, rx, ry):
    return "M%g,%g a%g,%g 0 1 0 %g,0 a%g,%g 0 1 0 %g,0 Z" % (cx - rx, cy, rx, ry, 2 * rx, rx, ry, -2 * rx)


def ears(s, H):
    out = []
    rx, ry = H.ear_r
    for (x, y) in H.ears:
        sx = -1 if x < H.mouth[0] else 1
        out.append(ellipse(x, y, rx, ry, PRINCESS["skin"], w=H.lw * 0.8))
        out.append(path("M%g,%g Q%g,%g %g,%g" % (x - sx * rx * 0.1, y - ry * 0.5, x + sx * rx * 0.55, y,
                                                 x - sx * rx * 0.05, y + ry * 0.45),
                        w=H.lw * 0.55, col=shade(PRINCESS["skin_shade"], -0.25)))
    return out


def face(s, H, holes=True):
    """Ears, the face (with openings for the eyes), brows, nose and a faint
    natural blush. The eyes, lashes and lips are pictures of their own."""
    P = PRINCESS
    box = H.face_box          # (x0, y0, x1, y1)
    cx, cy = (box[0] + box[2]) / 2.0, box[1] + (box[3] - box[1]) * 0.48
    r = (box[3] - box[1]) * 0.62
    skin = s.rad([(0, shade(P["skin"], 0.4)), (0.62, P["skin"]), (1, P["skin_shade"])],
                 cx=cx, cy=cy, r=r, units="userSpaceOnUse")
    hole = "".join(_ell_d(x, y, H.erx, H.ery) for (x, y, _) in H.eyes) if holes else ""
    out = ears(s, H)
    out.append(path(H.face_d + hole, fill=skin, w=H.lw, extra='fill-rule="evenodd"'))
    jaw = s.rad([(0, P["skin_shade"], 0), (0.8, P["skin_shade"], 0), (1, P["skin_shade"], 0.5)],
                cx=cx, cy=cy, r=r * 0.9, units="userSpaceOnUse")
    out.append(path(H.face_d + hole, fill=jaw, outline=False, extra='fill-rule="evenodd"'))
    if holes:
        for (x, y, _) in H.eyes:
            out.append(ellipse(x, y, H.erx, H.ery, "none", w=H.lw))
    for (x, y) in H.cheeks:
        out.append(ellipse(x, y, H.crx, H.cry, P["cheek"], outline=False, extra='opacity="0.22"'))
    nx, ny = H.nose
    k = H.erx / 38.0
    out.append(path("M%g,%g Q%g,%g %g,%g" % (nx - 7 * k, ny, nx, ny + 8 * k, nx + 7 * k, ny),
                    w=max(1.4, H.lw * 0.7), col=shade(P["skin_shade"], -0.25)))
    # brows: soft arches above the eyes
    for (x, y, o) in H.eyes:
        bx, by = x + o * H.erx * 0.1, y - H.ery * 1.72
        out.append(path("M%g,%g Q%g,%g %g,%g" % (bx - o * H.erx * 0.9, by + H.ery * 0.18,
                                                 bx + o * H.erx * 0.05, by - H.ery * 0.36,
                                                 bx + o * H.erx * 0.98, by + H.ery * 0.16),
                        w=H.lw * 1.5, col=shade(P["hair_shade"], -0.35)))
    return out


def eye_whites(s, H):
    fill = s.lin([(0, "#d9cdee"), (0.32, "#ffffff"), (1, "#ffffff")])
    return [ellipse(x, y, H.erx * 1.12, H.ery * 1.1, fill, outline=False) for (x, y, _) in H.eyes]


# ------------------------------------------------------------------ eye colour
# (deep, main, light, shine) ; shine: the shape of the big highlight
EYE_COLOURS = {
    1: ("#1d4f9a", "#3f8fe0", "#9fd4ff", "dot"),       # sky blue
    2: ("#0f6b3c", "#2fae5e", "#a8eeb0", "dot"),       # emerald
    3: ("#6b3b14", "#b0702e", "#f0c070", "dot"),       # honey brown
    4: ("#a3205e", "#ee5c9c", "#ffc2dd", "heart"),     # pink with a heart
    5: ("#0f6f78", "#22b8c0", "#a4f2ee", "flower"),    # turquoise with a flower
    6: ("#8a5a00", "#e8a81c", "#ffe48a", "star"),      # amber gold with a star
    7: ("#16266e", "#2f4fc0", "#8aa8ff", "ring"),      # ocean blue with a glitter ring
    8: ("#2f7a52", "#6fcf97", "#d0ffe0", "heart"),     # mint
    9: ("#5a5a86", "#9a9ac8", "#e8e8ff", "star"),      # silver lilac
    10: ("#7a2aa0", "#e05cb0", "#7ad0ff", "galaxy"),   # pink-to-blue galaxy
    11: (shade(PRINCESS["eye"], -0.15), PRINCESS["eye"], PRINCESS["eye_light"], "dot"),   # her own violet
}


def iris(s, x, y, rx, ry, k, lw=3.0):
    deep, main, light, shine = EYE_COLOURS[k]
    if shine == "galaxy":
        fill = s.lin([(0, shade(deep, -0.2)), (0.5, main), (1, light)])
    else:
        fill = s.lin([(0, deep), (0.55, main), (1, light)])
    rim = shade(deep, -0.35)
    q = rx / 31.0
    out = [ellipse(x, y, rx, ry, fill, outline=False),
           ellipse(x, y, rx, ry, "none", outline=False,
                   extra='stroke="%s" stroke-width="%g"' % (rim, max(1.0, 3 * q)))]
    out.append(ellipse(x, y + 6 * q, rx * 0.48, ry * 0.49, shade(deep, -0.45), outline=False))
    out.append(ellipse(x, y + ry * 0.56, rx * 0.64, ry * 0.26, light, outline=False, extra='opacity="0.6"'))
    hx, hy, hr = x - rx * 0.36, y - ry * 0.38, rx * 0.36
    if shine == "heart":
        out.append(path(kit.heart_d(hx, hy, hr * 0.95), fill="#ffffff", outline=False))
    elif shine == "star":
        out.append(kit.star(hx, hy, hr * 1.15, "#ffffff", outline=False))
    elif shine == "flower":
        for i in range(5):
            a = math.radians(-90 + i * 72)
            out.append(circle(hx + math.cos(a) * hr * 0.5, hy + math.sin(a) * hr * 0.5, hr * 0.42, "#ffffff",
                              outline=False))
        out.append(circle(hx, hy, hr * 0.3, light, outline=False))
    else:
        out.append(circle(hx, hy, hr, "#ffffff", outline=False))
    if shine == "ring":
        for i in range(10):
            a = math.radians(i * 36 + 10)
            out.append(circle(x + math.cos(a) * rx * 0.74, y + math.sin(a) * ry * 0.74, rx * 0.06, "#ffffff",
                              outline=False, extra='opacity="0.85"'))
    if shine == "galaxy":
        for (dx, dy, r) in ((0.4, 0.2, 0.09), (-0.1, 0.5, 0.06), (0.25, -0.45, 0.07), (-0.5, 0.15, 0.05)):
            out.append(path(kit.sparkle_d(x + dx * rx, y + dy * ry, r * rx * 2.2), fill="#ffffff", outline=False))
    out.append(circle(x + rx * 0.38, y + ry * 0.38, rx * 0.16, "#ffffff", outline=False))
    out.append(path(kit.sparkle_d(x + rx * 0.45, y - ry * 0.52, rx * 0.2), fill="#ffffff", outline=False))
    return out


def eyeball(s, H, k, eye=0):
    x, y, _ = H.eyes[eye]
    return iris(s, x, y, H.irx, H.iry, k)


# ------------------------------------------------------------------ lids and lashes
def _lash_shapes(cx, cy, rx, ry, out, k, lashes, col, tip=None):
    return g(kit.lash_strokes(rx, ry, k, lashes, col, tip), "translate(%g,%g) scale(%g,1)" % (
        cx, cy, 1 if out > 0 else -1))


def _lower_line(H, x, y, o, col=OUTLINE, op=0.45, w=None):
    return path("M%g,%g Q%g,%g %g,%g" % (x - o * H.erx * 0.53, y + H.ery * 0.98, x, y + H.ery * 1.11,
                                         x + o * H.erx * 0.63, y + H.ery * 0.91),
                w=w or H.lw * 0.6, col=col, extra='opacity="%g"' % op)


def liner(s, H):
    """The round upper lid of each open eye and a faint lower lash line."""
    out = []
    for (x, y, o) in H.eyes:
        out.append(kit.upper_lid(x, y, H.erx, H.ery, o, H.lid_k, lashes=()))
        out.append(_lower_line(H, x, y, o))
    return out


def _lower_lashes(H, x, y, o, n, ln, col):
    out = []
    for i in range(n):
        a = math.radians(90 - 10 - i * 20) if o > 0 else math.radians(90 + 10 + i * 20)
        bx, by = x + H.erx * 1.02 * math.cos(a), y + H.ery * 1.02 * math.sin(a)
        ex, ey = bx + math.cos(a) * ln * H.lid_k + o * ln * H.lid_k * 0.25, by + math.sin(a) * ln * H.lid_k
        out.append(path("M%g,%g L%g,%g" % (bx, by, ex, ey), w=H.lid_k * 1.3, col=col))
    return out


# style of each lash set: lashes (see _lash_shapes), colour, extras
LASH_SETS = {
    1: dict(lashes=((6, 5.0, 2.2, 1.8), (22, 6.0, 2.4, 2.2), (38, 6.8, 2.4, 2.4), (54, 7.2, 2.3, 2.6)),
            col=OUTLINE),                                                   # long and natural
    2: dict(lashes=((20, 5.0, 2.3, 2.0), (40, 6.5, 2.5, 2.4), (58, 7.5, 2.5, 2.6)), col=OUTLINE,
            wing=True),                                                     # winged liner
    3: dict(lashes=((0, 4.6, 2.0, 1.6), (14, 5.4, 2.2, 2.0), (28, 6.2, 2.3, 2.2), (42, 6.8, 2.4, 2.4),
                    (56, 7.2, 2.4, 2.6)), col=OUTLINE, lower=3),            # doll lashes, lower ones too
    4: dict(lashes=tuple((d, 3.6, 1.6, 1.2) for d in (-24, -10, 4, 18, 32, 46, 60)), col=OUTLINE),   # fluttery
    5: dict(lashes=((16, 5.6, 2.4, 2.0), (34, 6.6, 2.5, 2.4), (52, 7.4, 2.5, 2.6)), col="#7a2a5e",
            tip="#ff7fbf"),                                                 # pink tips
    6: dict(lashes=((10, 5.0, 2.2, 1.8), (28, 6.0, 2.4, 2.2), (46, 6.8, 2.4, 2.4)), col=OUTLINE,
            gems="#7fe3ff"),                                                # gems at the corner
    7: dict(lashes=((4, 5.0, 2.2, 1.8), (20, 6.0, 2.4, 2.2), (36, 6.8, 2.4, 2.4), (52, 7.2, 2.3, 2.6)),
            col="#2a56c8", band="#2a56c8"),                                  # blue mascara
    8: dict(lashes=((26, 8.0, 2.8, 3.6), (46, 9.6, 3.0, 4.0), (64, 10.4, 2.8, 4.0)), col=OUTLINE),  # dramatic curls
    9: dict(lashes=((14, 5.0, 2.2, 1.8), (32, 6.0, 2.4, 2.2), (50, 6.6, 2.4, 2.4)), col="#6a2a8a",
            band="#6a2a8a", lower=4),                                       # plum, top and bottom
    10: dict(lashes=((10, 5.4, 2.2, 1.8), (28, 6.4, 2.4, 2.2), (46, 7.0, 2.4, 2.4)), col=OUTLINE,
             star=PAL["gold"]),                                             # a star at the corner
}


def lashes(s, H, k, band=False, bare=None):
    """Lash set k on both eyes (11: her own, `bare` = her lash tuple in
    this scene). band: also draw the lids (where no liner picture lies under)."""
    out = []
    style = LASH_SETS.get(k) or dict(lashes=bare or kit.LASHES, col=OUTLINE)
    col = style["col"]
    for (x, y, o) in H.eyes:
        if band:
            out.append(kit.upper_lid(x, y, H.erx, H.ery, o, H.lid_k, col=style.get("band", OUTLINE), lashes=()))
            out.append(_lower_line(H, x, y, o))
        elif style.get("band"):
            out.append(kit.upper_lid(x, y, H.erx, H.ery, o, H.lid_k, col=style["band"], lashes=()))
        if style.get("wing"):
            ex, ey = x + o * H.erx * 0.98, y - H.ery * 0.25
            out.append(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
                ex - o * H.erx * 0.1, ey - H.ery * 0.1, ex + o * H.erx * 0.3, ey - H.ery * 0.05,
                ex + o * H.erx * 0.55, ey - H.ery * 0.5, ex + o * H.erx * 0.2, ey + H.ery * 0.15,
                ex - o * H.erx * 0.12, ey + H.ery * 0.25), fill=col, w=H.lid_k * 0.8, col=col))
        out.append(_lash_shapes(x, y, H.erx, H.ery, o, H.lid_k, style["lashes"], col, style.get("tip")))
        if style.get("lower"):
            out += _lower_lashes(H, x, y, o, style["lower"], 2.6, col)
        if style.get("gems"):
            for i, (a, r) in enumerate(((-28, 0.16), (-10, 0.12), (6, 0.09))):
                t = math.radians(a)
                gx, gy = x + o * H.erx * 1.22 * math.cos(t), y + H.ery * 1.1 * math.sin(t) - H.ery * 0.1
                out.append(circle(gx, gy, H.erx * r, style["gems"], w=H.lid_k * 0.5))
                out.append(circle(gx - H.erx * r * 0.3, gy - H.erx * r * 0.3, H.erx * r * 0.35, "#ffffff",
                                  outline=False))
        if style.get("star"):
            out.append(kit.star(x + o * H.erx * 1.35, y - H.ery * 0.55, H.erx * 0.2, style["star"],
                                w=H.lid_k * 0.6))
    return out


# ------------------------------------------------------------------ eye shadow
# (colour by the lid, colour towards the brow, sparkle colour or None, style)
SHADOWS = {
    1: ("#ff8fc0", "#ffd0e6", None, "soft"),            # petal pink
    2: ("#a98ae8", "#e2d6ff", "#ffffff", "soft"),       # lilac shimmer
    3: ("#4fa8f0", "#bfe4ff", None, "wing"),            # sky blue wing
    4: ("#f46a34", "#ffa468", None, "soft"),            # peach, deep enough to show on her skin
    5: ("#e8b020", "#fff0a0", "#fffbe0", "soft"),       # gold glitter
    6: ("#3ec9a0", "#c2f5e4", None, "two"),             # mint, two-tone
    7: ("#8a3fb0", "#d49af0", "#ffd6ff", "wing"),       # smoky purple
    8: ("#d2666a", "#f0a49c", "#fff0e8", "two"),        # rose gold, deep enough to show on her skin
    9: ("#ff6fae", "#7fc8ff", None, "rainbow"),         # pink to blue rainbow
    10: ("#1fa0a8", "#9ae8e0", "#ffffff", "stars"),     # teal with stars
}


def eye_shadow(s, H, k):
    c1, c2, spark, style = SHADOWS[k]
    out = []
    for (x, y, o) in H.eyes:
        rx, ry = H.erx, H.ery
        top = y - ry * (1.62 if style != "wing" else 1.5)
        outer_x = x + o * rx * (1.32 if style != "wing" else 1.62)
        outer_y = y - ry * (0.1 if style != "wing" else 0.62)
        inner_x = x - o * rx * 1.08
        # upper edge from the inner corner over the lid to the outer corner,
        # lower edge along the top of the eye opening
        d = ("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g "
             "C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z") % (
            inner_x, y - ry * 0.05,
            inner_x, y - ry * 1.2, x - o * rx * 0.45, top, x + o * rx * 0.1, top,
            x + o * rx * 0.8, top, outer_x, y - ry * 1.0, outer_x, outer_y,
            x + o * rx * 1.05, y - ry * 0.2, x + o * rx * 0.8, y - ry * 0.95, x, y - ry * 1.02,
            x - o * rx * 0.75, y - ry * 0.95, x - o * rx * 1.0, y - ry * 0.5, inner_x, y - ry * 0.05)
        if style == "rainbow":
            fill = s.lin([(0, c1), (0.5, "#ffd36f"), (1, c2)], 0 if o > 0 else 1, 0, 1 if o > 0 else 0, 0)
        elif style == "two":
            fill = s.lin([(0, c2), (0.45, c2), (0.75, c1), (1, c1)], 0 if o > 0 else 1, 0, 1 if o > 0 else 0, 0)
        else:
            fill = s.lin([(0, c2, 0.85), (0.6, c1, 0.95), (1, c1)], 0, 0, 0, 1)
        out.append(path(d, fill=fill, outline=False, extra='opacity="0.92"'))
        if spark:
            rnd = [(0.1, 0.7), (-0.35, 0.55), (0.55, 0.45), (0.3, 1.05), (-0.6, 0.85), (0.85, 0.7)]
            for i, (dx, dy) in enumerate(rnd):
                px, py = x + o * dx * rx, y - dy * ry * 1.25
                if style == "stars":
                    out.append(kit.star(px, py, rx * (0.12 if i % 2 else 0.08), spark, outline=False))
                else:
                    out.append(path(kit.sparkle_d(px, py, rx * (0.13 if i % 2 else 0.09)), fill=spark,
                                    outline=False))
    return out


# ------------------------------------------------------------------ lips
# (colour, light colour, style): closed smile, open smile, or a pout
LIPS = {
    1: ("#e0253f", "#ff8a98", "closed"),      # cherry red
    2: ("#ff6fae", "#ffc6e0", "closed"),      # bubble-gum pink
    3: ("#ff7a5c", "#ffc0a8", "open"),        # coral, open smile
    4: ("#a62a6a", "#e07ab0", "closed"),      # berry
    5: ("#e8907a", "#ffd0c0", "closed"),      # peach
    6: ("#d9708a", "#ffe0e8", "glitter"),     # rose-gold glitter
    7: ("#b07ae0", "#e6d0ff", "closed"),      # lilac
    8: ("#ff4f9a", "#ffd0e6", "heart"),       # glossy pink with a heart
    9: ("#d01a8a", "#ff9ad8", "open"),        # magenta, open smile
    10: ("#ff4060", "#ffb0c0", "ombre"),      # red to pink
}


def lips(s, H, k):
    x, y = H.mouth
    w = H.mw
    lw = H.lw * 0.85
    if k == 11:      # her own little open smile
        t = "translate(%g,%g) scale(%g)" % (x, y, w / 30.0)
        m = PRINCESS["mouth"]
        return [g([path("M-30,-10 Q0,28 30,-10 Q0,0 -30,-10 Z", fill=m, w=lw * 30.0 / w),
                   path("M-13,8 Q0,15 13,8 Q0,3 -13,8 Z", fill=PRINCESS["tongue"], outline=False)], t)]
    col, light, style = LIPS[k]
    u = w / 30.0
    t = "translate(%g,%g) scale(%g)" % (x, y, u)
    lwu = lw / u
    if style == "open":
        body = [path("M-34,-12 Q0,30 34,-12 Q0,-2 -34,-12 Z", fill=PRINCESS["mouth"], outline=False),
                path("M-27,-8 Q0,-1 27,-8 L24,-3 Q0,3 -24,-3 Z", fill="#ffffff", outline=False),
                path("M-14,12 Q0,20 14,12 Q0,6 -14,12 Z", fill=PRINCESS["tongue"], outline=False),
                # coloured lips round the open smile
                path("M-36,-13 Q-20,-24 -6,-18 Q0,-15 6,-18 Q20,-24 36,-13 Q0,-3 -36,-13 Z", fill=col, w=lwu),
                path("M-36,-13 Q0,34 36,-13 Q0,24 -36,-13 Z", fill=col, w=lwu),
                ellipse(-8, 18, 8, 2.5, light, outline=False, extra='opacity="0.8"')]
        return [g(body, t)]
    fill = col
    if style == "ombre":
        fill = s.lin([(0, col), (0.5, mix(col, "#ff9ac8", 0.5)), (1, "#ff9ac8")], 0, 0, 1, 0)
    up = "M-32,-4 Q-20,-18 -7,-15 Q0,-11 7,-15 Q20,-18 32,-4 Q0,2 -32,-4 Z"
    lo = "M-32,-4 Q0,2 32,-4 Q24,18 0,19 Q-24,18 -32,-4 Z"
    body = [path(lo, fill=fill, w=lwu), path(up, fill=fill if style != "ombre" else shade(col, -0.05), w=lwu),
            path("M-30,-4 Q0,3 30,-4", w=lwu * 0.8, col=shade(col, -0.45)),
            ellipse(-8, 9, 9, 3.4, light, outline=False, extra='opacity="0.85"'),
            ellipse(-13, -9, 4.5, 2, light, outline=False, extra='opacity="0.7"')]
    if style == "heart":
        body.append(path(kit.heart_d(10, 8, 4.5), fill="#ffffff", outline=False, extra='opacity="0.9"'))
    if style == "glitter":
        for (dx, dy, r) in ((-18, 4, 2.2), (-4, 12, 1.8), (12, 6, 2.4), (20, 10, 1.6), (4, -8, 1.8),
                            (-20, -6, 1.5), (16, -7, 1.7), (-10, 14, 1.4)):
            body.append(path(kit.sparkle_d(dx, dy, r * 1.6), fill="#fffbe8", outline=False))
    return [g(body, t)]


# ------------------------------------------------------------------ blush
# (colour, shape, opacity)
BLUSHES = {
    1: ("#ff7fa8", "round", 0.55),
    2: ("#ff9a7a", "oval", 0.55),
    3: ("#ff5f9a", "hearts", 0.8),
    4: ("#ff7f6a", "sweep", 0.55),
    5: ("#ffb347", "stars", 0.85),
    6: ("#ff8fb8", "sparkle", 0.6),
    7: ("#c69af0", "round", 0.6),
    8: ("#f08a6a", "freckles", 0.75),
    9: ("#ff4f6a", "dots", 0.55),
    10: ("#ff8fc8", "flowers", 0.8),
}


def blush(s, H, k):
    col, shape, op = BLUSHES[k]
    out = []
    rx, ry = H.crx, H.cry
    for (x, y) in H.cheeks:
        o = -1 if x < H.mouth[0] else 1
        soft = s.rad([(0, col, op), (0.6, col, op * 0.75), (1, col, 0)])
        if shape in ("round", "sparkle"):
            out.append(ellipse(x, y, rx * 1.05, ry * 1.25, soft, outline=False))
        elif shape == "oval":
            out.append(ellipse(x, y, rx * 1.25, ry * 0.95, soft, outline=False))
        elif shape == "sweep":
            out.append(ellipse(x, y, rx * 1.35, ry * 0.8, soft, outline=False,
                               extra='transform="rotate(%g %g %g)"' % (-20 * o, x, y)))
        elif shape == "dots":
            out.append(ellipse(x, y, rx * 0.75, ry * 0.9, s.rad([(0, col, op), (0.75, col, op), (1, col, 0)]),
                               outline=False))
        else:
            out.append(ellipse(x, y, rx * 1.0, ry * 1.05, s.rad([(0, col, 0.35), (1, col, 0)]), outline=False))
        if shape == "hearts":
            out.append(path(kit.heart_d(x, y, rx * 0.42), fill=col, outline=False, extra='opacity="%g"' % op))
            out.append(path(kit.heart_d(x + o * rx * 0.68, y - ry * 0.55, rx * 0.2), fill=col, outline=False,
                            extra='opacity="%g"' % op))
        elif shape == "stars":
            out.append(kit.star(x, y, rx * 0.42, col, outline=False))
            out.append(kit.star(x + o * rx * 0.72, y - ry * 0.6, rx * 0.2, "#ffe27a", outline=False))
        elif shape == "sparkle":
            for (dx, dy, r) in ((-0.4, -0.3, 0.16), (0.35, 0.1, 0.2), (0.0, 0.5, 0.12)):
                out.append(path(kit.sparkle_d(x + dx * rx, y + dy * ry, r * rx), fill="#ffffff", outline=False))
        elif shape == "freckles":
            for (dx, dy) in ((-0.4, -0.2), (0.0, -0.35), (0.4, -0.15), (-0.2, 0.25), (0.2, 0.2)):
                out.append(circle(x + dx * rx, y + dy * ry, rx * 0.07, shade(col, -0.2), outline=False,
                                  extra='opacity="0.8"'))
        elif shape == "flowers":
            fx, fy, fr = x, y, rx * 0.3
            for i in range(5):
                a = math.radians(-90 + i * 72)
                out.append(circle(fx + math.cos(a) * fr, fy + math.sin(a) * fr, fr * 0.72, col, outline=False,
                                  extra='opacity="%g"' % op))
            out.append(circle(fx, fy, fr * 0.55, "#ffe27a", outline=False))
    return out


# ------------------------------------------------------------------ jewellery
def _gem(x, y, r, col, lw):
    fill = col
    return (circle(x, y, r, fill, w=lw) + circle(x - r * 0.35, y - r * 0.35, r * 0.32, "#ffffff", outline=False))


def _drop(x, y, r, col, lw):
    d = "M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        x, y - r * 1.6, x + r * 0.4, y - r * 0.7, x + r, y - r * 0.2, x + r, y + r * 0.35,
        x + r, y + r * 1.2, x - r, y + r * 1.2, x - r, y + r * 0.35)
    d = d[:-1] + "C%g,%g %g,%g %g,%g Z" % (x - r, y - r * 0.2, x - r * 0.4, y - r * 0.7, x, y - r * 1.6)
    return (path(d, fill=col, w=lw) +
            ellipse(x - r * 0.35, y + r * 0.1, r * 0.22, r * 0.4, "#ffffff", outline=False, extra='opacity="0.8"'))


def _flower(x, y, r, col, centre, lw, n=5):
    out = []
    for i in range(n):
        a = math.radians(-90 + i * 360.0 / n)
        out.append(circle(x + math.cos(a) * r * 0.58, y + math.sin(a) * r * 0.58, r * 0.5, col, w=lw))
    out.append(circle(x, y, r * 0.36, centre, w=lw * 0.8))
    return "".join(out)


def _butterfly(x, y, r, col, lw):
    wing = (path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        x, y, x - r * 1.3, y - r * 1.4, x - r * 1.6, y + r * 0.1, x, y,
        x - r * 1.2, y + r * 0.4, x - r * 0.8, y + r * 1.3, x, y), fill=col, w=lw) +
        path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
            x, y, x + r * 1.3, y - r * 1.4, x + r * 1.6, y + r * 0.1, x, y,
            x + r * 1.2, y + r * 0.4, x + r * 0.8, y + r * 1.3, x, y), fill=col, w=lw))
    return wing + ellipse(x, y, r * 0.16, r * 0.6, OUTLINE, outline=False)


def _moon(x, y, r, col, lw, tilt=-20):
    return path(kit.crescent_d(x, y, r, tilt=tilt), fill=col, w=lw)


GOLD = PAL["gold"]
SILVER = "#dfe6f5"
PEARL = "#fff8ee"

# ear rings: (name, main colour, second colour)
EAR_RINGS = {
    1: ("pearl drop", PEARL, GOLD),
    2: ("gold hoop", GOLD, PAL["pink"]),
    3: ("star dangle", PAL["gold_light"], GOLD),
    4: ("heart dangle", "#ff5f9a", GOLD),
    5: ("flower stud", PAL["teal_light"], PAL["gold_light"]),
    6: ("crescent moon", PAL["gold"], PAL["lilac_light"]),
    7: ("cherries", "#e8304a", "#4fb060"),
    8: ("crystal drops", "#c7b0ff", "#ffffff"),
    9: ("butterfly", "#5fb8ff", PAL["pink_light"]),
    10: ("tassel", PAL["pink"], GOLD),
}


def ear_ring(x, y, k, u, lw):
    """One ear ring hanging from the lobe at (x, y); u = size unit."""
    _, a, b = EAR_RINGS[k]
    out = []
    stud = lambda col, r=2.4: circle(x, y, r * u, col, w=lw * 0.8)     # noqa: E731
    hook = path("M%g,%g L%g,%g" % (x, y, x, y + 6 * u), w=lw * 0.9, col=shade(b, -0.3))
    if k == 1:
        out += [stud(b, 1.8), hook, _gem(x, y + 11 * u, 5.2 * u, a, lw * 0.8)]
    elif k == 2:
        out.append(circle(x, y + 10 * u, 10 * u, "none", w=lw * 2.6))
        out.append(circle(x, y + 10 * u, 10 * u, "none", outline=False,
                          extra='stroke="%s" stroke-width="%g"' % (a, lw * 1.6)))
        out.append(circle(x, y + 20 * u, 2.6 * u, b, w=lw * 0.7))
    elif k == 3:
        out += [stud(b, 1.8), hook, kit.star(x, y + 13 * u, 7.5 * u, a, w=lw * 0.8)]
    elif k == 4:
        out += [stud(b, 1.8), hook, path(kit.heart_d(x, y + 13 * u, 6.2 * u), fill=a, w=lw * 0.8),
                ellipse(x - 2.4 * u, y + 10.5 * u, 1.4 * u, 1 * u, "#ffffff", outline=False)]
    elif k == 5:
        out += [path("M%g,%g L%g,%g" % (x, y, x, y + 14 * u), w=lw * 0.9, col=GOLD),
                _flower(x, y + 2 * u, 5.4 * u, a, b, lw * 0.7), _gem(x, y + 16 * u, 2.6 * u, PAL["pink_light"], lw * 0.6)]
    elif k == 6:
        out += [stud(b, 2.0), hook, _moon(x + 1.5 * u, y + 14 * u, 8 * u, a, lw * 0.8, tilt=-30),
                path(kit.sparkle_d(x - 3 * u, y + 16 * u, 2.4 * u), fill="#ffffff", outline=False)]
    elif k == 7:
        out += [path("M%g,%g Q%g,%g %g,%g M%g,%g Q%g,%g %g,%g" % (
            x, y, x - 4 * u, y + 6 * u, x - 4.5 * u, y + 14 * u, x, y, x + 4 * u, y + 8 * u, x + 4 * u, y + 15 * u),
            w=lw * 0.9, col=b),
            ellipse(x + 1.6 * u, y + 0.5 * u, 3 * u, 1.6 * u, b, w=lw * 0.5),
            _gem(x - 4.5 * u, y + 17 * u, 3.8 * u, a, lw * 0.7), _gem(x + 4 * u, y + 18 * u, 3.8 * u, a, lw * 0.7)]
    elif k == 8:
        out += [stud("#ffffff", 1.8), path("M%g,%g L%g,%g" % (x, y, x, y + 16 * u), w=lw * 0.8, col=SILVER),
                _gem(x, y + 6 * u, 2.2 * u, a, lw * 0.6), _drop(x, y + 20 * u, 4.2 * u, a, lw * 0.8)]
    elif k == 9:
        out += [stud(b, 1.6), hook, _butterfly(x, y + 11 * u, 5.2 * u, a, lw * 0.7)]
    else:
        out += [stud(b, 2.2), _gem(x, y + 5 * u, 2.8 * u, GOLD, lw * 0.6)]
        fr = s_tassel(x, y + 8 * u, u, a, lw)
        out.append(fr)
    return "".join(out)


def s_tassel(x, y, u, col, lw):
    d = "M%g,%g L%g,%g L%g,%g L%g,%g Z" % (x - 2 * u, y, x + 2 * u, y, x + 4.5 * u, y + 17 * u, x - 4.5 * u, y + 17 * u)
    lines = "".join(path("M%g,%g L%g,%g" % (x + i * u, y + 3 * u, x + i * 1.8 * u, y + 16 * u), w=lw * 0.4,
                         col=shade(col, -0.3)) for i in (-1.5, 0, 1.5))
    return path(d, fill=col, w=lw * 0.8) + lines


def ear_rings(s, H, k):
    return [ear_ring(x, y, k, H.u, H.lw * 0.8) for (x, y) in H.lobes()]


NECKLACES = {
    1: "pearls", 2: "heart locket", 3: "silver star", 4: "flower choker", 5: "jewel collar",
    6: "moon pendant", 7: "rainbow beads", 8: "cameo ribbon", 9: "butterfly", 10: "blue teardrop",
}


def _chain_pts(x, y, hw, sag, n):
    """Points along the front of a necklace hanging round the neck."""
    pts = []
    for i in range(n + 1):
        t = i / float(n)
        a = math.pi * t
        pts.append((x - hw * math.cos(a), y + sag * math.sin(a)))
    return pts


def necklace(s, H, k):
    x, y, hw = H.neck          # y: where the chain meets the sides of the neck
    u, lw = H.u, H.lw * 0.8
    out = []
    sag = 15 * u

    def chain(col, sag_=sag, hw_=hw, width=1.2):
        d = "M%g,%g Q%g,%g %g,%g" % (x - hw_, y, x, y + sag_ * 2, x + hw_, y)
        return (path(d, w=lw * width + lw * 1.3, col=OUTLINE) +
                path(d, outline=False, extra='stroke="%s" stroke-width="%g"' % (col, lw * width)))

    bottom = (x, y + sag)
    if k == 1:
        for (px, py) in _chain_pts(x, y, hw, sag, 15):
            out.append(_gem(px, py, 2.6 * u, PEARL, lw * 0.7))
    elif k == 2:
        out.append(chain(GOLD))
        out.append(path(kit.heart_d(bottom[0], bottom[1] + 6 * u, 6.5 * u), fill="#ff5f9a", w=lw))
        out.append(path(kit.heart_d(bottom[0], bottom[1] + 6 * u, 3.4 * u), fill="none", w=lw * 0.6, col=GOLD))
        out.append(circle(bottom[0], bottom[1] - 0.5 * u, 1.6 * u, GOLD, w=lw * 0.5))
    elif k == 3:
        out.append(chain(SILVER))
        out.append(kit.star(bottom[0], bottom[1] + 7 * u, 8 * u, SILVER, w=lw))
        out.append(_gem(bottom[0], bottom[1] + 7.5 * u, 2.2 * u, "#7fd8ff", lw * 0.5))
    elif k == 4:
        out.append(chain("#ff8fc0", sag_=4 * u, width=3.2))
        out.append(_flower(x, y + 4 * u, 6 * u, "#ffffff", PAL["gold"], lw * 0.8))
        out.append(_flower(x - 9 * u, y + 3 * u, 3.6 * u, PAL["pink_light"], PAL["gold"], lw * 0.6))
        out.append(_flower(x + 9 * u, y + 3 * u, 3.6 * u, PAL["pink_light"], PAL["gold"], lw * 0.6))
    elif k == 5:
        out.append(chain(GOLD, sag_=sag * 0.9, width=1.6))
        cols = [PAL["teal"], PAL["pink"], "#a98ae8", PAL["pink"], PAL["teal"]]
        for i, (px, py) in enumerate(_chain_pts(x, y, hw, sag * 0.9, 8)[2:7]):
            out.append(_drop(px, py + 5 * u, (3.2 if i == 2 else 2.4) * u, cols[i], lw * 0.7))
    elif k == 6:
        out.append(chain(GOLD))
        out.append(_moon(bottom[0], bottom[1] + 8 * u, 8 * u, PAL["gold_light"], lw, tilt=-10))
        out.append(path(kit.sparkle_d(bottom[0] + 3 * u, bottom[1] + 9 * u, 3 * u), fill="#ffffff", outline=False))
    elif k == 7:
        cols = ["#ff6f8a", "#ffb347", "#ffe26a", "#7fd88a", "#6fc0ff", "#b08af0"]
        for i, (px, py) in enumerate(_chain_pts(x, y, hw, sag, 17)):
            out.append(circle(px, py, 2.3 * u, cols[i % 6], w=lw * 0.6))
    elif k == 8:
        out.append(chain("#8a3fb0", sag_=3 * u, width=3.0))
        out.append(ellipse(x, y + 6 * u, 6 * u, 7.5 * u, GOLD, w=lw))
        out.append(ellipse(x, y + 6 * u, 4.4 * u, 5.8 * u, PAL["pink_pale"], w=lw * 0.6))
        out.append(path(kit.heart_d(x, y + 6.3 * u, 2.4 * u), fill=PAL["pink"], outline=False))
    elif k == 9:
        out.append(chain(SILVER))
        out.append(_butterfly(bottom[0], bottom[1] + 5 * u, 6.5 * u, "#5fb8ff", lw * 0.8))
    else:
        out.append(chain(SILVER))
        out.append(_drop(bottom[0], bottom[1] + 8 * u, 6 * u, "#3f8fe0", lw))
        out.append(_gem(bottom[0], bottom[1] - 0.5 * u, 1.8 * u, "#ffffff", lw * 0.5))
    return out


# ------------------------------------------------------------------ hair
HAIR_COLOURS = {
    "gold": (PRINCESS["hair_light"], PRINCESS["hair"], PRINCESS["hair_shade"]),
    "honey": ("#ffd98a", "#e9a94a", "#b8742a"),
    "pink": ("#ffd3e6", "#f7a1c8", "#d96a9e"),
    "strawberry": ("#ffd2a8", "#f5a46c", "#cf6f3f"),
    "platinum": ("#fff7dc", "#f5e2a0", "#d2b268"),
    "lilac": ("#ece0ff", "#bca6ef", "#8d72cc"),
    "auburn": ("#f0a878", "#c7683c", "#8e4224"),
    "rose": ("#ffdcd2", "#f3ad98", "#cc7f70"),
}

BACK = {
    "long": ("M-66,-8 C-84,-88 84,-88 66,-8 C74,40 96,88 92,150 C90,178 98,196 86,212 "
             "C70,200 64,214 50,206 C38,200 40,186 46,170 C52,120 44,80 40,60 "
             "L-40,60 C-44,80 -52,120 -46,170 C-40,186 -38,200 -50,206 "
             "C-64,214 -70,200 -86,212 C-98,196 -90,178 -92,150 C-96,88 -74,40 -66,-8 Z"),
    "waves": ("M-66,-8 C-86,-90 86,-90 66,-8 C86,30 72,60 92,90 C110,120 86,150 102,180 "
              "C112,200 98,226 80,228 C62,230 56,214 48,198 C40,170 50,120 40,60 L-40,60 "
              "C-50,120 -40,170 -48,198 C-56,214 -62,230 -80,228 C-98,226 -112,200 -102,180 "
              "C-86,150 -110,120 -92,90 C-72,60 -86,30 -66,-8 Z"),
    "bob": ("M-66,-8 C-82,-90 82,-90 66,-8 C72,20 86,52 80,78 C70,92 50,88 42,74 L-42,74 "
            "C-50,88 -70,92 -80,78 C-86,52 -72,20 -66,-8 Z"),
    "cap": "M-64,10 C-80,-72 -36,-92 0,-92 C36,-92 80,-72 64,10 C54,20 -54,20 -64,10 Z",
}
BACK_SHINE = {
    "long": ["M70,40 C84,90 86,140 80,190", "M-70,40 C-84,90 -86,140 -80,190"],
    "waves": ["M72,40 C90,80 76,110 92,150", "M-72,40 C-90,80 -76,110 -92,150"],
    "bob": ["M68,10 C76,34 78,54 74,70", "M-68,10 C-76,34 -78,54 -74,70"],
    "cap": [],
}
FRONT = {
    "swept": ("M-66,14 C-74,-62 -32,-84 0,-82 C34,-84 76,-62 66,14 C60,-6 54,-18 42,-26 "
              "C34,-12 14,-12 4,-30 C-6,-14 -28,-12 -36,-28 C-46,-18 -56,-8 -60,4 C-62,8 -64,10 -66,14 Z"),
    "fringe": ("M-66,16 C-74,-62 -32,-86 0,-86 C32,-86 74,-62 66,16 C63,-2 60,-16 56,-24 "
               "Q48,-14 40,-26 Q30,-14 20,-26 Q10,-14 0,-26 Q-10,-14 -20,-26 Q-30,-14 -40,-26 "
               "Q-48,-14 -56,-24 C-60,-16 -63,-2 -66,16 Z"),
    "side": ("M-66,20 C-76,-60 -30,-88 4,-86 C40,-86 78,-60 66,16 C62,-8 56,-24 46,-32 "
             "C22,-44 -18,-34 -44,-12 C-52,-2 -60,8 -66,20 Z"),
    "part": ("M-66,22 C-74,-60 -36,-88 0,-86 C36,-88 74,-60 66,22 C60,-8 40,-42 4,-50 "
             "L-4,-50 C-40,-42 -60,-8 -66,22 Z"),
}
FRONT_SHINE = {
    "swept": "M-34,-60 Q-10,-74 16,-70",
    "fringe": "M-36,-62 Q-6,-76 24,-70",
    "side": "M-30,-62 Q0,-76 30,-68",
    "part": "M-40,-56 Q-26,-72 -8,-74 M40,-56 Q26,-72 8,-74",
}
FRONT_STRANDS = {
    "swept": ["M-20,-70 Q-30,-48 -36,-30", "M18,-72 Q12,-48 4,-32", "M44,-58 Q46,-40 42,-28"],
    "fringe": ["M-30,-72 Q-32,-48 -30,-28", "M0,-78 Q2,-50 0,-28", "M30,-72 Q32,-48 30,-28"],
    "side": ["M-30,-70 Q-40,-40 -50,-12", "M10,-76 Q-8,-56 -30,-30", "M40,-62 Q30,-48 20,-40"],
    "part": ["M-14,-70 Q-40,-50 -56,-4", "M14,-70 Q40,-50 56,-4"],
}
LOCKS = ("M-63,-6 C-76,30 -74,72 -60,108 C-52,84 -50,46 -53,6 Z",
         "M63,-6 C76,30 74,72 60,108 C52,84 50,46 53,6 Z")


def _tail(x0, y0, x1, y1, w, bend):
    """A lock of hair from (x0, y0) to a point at (x1, y1), w wide at its root."""
    mx, my = (x0 + x1) / 2.0 + bend, (y0 + y1) / 2.0
    return ("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        x0 - w / 2, y0, x0 - w, my - (y1 - y0) * 0.1, mx - w * 0.6, my, x1, y1,
        mx + w * 0.7, my, x0 + w, my - (y1 - y0) * 0.2, x0 + w / 2, y0))


def _braid(pts, w):
    """Plaited lock: overlapping tilted ovals along pts."""
    out = []
    for i, ((x, y), r) in enumerate(zip(pts, w)):
        out.append((x, y, r, 1 if i % 2 else -1))
    return out


HAIRDOS = {
    1: dict(col="gold", back="waves", front="part", locks=True, extras=[("flower", -52, -40, 11, "#ff8fc0")]),
    2: dict(col="gold", back="cap", front="fringe", tails=[("pony", 1)], extras=[("bow", 44, -80, 18, "#ff6fae")]),
    3: dict(col="pink", back="cap", front="fringe", tails=[("pig", -1), ("pig", 1)],
            extras=[("scrunchie", -60, -30, 9, PAL["gold"]), ("scrunchie", 60, -30, 9, PAL["gold"])]),
    4: dict(col="strawberry", back="bob", front="side", extras=[("band", 0, 0, 0, PAL["teal"])]),
    5: dict(col="platinum", back="cap", front="swept", buns=[(54, -74, 27)], locks=True,
            extras=[("tiara", -14, -72, 6, PAL["gold"])]),
    6: dict(col="honey", back="cap", front="side", braids=[(1,)],
            extras=[("flower", 58, 52, 8, "#ffffff"), ("flower", 66, 100, 7, PAL["pink_light"]),
                    ("flower", 74, 150, 6, "#ffffff")]),
    7: dict(col="lilac", back="cap", front="part", buns=[(-48, -76, 28), (48, -76, 28)], locks=True,
            extras=[("sparkles", 0, 0, 0, "#ffffff")]),
    8: dict(col="auburn", back="long", front="fringe", extras=[("pearlband", 0, 0, 0, PEARL)]),
    9: dict(col="gold", back="cap", front="swept", braids=[(-1,), (1,)],
            extras=[("bow", -70, 196, 10, "#5fa8ff"), ("bow", 70, 196, 10, "#5fa8ff")]),
    10: dict(col="rose", back="waves", front="side", locks=True, extras=[("crown", 0, 0, 0, "#ff8fc0")]),
    11: dict(col="gold", back="long", front="swept"),
}


def _hair_fill(s, col, dark=0.0):
    li, m, sh = HAIR_COLOURS[col]
    if dark:
        li, m, sh = shade(li, -dark), shade(m, -dark), shade(sh, -dark)
    return s.lin([(0, li), (0.5, m), (1, sh)])


def _bow(H, x, y, r, col, lw):
    X, Y = H.pt(x, y)
    R = r * H.hs
    d = ("M%g,%g C%g,%g %g,%g %g,%g Z M%g,%g C%g,%g %g,%g %g,%g Z" % (
        X, Y, X - R * 1.6, Y - R * 1.1, X - R * 1.6, Y + R * 1.1, X, Y,
        X, Y, X + R * 1.6, Y - R * 1.1, X + R * 1.6, Y + R * 1.1, X, Y))
    return (path(d, fill=col, w=lw) +
            path("M%g,%g L%g,%g L%g,%g Z M%g,%g L%g,%g L%g,%g Z" % (
                X - R * 0.2, Y + R * 0.2, X - R * 0.8, Y + R * 1.5, X - R * 0.1, Y + R * 1.3,
                X + R * 0.2, Y + R * 0.2, X + R * 0.8, Y + R * 1.5, X + R * 0.1, Y + R * 1.3), fill=col, w=lw * 0.8) +
            circle(X, Y, R * 0.36, shade(col, -0.15), w=lw) +
            ellipse(X - R * 0.9, Y - R * 0.25, R * 0.3, R * 0.16, "#ffffff", outline=False, extra='opacity="0.6"'))


def _extras(s, H, extras, lw):
    out = []
    for kind, x, y, r, col in extras:
        if kind == "flower":
            X, Y = H.pt(x, y)
            out.append(_flower(X, Y, r * H.hs, col, PAL["gold"], lw * 0.8))
        elif kind == "bow":
            out.append(_bow(H, x, y, r, col, lw))
        elif kind == "scrunchie":
            X, Y = H.pt(x, y)
            out.append(circle(X, Y, r * H.hs, col, w=lw))
            out.append(circle(X, Y, r * H.hs * 0.45, shade(col, -0.2), outline=False))
            out.append(kit.star(X, Y - r * H.hs * 0.1, r * H.hs * 0.55, PAL["gold_light"], outline=False))
        elif kind == "band":
            d = "M-64,-6 C-70,-70 -30,-88 0,-88 C30,-88 70,-70 64,-6 L58,-8 C62,-64 30,-78 0,-78 C-30,-78 -62,-64 -58,-8 Z"
            out.append(path(H.p(d), fill=col, w=lw))
            X, Y = H.pt(38, -66)
            out.append(_bow(H, 38, -66, 11, col, lw))
        elif kind == "pearlband":
            for i in range(11):
                a = math.radians(200 + i * 14)
                X, Y = H.pt(64 * math.cos(a), -24 + 60 * math.sin(a))
                out.append(_gem(X, Y, 4.2 * H.hs, col, lw * 0.6))
        elif kind == "tiara":
            q = r / 10.0
            pts = ((-30, 10), (-34, -12), (-18, 2), (-8, -20), (0, -26), (8, -20), (18, 2), (34, -12), (30, 10))
            d = "M" + " L".join("%g,%g" % (x + px * q, y + py * q) for px, py in pts)
            d += " Q%g,%g %g,%g Z" % (x, y + 2 * q, x - 30 * q, y + 10 * q)
            out.append(path(H.p(d), fill=s.lin([(0, PAL["gold_light"]), (1, PAL["gold_deep"])]), w=lw))
            X, Y = H.pt(x, y - 6 * q)
            out.append(_gem(X, Y, 5 * q * H.hs, PAL["pink"], lw * 0.7))
        elif kind == "crown":
            for i in range(9):
                a = math.radians(196 + i * 18.5)
                X, Y = H.pt(64 * math.cos(a), -20 + 64 * math.sin(a))
                out.append(_flower(X, Y, 8.5 * H.hs, col if i % 2 else "#ffffff", PAL["gold"], lw * 0.6))
        elif kind == "sparkles":
            for (x_, y_, r_) in ((-48, -76, 7), (48, -76, 7), (-50, -54, 5), (50, -54, 5)):
                X, Y = H.pt(x_, y_)
                out.append(kit.star(X, Y, r_ * H.hs, PAL["gold_light"], w=lw * 0.6))
    return out


def hair(s, H, k, keep_out=None):
    """Hair-do k (11: her own). The hair behind her head is drawn only
    outside keep_out (paths in picture coordinates, each filled on its own:
    face, ears, neck, shoulders), the bangs, buns, braids over the shoulder and ornaments over her."""
    style = HAIRDOS[k]
    lw = H.lw
    li, m, sh = HAIR_COLOURS[style["col"]]
    back, front = [], []
    fill = _hair_fill(s, style["col"])
    fill_dark = _hair_fill(s, style["col"], 0.08)
    for side in [t[1] for t in style.get("tails", []) if t[0] == "pony"]:
        back.append(path(H.p(_tail(40 * side, -84, 104 * side, 150, 46, 30 * side)), fill=fill_dark, w=lw))
        back.append(path(H.p("M%g,-70 C%g,-10 %g,60 %g,130" % (52 * side, 86 * side, 94 * side, 96 * side)),
                         w=lw * 1.6, col=li, outline=True, extra='opacity="0.6"'))
    for side in [t[1] for t in style.get("tails", []) if t[0] == "pig"]:
        # bunches tied at her temples, falling in front of her shoulders with a curl at the end
        front.append(path(H.p("M%g,-40 C%g,-40 %g,20 %g,70 C%g,110 %g,140 %g,150 C%g,150 %g,138 %g,128 "
                              "C%g,100 %g,60 %g,20 C%g,0 %g,-20 %g,-22 Z" % (
                                  60 * side, 84 * side, 96 * side, 92 * side, 88 * side, 96 * side, 82 * side,
                                  74 * side, 70 * side, 74 * side, 80 * side, 78 * side, 66 * side, 64 * side,
                                  60 * side, 56 * side)), fill=fill, w=lw))
        front.append(path(H.p("M%g,-20 C%g,20 %g,70 %g,120" % (70 * side, 84 * side, 86 * side, 82 * side)),
                          w=lw * 1.2, col=li, extra='opacity="0.7"'))
        front.append(path(H.p("M%g,0 C%g,40 %g,80 %g,110" % (64 * side, 74 * side, 78 * side, 76 * side)),
                          w=lw * 0.7, col=sh, extra='opacity="0.5"'))
    back.append(path(H.p(BACK[style["back"]]), fill=fill_dark, w=lw))
    if style["back"] in ("long", "waves"):
        # the hair behind her neck, seen between the locks at her sides
        back.append(path(H.p("M-46,30 L46,30 L48,196 L-48,196 Z"), fill=_hair_fill(s, style["col"], 0.14),
                         outline=False))
    for d in BACK_SHINE[style["back"]]:
        back.append(path(H.p(d), w=lw * 1.5, col=li, extra='opacity="0.6"'))
    for (bx, by, br) in style.get("buns", []):
        X, Y = H.pt(bx, by)
        R = br * H.hs
        front.append(circle(X, Y, R, fill, w=lw))
        front.append(path("M%g,%g Q%g,%g %g,%g" % (X - R * 0.6, Y - R * 0.2, X, Y - R * 0.95, X + R * 0.6, Y - R * 0.3),
                          w=lw * 1.2, col=li))
        front.append(path("M%g,%g Q%g,%g %g,%g" % (X - R * 0.5, Y + R * 0.3, X, Y - R * 0.2, X + R * 0.55, Y + R * 0.35),
                          w=lw * 0.8, col=sh, extra='opacity="0.7"'))
    if style.get("locks"):
        for d in LOCKS:
            front.append(path(H.p(d), fill=fill, w=lw))
    for (side,) in style.get("braids", []):
        pts = []
        n = 13
        for i in range(n):
            t = i / float(n - 1)
            pts.append((side * (58 + 18 * t), -10 + 208 * t))
        for i, (x, y) in enumerate(pts):
            X, Y = H.pt(x, y)
            R = (11.5 - 3.5 * i / float(n - 1)) * H.hs
            front.append(ellipse(X, Y, R, R * 0.78, fill, w=lw,
                                 extra='transform="rotate(%g %g %g)"' % ((30 if i % 2 else -30), X, Y)))
        X, Y = H.pt(side * 76, 210)
        front.append(path("M%g,%g L%g,%g L%g,%g Z" % (X - 7 * H.hs, Y, X + 7 * H.hs, Y, X, Y + 24 * H.hs),
                          fill=fill, w=lw))
    front.append(path(H.p(FRONT[style["front"]]), fill=fill, w=lw))
    for d in FRONT_STRANDS[style["front"]]:
        front.append(path(H.p(d), w=lw * 0.7, col=sh, extra='opacity="0.55"'))
    front.append(path(H.p(FRONT_SHINE[style["front"]]), outline=False,
                      extra='stroke="#fff7da" stroke-width="%g" stroke-linecap="round" opacity="0.75"'
                      % (lw * 1.6)))
    front += _extras(s, H, style.get("extras", []), lw)
    out = []
    if keep_out:
        mid = s.uid("m")
        s.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="-4000" y="-4000" width="9000" height="9000">'
                      '<rect x="-4000" y="-4000" width="9000" height="9000" fill="#fff"/>'
                      '%s</mask>' % (mid, "".join('<path d="M%s" fill="#000"/>' % d
                                                  for d in keep_out.split("M") if d.strip())))
        out.append(g(back, extra='mask="url(#%s)"' % mid))
    else:
        out.append(g(back))
    out.append(g(front))
    return out


# ------------------------------------------------------------------ thumbnails
def badge(s, cx, cy, r, tint="pink"):
    """The round cushion every thumbnail sits on."""
    body = s.rad([(0, "#ffffff"), (0.7, shade(tint, 0.82)), (1, shade(tint, 0.6))], cx=0.45, cy=0.38, r=0.65)
    rim = s.lin([(0, PAL["gold_light"]), (0.5, PAL["gold"]), (1, PAL["gold_deep"])])
    return [ellipse(cx, cy + r * 0.07, r * 0.98, r * 0.98, OUTLINE, outline=False, extra='opacity="0.22"'),
            circle(cx, cy, r, rim, w=3),
            circle(cx, cy, r * 0.88, body, w=2)]


def badge_clip(s, cx, cy, r):
    return s.clip('<circle cx="%g" cy="%g" r="%g"/>' % (cx, cy, r * 0.88))


def thumb_head(cx, cy, scale, eye_rx=None):
    """A small head for hair and blush thumbnails (title proportions)."""
    a = scale
    return Head(hair=(cx, cy, a, a), eyes=[(cx - 24 * a, cy + 7 * a, -1), (cx + 24 * a, cy + 7 * a, 1)],
                erx=(eye_rx or 13) * a, ery=16.5 * a, irx=12 * a, iry=15 * a, lid_k=a,
                face_d=Head(hair=(cx, cy, a, a)).p(KIT_FACE),
                face_box=(cx - 60 * a, cy - 55 * a, cx + 60 * a, cy + 68 * a),
                mouth=(cx, cy + 42 * a), mw=13 * a, cheeks=[(cx - 36 * a, cy + 28 * a), (cx + 36 * a, cy + 28 * a)],
                crx=14 * a, cry=9 * a, ears=[(cx - 59 * a, cy + 8 * a), (cx + 59 * a, cy + 8 * a)],
                ear_r=(10 * a, 14 * a), nose=(cx, cy + 25 * a), neck=(cx, cy + 90 * a, 16 * a), u=a, lw=2.6)


def thumb_face(s, H, closed=False):
    """Face, eyes and smile of a thumbnail head."""
    out = face(s, H, holes=False)
    for (x, y, o) in H.eyes:
        if closed:
            out.append(path("M%g,%g Q%g,%g %g,%g" % (x - H.erx, y, x, y + H.ery * 0.6, x + H.erx, y), w=H.lw * 1.2))
        else:
            out += iris(s, x, y, H.erx, H.ery, 11)
            out.append(kit.upper_lid(x, y, H.erx, H.ery, o, H.lid_k))
    out += lips(s, H, 11)
    return out


# ------------------------------------------------------------------ pictures
def cut_out(w, h, centre, inner, dsx=1.0, dsy=1.0):
    """A w x h picture whose middle the game shows at screen point `centre`
    (y down) with one picture pixel covering dsx x dsy screen pixels; inner
    (a function of the Svg, or SVG text) is drawn in screen coordinates."""
    X, Y = centre
    s = kit.Svg(w, h)
    t = "translate(%g,%g) scale(%g,%g) translate(%g,%g)" % (w / 2.0, h / 2.0, 1.0 / dsx, 1.0 / dsy, -X, -Y)
    s.add(g(inner(s) if callable(inner) else inner, t))
    return s


THUMB = 136      # thumbnail pictures are THUMB x THUMB


def _single_eye(cx, cy, r):
    return Head(eyes=[(cx, cy, 1)], erx=r, ery=r * 1.16, irx=r * 0.82, iry=r * 1.02, lid_k=r / 14.0,
                lw=2.6, mouth=(cx - 1000, cy), u=1)


def _thumb_eye_base(s, H, cx, cy):
    skin = s.rad([(0, shade(PRINCESS["skin"], 0.4)), (1, PRINCESS["skin"])])
    out = [circle(cx, cy, THUMB * 0.44, skin, outline=False)]
    out += eye_whites(s, H)
    x, y, _ = H.eyes[0]
    out += iris(s, x, y, H.irx, H.iry, 11)
    out.append(ellipse(x, y, H.erx, H.ery, "none", w=2.6))
    return out


def thumb_svg(kind, k, size=THUMB, tint="pink"):
    """Thumbnail of item k of kind ('hair', 'eye', 'shadow', 'lash', 'blush',
    'lips', 'ear_ring', 'necklace'): the item itself on a round cushion."""
    s = kit.Svg(size, size)
    q = size / float(THUMB)
    cx = cy = THUMB / 2.0
    R = THUMB / 2.0 - 7
    inner = badge(s, cx, cy - 1, R, tint)
    clip = badge_clip(s, cx, cy, R)
    item = []
    if kind == "hair":
        H = thumb_head(cx, cy + 14, 0.5)
        keep = H.face_d + _ell_d(H.ears[0][0], H.ears[0][1], *H.ear_r) + _ell_d(H.ears[1][0], H.ears[1][1], *H.ear_r)
        neck = "M%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx - 8, cy + 40, cx + 8, cy + 40, cx + 9, cy + 62, cx - 9, cy + 62)
        shoulders = "M%g,%g Q%g,%g %g,%g L%g,%g L%g,%g Q%g,%g %g,%g Z" % (
            cx - 9, cy + 56, cx - 40, cy + 58, cx - 46, cy + 80, cx + 46, cy + 80, cx + 46, cy + 80,
            cx + 40, cy + 58, cx + 9, cy + 56)
        parts = hair(s, H, k, keep_out=keep + neck + shoulders)
        item.append(parts[0])
        item.append(path(shoulders, fill=PAL["pink"], w=2.4))
        item.append(path(neck, fill=PRINCESS["skin"], w=2.4))
        item += thumb_face(s, H)
        item.append(parts[1])
    elif kind == "eye":
        item.append(ellipse(cx, cy, 50, 50, "#ffffff", outline=False))
        item += iris(s, cx, cy, 38, 44, k)
        item.append(ellipse(cx, cy, 38, 44, "none", w=2.4))
    elif kind in ("shadow", "lash"):
        H = _single_eye(cx - 6, cy + 9, 31)
        item += _thumb_eye_base(s, H, cx, cy)
        if kind == "shadow":
            item += eye_shadow(s, H, k)
            item.append(kit.upper_lid(H.eyes[0][0], H.eyes[0][1], H.erx, H.ery, 1, H.lid_k))
        else:
            item += lashes(s, H, k, band=True)
    elif kind == "blush":
        H = thumb_head(cx, cy + 4, 0.9)
        item += thumb_face(s, H, closed=True)
        item += blush(s, H, k)
        item.append(hair(s, H, 11)[1])
    elif kind == "lips":
        H = Head(mouth=(cx, cy + 4), mw=34, lw=3.4)
        item += lips(s, H, k)
    elif kind == "ear_ring":
        u = 2.8
        for x in (cx - 26, cx + 26):
            item.append(ear_ring(x, cy - 36, k, u, 2.8))
    elif kind == "necklace":
        bust = s.lin([(0, PAL["lilac_pale"]), (1, PAL["lilac_light"])])
        item.append(path("M%g,%g L%g,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g L%g,%g Z" % (
            cx - 16, cy - 70, cx - 16, cy - 22, cx - 24, cy - 8, cx - 60, cy - 4, cx - 66, cy + 70,
            cx + 66, cy + 70, cx + 60, cy - 4, cx + 24, cy - 8, cx + 16, cy - 22, cx + 16, cy - 70),
            fill=bust, w=2.6))
        H = Head(neck=(cx, cy - 20, 26), u=2.0, lw=2.6)
        item += necklace(s, H, k)
    else:
        raise ValueError(kind)
    out = inner + [g(item, extra='clip-path="%s"' % clip)] if kind in ("hair", "blush", "necklace") else inner + item
    s.add(g(out, "scale(%g)" % q))
    return s.text()
