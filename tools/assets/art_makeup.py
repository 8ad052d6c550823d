"""The make-up table: the princess close up (the salon's face, a little
larger), her bare look and every item she can wear there, the seven tools,
the catalogue panel with its thumbnails, the arrows, the room and the tray.

The character layer is shown squashed to 0.85 of its height about the
middle of the screen and lowered by 75 points, so she is drawn once in
screen coordinates and each of her pictures is cut out around the point
where the game shows its middle (look_items.cut_out), stretched 1/0.85 tall.
The items themselves come from look_items, so item k here is item k in the
wardrobe.
"""
import math
import re

import kit
from kit import PAL, Svg, shade, g, path, circle, ellipse, rrect, OUTLINE
import art_salon
import look_items as L
from look_items import PRINCESS, Head, cut_out

SQUASH = 0.85
LOWER = 75.0
W, H_ = 768, 1024
LINE = 5.0


def screen_y(layer_y):
    """Screen y (down) of a character-layer y (up)."""
    return H_ - (H_ / 2.0 + (layer_y - H_ / 2.0) * SQUASH - LOWER)


def at(p):
    return (p[0], screen_y(p[1]))


# where the game puts each picture of her (layer coordinates, y up)
BODY_AT = (384, 509)
NECKLACE_AT = (371, 134)
EYE_BACK_AT = (373, 585)
EYE_A_AT = (259, 585)
EYE_B_AT = (485, 584)
SHADOW_AT = (371, 598)
LINER_AT = (373, 584)
LASH_AT = (372, 599)
BLUSH_AT = (374, 440)
HAIR_AT = (371, 457)
EAR_AT = (371, 401)
LIPS_AT = (377, 388)
EYEBALL_SCALE = 0.97

# her face is the salon's, mapped onto the eyes the game places here
_PAIR = re.compile(r"(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)")
EYE_Y = (screen_y(EYE_A_AT[1]) + screen_y(EYE_B_AT[1])) / 2.0


def sal(x, y):
    return 372 + (x - 373) * 1.05, EYE_Y + (y - 467) * 1.1


def sal_d(d):
    return _PAIR.sub(lambda m: "%.1f,%.1f" % sal(float(m.group(1)), float(m.group(2))), d)


SALON_FACE = ("M372,224 C255,224 168,300 168,418 C168,512 196,580 248,624 "
              "C292,660 336,672 375,672 C414,672 458,660 502,624 C554,580 578,512 578,418 "
              "C578,300 489,224 372,224 Z")
_top, _chin = sal(0, 224)[1], sal(0, 672)[1]
_hw = (sal(578, 0)[0] - sal(168, 0)[0]) / 2.0
_d = (_chin - _top) / 123.5

HEAD = Head(
    eyes=[(EYE_A_AT[0], screen_y(EYE_A_AT[1]), -1), (EYE_B_AT[0], screen_y(EYE_B_AT[1]), 1)],
    erx=40.0, ery=46.0, irx=33.0, iry=41.0, lid_k=2.8,
    face_d=sal_d(SALON_FACE), face_box=(sal(168, 0)[0], _top, sal(578, 0)[0], _chin),
    hair=(372.5, _top + 55.5 * _d, _hw / 60.0, _d),
    mouth=sal(378, 608), mw=32.0,
    cheeks=[sal(257, 552), sal(491, 552)], crx=46.0, cry=27.0,
    nose=sal(375, 550), u=3.9, lw=LINE,
)
HEAD.ears = [HEAD.pt(-59, 8), HEAD.pt(59, 8)]
HEAD.ear_r = (10 * HEAD.hair[2], 13 * HEAD.hair[3])
HEAD.neck = (372.0, sal(0, 694)[1], 60.0)
# her salon lashes
BARE_LASHES = ((12, 4.4, 2.2, 1.6), (28, 5.2, 2.4, 2.0), (44, 5.6, 2.4, 2.0))

NECK_D = sal_d("M344,600 L344,708 L408,708 L408,600 Z")
SHOULDERS_D = sal_d("M344,690 C340,716 300,722 250,730 C200,738 172,758 166,800 L166,1000 "
                    "L586,1000 L586,800 C580,758 552,738 502,730 C452,722 412,716 408,690 Z")


def _sleeve_d(sx):
    x0 = 376 + sx * 150
    return sal_d("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        x0 - sx * 40, 768, x0 - sx * 30, 712, x0 + sx * 72, 700, x0 + sx * 82, 770,
        x0 + sx * 88, 820, x0 - sx * 10, 830, x0 - sx * 40, 768))


def keep_out():
    """Where hair behind her never shows: face, ears, neck, shoulders, sleeves."""
    rx, ry = HEAD.ear_r
    ears = "".join(L._ell_d(x, y, rx, ry) for (x, y) in HEAD.ears)
    return HEAD.face_d + ears + NECK_D + SHOULDERS_D + _sleeve_d(-1) + _sleeve_d(1)


# ------------------------------------------------------------ her body
def body(s):
    d = kit.DRESS
    m, de = kit.c(d["main"]), kit.c(d["deep"])
    P = PRINCESS
    out = []
    skin = s.lin([(0, P["skin_shade"]), (0.25, P["skin"]), (1, P["skin"])])
    out.append(path(NECK_D, fill=skin, w=LINE))
    nx, ny = sal(376, 668)
    out.append(ellipse(nx, ny, 42, 24, P["skin_shade"], outline=False, extra='opacity="0.8"'))
    out.append(path(SHOULDERS_D, fill=s.lin([(0, P["skin"]), (1, P["skin_shade"])]), w=LINE))
    out.append(path(sal_d("M348,716 Q376,730 404,716"), w=3, col=P["skin_shade"]))
    bod = s.lin([(0, shade(m, 0.35)), (0.5, m), (1, shade(m, -0.1))], 0, 0, 1, 0)
    neckline = "M236,770 C260,752 300,748 330,760 Q356,770 376,790 Q396,770 422,760 C452,748 492,752 516,770"
    out.append(path(sal_d(neckline + " L540,1000 L212,1000 Z"), fill=bod, w=LINE))
    out.append(path(sal_d(neckline), outline=False,
                    extra='stroke="%s" stroke-width="8" stroke-dasharray="1 12" '
                          'stroke-linecap="round"' % PAL["cream"]))
    gx, gy = sal(376, 812)
    out.append(circle(gx, gy, 10, PAL["pink_light"], w=3) + circle(gx - 3, gy - 3, 3.4, "#fff", outline=False))
    puff = s.rad([(0, shade(m, 0.55)), (0.7, m), (1, de)], cx=0.45, cy=0.3, r=0.7)
    for sx in (-1, 1):
        x0 = 376 + sx * 150
        out.append(path(_sleeve_d(sx), fill=puff, w=LINE))
        out.append(path(sal_d("M%g,%g Q%g,%g %g,%g" % (x0 - sx * 14, 740, x0 + sx * 20, 716, x0 + sx * 54, 730)),
                        outline=False, extra='stroke="#ffffff" stroke-width="7" '
                                             'stroke-linecap="round" opacity="0.5"'))
        out.append(path(sal_d("M%g,%g Q%g,%g %g,%g" % (x0 - sx * 30, 800, x0 + sx * 20, 812, x0 + sx * 76, 796)),
                        outline=False, extra='stroke="%s" stroke-width="6" stroke-dasharray="1 10" '
                                             'stroke-linecap="round"' % PAL["cream"]))
    out += L.face(s, HEAD)
    return out


# ------------------------------------------------------------ the room
def background(s):
    out = []
    wall = s.lin([(0, PAL["pink_pale"]), (0.6, PAL["lilac_pale"]), (1, PAL["lilac_light"])])
    out.append('<rect width="768" height="1024" fill="%s"/>' % wall)
    for i in range(13):
        out.append('<rect x="%d" y="0" width="22" height="1024" fill="#ffffff" opacity="0.25"/>' % (i * 64 + 20))
    for i, (x, y) in enumerate(((60, 150), (700, 160), (40, 420), (730, 450), (90, 660), (690, 700),
                                (150, 300), (620, 300))):
        out.append(path(kit.heart_d(x, y, 13), fill=PAL["pink_light"] if i % 2 else "#ffffff", outline=False,
                        extra='opacity="0.9"'))
    # the vanity mirror behind her, with its bulbs
    frame = s.lin([(0, PAL["gold_light"]), (0.5, PAL["gold"]), (1, PAL["gold_deep"])])
    glass = s.lin([(0, "#e9f4ff"), (0.5, PAL["lilac_pale"]), (1, PAL["lilac_light"])])
    out.append(ellipse(384, 470, 330, 400, frame, w=LINE))
    out.append(ellipse(384, 470, 300, 372, glass, w=LINE * 0.8))
    shine = s.lin([(0, "#ffffff", 0.7), (1, "#ffffff", 0)])
    out.append(path("M160,260 C200,170 280,120 360,110 L380,150 C300,160 230,210 196,290 Z", fill=shine,
                    outline=False))
    out.append(path("M560,700 C600,640 630,560 640,500 L660,520 C652,600 620,670 580,720 Z", fill=shine,
                    outline=False, extra='opacity="0.6"'))
    for i in range(16):
        a = math.radians(-180 + i * 360 / 16.0)
        x, y = 384 + 316 * math.cos(a), 470 + 386 * math.sin(a)
        bulb = s.rad([(0, "#ffffff"), (0.6, "#fff6cf"), (1, PAL["gold_light"])])
        out.append(circle(x, y, 15, bulb, w=3))
        out.append(circle(x - 4, y - 4, 4, "#ffffff", outline=False))
    out.append(kit.moon_flower(s, 384, 78, 30, col="pink"))
    # valance along the top, as in the salon
    out += kit.valance(s, LINE, hem=40)
    # shelves with little bottles on the left wall
    for (y, items) in ((300, (("pink", 30, 46), ("teal", 74, 36))), (560, (("lilac", 28, 40), ("gold", 70, 30)))):
        out.append(rrect(-10, y, 118, 16, 6, shade("lilac", 0.3), sw=3))
        for col, x, h in items:
            body_ = s.lin([(0, shade(col, 0.45)), (1, kit.c(col))], 0, 0, 1, 0)
            out.append(rrect(x - 14, y - h, 28, h, 9, body_, sw=3))
            out.append(rrect(x - 6, y - h - 12, 12, 14, 3, PAL["gold"], sw=2.4))
            out.append(rrect(x - 9, y - h + 8, 5, h - 16, 2.5, "#ffffff", outline=False, extra='opacity="0.6"'))
    return out


def tray(s):
    """common_panel: the table top the tools lie on (shown at y 18), the
    salon's tool tray."""
    return [g(art_salon.panel(s), "translate(6,-774)")]


def panel(s):
    """Makup_panel: the catalogue's column on the right (shown at x 678)."""
    out = []
    body = s.lin([(0, PAL["pink_pale"]), (0.5, "#ffffff"), (1, PAL["pink_light"])], 0, 0, 1, 0)
    rim = s.lin([(0, PAL["gold_light"]), (0.5, PAL["gold"]), (1, PAL["gold_deep"])])
    out.append(rrect(44, 12, 160, 776, 70, rim, sw=LINE))
    out.append(rrect(56, 24, 136, 752, 60, body, sw=LINE * 0.7))
    for y in (148, 302, 450, 611):
        out.append(circle(124, y, 64, PAL["pink_pale"], outline=False, extra='opacity="0.8"'))
    for y in (70, 730):
        out.append(path(kit.sparkle_d(124, y, 10), fill=PAL["gold"], outline=False))
    return out


def _gold_arrow(s, cx, cy, sx, sy, rot):
    fill = s.lin([(0, PAL["gold_light"]), (0.55, PAL["gold"]), (1, PAL["gold_deep"])])
    d = "M-20,-32 Q-26,-38 -18,-38 L22,-6 Q28,0 22,6 L-18,38 Q-26,38 -20,32 Z"
    return [g([path(d, fill=fill, w=LINE), path("M-12,-22 L10,-4", outline=False,
                                                 extra='stroke="#ffffff" stroke-width="5" '
                                                       'stroke-linecap="round" opacity="0.8"')],
              "translate(%g,%g) rotate(%g) scale(%g,%g)" % (cx, cy, rot, sx, sy))]


# ------------------------------------------------------------ tools
def tool_comb(s):
    body = s.lin([(0, shade("pink", 0.45)), (1, PAL["pink_deep"])])
    teeth = "".join("M%g,46 L%g,80 " % (x, x) for x in range(44, 170, 9))
    return [path(teeth, w=9, col=OUTLINE), path(teeth, outline=False,
                                                  extra='stroke="%s" stroke-width="4.5" '
                                                        'stroke-linecap="round"' % PAL["pink_light"]),
            path("M14,46 Q14,18 44,18 L164,18 Q180,18 180,34 L180,50 L14,50 Z", fill=body, w=LINE),
            rrect(30, 26, 60, 9, 4.5, "#ffffff", outline=False, extra='opacity="0.6"'),
            L._gem(132, 33, 8, PAL["teal_light"], 2.6), L._gem(108, 33, 5, PAL["gold_light"], 2),
            L._gem(156, 33, 5, PAL["gold_light"], 2)]


def tool_eye_colour(s):
    case = s.lin([(0, PAL["lilac_light"]), (1, PAL["lilac"])])
    out = [rrect(10, 34, 150, 70, 34, case, sw=LINE),
           path("M26,36 Q85,6 144,36", fill="none", w=LINE)]
    for x, k in ((50, 1), (120, 2)):
        out.append(circle(x, 68, 28, "#ffffff", w=3.4))
        out += L.iris(s, x, 68, 20, 22, k)
    out.append(path(kit.sparkle_d(85, 24, 9), fill=PAL["gold"], outline=False))
    return out


def tool_eye_shadow(s):
    case = s.lin([(0, shade("pink", 0.55)), (1, PAL["pink"])])
    out = [rrect(8, 18, 184, 92, 22, case, sw=LINE), rrect(18, 28, 164, 72, 16, PAL["cream"], sw=3)]
    for i, k in enumerate((1, 2, 3, 4, 5, 6)):
        col = L.SHADOWS[k][0]
        x, y = 44 + (i % 3) * 56, 48 + (i // 3) * 32
        pan = s.rad([(0, shade(col, 0.5)), (1, col)])
        out.append(ellipse(x, y, 22, 12.5, pan, w=2.6))
        out.append(ellipse(x - 7, y - 4, 6, 2.6, "#ffffff", outline=False, extra='opacity="0.7"'))
    out.append(path("M150,112 L196,70", w=11))
    out.append(path("M150,112 L196,70", outline=False,
                    extra='stroke="%s" stroke-width="6" stroke-linecap="round"' % PAL["gold"]))
    out.append(ellipse(145, 117, 9, 6, shade("lilac", 0.3), w=2.6, extra='transform="rotate(-42 145 117)"'))
    return out


def tool_eye_lash(s):
    tube = s.lin([(0, shade("lilac", 0.3)), (0.5, PAL["lilac"]), (1, PAL["night_mid"])], 0, 0, 1, 0)
    out = [g([rrect(-16, -10, 32, 74, 12, tube, sw=LINE), rrect(-16, -34, 32, 30, 8, PAL["gold"], sw=LINE),
              rrect(-8, 4, 6, 50, 3, "#ffffff", outline=False, extra='opacity="0.5"'),
              path(kit.heart_d(0, 36, 7), fill=PAL["pink_light"], outline=False)],
             "translate(48,72) rotate(-20)")]
    brush = [path("M0,0 L0,-64", w=5), rrect(-9, -104, 18, 46, 9, OUTLINE, outline=False)]
    for i in range(9):
        y = -100 + i * 5
        brush.append(path("M-12,%g L12,%g" % (y, y), w=2.4))
    out.append(g(brush, "translate(112,132) rotate(22)"))
    return out


def tool_ear_ring(s):
    box = s.lin([(0, shade("teal", 0.5)), (1, PAL["teal"])])
    lid = s.lin([(0, shade("teal", 0.3)), (1, PAL["teal_deep"])])
    out = [path("M20,34 L56,6 L124,6 L160,34 Z", fill=lid, w=LINE),
           rrect(14, 34, 152, 80, 14, box, sw=LINE), rrect(26, 44, 128, 60, 10, PAL["pink_pale"], sw=3),
           path(kit.heart_d(90, 102, 7), fill=PAL["gold"], w=2)]
    out.append(L.ear_ring(66, 50, 4, 2.0, 2.6))
    out.append(L.ear_ring(114, 50, 4, 2.0, 2.6))
    return out


def tool_compact(s):
    """The blush compact (Makup_glow_foundation), drawn to the left of its
    picture so the powder puff can sit at its right."""
    shell = s.lin([(0, PAL["gold_light"]), (0.5, PAL["gold"]), (1, PAL["gold_deep"])])
    powder = s.rad([(0, "#ffc0d8"), (0.7, "#ff8fb8"), (1, "#f06a9c")])
    return [ellipse(80, 30, 62, 24, shell, w=LINE), ellipse(80, 30, 50, 17, "#e9f4ff", w=3),
            path("M50,24 Q66,16 84,18", outline=False, extra='stroke="#ffffff" stroke-width="5" '
                                                             'stroke-linecap="round"'),
            ellipse(80, 80, 68, 34, shell, w=LINE), ellipse(80, 76, 56, 24, powder, w=3),
            path(kit.heart_d(80, 76, 11), fill="#ffb0cc", outline=False),
            path(kit.sparkle_d(110, 70, 6), fill="#ffffff", outline=False)]


def tool_puff(s):
    fluff = s.rad([(0, "#ffffff"), (0.7, PAL["pink_pale"]), (1, PAL["pink_light"])], cx=0.4, cy=0.35, r=0.7)
    return [ellipse(55, 54, 46, 30, fluff, w=LINE),
            path("M24,40 Q55,18 86,40", fill="none", w=3, col=PAL["pink"]),
            rrect(40, 22, 30, 16, 8, PAL["pink"], sw=3),
            L._bow(Head(hair=(0, 0, 1, 1)), 55, 24, 9, PAL["pink_deep"], 3)]


def tool_lips(s):
    tube = s.lin([(0, PAL["gold_light"]), (0.5, PAL["gold"]), (1, PAL["gold_deep"])], 0, 0, 1, 0)
    bullet = s.lin([(0, "#ff9ac0"), (0.5, "#ff4f9a"), (1, "#c0286a")], 0, 0, 1, 0)
    case = s.lin([(0, shade("pink", 0.3)), (0.5, PAL["pink"]), (1, PAL["pink_deep"])], 0, 0, 1, 0)
    return [g([rrect(-22, 20, 44, 60, 8, case, sw=LINE), rrect(-20, -6, 40, 28, 5, tube, sw=LINE),
               path("M-14,-6 L-14,-44 Q-10,-60 14,-66 L14,-6 Z", fill=bullet, w=LINE),
               rrect(-14, 28, 6, 44, 3, "#ffffff", outline=False, extra='opacity="0.5"'),
               L._gem(0, 50, 6, PAL["pink_light"], 2.2)],
              "translate(60,80) rotate(18)")]


# ------------------------------------------------------------ pictures
def _cut(w, h, where, inner, dsx=1.0):
    return cut_out(w, h, at(where), inner, dsx, dsx * SQUASH).text()


def character():
    return _cut(768, 1036, BODY_AT, body)


def eye_back():
    return _cut(340, 132, EYE_BACK_AT, lambda s: L.eye_whites(s, HEAD))


def eye_colour(k):
    return _cut(76, 108, EYE_A_AT, lambda s: L.eyeball(s, HEAD, k, 0), EYEBALL_SCALE)


def eye_liner():
    return _cut(350, 170, LINER_AT, lambda s: L.liner(s, HEAD))


def eye_lash(k):
    return _cut(400, 236, LASH_AT, lambda s: L.lashes(s, HEAD, k, bare=BARE_LASHES))


def eye_shadow(k):
    return _cut(390, 216, SHADOW_AT, lambda s: L.eye_shadow(s, HEAD, k))


def blush(k):
    return _cut(390, 190, BLUSH_AT, lambda s: L.blush(s, HEAD, k))


def lips(k):
    return _cut(124, 136, LIPS_AT, lambda s: L.lips(s, HEAD, k))


def hair(k):
    return _cut(742, 1420, HAIR_AT, lambda s: L.hair(s, HEAD, k, keep_out()))


def ear_ring(k):
    return _cut(560, 356, EAR_AT, lambda s: L.ear_rings(s, HEAD, k))


def necklace(k):
    return _cut(200, 390, NECKLACE_AT, lambda s: L.necklace(s, HEAD, k))


def _free(w, h, fn):
    s = Svg(w, h)
    s.add(*fn(s))
    return s.text()


def _bg():
    return _free(768, 1024, background)


def _tray():
    return _free(776, 236, tray)


def _panel():
    return _free(180, 800, panel)


def _arrow(direction):
    return _free(64, 84, lambda s: _gold_arrow(s, 32, 42, direction, 1, 0))


def _up_arrow():
    return _free(84, 64, lambda s: _gold_arrow(s, 42, 32, 1, 1, -90))


TOOLS = [("Makup_Tool_Comb.png", 194, 96, tool_comb),
         ("Makup_Tool_Eye-colour.png", 170, 116, tool_eye_colour),
         ("Makup_Tool_Eye-shadow.png", 206, 130, tool_eye_shadow),
         ("Makup_Tool_Eye-lash.png", 172, 150, tool_eye_lash),
         ("Makup_Tool_Ear-ring.png", 180, 122, tool_ear_ring),
         ("Makup_glow_foundation.png", 200, 122, tool_compact),
         ("Makup_powderPuff_001.png", 110, 92, tool_puff),
         ("Makup_Tool_lips.png", 130, 166, tool_lips)]

# the seven catalogues: thumbnail pattern and thumbnail kind
THUMBS = [("Makup_hair_thumb_ (%d).png", "hair"), ("Makup_eye_thumb_ (%d).png", "eye"),
          ("Makup_eye_shadow_thumb_ (%d).png", "shadow"), ("Makup_eye_lash_thumb_ (%d).png", "lash"),
          ("Makup_ear_ring_thumb_ (%d).png", "ear_ring"), ("Makup_blush_thumb_ (%d).png", "blush"),
          ("Makup_lips_thumb_ (%d).png", "lips")]


def jobs():
    out = [("Makup_character.png", character, ()), ("Makup_eye_back.png", eye_back, ()),
           ("Makup_eye_liner.png", eye_liner, ()), ("Makup_Background.png", _bg, ()),
           ("common_panel.png", _tray, ()), ("Makup_panel.png", _panel, ()),
           ("Makup_next_arrow.png", _arrow, (1,)), ("Makup_previous_arow.png", _arrow, (-1,)),
           ("Makup_up_arrow.png", _up_arrow, ())]
    for name, w, h, fn in TOOLS:
        out.append((name, _free, (w, h, fn)))
    for k in range(1, 12):
        out.append(("Makup_hair_ (%d).png" % k, hair, (k,)))
        out.append(("Makup_eye_colour_ (%d).png" % k, eye_colour, (k,)))
        out.append(("Makup_eye_lash_ (%d).png" % k, eye_lash, (k,)))
        out.append(("Makup_lips_ (%d).png" % k, lips, (k,)))
    for k in range(1, 11):
        out.append(("Makup_eye_shasdow_ (%d).png" % k, eye_shadow, (k,)))
        out.append(("Makup_blush_ (%d).png" % k, blush, (k,)))
        out.append(("Makup_ear_ring_ (%d).png" % k, ear_ring, (k,)))
        out.append(("Makeup_necklace_ (%d).png" % k, necklace, (k,)))
        for pat, kind in THUMBS:
            out.append((pat % k, L.thumb_svg, (kind, k)))
    return out
