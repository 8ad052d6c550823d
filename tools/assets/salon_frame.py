"""Where the hair salon's pictures sit, and how they are drawn to fit.

The salon layer is shown squashed to 0.8 of its height around the middle of
the 768 x 1024 area, so the princess is drawn once in "screen" coordinates
(x right, y down, as she looks on the finished screen) and every picture of
her is cut out of that drawing, stretched 1/0.8 tall, around the layer point
where the game puts its centre. Put together by the game they give back the
drawing exactly.
"""
from kit import Svg, g

SQUASH = 0.8          # the salon layer's vertical scale
W, H = 768, 1024

# layer positions (y up) of the character's pictures
FACE_AT = (371.09, 587.86)
EYE_WHITE_L_AT = (265.29, 567.98)
EYE_WHITE_R_AT = (482.93, 567.98)
EYEBALL_L_AT = (269.29, 566.90)
EYEBALL_R_AT = (479.91, 565.82)
LIDS_L_AT = (266.27, 574.89)
LIDS_R_AT = (478.93, 573.81)
BODY_AT = (385.03, 46.90)
BROWS_AT = (371.09, 627.84)
LIPS_AT = (378.11, 392.27)
PANEL_AT = (384.0, -44.0)


def screen_y(layer_y):
    """Screen y (down) of a layer y (up)."""
    return H - (H / 2.0 + (layer_y - H / 2.0) * SQUASH)


def to_screen(p):
    return (p[0], screen_y(p[1]))


def layer_y(sy):
    """Layer y (up) of a screen y (down)."""
    return H / 2.0 + ((H - sy) - H / 2.0) / SQUASH


def cut(w, h, at, inner, sq=SQUASH):
    """A w x h picture whose centre the game puts at layer point `at`,
    holding `inner` (drawn in screen coordinates), stretched 1/sq tall."""
    cx, cy = at
    s = Svg(w, h)
    top = H - (cy + h / 2.0)            # layer y-down of the picture's top edge
    t = ("translate(%g,%g) translate(0,%g) scale(1,%g) translate(0,%g)" % (
        -(cx - w / 2.0), -top, H / 2.0, 1.0 / sq, -H / 2.0))
    s.add(g(inner(s) if callable(inner) else inner, t))
    return s


def free(w, h, inner, sy=1.0 / SQUASH):
    """A picture with its own centre, drawn in its own frame (0..w, 0..h/sy)
    and stretched sy tall, for things the game moves about (tools, effects)."""
    s = Svg(w, h)
    s.add(g(inner(s) if callable(inner) else inner, "scale(1,%g)" % sy))
    return s
