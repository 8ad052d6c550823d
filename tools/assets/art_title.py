"""Pictures of the splash, the title screen and the scene transition.

Sizes follow where the game puts them (design space 768 x 1024, origin at
the bottom left): the background fills the screen; the audience strip sits
centred at (384, 170); the play and language buttons are shown at scale
(1, 0.8), so they are drawn 1.25 times taller to look round on screen.
"""
import math
import random

import kit
from kit import PAL, Svg, c, shade, g, path, circle, ellipse, rrect, place
import pipeline

W, H = 768, 1024
SQUASH = 1 / 0.8        # buttons shown at scale (1, 0.8)


# ------------------------------------------------------------ background
def _sky(s, w, h):
    sky = s.lin([(0, PAL["night"]), (0.45, PAL["night_mid"]), (0.75, "#8a6cc4"), (1, "#d79ad0")])
    out = ['<rect width="%d" height="%d" fill="%s"/>' % (w, h, sky)]
    rnd = random.Random(7)
    for _ in range(70):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.62)
        r = rnd.choice((1.6, 2.2, 3.0, 3.0, 4.5, 7))
        if r > 4:
            out.append(kit.path(kit.sparkle_d(x, y, r), fill="#fff6d8", outline=False,
                                extra='opacity="%.2f"' % rnd.uniform(0.6, 1)))
        else:
            out.append(circle(x, y, r * 0.6, "#fff6d8", outline=False,
                              extra='opacity="%.2f"' % rnd.uniform(0.4, 0.95)))
    return out


def _moon(s, cx, cy, r):
    glow = s.rad([(0, "#fff7e0", 0.55), (0.45, "#f3dcff", 0.2), (1, "#f3dcff", 0)])
    body = s.rad([(0, "#fffdf3"), (0.8, "#fff1c9"), (1, "#f6d98e")], cx=0.4, cy=0.35, r=0.7)
    return [circle(cx, cy, r * 3.2, glow, outline=False),
            circle(cx, cy, r, body, outline=False),
            circle(cx - r * 0.3, cy + r * 0.2, r * 0.16, "#f5e2b0", outline=False, extra='opacity="0.7"'),
            circle(cx + r * 0.35, cy - r * 0.15, r * 0.11, "#f5e2b0", outline=False, extra='opacity="0.7"'),
            circle(cx + r * 0.1, cy + r * 0.45, r * 0.09, "#f5e2b0", outline=False, extra='opacity="0.7"')]


def _curtain(s, side, w, h):
    """A gathered petal-pink stage drape on one side."""
    x0 = 0 if side < 0 else w
    k = side
    fill = s.lin([(0, shade("pink_deep", -0.15)), (0.5, PAL["pink"]), (1, shade("pink_deep", -0.2))], 0, 0, 1, 0)
    d = ("M%g,0 L%g,0 C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g L%g,%g Z" % (
        x0, x0 - k * 150, x0 - k * 120, h * 0.25, x0 - k * 60, h * 0.42, x0 - k * 88, h * 0.55,
        x0 - k * 120, h * 0.66, x0 - k * 100, h * 0.8, x0 - k * 116, h * 0.9, x0, h * 0.9))
    folds = []
    for i, off in enumerate((40, 80, 115)):
        folds.append(path("M%g,0 C%g,%g %g,%g %g,%g" % (
            x0 - k * off, x0 - k * off * 0.8, h * 0.3, x0 - k * off * 0.4, h * 0.45, x0 - k * off * 0.6, h * 0.88),
            fill="none", outline=False,
            extra='stroke="%s" stroke-width="6" opacity="0.35" stroke-linecap="round"' % shade("pink", 0.5)))
    tie = circle(x0 - k * 70, h * 0.55, 16, PAL["gold"], w=3)
    tassel = path("M%g,%g L%g,%g L%g,%g Z" % (x0 - k * 70, h * 0.56, x0 - k * 58, h * 0.62, x0 - k * 82, h * 0.62),
                  fill=PAL["gold"], w=3)
    return [path(d, fill=fill)] + folds + [tassel, tie]


def _valance(s, w):
    fill = s.lin([(0, PAL["pink_deep"]), (1, PAL["pink"])])
    d = "M0,0 L%d,0 L%d,70 " % (w, w)
    n = 8
    for i in range(n, 0, -1):
        x1 = w * (i - 1) / n
        d += "Q%g,%g %g,%g " % (w * (i - 0.5) / n, 118, x1, 70)
    d += "Z"
    trim = []
    for i in range(n + 1):
        trim.append(circle(w * i / n, 72, 9, PAL["gold"], w=3))
    return [path(d, fill=fill)] + trim


def _stage(s, w, h, top):
    floor = s.lin([(0, "#b58ad6"), (1, "#5e4596")])
    out = [rrect(-10, top, w + 20, h - top + 10, 0, floor, outline=False)]
    for i in range(-6, 7):
        out.append(path("M%g,%g L%g,%g" % (w / 2 + i * 30, top, w / 2 + i * 120, h), fill="none",
                        outline=False, extra='stroke="#ffffff" stroke-width="2" opacity="0.12"'))
    out.append(path("M-10,%g L%g,%g" % (top, w + 10, top), fill="none", outline=False,
                    extra='stroke="%s" stroke-width="6" opacity="0.8"' % PAL["gold_light"]))
    return out


def background_svg():
    s = Svg(W, H)
    s.add(*_sky(s, W, H))
    s.add(*_moon(s, 640, 150, 62))
    # moonbeam spotlight onto the middle of the stage, behind the princess
    beam = s.lin([(0, "#fff3fb", 0.0), (0.5, "#fff3fb", 0.22), (1, "#fff3fb", 0.35)])
    s.add(path("M300,0 L468,0 L640,%d L128,%d Z" % (H, H), fill=beam, outline=False))
    s.add(*_stage(s, W, H, 690))
    pool = s.rad([(0, "#fff6ff", 0.75), (0.6, "#ffd9f0", 0.3), (1, "#ffd9f0", 0)])
    s.add(ellipse(384, 760, 300, 80, pool, outline=False))
    # floating moonpetals
    rnd = random.Random(11)
    for _ in range(9):
        x, y = rnd.uniform(140, 630), rnd.uniform(360, 640)
        s.add(path(kit.petal_d(x, y, rnd.uniform(14, 22), 8, rnd.uniform(0, 360)),
                   fill=PAL["pink_light"], outline=False, extra='opacity="0.8"'))
    s.add(*_curtain(s, -1, W, H))
    s.add(*_curtain(s, 1, W, H))
    s.add(*_valance(s, W))
    return s.text()


# ------------------------------------------------------------ audience
AUD_W, AUD_H = 768, 340


def _ease(t):
    t = max(0.0, min(1.0, t))
    return 0.5 - 0.5 * math.cos(math.pi * t)


def audience_svg(frame):
    """Frame 1..12 of the cheering crowd; frames ping-pong 1..12..1.

    Each fan has a direction and a delay, so half the crowd lifts its arms
    while the other half lowers them, and the motion stays smooth both ways.
    """
    t = (frame - 1) / 11.0
    s = Svg(AUD_W, AUD_H)
    rnd = random.Random(5)
    rows = [(150, 26, 40, "#4a3680", "#9b82d9"), (230, 40, 52, "#2e2052", "#7d63bf")]
    for row, (base_y, head_r, spacing, col, rim) in enumerate(rows):
        x = -10 + (0 if row else spacing / 2)
        while x < AUD_W + 40:
            hr = head_r * rnd.uniform(0.9, 1.12)
            d = rnd.choice((-1, 1))
            off = rnd.uniform(0, 0.35)
            u = _ease((t - off) / 0.65)
            p = u if d > 0 else 1 - u
            bob = -6 * p
            hx = x + rnd.uniform(-6, 6)
            hy = base_y + bob + rnd.uniform(-8, 8)
            arm = rnd.random() < 0.75
            side = rnd.choice((-1, 1))
            parts = []
            if arm:
                ang = math.radians(-100 + side * (20 + 45 * (1 - p)))
                sx, sy = hx + side * hr * 0.9, hy + hr * 1.3
                ln = hr * 2.6
                ex, ey = sx + math.cos(ang) * ln, sy + math.sin(ang) * ln
                parts.append(path("M%g,%g L%g,%g" % (sx, sy, ex, ey), fill="none", outline=False,
                                  extra='stroke="%s" stroke-width="%g" stroke-linecap="round"' % (col, hr * 0.55)))
                if rnd.random() < 0.5:
                    parts.append(kit.path(kit.sparkle_d(ex, ey - hr * 0.4, hr * 0.55),
                                          fill=PAL["gold_light"], outline=False, extra='opacity="0.9"'))
                else:
                    parts.append(circle(ex, ey, hr * 0.36, col, outline=False))
            body = "M%g,%g C%g,%g %g,%g %g,%g L%g,%g L%g,%g C%g,%g %g,%g %g,%g Z" % (
                hx - hr * 1.5, AUD_H + 5, hx - hr * 1.6, hy + hr * 1.4, hx - hr, hy + hr * 1.1,
                hx, hy + hr * 1.1, hx, hy + hr * 1.1, hx, hy + hr * 1.1,
                hx + hr, hy + hr * 1.1, hx + hr * 1.6, hy + hr * 1.4, hx + hr * 1.5, AUD_H + 5)
            parts.append(path(body, fill=col, outline=False))
            parts.append(circle(hx, hy, hr, col, outline=False))
            parts.append(path("M%g,%g A%g,%g 0 0 1 %g,%g" % (hx - hr * 0.8, hy - hr * 0.55, hr, hr,
                                                             hx + hr * 0.8, hy - hr * 0.55),
                              fill="none", outline=False,
                              extra='stroke="%s" stroke-width="3" opacity="0.8" stroke-linecap="round"' % rim))
            s.add(*parts)
            x += spacing * rnd.uniform(0.9, 1.25)
    return s.text()


# ------------------------------------------------------------ buttons
def play_svg():
    w, h = 200, int(200 * SQUASH)
    s = Svg(w, h)
    s.add(kit.button_disc(s, w / 2, h / 2, 94, base="teal", sy=SQUASH))
    tri = s.lin([(0, "#ffffff"), (1, PAL["cream_deep"])])
    s.add(kit.icon_group([path("M-22,-36 L40,0 L-22,36 Z", fill=tri, w=6)], w / 2 + 4, h / 2, 1.15, SQUASH))
    s.add(kit.icon_group([kit.path(kit.sparkle_d(46, -52, 14), fill=PAL["gold_light"], outline=False)],
                         w / 2, h / 2, 1.0, SQUASH))
    return s.text()


def globe_icon(s):
    """A friendly globe: teal sea with cream meridians and parallels, a shine."""
    sea = s.rad([(0, PAL["teal_light"]), (1, PAL["teal"])], cx=0.4, cy=0.35, r=0.7)
    clip = s.clip(circle(0, 0, 40, "#000", outline=False))
    grid = ("M-40,0 L40,0 M-35,-19 Q0,-12 35,-19 M-35,19 Q0,12 35,19 "
            "M0,-40 L0,40 M0,-40 C-24,-20 -24,20 0,40 M0,-40 C24,-20 24,20 0,40")
    lines = (path(grid, fill="none", outline=False,
                  extra='stroke="%s" stroke-width="8" stroke-linecap="round"' % kit.OUTLINE) +
             path(grid, fill="none", outline=False,
                  extra='stroke="%s" stroke-width="4.5" stroke-linecap="round"' % PAL["cream"]))
    return [circle(0, 0, 40, sea, outline=False),
            '<g clip-path="%s">%s%s</g>' % (clip, "", lines),
            circle(0, 0, 40, "none", w=5),
            ellipse(-14, -24, 13, 6, "#ffffff", outline=False, extra='opacity="0.55" transform="rotate(-25 -14 -24)"')]


# The globe's disc: the title pulses the button to 1.1 at (700, 70) and the
# phase selection shows it at 0.8 at (570, 970), so drawn 1.25 tall it must
# keep within 70 / 1.1 / 1.25 of its middle (and its drop shadow with it)
GLOBE_R = 46


def mulity_svg():
    # the picture no larger than the disc with its rim and shadow, so that the
    # button's whole box, all of which a finger can tap, stays on the screen too
    w = 2 * GLOBE_R + 12
    h = int(w * SQUASH)
    s = Svg(w, h)
    s.add(kit.button_disc(s, w / 2, h / 2, GLOBE_R, base="lilac", sy=SQUASH))
    s.add(kit.icon_group(globe_icon(s), w / 2, h / 2 + 2 * GLOBE_R / 61.0, GLOBE_R / 61.0, SQUASH))
    return s.text()


def spark_svg(n):
    """The title's twinkle, frames 1-3: small, low in its frame (SPARK_IN_FRAME),
    where the title's words leave it room."""
    s = Svg(SPARK_FRAME, SPARK_FRAME)
    size = {1: 10, 2: 15, 3: 12}[n]
    rot = {1: 0, 2: 0, 3: 45}[n]
    s.add(g([kit.sparkle(0, 0, size, fill="#ffffff", glow=PAL["gold_light"], svg=s),
             kit.path(kit.sparkle_d(0, 0, size * 0.45), fill=PAL["gold_light"], outline=False)],
            "translate(%g,%g) rotate(%d)" % (SPARK_IN_FRAME[0], SPARK_IN_FRAME[1], rot)))
    if n == 2:
        s.add(kit.path(kit.sparkle_d(SPARK_IN_FRAME[0] + 19, SPARK_IN_FRAME[1] + 3, 4), fill="#ffffff", outline=False))
    return s.text()


# ------------------------------------------------------------ splash, transition
def splash_svg():
    s = Svg(W, H)
    s.add(*_sky(s, W, H))
    s.add(*_moon(s, 384, 420, 230))
    rnd = random.Random(3)
    for i in range(14):
        a = i * 360 / 14.0
        r = 300 + rnd.uniform(-20, 40)
        x, y = 384 + r * math.cos(math.radians(a)), 430 + r * math.sin(math.radians(a)) * 1.2
        s.add(path(kit.petal_d(x, y, 26, 12, a + 90), fill=PAL["pink_light"], outline=False,
                   extra='opacity="0.85"'))
    # the princess, waving hello, large
    s.add(place(kit.princess_full(s, pose="wave"), 384, 1150, 1.55))
    for (x, y, r) in ((140, 250, 22), (620, 300, 18), (170, 620, 14), (600, 640, 24), (384, 120, 16)):
        s.add(kit.sparkle(x, y, r, glow=PAL["gold_light"], svg=s))
    s.add(kit.moon_flower(s, 110, 900, 46))
    s.add(kit.moon_flower(s, 660, 930, 56, col="lilac_light"))
    return s.text()


TR_SIZE = 1300


def transition_svg():
    """A screen-sized plum veil with a soft round hole in the middle.

    At scale 17 the hole is larger than the screen (the scene shows through),
    at scale 1 only a small moon-coloured circle is left open: the circle
    closes, the scene changes, the circle opens again.
    """
    n = TR_SIZE
    s = Svg(n, n)
    r_clear, r_full = 40.0, 50.0
    veil = s.rad([(0, PAL["night"], 0), (r_clear / (n / 2), PAL["night"], 0),
                  (r_full / (n / 2), PAL["night"], 1), (1, PAL["night"], 1)],
                 cx=n / 2, cy=n / 2, r=n / 2, units="userSpaceOnUse")
    s.add('<rect width="%d" height="%d" fill="%s"/>' % (n, n, veil))
    return s.text()


# ------------------------------------------------------------ titles
TITLE_W, TITLE_H = 700, 300
TITLE_BOX = (20, 62, 680, 288)     # where the words go (x0, y0, x1, y1, from the top)

# language number -> (file, lines, font family); lines are one title, broken
# where a person would break it
TITLES = {
    13: ("title.png", ["Moonpetal", "Glow"], "Noto Sans"),
    54: ("Chinese(Simplified).png", ["月瓣光辉"], "Noto Sans CJK SC"),
    19: ("French.png", ["Éclat de", "Pétale de Lune"], "Noto Sans"),
    10: ("German.png", ["Mondblüten-", "glanz"], "Noto Sans"),
    15: ("Spanish.png", ["Brillo de", "Pétalo Lunar"], "Noto Sans"),
    34: ("Dutch.png", ["Maanbloesem-", "gloed"], "Noto Sans"),
    41: ("Russian.png", ["Сияние", "лунного лепестка"], "Noto Sans"),
    29: ("Korean.png", ["달꽃잎의 빛"], "Noto Sans CJK KR"),
    26: ("Japanese.png", ["月の花びらの", "輝き"], "Noto Sans CJK JP"),
    2: ("Arabic.png", ["توهج بتلة القمر"], "Noto Sans Arabic"),
    21: ("Hindi.png", ["चाँद की पंखुड़ी", "की चमक"], "Noto Sans Devanagari"),
}


def _title_text(s, lines, font, cx, cy, size):
    fill = s.lin([(0, "#fffaf0"), (0.35, PAL["pink_light"]), (0.7, PAL["pink"]), (1, PAL["pink_deep"])],
                 units="objectBoundingBox")
    n = len(lines)
    lh = size * 1.12
    out = []
    for layer in ("shadow", "outline", "fill"):
        for i, line in enumerate(lines):
            y = cy + (i - (n - 1) / 2.0) * lh + size * 0.36
            esc = line.replace("&", "&amp;").replace("<", "&lt;")
            base = ('x="%g" y="%g" font-family="%s" font-size="%g" font-weight="bold" '
                    'text-anchor="middle"' % (cx, y, font, size))
            if layer == "shadow":
                out.append('<text %s transform="translate(0,%g)" fill="%s" stroke="%s" stroke-width="%g" '
                           'stroke-linejoin="round" opacity="0.45">%s</text>' % (
                               base, size * 0.08, kit.OUTLINE, kit.OUTLINE, size * 0.26, esc))
            elif layer == "outline":
                out.append('<text %s fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round">%s</text>' % (
                    base, kit.OUTLINE, kit.OUTLINE, size * 0.22, esc))
            else:
                out.append('<text %s fill="%s" stroke="#ffffff" stroke-width="%g" stroke-linejoin="round" '
                           'paint-order="stroke">%s</text>' % (base, fill, size * 0.05, esc))
    return "".join(out)


# The title picture's sparkle (spark_1..3) is its child at (327, 170), that
# is (327, 130) from the picture's top; its twinkle is drawn low in its 90 px
# frame, at SPARK_AT, and the words keep SPARK_CLEAR away from that point:
# it shines between the lines (or above a single line), over no letter.
SPARK_FRAME = 90
SPARK_IN_FRAME = (45, 73)
SPARK_AT = (327 - SPARK_FRAME / 2 + SPARK_IN_FRAME[0], 130 - SPARK_FRAME / 2 + SPARK_IN_FRAME[1])
SPARK_CLEAR = 15


class _Line:
    """One line of a title drawn at size 100 (baseline centred on x 1300):
    its ink box and, column by column, where its ink starts and ends."""

    def __init__(self, lid, i, text, font):
        s = Svg(2600, 900)
        s.add(_title_text(s, [text], font, 1300, 450, 100))
        probe = pipeline.work_path("titles", "probe_%d_%d.png" % (lid, i))
        pipeline.render_svg_raw(s.text(), probe)
        self.text = text
        self.box = pipeline.trim_box(probe)
        self.cols = pipeline.ink_columns(probe, self.box)

    def ink_near(self, x, r):
        """(first, last) row of ink within r of column x (line units), or None."""
        x0 = self.box[0]
        got = [c for c in self.cols[max(0, int(x - r) - x0):max(0, int(x + r) - x0 + 1)] if c]
        if not got:
            return None
        return min(c[0] for c in got), max(c[1] for c in got)


def _stack(lines, k, gap):
    """Tops of the lines relative to the first one's, their height, and the
    span (first, last) of ink near the sparkle's column of each line, relative
    to the same top (None where the column is clear)."""
    bx0, by0, bx1, by1 = TITLE_BOX
    rel, spans, y = [], [], 0.0
    for ln in lines:
        rel.append(y)
        x = ln.box[0] + ln.box[2] / 2.0 + (SPARK_AT[0] - (bx0 + bx1) / 2.0) / k
        ink = ln.ink_near(x, SPARK_CLEAR / k)
        spans.append((y + k * (ink[0] - ln.box[1]), y + k * (ink[1] - ln.box[1])) if ink else None)
        y += k * (ln.box[3] + gap)
    return rel, y - k * gap, spans


def title_layout(lines):
    """Scale and top edge of each line (picture units): the lines as large as
    TITLE_BOX allows, spaced as a title is, and placed (parted around the
    sparkle where they must, or made smaller) so that no ink lies within
    SPARK_CLEAR of the sparkle's point."""
    bx0, by0, bx1, by1 = TITLE_BOX
    sy = SPARK_AT[1]
    gap = 12.0                              # ink to ink between lines, at size 100
    R = SPARK_CLEAR
    want_mid = (by0 + by1) / 2.0
    k = min(1.6, min((bx1 - bx0) / float(ln.box[2]) for ln in lines))
    k = min(k, (by1 - by0) / (sum(ln.box[3] for ln in lines) + gap * (len(lines) - 1)))
    while k > 0.2:
        # the lines together, the point above, below or between them
        rel, block, spans = _stack(lines, k, gap)
        ink = sorted(s for s in spans if s)
        best, prev = None, -1e9
        for a, b in ink + [(1e9, 1e9)]:
            lo = max(by0, sy + R - a)
            hi = min(by1 - block, sy - R - prev)
            if lo <= hi:
                t = min(max(want_mid - block / 2.0, lo), hi)
                if best is None or abs(t + block / 2.0 - want_mid) < abs(best + block / 2.0 - want_mid):
                    best = t
            prev = max(prev, b)
        if best is not None:
            return k, [best + r for r in rel]
        # or parted: the first lines above the point, the others below it
        for j in range(1, len(lines)):
            ru, bu, su = _stack(lines[:j], k, gap)
            rl, bl, sl = _stack(lines[j:], k, gap)
            up_end = max([s[1] for s in su if s] or [-1e9])
            low_start = min([s[0] for s in sl if s] or [1e9])
            tu = min(sy - R - up_end, by1 - bu)
            tl = max(sy + R - low_start, tu + bu + k * gap)
            if tu >= by0 and tl + bl <= by1:
                return k, [tu + r for r in ru] + [tl + r for r in rl]
        k *= 0.98
    raise ValueError("no room for the title's words around its sparkle")


def title_png(lid, out_path):
    fname, lines, font = TITLES[lid]
    probes = [_Line(lid, i, line, font) for i, line in enumerate(lines)]
    k, tops = title_layout(probes)
    s = Svg(TITLE_W, TITLE_H)
    bx0, by0, bx1, by1 = TITLE_BOX
    glow = s.rad([(0, "#fff3fb", 0.55), (1, "#fff3fb", 0)])
    s.add(ellipse(TITLE_W / 2, (by0 + by1) / 2, TITLE_W / 2, (by1 - by0) / 2 + 20, glow, outline=False))
    # crescent and moonpetal crest above the words
    s.add(path(kit.crescent_d(TITLE_W / 2 - 40, 34, 26, tilt=-20), fill=PAL["gold"], w=3.4))
    s.add(kit.moon_flower(s, TITLE_W / 2 + 18, 36, 22))
    s.add(kit.path(kit.sparkle_d(TITLE_W / 2 - 100, 40, 10), fill=PAL["gold_light"], outline=False))
    s.add(kit.path(kit.sparkle_d(TITLE_W / 2 + 80, 26, 8), fill="#ffffff", outline=False))
    for line, probe, top in zip(lines, probes, tops):
        x, y, w, h = probe.box
        tx = (bx0 + bx1) / 2.0 - k * (x + w / 2.0)
        ty = top - k * y
        s.add(g(_title_text(s, [line], font, 1300, 450, 100), "translate(%g,%g) scale(%g)" % (tx, ty, k)))
    pipeline.render_svg(s.text(), out_path)


def jobs():
    A = pipeline.asset_path
    out = [("Background.png", background_svg, ()),
           ("play.png", play_svg, ()),
           ("mulity.png", mulity_svg, ()),
           ("Splash_ipad_Potrait@Normal.png", splash_svg, ()),
           ("CCTransitionRoundFade.png", transition_svg, ())]
    out += [("audience_%d.png" % i, audience_svg, (i,)) for i in range(1, 13)]
    out += [("spark_%d.png" % i, spark_svg, (i,)) for i in range(1, 4)]
    return out


def title_jobs():
    return [(TITLES[lid][0], lid) for lid in sorted(TITLES)]
