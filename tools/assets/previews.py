"""Review sheets written to build/asset-previews/ (never committed):

  contact_sheet.png      every picture in assets/ with its file name
  title_screen.png       the title screen as the game lays it out, after the
                         entry moves (princess skeleton in its setup pose)
  title_languages.png    the eleven title pictures over the background
  language_picker.png    the picker over the title screen
  phase_selection_1.png  the phase strip with phase 1 in view (and _3)
  princess_poses.png     the title skeleton at several times of its animation
  salon*.png             the hair salon (previews_salon.py)
  spa*.png               the face spa (previews_spa.py)

The skeleton is drawn from Moonpetal_Glow.json and .atlas exactly as a player
reads them, so these sheets also check those two files.
"""
import base64
import concurrent.futures as cf
import json
import math
import os

import pipeline
import kit

H = 1024
_URI = {}


def uri(name):
    if name not in _URI:
        with open(pipeline.asset_path(name), "rb") as f:
            _URI[name] = "data:image/png;base64," + base64.b64encode(f.read()).decode()
    return _URI[name]


def size(name):
    return pipeline.png_size(pipeline.asset_path(name))


def sprite(name, x, y, sx=1.0, sy=1.0, rot=0.0, extra=""):
    """A sprite anchored at its centre at design (x, y), y up."""
    w, h = size(name)
    return ('<image xlink:href="%s" x="%g" y="%g" width="%d" height="%d" %s '
            'transform="translate(%g,%g) rotate(%g) scale(%g,%g)"/>' % (
                uri(name), -w / 2.0, -h / 2.0, w, h, extra, x, H - y, rot, sx, sy))


def doc(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d"><defs>%s</defs>%s</svg>' % (w, h, defs, body))


# ------------------------------------------------------------ skeleton player
def _mul(m, n):
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)


def _local(x, y, rot, sx, sy):
    r = math.radians(rot)
    return (math.cos(r) * sx, math.sin(r) * sx, -math.sin(r) * sy, math.cos(r) * sy, x, y)


def _sample(keys, t, fields):
    if t <= keys[0]["time"]:
        return [keys[0][f] for f in fields]
    for k0, k1 in zip(keys, keys[1:]):
        if k0["time"] <= t <= k1["time"]:
            if k0.get("curve") == "stepped":
                return [k0[f] for f in fields]
            u = (t - k0["time"]) / max(1e-9, k1["time"] - k0["time"])
            return [k0[f] + (k1[f] - k0[f]) * u for f in fields]
    return [keys[-1][f] for f in fields]


def read_atlas(text):
    regions, cur = {}, None
    lines = text.splitlines()
    page = None
    for ln in lines:
        if not ln.strip():
            continue
        if page is None:
            page = ln.strip()
            continue
        if not ln.startswith(" ") and ":" not in ln:
            cur = regions.setdefault(ln.strip(), {})
        elif ln.startswith(" ") and cur is not None:
            k, v = ln.strip().split(":", 1)
            cur[k] = [p.strip() for p in v.split(",")]
    return page, regions


def skeleton_svg(x, y, sx, sy, t=None):
    """The title skeleton at node position (x, y), node scale (sx, sy), time t."""
    with open(pipeline.asset_path("Moonpetal_Glow.json"), encoding="utf-8") as f:
        sk = json.load(f)
    with open(pipeline.asset_path("Moonpetal_Glow.atlas"), encoding="utf-8") as f:
        page, regions = read_atlas(f.read())
    anim = sk["animations"]["animation"] if t is not None else {"bones": {}, "slots": {}}
    world = {}
    for b in sk["bones"]:
        bx, by = b.get("x", 0), b.get("y", 0)
        rot, bsx, bsy = b.get("rotation", 0), b.get("scaleX", 1), b.get("scaleY", 1)
        tl = anim["bones"].get(b["name"], {})
        if "rotate" in tl:
            rot += _sample(tl["rotate"], t, ["angle"])[0]
        if "translate" in tl:
            dx, dy = _sample(tl["translate"], t, ["x", "y"])
            bx, by = bx + dx, by + dy
        if "scale" in tl:
            kx, ky = _sample(tl["scale"], t, ["x", "y"])
            bsx, bsy = bsx * kx, bsy * ky
        m = _local(bx, by, rot, bsx, bsy)
        world[b["name"]] = _mul(world[b["parent"]], m) if "parent" in b else m
    node = _mul((1, 0, 0, -1, 0, H), _local(x, y, 0, sx, sy))
    out = []
    pw, ph = size(page)
    skin = sk["skins"]["animation"]
    for slot in sk["slots"]:
        att = slot["attachment"]
        tl = anim["slots"].get(slot["name"], {}).get("attachment")
        if tl:
            for k in tl:
                if k["time"] <= t:
                    att = k["name"]
        if not att:
            continue
        a = skin[slot["name"]][att]
        reg = regions[att]
        rx, ry = (int(v) for v in reg["xy"])
        rw, rh = (int(v) for v in reg["size"])
        w, h = a["width"], a["height"]
        m = _mul(node, _mul(world[slot["bone"]], _local(a["x"], a["y"], a.get("rotation", 0),
                                                          a.get("scaleX", 1), a.get("scaleY", 1))))
        m = _mul(m, (w / float(rw), 0, 0, -h / float(rh), -w / 2.0, h / 2.0))
        out.append('<g transform="matrix(%s)"><svg width="%d" height="%d" viewBox="%d %d %d %d">'
                   '<image xlink:href="%s" width="%d" height="%d"/></svg></g>' % (
                       ",".join("%.5f" % v for v in m), rw, rh, rx, ry, rw, rh, uri(page), pw, ph))
    return "".join(out)


# ------------------------------------------------------------ screens
def title_layers(title="title.png", frame=1, t=None):
    out = [sprite("Background.png", 384, 512),
           sprite("audience_%d.png" % frame, 384, 170),
           skeleton_svg(380, -300, 1, 0.85, t),
           sprite("play.png", 384, 180, 1, 0.8)]
    tw, th = size(title)
    out.append(sprite(title, 384, 810))
    out.append(sprite("spark_2.png", 384 - tw / 2.0 + 327, 810 - th / 2.0 + 170))
    out.append(sprite("mulity.png", 700, 70, 1, 0.8))
    for b in ("btn_serring.png", "btn_vocal_on.png", "btn_sound_on.png", "btn_settings.png"):
        out.append(sprite(b, 60, 970))
    return "".join(out)


def title_screen():
    return doc(768, 1024, title_layers())


def title_screen_open_drawer():
    out = [title_layers()]
    # drawer opened: buttons at gear x + i * (width + 15)
    for i, b in enumerate(("btn_sound_on.png", "btn_vocal_on.png", "btn_serring.png"), 1):
        out.append(sprite(b, 60 + i * (size(b)[0] + 15), 970))
    return doc(768, 1024, "".join(out))


def title_languages():
    from art_title import TITLES
    names = [TITLES[k][0] for k in sorted(TITLES)]
    cells = []
    for i, n in enumerate(names):
        cx, cy = (i % 4) * 384, (i // 4) * 512
        cells.append('<g transform="translate(%d,%d) scale(0.5)">%s%s%s</g>' % (
            cx, cy, sprite("Background.png", 384, 512), sprite(n, 384, 810),
            sprite("spark_2.png", 384 - size(n)[0] / 2.0 + 327, 810 - size(n)[1] / 2.0 + 170)))
    return doc(4 * 384, 3 * 512, "".join(cells))


def language_picker():
    import lang
    out = [title_layers(), sprite("Complete_PopupBg.png", 384, 512)]
    out.append(sprite("PopUp_Box.png", 384, 512, rot=90))
    out.append(sprite("PopUp_Close.png", 700, 800, 1, 0.78))
    vw, vh = 600, 524
    cw, ch = size("RoundBox.png")
    clip = '<clipPath id="view"><rect x="%g" y="%g" width="%d" height="%d"/></clipPath>' % (
        384 - vw / 2.0, H - (512 + vh / 2.0), vw, vh)
    tint = ('<filter id="tint"><feColorMatrix type="matrix" values="%g 0 0 0 0 0 %g 0 0 0 0 0 %g 0 0 '
            '0 0 0 1 0"/></filter>' % (27 / 255.0, 181 / 255.0, 247 / 255.0))
    cells = []
    top = 512 + vh / 2.0
    for n in range(8):
        cy = top - ch * (n + 0.5)
        left = 384 - cw / 2.0
        code, name, _ = lang.LANGUAGES[n + 10]
        cells.append(sprite("RoundBox.png", 384, cy, extra='filter="url(#tint)"'))
        cells.append(sprite("FlagNo_%d.png" % (n + 11), left + cw / 7.5, cy, 0.7, 0.7))
        cells.append('<text x="%g" y="%g" font-family="Noto Sans" font-weight="bold" font-size="30" '
                     'text-anchor="middle">%s</text>' % (left + cw / 3.8, H - cy + 10, code))
        cells.append('<text x="%g" y="%g" font-family="Noto Sans" font-size="30" text-anchor="middle">%s</text>' % (
            left + cw / 1.8, H - cy + 10, name))
    out.append('<g clip-path="url(#view)">%s</g>' % "".join(cells))
    bar = max(30, int(vh * vh / (55.0 * ch)))
    out.append('<image xlink:href="%s" x="%g" y="%g" width="11" height="%d" preserveAspectRatio="none"/>' % (
        uri("scrollbar_vertical.png"), 384 + vw / 2.0 - 6 - 5.5, H - top, bar))
    return doc(768, 1024, "".join(out), clip + tint)


def phase_selection(level):
    out = [sprite("Background.png", 384, 512, 1, 1.2)]
    for i in range(1, 5):
        x = 620 * i - 236 - 620 * (level - 1)
        sc = 1.0 if i == level else 0.8
        out.append(sprite("LevelChar_%d.png" % i, x, 512, sc, sc))
    out.append(sprite("mulity.png", 570, 970, 1, 0.8))
    out.append(sprite("btn_back.png", 65, 970, 1, 0.8))
    out.append('<g opacity="%g">%s</g>' % (1 if level < 4 else 150 / 255.0, sprite("btn_next.png", 716, 512, 1, 0.8)))
    out.append('<g opacity="%g">%s</g>' % (1 if level > 1 else 150 / 255.0, sprite("btn_previous.png", 53, 512, 1, 0.8)))
    return doc(768, 1024, "".join(out))


def princess_poses():
    times = [0, 1.25, 2.2, 2.5, 3.1, 4.8]
    cells = []
    for i, t in enumerate(times):
        cells.append('<g transform="translate(%d,0)"><rect width="384" height="560" fill="%s"/>%s'
                     '<text x="10" y="30" font-family="Noto Sans" font-size="22" fill="#fff">t=%.2f</text></g>' % (
                         i * 384, kit.PAL["night_mid"], '<g transform="translate(-192,-464)">%s</g>' % skeleton_svg(
                             380, -300, 1, 0.85, t), t))
    return doc(384 * len(times), 560, "".join(cells))


def contact_sheet():
    names = sorted(n for n in os.listdir(pipeline.ASSETS) if n.endswith(".png"))
    cols, cw, chh = 8, 190, 210
    rows = (len(names) + cols - 1) // cols
    pat = ('<pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
           '<rect width="16" height="16" fill="#ffffff"/><rect width="8" height="8" fill="#d8d8d8"/>'
           '<rect x="8" y="8" width="8" height="8" fill="#d8d8d8"/></pattern>')
    out = ['<rect width="%d" height="%d" fill="url(#chk)"/>' % (cols * cw, rows * chh)]
    for i, n in enumerate(names):
        x, y = (i % cols) * cw, (i // cols) * chh
        w, h = size(n)
        k = min(1.0, (cw - 14) / float(w), (chh - 40) / float(h))
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#9090a0"/>' % (x + 2, y + 2, cw - 4, chh - 4))
        out.append('<image xlink:href="%s" x="%g" y="%g" width="%g" height="%g"/>' % (
            uri(n), x + (cw - w * k) / 2, y + 6 + (chh - 40 - h * k) / 2, w * k, h * k))
        out.append('<text x="%g" y="%d" font-family="Noto Sans" font-size="11" text-anchor="middle">%s</text>' % (
            x + cw / 2.0, y + chh - 22, n.replace("&", "&amp;")))
        out.append('<text x="%g" y="%d" font-family="Noto Sans" font-size="10" fill="#666" '
                   'text-anchor="middle">%dx%d</text>' % (x + cw / 2.0, y + chh - 9, w, h))
    return doc(cols * cw, rows * chh, "".join(out), pat)


SHEETS = {
    "contact_sheet.png": contact_sheet,
    "title_screen.png": title_screen,
    "title_screen_drawer.png": title_screen_open_drawer,
    "title_languages.png": title_languages,
    "language_picker.png": language_picker,
    "phase_selection_1.png": lambda: phase_selection(1),
    "phase_selection_3.png": lambda: phase_selection(3),
    "princess_poses.png": princess_poses,
}


def _sheets():
    import previews_salon      # the hair salon's sheets (salon.png, ...)
    import previews_spa        # the face spa's sheets (spa_start.png, ...)
    out = dict(SHEETS)
    out.update(previews_salon.SHEETS)
    import previews_makeup     # the make-up table's sheets (makeup_*.png)
    out.update(previews_makeup.SHEETS)
    out.update(previews_spa.SHEETS)
    import previews_dressup    # the wardrobe's sheets (dressup_*.png)
    out.update(previews_dressup.SHEETS)
    return out


def _make(name):
    pipeline.render_svg_raw(_sheets()[name](), os.path.join(pipeline.PREVIEWS, name))
    return name


def make_all(jobs=4):
    os.makedirs(pipeline.PREVIEWS, exist_ok=True)
    with cf.ThreadPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(_make, sorted(_sheets())))
