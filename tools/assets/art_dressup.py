"""The wardrobe: the princess at full height (the title's head and face)
with every item she can wear there, the thumbnails, the ten category
buttons, the panel, the arrows and the dressing room.

The character layer is shown squashed to 0.9 of its height about the
middle of the screen, so she is drawn once in screen coordinates and each
picture is cut out around the point where the game shows its middle,
stretched 1/0.9 tall. Make-up, hair, ear rings and necklaces come from
look_items (item k here is item k at the make-up table); clothes, socks,
shoes, bracelets and bags from dressup_items.
"""
import copy

import kit
from kit import PAL, Svg, shade, g, path, circle, ellipse, rrect, OUTLINE
import dressup_items as D
import look_items as L
from look_items import Head, cut_out

SQUASH = 0.9
W, H_ = 768, 1024
LINE = 3.0


def screen_y(layer_y):
    return H_ - (H_ / 2.0 + (layer_y - H_ / 2.0) * SQUASH)


def at(p):
    return (p[0], screen_y(p[1]))


# where the game puts each picture (layer coordinates, y up)
BODY_AT = (383, 513)
EYE_BACK_AT = (362, 873)
EYE_A_AT = (331, 872)
EYE_B_AT = (392, 872)
SHADOW_AT = (362, 877)
LASH_AT = (361, 878.5)
LIPS_AT = (362, 822)
BLUSH_AT = (362, 838)
WORN_AT = {"hair": (361.5, 842.1), "ear_ring": (365, 828), "necklace": (362, 756), "bracelet": (466, 534),
           "dress": (361, 464), "socks": (410, 323), "shoes": (422, 143), "top": (359, 671),
           "bottom": (370, 367), "bag": (229, 395)}

_hair = (D.CX, screen_y(EYE_A_AT[1]) - 7 * 1.27, 1.27, 1.27)
HEAD = Head(
    eyes=[(EYE_A_AT[0], screen_y(EYE_A_AT[1]), -1), (EYE_B_AT[0], screen_y(EYE_B_AT[1]), 1)],
    erx=16.5, ery=20.5, irx=13.8, iry=17.6, lid_k=1.27, hair=_hair,
    mouth=(362.0, screen_y(LIPS_AT[1])), mw=14.5, crx=17.0, cry=10.0, u=1.35, lw=LINE,
)
HEAD.face_d = HEAD.p(L.KIT_FACE)
HEAD.face_box = HEAD.pt(-60, -55) + HEAD.pt(60, 68)
HEAD.cheeks = [HEAD.pt(-36, 30), HEAD.pt(36, 30)]
HEAD.nose = HEAD.pt(0, 24)
HEAD.ears = [HEAD.pt(-59, 8), HEAD.pt(59, 8)]
HEAD.ear_r = (12.7, 17.8)
HEAD.neck = (D.CX, screen_y(WORN_AT["necklace"][1]) - 2, 22.0)


def keep_out():
    """Where hair behind her never shows: face, ears, neck, shoulders, arms."""
    rx, ry = HEAD.ear_r
    ears = "".join(L._ell_d(x, y, rx, ry) for (x, y) in HEAD.ears)
    neck = "M%g,%g L%g,%g L%g,%g L%g,%g Z" % (D.CX - 18, 230, D.CX + 18, 230, D.CX + 18, 320, D.CX - 18, 320)
    body = "M%g,%g L%g,%g L%g,%g L%g,%g Z" % (D.CX - 84, 296, D.CX + 84, 296, D.CX + 124, 560, D.CX - 124, 560)
    return HEAD.face_d + ears + neck + body


def body(s):
    return D.figure(s, LINE) + L.face(s, HEAD)


# ------------------------------------------------------------ the room
def background(s):
    out = []
    wall = s.lin([(0, PAL["lilac_pale"]), (0.55, PAL["pink_pale"]), (1, PAL["pink_light"])])
    out.append('<rect width="768" height="1024" fill="%s"/>' % wall)
    for j in range(12):
        for i in range(8):
            x, y = i * 100 + (50 if j % 2 else 0), j * 90 + 40
            out.append(kit.star(x, y, 7, "#ffffff", outline=False) if (i + j) % 2 else
                       path(kit.heart_d(x, y, 7), fill=PAL["pink_light"], outline=False))
    # the arched window behind her, as in the salon
    sky = s.lin([(0, PAL["night"]), (0.7, PAL["night_mid"]), (1, PAL["lilac"])])
    win = "M160,760 L160,300 C160,150 260,80 362,80 C464,80 564,150 564,300 L564,760 Z"
    inner = "M182,760 L182,304 C182,170 272,102 362,102 C452,102 542,170 542,304 L542,760 Z"
    out.append(path(win, fill=PAL["gold_light"], w=5))
    out.append(path(inner, fill=sky, w=4))
    cid = s.clip('<path d="%s"/>' % inner)
    stars = [kit.sparkle(x, y, r, fill="#ffffff", glow="#ffffff", svg=s, opacity=0.9)
             for (x, y, r) in ((230, 200, 8), (480, 170, 10), (250, 420, 6), (470, 380, 7), (220, 600, 7),
                               (500, 620, 8), (330, 150, 5), (420, 560, 6))]
    stars.append(path(kit.crescent_d(470, 250, 40, tilt=-20), fill=PAL["gold_light"], outline=False))
    stars.append(circle(362, 420, 260, s.rad([(0, "#ffffff", 0.3), (1, "#ffffff", 0)]), outline=False))
    out.append(g(stars, extra='clip-path="%s"' % cid))
    # curtains
    for sx in (-1, 1):
        x = 362 + sx * 214
        cur = s.lin([(0, shade("pink", 0.3)), (0.5, PAL["pink"]), (1, PAL["pink_deep"])], 0, 0, 1, 0)
        out.append(path("M%g,40 C%g,200 %g,400 %g,520 C%g,640 %g,760 %g,800 L%g,800 L%g,40 Z" % (
            x - sx * 24, x + sx * 16, x - sx * 40, x - sx * 6, x + sx * 30, x + sx * 8, x + sx * 30,
            x + sx * 120, x + sx * 120), fill=cur, w=5))
        out.append(circle(x + sx * 60, 520, 12, PAL["gold"], w=3))
    out += kit.valance(s, 5, hem=40)
    # the floor and her round rug
    out.append(path("M-10,790 L778,790 L778,1040 L-10,1040 Z", fill=s.lin([(0, shade("lilac", 0.35)),
                                                                           (1, PAL["lilac"])]), w=5))
    for i in range(9):
        out.append(path("M%g,790 L%g,1030" % (i * 96 + 10, i * 120 - 90), w=2, col=shade("lilac", 0.15)))
    rug = s.rad([(0, "#ffffff"), (0.6, PAL["pink_light"]), (1, PAL["pink"])])
    out.append(ellipse(362, 866, 190, 48, rug, w=5))
    out.append(ellipse(362, 866, 160, 36, "none", outline=False,
                       extra='stroke="#ffffff" stroke-width="5" stroke-dasharray="2 14" stroke-linecap="round"'))
    return out


def panel(s):
    """Dressup_btn_panel: the thumbnails' column on the right (shown at x 675)."""
    body_ = s.lin([(0, PAL["pink_pale"]), (0.5, "#ffffff"), (1, PAL["pink_light"])], 0, 0, 1, 0)
    rim = s.lin([(0, PAL["gold_light"]), (0.5, PAL["gold"]), (1, PAL["gold_deep"])])
    out = [rrect(48, 14, 166, 790, 72, rim, sw=5), rrect(60, 26, 142, 766, 62, body_, sw=3.5)]
    for y in (80, 740):
        out.append(path(kit.sparkle_d(131, y, 10), fill=PAL["gold"], outline=False))
    return out


def _arrow(s, up):
    fill = s.lin([(0, PAL["gold_light"]), (0.55, PAL["gold"]), (1, PAL["gold_deep"])])
    d = "M-20,-32 Q-26,-38 -18,-38 L22,-6 Q28,0 22,6 L-18,38 Q-26,38 -20,32 Z"
    return [g([path(d, fill=fill, w=5), path("M-12,-22 L10,-4", outline=False,
                                             extra='stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
                                                   'opacity="0.8"')],
              "translate(42,32) rotate(%d)" % (-90 if up else 90))]


# ------------------------------------------------------------ thumbnails
# the box (centre, scale) each kind of garment is shown in on its thumbnail
GARMENT_VIEW = {"dress": ((D.CX, 565), 0.205), "top": ((D.CX, 385), 0.46), "bottom": ((D.CX, 612), 0.27),
                "socks": ((D.CX, 660), 0.27), "shoes": ((D.CX, 828), 0.95), "bag": ((238, 596), 0.78),
                "bracelet": ((466, 494), 3.0)}
DRAW = {"dress": D.dress, "top": D.top, "bottom": D.bottom, "socks": D.socks, "shoes": D.shoes,
        "bag": D.bag, "bracelet": D.bracelet}


def garment_view(kind, k):
    """Centre and scale that fit garment k on a thumbnail."""
    span = 114.0
    if kind == "dress":
        hem = D.DRESSES[k][6]
        return (D.CX, (292 + hem + 16) / 2.0), min(0.36, span / (hem + 16 - 292))
    if kind == "bottom":
        hem = D.BOTTOMS[k][3]
        return (D.CX, (414 + hem + 18) / 2.0), min(0.5, span / (hem + 18 - 414))
    if kind == "socks":
        top_y = D.SOCKS[k][2]
        return (D.CX, (top_y - 8 + 852) / 2.0), min(0.9, span / (852 - top_y + 8))
    if kind == "shoes":
        top_y = {"boot": 744, "rainboot": 726}.get(D.SHOES[k][2], 812)
        return (D.CX, (top_y + 854) / 2.0), min(1.0, span / (854 - top_y))
    return GARMENT_VIEW[kind]


def garment_thumb(kind, k):
    s = Svg(L.THUMB, L.THUMB)
    cx = cy = L.THUMB / 2.0
    R = L.THUMB / 2.0 - 7
    (gx, gy), q = garment_view(kind, k)
    out = L.badge(s, cx, cy - 1, R, "lilac" if kind in ("socks", "shoes") else "pink")
    clip = L.badge_clip(s, cx, cy, R)
    item = DRAW[kind](s, k, 2.6 / q)
    if kind in ("socks", "shoes"):
        item = D.legs(s, 2.6 / q, gy - 70 / q) + item      # on her feet, so they read as a pair
    out.append(g(g(item, "translate(%g,%g) scale(%g) translate(%g,%g)" % (cx, cy, q, -gx, -gy)),
                 extra='clip-path="%s"' % clip))
    s.add(*out)
    return s.text()


# ------------------------------------------------------------ category buttons
BUTTONS = {1: ("hair", "pink"), 2: ("ear_ring", "lilac"), 3: ("necklace", "teal"), 4: ("bracelet", "pink"),
           5: ("dress", "lilac"), 6: ("socks", "teal"), 7: ("shoes", "pink"), 8: ("top", "lilac"),
           9: ("bottom", "teal"), 10: ("bag", "pink")}
BUTTON_ITEM = {1: 1, 2: 4, 3: 2, 4: 1, 5: "def", 6: 2, 7: 4, 8: 1, 9: 1, 10: 1}


def category_button(i):
    kind, base = BUTTONS[i]
    s = Svg(112, 112)
    out = [kit.button_disc(s, 56, 55, 50, base=base)]
    k = BUTTON_ITEM[i]
    if kind in ("hair", "ear_ring", "necklace"):
        clip = s.clip('<circle cx="56" cy="56" r="43"/>')
        out.append(g(g(_thumb_item(s, kind, k), "translate(56,56) scale(0.62) translate(-68,-68)"),
                     extra='clip-path="%s"' % clip))
    else:
        (gx, gy), q = garment_view(kind, k)
        q *= 0.66
        out.append(g(DRAW[kind](s, k, 2.6 / q), "translate(56,58) scale(%g) translate(%g,%g)" % (q, -gx, -gy)))
    s.add(*out)
    return s.text()


def _thumb_item(s, kind, k):
    cx = cy = L.THUMB / 2.0
    if kind == "hair":
        H = L.thumb_head(cx, cy + 8, 0.55)
        parts = L.hair(s, H, k, keep_out=H.face_d)
        return [parts[0]] + L.thumb_face(s, H) + [parts[1]]
    if kind == "ear_ring":
        return [L.ear_ring(x, cy - 40, k, 3.0, 3.0) for x in (cx - 26, cx + 26)]
    H = Head(neck=(cx, cy - 26, 30), u=2.4, lw=3.0)
    return L.necklace(s, H, k)


# ------------------------------------------------------------ pictures
def _cut(w, h, where, inner):
    return cut_out(w, h, at(where), inner, 1.0, SQUASH).text()


def character():
    return _cut(300, 1040, BODY_AT, body)


def eye_back():
    return _cut(120, 70, EYE_BACK_AT, lambda s: L.eye_whites(s, HEAD))


def eye_colour(k):
    return _cut(34, 46, EYE_A_AT, lambda s: L.eyeball(s, HEAD, k, 0))


def eye_shadow(k):
    return _cut(132, 92, SHADOW_AT, lambda s: L.eye_shadow(s, HEAD, k))


def eye_lash(k):
    return _cut(144, 104, LASH_AT, lambda s: L.lashes(s, HEAD, k, band=True, bare=kit.LASHES))


def lips(k):
    return _cut(64, 54, LIPS_AT, lambda s: L.lips(s, HEAD, k))


def blush(k):
    return _cut(156, 60, BLUSH_AT, lambda s: L.blush(s, HEAD, k))


# The small pieces are drawn larger on her than at the make-up table (and the
# bracelets on both wrists), so each one changes the full-height figure at a
# glance; their pictures grow about the same middles.
JEWEL_U = 2.0
BRACELET_K = 1.45
WORN_SIZE = {"hair": (320, 606), "ear_ring": (280, 190), "necklace": (190, 230), "bracelet": (540, 120),
             "dress": (324, 648), "socks": (224, 496), "shoes": (252, 280), "top": (256, 324),
             "bottom": (244, 520), "bag": (140, 304)}


def _jewel_head():
    h = copy.copy(HEAD)
    h.u = JEWEL_U
    return h


def bracelets(s, k):
    """One on each wrist, drawn larger about the wrist (its outline kept)."""
    out = []
    for arm in (D.ARM_L, D.ARM_R):
        x, y = arm[2][0] + (1 if arm is D.ARM_R else -1), arm[2][1] + 4
        out.append(g(D.bracelet(s, k, LINE / BRACELET_K, at=(x, y)),
                     "translate(%g,%g) scale(%g) translate(%g,%g)" % (x, y, BRACELET_K, -x, -y)))
    return out


def worn(kind, k):
    w, h = WORN_SIZE[kind]
    fns = {"hair": lambda s: L.hair(s, HEAD, k, keep_out()), "ear_ring": lambda s: L.ear_rings(s, _jewel_head(), k),
           "necklace": lambda s: L.necklace(s, _jewel_head(), k), "bracelet": lambda s: bracelets(s, k)}
    fn = fns.get(kind) or (lambda s: DRAW[kind](s, k, LINE))
    return _cut(w, h, WORN_AT[kind], fn)


def _free(w, h, fn):
    s = Svg(w, h)
    s.add(*fn(s))
    return s.text()


# worn picture and thumbnail patterns of the ten categories
CATEGORIES = [("hair", "Dressup_hair_ (%s).png", "Dressup_hair_thumb_ (%d).png", "def"),
              ("ear_ring", "Dressup_ear_ring_ (%s).png", "Dressup_ear_ring_thumb_ (%d).png", None),
              ("necklace", "Dressup_neckleas_ (%s).png", "Dressup_neckleas_thumb_ (%d).png", None),
              ("bracelet", "Dressup_breceleat_ (%s).png", "Dressup_braceleat_thumb_ (%d).png", None),
              ("dress", "Dressup_dress_ (%s).png", "dres_thumb_ (%d).png", "def"),
              ("socks", "Dressup_sox_ (%s).png", "Dressup_sox_thumb_ (%d).png", None),
              ("shoes", "Dressup_shoes_ (%s).png", "Dressup_shoes_thumb_ (%d).png", None),
              ("top", "Dressup_top_ (%s).png", "Dressup_top_thumb_ (%d).png", "def"),
              ("bottom", "Dressup_botom_ (%s).png", "Dressup_bottom_thumb_ (%d).png", "DEF"),
              ("bag", "Dressup_hand_object_ (%s).png", "Dressup_hand_object_tthumb_ (%d).png", None)]
# the default picture of the hair is her own hair-do (look_items' number 11)
_BARE = {"hair": 11}


def _worn_default(kind, key):
    return worn(kind, _BARE.get(kind, key))


def _look_thumb(kind, k):
    return L.thumb_svg(kind, k)


def jobs():
    out = [("Dressup_Character.png", character, ()), ("Dressup_eye-back.png", eye_back, ()),
           ("Dressup_Background_ipad.png", _free, (768, 1024, background)),
           ("Dressup_btn_panel.png", _free, (200, 818, panel)),
           ("Dressup_btn_up_arrow.png", _free, (84, 64, lambda_up)),
           ("Dressup_btn_down_arrow.png", _free, (84, 64, lambda_down)),
           ("Dressup_eye_colour_ (DEF).png", eye_colour, (11,)),
           ("Dressup_eye_lash_ (DEF).png", eye_lash, (11,)),
           ("Dressup_lips_ (DEF).png", lips, (11,))]
    for i in range(1, 11):
        out.append(("Dressup_Btn%d.png" % i, category_button, (i,)))
    for k in range(1, 11):
        out.append(("Dressup_eye_colour_ (%d).png" % k, eye_colour, (k,)))
        out.append(("Dressup_eye_shadow_ (%d).png" % k, eye_shadow, (k,)))
        out.append(("Dressup_eye_lash_ (%d).png" % k, eye_lash, (k,)))
        out.append(("Dressup_lips_ (%d).png" % k, lips, (k,)))
        out.append(("Dressup_blush_ (%d).png" % k, blush, (k,)))
    for kind, worn_pat, thumb_pat, default in CATEGORIES:
        if default:
            out.append((worn_pat % default, _worn_default, (kind, default)))
        for k in range(1, 11):
            out.append((worn_pat % k, worn, (kind, k)))
            if kind in ("hair", "ear_ring", "necklace"):
                out.append((thumb_pat % k, _look_thumb, (kind, k)))
            else:
                out.append((thumb_pat % k, garment_thumb, (kind, k)))
    return out


def lambda_up(s):
    return _arrow(s, True)


def lambda_down(s):
    return _arrow(s, False)
