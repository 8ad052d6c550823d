"""The face spa's princess: her close-up face with its eye parts, blink and
closed eyes, the towel wrapped round her hair, the things the treatments take
away (blackheads, spots, dark circles, pimples, stray brow hairs) and the two
face masks.

She is the salon's princess (same face, eyes, brows, smile and colours),
placed so that her eyes fall on the spa's eye points (spa_frame.SALON), with
her golden hair framing her face below the towel and a soft bathrobe. All of
it is drawn once on the spa's screen and cut into the pictures the game
places (spa_frame.cut); the face has two openings, the eye whites and the
eyeballs show through them from behind.
"""
import math
import random
import re

import kit
from kit import PAL, shade, g, path, circle, ellipse
import art_salon
import salon_frame as SF
import spa_frame as F
from spa_frame import cut, free, salon

# Her colours: the style kit's one princess palette. Everything of hers in the
# spa takes them from here.
PRINCESS = kit.PRINCESS
P = PRINCESS

LINE = art_salon.LINE
EYE_L, EYE_R = F.EYE_L, F.EYE_R                                  # spa screen
EYE_RX, EYE_RY = art_salon.EYE_RX * F.K, art_salon.EYE_RY * F.K

# layer points of the pictures (from the scene's build)
CHARACTER_AT = (384, 510)
LINER_AT = (374, 584)
LASH_AT = (372, 592)
BLACKHEAD_AT = (371, 540)
SPOT_AT = (369, 530)
DARK_L_AT, DARK_R_AT = (252, 593), (492, 593)
TOWEL_AT = (372, 751)
MASK1_AT, MASK1_SCALE = (372.5, 529), (0.985, 0.99)
MASK2_AT, MASK2_SCALE = (373.5, 529), (0.97, 0.99)
BROW_HAIRS = [  # layer point, half of the hair from its middle to its tip (screen)
    ((236, 653), (-5, 11)), ((227, 668), (-11, 5)), ((293, 645), (2, 10)), ((274, 667), (-3, 8)),
    ((313, 652), (4, 11)),
    ((505, 652), (5, 11)), ((522, 664), (11, 5)), ((457, 643), (-2, 10)), ((469, 666), (3, 8)),
    ((429, 649), (-4, 11)),
]
PIMPLES = [(284, 691), (390, 614), (501, 483), (303, 456), (306, 353)]
PIMPLE_LIFT = 12      # screen pixels the pimple is drawn above its point (clear of her left brow)


def _mirror(d):
    return g(d, "translate(%g,0) scale(-1,1)" % (2 * 374.0))


def _face_mask(s, invert=False):
    """A mask attribute: white inside her face (spa screen), black inside when invert."""
    mid = s.uid("m")
    a, b = ("#000", "#fff") if invert else ("#fff", "#000")
    s.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="-2000" y="-2000" width="5000" height="5000">'
                  '<rect x="-2000" y="-2000" width="5000" height="5000" fill="%s"/>'
                  '<path d="%s" fill="%s" transform="%s"/></mask>' % (mid, b, art_salon.FACE_D, a, F.SALON))
    return 'mask="url(#%s)"' % mid


def _skin_gradient(s):
    """The face's own skin gradient, in the salon's drawing (use inside salon())."""
    return s.rad([(0, shade(P["skin"], 0.4)), (0.62, P["skin"]), (1, P["skin_shade"])],
                 cx=372, cy=440, r=300, units="userSpaceOnUse")


# ------------------------------------------------------------ hair and body
def _hair_fill(s):
    return s.lin([(0, P["hair_light"]), (0.35, P["hair"]), (1, P["hair_shade"])], 0, 150, 0, 980,
                 units="userSpaceOnUse")


def hair_back(s):
    fill = _hair_fill(s)
    d = ("M374,150 C228,150 118,250 116,420 C114,520 90,600 98,700 C104,790 82,850 100,910 "
         "C120,940 150,930 164,950 C190,972 226,950 250,960 L498,960 C522,950 558,972 584,950 "
         "C598,930 628,940 648,910 C666,850 644,790 650,700 C658,600 634,520 632,420 "
         "C630,250 520,150 374,150 Z")
    out = [path(d, fill=fill, w=LINE)]
    for sx in (1, -1):
        strands = [path("M150,430 C138,540 128,660 140,800", fill="none", w=3, col=P["hair_shade"],
                        extra='opacity="0.6"'),
                   path("M132,470 C118,600 116,720 126,860", fill="none", outline=False,
                        extra='stroke="%s" stroke-width="7" stroke-linecap="round" opacity="0.7"' % P["hair_light"])]
        out.append(g(strands) if sx == 1 else _mirror(strands))
    return out


def hair_locks(s):
    """The two long locks that fall in front of her shoulders."""
    fill = _hair_fill(s)
    lock = ("M204,400 C160,430 126,500 122,600 C118,690 136,760 150,820 C160,862 150,892 170,912 "
            "C190,930 222,918 226,892 C230,872 212,860 214,836 C218,780 206,720 206,650 "
            "C206,560 226,470 250,420 Z")
    lines = [path("M184,470 C160,560 156,660 170,760 C178,810 186,850 194,888", fill="none", w=3,
                  col=P["hair_shade"], extra='opacity="0.7"'),
             path("M214,520 C200,600 198,700 206,790", fill="none", w=2.6, col=P["hair_shade"],
                  extra='opacity="0.5"'),
             path("M150,560 C144,640 148,720 162,790", fill="none", outline=False,
                  extra='stroke="#fff7da" stroke-width="7" stroke-linecap="round" opacity="0.75"')]
    one = [path(lock, fill=fill, w=LINE)] + lines
    return [g(one), _mirror(one)]


def body(s):
    skin = s.lin([(0, P["skin_shade"]), (0.2, P["skin"]), (1, P["skin"])], 0, 600, 0, 980,
                 units="userSpaceOnUse")
    out = [path("M340,600 L340,740 L410,740 L410,600 Z", fill=skin, w=LINE),
           ellipse(375, 672, 40, 22, P["skin_shade"], outline=False, extra='opacity="0.75"'),
           path("M340,712 C336,730 292,738 244,748 C196,758 164,780 154,826 L154,1000 L596,1000 L596,826 "
                "C586,780 554,758 506,748 C458,738 414,730 410,712 Z", fill=skin, w=LINE),
           path("M344,752 Q375,766 406,752", fill="none", w=3, col=P["skin_shade"])]
    # the bathrobe: soft terry with a pink shawl collar crossing in a V
    robe = s.lin([(0, "#ffffff"), (0.6, PAL["pink_pale"]), (1, shade("pink_light", -0.04))], 0, 740, 0, 1000,
                  units="userSpaceOnUse")
    collar = s.lin([(0, PAL["pink_light"]), (1, PAL["pink"])], 0, 740, 0, 1000, units="userSpaceOnUse")
    for sx in (1, -1):
        half = [path("M96,1010 L96,830 C104,782 150,758 220,746 L300,738 C322,800 350,880 378,960 L378,1010 Z",
                     fill=robe, w=LINE),
                path("M300,738 C322,800 350,880 378,960 L346,990 C318,900 288,820 262,748 Z", fill=collar, w=LINE),
                path("M286,760 C306,820 330,890 356,950", fill="none", outline=False,
                     extra='stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"')]
        for (x, y) in ((150, 860), (200, 820), (250, 790), (180, 930), (240, 900), (120, 960), (290, 960)):
            half.append(circle(x, y, 2.4, shade("pink_light", -0.12), outline=False, extra='opacity="0.6"'))
        out.append(g(half) if sx == 1 else _mirror(half))
    out.append(kit.moon_flower(s, 214, 900, 20, col="pink", rot=-90))
    return out


def character(s):
    behind = [g(hair_back(s) + body(s) + hair_locks(s), extra=_face_mask(s, invert=True))]
    face = salon(art_salon.face(s) + art_salon.eyebrows(s, "normal") + art_salon.lips(s, "normal"))
    return behind + [face]


# ------------------------------------------------------------ eyes
def eye_back(s):
    return [salon(art_salon.eye_white(s, SF.EYE_WHITE_L_AT) + art_salon.eye_white(s, SF.EYE_WHITE_R_AT))]


def eyeball(s, cx, cy):
    """Her left eyeball centred on (cx, cy) of its own frame (the game mirrors it for the right eye)."""
    x0, y0 = SF.to_screen(SF.EYEBALL_L_AT)
    return [g(art_salon.eyeball(s, SF.EYEBALL_L_AT, -1),
              "translate(%g,%g) scale(%g) translate(%g,%g)" % (cx, cy, F.K, -x0, -y0))]


def eye_liner(s):
    out = []
    for (x, y), o in ((art_salon.EYE_L, -1), (art_salon.EYE_R, 1)):
        out.append(ellipse(x, y, art_salon.EYE_RX, art_salon.EYE_RY, "none", w=LINE))
        out.append(art_salon._lash(x, y, o)[1])
    return [salon(out)]


def eye_lash(s):
    return [salon([art_salon._lash(x, y, o)[0] for (x, y), o in ((art_salon.EYE_L, -1), (art_salon.EYE_R, 1))])]


def closed_eyes(s):
    """Both eyes shut: skin over the openings and the open lids (in the face's
    own gradient, so nothing shows at the edge), then the closed lid line."""
    mid = s.uid("m")
    white = []
    for (x, y), o in ((art_salon.EYE_L, -1), (art_salon.EYE_R, 1)):
        white.append(ellipse(x, y + 1, art_salon.EYE_RX + 5, art_salon.EYE_RY + 4, "#fff", outline=False))
        lid = kit.upper_lid(x, y, art_salon.EYE_RX, art_salon.EYE_RY, o, art_salon.LID_K,
                            col="#fff", lashes=art_salon.LASHES)
        white.append(_grown(lid, 1.5))           # a little wider, so no edge of the lid shows
    s.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="-2000" y="-2000" width="5000" height="5000">'
                  '%s</mask>' % (mid, "".join(white)))
    out = ['<rect x="0" y="200" width="768" height="500" fill="%s" mask="url(#%s)"/>' % (_skin_gradient(s), mid)]
    for (ex, ey), o in ((art_salon.EYE_L, -1), (art_salon.EYE_R, 1)):
        out += [path("M%g,%g Q%g,%g %g,%g" % (ex - o * 38, ey + 4, ex, ey + 30, ex + o * 42, ey + 2), w=9),
                path("M%g,%g L%g,%g" % (ex + o * 40, ey + 4, ex + o * 54, ey + 14), w=6),
                path("M%g,%g L%g,%g" % (ex + o * 24, ey + 16, ex + o * 32, ey + 29), w=5)]
    return [salon(out)]


# ------------------------------------------------------------ what the treatments take away
DARK = "#8a62a0"


def dark_circle(s, eye):
    ex, ey = eye
    top, low = ey + EYE_RY + 5, ey + EYE_RY + 26
    d = "M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (ex - 40, top - 8, ex, low + 14, ex + 40, top - 8,
                                                  ex, top + 8, ex - 40, top - 8)
    soft = s.blur(4)
    return [path(d, fill=DARK, outline=False, extra='opacity="0.5" filter="%s"' % soft),
            path("M%g,%g Q%g,%g %g,%g" % (ex - 28, top + 5, ex, low + 2, ex + 28, top + 5), fill="none",
                 outline=False, extra='stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.35"' % DARK)]


def _scatter(seed, boxes, n_each, keep_away=()):
    rng = random.Random(seed)
    pts = []
    for (x0, y0, x1, y1), n in zip(boxes, n_each):
        tries = 0
        while n > 0 and tries < 500:
            tries += 1
            x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
            if any(math.hypot(x - a, y - b) < r for a, b, r in keep_away):
                continue
            if any(math.hypot(x - a, y - b) < 9 for a, b, _ in pts):
                continue
            pts.append((x, y, rng.random()))
            n -= 1
    return pts


_PIMPLES_SCREEN = [(x, F.screen_y(y) - PIMPLE_LIFT, 24) for x, y in PIMPLES]
_MOUTH = F.from_salon(art_salon.MOUTH)


def blackheads(s):
    boxes = [(348, 492, 402, 552), (330, 520, 352, 548), (398, 520, 420, 548),   # nose and its wings
             (340, 632, 410, 656), (320, 342, 430, 374), (286, 352, 320, 376)]    # chin, forehead
    pts = _scatter(7, boxes, (10, 2, 2, 4, 6, 2), _PIMPLES_SCREEN + [(_MOUTH[0], _MOUTH[1], 34)])
    out = []
    for x, y, u in pts:
        r = 1.6 + 1.1 * u
        out.append(circle(x, y, r + 1.2, "#c49a86", outline=False, extra='opacity="0.35"'))
        out.append(circle(x, y, r, "#5e4034", outline=False, extra='opacity="0.75"'))
    return out


def spots(s):
    boxes = [(208, 520, 300, 600), (448, 520, 540, 600), (262, 338, 486, 376), (330, 628, 420, 652),
             (318, 430, 350, 470), (400, 430, 432, 470)]
    pts = _scatter(11, boxes, (3, 3, 3, 2, 1, 1), _PIMPLES_SCREEN + [(_MOUTH[0], _MOUTH[1], 36)] +
                   [(EYE_L[0], EYE_L[1], 56), (EYE_R[0], EYE_R[1], 56)])
    soft = s.blur(1.2)
    out = []
    for x, y, u in pts:
        r = 4.2 + 2.6 * u
        out.append(circle(x, y, r, "#e8787a", outline=False, extra='opacity="0.55" filter="%s"' % soft))
        out.append(circle(x + 0.5, y + 0.5, r * 0.45, "#c4474f", outline=False, extra='opacity="0.7"'))
    return out


def pimple(s):
    # drawn a little above the middle of its box, so the one on her brow sits just above it
    body = s.rad([(0, "#ff8a96"), (0.7, "#ec5066"), (1, "#d23c55")], cx=0.45, cy=0.4, r=0.6)
    halo = s.rad([(0, "#ff6f8a", 0.45), (1, "#ff6f8a", 0)])
    y = 30 - PIMPLE_LIFT
    return [circle(24, y, 16, halo, outline=False),
            circle(24, y, 10.5, body, outline=False,
                   extra='stroke="%s" stroke-width="2.2"' % shade("#d23c55", -0.25)),
            circle(24, y - 3, 4.2, "#fff6dc", outline=False),
            circle(21, y - 5, 1.8, "#ffffff", outline=False)]


def brow_hair(s, i):
    (x, y), (dx, dy) = BROW_HAIRS[i]
    cx, cy = F.to_screen((x, y))
    x0, y0, x1, y1 = cx - dx, cy - dy, cx + dx, cy + dy
    bend = 0.18
    qx, qy = cx - dy * bend * (1 if dx >= 0 else -1), cy + abs(dx) * bend
    return [path("M%g,%g Q%g,%g %g,%g" % (x0, y0, qx, qy, x1, y1), fill="none", outline=False,
                 extra='stroke="%s" stroke-width="3.2" stroke-linecap="round"' % kit.OUTLINE),
            circle(x0, y0, 2.2, kit.OUTLINE, outline=False)]


# ------------------------------------------------------------ towel round her hair
def hair_towel(s):
    P2 = PAL
    terry = s.lin([(0, "#ffffff"), (0.45, P2["pink_pale"]), (1, P2["pink_light"])], 0, 60, 0, 460,
                  units="userSpaceOnUse")
    band = s.lin([(0, P2["pink_light"]), (1, P2["pink"])], 0, 286, 0, 436, units="userSpaceOnUse")
    dome = ("M140,408 C106,330 116,214 186,146 C242,92 316,70 380,72 C460,74 530,100 574,146 "
            "C640,214 644,330 608,408 C566,334 472,290 374,288 C276,290 182,334 140,408 Z")
    out = [path(dome, fill=terry, w=LINE)]
    # folds wrapping round the head
    for d in ("M168,300 C214,196 318,146 470,146", "M208,250 C276,176 380,158 522,190",
              "M546,248 C522,196 470,166 410,158", "M184,356 C214,300 276,262 356,246"):
        out.append(path(d, fill="none", w=3.4, col=shade("pink_light", -0.2), extra='opacity="0.8"'))
    # the twist tucked in on top
    twist = s.lin([(0, "#ffffff"), (1, P2["pink_light"])])
    out.append(path("M408,92 C440,48 520,48 540,88 C556,120 532,156 494,156 C470,156 452,142 448,124 "
                    "C470,132 498,128 506,108 C512,88 478,76 456,94 Z", fill=twist, w=LINE * 0.9))
    out.append(path("M452,118 C468,100 492,96 506,108", fill="none", w=3, col=shade("pink_light", -0.2)))
    # the rolled front edge across the top of her forehead, well above her brows
    edge = ("M140,408 C182,334 276,290 374,288 C472,290 566,334 608,408 C604,428 584,436 576,424 "
            "C536,360 460,318 374,316 C288,318 212,360 172,424 C164,436 144,428 140,408 Z")
    out.append(path(edge, fill=band, w=LINE))
    out.append(path("M164,404 C206,346 286,306 374,304 C462,306 542,346 584,404", fill="none", outline=False,
                    extra='stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.55" '
                          'stroke-dasharray="2 10"'))
    rng = random.Random(5)
    soft = [circle(260, 200, 60, "#ffffff", outline=False, extra='opacity="0.35"')]
    for _ in range(70):                               # terry loops
        x, y = rng.uniform(130, 620), rng.uniform(80, 300)
        soft.append(circle(x, y, 2.2, shade("pink_light", -0.06), outline=False, extra='opacity="0.7"'))
    out.insert(1, g(soft, extra='clip-path="%s"' % s.clip('<path d="%s"/>' % dome)))
    out.append(path(kit.sparkle_d(268, 176, 14), fill="#ffffff", outline=False))
    return out


# ------------------------------------------------------------ the masks
def _grown(svg_text, grow):
    """The same shapes with every stroke `grow` px wider on each side."""
    return re.sub(r'stroke-width="([\d.]+)"', lambda m: 'stroke-width="%g"' % (float(m.group(1)) + 2 * grow), svg_text)


def _openings(col, grow):
    """What the masks leave bare, in the salon's drawing: each eye with its
    open lid and lashes (so the closed eyes always lie inside), and the mouth,
    grown by `grow` px."""
    out = []
    for (x, y), o in ((art_salon.EYE_L, -1), (art_salon.EYE_R, 1)):
        out.append(ellipse(x, y, art_salon.EYE_RX + 8, art_salon.EYE_RY + 7, col, outline=False,
                           extra='stroke="%s" stroke-width="%g"' % (col, 2 * grow)))
        out.append(_grown(kit.upper_lid(x, y, art_salon.EYE_RX, art_salon.EYE_RY, o, art_salon.LID_K,
                                        col=col, lashes=art_salon.LASHES), grow))
    mx, my = art_salon.MOUTH
    out.append(ellipse(mx - 1, my, 38, 22, col, outline=False, extra='stroke="%s" stroke-width="%g"' % (col, 2 * grow)))
    return "".join(out)


def face_mask_art(s, kind):
    """The paste over her face (salon drawing) a little inside its outline,
    up under the towel, with the eyes and the mouth left bare."""
    face_d = art_salon.FACE_D
    if kind == 1:   # the blue clay mask for blackheads
        base = s.rad([(0, "#c6ecff"), (0.6, "#8fd0f2"), (1, "#62afe0")], cx=372, cy=430, r=260,
                     units="userSpaceOnUse")
        rim, swirl, fleck = "#3f86bf", "#e4f6ff", "#5aa4d8"
    else:           # the pink rose mask for spots
        base = s.rad([(0, "#ffe1ef"), (0.6, "#ffb5d5"), (1, "#f587b8")], cx=372, cy=430, r=260,
                     units="userSpaceOnUse")
        rim, swirl, fleck = "#d0508a", "#fff1f8", "#f06aa6"
    inset = "translate(373,452) scale(0.965,0.975) translate(-373,-452)"
    out = [g(path(face_d, fill=base, outline=False), inset)]
    rng = random.Random(20 + kind)
    tex = []
    for _ in range(26):                               # creamy swirls
        x, y = rng.uniform(200, 550), rng.uniform(290, 640)
        r = rng.uniform(10, 26)
        a = rng.uniform(0, 6.28)
        tex.append(path("M%g,%g q%g,%g %g,%g" % (x, y, r * math.cos(a), r * math.sin(a) - r,
                                                  2 * r * math.cos(a), 2 * r * math.sin(a)),
                        fill="none", outline=False,
                        extra='stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.55"' % swirl))
    for _ in range(90 if kind == 1 else 40):          # flecks of clay / rose
        x, y = rng.uniform(190, 560), rng.uniform(280, 660)
        tex.append(circle(x, y, rng.uniform(1.2, 2.6), fleck, outline=False, extra='opacity="0.55"'))
    if kind == 2:
        for _ in range(16):
            x, y = rng.uniform(210, 540), rng.uniform(300, 640)
            tex.append(path(kit.petal_d(x, y, 12, 6, rng.uniform(0, 360)), fill=PAL["pink"], outline=False,
                            extra='opacity="0.6"'))
        for _ in range(10):
            x, y = rng.uniform(210, 540), rng.uniform(300, 640)
            tex.append(path(kit.sparkle_d(x, y, 6), fill="#ffffff", outline=False, extra='opacity="0.9"'))
    out.append(g(tex, inset))
    out.append(g(path("M250,330 C300,300 360,296 420,306", fill="none", outline=False,
                      extra='stroke="#ffffff" stroke-width="12" stroke-linecap="round" opacity="0.45"'), inset))
    # the thick edge of the paste round her face and round the openings, then the openings
    out.append(path(face_d, fill="none", outline=False, extra='transform="%s" stroke="%s" stroke-width="4" '
                    'opacity="0.85"' % (inset, rim)))
    out.append(g(_openings(rim, 8), opacity=0.85))
    mid = s.uid("m")
    s.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="-2000" y="-2000" width="5000" height="5000">'
                  '<rect x="-2000" y="-2000" width="5000" height="5000" fill="#fff"/>%s</mask>' % (
                      mid, _openings("#000", 6)))
    return [salon([g(out, extra='mask="url(#%s)"' % mid)])]


# ------------------------------------------------------------ jobs
def _character():
    # drawn from under the towel (y 150) to below the panel (y 975)
    return cut(600, 1232, CHARACTER_AT, character).text()


def _eye_back():
    return cut(380, 160, F.EYE_BACK_AT, eye_back).text()


def _eyeball():
    # the left eyeball, centred; the game mirrors it for the right eye
    return free(76, 120, lambda s: eyeball(s, 38, 45)).text()


def _liner():
    return cut(380, 180, LINER_AT, eye_liner).text()


def _lash():
    return cut(380, 200, LASH_AT, eye_lash).text()


def _closed():
    return cut(380, 200, LASH_AT, closed_eyes).text()


def _dark(at, eye):
    return cut(160, 240, at, lambda s: dark_circle(s, eye)).text()


def _overlay(at, fn):
    return cut(420, 460, at, fn).text()


def _pimple():
    return free(48, 80, pimple).text()


def _hair(i):
    return cut(40, 54, BROW_HAIRS[i][0], lambda s: brow_hair(s, i)).text()


def _towel():
    return cut(500, 740, TOWEL_AT, hair_towel).text()


def _mask(kind):
    at, sc = (MASK1_AT, MASK1_SCALE) if kind == 1 else (MASK2_AT, MASK2_SCALE)
    return cut(460, 600, at, lambda s: face_mask_art(s, kind), scale=sc).text()


def jobs():
    out = [("ph2_character.png", _character, ()),
           ("ph2_eye_back.png", _eye_back, ()),
           ("ph2_eye_ball.png", _eyeball, ()),
           ("ph2_eye_liner.png", _liner, ()),
           ("ph2_eye_lash.png", _lash, ()),
           ("ph2_eye_animation.png", _closed, ()),
           ("ph2_eyeDarkCircle_left.png", _dark, (DARK_L_AT, EYE_L)),
           ("ph2_eyeDarkCircle_right.png", _dark, (DARK_R_AT, EYE_R)),
           ("ph2_face_blackag_mask.png", _overlay, (BLACKHEAD_AT, blackheads)),
           ("ph2_face_dot_mask.png", _overlay, (SPOT_AT, spots)),
           ("pimple.png", _pimple, ()),
           ("ph2_hair_towel.png", _towel, ()),
           ("ph2_face_blackag_mask_Apply.png", _mask, (1,)),
           ("ph2_face_dot_mask_Applay.png", _mask, (2,))]
    for i in range(5):
        out.append(("eyeBrow_hair_L_%d.png" % (i + 1), _hair, (i,)))
        out.append(("eyeBrow_hair_R_%d.png" % (i + 1), _hair, (i + 5,)))
    return out
