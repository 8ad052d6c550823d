"""Review sheets of the hair salon (build/asset-previews/, never committed):

  salon.png            the salon as the game builds it: wall, princess with
                       her default hair-do (back locks at z 0 behind the face,
                       front locks above in the order the build's dryer blow
                       gives them), the panel's first page and the arrows,
                       the whole layer squashed to 0.8 around the middle
  salon_colours.png    the same princess with the hair tinted by four of
                       the bottles, and with curls
  salon_pages.png      the panel's six pages
  salon_faces.png      her expressions, blink and blown face (cut-outs)
  salon_hair.png       the six lock pictures, white and tinted

Everything is placed from the build's positions, anchors and scales, and
the hair from phases/hair/default_layout.inc as the game reads it.
"""
import math
import os
import re

import kit
import pipeline
from previews import uri, size, doc

H = 1024
HAIR = kit.SALON_HAIR_TINT
STYLE_PIC = {1: "Straight_Hair_1.png", 2: "Curl_Hair_1.png", 3: "Soft_Curl_Hair_1.png"}
BOTTLES = [(26, 159, 202), (6, 68, 185), (65, 0, 112), (76, 231, 41), (255, 240, 205), (255, 0, 0),
           (251, 81, 0), (10, 10, 10), (219, 0, 168), (204, 253, 76), (60, 14, 8), (250, 222, 130)]
# k, page, picture, rest position, shadow rule (dx, divisor)
TOOLS = [
    (1, 1, "Panel_ShampooBottle.png", (113, 150), (0, 2.0)),
    (2, 1, "Panel_Towel.png", (397, 80), (10, 2.2)),
    (3, 1, "Panel_Shower.png", (683, 75), (0, 2.0)),
    (4, 2, "Panel_Hairoil.png", (113, 150), (10, 2.2)),
    (5, 2, "Panel_Comb.png", (370, 125), (10, 2.2)),
    (6, 2, "Panel_Dryer.png", (645, -10), (10, 2.2)),
    (7, 3, "Panel_Scissor.png", (400, 115), (10, 2.2)),
    (8, 3, "Panel_Trimmer.png", (150, 115), (70, 2.2)),
    (9, 4, "Panel_Straightner.png", (417, 140), (70, 2.2)),
    (10, 4, "Panel_Curlytool.png", (175, 125), (70, 2.2)),
    (11, 4, "Panel_SoftCurly.png", (627, 140), (70, 2.2)),
    (12, 3, "ToolRazor.png", (627, 115), (70, 2.2)),
]
FIRST = {1: 1, 2: 4, 3: 8, 4: 10}
LAYOUT = os.path.join(pipeline.REPO, "phases", "hair", "default_layout.inc")
ROW = re.compile(r"\{Layer::(Front|Back), (\d+), ([-\d.]+)f, ([-\d.]+)f, ([-\d.]+)f, ([-\d.]+)f, (\d)\}")


def read_layout(path=LAYOUT):
    layers = {"Front": [], "Back": []}
    with open(path, encoding="utf-8") as f:
        for m in ROW.finditer(f.read()):
            layers[m.group(1)].append((float(m.group(3)), float(m.group(4)), float(m.group(5)),
                                       float(m.group(6)), int(m.group(7))))
    return layers


_IDS = {}


class Scene:
    """Nodes of the salon layer: (z, order, svg); drawn sorted like the engine."""

    def __init__(self):
        self.nodes = []
        self.defs = {}

    def _ref(self, name):
        ref = _IDS.setdefault(name, "p%d" % len(_IDS))      # one id per picture in every sheet
        if name not in self.defs:
            w, h = size(name)
            self.defs[name] = '<image id="%s" xlink:href="%s" width="%d" height="%d"/>' % (ref, uri(name), w, h)
        return ref

    def sprite(self, name, x, y, z, anchor=(0.5, 0.5), sx=1.0, sy=1.0, rot=0.0, tint=None):
        w, h = size(name)
        ref = self._ref(name)
        f = ""
        if tint:
            f = ' filter="url(#t%d_%d_%d)"' % tint
            self.defs["tint%r" % (tint,)] = (
                '<filter id="t%d_%d_%d" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                'values="%g 0 0 0 0 0 %g 0 0 0 0 0 %g 0 0 0 0 0 1 0"/></filter>' % (
                    tint + tuple(v / 255.0 for v in tint)))
        self.nodes.append((z, len(self.nodes),
                           '<use xlink:href="#%s" x="%g" y="%g" transform="translate(%g,%g) rotate(%g) scale(%g,%g)"%s/>' % (
                               ref, -anchor[0] * w, -(1 - anchor[1]) * h, x, H - y, rot, sx, sy, f)))

    def svg(self, squash=0.8):
        body = "".join(s for _, _, s in sorted(self.nodes))
        t = "translate(0,%g) scale(1,%g) translate(0,%g)" % (H / 2.0, squash, -H / 2.0)
        return '<g transform="%s">%s</g>' % (t, body), self.defs


def salon_scene(layers, page=1, tint=HAIR, style=None, face=None):
    sc = Scene()
    sc.sprite("ph1_Background.png", 384, 512, 0, sy=1.3)
    sc.sprite("panel_new.png", 384, -44, 6009)
    face = face or {}
    for name, x, y in (("Character_left_Eye_Back.png", 265.29, 567.98), ("Character_Eye_Back_right.png", 482.93, 567.98),
                       ("Character_Eyeball_L.png", 269.29, 566.90), ("Character_right_Eyeball.png", 479.91, 565.82),
                       ("characetr_face.png", 371.09, 587.86), (face.get("lidL", "eyeani_1_L.png"), 266.27, 574.89),
                       (face.get("lidR", "eyeani_1_R.png"), 478.93, 573.81), ("Character_Body.png", 385.03, 46.90),
                       (face.get("brows", "eyebrow_normal.png"), 371.09, 627.84),
                       (face.get("lips", "Normal_Lips.png"), 378.11, 392.27)):
        sc.sprite(name, x, y, 1)
    if page < 6:
        sc.sprite("HS_Right_Arrow.png", 736, 155, 6012)
    if page > 1:
        sc.sprite("HS_Left_Arrow.png", 30, 155, 6012)
    first = FIRST.get(page)
    for k, pg, name, (x, y), (dx, div) in TOOLS:
        if pg != page:
            continue
        h = size(name)[1]
        if k != first:
            sc.sprite("Panel_Tool_Shadow.png", x + dx, y - h / div, 6009)
        anchor = (0.7, 0.85) if k == 3 else ((0.5, 0.3) if k == first else (0.5, 0.5))
        sc.sprite(name, x, y + (1 if k == first else 0), 6010, anchor=anchor)
    if page >= 5:
        h1 = size("Color_Bottle_Part1.png")[1]
        for n in range(6 * (page - 5) + 1, 6 * (page - 5) + 7):
            x = 93 + 115 * ((n - 1) % 6)
            sel = n == 6 * (page - 5) + 1
            if not sel:
                sc.sprite("Panel_Tool_Shadow.png", x, 120 - h1 / 2.8, 6009, sx=0.75, sy=0.75)
            a = (0.5, 0.3) if sel else (0.5, 0.5)
            y = 121 if sel else 120
            sc.sprite("Color_Bottle_Part2.png", x, y, 6010, anchor=a, sx=0.75, sy=0.75, tint=BOTTLES[n - 1])
            sc.sprite("Color_Bottle_Part1.png", x, y, 6010, anchor=a, sx=0.75, sy=0.75)
    sc.sprite("btn_menu.png", 710, 1100, 1000000)
    # hair: back at z 0, front ordered by the build's blow at (283, 1003)
    for x, y, rot, ln, st in layers["Back"]:
        sc.sprite(STYLE_PIC[style or st], x, y, 0, anchor=(0.5, 0.04), sy=ln, rot=rot, tint=tint)
    for x, y, rot, ln, st in layers["Front"]:
        d = math.hypot(x - 283, y - 1003)
        z = int(1800 - d) if 1800 - d >= 1 else 2
        sc.sprite(STYLE_PIC[style or st], x, y, z, anchor=(0.5, 0.05), sy=ln, rot=rot, tint=tint)
    return sc


def salon():
    body, defs = salon_scene(read_layout()).svg()
    return doc(768, 1024, body, "".join(defs.values()))


def salon_colours():
    layers = read_layout()
    cells, defs = [], {}
    for i, (tint, style) in enumerate(((HAIR, None), (BOTTLES[0], None), (BOTTLES[8], None), (BOTTLES[10], None),
                                       (BOTTLES[11], 2), (BOTTLES[6], 3))):
        body, d = salon_scene(layers, tint=tint, style=style).svg()
        defs.update(d)
        cells.append('<g transform="translate(%d,%d) scale(0.5)">%s</g>' % ((i % 3) * 384, (i // 3) * 512, body))
    return doc(3 * 384, 2 * 512, "".join(cells), "".join(defs.values()))


def salon_pages():
    layers = read_layout()
    cells, defs = [], {}
    for p in range(1, 7):
        body, d = salon_scene(layers, page=p).svg()
        defs.update(d)
        cells.append('<svg x="%d" y="%d" width="384" height="170" viewBox="0 684 768 340">%s</svg>' % (
            ((p - 1) % 3) * 384, ((p - 1) // 3) * 170, body))
    return doc(3 * 384, 2 * 170, "".join(cells), "".join(defs.values()))


def salon_faces():
    layers = read_layout()
    faces = [("normal", {}),
             ("happy", {"brows": "eyebrow_happy.png", "lips": "lips_happy.png"}),
             ("angry", {"brows": "eyebrow_angry.png", "lips": "lips_weird.png"}),
             ("sad", {"brows": "eyebrow_sad.png", "lips": "lips_sad.png"}),
             ("blink", {"lidL": "eyeani_2_L.png", "lidR": "eyeani_2_R.png"}),
             ("blown 1", {"brows": "eyebrow_blow_1.png", "lips": "lips_blow1.png", "lidL": "eyeani_3_L.png",
                          "lidR": "eyeani_3_R.png"}),
             ("blown 2", {"brows": "eyebrow_blow_2.png", "lips": "lips_blow-2.png", "lidL": "eyeani_4_L.png",
                          "lidR": "eyeani_4_R.png"})]
    cells, defs = [], {}
    for i, (label, f) in enumerate(faces):
        body, d = salon_scene(layers, face=f).svg()
        defs.update(d)
        cells.append('<g transform="translate(%d,0)"><svg width="300" height="330" viewBox="170 230 440 480">%s</svg>'
                     '<text x="150" y="350" font-family="Noto Sans" font-size="20" text-anchor="middle">%s</text></g>' % (
                         i * 300, body, label))
    return doc(300 * len(faces), 370, '<rect width="100%" height="100%" fill="#fff"/>' + "".join(cells), "".join(defs.values()))


def salon_hair():
    names = ["Straight_Hair_1.png", "Straight_Hair_2.png", "Curl_Hair_1.png", "Curl_Hair_2.png",
             "Soft_Curl_Hair_1.png", "Soft_Curl_Hair_2.png"]
    sc = Scene()
    for row, tint in enumerate((None, HAIR, BOTTLES[1], BOTTLES[5], BOTTLES[7])):
        for i, n in enumerate(names):
            sc.sprite(n, 40 + i * 64, H - (125 + row * 230), 0, tint=tint)
    body, defs = sc.svg(squash=1.0)
    return doc(6 * 64 + 20, 5 * 230 + 20, '<rect width="100%" height="100%" fill="#e8e0f0"/>' + body,
               "".join(defs.values()))


SHEETS = {
    "salon.png": salon,
    "salon_colours.png": salon_colours,
    "salon_pages.png": salon_pages,
    "salon_faces.png": salon_faces,
    "salon_hair.png": salon_hair,
}
