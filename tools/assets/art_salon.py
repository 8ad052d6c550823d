"""The hair salon: the princess (face, eyes, eyelids, eyebrows, lips, body),
the salon wall, the tool panel, its arrows and the hint hand.

She is drawn once, as she looks on screen (see salon_frame), with the same
face as on the title screen: the same skin, blush, violet eyes with two
highlights, a round upper lid with lashes curling up and out, and the
little open smile. The eyes sit behind the face: the face picture has two
openings, the eye whites and the eyeballs show through them, the eyelid
frames lie over them.
"""
import kit
from kit import PAL, PRINCESS, c, shade, g, path, circle, ellipse, rrect, OUTLINE
import salon_frame as F
from salon_frame import cut, free, to_screen

LINE = 5.0                     # outline weight of the close-up princess

# her face, in screen coordinates (see salon_frame)
FACE_D = ("M372,224 C255,224 168,300 168,418 C168,512 196,580 248,624 "
          "C292,660 336,672 375,672 C414,672 458,660 502,624 C554,580 578,512 578,418 "
          "C578,300 489,224 372,224 Z")
EYE_L = to_screen(F.EYE_WHITE_L_AT)       # centre of each eye opening
EYE_R = to_screen(F.EYE_WHITE_R_AT)
EYE_RX, EYE_RY = 38.0, 44.0
MOUTH = to_screen(F.LIPS_AT)


def _mix(a, b, k):
    a, b = a.lstrip("#"), b.lstrip("#")
    return "#" + "".join("%02x" % round(int(a[i:i + 2], 16) * (1 - k) + int(b[i:i + 2], 16) * k) for i in (0, 2, 4))


def _ell_d(cx, cy, rx, ry):
    return "M%g,%g a%g,%g 0 1 0 %g,0 a%g,%g 0 1 0 %g,0 Z" % (
        cx - rx, cy, rx, ry, 2 * rx, rx, ry, -2 * rx)


def face_mask(s, invert=False):
    """A mask id: white inside her face (black inside when invert)."""
    mid = s.uid("m")
    a, b = ("#000", "#fff") if invert else ("#fff", "#000")
    s.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="-2000" y="-2000" width="5000" height="5000">'
                  '<rect x="-2000" y="-2000" width="5000" height="5000" fill="%s"/>'
                  '<path d="%s" fill="%s"/></mask>' % (mid, b, FACE_D, a))
    return 'mask="url(#%s)"' % mid


# ------------------------------------------------------------ the face
def face(s):
    skin = s.rad([(0, shade(PRINCESS["skin"], 0.4)), (0.62, PRINCESS["skin"]), (1, PRINCESS["skin_shade"])],
                 cx=372, cy=440, r=300, units="userSpaceOnUse")
    holes = _ell_d(EYE_L[0], EYE_L[1], EYE_RX, EYE_RY) + _ell_d(EYE_R[0], EYE_R[1], EYE_RX, EYE_RY)
    out = [path(FACE_D + holes, fill=skin, w=LINE, extra='fill-rule="evenodd"')]
    # the scalp under the hair a little darker, so gaps between locks read as shade
    scalp = s.lin([(0, PRINCESS["skin_shade"], 0.9), (0.75, PRINCESS["skin_shade"], 0.35), (1, PRINCESS["skin_shade"], 0)],
                  0, 224, 0, 372, units="userSpaceOnUse")
    out.append(path(FACE_D + holes, fill=scalp, outline=False, extra='fill-rule="evenodd"'))
    # soft shade down the jaw
    jaw = s.rad([(0, PRINCESS["skin_shade"], 0), (0.8, PRINCESS["skin_shade"], 0), (1, PRINCESS["skin_shade"], 0.55)],
                cx=372, cy=430, r=250, units="userSpaceOnUse")
    out.append(path(FACE_D + holes, fill=jaw, outline=False, extra='fill-rule="evenodd"'))
    for (x, y) in (EYE_L, EYE_R):
        out.append(ellipse(x, y, EYE_RX, EYE_RY, "none", w=LINE))
    for x in (EYE_L[0] - 8, EYE_R[0] + 8):
        out.append(ellipse(x, 552, 44, 24, PRINCESS["cheeks"], outline=False, extra='opacity="0.42"'))
        out.append(ellipse(x - 14, 546, 7, 4, "#ffffff", outline=False, extra='opacity="0.55"'))
    out.append(path("M368,548 Q375,556 382,548", w=3.6, col=shade(PRINCESS["skin_shade"], -0.25)))
    return out


def eye_white(s, at):
    x, y = to_screen(at)
    fill = s.lin([(0, "#d9cdee"), (0.3, "#ffffff"), (1, "#ffffff")])
    return [ellipse(x, y, EYE_RX + 5, EYE_RY + 5, fill, outline=False)]


def eyeball(s, at, side):
    x, y = to_screen(at)
    iris = s.lin([(0, shade(PRINCESS["eyes"], -0.15)), (0.55, PRINCESS["eyes"]), (1, PRINCESS["eyes_light"])])
    rim = shade(PRINCESS["eyes"], -0.45)
    return [ellipse(x, y, 31, 39, iris, outline=False),
            ellipse(x, y, 31, 39, "none", outline=False, extra='stroke="%s" stroke-width="%g"' % (rim, 3)),
            ellipse(x, y + 6, 15, 19, shade(PRINCESS["eyes"], -0.45), outline=False),
            ellipse(x, y + 22, 20, 10, PRINCESS["eyes_light"], outline=False, extra='opacity="0.6"'),
            circle(x - 11, y - 15, 11, "#ffffff", outline=False),
            circle(x + 12, y + 15, 5, "#ffffff", outline=False),
            path(kit.sparkle_d(x + 14, y - 20, 6), fill="#ffffff", outline=False)]


LID_K = 2.7                    # her lid's weight here (1 at the title's head size)
# her lashes here sit a little nearer the top of the lid than on the title,
# where the hair at her temples leaves them room
LASHES = ((12, 4.4, 2.2, 1.6), (28, 5.2, 2.4, 2.0), (44, 5.6, 2.4, 2.0))


def _lash(ex, ey, out):
    """The open eye's round upper lid with its lashes curling up and out, as
    on the title screen (out = -1 left eye), and a faint lower lash line."""
    return [kit.upper_lid(ex, ey, EYE_RX, EYE_RY, out, LID_K, lashes=LASHES),
            path("M%g,%g Q%g,%g %g,%g" % (ex - out * 20, ey + 43, ex, ey + 49, ex + out * 24, ey + 40),
                 w=3, extra='opacity="0.45"')]


def eyelids(s, eye_at, out, frame):
    """Eyelid frames: 1 open, 2 closed (blink), 3 and 4 squinting in the dryer's wind."""
    ex, ey = eye_at
    # the face's own colour around the eyes (its radial shading, a third of the way out)
    lid = _mix(shade(PRINCESS["skin"], 0.4), PRINCESS["skin"], 0.58)
    if frame == 1:
        return _lash(ex, ey, out)
    if frame == 2:
        return [ellipse(ex, ey, EYE_RX + 8, EYE_RY + 8, lid, outline=False),
                path("M%g,%g Q%g,%g %g,%g" % (ex - out * 38, ey + 4, ex, ey + 30, ex + out * 42, ey + 2), w=9),
                path("M%g,%g L%g,%g" % (ex + out * 40, ey + 4, ex + out * 54, ey + 14), w=6),
                path("M%g,%g L%g,%g" % (ex + out * 24, ey + 16, ex + out * 32, ey + 29), w=5)]
    edge = ey - 6 if frame == 3 else ey + 12
    cid = s.clip(path("M%g,%g L%g,%g L%g,%g Q%g,%g %g,%g Z" % (
        ex - 70, ey - 80, ex + 70, ey - 80, ex + 70, edge, ex, edge + 28, ex - 70, edge), outline=False, fill="#000"))
    return [g(ellipse(ex, ey, EYE_RX + 8, EYE_RY + 8, lid, outline=False), extra='clip-path="%s"' % cid),
            path("M%g,%g Q%g,%g %g,%g" % (ex - out * 40, edge + 2, ex, edge + 26, ex + out * 44, edge), w=9),
            path("M%g,%g L%g,%g" % (ex + out * 42, edge + 2, ex + out * 58, edge - 10), w=6),
            path("M%g,%g L%g,%g" % (ex + out * 30, edge + 14, ex + out * 42, edge + 4), w=5),
            path("M%g,%g Q%g,%g %g,%g" % (ex - out * 20, ey + 43, ex, ey + 49, ex + out * 24, ey + 40),
                 w=3, extra='opacity="0.45"')]


# ------------------------------------------------------------ eyebrows and lips
BROWS = {
    # (left brow: inner point, control, outer point); the right one is mirrored
    "normal": ((300, 402), (262, 380), (226, 404)),
    "happy": ((300, 396), (262, 368), (224, 398)),
    "angry": ((304, 414), (268, 392), (230, 392)),
    "sad": ((302, 390), (270, 396), (230, 412)),
    "blow_1": ((298, 390), (262, 366), (226, 388)),
    "blow_2": ((298, 396), (264, 374), (226, 384)),
}
BROW_MID = 374.0


def eyebrows(s, kind):
    (ix, iy), (cx_, cy_), (ox, oy) = BROWS[kind]
    out = []
    for sgn in (1, -1):
        def X(x):
            return x if sgn == 1 else 2 * BROW_MID - x
        out.append(path("M%g,%g Q%g,%g %g,%g" % (X(ix), iy, X(cx_), cy_, X(ox), oy), w=9))
    return out


def lips(s, kind):
    mx, my = MOUTH
    t = "translate(%g,%g)" % (mx, my)
    m, p = PRINCESS["mouth"], PAL["pink"]
    if kind == "normal":
        body = [path("M-30,-10 Q0,28 30,-10 Q0,0 -30,-10 Z", fill=m, w=LINE * 0.8),
                path("M-13,8 Q0,15 13,8 Q0,3 -13,8 Z", fill=p, outline=False)]
    elif kind == "happy":
        body = [path("M-38,-14 Q0,44 38,-14 Q0,-4 -38,-14 Z", fill=m, w=LINE * 0.8),
                path("M-31,-10 Q0,-2 31,-10 L28,-4 Q0,4 -28,-4 Z", fill="#ffffff", outline=False),
                path("M-17,14 Q0,25 17,14 Q0,6 -17,14 Z", fill=p, outline=False)]
    elif kind == "weird":
        body = [path("M-26,6 Q-14,-6 -2,2 Q12,10 26,-2", w=LINE * 1.1),
                path("M-30,8 L-24,4", w=LINE * 0.8)]
    elif kind == "sad":
        body = [path("M-24,12 Q0,-10 24,12 Q0,2 -24,12 Z", fill=m, w=LINE * 0.8)]
    elif kind == "blow1":
        body = [ellipse(0, 2, 13, 16, m, w=LINE * 0.8), ellipse(0, 8, 7, 6, p, outline=False)]
    else:  # blow-2
        body = [ellipse(0, 3, 16, 12, m, w=LINE * 0.8), ellipse(0, 8, 8, 4.5, p, outline=False)]
    return [g(body, t)]


# ------------------------------------------------------------ body
def body(s):
    d = kit.DRESS
    m, li, de = c(d["main"]), c(d["light"]), c(d["deep"])
    skin = s.lin([(0, PRINCESS["skin_shade"]), (0.25, PRINCESS["skin"]), (1, PRINCESS["skin"])])
    inner = []
    # neck, its top hidden behind the chin
    inner.append(path("M344,600 L344,708 L408,708 L408,600 Z", fill=skin, w=LINE))
    inner.append(ellipse(376, 668, 40, 22, PRINCESS["skin_shade"], outline=False, extra='opacity="0.8"'))
    # shoulders and chest
    inner.append(path("M344,690 C340,716 300,722 250,730 C200,738 172,758 166,800 L166,900 "
                      "L586,900 L586,800 C580,758 552,738 502,730 C452,722 412,716 408,690 Z",
                      fill=s.lin([(0, PRINCESS["skin"]), (1, PRINCESS["skin_shade"])]), w=LINE))
    inner.append(path("M348,716 Q376,730 404,716", fill="none", w=3, col=PRINCESS["skin_shade"]))
    # bodice with a sweetheart neckline and lace
    bod = s.lin([(0, shade(m, 0.35)), (0.5, m), (1, shade(m, -0.1))], 0, 0, 1, 0)
    inner.append(path("M236,770 C260,752 300,748 330,760 Q356,770 376,790 Q396,770 422,760 "
                      "C452,748 492,752 516,770 L540,1000 L212,1000 Z", fill=bod, w=LINE))
    inner.append(path("M236,770 C260,752 300,748 330,760 Q356,770 376,790 Q396,770 422,760 C452,748 492,752 516,770",
                      fill="none", outline=False,
                      extra='stroke="%s" stroke-width="8" stroke-dasharray="1 12" stroke-linecap="round"' % PAL["cream"]))
    inner.append(circle(376, 808, 10, PAL["pink_light"], w=3) + circle(373, 805, 3.4, "#fff", outline=False))
    # puff sleeves
    puff = s.rad([(0, shade(m, 0.55)), (0.7, m), (1, de)], cx=0.45, cy=0.3, r=0.7)
    for sx in (-1, 1):
        x0 = 376 + sx * 150
        inner.append(path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
            x0 - sx * 40, 768, x0 - sx * 30, 712, x0 + sx * 72, 700, x0 + sx * 82, 770,
            x0 + sx * 88, 820, x0 - sx * 10, 830, x0 - sx * 40, 768), fill=puff, w=LINE))
        inner.append(path("M%g,%g Q%g,%g %g,%g" % (x0 - sx * 14, 740, x0 + sx * 20, 716, x0 + sx * 54, 730),
                          fill="none", outline=False,
                          extra='stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.5"'))
        inner.append(path("M%g,%g Q%g,%g %g,%g" % (x0 - sx * 30, 800, x0 + sx * 20, 812, x0 + sx * 76, 796),
                          fill="none", outline=False,
                          extra='stroke="%s" stroke-width="6" stroke-dasharray="1 10" stroke-linecap="round"' % PAL["cream"]))
    return [g(inner, extra=face_mask(s, invert=True))]


# ------------------------------------------------------------ salon wall
CROWN_K = 2.1                  # the crown's size here against the title's head
CROWN_AT = (374.0, 382.0)      # its head centre: the crown's band lies hidden behind the top of her head


def background(s):
    out = []
    wall = s.lin([(0, PAL["lilac_light"]), (0.55, PAL["pink_pale"]), (1, PAL["pink_light"])])
    out.append('<rect width="768" height="1024" fill="%s"/>' % wall)
    # soft vertical stripes
    for i in range(13):
        x = i * 64
        out.append('<rect x="%d" y="0" width="26" height="1024" fill="#ffffff" opacity="0.18"/>' % x)
    # little petals on the wall
    for i, (x, y) in enumerate(((40, 80), (700, 120), (60, 520), (720, 560), (30, 300), (740, 340),
                                (120, 700), (650, 720), (90, 180), (680, 240))):
        out.append(kit.moon_flower(s, x, y, 16, col="pink_light" if i % 2 else "lilac_light", rot=-90 + i * 17))
    # the arched moon window behind her
    sky = s.lin([(0, PAL["night"]), (0.7, PAL["night_mid"]), (1, PAL["lilac"])])
    win = "M112,860 L112,330 C112,150 232,70 372,70 C512,70 632,150 632,330 L632,860 Z"
    out.append(path(win, fill=PAL["gold_light"], w=LINE, extra='transform="translate(0,0)"'))
    inner = "M134,860 L134,334 C134,172 244,92 372,92 C500,92 610,172 610,334 L610,860 Z"
    out.append(path(inner, fill=sky, w=LINE * 0.8))
    cid = s.clip('<path d="%s"/>' % inner)
    stars = []
    for (x, y, r) in ((190, 210, 9), (540, 180, 11), (250, 330, 6), (500, 300, 7), (170, 470, 8),
                      (580, 450, 9), (300, 150, 6), (460, 130, 8), (600, 620, 7), (150, 650, 6)):
        stars.append(kit.sparkle(x, y, r, fill="#ffffff", glow="#ffffff", svg=s, opacity=0.9))
    stars.append(path(kit.crescent_d(520, 240, 46, tilt=-20), fill=PAL["gold_light"], outline=False))
    glow = s.rad([(0, "#ffffff", 0.35), (1, "#ffffff", 0)])
    stars.append(circle(372, 430, 300, glow, outline=False))
    out.append(g(stars, extra='clip-path="%s"' % cid))
    out.append(path("M372,92 L372,860 M134,420 L610,420", fill="none", outline=False,
                    extra='stroke="%s" stroke-width="10" opacity="0.9"' % PAL["gold_light"]))
    # curtains drawn to the sides of the window
    for sx in (-1, 1):
        x = 372 + sx * 262
        cur = s.lin([(0, shade("pink", 0.3)), (0.5, PAL["pink"]), (1, PAL["pink_deep"])], 0, 0, 1, 0)
        out.append(path("M%g,40 C%g,200 %g,400 %g,560 C%g,700 %g,860 %g,1024 L%g,1024 L%g,40 Z" % (
            x - sx * 30, x + sx * 20, x - sx * 50, x - sx * 10, x + sx * 40, x + sx * 10, x + sx * 40,
            x + sx * 160, x + sx * 160), fill=cur, w=LINE))
        out.append(path("M%g,560 Q%g,580 %g,600" % (x - sx * 16, x + sx * 40, x + sx * 110), fill="none", w=8,
                        col=PAL["gold"]))
        out.append(circle(x + sx * 110, 600, 14, PAL["gold"], w=3))
    # her crown, the title's, resting on the top of her head: drawn here, behind
    # her face and both layers of hair, so whatever the tools do to the hair
    # shows over it
    out.append(g(kit.crown(s, w=LINE / CROWN_K), "translate(%g,%g) scale(%g)" % (CROWN_AT[0], CROWN_AT[1], CROWN_K)))
    out += kit.valance(s, LINE)
    # vanity counter (mostly under the panel)
    out.append(rrect(-10, 800, 788, 260, 20, shade("lilac", 0.25), sw=LINE))
    return out


def panel(s):
    out = []
    body = s.lin([(0, shade("lilac", 0.45)), (0.4, PAL["lilac_light"]), (1, PAL["lilac"])])
    out.append(path("M-10,812 Q-10,786 20,786 L748,786 Q778,786 778,812 L778,1160 L-10,1160 Z",
                    fill=body, w=LINE))
    out.append(path("M6,800 L762,800", fill="none", outline=False,
                    extra='stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.7"'))
    # gold scalloped trim along the top
    d = "M-10,788 "
    for i in range(16):
        x0, x1 = -10 + i * 49.9, -10 + (i + 1) * 49.9
        d += "Q%g,%g %g,788 " % ((x0 + x1) / 2, 812, x1)
    out.append(path(d + "L778,776 L-10,776 Z", fill=PAL["gold"], w=LINE * 0.8))
    for i in range(16):
        out.append(circle(15 + i * 49.9, 800, 4, PAL["gold_light"], outline=False))
    # a shelf inside the tray
    out.append(rrect(14, 830, 740, 210, 28, "#ffffff", outline=False, extra='opacity="0.35"'))
    for x, y, r in ((40, 990, 10), (728, 1000, 9), (384, 1010, 8)):
        out.append(path(kit.sparkle_d(x, y, r), fill="#ffffff", outline=False))
    return out


def arrow(s, direction):
    """A plump arrow in its own 60 x 77 frame (direction +1 right, -1 left)."""
    fill = s.lin([(0, PAL["gold_light"]), (0.55, PAL["gold"]), (1, PAL["gold_deep"])])
    d = "M-20,-32 Q-26,-38 -18,-38 L22,-6 Q28,0 22,6 L-18,38 Q-26,38 -20,32 Z"
    t = "translate(30,38.5) scale(%d,1)" % direction
    return [g([path(d, fill=fill, w=LINE), path("M-12,-22 L10,-4", fill="none", outline=False,
                                                 extra='stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"')], t)]


def hint_hand(s):
    """A pointing hand; the fingertip is 75 px above the picture's middle."""
    P = PAL
    skin = s.lin([(0, PRINCESS["skin"]), (1, PRINCESS["skin_shade"])])
    t = "translate(75,76)"
    parts = [
        path("M-34,10 C-40,-6 -26,-14 -16,-2 L-14,-60 C-14,-76 6,-76 6,-60 L6,-14 "
             "C10,-26 28,-24 28,-10 C34,-20 50,-16 48,-2 C54,-10 68,-4 66,10 L62,46 "
             "C58,68 40,80 16,80 L-4,80 C-20,80 -30,70 -36,54 Z", fill=skin, w=LINE),
        path("M6,-14 L6,6 M28,-10 L28,8 M48,-2 L48,12", fill="none", w=3),
        rrect(-22, 78, 84, 30, 10, P["pink"], sw=LINE),
        path("M-12,86 L52,86", fill="none", outline=False,
             extra='stroke="#ffffff" stroke-width="4" opacity="0.6"'),
        path("M-10,-62 Q-4,-70 2,-62", fill="none", outline=False,
             extra='stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"'),
    ]
    return [g(parts, t)]


# ------------------------------------------------------------ jobs
EXPRESSION_BROWS = ["normal", "happy", "angry", "sad", "blow_1", "blow_2"]
LIP_FILES = {"Normal_Lips.png": "normal", "lips_happy.png": "happy", "lips_weird.png": "weird",
             "lips_sad.png": "sad", "lips_blow1.png": "blow1", "lips_blow-2.png": "blow-2"}


def _face():
    return cut(440, 580, F.FACE_AT, face).text()


def _eye_white(side):
    at = F.EYE_WHITE_L_AT if side < 0 else F.EYE_WHITE_R_AT
    return cut(100, 130, at, lambda s: eye_white(s, at)).text()


def _eyeball(side):
    at = F.EYEBALL_L_AT if side < 0 else F.EYEBALL_R_AT
    return cut(72, 104, at, lambda s: eyeball(s, at, side)).text()


def _lids(side, frame):
    at = F.LIDS_L_AT if side < 0 else F.LIDS_R_AT
    eye = EYE_L if side < 0 else EYE_R
    return cut(150, 170, at, lambda s: eyelids(s, eye, side, frame)).text()


def _brows(kind):
    return cut(360, 120, F.BROWS_AT, lambda s: eyebrows(s, kind)).text()


def _lips(kind):
    return cut(130, 110, F.LIPS_AT, lambda s: lips(s, kind)).text()


def _body():
    return cut(600, 640, F.BODY_AT, body).text()


def _background():
    # shown at 1.3 x 0.8 = 1.04 of its height: 985 px cover the screen
    return free(768, 985, background, sy=985 / 1024.4).text()


def _panel():
    return cut(768, 470, F.PANEL_AT, panel).text()


def _arrow(direction):
    return free(60, 96, lambda s: arrow(s, direction)).text()


def _hand():
    # shown at 0.7 and squashed 0.8: drawn 1/0.8 tall
    return free(150, 200, hint_hand).text()


def jobs():
    out = [("characetr_face.png", _face, ()),
           ("Character_left_Eye_Back.png", _eye_white, (-1,)),
           ("Character_Eye_Back_right.png", _eye_white, (1,)),
           ("Character_Eyeball_L.png", _eyeball, (-1,)),
           ("Character_right_Eyeball.png", _eyeball, (1,)),
           ("Character_Body.png", _body, ()),
           ("ph1_Background.png", _background, ()),
           ("panel_new.png", _panel, ()),
           ("HS_Right_Arrow.png", _arrow, (1,)),
           ("HS_Left_Arrow.png", _arrow, (-1,)),
           ("Indication_Hand.png", _hand, ())]
    for f in range(1, 5):
        out.append(("eyeani_%d_L.png" % f, _lids, (-1, f)))
        out.append(("eyeani_%d_R.png" % f, _lids, (1, f)))
    for k in EXPRESSION_BROWS:
        out.append(("eyebrow_%s.png" % k, _brows, (k,)))
    for n, k in LIP_FILES.items():
        out.append((n, _lips, (k,)))
    return out
