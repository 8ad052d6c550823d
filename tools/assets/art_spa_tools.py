"""The face spa's room, panel items, tools in hand and effects.

Everything here moves or sits on the panel, so it is drawn in its own frame
and stretched 1/0.75 tall (spa_frame.free). Tools in hand are drawn so that
the points the game works with fall on them (see previews_spa.spa_tools):

  mask brushes      drawn at (x, y + 60) of the finger; the paint comes off
                    the bristles round (x - 30, y + 125), where the eraser
                    stamps; the coverage box is on the ferrule
  pimple remover    at (x, y + 80); its loop is the tip box at (x + 20, y + 180)
  tweezers          at (x, y + 60); the points meet at (x + 30, y + 150)
  steamer           at (x, y + 80); the steam starts at (x, y + 100), behind
                    the nozzle, and rises out of it
  shower head       "ph2_face_hower.png", shared with the hair salon: the salon
                    puts its anchor (0.7, 0.85) at (x + 154, y - 198) and the
                    water at 202 left and 154 above it, the spa puts its anchor
                    (0.5, 0.8) at (x + 90, y - 70) and the water at (x - 50,
                    y + 160). A 320 x 1220 picture puts both water points at
                    its top left corner, so the spray plate is drawn there,
                    facing up and left, with the handle going down (the
                    spa's finger holds it; the salon's is just above the plate).
  towel in hand     shown at half scale, so drawn at twice the size
  face cucumbers    150 x 200: they cover an eye, and at a fifth of their size
                    they are the eraser (a 30 x 40 stamp); as the shower's four
                    invisible probes their boxes are the width of the jet
"""
import math
import random
from functools import partial

import kit
from kit import PAL, Svg, shade, g, path, circle, ellipse, rrect, OUTLINE
import art_salon
from spa_frame import free, SQUASH

LW = 4.0
_Q = 1.0 / SQUASH


def _gloss(s, x, y, w, h, op=0.7):
    gl = s.lin([(0, "#ffffff", op), (1, "#ffffff", 0)])
    return rrect(x, y, w, h, min(w, h) / 2.0, gl, outline=False)


def _line(d, col, w, op=1.0):
    return path(d, fill="none", outline=False,
                extra='stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round" opacity="%g"' % (
                    col, w, op))


def _rod(x0, y0, x1, y1, w, col):
    """A round bar with the game's outline."""
    return [_line("M%g,%g L%g,%g" % (x0, y0, x1, y1), OUTLINE, w + LW * 1.4),
            _line("M%g,%g L%g,%g" % (x0, y0, x1, y1), col, w)]


# ------------------------------------------------------------ the room
def background(s):
    out = []
    wall = s.lin([(0, "#efeaff"), (0.6, "#ddd3fb"), (1, "#c9bdf3")])
    out.append('<rect width="768" height="1024" fill="%s"/>' % wall)
    for row in range(14):                     # soft tiles, as on the spa's phase card
        for col in range(9):
            x, y = col * 86 + 4 - 8, row * 80 + 4 - 20
            out.append(rrect(x, y, 78, 72, 14, "#ffffff", outline=False, extra='opacity="0.33"'))
    # round moon windows in the top corners
    for cx, crescent in ((66, False), (702, True)):
        sky = s.lin([(0, PAL["night"]), (1, PAL["night_mid"])])
        out.append(circle(cx, 170, 62, PAL["gold_light"], w=LW))
        out.append(circle(cx, 170, 50, sky, w=3))
        if crescent:
            out.append(path(kit.crescent_d(cx + 6, 166, 26, tilt=-20), fill=PAL["gold_light"], outline=False))
        for (dx, dy, r) in ((-22, -16, 6), (18, 22, 5), (-8, 26, 4), (20, -24, 4)) if not crescent else ((-26, 14, 5), (-14, -26, 4)):
            out.append(kit.sparkle(cx + dx, 170 + dy, r, fill="#ffffff"))
        out.append(_line("M%g,120 L%g,220 M%g,170 L%g,170" % (cx, cx, cx - 50, cx + 50), PAL["gold_light"], 5, 0.9))
    # shelves with spa things at both sides
    shelf = s.lin([(0, PAL["cream"]), (1, PAL["cream_deep"])])
    for x0, x1 in ((-20, 112), (656, 790)):
        for y in (452, 668):
            out.append(rrect(x0, y, x1 - x0, 16, 6, shelf, sw=LW))
            out.append(path("M%g,%g l14,0 l-14,24 Z" % (x0 + 40 if x0 < 0 else x0 + 30, y + 16), fill=PAL["gold"], w=2.6))
    # left top shelf: rolled towels; left low shelf: a candle and a moonpetal bowl
    for i, (x, col) in enumerate(((24, "teal_light"), (70, "pink_light"), (47, "lilac_light"))):
        y = 430 if i < 2 else 392
        out.append(ellipse(x, y, 24, 21, PAL[col], w=LW))
        out.append(circle(x, y, 11, shade(col, -0.1), w=2.6))
        out.append(circle(x, y, 4, shade(col, -0.2), outline=False))
    out.append(rrect(18, 610, 30, 58, 8, PAL["cream"], sw=LW))
    out.append(path("M33,596 Q42,606 33,612 Q24,606 33,596 Z", fill=PAL["gold"], w=2.4))
    out.append(circle(33, 604, 12, PAL["gold_light"], outline=False, extra='opacity="0.35"'))
    out.append(path("M56,640 Q80,672 104,640 Z", fill=PAL["teal"], w=LW))
    out.append(kit.moon_flower(s, 80, 636, 16, col="pink"))
    # right top shelf: bottles; right low shelf: a jar of bath salt and a candle
    for x, h, col in ((690, 66, "pink"), (734, 50, "teal")):
        body = s.lin([(0, shade(col, 0.45)), (1, PAL[col])], 0, 0, 1, 0)
        out.append(rrect(x - 17, 452 - h, 34, h, 12, body, sw=LW))
        out.append(rrect(x - 8, 452 - h - 16, 16, 18, 4, PAL["gold"], sw=3))
        out.append(rrect(x - 11, 452 - h + 18, 22, 18, 5, "#ffffff", outline=False, extra='opacity="0.8"'))
        out.append(path(kit.heart_d(x, 452 - h + 27, 5), fill=PAL[col], outline=False))
    jar = s.lin([(0, "#ffffff"), (1, PAL["lilac_light"])])
    out.append(rrect(670, 612, 48, 56, 12, jar, sw=LW))
    out.append(rrect(666, 600, 56, 16, 6, PAL["lilac"], sw=3))
    for (x, y) in ((682, 640), (698, 630), (706, 650), (688, 656)):
        out.append(circle(x, y, 4, PAL["pink_light"], outline=False))
    out.append(rrect(732, 624, 26, 44, 7, PAL["pink_pale"], sw=LW))
    out.append(path("M745,610 Q753,619 745,625 Q737,619 745,610 Z", fill=PAL["gold"], w=2.4))
    # a garland of little lights across the top
    d = "M-10,40 Q192,110 384,40 Q576,110 778,40"
    out.append(_line(d, PAL["gold_deep"], 3))
    for i in range(13):
        t = i / 12.0
        x = -10 + 788 * t
        u = (t * 2) % 1.0
        y = 40 + 4 * 35 * u * (1 - u) * 1.0
        out.append(circle(x, y + 8, 8, PAL["gold_light"] if i % 2 else PAL["pink_light"], w=2.6))
        out.append(circle(x - 2, y + 6, 2.4, "#ffffff", outline=False))
    # bubbles floating up the sides
    for (x, y, r) in ((30, 300, 12), (96, 270, 7), (730, 300, 10), (680, 262, 6), (40, 760, 9), (740, 740, 12),
                      (110, 540, 6), (660, 540, 8), (22, 520, 5), (750, 520, 6)):
        b = s.rad([(0, "#ffffff", 0.2), (0.8, "#ffffff", 0.5), (1, PAL["lilac"], 0.8)])
        out.append(circle(x, y, r, b, outline=False))
        out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.25, "#ffffff", outline=False))
    return out


def arrow(s, direction):
    # the salon's arrow with room round it for its outline
    return [g(art_salon.arrow(s, direction), "translate(2,4.5)")]


def hand(s):
    """The salon's pointing hand, drawn so that after the game's mirror, its
    150 degree turn and the layer's squash it points straight down and a
    little to the left, undistorted."""
    m = _hand_matrix()
    return [g(art_salon.hint_hand(s), "translate(%g,%g) matrix(%g,%g,%g,%g,0,0) translate(-75,-92)" % (
        (HAND_W / 2.0, HAND_H / 2.0) + m))]


def _rot(deg):
    a = math.radians(deg)
    return (math.cos(a), math.sin(a), -math.sin(a), math.cos(a))


def _mul(m, n):
    a, b, c, d = m
    A, B, C, D = n
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D)


def _hand_matrix():
    # picture = flip . turn(-150) . unsquash . turn(190) . upright hand (SVG y down, clockwise angles)
    flip = (-1.0, 0.0, 0.0, 1.0)
    unsquash = (1.0, 0.0, 0.0, 1.0 / SQUASH)
    return _mul(flip, _mul(_rot(-150), _mul(unsquash, _rot(190))))


def _hand_size():
    m = _hand_matrix()
    xs, ys = [], []
    for x, y in ((-40, -92), (72, -92), (-40, 110), (72, 110)):
        xs.append(m[0] * x + m[2] * y)
        ys.append(m[1] * x + m[3] * y)
    return int(2 * max(abs(v) for v in xs)) + 8, int(2 * max(abs(v) for v in ys)) + 8


HAND_W, HAND_H = _hand_size()


def hint_circle(s):
    glow = s.rad([(0, PAL["gold_light"], 0), (0.72, PAL["gold_light"], 0), (0.84, PAL["gold_light"], 0.75),
                  (1, PAL["gold_light"], 0)])
    out = [circle(130, 130, 128, glow, outline=False),
           circle(130, 130, 104, "none", outline=False, extra='stroke="%s" stroke-width="22"' % OUTLINE),
           circle(130, 130, 104, "none", outline=False, extra='stroke="#ffffff" stroke-width="14"'),
           circle(130, 130, 104, "none", outline=False,
                  extra='stroke="%s" stroke-width="6" stroke-dasharray="10 22"' % PAL["pink"])]
    for a in (45, 135, 225, 315):
        x, y = 130 + 104 * math.cos(math.radians(a)), 130 + 104 * math.sin(math.radians(a))
        out.append(path(kit.sparkle_d(x, y, 24), fill=PAL["gold_light"], w=3))
    return out


def drop(s):
    f = s.lin([(0, "#effcff"), (1, "#7ccdf2")])
    return [path("M12,2 C16,10 21,16 21,21 C21,27 17,30 12,30 C7,30 3,27 3,21 C3,16 8,10 12,2 Z",
                 fill=f, outline=False, extra='stroke="#3a86b8" stroke-width="1.8"'),
            ellipse(8.5, 21, 2, 3.4, "#ffffff", outline=False)]


# ------------------------------------------------------------ masks: bowls and brushes
MASK_COLOURS = {1: ("#c6ecff", "#79c0ea", "#3f86bf"), 2: ("#ffe1ef", "#f79ac4", "#d0508a")}


def brush_shape(s, kind, tip=(40, 34), end=(112, 160), scale=1.0):
    """A flat mask brush from its handle's end to the bristles' tip, dipped in its mask."""
    light, mid, deep = MASK_COLOURS[kind]
    tx, ty = tip
    ex, ey = end
    L = math.hypot(ex - tx, ey - ty)
    ang = math.degrees(math.atan2(ey - ty, ex - tx))
    k = scale
    handle = s.lin([(0, shade("lilac", 0.45)), (0.5, PAL["lilac"]), (1, shade("lilac", -0.15))], 0, 0, 0, 1)
    bristle = s.lin([(0, light), (0.55, mid), (1, PAL["cream"])], 0, 0, 1, 0)
    parts = [rrect(54 * k, -10 * k, L - 54 * k, 20 * k, 10 * k, handle, sw=LW),
             circle(L - 12 * k, 0, 4.4 * k, PAL["pink_light"], outline=False),
             _line("M%g,%g L%g,%g" % (62 * k, -5 * k, L - 24 * k, -5 * k), "#ffffff", 4 * k, 0.6),
             rrect(34 * k, -16 * k, 24 * k, 32 * k, 6 * k, PAL["gold"], sw=LW),
             _line("M%g,%g L%g,%g" % (38 * k, -10 * k, 54 * k, -10 * k), "#ffffff", 3 * k, 0.7),
             path("M%g,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g Z" % (
                 36 * k, -16 * k, 18 * k, -21 * k, 3 * k, -16 * k, 0, -8 * k, 0, 8 * k,
                 3 * k, 16 * k, 18 * k, 21 * k, 36 * k, 16 * k), fill=bristle, w=LW),
             _line("M%g,%g L%g,%g M%g,%g L%g,%g" % (8 * k, -4 * k, 30 * k, -7 * k, 8 * k, 4 * k, 30 * k, 7 * k),
                   "#ffffff", 2.4 * k, 0.6)]
    return g(parts, "translate(%g,%g) rotate(%g)" % (tx, ty, ang))


def mask_brush(s, kind):
    return [brush_shape(s, kind)]


def mask_bowl(s, kind):
    light, mid, deep = MASK_COLOURS[kind]
    bowl_col = "teal" if kind == 1 else "pink"
    bowl = s.lin([(0, shade(bowl_col, 0.45)), (0.55, PAL[bowl_col]), (1, shade(bowl_col, -0.2))], 0, 0, 1, 0)
    paste = s.rad([(0, "#ffffff"), (0.35, light), (1, mid)], cx=0.4, cy=0.3, r=0.8)
    out = [ellipse(82, 136, 64, 7, OUTLINE, outline=False, extra='opacity="0.2"')]
    out.append(brush_shape(s, kind, tip=(86, 78), end=(152, 8), scale=0.9))
    out += [path("M20,84 Q82,70 144,84 Q84,94 20,84 Z", fill=paste, w=LW),
            path("M30,80 Q56,62 82,72 Q106,60 134,80", fill=paste, w=3),
            _line("M50,76 Q66,70 80,74", "#ffffff", 4, 0.8),
            path("M16,84 Q82,100 148,84 C146,116 122,136 82,136 C42,136 18,116 16,84 Z", fill=bowl, w=LW),
            _line("M34,104 Q82,118 130,104", "#ffffff", 4, 0.5),
            kit.moon_flower(s, 82, 116, 10, col="pink_light" if kind == 1 else "lilac_light")]
    return out


# ------------------------------------------------------------ towels
def towel_item(s):
    pink = s.lin([(0, shade("pink", 0.45)), (1, PAL["pink"])])
    lil = s.lin([(0, PAL["lilac_pale"]), (1, PAL["lilac_light"])])
    out = [ellipse(90, 106, 80, 6, OUTLINE, outline=False, extra='opacity="0.2"'),
           rrect(14, 62, 152, 42, 16, pink, sw=LW),
           rrect(24, 28, 132, 40, 16, lil, sw=LW),
           _line("M40,74 L40,98 M140,74 L140,98", "#ffffff", 5, 0.75),
           _line("M46,34 L46,62 M134,34 L134,62", PAL["pink_light"], 5, 0.9)]
    out.append(kit.moon_flower(s, 90, 34, 16, col="pink"))
    return out


def moving_towel(s):
    """A soft towel folded over the fingers (drawn twice as large: shown at half)."""
    back = s.lin([(0, PAL["pink_pale"]), (1, PAL["pink_light"])])
    flap = s.lin([(0, "#ffffff"), (0.6, PAL["pink_pale"]), (1, shade("pink_light", 0.2))])
    w = 2.0
    out = [g(rrect(34, 64, 212, 168, 44, back, sw=LW * w), "rotate(-6 140 148)"),
           path("M30,118 C80,96 190,86 250,104 C256,150 252,196 240,226 C180,244 90,246 38,226 "
                "C26,190 24,150 30,118 Z", fill=flap, w=LW * w),
           _line("M40,196 C100,212 190,210 244,194", PAL["pink"], 12, 0.75),
           _line("M40,174 C100,190 190,188 246,172", PAL["lilac_light"], 8, 0.8)]
    for i in range(9):                                  # the fringe
        x = 52 + i * 22
        out.append(_line("M%g,%g L%g,%g" % (x, 232 + (i % 2) * 2, x - 2, 252), shade("pink_light", -0.15), 5, 0.9))
    rng = random.Random(31)
    for _ in range(40):
        x, y = rng.uniform(50, 235), rng.uniform(110, 220)
        out.append(circle(x, y, 3.6, shade("pink_light", -0.06), outline=False, extra='opacity="0.6"'))
    out.append(path(kit.sparkle_d(92, 128, 18), fill="#ffffff", outline=False))
    return out


# ------------------------------------------------------------ shower
def shower_head(s, cx, cy, r, face_deg):
    """A hand shower's head at (cx, cy): its spray plate faces face_deg (SVG, clockwise from +x)."""
    metal = s.lin([(0, "#ffffff"), (0.5, "#d7dcef"), (1, "#9aa3c8")])
    plate = s.rad([(0, PAL["teal_light"]), (1, PAL["teal"])])
    parts = [path("M%g,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g Z" % (
        -r * 0.9, -r * 0.32, -r * 0.2, -r * 0.42, r * 0.1, -r * 0.98, r * 0.34, -r * 0.98,
        r * 0.34, r * 0.98, r * 0.1, r * 0.98, -r * 0.2, r * 0.42, -r * 0.9, r * 0.32), fill=metal, w=LW),
        ellipse(r * 0.36, 0, r * 0.3, r * 0.98, plate, w=LW)]
    for i in range(9):
        yy = (i - 4) * r * 0.2
        parts.append(circle(r * 0.42, yy, 2.6, "#ffffff", outline=False))
    parts.append(_line("M%g,%g Q%g,%g %g,%g" % (-r * 0.6, -r * 0.28, -r * 0.1, -r * 0.5, r * 0.14, -r * 0.84),
                       "#ffffff", 4, 0.8))
    return g(parts, "translate(%g,%g) rotate(%g)" % (cx, cy, face_deg))


def shower_in_hand(s):
    # frame = picture / 1.29 tall (0.775: between the salon's 0.8 and the spa's 0.75);
    # both water points land round (21, 17) of this frame, the spa's finger on the
    # handle at (70, 135), the salon's just above the plate
    hx, hy = 64, 50
    out = _rod(hx + 24, hy + 22, 86, 262, 24, PAL["lilac_light"])
    out.append(_line("M%g,%g L%g,%g" % (hx + 20, hy + 30, 80, 256), "#ffffff", 6, 0.7))
    out.append(circle(86, 262, 12, PAL["lilac"], w=LW))
    out.append(rrect(75, 160, 24, 30, 8, PAL["pink"], sw=3))
    out.append(shower_head(s, hx, hy, 40, 215))
    return out


def shower_item(s):
    # anchor (0.5, 0.8): the head round (45, 30) of the 90 x 150 frame; narrow, so
    # that its box stays clear of the next arrow beside it
    out = [ellipse(58, 146, 28, 4, OUTLINE, outline=False, extra='opacity="0.2"')]
    out += _rod(50, 44, 70, 140, 17, PAL["lilac_light"])
    out.append(_line("M48,52 L65,134", "#ffffff", 5, 0.7))
    out.append(shower_head(s, 42, 30, 27, 235))
    return out


# ------------------------------------------------------------ pimple remover and tweezers
def remover_shape(s, x0, y0, x1, y1):
    """A slim extractor from its end (x0, y0) to its loop (x1, y1)."""
    L = math.hypot(x1 - x0, y1 - y0)
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    steel = s.lin([(0, "#ffffff"), (0.5, "#dfe3f4"), (1, "#9aa3c8")], 0, 0, 0, 1)
    grip = s.lin([(0, shade("pink", 0.4)), (0.5, PAL["pink"]), (1, PAL["pink_deep"])], 0, 0, 0, 1)
    parts = [rrect(0, -8, L - 18, 16, 8, steel, sw=LW),
             rrect(L * 0.1, -14, L * 0.46, 28, 14, grip, sw=LW),
             _line("M%g,-7 L%g,-7" % (L * 0.15, L * 0.52), "#ffffff", 4, 0.6),
             circle(L - 12, 0, 11, "none", outline=False, extra='stroke="%s" stroke-width="%g"' % (OUTLINE, 7 + LW)),
             circle(L - 12, 0, 11, "none", outline=False, extra='stroke="#dfe3f4" stroke-width="7"'),
             path(kit.sparkle_d(L - 12, -20, 8), fill=PAL["gold_light"], outline=False)]
    for i in range(3):
        parts.append(_line("M%g,-11 L%g,11" % (L * (0.2 + i * 0.1), L * (0.2 + i * 0.1)), PAL["pink_deep"], 3, 0.6))
    return g(parts, "translate(%g,%g) rotate(%g)" % (x0, y0, ang))


def remover_on_face(s):
    return [remover_shape(s, 44, 174, 72, 6)]


def remover_item(s):
    return [ellipse(75, 142, 56, 5, OUTLINE, outline=False, extra='opacity="0.2"'),
            remover_shape(s, 18, 128, 134, 12)]


def tweezers_shape(s, x0, y0, x1, y1, gap):
    """Tweezers from the joined end (x0, y0) to the points (x1, y1), the points gap apart."""
    L = math.hypot(x1 - x0, y1 - y0)
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    gold = s.lin([(0, PAL["gold_light"]), (0.5, PAL["gold"]), (1, PAL["gold_deep"])], 0, 0, 0, 1)
    parts = []
    for side in (-1, 1):
        tip = side * gap / 2.0
        parts.append(path("M0,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g 0,%g Z" % (
            side * 10, L * 0.3, side * 19, L * 0.6, side * 17, L, tip,
            L - 8, tip - side * 0.5, L * 0.6, side * 7, L * 0.3, side * 7, side * 1),
            fill=gold, w=LW * 0.9))
        parts.append(rrect(L * 0.32, side * 12 - 5, L * 0.24, 10, 5, PAL["pink"], outline=False))
    parts.append(rrect(-8, -11, 16, 22, 6, PAL["pink"], sw=3))
    parts.append(path(kit.sparkle_d(L * 0.2, -16, 6), fill="#ffffff", outline=False))
    return g(parts, "translate(%g,%g) rotate(%g)" % (x0, y0, ang))


def tweezers_on_face(s, frame):
    return [tweezers_shape(s, 40, 158, 80, 15, 14 if frame == 1 else 0)]


def tweezers_item(s):
    return [ellipse(75, 142, 56, 5, OUTLINE, outline=False, extra='opacity="0.2"'),
            tweezers_shape(s, 20, 126, 136, 18, 14)]


# ------------------------------------------------------------ steamer
def steamer_on_face(s):
    return [g(_steamer_in_hand(s), "scale(1.27)")]


def _steamer_in_hand(s):
    body = s.lin([(0, shade("teal", 0.55)), (0.5, PAL["teal_light"]), (1, PAL["teal"])], 0, 0, 1, 0)
    cone = s.lin([(0, "#ffffff"), (1, PAL["lilac_light"])], 0, 0, 1, 0)
    return [rrect(60, 92, 30, 44, 10, PAL["lilac"], sw=LW),
            path("M28,62 C28,40 122,40 122,62 L116,96 Q75,108 34,96 Z", fill=body, w=LW),
            path("M46,50 L60,8 L90,8 L104,50 Z", fill=cone, w=LW),
            rrect(56, 2, 38, 10, 5, PAL["gold"], sw=3),
            _line("M66,16 L66,40 M75,16 L75,42 M84,16 L84,40", PAL["lilac"], 3, 0.8),
            path(kit.heart_d(75, 76, 9), fill=PAL["pink"], w=2.4),
            _line("M40,62 Q44,84 52,92", "#ffffff", 5, 0.7)]


def steamer_item(s):
    body = s.lin([(0, shade("teal", 0.55)), (0.5, PAL["teal_light"]), (1, PAL["teal"])], 0, 0, 1, 0)
    cone = s.lin([(0, "#ffffff"), (1, PAL["lilac_light"])], 0, 0, 1, 0)
    out = [ellipse(85, 136, 66, 5, OUTLINE, outline=False, extra='opacity="0.2"'),
           rrect(48, 120, 74, 14, 7, PAL["lilac"], sw=LW),
           rrect(78, 86, 14, 36, 5, PAL["lilac_light"], sw=LW),
           path("M36,72 C36,40 134,40 134,72 L128,94 Q85,106 42,94 Z", fill=body, w=LW),
           path("M58,46 L66,24 L104,24 L112,46 Z", fill=cone, w=LW),
           path(kit.heart_d(85, 74, 10), fill=PAL["pink"], w=2.4),
           _line("M48,68 Q52,84 62,92", "#ffffff", 5, 0.7)]
    for (x, y, r) in ((70, 15, 7), (88, 10, 9), (107, 15, 6)):
        out.append(circle(x, y, r, "#ffffff", outline=False, extra='opacity="0.9"'))
    return out


# ------------------------------------------------------------ cucumbers
def cucumber(s, cx, cy, rx, ry, seed_turn, shine_left):
    rind = s.rad([(0, "#8ccf5a"), (1, "#3f8f3c")])
    flesh = s.rad([(0, "#fbffe8"), (0.6, "#e4f7c0"), (1, "#c6ea8e")])
    out = [ellipse(cx, cy, rx, ry, rind, w=LW),
           ellipse(cx, cy, rx * 0.86, ry * 0.86, "#b4e07a", outline=False),
           ellipse(cx, cy, rx * 0.8, ry * 0.8, flesh, outline=False)]
    for i in range(8):
        a = math.radians(seed_turn + i * 45)
        x, y = cx + rx * 0.42 * math.cos(a), cy + ry * 0.42 * math.sin(a)
        out.append(g(ellipse(0, 0, rx * 0.1, ry * 0.055, "#ffffff", outline=False, extra='opacity="0.9"'),
                     "translate(%g,%g) rotate(%g)" % (x, y, math.degrees(a))))
        out.append(_line("M%g,%g L%g,%g" % (cx, cy, cx + rx * 0.26 * math.cos(a), cy + ry * 0.26 * math.sin(a)),
                         "#d2ee9e", 3, 0.9))
    out.append(ellipse(cx, cy, rx * 0.1, ry * 0.1, "#d2ee9e", outline=False))
    sx = -1 if shine_left else 1
    out.append(_line("M%g,%g Q%g,%g %g,%g" % (cx + sx * rx * 0.5, cy - ry * 0.55, cx + sx * rx * 0.7, cy - ry * 0.3,
                                               cx + sx * rx * 0.72, cy), "#ffffff", 5, 0.8))
    return out


def face_cucumber(s, side):
    return cucumber(s, 75, 75, 70, 70, 10 if side < 0 else 32, side < 0)


def plate_slice(s, side):
    return ([ellipse(48, 42, 43, 28, "#3f8f3c", w=LW)] +
            cucumber(s, 48, 36, 43, 28, 10 if side < 0 else 32, side < 0))


def plate(s):
    rim = s.lin([(0, "#ffffff"), (1, PAL["lilac_light"])])
    return [ellipse(120, 60, 114, 42, shade("lilac", -0.1), w=LW),
            ellipse(120, 54, 114, 42, rim, w=LW),
            ellipse(120, 54, 86, 28, PAL["lilac_pale"], w=3),
            ellipse(120, 54, 100, 35, "none", outline=False,
                    extra='stroke="%s" stroke-width="3" stroke-dasharray="2 9" stroke-linecap="round"' % PAL["gold"])]


# ------------------------------------------------------------ particle textures
def water_texture(s):
    # round on screen after the squash
    f = s.rad([(0, "#ffffff", 1), (0.6, "#ffffff", 0.85), (1, "#ffffff", 0)])
    return [ellipse(16, 16, 15 * SQUASH, 15, f, outline=False)]


def steam_texture(s):
    # a soft cloud with a faint lilac rim, so it shows on her light skin
    f = s.rad([(0, "#ffffff", 0.85), (0.55, "#ffffff", 0.6), (0.8, "#cfc3f2", 0.45), (1, "#cfc3f2", 0)])
    return [ellipse(32, 32, 31 * SQUASH, 31, f, outline=False)]


TOOLS = [
    ("ph2_Bg_ipad.png", None, None, None),
    ("next_arrow.png", 64, 115, partial(arrow, direction=1)),
    ("previous_arow.png", 64, 115, partial(arrow, direction=-1)),
    ("hint-circle.png", 260, 347, hint_circle),
    ("spa_drop.png", 24, 44, drop),
    ("ph2_panel_item_mask1.png", 170, 190, partial(mask_bowl, kind=1)),
    ("ph2_panel_item_mask2.png", 170, 190, partial(mask_bowl, kind=2)),
    ("ph2_face_blackag_mask_brush.png", 140, 220, partial(mask_brush, kind=1)),
    ("ph2_face_dot_mask_brush.png", 140, 220, partial(mask_brush, kind=2)),
    ("ph2_panel_item_towel.png", 180, 150, towel_item),
    ("ph2_moving_towel.png", 280, 373, moving_towel),
    ("ph2_panel_item_shower.png", 90, 200, shower_item),
    ("ph2_panel_item_pimpleRemover.png", 150, 200, remover_item),
    ("ph2_pimple_remover_on_face.png", 100, 240, remover_on_face),
    ("ph2_panel_item_eyeHair_remoevr.png", 150, 200, tweezers_item),
    ("ph2_eye_hair_remover_animation_1.png", 100, 220, partial(tweezers_on_face, frame=1)),
    ("ph2_eye_hair_remover_animation_2.png", 100, 220, partial(tweezers_on_face, frame=2)),
    ("ph2_panel_item_Steamer.png", 170, 190, steamer_item),
    ("ph2_steamer_on_face.png", 190, 230, steamer_on_face),
    ("ph2_panel_item_cucumber_pleat.png", 240, 140, plate),
    ("ph2_panel_item_cucumber_on_pleat_left.png", 96, 96, partial(plate_slice, side=-1)),
    ("ph2_panel_item_cucumber_on_pleat_right.png", 96, 96, partial(plate_slice, side=1)),
    ("ph2_cucumber_on_face_left.png", 150, 200, partial(face_cucumber, side=-1)),
    ("ph2_cucumber_on_face_right.png", 150, 200, partial(face_cucumber, side=1)),
]
FLAT = [("particle_spa_water.png", 32, 32, water_texture), ("particle_spa_steam.png", 64, 64, steam_texture)]


def _bg():
    # shown at 1.35 x 0.75 of its height: 1012 px cover the screen
    return free(768, 1012, background, sy=1012 / 1024.0).text()


def _tool(w, h, fn):
    return free(w, h, fn).text()


def _shower():
    return free(320, 1220, shower_in_hand, sy=1 / 0.775).text()


def _hand():
    return free(HAND_W, HAND_H, hand, sy=1.0).text()


def _flat(w, h, fn):
    s = Svg(w, h)
    s.add(*fn(s))
    return s.text()


def jobs():
    out = [("ph2_Bg_ipad.png", _bg, ()), ("ph2_face_hower.png", _shower, ()), ("hand.png", _hand, ())]
    out += [(n, _tool, (w, h, fn)) for n, w, h, fn in TOOLS if fn is not None]
    out += [(n, _flat, (w, h, fn)) for n, w, h, fn in FLAT]
    return out
