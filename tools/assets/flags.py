"""Round flag badges for the language picker ("FlagNo_<n+1>.png" for language n).

Each flag is a short description in a 150 x 100 box (x right, y down):
stripes, a Nordic cross, and a few simple emblems; coats of arms are drawn
as plain shields and no flag carries lettering. The badge shows the middle of
the flag in a circle with the game's gold rim.

Which flag stands for which language (the flag its speakers would look for):
  ad Catalan as spoken in Andorra -> Andorra     af Afrikaans -> South Africa
  ar Arabic -> Egypt (the largest Arabic-speaking country; the lettered
     Saudi flag is avoided)                       be Belarusian -> Belarus
  bg -> Bulgaria   bn Bengali -> Bangladesh   bs -> Bosnia and Herzegovina
  ca Catalan -> Catalonia (Senyera)   cs -> Czechia   da -> Denmark
  de -> Germany   el -> Greece   em English (United Kingdom) -> United Kingdom
  en English -> United States   eo Esperanto -> the green Esperanto flag
  es -> Spain   et -> Estonia   fa Persian -> Iran (emblem, no lettering)
  fi -> Finland   fr -> France   he -> Israel   hi Hindi -> India
  hr -> Croatia   hu -> Hungary   id -> Indonesia   it -> Italy   ja -> Japan
  ka Georgian -> Georgia   kn Kannada -> India   ko -> South Korea
  lt -> Lithuania   lv -> Latvia   mk -> North Macedonia   mr Marathi -> India
  nl -> Netherlands   no -> Norway   pa Punjabi -> India   pl -> Poland
  pt -> Portugal   px Portuguese (Brazil) -> Brazil   ro -> Romania
  ru -> Russia   sk -> Slovakia   sl -> Slovenia   sq Albanian -> Albania
  sr -> Serbia   sv -> Sweden   ta Tamil -> India   te Telugu -> India
  th -> Thailand   tr -> Turkey   uk -> Ukraine   ur Urdu -> Pakistan
  vi -> Vietnam   zh Chinese (Simplified) -> China
"""
import math

import kit
from kit import PAL, Svg, path, circle, g

FW, FH = 150.0, 100.0


def _h(cols, weights=None):
    weights = weights or [1] * len(cols)
    tot = float(sum(weights))
    out, y = [], 0.0
    for col, wgt in zip(cols, weights):
        hgt = FH * wgt / tot
        out.append('<rect x="0" y="%g" width="%g" height="%g" fill="%s"/>' % (y, FW, hgt + 0.5, col))
        y += hgt
    return out


def _v(cols, weights=None):
    weights = weights or [1] * len(cols)
    tot = float(sum(weights))
    out, x = [], 0.0
    for col, wgt in zip(cols, weights):
        wd = FW * wgt / tot
        out.append('<rect x="%g" y="0" width="%g" height="%g" fill="%s"/>' % (x, wd + 0.5, FH, col))
        x += wd
    return out


def _nordic(bg, cross, inner=None):
    out = ['<rect width="%g" height="%g" fill="%s"/>' % (FW, FH, bg),
           '<rect x="40" y="0" width="22" height="100" fill="%s"/>' % cross,
           '<rect x="0" y="39" width="150" height="22" fill="%s"/>' % cross]
    if inner:
        out += ['<rect x="45" y="0" width="12" height="100" fill="%s"/>' % inner,
                '<rect x="0" y="44" width="150" height="12" fill="%s"/>' % inner]
    return out


def _star(x, y, r, col, n=5, rot=-90):
    return '<polygon points="%s" fill="%s"/>' % (kit.star_points(x, y, r, r * 0.382, n, rot), col)


def _crescent(x, y, r, col, bg, dx=0.25):
    return circle(x, y, r, col, outline=False) + circle(x + r * dx, y, r * 0.8, bg, outline=False)


def _shield(x, y, w, h, col, edge="#ffffff"):
    d = "M%g,%g L%g,%g L%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        x - w / 2, y - h / 2, x + w / 2, y - h / 2, x + w / 2, y + h * 0.1,
        x + w / 2, y + h * 0.4, x, y + h / 2, x - w / 2, y + h * 0.4, x - w / 2, y + h * 0.1)
    return path(d, fill=col, outline=False, extra='stroke="%s" stroke-width="2.5"' % edge)


RED, WHITE, BLUE, GREEN, YELLOW, BLACK = "#d52b1e", "#ffffff", "#0039a6", "#009a44", "#fcd116", "#1a1a1a"


def f_andorra():
    return _v(["#10069f", "#fedd00", "#d50032"], [1, 1.1, 1]) + [_shield(75, 50, 24, 28, "#c8a23a", "#8a5a14")]


def f_south_africa():
    out = ['<rect width="150" height="100" fill="#ffffff"/>',
           '<rect width="150" height="40" fill="#e03c31"/>',
           '<rect y="60" width="150" height="40" fill="#001489"/>',
           '<polygon points="0,0 30,0 75,40 150,40 150,60 75,60 30,100 0,100" fill="#ffffff"/>',
           '<polygon points="0,0 18,0 68,44 150,44 150,56 68,56 18,100 0,100" fill="#007749"/>',
           '<polygon points="0,12 50,50 0,88" fill="#ffb81c"/>',
           '<polygon points="0,20 40,50 0,80" fill="#000000"/>']
    return out


def f_egypt():
    return _h([RED, WHITE, BLACK]) + [
        path("M75,38 L82,46 L80,60 L75,64 L70,60 L68,46 Z", fill="#c09300", outline=False),
        path("M68,46 Q58,44 56,54 L68,56 Z M82,46 Q92,44 94,54 L82,56 Z", fill="#c09300", outline=False)]


def f_belarus():
    out = _h(["#c8313e", "#4aa657"], [2, 1])
    out.append('<rect width="22" height="100" fill="#ffffff"/>')
    for i in range(6):
        y = 8 + i * 16
        out.append('<polygon points="11,%g 18,%g 11,%g 4,%g" fill="#c8313e"/>' % (y - 6, y, y + 6, y))
    return out


def f_bangladesh():
    return ['<rect width="150" height="100" fill="#006a4e"/>', circle(68, 50, 30, "#f42a41", outline=False)]


def f_bosnia():
    out = ['<rect width="150" height="100" fill="#002395"/>',
           '<polygon points="42,0 112,0 112,100" fill="#fecb00"/>']
    for i in range(8):
        out.append(_star(30 + i * 11.5, 2 + i * 13, 6, "#ffffff"))
    return out


def f_catalonia():
    return _h([YELLOW, RED] * 4 + [YELLOW])


def f_czech():
    return _h([WHITE, "#d7141a"]) + ['<polygon points="0,0 75,50 0,100" fill="#11457e"/>']


def f_greece():
    out = _h(["#0d5eaf", WHITE] * 4 + ["#0d5eaf"])
    out += ['<rect width="55.6" height="55.6" fill="#0d5eaf"/>',
            '<rect x="22.2" width="11.1" height="55.6" fill="#ffffff"/>',
            '<rect y="22.2" width="55.6" height="11.1" fill="#ffffff"/>']
    return out


def f_uk():
    return ['<rect width="150" height="100" fill="#012169"/>',
            '<path d="M0,0 L150,100 M150,0 L0,100" stroke="#ffffff" stroke-width="20"/>',
            '<path d="M0,0 L150,100 M150,0 L0,100" stroke="#c8102e" stroke-width="7"/>',
            '<path d="M75,0 V100 M0,50 H150" stroke="#ffffff" stroke-width="32"/>',
            '<path d="M75,0 V100 M0,50 H150" stroke="#c8102e" stroke-width="19"/>']


def f_usa():
    out = _h(["#b22234", WHITE] * 6 + ["#b22234"])
    out.append('<rect width="66" height="54" fill="#3c3b6e"/>')
    for r in range(5):
        for col in range(6 if r % 2 == 0 else 5):
            x = 6 + col * 11 + (5.5 if r % 2 else 0)
            out.append(_star(x, 7 + r * 10, 3.6, "#ffffff"))
    return out


def f_esperanto():
    return ['<rect width="150" height="100" fill="#009900"/>',
            '<rect width="50" height="50" fill="#ffffff"/>', _star(25, 26, 18, "#009900")]


def f_spain():
    return _h(["#aa151b", "#f1bf00", "#aa151b"], [1, 2, 1]) + [_shield(48, 50, 20, 26, "#aa151b", "#c8a23a")]


def f_iran():
    out = _h(["#239f40", WHITE, "#da0000"])
    out.append(path("M75,36 C66,42 66,58 75,64 C84,58 84,42 75,36 Z M75,42 L75,62",
                    fill="none", outline=False, extra='stroke="#da0000" stroke-width="3.5"'))
    return out


def f_israel():
    out = ['<rect width="150" height="100" fill="#ffffff"/>',
           '<rect y="10" width="150" height="14" fill="#0038b8"/>',
           '<rect y="76" width="150" height="14" fill="#0038b8"/>']
    for rot in (-90, 90):
        pts = " ".join("%.2f,%.2f" % (75 + 20 * math.cos(math.radians(rot + i * 120)),
                                      50 + 20 * math.sin(math.radians(rot + i * 120))) for i in range(3))
        out.append('<polygon points="%s" fill="none" stroke="#0038b8" stroke-width="4"/>' % pts)
    return out


def f_india():
    out = _h(["#ff9933", WHITE, "#138808"])
    out.append(circle(75, 50, 13, "none", outline=False, extra='stroke="#000080" stroke-width="2.6"'))
    for i in range(12):
        a = math.radians(i * 15)
        out.append('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="#000080" stroke-width="1.3"/>' % (
            75 - 13 * math.cos(a), 50 - 13 * math.sin(a), 75 + 13 * math.cos(a), 50 + 13 * math.sin(a)))
    return out


def f_croatia():
    out = _h(["#ff0000", WHITE, "#171796"])
    out.append(_shield(75, 52, 30, 36, "#ffffff", "#171796"))
    for r in range(4):
        for col in range(4):
            if (r + col) % 2 == 0:
                out.append('<rect x="%g" y="%g" width="7.5" height="7.5" fill="#ff0000"/>' % (60 + col * 7.5, 35 + r * 7.5))
    return out


def f_japan():
    return ['<rect width="150" height="100" fill="#ffffff"/>', circle(75, 50, 30, "#bc002d", outline=False)]


def f_georgia():
    out = ['<rect width="150" height="100" fill="#ffffff"/>',
           '<rect x="65" width="20" height="100" fill="#ff0000"/>',
           '<rect y="40" width="150" height="20" fill="#ff0000"/>']
    for (x, y) in ((32, 20), (118, 20), (32, 80), (118, 80)):
        out += ['<rect x="%g" y="%g" width="6" height="18" fill="#ff0000"/>' % (x - 3, y - 9),
                '<rect x="%g" y="%g" width="18" height="6" fill="#ff0000"/>' % (x - 9, y - 3)]
    return out


def f_korea():
    out = ['<rect width="150" height="100" fill="#ffffff"/>',
           circle(75, 50, 25, "#0047a0", outline=False),
           path("M50,50 A25,25 0 0 1 100,50 A12.5,12.5 0 0 1 75,50 A12.5,12.5 0 0 0 50,50 Z",
                fill="#cd2e3a", outline=False)]
    # four trigrams as bars
    for (x, y, ang, pat) in ((32, 24, 33.7, (0, 0, 0)), (118, 76, 33.7, (1, 1, 1)),
                             (118, 24, -33.7, (0, 1, 0)), (32, 76, -33.7, (1, 0, 1))):
        bars = []
        for i, broken in enumerate(pat):
            yy = -9 + i * 7
            if broken:
                bars += ['<rect x="-12" y="%g" width="10" height="4.5"/>' % yy,
                         '<rect x="2" y="%g" width="10" height="4.5"/>' % yy]
            else:
                bars.append('<rect x="-12" y="%g" width="24" height="4.5"/>' % yy)
        out.append('<g transform="translate(%g,%g) rotate(%g)" fill="#000000">%s</g>' % (x, y, ang + 90, "".join(bars)))
    return out


def f_macedonia():
    out = ['<rect width="150" height="100" fill="#d20000"/>']
    for i in range(8):
        a = math.radians(i * 45)
        b1, b2 = a - 0.13, a + 0.13
        out.append('<polygon points="75,50 %g,%g %g,%g" fill="#ffe600"/>' % (
            75 + 110 * math.cos(b1), 50 + 110 * math.sin(b1), 75 + 110 * math.cos(b2), 50 + 110 * math.sin(b2)))
    out += [circle(75, 50, 16, "#d20000", outline=False), circle(75, 50, 12, "#ffe600", outline=False)]
    return out


def f_portugal():
    return _v(["#006600", "#ff0000"], [2, 3]) + [
        circle(60, 50, 20, "none", outline=False, extra='stroke="#ffe900" stroke-width="5"'),
        _shield(60, 50, 18, 22, "#ffffff", "#ff0000")]


def f_brazil():
    return ['<rect width="150" height="100" fill="#009c3b"/>',
            '<polygon points="75,10 138,50 75,90 12,50" fill="#ffdf00"/>',
            circle(75, 50, 22, "#002776", outline=False),
            path("M54,45 Q75,40 96,54", fill="none", outline=False, extra='stroke="#ffffff" stroke-width="4"'),
            circle(68, 58, 1.6, "#ffffff", outline=False), circle(82, 62, 1.6, "#ffffff", outline=False),
            circle(75, 66, 1.6, "#ffffff", outline=False)]


def f_slovakia():
    return _h([WHITE, "#0b4ea2", "#ee1c25"]) + [
        _shield(55, 50, 30, 38, "#ee1c25", "#ffffff"),
        '<rect x="52.5" y="36" width="5" height="26" fill="#ffffff"/>',
        '<rect x="45" y="42" width="20" height="4" fill="#ffffff"/>',
        '<rect x="47" y="50" width="16" height="4" fill="#ffffff"/>',
        path("M42,64 Q48,56 55,62 Q62,56 68,64 L60,68 L50,68 Z", fill="#0b4ea2", outline=False)]


def f_slovenia():
    return _h([WHITE, "#005da4", "#ed1c24"]) + [
        _shield(48, 38, 20, 24, "#005da4", "#ed1c24"),
        path("M40,42 L44,36 L48,41 L52,34 L56,42 Z", fill="#ffffff", outline=False)]


def f_albania():
    eagle = ("M75,28 L70,34 L62,30 L58,38 L46,36 L50,46 L40,48 L52,56 L46,64 L60,62 L68,72 "
             "L75,66 L82,72 L90,62 L104,64 L98,56 L110,48 L100,46 L104,36 L92,38 L88,30 L80,34 Z")
    return ['<rect width="150" height="100" fill="#e41e20"/>', path(eagle, fill="#000000", outline=False)]


def f_serbia():
    return _h(["#c6363c", "#0c4076", WHITE]) + [_shield(50, 46, 22, 28, "#c6363c", "#f0c040")]


def f_thailand():
    return _h(["#a51931", WHITE, "#2d2a4a", WHITE, "#a51931"], [1, 1, 2, 1, 1])


def f_turkey():
    return ['<rect width="150" height="100" fill="#e30a17"/>',
            _crescent(62, 50, 25, "#ffffff", "#e30a17", dx=0.25),
            _star(94, 50, 11, "#ffffff", rot=180)]


def f_pakistan():
    return ['<rect width="150" height="100" fill="#01411c"/>',
            '<rect width="38" height="100" fill="#ffffff"/>',
            _crescent(92, 52, 24, "#ffffff", "#01411c", dx=0.3),
            _star(104, 38, 8, "#ffffff", rot=-60)]


def f_vietnam():
    return ['<rect width="150" height="100" fill="#da251d"/>', _star(75, 52, 30, "#ffff00")]


def f_china():
    return ['<rect width="150" height="100" fill="#ee1c25"/>', _star(26, 26, 16, "#ffff00"),
            _star(50, 10, 5, "#ffff00", rot=-60), _star(60, 20, 5, "#ffff00", rot=-80),
            _star(60, 34, 5, "#ffff00", rot=-100), _star(50, 44, 5, "#ffff00", rot=-120)]


def f_norway():
    return _nordic("#ba0c2f", "#ffffff", "#00205b")


# language number -> flag drawing (same order as the language table)
FLAGS = [
    f_andorra,                               # 0 ad
    f_south_africa,                          # 1 af
    f_egypt,                                 # 2 ar
    f_belarus,                               # 3 be
    lambda: _h([WHITE, "#00966e", "#d62612"]),   # 4 bg
    f_bangladesh,                            # 5 bn
    f_bosnia,                                # 6 bs
    f_catalonia,                             # 7 ca
    f_czech,                                 # 8 cs
    lambda: _nordic("#c8102e", "#ffffff"),   # 9 da
    lambda: _h([BLACK, "#dd0000", "#ffce00"]),   # 10 de
    f_greece,                                # 11 el
    f_uk,                                    # 12 em
    f_usa,                                   # 13 en
    f_esperanto,                             # 14 eo
    f_spain,                                 # 15 es
    lambda: _h(["#0072ce", BLACK, WHITE]),   # 16 et
    f_iran,                                  # 17 fa
    lambda: _nordic("#ffffff", "#002f6c"),   # 18 fi
    lambda: _v(["#002395", WHITE, "#ed2939"]),   # 19 fr
    f_israel,                                # 20 he
    f_india,                                 # 21 hi
    f_croatia,                               # 22 hr
    lambda: _h(["#ce2939", WHITE, "#477050"]),   # 23 hu
    lambda: _h(["#ce1126", WHITE]),          # 24 id
    lambda: _v(["#009246", WHITE, "#ce2b37"]),   # 25 it
    f_japan,                                 # 26 ja
    f_georgia,                               # 27 ka
    f_india,                                 # 28 kn
    f_korea,                                 # 29 ko
    lambda: _h(["#fdb913", "#006a44", "#c1272d"]),   # 30 lt
    lambda: _h(["#9e3039", WHITE, "#9e3039"], [2, 1, 2]),   # 31 lv
    f_macedonia,                             # 32 mk
    f_india,                                 # 33 mr
    lambda: _h(["#ae1c28", WHITE, "#21468b"]),   # 34 nl
    f_norway,                                # 35 no
    f_india,                                 # 36 pa
    lambda: _h([WHITE, "#dc143c"]),          # 37 pl
    f_portugal,                              # 38 pt
    f_brazil,                                # 39 px
    lambda: _v(["#002b7f", "#fcd116", "#ce1126"]),   # 40 ro
    lambda: _h([WHITE, "#0039a6", "#d52b1e"]),   # 41 ru
    f_slovakia,                              # 42 sk
    f_slovenia,                              # 43 sl
    f_albania,                               # 44 sq
    f_serbia,                                # 45 sr
    lambda: _nordic("#006aa7", "#fecc00"),   # 46 sv
    f_india,                                 # 47 ta
    f_india,                                 # 48 te
    f_thailand,                              # 49 th
    f_turkey,                                # 50 tr
    lambda: _h(["#0057b7", "#ffd700"]),      # 51 uk
    f_pakistan,                              # 52 ur
    f_vietnam,                               # 53 vi
    f_china,                                 # 54 zh
]

BADGE = 96


def flag_svg(n):
    """Badge of language n (0..54)."""
    s = Svg(BADGE, BADGE)
    r = 41.0
    cx = cy = BADGE / 2.0
    clip = s.clip(circle(cx, cy - 1, r, "#000", outline=False))
    k = (2 * r + 4) / FH
    flag = g(FLAGS[n](), "translate(%g,%g) scale(%g)" % (cx - FW * k / 2, cy - 1 - FH * k / 2, k))
    rim = s.lin([(0, PAL["gold_light"]), (0.5, PAL["gold"]), (1, PAL["gold_deep"])])
    gloss = s.lin([(0, "#ffffff", 0.55), (0.5, "#ffffff", 0.08), (1, "#ffffff", 0)])
    shade = s.rad([(0.7, "#000000", 0), (1, "#000000", 0.22)])
    s.add(circle(cx, cy + 2, r + 5, kit.OUTLINE, outline=False, extra='opacity="0.25"'))
    s.add(circle(cx, cy - 1, r + 5, rim, w=3))
    s.add('<g clip-path="%s">%s%s</g>' % (clip, flag, circle(cx, cy - 1, r, shade, outline=False)))
    s.add(circle(cx, cy - 1, r, "none", w=2.5))
    s.add(kit.ellipse(cx - 6, cy - r * 0.5, r * 0.62, r * 0.3, gloss, outline=False))
    return s.text()
