"""The four phase cards of the phase selection ("LevelChar_1.png" .. "_4.png").

Cards sit 620 apart and are shown at scale 0.8 to 1.0, so they are 560 wide
(neighbours stay just off screen) and 740 tall, between the top buttons and
the bottom of the screen. Each shows the princess with the things of its
phase: 1 hair salon, 2 spa, 3 make-up table, 4 wardrobe.
"""
import kit
from kit import PAL, Svg, shade, g, path, circle, ellipse, rrect, place

CW, CH = 560, 740

THEMES = {
    1: ("teal", "#d9f6f2", "#9fe0d7"),
    2: ("lilac", "#efeaff", "#c9bdf3"),
    3: ("pink", "#ffeaf4", "#ffc2dd"),
    4: ("gold", "#fff4db", "#ffd98a"),
}


def comb(x, y, s, rot, col):
    teeth = "".join('<rect x="%g" y="6" width="5" height="26" rx="2.5"/>' % (-42 + i * 9) for i in range(10))
    return g([rrect(-48, -10, 96, 20, 10, col, sw=4),
              '<g fill="%s" stroke="%s" stroke-width="3">%s</g>' % (col, kit.OUTLINE, teeth)],
             "translate(%g,%g) rotate(%g) scale(%g)" % (x, y, rot, s))


def scissors(x, y, s, rot):
    return g([path("M0,0 L60,-14 L62,-6 Z", fill="#e8ecf5", w=3), path("M0,0 L60,14 L62,6 Z", fill="#e8ecf5", w=3),
              circle(-14, -14, 12, "none", w=7), circle(-14, 14, 12, "none", w=7),
              circle(-14, -14, 12, "none", outline=False, extra='stroke="%s" stroke-width="3"' % PAL["pink"]),
              circle(-14, 14, 12, "none", outline=False, extra='stroke="%s" stroke-width="3"' % PAL["pink"]),
              circle(2, 0, 4, PAL["gold"], w=2)],
             "translate(%g,%g) rotate(%g) scale(%g)" % (x, y, rot, s))


def dryer(x, y, s, rot, col):
    return g([rrect(-10, 10, 24, 60, 10, shade(col, -0.1), sw=4),
              path("M-44,-26 L30,-26 Q52,-26 52,0 Q52,26 30,26 L-44,26 Z", fill=col, w=4),
              ellipse(-44, 0, 12, 26, shade(col, 0.4), w=4),
              path("M-70,-14 Q-78,0 -70,14 M-84,-22 Q-96,0 -84,22", fill="none", w=4)],
             "translate(%g,%g) rotate(%g) scale(%g)" % (x, y, rot, s))


def lipstick(x, y, s, rot):
    return g([rrect(-16, 0, 32, 50, 6, PAL["gold"], sw=4), rrect(-13, -18, 26, 22, 4, PAL["gold_light"], sw=3),
              path("M-11,-18 L-11,-46 L11,-58 L11,-18 Z", fill=PAL["pink_deep"], w=4)],
             "translate(%g,%g) rotate(%g) scale(%g)" % (x, y, rot, s))


def brush(x, y, s, rot):
    return g([rrect(-6, 0, 12, 80, 6, PAL["lilac"], sw=4), rrect(-9, -8, 18, 14, 3, PAL["gold"], sw=3),
              path("M-9,-8 C-14,-30 -6,-44 0,-50 C6,-44 14,-30 9,-8 Z", fill=PAL["pink_light"], w=4)],
             "translate(%g,%g) rotate(%g) scale(%g)" % (x, y, rot, s))


def compact(x, y, s):
    return g([circle(0, 0, 34, PAL["gold"], w=4), circle(0, 0, 25, PAL["pink"], w=3),
              ellipse(-7, -8, 9, 5, "#ffffff", outline=False, extra='opacity="0.6"')],
             "translate(%g,%g) scale(%g)" % (x, y, s))


def bubble(x, y, r):
    return (circle(x, y, r, "#ffffff", w=2.5, extra='fill-opacity="0.35"') +
            ellipse(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.18, "#ffffff", outline=False))


def jar(x, y, s):
    return g([rrect(-30, -10, 60, 50, 12, PAL["teal_light"], sw=4), rrect(-34, -26, 68, 20, 8, PAL["pink"], sw=4),
              path("M-14,14 Q0,24 14,14", fill="none", w=3)],
             "translate(%g,%g) scale(%g)" % (x, y, s))


def towel(x, y, s, col):
    return g([rrect(-50, -22, 100, 44, 14, col, sw=4),
              path("M-30,-22 L-30,22 M30,-22 L30,22", fill="none", outline=False,
                   extra='stroke="#ffffff" stroke-width="5" opacity="0.7"')],
             "translate(%g,%g) scale(%g)" % (x, y, s))


def hanger_dress(x, y, s, col):
    d = kit.c(col)
    return g([path("M0,-70 Q0,-84 10,-84 Q18,-84 16,-76", fill="none", w=4),
              path("M-36,-46 L0,-70 L36,-46 Z", fill="none", w=4),
              path("M-16,-52 L16,-52 L20,-16 L52,60 Q0,74 -52,60 L-20,-16 Z", fill=d, w=4),
              path("M-20,-18 Q0,-10 20,-18", fill="none", outline=False,
                   extra='stroke="%s" stroke-width="6"' % PAL["gold"])],
             "translate(%g,%g) scale(%g)" % (x, y, s))


def badge_icon(n, s):
    if n == 1:
        return [scissors(-8, 0, 0.62, -30), comb(6, 18, 0.5, 25, PAL["pink_light"])]
    if n == 2:
        return [bubble(-14, 6, 16), bubble(14, -8, 12), bubble(10, 18, 8), kit.moon_flower(s, -10, -16, 12, col="pink")]
    if n == 3:
        return [lipstick(-12, 10, 0.55, -15), brush(16, 0, 0.5, 20)]
    return [hanger_dress(0, 8, 0.5, "pink")]


def card_svg(n):
    accent, wall, wall2 = THEMES[n]
    s = Svg(CW, CH)
    rim = s.lin([(0, PAL["gold_light"]), (0.5, PAL["gold"]), (1, PAL["gold_deep"])], 0, 0, 1, 1)
    back = s.lin([(0, wall), (1, wall2)])
    s.add(rrect(10, 18, CW - 20, CH - 24, 54, kit.OUTLINE, outline=False, extra='opacity="0.3"'))
    s.add(rrect(8, 8, CW - 16, CH - 20, 54, rim, sw=5))
    clip = s.clip('<rect x="28" y="28" width="%d" height="%d" rx="38"/>' % (CW - 56, CH - 60))
    inner = ['<rect x="28" y="28" width="%d" height="%d" fill="%s"/>' % (CW - 56, CH - 60, back)]
    cx = CW / 2.0
    if n == 1:      # salon: round mirror with bulbs behind her
        inner.append(circle(cx, 300, 200, "#ffffff", w=6, extra='fill-opacity="0.55"'))
        for i in range(12):
            import math
            a = math.radians(i * 30)
            inner.append(circle(cx + 214 * math.cos(a), 300 + 214 * math.sin(a), 11, PAL["gold_light"], w=3))
        floor = PAL["teal_light"]
    elif n == 2:    # spa: tiles and steam
        for row in range(9):
            for col in range(6):
                inner.append(rrect(28 + col * 86 + 4, 28 + row * 80 + 4, 78, 72, 14, "#ffffff",
                                   outline=False, extra='opacity="0.35"'))
        floor = PAL["lilac_light"]
    elif n == 3:    # make-up: vanity mirror with lights
        inner.append(path("M120,560 L120,220 Q120,90 280,90 Q440,90 440,220 L440,560 Z", fill="#ffffff",
                          w=6, extra='fill-opacity="0.6"'))
        for i in range(7):
            inner.append(circle(100, 130 + i * 66, 10, PAL["gold_light"], w=3))
            inner.append(circle(460, 130 + i * 66, 10, PAL["gold_light"], w=3))
        floor = PAL["pink_light"]
    else:           # wardrobe: open wardrobe with a rail of gowns
        inner.append(rrect(60, 70, CW - 120, 520, 30, shade("gold", 0.55), sw=5))
        inner.append(path("M80,130 L480,130", fill="none", w=7))
        floor = PAL["gold_light"]
    inner.append(ellipse(cx, CH - 60, 300, 80, floor, outline=False, extra='opacity="0.9"'))
    if n == 4:
        for i, col in enumerate(("lilac", "teal", "pink_light", "gold")):
            inner.append(hanger_dress(110 + i * 113, 210, 0.9, col))
    # the princess
    pose = "wave" if n in (1, 4) else "stand"
    inner.append(place(kit.princess_full(s, pose=pose), cx, CH - 52, 0.9))
    if n == 1:
        inner += [dryer(110, 470, 0.9, -15, PAL["pink"]), comb(450, 420, 0.8, -35, PAL["lilac_light"]),
                  scissors(440, 560, 0.8, 20)]
    elif n == 2:
        inner += [jar(100, 560, 1.0), towel(450, 600, 0.9, PAL["teal_light"])]
        for (x, y, r) in ((90, 200, 26), (130, 300, 16), (470, 230, 22), (440, 340, 14), (480, 460, 18), (80, 420, 12)):
            inner.append(bubble(x, y, r))
    elif n == 3:
        inner += [lipstick(90, 540, 1.1, -15), brush(470, 520, 1.1, 18), compact(470, 640, 1.0)]
    else:
        inner += [kit.moon_flower(s, 90, 640, 30), kit.moon_flower(s, 470, 640, 26, col="lilac_light")]
    for (x, y, r) in ((70, 80, 14), (490, 110, 12), (80, 360, 9), (488, 390, 10)):
        inner.append(kit.path(kit.sparkle_d(x, y, r), fill="#ffffff", outline=False))
    s.add('<g clip-path="%s">%s</g>' % (clip, "".join(inner)))
    s.add(rrect(28, 28, CW - 56, CH - 60, 38, "none", sw=4))
    # phase badge at the top
    s.add(kit.button_disc(s, cx, 52, 44, base=accent))
    s.add(kit.icon_group(badge_icon(n, s), cx, 52, 1.0))
    return s.text()


def jobs():
    return [("LevelChar_%d.png" % n, card_svg, (n,)) for n in range(1, 5)]
