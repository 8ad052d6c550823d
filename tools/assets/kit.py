"""The Moonpetal Glow style kit: palette, outline, gradients, rounded shapes,
buttons, sparkles and the princess herself.

Every picture of the game is drawn with these functions, so a change here
(a colour, the outline weight, the shape of her smile) changes the whole game.
Coordinates are SVG's: x right, y down, units = pixels of the finished PNG.
"""
import math

# ---------------------------------------------------------------- palette
PAL = {
    "night":       "#2e2357",   # deepest sky
    "night_mid":   "#4b3a86",
    "lilac":       "#9d8ce0",   # moonlit lilac
    "lilac_light": "#cdbff5",
    "lilac_pale":  "#ece6ff",
    "pink":        "#f48bbd",   # petal pink
    "pink_light":  "#ffc9e2",
    "pink_pale":   "#ffe6f1",
    "pink_deep":   "#d9508f",
    "cream":       "#fff5e1",
    "cream_deep":  "#f6e2bd",
    "teal":        "#2fb8ad",
    "teal_light":  "#8fe6dc",
    "teal_deep":   "#1b7f7a",
    "gold":        "#f7c64d",
    "gold_light":  "#ffe9a3",
    "gold_deep":   "#d39221",
    "white":       "#ffffff",
}

OUTLINE = "#4a2b5e"     # the one outline colour of the game (deep plum)
OUTLINE_W = 4.0         # its weight at 1:1

# The salon hangs every lock of her hair as its own picture and tints it with
# this colour; her hair's colours below are what a lock shows under it.
SALON_HAIR_TINT = (236, 188, 147)

# ---------------------------------------------------------------- the princess
# Her own colours, kept here once: the title, the phase cards, the salon, the
# spa, the make-up table and the wardrobe all draw her from this palette.
PRINCESS = {
    "hair":        "#e0a860",   # honey gold
    "hair_light":  "#eab776",   # near the roots, where the light falls
    "hair_shade":  "#b87a3e",   # the tips and the side turned away
    "hair_sheen":  "#ecbc93",   # the gleam on a lock (the salon's tint itself: nothing lighter shows there)
    "hair_line":   OUTLINE,     # the soft line round a lock
    "skin":        "#ffe2cf",
    "skin_shade":  "#f6bfa3",
    "cheeks":      "#ff8fb0",
    "eyes":        "#4a2a6b",   # violet, with a lighter violet below the pupil
    "eyes_light":  "#8b5cc9",
    "lips":        "#e0507e",
    "mouth":       "#b8325f",
    "crown":       "#f7c64d",   # gold
    "crown_light": "#ffe9a3",
    "crown_deep":  "#d39221",
    "crown_gem":   "#f48bbd",   # the middle stone; the side stones are teal
    "crown_gems":  "#2fb8ad",
}


def salon_lock_colour(name):
    """The colour a lock picture needs so that, tinted with SALON_HAIR_TINT,
    it shows PRINCESS[name] (each channel divided by the tint, at most white)."""
    col = PRINCESS[name].lstrip("#")
    rgb = [int(col[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(min(255, round(v * 255.0 / t)) for v, t in zip(rgb, SALON_HAIR_TINT))


class Svg:
    """An SVG document being written: defs plus body, with fresh ids."""

    def __init__(self, w, h, view=None):
        self.w, self.h = w, h
        self.view = view or (0, 0, w, h)
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, stem="i"):
        self._n += 1
        return "%s%d" % (stem, self._n)

    def add(self, *items):
        self.body.extend(items)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" '
                'xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="%g %g %g %g">'
                '<defs>%s</defs>%s</svg>') % (
                    self.w, self.h, *self.view, "".join(self.defs),
                    "".join(self.body))

    # -- paints
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        """Linear gradient; stops = [(offset, colour[, opacity]), ...]."""
        gid = self.uid("g")
        self.defs.append('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g" '
                         'gradientUnits="%s">%s</linearGradient>' % (
                             gid, x1, y1, x2, y2, units, _stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None,
            units="objectBoundingBox"):
        gid = self.uid("g")
        f = ""
        if fx is not None:
            f = ' fx="%g" fy="%g"' % (fx, fy)
        self.defs.append('<radialGradient id="%s" cx="%g" cy="%g" r="%g"%s '
                         'gradientUnits="%s">%s</radialGradient>' % (
                             gid, cx, cy, r, f, units, _stops(stops)))
        return "url(#%s)" % gid

    def blur(self, sd):
        fid = self.uid("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" '
                         'height="200%%"><feGaussianBlur stdDeviation="%g"/>'
                         '</filter>' % (fid, sd))
        return "url(#%s)" % fid

    def clip(self, inner):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, inner))
        return "url(#%s)" % cid


def _stops(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        out.append('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (
            off, col, op))
    return "".join(out)


def c(name):
    return PAL.get(name, PRINCESS.get(name, name))


def shade(col, k):
    """Mix a colour towards black (k<0) or white (k>0) by |k|."""
    col = c(col).lstrip("#")
    r, g, b = (int(col[i:i + 2], 16) for i in (0, 2, 4))
    t = 255 if k > 0 else 0
    k = abs(k)
    r, g, b = (round(v + (t - v) * k) for v in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def stroke(w=None, col=OUTLINE):
    return ('stroke="%s" stroke-width="%g" stroke-linejoin="round" '
            'stroke-linecap="round"' % (col, OUTLINE_W if w is None else w))


def g(inner, transform=None, opacity=None, extra=""):
    a = ""
    if transform:
        a += ' transform="%s"' % transform
    if opacity is not None:
        a += ' opacity="%g"' % opacity
    return "<g%s %s>%s</g>" % (a, extra, "".join(inner) if isinstance(inner, (list, tuple)) else inner)


def path(d, fill="none", w=None, outline=True, extra="", col=OUTLINE):
    s = stroke(w, col) if outline else ""
    return '<path d="%s" fill="%s" %s %s/>' % (d, fill, s, extra)


def circle(x, y, r, fill, outline=True, w=None, extra=""):
    s = stroke(w) if outline else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s" %s %s/>' % (x, y, r, fill, s, extra)


def ellipse(x, y, rx, ry, fill, outline=True, w=None, extra=""):
    s = stroke(w) if outline else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s %s/>' % (
        x, y, rx, ry, fill, s, extra)


def rrect(x, y, w, h, r, fill, outline=True, sw=None, extra=""):
    s = stroke(sw) if outline else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s" %s %s/>' % (
        x, y, w, h, r, r, fill, s, extra)


# ---------------------------------------------------------------- sparkles
def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append("%.2f,%.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


def star(cx, cy, r, fill, outline=True, w=None, soft=True):
    """A plump five-point star (round joins make it friendly)."""
    s = stroke(w) if outline else ('stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (fill, r * 0.18) if soft else "")
    return '<polygon points="%s" fill="%s" %s/>' % (star_points(cx, cy, r, r * 0.5), fill, s)


def sparkle_d(cx, cy, r, thin=0.22):
    """Four-point twinkle as a path with curved sides."""
    k = r * thin
    return ("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r,
        cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx, cy - r))


def sparkle(cx, cy, r, fill="#ffffff", glow=None, svg=None, opacity=1.0):
    out = []
    if glow and svg is not None:
        grad = svg.rad([(0, glow, 0.9), (0.4, glow, 0.35), (1, glow, 0)])
        out.append(circle(cx, cy, r * 1.1, grad, outline=False))
    out.append(path(sparkle_d(cx, cy, r), fill=fill, outline=False,
                    extra='opacity="%g"' % opacity))
    return "".join(out)


def heart_d(cx, cy, s):
    return ("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g "
            "C%g,%g %g,%g %g,%g Z") % (
        cx, cy + s * 0.9,
        cx - s * 1.2, cy + s * 0.1, cx - s * 1.1, cy - s * 0.9, cx - s * 0.5, cy - s * 0.9,
        cx - s * 0.2, cy - s * 0.9, cx, cy - s * 0.6, cx, cy - s * 0.45,
        cx, cy - s * 0.6, cx + s * 0.2, cy - s * 0.9, cx + s * 0.5, cy - s * 0.9,
        cx + s * 1.1, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9)


def petal_d(cx, cy, length, width, angle):
    """A single flower petal from (cx,cy) pointing at angle (degrees)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    tip = (cx + ux * length, cy + uy * length)
    c1 = (cx + ux * length * 0.3 + px * width, cy + uy * length * 0.3 + py * width)
    c2 = (cx + ux * length * 0.9 + px * width * 0.6, cy + uy * length * 0.9 + py * width * 0.6)
    c3 = (cx + ux * length * 0.9 - px * width * 0.6, cy + uy * length * 0.9 - py * width * 0.6)
    c4 = (cx + ux * length * 0.3 - px * width, cy + uy * length * 0.3 - py * width)
    return "M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        cx, cy, c1[0], c1[1], c2[0], c2[1], tip[0], tip[1],
        c3[0], c3[1], c4[0], c4[1], cx, cy)


def moon_flower(svg, cx, cy, r, petals=5, col="pink", centre="gold", rot=-90):
    """The 'moonpetal': a five-petal flower with a golden crescent heart."""
    out = []
    fill = svg.rad([(0, shade(col, 0.55)), (1, c(col))], cx=0.5, cy=0.5, r=0.6)
    for i in range(petals):
        out.append(path(petal_d(cx, cy, r, r * 0.55, rot + i * 360.0 / petals),
                        fill=fill, w=OUTLINE_W * r / 60))
    out.append(circle(cx, cy, r * 0.28, c(centre), w=OUTLINE_W * r / 80))
    out.append(circle(cx + r * 0.1, cy - r * 0.06, r * 0.2, shade(centre, 0.5),
                      outline=False))
    return "".join(out)


def crescent_d(cx, cy, r, k=0.62, tilt=0):
    """Crescent moon path: outer circle minus a shifted circle (as arcs)."""
    # Intersection points of circle r at origin and circle r*0.85 at (k*r, -0.2r)
    ri = r * 0.86
    ox, oy = k * r, -0.22 * r
    d = math.hypot(ox, oy)
    a = (r * r - ri * ri + d * d) / (2 * d)
    hh = math.sqrt(max(r * r - a * a, 0))
    mx, my = a * ox / d, a * oy / d
    p1 = (mx + hh * oy / d, my - hh * ox / d)
    p2 = (mx - hh * oy / d, my + hh * ox / d)
    t = math.radians(tilt)

    def rot(p):
        return (cx + p[0] * math.cos(t) - p[1] * math.sin(t),
                cy + p[0] * math.sin(t) + p[1] * math.cos(t))
    q1, q2 = rot(p1), rot(p2)
    return "M%g,%g A%g,%g 0 1 0 %g,%g A%g,%g 0 1 1 %g,%g Z" % (
        q1[0], q1[1], r, r, q2[0], q2[1], ri, ri, q1[0], q1[1])


def valance(svg, lw=OUTLINE_W, hem=46.0):
    """The scalloped pink valance with gold beads along the top of a room
    768 wide; hem: where its scallops start."""
    val = svg.lin([(0, PAL["pink_light"]), (1, PAL["pink"])])
    d = "M0,0 L768,0 L768,%g " % hem
    for i in range(8, 0, -1):
        x0, x1 = i * 96, (i - 1) * 96
        d += "Q%g,%g %g,%g " % ((x0 + x1) / 2.0, hem * 2, x1, hem)
    d += "Z"
    out = [path(d, fill=val, w=lw)]
    for i in range(9):
        out.append(circle(i * 96, hem + 4, 8, PAL["gold"], w=3))
    return out


# ---------------------------------------------------------------- buttons
def button_disc(svg, cx, cy, r, base="pink", sy=1.0, ring="gold"):
    """The game's round button: plump disc, gold rim, glossy top, soft shadow.

    sy stretches it vertically for buttons the game shows squashed
    (drawn 1/0.8 tall where they sit at scale (1, 0.8)).
    """
    t = "translate(%g,%g) scale(1,%g)" % (cx, cy, sy)
    body = svg.rad([(0, shade(base, 0.45)), (0.65, c(base)), (1, shade(base, -0.18))],
                   cx=0.5, cy=0.35, r=0.7)
    rim = svg.lin([(0, c("gold_light")), (0.5, c(ring)), (1, c("gold_deep"))])
    gloss = svg.lin([(0, "#ffffff", 0.85), (1, "#ffffff", 0.0)])
    parts = [
        ellipse(0, r * 0.1, r * 0.98, r * 0.98, OUTLINE, outline=False, extra='opacity="0.25"'),
        circle(0, 0, r, rim),
        circle(0, 0, r * 0.83, body, w=OUTLINE_W * 0.6),
        ellipse(0, -r * 0.42, r * 0.56, r * 0.3, gloss, outline=False),
    ]
    return g(parts, t)


def icon_group(inner, cx, cy, s, sy=1.0):
    """Place an icon drawn in a 100x100 box centred on (0,0)."""
    return g(inner, "translate(%g,%g) scale(%g,%g)" % (cx, cy, s, s * sy))


# ---------------------------------------------------------------- princess
# One princess for every scene. Her parts are drawn in the "feet frame":
# origin between her feet, y down, natural proportions, height ~630 px
# (crown tip at y = -632). Scenes scale and place her as a whole; the title
# skeleton renders every part on its own with the same functions.
HEAD_CX, HEAD_CY = 0.0, -505.0      # centre of her face in the feet frame
SHOULDER_Y = -405.0
WAIST_Y = -305.0
DRESS = {"main": "pink", "light": "pink_light", "deep": "pink_deep",
         "over": "lilac_light", "trim": "gold"}


def _hx(x):
    return HEAD_CX + x


def _hy(y):
    return HEAD_CY + y


def _ell_pt(cx, cy, rx, ry, a):
    return cx + rx * math.cos(a), cy + ry * math.sin(a)


def _ell_n(rx, ry, a):
    nx, ny = math.cos(a) / rx, math.sin(a) / ry
    L = math.hypot(nx, ny)
    return nx / L, ny / L


def _poly(pts):
    return "M" + " L".join("%.2f,%.2f" % p for p in pts) + " Z"


# her lashes: (angle on the lid in degrees from the top towards the outer
# corner, length, base width, how far it curls up) in units of the weight
LASHES = ((34, 6.0, 2.4, 2.2), (52, 7.4, 2.6, 2.8), (69, 8.6, 2.5, 2.4))


def lash_strokes(rx, ry, k, lashes, col=OUTLINE, tip=None):
    """The lashes of an upper lid in the eye's own frame (centre 0,0, outer
    corner to the right), as upper_lid draws them; tip: a dot of colour at
    each lash's end."""
    parts = []
    for deg, ln, bw, curl in lashes:
        a = math.radians(-90 + deg)
        x, y = _ell_pt(0, 0, rx + 1.8 * k, ry + 1.8 * k, a)
        nx, ny = _ell_n(rx, ry, a)
        # out along the lid's normal, leaning outwards and curling up at the tip
        dx, dy = nx + 0.25, ny - 0.35
        L = math.hypot(dx, dy)
        dx, dy = dx / L, dy / L
        p0 = (x, y)
        p1 = (x + dx * ln * k * 0.6, y + dy * ln * k * 0.6)
        p2 = (x + dx * ln * k + 0.5 * curl * k, y + dy * ln * k - curl * k)
        left, right = [], []
        m = 10
        for j in range(m + 1):
            s = j / float(m)
            px = (1 - s) ** 2 * p0[0] + 2 * (1 - s) * s * p1[0] + s * s * p2[0]
            py = (1 - s) ** 2 * p0[1] + 2 * (1 - s) * s * p1[1] + s * s * p2[1]
            tx = 2 * (1 - s) * (p1[0] - p0[0]) + 2 * s * (p2[0] - p1[0])
            ty = 2 * (1 - s) * (p1[1] - p0[1]) + 2 * s * (p2[1] - p1[1])
            L = math.hypot(tx, ty) or 1.0
            w = bw * k * (1 - 0.8 * s) / 2.0
            left.append((px - ty / L * w, py + tx / L * w))
            right.append((px + ty / L * w, py - tx / L * w))
        parts.append(path(_poly(left + right[::-1]), fill=col, outline=False,
                          extra='stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (col, 0.7 * k)))
        if tip:
            parts.append(circle(p2[0], p2[1], bw * k * 0.45, tip, outline=False))
    return parts


def upper_lid(cx, cy, rx, ry, out, k, col=OUTLINE, lashes=LASHES):
    """Her open eye's upper lid: a round arch hugging the top of the eye
    (rx, ry: the eye's ellipse), thickest over the top and towards the outer
    corner, thin at the inner corner, with lashes curling up and out
    (`lashes` as LASHES). out = -1 for her right eye (the screen's left),
    k = weight (1 at the head's own size). The outer corner sits a little higher than the inner,
    so the eye reads open and happy."""
    a0, a1 = math.radians(-166), math.radians(-18)     # inner corner -> outer corner
    n = 28
    inner, outer = [], []
    for i in range(n + 1):
        u = i / float(n)
        a = a0 + (a1 - a0) * u
        # thin (0.9) at the inner corner, full (3.6) from the top outwards
        th = k * (0.9 + 2.7 * math.sin(min(1.0, u / 0.55) * math.pi / 2))
        if u > 0.9:
            th *= 1.0 - 0.35 * (u - 0.9) / 0.1
        x, y = _ell_pt(0, 0, rx - 0.6 * k, ry - 0.6 * k, a)
        nx, ny = _ell_n(rx, ry, a)
        inner.append((x, y))
        outer.append((x + nx * th, y + ny * th))
    band = outer + inner[::-1]
    parts = [path(_poly(band), fill=col, outline=False,
                  extra='stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (col, 0.9 * k))]
    parts += lash_strokes(rx, ry, k, lashes, col)
    return g(parts, "translate(%g,%g) scale(%g,1)" % (cx, cy, 1 if out > 0 else -1))


def head_part(svg, part, eyes="open", mouth="smile"):
    """One layer of her head, in head coordinates (face centre at 0,0).

    part: 'hair_back', 'face', 'eyes', 'mouth', 'hair_front', 'crown'.
    The face is 124 wide and 136 tall; her eyes sit at (+-24, 4).
    """
    P = PAL
    if part == "hair_back":
        fill = svg.lin([(0, PRINCESS["hair_light"]), (0.45, PRINCESS["hair"]), (1, PRINCESS["hair_shade"])])
        d = ("M-66,-8 C-84,-88 84,-88 66,-8 C74,40 96,88 92,150 C90,178 98,196 86,212 "
             "C70,200 64,214 50,206 C38,200 40,186 46,170 C52,120 44,80 40,60 "
             "L-40,60 C-44,80 -52,120 -46,170 C-40,186 -38,200 -50,206 "
             "C-64,214 -70,200 -86,212 C-98,196 -90,178 -92,150 C-96,88 -74,40 -66,-8 Z")
        shine = path("M70,40 C84,90 86,140 80,190", fill="none", outline=False,
                     extra='stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.6"' % PRINCESS["hair_light"])
        shine2 = path("M-70,40 C-84,90 -86,140 -80,190", fill="none", outline=False,
                      extra='stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.6"' % PRINCESS["hair_light"])
        return path(d, fill=fill) + shine + shine2
    if part == "face":
        skin = svg.rad([(0, shade(PRINCESS["skin"], 0.35)), (0.7, PRINCESS["skin"]), (1, PRINCESS["skin_shade"])],
                       cx=0.5, cy=0.42, r=0.62)
        ears = (ellipse(-59, 8, 10, 14, PRINCESS["skin"], w=3) + ellipse(59, 8, 10, 14, PRINCESS["skin"], w=3))
        face = path("M-60,-6 C-62,-72 62,-72 60,-6 C60,40 30,68 0,68 C-30,68 -60,40 -60,-6 Z",
                    fill=skin, w=OUTLINE_W * 0.9)
        cheeks = (ellipse(-36, 30, 14, 8.5, PRINCESS["cheeks"], outline=False, extra='opacity="0.45"') +
                  ellipse(36, 30, 14, 8.5, PRINCESS["cheeks"], outline=False, extra='opacity="0.45"'))
        nose = path("M-3,24 Q0,28 3,24", fill="none", w=2.6,
                    col=shade(PRINCESS["skin_shade"], -0.2))
        brows = (path("M-37,-31 Q-26,-40 -14,-35", w=2.6) + path("M14,-35 Q26,-40 37,-31", w=2.6))
        return ears + face + cheeks + nose + brows
    if part == "eyes":
        out = []
        for sx in (-1, 1):
            x = 24 * sx
            if eyes == "open":
                iris = svg.lin([(0, PRINCESS["eyes"]), (1, PRINCESS["eyes_light"])])
                out.append(ellipse(x, 7, 13, 16.5, iris, w=3))
                out.append(ellipse(x, 10, 6.5, 8, shade(PRINCESS["eyes"], -0.4), outline=False))
                out.append(circle(x - 4 * sx * 0 - 4, -1, 5, "#ffffff", outline=False))
                out.append(circle(x + 4, 13, 2.4, "#ffffff", outline=False))
                out.append(upper_lid(x, 7, 13, 16.5, sx, 1.0))
            else:  # closed: a soft happy curve with lashes
                out.append(path("M%g,%g Q%g,%g %g,%g" % (x - 14, 6, x, 15, x + 14, 6), w=4.2))
                out.append(path("M%g,%g L%g,%g" % (x + 13 * sx, 7, x + 19 * sx, 11), w=3))
                out.append(path("M%g,%g L%g,%g" % (x + 6 * sx, 11, x + 9 * sx, 16), w=3))
        return "".join(out)
    if part == "mouth":
        if mouth == "smile":
            return (path("M-14,38 Q0,56 14,38 Q0,44 -14,38 Z", fill=PRINCESS["mouth"], w=3) +
                    path("M-6,47 Q0,51 6,47 Q0,45 -6,47 Z", fill=P["pink"], outline=False))
        return path("M-12,40 Q0,48 12,40", w=3.4)
    if part == "hair_front":
        fill = svg.lin([(0, PRINCESS["hair_light"]), (0.6, PRINCESS["hair"]), (1, PRINCESS["hair_shade"])])
        d = ("M-66,14 C-74,-62 -32,-84 0,-82 C34,-84 76,-62 66,14 C60,-6 54,-18 42,-26 "
             "C34,-12 14,-12 4,-30 C-6,-14 -28,-12 -36,-28 C-46,-18 -56,-8 -60,4 "
             "C-62,8 -64,10 -66,14 Z")
        shine = path("M-34,-60 Q-10,-74 16,-70", fill="none", outline=False,
                     extra='stroke="#fff7da" stroke-width="7" stroke-linecap="round" opacity="0.75"')
        return path(d, fill=fill) + shine
    if part == "crown":
        return crown(svg)
    raise ValueError(part)


def crown(svg, w=3.4):
    """Her crown in head coordinates (it sits on her hair above the face);
    w is its outline weight, so a scene drawing it larger keeps the line."""
    P = PRINCESS
    gold = svg.lin([(0, P["crown_light"]), (0.6, P["crown"]), (1, P["crown_deep"])])
    k = w / 3.4
    d = ("M-34,-64 L-38,-98 L-20,-80 L-8,-112 L0,-118 L8,-112 L20,-80 L38,-98 "
         "L34,-64 Q0,-74 -34,-64 Z")
    return (path(d, fill=gold, w=w) +
            circle(0, -92, 7, P["crown_gem"], w=2.4 * k) + circle(-2, -94, 2.5, "#ffffff", outline=False) +
            circle(-24, -76, 4, P["crown_gems"], w=2 * k) + circle(24, -76, 4, P["crown_gems"], w=2 * k) +
            circle(-38, -100, 4, P["crown_light"], w=2 * k) + circle(38, -100, 4, P["crown_light"], w=2 * k) +
            circle(0, -120, 4, P["crown_light"], w=2 * k))


def princess_head(svg, eyes="open", mouth="smile", crown=True, hair=True):
    """Her whole head in head coordinates; reused by every scene."""
    parts = []
    if hair:
        parts.append(head_part(svg, "hair_back"))
    parts += [head_part(svg, "face"), head_part(svg, "eyes", eyes=eyes),
              head_part(svg, "mouth", mouth=mouth)]
    if hair:
        parts.append(head_part(svg, "hair_front"))
    if crown:
        parts.append(head_part(svg, "crown"))
    return "".join(parts)


def body_part(svg, part, dress=None):
    """One layer of her body in the feet frame (origin between the feet)."""
    P = PAL
    dress = dress or DRESS
    m, li, de, ov, tr = (c(dress[k]) for k in ("main", "light", "deep", "over", "trim"))
    if part == "shoes":
        sh = svg.lin([(0, c("lilac_light")), (1, c("lilac"))])
        return (ellipse(-24, -7, 20, 9, sh, w=3) + ellipse(24, -7, 20, 9, sh, w=3) +
                circle(-24, -12, 3.5, P["gold"], w=1.6) + circle(24, -12, 3.5, P["gold"], w=1.6))
    if part == "neck":
        # narrow under the chin, widening into the shoulders; outlined along its sides only
        sides = ["M%g,-456 C%g,-436 %g,-418 %g,-402" % (sx * 12, sx * 11, sx * 13, sx * 22) for sx in (-1, 1)]
        neck = sides[0] + " L22,-402 C13,-418 11,-436 12,-456 Z"
        return (path(neck, fill=PRINCESS["skin"], outline=False) + path(" ".join(sides), fill="none", w=3.2) +
                path("M-11,-442 Q0,-432 11,-442", fill="none", outline=False,
                     extra='stroke="%s" stroke-width="5" opacity="0.6"' % PRINCESS["skin_shade"]))
    if part == "torso":
        skin = svg.lin([(0, PRINCESS["skin"]), (1, PRINCESS["skin_shade"])])
        chest = path("M-40,-418 Q0,-432 40,-418 L44,-396 L-44,-396 Z", fill=skin, w=3.2)
        bod = svg.lin([(0, shade(m, 0.35)), (0.5, m), (1, shade(m, -0.1))], 0, 0, 1, 0)
        bodice = path("M-48,-408 Q-24,-420 0,-398 Q24,-420 48,-408 L52,-392 "
                      "C44,-352 36,-330 34,-304 L-34,-304 C-36,-330 -44,-352 -52,-392 Z",
                      fill=bod)
        lace = path("M-48,-408 Q-24,-420 0,-398 Q24,-420 48,-408", fill="none", outline=False,
                    extra='stroke="%s" stroke-width="5" stroke-dasharray="1 7" stroke-linecap="round"' % P["cream"])
        seam = path("M0,-396 L0,-308", fill="none", outline=False,
                    extra='stroke="%s" stroke-width="3" opacity="0.5"' % de)
        sash = path("M-36,-318 Q0,-308 36,-318 L37,-300 Q0,-290 -37,-300 Z", fill=tr, w=3)
        gem = circle(0, -306, 7, P["pink_light"], w=2.4) + circle(-2, -308, 2.4, "#fff", outline=False)
        return chest + bodice + lace + seam + sash + gem
    if part == "skirt":
        under = svg.lin([(0, shade(ov, 0.2)), (1, shade(ov, -0.12))])
        main = svg.lin([(0, shade(m, 0.4)), (0.55, m), (1, de)])
        hem = []
        n = 7
        xs = [-172 + i * (344.0 / n) for i in range(n + 1)]
        d_under = "M-30,-312 C-60,-240 -124,-120 -176,-30 "
        for i in range(n):
            x0, x1 = xs[i], xs[i + 1]
            d_under += "Q%g,%g %g,%g " % ((x0 + x1) / 2, 2, x1, -30 if i < n - 1 else -30)
        d_under += "C124,-120 60,-240 30,-312 Z"
        hem.append(path(d_under, fill=under))
        d_main = ("M-32,-312 C-58,-250 -110,-150 -150,-60 C-120,-40 -100,-56 -74,-44 "
                  "C-50,-30 -26,-48 0,-36 C26,-48 50,-30 74,-44 C100,-56 120,-40 150,-60 "
                  "C110,-150 58,-250 32,-312 Z")
        hem.append(path(d_main, fill=main))
        # petal panels on the overskirt
        pan = svg.lin([(0, "#ffffff", 0.55), (1, "#ffffff", 0.0)])
        hem.append(path("M-10,-300 C-40,-220 -70,-140 -84,-70 C-60,-60 -44,-70 -30,-62 "
                        "C-30,-150 -20,-230 -10,-300 Z", fill=pan, outline=False))
        hem.append(path("M10,-300 C40,-220 70,-140 84,-70 C60,-60 44,-70 30,-62 "
                        "C30,-150 20,-230 10,-300 Z", fill=pan, outline=False))
        # gold sparkles on the skirt
        for (x, y, r) in ((-90, -100, 9), (60, -150, 8), (-40, -200, 7), (100, -80, 9),
                          (0, -120, 10), (-120, -60, 6), (30, -240, 6)):
            hem.append(path(sparkle_d(x, y, r), fill=P["gold_light"], outline=False))
        return "".join(hem)
    raise ValueError(part)


def arm_part(svg, side, piece, dress=None):
    """Her arms in the feet frame, hanging. side -1 (viewer's left) or +1.

    piece: 'upper' (shoulder puff + upper arm), 'fore' (forearm + hand) or
    'whole'. Shoulder joint at (50*side, -402), elbow at (62*side, -342).
    """
    P = PAL
    dress = dress or DRESS
    m = c(dress["main"])
    s = side
    out = []
    if piece in ("fore", "whole"):
        out.append(hand(svg, 68 * s, -282, s))
        out.append(limb_taper(svg, (62 * s, -344), (68 * s, -284), 11.0, 9.0))
        out.append(path("M%g,%g Q%g,%g %g,%g" % (60 * s, -318, 66 * s, -316, 74 * s, -318),
                        fill="none", outline=False,
                        extra='stroke="%s" stroke-width="4" stroke-linecap="round"' % P["gold"]))
    if piece in ("upper", "whole"):
        out.append(limb_taper(svg, (52 * s, -398), (62 * s, -344), 12.5, 11.0))
        puff = svg.rad([(0, shade(m, 0.5)), (1, m)], cx=0.4, cy=0.3, r=0.7)
        out.append(path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
            34 * s, -404, 40 * s, -434, 80 * s, -430, 78 * s, -394,
            76 * s, -378, 50 * s, -372, 34 * s, -404), fill=puff))
        out.append(path("M%g,%g Q%g,%g %g,%g" % (44 * s, -384, 60 * s, -376, 76 * s, -390), fill="none",
                        outline=False, extra='stroke="%s" stroke-width="4" stroke-dasharray="1 6" '
                        'stroke-linecap="round"' % P["cream"]))
    return "".join(out)


def limb_taper(svg, a, b, ra, rb, open_end=True):
    """A limb from joint a to joint b, ra and rb its half widths there: a
    tapered shape with round ends and a soft side light, like her face. With
    open_end the round end at b has no outline, so the next piece (or the hand)
    runs on from it without a seam."""
    (ax, ay), (bx, by) = a, b
    ln = math.hypot(bx - ax, by - ay) or 1.0
    nx, ny = -(by - ay) / ln, (bx - ax) / ln
    p1, p2 = (ax + nx * ra, ay + ny * ra), (bx + nx * rb, by + ny * rb)
    p3, p4 = (bx - nx * rb, by - ny * rb), (ax - nx * ra, ay - ny * ra)
    d = ("M%.2f,%.2f L%.2f,%.2f A%g,%g 0 0 0 %.2f,%.2f L%.2f,%.2f A%g,%g 0 0 0 %.2f,%.2f Z" % (
        p1 + p2 + (rb, rb) + p3 + p4 + (ra, ra) + p1))
    skin = svg.lin([(0, shade(PRINCESS["skin"], 0.3)), (0.6, PRINCESS["skin"]), (1, PRINCESS["skin_shade"])], 0, 0, 1, 0)
    if not open_end:
        return path(d, fill=skin, w=OUTLINE_W * 0.9)
    sides = "M%.2f,%.2f L%.2f,%.2f A%g,%g 0 0 0 %.2f,%.2f L%.2f,%.2f" % (p3 + p4 + (ra, ra) + p1 + p2)
    return path(d, fill=skin, outline=False) + path(sides, fill="none", w=OUTLINE_W * 0.9)


def hand(svg, x, y, side):
    """A small mitten hand hanging from the wrist at (x, y), its thumb towards her."""
    s = -side
    palm = "M-9,-2 C-10,9 -8,18 0,19 C8,18 10,9 9,-2 Z"
    thumb = "M%g,2 C%g,5 %g,13 %g,12 C%g,11 %g,6 %g,3 Z" % (s * 8, s * 15, s * 14, s * 9, s * 7, s * 7, s * 8)
    skin = svg.lin([(0, PRINCESS["skin"]), (1, PRINCESS["skin_shade"])])
    return g([path(thumb, fill=PRINCESS["skin"], w=OUTLINE_W * 0.8), path(palm, fill=skin, w=OUTLINE_W * 0.9),
              path("M-3,12 L-3,16 M3,12 L3,16", fill="none", outline=False,
                   extra='stroke="%s" stroke-width="2.4" stroke-linecap="round"' % PRINCESS["skin_shade"])],
             "translate(%g,%g)" % (x, y))


SHOULDER = (50.0, -402.0)
ELBOW = (62.0, -344.0)


def princess_full(svg, pose="stand", dress=None, eyes="open", mouth="smile"):
    """Her whole figure in the feet frame. pose 'wave' raises her right arm."""
    out = [g(head_part(svg, "hair_back"), "translate(%g,%g)" % (HEAD_CX, HEAD_CY)),
           body_part(svg, "shoes", dress), body_part(svg, "skirt", dress),
           body_part(svg, "neck", dress), body_part(svg, "torso", dress),
           arm_part(svg, -1, "whole", dress)]
    if pose == "wave":
        sx, sy = SHOULDER
        ex, ey = ELBOW
        # raise the upper arm (screen rotation is clockwise-positive in SVG)
        out.append(g([g(arm_part(svg, 1, "fore", dress),
                        "rotate(-30 %g %g)" % (ex, ey)),
                      arm_part(svg, 1, "upper", dress)],
                     "rotate(-140 %g %g)" % (sx, sy)))
    else:
        out.append(arm_part(svg, 1, "whole", dress))
    out.append(g(princess_head(svg, eyes=eyes, mouth=mouth, hair=False, crown=False),
                 "translate(%g,%g)" % (HEAD_CX, HEAD_CY)))
    out.append(g(head_part(svg, "hair_front") + head_part(svg, "crown"),
                 "translate(%g,%g)" % (HEAD_CX, HEAD_CY)))
    return "".join(out)


def place(inner, x, y, s=1.0, sy=None):
    return g(inner, "translate(%g,%g) scale(%g,%g)" % (x, y, s, s if sy is None else sy))
