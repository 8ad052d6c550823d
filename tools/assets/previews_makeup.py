"""Review sheets of the make-up table (build/asset-previews/, never committed):

  makeup_bare.png      the table as the game builds it on a first visit: the
                       room, the princess's bare look, the tray with page 1
                       of the tools, the hair catalogue's first four thumbnails
  makeup_looks.png     six finished looks side by side (item k of every
                       category for k = 1..6... and mixed ones)
  makeup_items.png     every worn item of every category on her face, one
                       column a number (the same k as the thumbnail above it)
  makeup_tools.png     the four pages of the tool bar

Everything is placed from the build's positions and scales, with the
character layer squashed to 0.85 and lowered by 75 points.
"""
from previews import sprite, doc
import art_makeup as M

H = 1024
PAGES = {1: [("Makup_Tool_Comb.png", 213, 70, 1), ("Makup_Tool_Eye-colour.png", 535, 60, 1)],
         2: [("Makup_Tool_Eye-shadow.png", 235, 60, 1), ("Makup_Tool_Eye-lash.png", 520, 110, 1)],
         3: [("Makup_Tool_Ear-ring.png", 196, 90, 1), ("Makup_glow_foundation.png", 523, 90, 0.9),
             ("Makup_powderPuff_001.png", 384 + 205, 512 - 460, 0.9)],
         4: [("Makup_Tool_lips.png", 388, 100, 1)]}
CATS = {"hair": ("Makup_hair_ (%d).png", "Makup_hair_thumb_ (%d).png"),
        "eye": ("Makup_eye_colour_ (%d).png", "Makup_eye_thumb_ (%d).png"),
        "shadow": ("Makup_eye_shasdow_ (%d).png", "Makup_eye_shadow_thumb_ (%d).png"),
        "lash": ("Makup_eye_lash_ (%d).png", "Makup_eye_lash_thumb_ (%d).png"),
        "ear": ("Makup_ear_ring_ (%d).png", "Makup_ear_ring_thumb_ (%d).png"),
        "blush": ("Makup_blush_ (%d).png", "Makup_blush_thumb_ (%d).png"),
        "lips": ("Makup_lips_ (%d).png", "Makup_lips_thumb_ (%d).png")}


def _layer(name, p, sx=1.0, sy=1.0):
    x, y = p
    return sprite(name, x, 512 + (y - 512) * M.SQUASH - M.LOWER, sx, sy * M.SQUASH)


def character(look):
    """look: {'hair', 'eye', 'shadow', 'lash', 'ear', 'blush', 'lips', 'necklace'} -> k (0 none)."""
    g = lambda c: look.get(c, 0)     # noqa: E731
    out = [_layer("Makup_eye_back.png", M.EYE_BACK_AT)]
    eye = "Makup_eye_colour_ (%d).png" % (g("eye") or 11)
    out.append(_layer(eye, M.EYE_A_AT, 0.97, 0.97))
    out.append(_layer(eye, M.EYE_B_AT, -0.97, 0.97))
    out.append(_layer("Makup_character.png", M.BODY_AT))
    if g("necklace"):
        out.append(_layer("Makeup_necklace_ (%d).png" % g("necklace"), M.NECKLACE_AT))
    if g("blush"):
        out.append(_layer("Makup_blush_ (%d).png" % g("blush"), M.BLUSH_AT))
    out.append(_layer("Makup_lips_ (%d).png" % (g("lips") or 11), M.LIPS_AT))
    if g("shadow"):
        out.append(_layer("Makup_eye_shasdow_ (%d).png" % g("shadow"), M.SHADOW_AT))
    out.append(_layer("Makup_eye_liner.png", M.LINER_AT))
    out.append(_layer("Makup_eye_lash_ (%d).png" % (g("lash") or 11), M.LASH_AT))
    out.append(_layer("Makup_hair_ (%d).png" % (g("hair") or 11), M.HAIR_AT))
    if g("ear"):
        out.append(_layer("Makup_ear_ring_ (%d).png" % g("ear"), M.EAR_AT))
    return "".join(out)


def scene(look, page=1, cat="hair", thumb_page=0):
    out = [sprite("Makup_Background.png", 384, 512), character(look), sprite("common_panel.png", 382, 18)]
    for name, x, y, sc in PAGES[page]:
        out.append(sprite(name, x, y, sc, sc))
    out.append(sprite("Makup_next_arrow.png", 721, 60))
    out.append(sprite("Makup_previous_arow.png", 54, 60, extra='opacity="0.4"'))
    out.append(sprite("Makup_panel.png", 678, 522))
    first = 1 + 4 * thumb_page
    for i, y in enumerate((741, 580, 431, 289)):
        k = first + i
        if k <= 10:
            out.append(sprite(CATS[cat][1] % k, 704, y))
    out.append(sprite("Makup_up_arrow.png", 704, 867, extra='opacity="0.4"'))
    out.append(sprite("Makup_up_arrow.png", 704, 175, rot=180))
    out.append(sprite("btn_done.png", 50, 990, 1, 0.8))
    out.append(sprite("btn_menu.png", 710, 990, 1, 0.9))
    return out


def bare():
    return doc(768, 1024, "".join(scene({})))


LOOKS = [
    dict(hair=1, eye=1, shadow=2, lash=1, ear=1, blush=1, lips=2, necklace=1),
    dict(hair=2, eye=4, shadow=1, lash=3, ear=4, blush=3, lips=8, necklace=2),
    dict(hair=3, eye=6, shadow=5, lash=10, ear=3, blush=5, lips=6, necklace=3),
    dict(hair=4, eye=5, shadow=6, lash=4, ear=5, blush=8, lips=3, necklace=4),
    dict(hair=5, eye=9, shadow=7, lash=6, ear=8, blush=6, lips=7, necklace=10),
    dict(hair=6, eye=2, shadow=4, lash=5, ear=7, blush=2, lips=5, necklace=6),
    dict(hair=7, eye=10, shadow=9, lash=8, ear=6, blush=10, lips=4, necklace=7),
    dict(hair=8, eye=3, shadow=8, lash=2, ear=2, blush=4, lips=1, necklace=8),
    dict(hair=9, eye=7, shadow=3, lash=7, ear=9, blush=7, lips=9, necklace=9),
    dict(hair=10, eye=8, shadow=10, lash=9, ear=10, blush=9, lips=10, necklace=5),
]


def looks(first, n=5, cat="hair"):
    cells = []
    w = 768 // 2
    for i, look in enumerate(LOOKS[first:first + n]):
        body = "".join(scene(look, page=1 + i % 4, cat=list(CATS)[i % 7], thumb_page=i % 3))
        cells.append('<g transform="translate(%d,0) scale(0.5)">%s</g>' % (i * w, body))
    return doc(w * n, 512, "".join(cells))


def items():
    """Item k of every category on its own face, next to its thumbnail."""
    cols = 10
    cw, ch = 240, 330
    out = []
    cats = ["hair", "eye", "shadow", "lash", "ear", "blush", "lips"]
    for row, cat in enumerate(cats):
        for k in range(1, cols + 1):
            x0, y0 = (k - 1) * cw, row * ch
            look = {cat: k}
            if cat == "eye":
                look = {"eye": k}
            face = "".join([sprite("Makup_Background.png", 384, 512), character(look)])
            out.append('<g transform="translate(%d,%d) scale(0.3125) translate(0,-40)">%s</g>' % (x0, y0, face))
            out.append('<g transform="translate(%d,%d)">%s</g>' % (x0 + 172, y0 + 4, sprite(
                CATS[cat][1] % k, 34, 1024 - 34, 0.5, 0.5)))
    nk = 10
    for n in range(1, nk + 1):
        x0, y0 = (n - 1) * cw, len(cats) * ch
        face = "".join([sprite("Makup_Background.png", 384, 512), character({"necklace": n})])
        out.append('<g transform="translate(%d,%d) scale(0.3125) translate(0,-300)">%s</g>' % (x0, y0, face))
    return doc(cols * cw, (len(cats) + 1) * ch, "".join(out))


def tools():
    cells = []
    for p in range(1, 5):
        body = "".join([sprite("common_panel.png", 382, 18)] +
                       [sprite(n, x, y, s, s) for n, x, y, s in PAGES[p]] +
                       [sprite("Makup_next_arrow.png", 721, 60), sprite("Makup_previous_arow.png", 54, 60)])
        cells.append('<g transform="translate(0,%d)"><rect y="%d" width="768" height="220" fill="#f4eefc"/>'
                     '<g transform="translate(0,%d)">%s</g></g>' % ((p - 1) * 220, 0, -804, body))
    return doc(768, 880, "".join(cells))


def thumbs(cats=None, pats=None):
    """Every thumbnail of every catalogue, one row a catalogue."""
    pats = pats or [CATS[c][1] for c in CATS]
    out = ['<rect width="%d" height="%d" fill="#fbeaf4"/>' % (10 * 140, len(pats) * 140)]
    for r, pat in enumerate(pats):
        for k in range(1, 11):
            out.append(sprite(pat % k, 70 + (k - 1) * 140, 1024 - 70 - r * 140))
    return doc(10 * 140, len(pats) * 140, "".join(out))


SHEETS = {
    "makeup_thumbs.png": thumbs,
    "makeup_bare.png": bare,
    "makeup_looks_1.png": lambda: looks(0),
    "makeup_looks_2.png": lambda: looks(5),
    "makeup_items.png": items,
    "makeup_tools.png": tools,
}
