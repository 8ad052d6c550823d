"""Review sheets of the face spa (build/asset-previews/, never committed):

  spa_start.png       the spa as the game builds it: background, the face
                      layer in its order, the towel, the panel's first page,
                      the arrows, the hint hand and the menu button, the whole
                      layer squashed to 0.75
  spa_steps.png       ten moments of a visit, from the first brush stroke to
                      the glowing face: the snapshot erased along a stroke
                      over the blackhead mask, both masks on, the shower
                      washing, the face dripping, the pimples and brows, the
                      steamer, the cucumbers, the end
  spa_pages.png       the panel's five pages
  spa_tools.png       every tool in hand with the points the game uses drawn
                      on it: the finger (white), the brush's coverage box and
                      the eraser's point, the remover's and tweezers' tip
                      boxes, the shower's stream and probes (blue boxes), the
                      steam's emitter
  spa_face.png        her face before and after, next to the salon's

Everything is placed from the build's positions, anchors and scales; water
and steam particles are shown as a fixed scatter along their direction.
"""
import math
import random

import previews_salon
from previews import doc, size
import spa_frame as F
import art_spa as A

H = 1024
PAGES = {
    1: [("ph2_panel_item_mask1.png", (181, 50), (0.5, 0.5), 255), ("ph2_panel_item_towel.png", (457, 34), (0.5, 0.5), 150),
        ("ph2_panel_item_shower.png", (659, 15), (0.5, 0.8), 255)],
    2: [("ph2_panel_item_mask2.png", (182, 43), (0.5, 0.5), 255), ("ph2_panel_item_towel.png", (457, 34), (0.5, 0.5), 150),
        ("ph2_panel_item_shower.png", (659, 15), (0.5, 0.8), 255)],
    3: [("ph2_panel_item_pimpleRemover.png", (232, 21), (0.5, 0.5), 255),
        ("ph2_panel_item_eyeHair_remoevr.png", (558, 21), (0.5, 0.5), 255)],
    4: [("ph2_panel_item_Steamer.png", (232, 111), (0.5, 0.5), 255), ("ph2_panel_item_towel.png", (539, 34), (0.5, 0.5), 150)],
    5: [("ph2_panel_item_cucumber_pleat.png", (212, 31), (0.5, 0.5), 255),
        ("ph2_panel_item_cucumber_on_pleat_left.png", (162, 43), (0.5, 0.5), 255),
        ("ph2_panel_item_cucumber_on_pleat_right.png", (262, 43), (0.5, 0.5), 255),
        ("ph2_panel_item_towel.png", (457, 34), (0.5, 0.5), 150),
        ("ph2_panel_item_shower.png", (659, 15), (0.5, 0.8), 255)],
}
FACE_POINTS = [(248, 684), (273, 701), (301, 719), (338, 736), (379, 746), (436, 721), (474, 710), (504, 684),
               (311, 678), (363, 696), (417, 682), (377, 633), (375, 564), (378, 525), (377, 480), (200, 503),
               (239, 481), (298, 473), (221, 446), (276, 425), (276, 380), (308, 348), (356, 316), (393, 315),
               (421, 328), (451, 360), (465, 383), (494, 397), (535, 490), (451, 457), (462, 486), (547, 519),
               (504, 426), (244, 414), (514, 466)]


class Scene(previews_salon.Scene):
    """Adds opacity, mirroring and groups with a mask to the salon's scene."""

    def put(self, name, x, y, z, anchor=(0.5, 0.5), sx=1.0, sy=1.0, rot=0.0, opacity=255, flip=False):
        if sx == 0 or sy == 0:
            return
        n0 = len(self.nodes)
        self.sprite(name, x, y, z, anchor=anchor, sx=-sx if flip else sx, sy=sy, rot=rot)
        if flip:    # a mirrored sprite keeps its box: mirror about the anchor line
            z_, o, s = self.nodes[-1]
            w, _ = size(name)
            s = s.replace('x="%g"' % (-anchor[0] * w), 'x="%g"' % (-(1 - anchor[0]) * w), 1)
            self.nodes[-1] = (z_, o, s)
        if opacity != 255:
            z_, o, s = self.nodes[n0]
            self.nodes[n0] = (z_, o, '<g opacity="%g">%s</g>' % (opacity / 255.0, s))

    def raw(self, z, svg):
        self.nodes.append((z, len(self.nodes), svg))


def _stroke_mask(sc, pts, mid):
    """The eraser's work: a rectangle per pixel of travel, as the game stamps it."""
    w, h = size("ph2_cucumber_on_face_left.png")
    rw, rh = w * 0.2, h * 0.2
    rng = random.Random(3)
    rects = []
    for (x, y), (px, py) in zip(pts[1:], pts[:-1]):
        d = math.hypot(x - px, y - py)
        for i in range(int(d)):
            t = i / d
            qx, qy = x + (px - x) * t - 30, y + (py - y) * t + 125
            rects.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#000" transform="translate(%g,%g) rotate(%d)"/>' % (
                -rw / 2, -rh / 2, rw, rh, qx, H - qy, rng.randrange(360)))
    sc.defs["mask" + mid] = ('<mask id="%s" maskUnits="userSpaceOnUse" x="-500" y="-500" width="2000" height="2000">'
                             '<rect x="-500" y="-500" width="2000" height="2000" fill="#fff"/>%s</mask>' % (mid, "".join(rects)))


FACE_PARTS = [("ph2_eye_back.png", (374, 584)), ("ph2_eye_ball.png", (261, 583)), ("ph2_eye_ball.png", (487, 585)),
              ("ph2_character.png", (384, 510)), ("ph2_eye_liner.png", (374, 584)), ("ph2_eye_lash.png", (372, 592)),
              ("ph2_face_blackag_mask.png", (371, 540)), ("ph2_face_dot_mask.png", (369, 530)),
              ("ph2_eyeDarkCircle_left.png", (252, 593)), ("ph2_eyeDarkCircle_right.png", (492, 593))]


def spa_scene(page=1, st=None):
    """The spa layer in a given state (st: dict of what has happened)."""
    st = st or {}
    sc = Scene()
    dy = st.get("face_dy", 0)
    sc.put("ph2_Bg_ipad.png", 384, 512, 0, sy=1.35)
    gone = st.get("gone", set())
    face = []
    for i, (n, (x, y)) in enumerate(FACE_PARTS):
        if n in gone:
            continue
        face.append((n, x, y, i == 2))
    for i in range(5):
        for side, base in (("L", 0), ("R", 5)):
            if "hair%d" % (base + i) in gone:
                continue
            (x, y), _ = A.BROW_HAIRS[base + i]
            face.append(("eyeBrow_hair_%s_%d.png" % (side, i + 1), x, y, False))
    for i, (x, y) in enumerate(A.PIMPLES):
        if "pimple%d" % i not in gone:
            face.append(("pimple.png", x, y, False))
    erased = st.get("stroke")
    if erased:
        mid = "erase%d" % len(erased)
        _stroke_mask(sc, erased, mid)
        m = Scene()
        for n, x, y, fl in face:
            if n not in ("ph2_eye_back.png", "ph2_eye_ball.png"):
                m.put(n, x, y + dy, 0, flip=fl)
        body, defs = m.svg(squash=1.0)
        sc.defs.update(defs)
        for n, x, y, fl in face:
            if n in ("ph2_eye_back.png", "ph2_eye_ball.png"):
                sc.put(n, x, y + dy, 0, flip=fl)
        sc.put(st["mask"], 372.5, 529 + dy, 10, sx=0.985, sy=0.99)
        sc.raw(11, '<g mask="url(#%s)">%s</g>' % (mid, body))
    else:
        for n, x, y, fl in face:
            sc.put(n, x, y + dy, 0, flip=fl)
    if st.get("mask") and not erased:
        sx = 0.985 if "blackag" in st["mask"] else 0.97
        sc.put(st["mask"], 372.5 if sx > 0.98 else 373.5, 529 + dy, 10, sx=sx, sy=0.99, opacity=st.get("mask_opacity", 255))
    if st.get("closed"):
        sc.put("ph2_eye_animation.png", 372, 592 + dy, 998)
    sc.put("ph2_hair_towel.png", 372, 751 + dy, 25)
    for i in st.get("hints", ()):
        x, y = A.PIMPLES[i] if isinstance(i, int) else i
        sc.put("hint-circle.png", x, y + dy, 1000, sx=0.3, sy=0.3)
    for i in st.get("drops", ()):
        x, y = FACE_POINTS[i]
        sc.put("spa_drop.png", x, y + dy - 4, 9)
    for (x, y) in st.get("cucumbers", ()):
        sc.put("ph2_cucumber_on_face_left.png" if x < 384 else "ph2_cucumber_on_face_right.png", x, y, 999)
    if not st.get("share"):
        sc.put("panel_new.png", 384, -66, 15)
        sc.put("next_arrow.png", 725, 31, 35, opacity=150 if page == 5 else 255)
        sc.put("previous_arow.png", 41, 31, 35, opacity=150 if page == 1 else 255)
        held = st.get("held_item")
        for n, (x, y), anchor, op in PAGES[page]:
            if n == held:
                continue
            op = st.get("item_opacity", {}).get(n, op)
            sc.put(n, x, y, 25, anchor=anchor, opacity=op)
        if st.get("hand"):
            sc.put("hand.png", 218, st["hand"], 10000, sx=0.7, sy=0.7, rot=150, flip=True)
        sc.put("btn_menu.png", 710, 1150, 10000)
    for tool in st.get("tools", ()):
        tool(sc)
    return sc


def shower_at(x, y, page_item=True):
    def put(sc):
        sc.put("ph2_face_hower.png", x + 90, y - 70, 1000, anchor=(0.5, 0.8))
        for px, py in _stream(x - 50, y + 160):
            sc.raw(999, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#bfeaff" opacity="0.85" stroke="#6cc3ef" stroke-width="1"/>' % (
                px, H - py, 6, 6 * F.SQUASH ** 0 * 1.0))
    return put


def _stream(ex, ey):
    rng = random.Random(9)
    a = math.radians(234.5)
    out = []
    for _ in range(140):
        t = rng.uniform(0, 0.8)
        aa = a + math.radians(rng.uniform(-7, 7))
        v = rng.uniform(700, 900)
        out.append((ex + math.cos(aa) * v * t + rng.uniform(-12, 12),
                    ey + math.sin(aa) * v * t - 150 * t * t + rng.uniform(-12, 12)))
    return out


def tool_at(name, x, y, z=1000, sx=1.0):
    return lambda sc: sc.put(name, x, y, z, sx=sx, sy=sx)


def steam_at(x, y):
    def put(sc):
        rng = random.Random(4)
        for _ in range(22):
            t = rng.uniform(0, 1.4)
            px = x + rng.uniform(-20, 20) + rng.uniform(-40, 40) * t
            py = y + 100 + 120 * t
            r = 20 + 35 * t
            sc.raw(59, '<circle cx="%g" cy="%g" r="%g" fill="#ffffff" opacity="%g"/>' % (px, H - py, r, 0.5 * (1 - t / 1.5)))
        sc.put("ph2_steamer_on_face.png", x, y + 80, 1000)
    return put


def spa_start():
    body, defs = spa_scene(1, {"hand": 270}).svg(squash=F.SQUASH)
    return doc(768, 1024, body, "".join(defs.values()))


STROKE = [(300 + 60 * math.sin(i / 3.0), 640 - i * 9) for i in range(36)]
CLEAN = {"gone": {"ph2_face_blackag_mask.png", "ph2_face_dot_mask.png", "ph2_eyeDarkCircle_left.png",
                  "ph2_eyeDarkCircle_right.png"} | {"hair%d" % i for i in range(10)} | {"pimple%d" % i for i in range(5)}}


def _steps():
    m1, m2 = "ph2_face_blackag_mask_Apply.png", "ph2_face_dot_mask_Applay.png"
    all_drops = list(range(35))
    return [
        ("painting the blue mask", 1, {"stroke": STROKE, "mask": m1, "closed": True, "held_item": None,
                                       "tools": [tool_at("ph2_face_blackag_mask_brush.png", *STROKE[-1][:1], y=STROKE[-1][1] + 60)]}),
        ("blue mask on", 1, {"mask": m1, "item_opacity": {"ph2_panel_item_towel.png": 150}}),
        ("shower washing it off", 1, {"mask": m1, "mask_opacity": 150, "closed": True, "drops": all_drops[:14],
                                      "held_item": "ph2_panel_item_shower.png", "tools": [shower_at(560, 620)]}),
        ("dripping, towel ready", 1, {"gone": {"ph2_face_blackag_mask.png"}, "drops": all_drops,
                                      "item_opacity": {"ph2_panel_item_towel.png": 255},
                                      "tools": [tool_at("ph2_moving_towel.png", 330, 560, sx=0.5)]}),
        ("pink mask on", 2, {"gone": {"ph2_face_blackag_mask.png"}, "mask": m2}),
        ("pimples and brows", 3, {"gone": {"ph2_face_blackag_mask.png", "ph2_face_dot_mask.png", "pimple1", "hair0", "hair2"},
                                  "hints": [0, 2, 3, 4], "held_item": "ph2_panel_item_pimpleRemover.png",
                                  "tools": [tool_at("ph2_pimple_remover_on_face.png", 480, 420 + 80)]}),
        ("tweezers", 3, {"gone": {"ph2_face_blackag_mask.png", "ph2_face_dot_mask.png"} | {"pimple%d" % i for i in range(5)},
                         "hints": [(268, 661), (483, 661)], "held_item": "ph2_panel_item_eyeHair_remoevr.png",
                         "tools": [tool_at("ph2_eye_hair_remover_animation_2.png", 440, 500 + 60)]}),
        ("steamer", 4, dict(CLEAN, gone=CLEAN["gone"] - {"ph2_eyeDarkCircle_left.png", "ph2_eyeDarkCircle_right.png"},
                            drops=all_drops[10:30], held_item="ph2_panel_item_Steamer.png", tools=[steam_at(380, 430)])),
        ("cucumbers", 5, dict(CLEAN, gone=CLEAN["gone"] - {"ph2_eyeDarkCircle_left.png", "ph2_eyeDarkCircle_right.png"},
                              closed=True, cucumbers=[(255, 570), (491, 572)])),
        ("glowing", 5, dict(CLEAN)),
    ]


def spa_steps():
    cells, defs = [], {}
    steps = _steps()
    for i, (label, page, st) in enumerate(steps):
        body, d = spa_scene(page, st).svg(squash=F.SQUASH)
        defs.update(d)
        x, y = (i % 5) * 384, (i // 5) * 552
        cells.append('<g transform="translate(%d,%d)"><g transform="scale(0.5)">%s</g>'
                     '<text x="192" y="536" font-family="Noto Sans" font-size="20" text-anchor="middle">%s</text></g>' % (
                         x, y, body, label))
    return doc(5 * 384, 2 * 552, '<rect width="100%" height="100%" fill="#fff"/>' + "".join(cells), "".join(defs.values()))


def spa_pages():
    cells, defs = [], {}
    for p in range(1, 6):
        body, d = spa_scene(p, {}).svg(squash=F.SQUASH)
        defs.update(d)
        cells.append('<svg x="%d" y="%d" width="384" height="150" viewBox="0 724 768 300">%s</svg>' % (
            ((p - 1) % 3) * 384, ((p - 1) // 3) * 150, body))
    return doc(3 * 384, 2 * 150, "".join(cells), "".join(defs.values()))


def spa_face():
    cells, defs = [], {}
    for i, (label, st) in enumerate((("before", {}), ("closed eyes", {"closed": True}), ("after", CLEAN))):
        body, d = spa_scene(1, st).svg(squash=F.SQUASH)
        defs.update(d)
        cells.append('<g transform="translate(%d,0)"><svg width="440" height="520" viewBox="150 140 460 544">%s</svg>'
                     '<text x="220" y="540" font-family="Noto Sans" font-size="20" text-anchor="middle">%s</text></g>' % (
                         i * 440, body, label))
    sal, d = previews_salon.salon_scene(previews_salon.read_layout()).svg()
    defs.update(d)
    cells.append('<g transform="translate(1320,0)"><svg width="440" height="520" viewBox="150 140 460 544">%s</svg>'
                 '<text x="220" y="540" font-family="Noto Sans" font-size="20" text-anchor="middle">salon</text></g>' % sal)
    return doc(1760, 560, '<rect width="100%" height="100%" fill="#fff"/>' + "".join(cells), "".join(defs.values()))


def _box(x, y, w, h, col):
    return '<rect x="%g" y="%g" width="%g" height="%g" fill="none" stroke="%s" stroke-width="2"/>' % (x, H - y - h, w, h, col)


def _dot(x, y, col, r=5):
    return '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="#000" stroke-width="1.5"/>' % (x, H - y, r, col)


def spa_tools():
    """Each tool over the face at a finger point, with the game's points and boxes."""
    cells, defs = [], {}
    fx, fy = 420, 560

    def boxed(name, x, y, sx=1.0, anchor=(0.5, 0.5)):
        w, h = size(name)
        return _box(x - anchor[0] * w * sx, y - anchor[1] * h * sx, w * sx, h * sx, "#ff00ff")

    hc = size("hint-circle.png")
    cu = size("ph2_cucumber_on_face_left.png")
    items = [
        ("mask brush", lambda sc: (sc.put("ph2_face_blackag_mask_brush.png", fx, fy + 60, 1000),
                                   sc.raw(2000, _box(fx, fy + 80, 20, 20, "#00c000") + _dot(fx - 30, fy + 125, "#ff3030")))),
        ("shower", lambda sc: (shower_at(fx, fy)(sc),
                               sc.raw(2000, "".join(_box(fx + dx - cu[0] / 2, fy + dy - cu[1] / 2, cu[0], cu[1], "#2060ff")
                                                    for dx, dy in ((-214, -90), (-314, -230), (-414, -370), (-114, 50)))
                                      + _dot(fx - 50, fy + 160, "#2060ff")))),
        ("steamer", lambda sc: (steam_at(fx, fy)(sc), sc.raw(2000, boxed("ph2_steamer_on_face.png", fx, fy + 80) +
                                                              _dot(fx, fy + 100, "#2060ff")))),
        ("pimple remover", lambda sc: (sc.put("ph2_pimple_remover_on_face.png", fx, fy + 80, 1000),
                                       sc.raw(2000, _box(fx + 20 - hc[0] * 0.05, fy + 180 - hc[1] * 0.05, hc[0] * 0.1, hc[1] * 0.1, "#ff3030")))),
        ("tweezers", lambda sc: (sc.put("ph2_eye_hair_remover_animation_1.png", fx, fy + 60, 1000),
                                 sc.raw(2000, _box(fx + 30 - hc[0] * 0.05, fy + 150 - hc[1] * 0.05, hc[0] * 0.1, hc[1] * 0.1, "#ff3030")))),
        ("towel", lambda sc: (sc.put("ph2_moving_towel.png", fx, fy + 80, 1000, sx=0.5, sy=0.5),
                              sc.raw(2000, boxed("ph2_moving_towel.png", fx, fy + 80, 0.5)))),
        ("cucumber", lambda sc: sc.put("ph2_cucumber_on_face_left.png", fx, fy + 80, 1000)),
    ]
    for i, (label, fn) in enumerate(items):
        sc = spa_scene(1, {"tools": [fn, lambda s: s.raw(3000, _dot(fx, fy, "#ffffff", 7))]})
        body, d = sc.svg(squash=F.SQUASH)
        defs.update(d)
        cells.append('<g transform="translate(%d,%d)"><g transform="scale(0.5)">%s</g>'
                     '<text x="192" y="536" font-family="Noto Sans" font-size="20" text-anchor="middle">%s</text></g>' % (
                         (i % 4) * 384, (i // 4) * 552, body, label))
    return doc(4 * 384, 2 * 552, '<rect width="100%" height="100%" fill="#fff"/>' + "".join(cells), "".join(defs.values()))


SHEETS = {
    "spa_start.png": spa_start,
    "spa_steps.png": spa_steps,
    "spa_pages.png": spa_pages,
    "spa_tools.png": spa_tools,
    "spa_face.png": spa_face,
}
