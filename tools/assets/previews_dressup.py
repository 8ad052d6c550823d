"""Review sheets of the wardrobe (build/asset-previews/, never committed):

  dressup_start.png    the wardrobe as the game builds it on a first visit:
                       default hair and dress, the hair thumbnails, the column
  dressup_looks_*.png  finished outfits (dresses and separates) with the
                       make-up and jewellery of the make-up sheets' looks
  dressup_thumbs.png   every thumbnail, one row a category
  dressup_buttons.png  the ten category buttons and the arrows
  look_match.png       item k of every look kind at the make-up table (left)
                       and in the wardrobe (right), k = 1..10 across

Everything is placed from the build's positions with the character layer
squashed to 0.9 about the middle of the screen.
"""
from previews import sprite, doc
import art_dressup as A
import previews_makeup as PM

H = 1024
THUMB_Y = {
    "hair": [760, 610, 460, 295], "ear_ring": [780, 640, 470, 295], "necklace": [760, 610, 460, 295],
    "bracelet": [760, 610, 460, 295], "dress": [710, 550, 400, 255], "socks": [740, 590, 430, 310],
    "shoes": [760, 600, 450, 310], "top": [760, 600, 450, 310], "bottom": [730, 580, 390, 250],
    "bag": [730, 565, 440, 280]}
THUMB_X = {"ear_ring": [703, 713, 700, 713]}
PATTERNS = {kind: (worn, thumb) for kind, worn, thumb, _ in A.CATEGORIES}


def _layer(name, p, sx=1.0):
    x, y = p
    return sprite(name, x, 512 + (y - 512) * A.SQUASH, sx, A.SQUASH)


def character(look):
    """look: make-up keys as previews_makeup plus 'dress', 'top', 'bottom',
    'socks', 'shoes', 'bracelet', 'bag' (0 none) and 'separates'."""
    g_ = lambda c: look.get(c, 0)     # noqa: E731
    eye = "Dressup_eye_colour_ (%s).png" % (g_("eye") or "DEF")
    z = [(1, _layer("Dressup_eye-back.png", A.EYE_BACK_AT)), (1, _layer(eye, A.EYE_A_AT)),
         (1, _layer(eye, A.EYE_B_AT, -1)), (2, _layer("Dressup_Character.png", A.BODY_AT))]
    if g_("shadow"):
        z.append((2, _layer("Dressup_eye_shadow_ (%d).png" % g_("shadow"), A.SHADOW_AT)))
    z.append((2, _layer("Dressup_eye_lash_ (%s).png" % (g_("lash") or "DEF"), A.LASH_AT)))
    z.append((2, _layer("Dressup_lips_ (%s).png" % (g_("lips") or "DEF"), A.LIPS_AT)))
    if g_("blush"):
        z.append((2, _layer("Dressup_blush_ (%d).png" % g_("blush"), A.BLUSH_AT)))
    worn = {"hair": g_("hair") or "def", "ear_ring": g_("ear"), "necklace": g_("necklace"),
            "bracelet": g_("bracelet"), "socks": g_("socks"), "shoes": g_("shoes"), "bag": g_("bag")}
    if look.get("separates"):
        worn["top"] = g_("top") or "def"
        worn["bottom"] = g_("bottom") or "DEF"
    else:
        worn["dress"] = g_("dress") or "def"
    zs = {"hair": 10, "ear_ring": 20, "necklace": 9, "bracelet": 20, "dress": 3, "socks": 2, "shoes": 2,
          "top": 9, "bottom": 3, "bag": 20}
    for kind, _, _, _ in A.CATEGORIES:
        k = worn.get(kind)
        if k:
            z.append((zs[kind], _layer(PATTERNS[kind][0] % k, A.WORN_AT[kind])))
    z.sort(key=lambda t: t[0])      # stable: same z keeps the order of arrival
    return "".join(s for _, s in z)


def scene(look, cat="hair", page=0):
    out = [sprite("Dressup_Background_ipad.png", 384, 512), character(look)]
    panel = [sprite("Dressup_btn_panel.png", 675, 524)]
    ys = THUMB_Y[cat] if page < 2 else THUMB_Y[cat][:2]
    xs = THUMB_X.get(cat, [703] * 4)
    for i, y in enumerate(ys):
        panel.append(sprite(PATTERNS[cat][1] % (1 + 4 * page + i), xs[i], y))
    panel.append(sprite("Dressup_btn_up_arrow.png", 703, 877, extra='opacity="0.6"'))
    panel.append(sprite("Dressup_btn_down_arrow.png", 703, 165))
    out.append('<g transform="translate(0,15)">%s</g>' % "".join(panel))
    out.append(sprite("Dressup_btn_up_arrow.png", 60, 840, extra='opacity="0.6"'))
    out.append(sprite("Dressup_btn_down_arrow.png", 60, 180))
    for i, y in enumerate((737, 626, 513, 400, 289)):
        out.append(sprite("Dressup_Btn%d.png" % (i + 1), 66, y))
    out.append(sprite("btn_done.png", 50, 992, 1, 0.8))
    out.append(sprite("btn_menu.png", 710, 970, 1, 0.9))
    return out


def start():
    return doc(768, 1024, "".join(scene({})))


OUTFITS = [
    dict(dress=1, socks=0, shoes=6, bracelet=2, bag=2),
    dict(separates=True, top=1, bottom=1, socks=2, shoes=2, bracelet=3, bag=1),
    dict(dress=3, socks=1, shoes=9, bracelet=5, bag=5),
    dict(separates=True, top=2, bottom=2, socks=0, shoes=3, bracelet=7, bag=3),
    dict(dress=6, socks=3, shoes=7, bracelet=6, bag=10),
    dict(separates=True, top=5, bottom=6, socks=0, shoes=1, bracelet=4, bag=8),
    dict(dress=7, socks=8, shoes=10, bracelet=10, bag=7),
    dict(separates=True, top=8, bottom=3, socks=4, shoes=4, bracelet=1, bag=9),
    dict(dress=9, socks=5, shoes=5, bracelet=9, bag=6),
    dict(separates=True, top=10, bottom=4, socks=9, shoes=8, bracelet=8, bag=4),
]
CAT_NAMES = [k for k, _, _, _ in A.CATEGORIES]


def looks(first, n=5):
    cells = []
    w = 384
    for i in range(n):
        look = dict(PM.LOOKS[first + i])
        look.update(OUTFITS[first + i])
        body = "".join(scene(look, cat=CAT_NAMES[(first + i) % 10], page=i % 3))
        cells.append('<g transform="translate(%d,0) scale(0.5)">%s</g>' % (i * w, body))
    return doc(w * n, 512, "".join(cells))


def thumbs():
    rows = [PATTERNS[k][1] for k in CAT_NAMES]
    return PM.thumbs(pats=rows)


def buttons():
    out = ['<rect width="1400" height="160" fill="#fbeaf4"/>']
    for i in range(1, 11):
        out.append(sprite("Dressup_Btn%d.png" % i, 70 + (i - 1) * 120, H - 70))
    out.append(sprite("Dressup_btn_up_arrow.png", 1270, H - 50))
    out.append(sprite("Dressup_btn_down_arrow.png", 1350, H - 50))
    return doc(1400, 160, "".join(out))


def big(i):
    look = dict(PM.LOOKS[i])
    look.update(OUTFITS[i])
    return doc(768, 1024, "".join(scene(look, cat=CAT_NAMES[i % 10])))


MATCH_KINDS = [("hair", "hair"), ("eye", "eye"), ("shadow", "shadow"), ("lash", "lash"), ("ear", "ear"),
               ("blush", "blush"), ("lips", "lips"), ("necklace", "necklace")]


def _crop(body, vx, vy, vw, vh, x, y, w, h):
    return ('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%g %g %g %g" '
            'preserveAspectRatio="xMidYMid slice">%s</svg>' % (x, y, w, h, vx, vy, vw, vh, body))


def look_match():
    cw, ch = 300, 150
    out = ['<rect width="%d" height="%d" fill="#fbeaf4"/>' % (10 * cw, len(MATCH_KINDS) * ch)]
    for r, (mk, dk) in enumerate(MATCH_KINDS):
        for k in range(1, 11):
            x0, y0 = (k - 1) * cw, r * ch
            bg_m = sprite("Makup_Background.png", 384, 512)
            mu = bg_m + PM.character({mk: k})
            dr = sprite("Dressup_Background_ipad.png", 384, 512) + character({dk: k})
            if mk in ("hair",):
                mv, dv = (40, 40, 690, 980), (230, 40, 265, 380)
            elif mk == "necklace":
                mv, dv = (220, 700, 300, 220), (320, 260, 80, 60)
            else:
                mv, dv = (130, 380, 490, 370), (272, 120, 180, 135)
            out.append(_crop(mu, mv[0], mv[1], mv[2], mv[3], x0 + 2, y0 + 2, 146, ch - 4))
            out.append(_crop(dr, dv[0], dv[1], dv[2], dv[3], x0 + 150, y0 + 2, 146, ch - 4))
    return doc(10 * cw, len(MATCH_KINDS) * ch, "".join(out))


SHEETS = {
    "look_match.png": look_match,
    "dressup_start.png": start,
    "dressup_looks_1.png": lambda: looks(0),
    "dressup_looks_2.png": lambda: looks(5),
    "dressup_thumbs.png": thumbs,
    "dressup_buttons.png": buttons,
    "dressup_look_2.png": lambda: big(1),
}
