"""The hair salon's tools, colour bottles and tool effects.

Every tool sits in the panel, which the salon layer shows at 0.8 of its
height, so each is drawn in a frame 0.8 as tall as its picture and stretched
back (salon_frame.free). Sizes fit the panel's rest positions: three tools
a page, about 100-200 design units apart. The panel shower turns about
(0.7, 0.85) of the picture, so its head is drawn there.

Effects: the shampoo hand, the towel, the water drop, the shampoo bubble,
the colour puff (white: the game tints it with the hair colour), the probe
dot and the textures of the salon's particles. The shower head in hand,
"ph2_face_hower.png", serves the spa too and is drawn in art_spa_tools.py.
"""
import math

import kit
from kit import PAL, PRINCESS, Svg, c, shade, g, path, circle, ellipse, rrect, OUTLINE
from salon_frame import free

LW = 4.0


def _gloss(s, x, y, w, h, op=0.7):
    gl = s.lin([(0, "#ffffff", op), (1, "#ffffff", 0)])
    return rrect(x, y, w, h, min(w, h) / 2.0, gl, outline=False)


def _bubbles(s, pts):
    out = []
    for (x, y, r) in pts:
        b = s.rad([(0, "#ffffff", 0.95), (0.7, "#f4f0ff", 0.9), (1, PAL["lilac_light"], 0.95)], cx=0.4, cy=0.35, r=0.7)
        out.append(circle(x, y, r, b, w=2.4))
        out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.22, "#ffffff", outline=False))
    return out


# ------------------------------------------------------------ tools (frame = w x 0.8 h)
def shampoo(s):
    body = s.lin([(0, shade("pink", 0.45)), (0.5, PAL["pink"]), (1, PAL["pink_deep"])], 0, 0, 1, 0)
    return [rrect(46, 10, 16, 14, 4, PAL["lilac_light"], sw=LW),
            path("M54,12 L54,4 L84,4 Q92,4 92,12", fill="none", w=7),
            path("M54,12 L54,4 L84,4 Q92,4 92,12", fill="none", outline=False,
                 extra='stroke="%s" stroke-width="3"' % PAL["lilac_light"]),
            rrect(40, 22, 30, 20, 5, PAL["lilac"], sw=LW),
            path("M26,56 Q26,40 44,40 L66,40 Q84,40 84,56 L92,138 Q92,154 76,154 L34,154 Q18,154 18,138 Z",
                 fill=body, w=LW),
            rrect(28, 80, 54, 46, 12, PAL["cream"], sw=3),
            path(kit.heart_d(55, 102, 12), fill=PAL["pink"], w=2.4),
            _gloss(s, 28, 50, 10, 80, 0.6)] + _bubbles(s, [(24, 40, 9), (92, 30, 7), (16, 24, 6)])


def towel(s):
    t = s.lin([(0, PAL["teal_light"]), (1, PAL["teal"])])
    t2 = s.lin([(0, shade("pink", 0.5)), (1, PAL["pink"])])
    out = [rrect(12, 50, 166, 46, 16, t2, sw=LW),
           rrect(20, 18, 150, 44, 16, t, sw=LW),
           path("M40,24 L40,58 M150,24 L150,58", fill="none", outline=False,
                extra='stroke="#ffffff" stroke-width="5" opacity="0.8"'),
           path("M34,58 L34,92 M156,58 L156,92", fill="none", outline=False,
                extra='stroke="#ffffff" stroke-width="5" opacity="0.8"'),
           path(kit.sparkle_d(96, 40, 10), fill="#ffffff", outline=False)]
    return out


def shower_head(s, cx, cy, r, tilt, handle_to):
    metal = s.lin([(0, "#ffffff"), (0.5, "#d7dcef"), (1, "#9aa3c8")])
    face = s.rad([(0, PAL["teal_light"]), (1, PAL["teal"])])
    hx, hy = handle_to
    out = [path("M%g,%g L%g,%g" % (cx, cy, hx, hy), fill="none", outline=False,
                extra='stroke="%s" stroke-width="30" stroke-linecap="round"' % OUTLINE),
           path("M%g,%g L%g,%g" % (cx, cy, hx, hy), fill="none", outline=False,
                extra='stroke="%s" stroke-width="22" stroke-linecap="round"' % PAL["lilac_light"]),
           path("M%g,%g L%g,%g" % (cx - 4, cy, hx - 4, hy), fill="none", outline=False,
                extra='stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.7"')]
    head = [ellipse(0, 0, r, r * 0.78, metal, w=LW), ellipse(0, -r * 0.1, r * 0.78, r * 0.56, face, w=3)]
    for i in range(7):
        a = i * 2 * math.pi / 7
        head.append(circle(r * 0.42 * math.cos(a), -r * 0.1 + r * 0.3 * math.sin(a), 3, "#ffffff", outline=False))
    head.append(circle(0, -r * 0.1, 3, "#ffffff", outline=False))
    out.append(g(head, "translate(%g,%g) rotate(%g)" % (cx, cy, tilt)))
    return out


def shower(s):
    # anchor (0.7, 0.85) of 170 x 190 -> (119, 22.8) in this frame
    return shower_head(s, 119, 30, 38, -30, (44, 140))


def hair_oil(s):
    glass = s.lin([(0, shade("gold", 0.4)), (0.5, PAL["gold"]), (1, PAL["gold_deep"])], 0, 0, 1, 0)
    return [ellipse(50, 14, 12, 12, PAL["pink"], w=LW),
            rrect(42, 20, 16, 26, 4, PAL["pink_deep"], sw=LW),
            rrect(32, 42, 36, 16, 5, PAL["gold_light"], sw=LW),
            path("M34,58 L66,58 Q90,74 90,104 Q90,146 50,146 Q10,146 10,104 Q10,74 34,58 Z", fill=glass, w=LW),
            path(kit.sparkle_d(50, 104, 18), fill="#ffffff", outline=False),
            circle(50, 104, 26, "none", outline=False, extra='stroke-dasharray="2 6" stroke="#ffffff" stroke-width="2.4"'),
            _gloss(s, 20, 76, 10, 44, 0.7)]


def comb(s):
    body = s.lin([(0, shade("lilac", 0.4)), (1, PAL["lilac"])])
    teeth = "".join("M%g,38 L%g,64" % (44 + i * 11, 44 + i * 11) for i in range(15))
    return [g([path(teeth, fill="none", outline=False,
                    extra='stroke="%s" stroke-width="9" stroke-linecap="round"' % OUTLINE),
               path(teeth, fill="none", outline=False,
                    extra='stroke="%s" stroke-width="4.5" stroke-linecap="round"' % PAL["lilac_light"]),
               path("M10,30 Q10,14 30,14 L200,14 Q212,14 212,26 L212,40 L10,40 Z", fill=body, w=LW),
               path("M22,22 L196,22", fill="none", outline=False,
                    extra='stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"'),
               circle(24, 28, 5, PAL["pink"], w=2)], "translate(0,-2)")]


def dryer(s):
    # resting at (645, -10) in the panel the picture's lower edge is just above
    # the screen's: the handle stops short of it, and the picture is no taller
    # than that allows (its shadow, h / 2.2 below, stays on screen with it)
    body = s.lin([(0, shade("pink", 0.5)), (0.6, PAL["pink"]), (1, PAL["pink_deep"])])
    return [rrect(112, 94, 48, 82, 18, PAL["lilac"], sw=LW),
            path("M124,106 L124,162", fill="none", outline=False,
                 extra='stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"'),
            path("M20,40 Q20,30 30,30 L60,34 L60,86 L30,90 Q20,90 20,80 Z", fill=PAL["lilac_light"], w=LW),
            path("M56,20 L150,14 Q196,12 196,60 Q196,108 150,106 L56,100 Z", fill=body, w=LW),
            circle(150, 60, 30, shade("pink", 0.6), w=3),
            circle(150, 60, 12, PAL["gold"], w=3),
            path("M74,30 L140,26", fill="none", outline=False,
                 extra='stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.7"'),
            rrect(126, 124, 20, 12, 4, PAL["gold"], sw=2.4)]


def scissors(s):
    blade = s.lin([(0, "#ffffff"), (1, "#b8bfdc")])
    ring = s.lin([(0, shade("teal", 0.3)), (1, PAL["teal_deep"])])
    return [g([path("M0,0 L120,-12 Q126,-6 120,0 L10,10 Z", fill=blade, w=LW),
               ellipse(-24, 4, 22, 16, "none", outline=False, extra='stroke="%s" stroke-width="%g"' % (ring, LW * 2.6))], "translate(56,44) rotate(-14)"),
            g([path("M0,0 L120,12 Q126,6 120,0 L10,-10 Z", fill=blade, w=LW),
               ellipse(-24, -4, 22, 16, "none", outline=False, extra='stroke="%s" stroke-width="%g"' % (ring, LW * 2.6))], "translate(56,84) rotate(14)"),
            g([ellipse(-24, 4, 22, 16, "none", outline=False, extra='stroke="%s" stroke-width="%g"' % (shade("teal", 0.5), LW * 1.4)),
               ], "translate(56,44) rotate(-14)"),
            circle(68, 64, 7, PAL["gold"], w=3)]


def trimmer(s):
    body = s.lin([(0, shade("teal", 0.45)), (0.5, PAL["teal"]), (1, PAL["teal_deep"])], 0, 0, 1, 0)
    teeth = "".join("M%g,6 L%g,22" % (24 + i * 8, 24 + i * 8) for i in range(8))
    return [rrect(18, 14, 74, 24, 6, "#dfe3f4", sw=LW),
            path(teeth, fill="none", w=3),
            path("M22,36 L88,36 Q96,36 94,50 L84,150 Q82,162 70,162 L40,162 Q28,162 26,150 L16,50 Q14,36 22,36 Z",
                 fill=body, w=LW),
            rrect(44, 70, 22, 36, 8, PAL["cream"], sw=3),
            rrect(48, 76, 14, 14, 5, PAL["pink"], outline=False),
            _gloss(s, 26, 48, 8, 90, 0.55)]


def straightener(s):
    arm = s.lin([(0, shade("lilac", 0.4)), (0.5, PAL["lilac"]), (1, shade("lilac", -0.2))], 0, 0, 1, 0)
    return [path("M36,196 L20,190", fill="none", w=6),
            rrect(20, 8, 38, 180, 14, arm, sw=LW), rrect(62, 8, 38, 180, 14, arm, sw=LW),
            rrect(26, 10, 26, 78, 8, "#e9ecf7", sw=3), rrect(68, 10, 26, 78, 8, "#e9ecf7", sw=3),
            circle(60, 150, 10, PAL["pink"], w=3),
            rrect(28, 110, 12, 60, 6, "#ffffff", outline=False, extra='opacity="0.4"')]


def curly(s):
    barrel = s.lin([(0, shade("gold", 0.5)), (0.5, PAL["gold"]), (1, PAL["gold_deep"])], 0, 0, 1, 0)
    handle = s.lin([(0, shade("pink", 0.4)), (0.5, PAL["pink"]), (1, PAL["pink_deep"])], 0, 0, 1, 0)
    return [rrect(46, 6, 38, 108, 18, barrel, sw=LW),
            path("M84,20 L96,20 Q102,20 102,28 L102,80 Q102,88 96,88 L84,88", fill="none", w=LW),
            path("M52,20 Q66,30 78,22 M52,46 Q66,56 78,48 M52,72 Q66,82 78,74", fill="none", outline=False,
                 extra='stroke="#ffffff" stroke-width="3" opacity="0.7"'),
            rrect(40, 110, 50, 76, 16, handle, sw=LW),
            circle(65, 136, 7, PAL["cream"], w=2.4),
            rrect(48, 150, 10, 28, 5, "#ffffff", outline=False, extra='opacity="0.45"')]


def soft_curly(s):
    brush = s.lin([(0, shade("teal", 0.5)), (0.5, PAL["teal"]), (1, PAL["teal_deep"])], 0, 0, 1, 0)
    handle = s.lin([(0, shade("lilac", 0.4)), (0.5, PAL["lilac"]), (1, shade("lilac", -0.2))], 0, 0, 1, 0)
    out = [rrect(40, 8, 50, 110, 24, brush, sw=LW)]
    for i in range(5):
        y = 20 + i * 20
        out.append(path("M34,%g L40,%g M90,%g L96,%g" % (y, y, y, y), fill="none", w=4))
        out.append(path("M48,%g Q65,%g 82,%g" % (y, y + 8, y), fill="none", outline=False,
                        extra='stroke="#ffffff" stroke-width="3" opacity="0.7"'))
    out += [rrect(44, 114, 42, 72, 14, handle, sw=LW),
            circle(65, 140, 7, PAL["gold"], w=2.4)]
    return out


def razor(s):
    head = s.lin([(0, "#ffffff"), (1, "#b8bfdc")])
    handle = s.lin([(0, shade("pink", 0.45)), (0.5, PAL["pink"]), (1, PAL["pink_deep"])], 0, 0, 1, 0)
    return [rrect(14, 10, 92, 38, 12, head, sw=LW),
            path("M22,22 L98,22 M22,32 L98,32", fill="none", w=2.4),
            rrect(48, 44, 24, 14, 4, PAL["lilac"], sw=3),
            path("M50,56 L70,56 L66,150 Q60,158 54,150 Z", fill=handle, w=LW),
            circle(60, 90, 5, PAL["cream"], w=2),
            circle(60, 112, 5, PAL["cream"], w=2)]


def tool_shadow(s):
    sh = s.rad([(0, OUTLINE, 0.45), (0.6, OUTLINE, 0.25), (1, OUTLINE, 0)])
    return [ellipse(65, 16, 63, 15, sh, outline=False)]


# colour bottle: the tinted body (light, so the tint is its colour) and the glass over it
BOTTLE_BODY = "M30,70 Q30,56 46,56 L84,56 Q100,56 100,70 L108,150 Q108,170 88,170 L42,170 Q22,170 22,150 Z"


def bottle_part2(s):
    fill = s.lin([(0, "#ffffff"), (0.5, "#f2f2f2"), (1, "#c8c8c8")], 0, 0, 1, 0)
    return [path(BOTTLE_BODY, fill=fill, outline=False)]


def bottle_part1(s):
    return [path(BOTTLE_BODY, fill="none", w=LW),
            rrect(50, 36, 30, 22, 5, PAL["lilac_light"], sw=LW),
            rrect(46, 14, 38, 24, 8, PAL["gold"], sw=LW),
            path("M84,22 L100,18", fill="none", w=6),
            circle(104, 17, 3, PAL["gold_light"], outline=False),
            rrect(40, 96, 50, 34, 10, "#ffffff", outline=False, extra='opacity="0.85"'),
            path(kit.heart_d(65, 113, 9), fill=PAL["pink"], w=2),
            _gloss(s, 32, 70, 9, 74, 0.75)]


# ------------------------------------------------------------ effects
def shampoo_hand(s):
    skin = s.lin([(0, PRINCESS["skin"]), (1, PRINCESS["skin_shade"])])
    hand = g([path("M40,60 C30,40 44,24 58,34 L70,44 C70,24 92,20 96,40 C102,26 122,30 122,48 "
                   "C130,40 146,48 140,66 L128,104 C120,126 96,134 74,130 C54,126 40,108 36,90 Z", fill=skin, w=LW),
              path("M70,44 L80,82 M96,40 L100,80 M122,48 L118,82", fill="none", w=2.6)])
    foam = _bubbles(s, [(44, 54, 18), (70, 36, 16), (100, 32, 18), (128, 44, 15), (58, 78, 12),
                        (112, 74, 13), (86, 58, 14), (26, 80, 11), (146, 70, 10)])
    return [hand] + foam


def towel_on_face(s):
    t = s.lin([(0, PAL["teal_light"]), (1, PAL["teal"])])
    return [path("M20,40 C50,10 150,6 182,36 C196,70 190,110 176,140 C150,168 52,168 24,140 C8,108 6,70 20,40 Z",
                 fill=t, w=LW),
            path("M40,46 C70,30 130,30 162,48 M34,96 C70,84 130,84 168,96 M44,132 C80,120 124,120 158,132",
                 fill="none", outline=False,
                 extra='stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.7"'),
            path("M60,60 Q100,80 140,62", fill="none", w=2.6, extra='opacity="0.5"')]


def water_drop(s):
    f = s.lin([(0, "#e6fbff"), (1, "#6fc7f0")])
    return [path("M18,3 C24,14 32,22 32,28 C32,35 26,38 18,38 C10,38 4,35 4,28 C4,22 12,14 18,3 Z",
                 fill=f, w=2.4, col="#3a86b8"),
            ellipse(12, 26, 3, 5, "#ffffff", outline=False)]


# the foam's little bubbles (x, y, r), the big ones at the back; together a
# soft cloud, so a trail of them reads as lather rather than rings
FOAM = ((22, 38, 15), (42, 36, 16), (32, 24, 14), (14, 26, 9), (50, 22, 9), (31, 47, 12),
        (48, 49, 9), (15, 46, 8), (40, 14, 7), (22, 13, 6))


def bubble(s):
    lather = s.rad([(0, "#ffffff"), (0.55, "#fbf9ff"), (0.85, PAL["lilac_pale"]), (1, PAL["lilac_light"])],
                   cx=0.42, cy=0.36, r=0.66)
    rim = shade("lilac", 0.35)
    out = [g([circle(x, y + 1.5, r, rim, outline=False) for x, y, r in FOAM],
             extra='opacity="0.55" filter="%s"' % s.blur(1.2))]
    for x, y, r in FOAM:
        out.append(circle(x, y, r, lather, outline=False))
        out.append(circle(x, y, r, "none", outline=False,
                          extra='stroke="%s" stroke-width="1" opacity="0.35"' % rim))
    for x, y, r in FOAM[:6]:
        out.append(circle(x - r * 0.38, y - r * 0.4, r * 0.2, "#ffffff", outline=False))
    return out


def colour_puff(s):
    p = s.rad([(0, "#ffffff", 1), (0.55, "#ffffff", 0.75), (1, "#ffffff", 0)])
    out = [circle(45, 45, 44, p, outline=False)]
    for (x, y, r) in ((24, 30, 5), (66, 28, 4), (70, 62, 5), (26, 64, 4), (46, 14, 3)):
        out.append(path(kit.sparkle_d(x, y, r * 1.8), fill="#ffffff", outline=False))
    return out


def black_dot(s):
    return [circle(12, 12, 11, "#000000", outline=False)]


def water_texture(s):
    f = s.rad([(0, "#ffffff", 1), (0.6, "#ffffff", 0.85), (1, "#ffffff", 0)])
    return [circle(16, 16, 15, f, outline=False)]


def air_texture(s):
    f = s.rad([(0, "#ffffff", 0.7), (0.5, "#ffffff", 0.3), (1, "#ffffff", 0)])
    return [ellipse(32, 32, 31, 31, f, outline=False),
            path("M10,30 Q30,18 54,30", fill="none", outline=False,
                 extra='stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"')]


TOOLS = [
    ("Panel_ShampooBottle.png", 120, 200, shampoo),
    ("Panel_Towel.png", 190, 130, towel),
    ("Panel_Shower.png", 170, 190, shower),
    ("Panel_Hairoil.png", 100, 190, hair_oil),
    ("Panel_Comb.png", 220, 90, comb),
    ("Panel_Dryer.png", 210, 230, dryer),
    ("Panel_Scissor.png", 190, 160, scissors),
    ("Panel_Trimmer.png", 110, 210, trimmer),
    ("Panel_Straightner.png", 120, 250, straightener),
    ("Panel_Curlytool.png", 130, 240, curly),
    ("Panel_SoftCurly.png", 130, 240, soft_curly),
    ("ToolRazor.png", 120, 200, razor),
    ("Panel_Tool_Shadow.png", 130, 40, tool_shadow),
    ("Color_Bottle_Part1.png", 130, 220, bottle_part1),
    ("Color_Bottle_Part2.png", 130, 220, bottle_part2),
    ("ShampooHand.png", 170, 190, shampoo_hand),
    ("Towel_On_Face.png", 200, 220, towel_on_face),
    ("sprywater.png", 36, 50, water_drop),
    ("ShampooBubble.png", 64, 80, bubble),
    ("HairParticleImage.png", 90, 112, colour_puff),
]
# drawn square: never seen (the probe) or emitted by particle systems
FLAT = [
    ("Black_Dot.png", 24, 24, black_dot),
    ("particle_water.png", 32, 32, water_texture),
    ("particle_air.png", 64, 64, air_texture),
]


def _tool(w, h, fn):
    return free(w, h, fn).text()


def _flat(w, h, fn):
    s = Svg(w, h)
    s.add(*fn(s))
    return s.text()


def jobs():
    return ([(n, _tool, (w, h, fn)) for n, w, h, fn in TOOLS] +
            [(n, _flat, (w, h, fn)) for n, w, h, fn in FLAT])
