"""The title screen's princess as a skeleton: "Moonpetal_Glow.json",
"Moonpetal_Glow.atlas" and the atlas page "Moonpetal_Glow.png".

What these files contain, exactly (the title's skeleton player reads this):

Moonpetal_Glow.json  (UTF-8 JSON object)
  "skeleton": {"x", "y", "width", "height"}   bounding box of the setup pose
              in skeleton units (informative only).
  "bones": array, parents before children. Each bone:
      "name" (string), "parent" (string; absent for the one root bone),
      "x", "y" (default 0), "rotation" (degrees, counter-clockwise,
      default 0), "scaleX", "scaleY" (default 1).
      World transform = parent world * T(x, y) * R(rotation) * S(scaleX, scaleY),
      full 2D affine matrices; skeleton space is y up.
  "slots": array in draw order (first is drawn first / at the back). Each:
      "name", "bone", "attachment" (setup attachment name), "color"
      ("RRGGBBAA" hex, always "ffffffff" here).
  "skins": {"animation": {slot name: {attachment name: region}}}; a region is
      {"x", "y", "rotation", "scaleX", "scaleY", "width", "height"}: the
      picture's centre at (x, y) in the bone's space, turned by rotation
      (counter-clockwise), scaled, and width x height units large. The
      attachment name is also the atlas region's name.
  "animations": {"animation": {
      "bones": {bone: {"rotate":    [{"time", "angle"}],   added to the setup rotation
                       "translate": [{"time", "x", "y"}],    added to the setup position
                       "scale":     [{"time", "x", "y"}]}},  multiplies the setup scale
      "slots": {slot: {"attachment": [{"time", "name"}]}}}}  name replaces the
                                                              slot's attachment
      Keys are in time order; values interpolate linearly between keys and
      hold before the first and after the last key. No "curve" is written
      (a player may treat "curve": "stepped" as hold-until-next-key).
      Attachment keys always hold until the next key. The animation lasts
      until its latest key (6.0 s) and the last key of every bone timeline
      equals its first, so it loops seamlessly.

Moonpetal_Glow.atlas  (text, libgdx style; one page)
  a blank line, then the page file name "Moonpetal_Glow.png", then
      size: W,H / format: RGBA8888 / filter: Linear,Linear / repeat: none
  then per region: its name, and indented by two spaces
      rotate: false / xy: X, Y (top-left corner on the page, y down, pixels)
      size: W, H / orig: W, H / offset: 0, 0 / index: -1
  Regions are never rotated or trimmed, so size = orig = the attachment's
  width x height.

Placement: the skeleton origin (0, 0) is far below her feet. The title
screen shows the node at (380, -300) with scale (1, 0.85); the root bone
carries scaleY = 1/0.85, so on screen she has her natural proportions and
one root unit is one design unit: feet at y = 10, crown tip at y ~ 642,
just under the title at (384, 810).
"""
import json
import os

import kit
from kit import Svg, g
import pipeline

ROOT_SY = 1 / 0.85
FEET = 310.0          # feet line in root units above the origin
PAGE = "Moonpetal_Glow.png"
MARGIN = 3            # transparent pixels around each part


def ry(svg_y):
    """Feet-frame SVG y (down) -> root space y (up)."""
    return FEET - svg_y


# bone name, parent, pivot in the feet frame (x, svg y)
BONES = [
    ("root", None, None),
    ("hip", "root", (0, kit.WAIST_Y)),
    ("skirt", "hip", (0, kit.WAIST_Y)),
    ("torso", "hip", (0, kit.WAIST_Y)),
    ("neck", "torso", (0, -410)),
    ("head", "neck", (0, -440)),
    ("hair", "head", (0, kit.HEAD_CY)),
    ("arm_l", "torso", (-kit.SHOULDER[0], kit.SHOULDER[1])),
    ("arm_r_upper", "torso", kit.SHOULDER),
    ("arm_r_fore", "arm_r_upper", kit.ELBOW),
]


def _head(part, **kw):
    return lambda s: g(kit.head_part(s, part, **kw), "translate(%g,%g)" % (kit.HEAD_CX, kit.HEAD_CY))


# slot name, bone, [(attachment name, drawing)], in draw order
SLOTS = [
    ("hair_back", "hair", [("hair_back", _head("hair_back"))]),
    ("shoes", "root", [("shoes", lambda s: kit.body_part(s, "shoes"))]),
    ("skirt", "skirt", [("skirt", lambda s: kit.body_part(s, "skirt"))]),
    ("neck", "neck", [("neck", lambda s: kit.body_part(s, "neck"))]),
    ("torso", "torso", [("torso", lambda s: kit.body_part(s, "torso"))]),
    ("arm_l", "arm_l", [("arm_l", lambda s: kit.arm_part(s, -1, "whole"))]),
    ("arm_r_fore", "arm_r_fore", [("arm_r_fore", lambda s: kit.arm_part(s, 1, "fore"))]),
    ("arm_r_upper", "arm_r_upper", [("arm_r_upper", lambda s: kit.arm_part(s, 1, "upper"))]),
    ("face", "head", [("face", _head("face"))]),
    ("eyes", "head", [("eyes_open", _head("eyes", eyes="open")),
                      ("eyes_closed", _head("eyes", eyes="closed"))]),
    ("mouth", "head", [("mouth", _head("mouth"))]),
    ("hair_front", "head", [("hair_front", _head("hair_front"))]),
    ("crown", "head", [("crown", _head("crown"))]),
]

LOOP = 6.0


def _sway(amp, phase=1):
    return [{"time": 0, "angle": 0}, {"time": 1.5, "angle": amp * phase}, {"time": 3.0, "angle": 0},
            {"time": 4.5, "angle": -amp * phase}, {"time": LOOP, "angle": 0}]


ANIMATION = {
    "bones": {
        "hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1.5, "x": 0, "y": 3},
                              {"time": 3.0, "x": 0, "y": 0}, {"time": 4.5, "x": 0, "y": 3},
                              {"time": LOOP, "x": 0, "y": 0}]},
        "torso": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1.5, "x": 1.01, "y": 1.03},
                            {"time": 3.0, "x": 1, "y": 1}, {"time": 4.5, "x": 1.01, "y": 1.03},
                            {"time": LOOP, "x": 1, "y": 1}]},
        "skirt": {"rotate": _sway(1.8)},
        "hair": {"rotate": _sway(2.4, -1)},
        "head": {"rotate": _sway(2.5)},
        "arm_l": {"rotate": _sway(2.0, -1)},
        "arm_r_upper": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.6, "angle": 0},
                                   {"time": 2.2, "angle": 140}, {"time": 2.5, "angle": 146},
                                   {"time": 2.8, "angle": 138}, {"time": 3.1, "angle": 146},
                                   {"time": 3.4, "angle": 138}, {"time": 3.8, "angle": 140},
                                   {"time": 4.5, "angle": 0}, {"time": LOOP, "angle": 0}]},
        "arm_r_fore": {"rotate": [{"time": 0, "angle": 0}, {"time": 2.2, "angle": 0},
                                  {"time": 2.5, "angle": 28}, {"time": 2.8, "angle": -8},
                                  {"time": 3.1, "angle": 28}, {"time": 3.4, "angle": -8},
                                  {"time": 3.8, "angle": 20}, {"time": 4.5, "angle": 0},
                                  {"time": LOOP, "angle": 0}]},
    },
    "slots": {
        "eyes": {"attachment": [{"time": 0, "name": "eyes_open"}, {"time": 1.2, "name": "eyes_closed"},
                                {"time": 1.36, "name": "eyes_open"}, {"time": 4.8, "name": "eyes_closed"},
                                {"time": 4.96, "name": "eyes_open"}]},
    },
}

PROBE = (-260, -720, 520, 760)   # feet-frame window the parts are measured in


def _measure(name, draw):
    s = Svg(PROBE[2], PROBE[3], view=PROBE)
    s.add(draw(s))
    p = pipeline.work_path("skeleton", "probe_%s.png" % name)
    pipeline.render_svg_raw(s.text(), p)
    x, y, w, h = pipeline.trim_box(p)
    return (PROBE[0] + x - MARGIN, PROBE[1] + y - MARGIN, w + 2 * MARGIN, h + 2 * MARGIN)


def _pack(boxes, width=1024, pad=2):
    """Shelf packing, tallest first. Returns {name: (x, y)}, page height."""
    order = sorted(boxes, key=lambda n: (-boxes[n][3], n))
    pos, x, y, shelf = {}, pad, pad, 0
    for n in order:
        w, h = boxes[n][2], boxes[n][3]
        if x + w + pad > width:
            x, y, shelf = pad, y + shelf + pad, 0
        pos[n] = (x, y)
        x += w + pad
        shelf = max(shelf, h)
    need = y + shelf + pad
    hgt = 64
    while hgt < need:
        hgt *= 2
    return pos, hgt


def build():
    draws = {}
    for slot, bone, atts in SLOTS:
        for att, draw in atts:
            draws[att] = draw
    boxes = {att: _measure(att, d) for att, d in draws.items()}
    pos, page_h = _pack(boxes)
    page_w = 1024
    # the atlas page: every part drawn straight into its packed place
    s = Svg(page_w, page_h)
    for att in sorted(draws):
        bx, by, bw, bh = boxes[att]
        px, py = pos[att]
        clip = s.clip('<rect x="%d" y="%d" width="%d" height="%d"/>' % (px, py, bw, bh))
        s.add('<g clip-path="%s"><g transform="translate(%g,%g)">%s</g></g>' % (
            clip, px - bx, py - by, draws[att](s)))
    pipeline.render_svg(s.text(), pipeline.asset_path(PAGE), quality="85-100")

    # bones, in root space; setup rotations are all 0
    world = {"root": (0.0, 0.0)}
    bones = [{"name": "root", "scaleY": round(ROOT_SY, 6)}]
    for name, parent, pivot in BONES[1:]:
        wx, wy = pivot[0], ry(pivot[1])
        world[name] = (wx, wy)
        px, py = world[parent]
        bones.append({"name": name, "parent": parent, "x": round(wx - px, 3), "y": round(wy - py, 3)})
    slots, skin = [], {}
    minx = miny = 1e9
    maxx = maxy = -1e9
    for slot, bone, atts in SLOTS:
        slots.append({"name": slot, "bone": bone, "attachment": atts[0][0], "color": "ffffffff"})
        bwx, bwy = world[bone]
        skin[slot] = {}
        for att, _ in atts:
            bx, by, bw, bh = boxes[att]
            cx, cy = bx + bw / 2.0, ry(by + bh / 2.0)
            skin[slot][att] = {"x": round(cx - bwx, 3), "y": round(cy - bwy, 3), "rotation": 0,
                               "scaleX": 1, "scaleY": 1, "width": bw, "height": bh}
            if att != "eyes_closed":
                minx, maxx = min(minx, bx), max(maxx, bx + bw)
                miny, maxy = min(miny, ry(by + bh)), max(maxy, ry(by))
    doc = {
        "skeleton": {"x": round(minx, 2), "y": round(miny * ROOT_SY, 2), "width": round(maxx - minx, 2),
                     "height": round((maxy - miny) * ROOT_SY, 2)},
        "bones": bones,
        "slots": slots,
        "skins": {"animation": skin},
        "animations": {"animation": ANIMATION},
    }
    pipeline.write_text("Moonpetal_Glow.json", json.dumps(doc, indent=1, ensure_ascii=False) + "\n")
    lines = ["", PAGE, "size: %d,%d" % (page_w, page_h), "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for att in sorted(draws):
        bx, by, bw, bh = boxes[att]
        px, py = pos[att]
        lines += [att, "  rotate: false", "  xy: %d, %d" % (px, py), "  size: %d, %d" % (bw, bh),
                  "  orig: %d, %d" % (bw, bh), "  offset: 0, 0", "  index: -1"]
    pipeline.write_text("Moonpetal_Glow.atlas", "\n".join(lines) + "\n")
    return ["Moonpetal_Glow.json", "Moonpetal_Glow.atlas", PAGE]
