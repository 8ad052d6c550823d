"""Where the face spa's pictures sit, and how they are drawn to fit.

The spa layer is shown squashed to 0.75 of its height around the middle of
the 768 x 1024 area: a layer point (x, y), y up, is seen at screen
(x, 896 - 0.75 y), y down. The princess and everything that lies on her face
is drawn once in screen coordinates and each picture is cut out of that
drawing around the layer point, anchor and scale at which the game puts it,
so the pictures fit together exactly. Tools and effects that move are drawn
in their own frame and stretched 1/0.75 tall.

Her face is the salon's face (art_salon), moved and scaled so that her eyes
fall on the spa's eye points: SALON maps the salon's screen drawing onto the
spa's screen.
"""
from kit import Svg, g
import salon_frame

SQUASH = 0.75
W, H = 768, 1024

# the salon's eye openings (screen) and the spa's eyeball points (layer)
_SALON_EYES = (salon_frame.to_screen(salon_frame.EYE_WHITE_L_AT), salon_frame.to_screen(salon_frame.EYE_WHITE_R_AT))
EYEBALL_L_AT, EYEBALL_R_AT = (261.0, 583.0), (487.0, 585.0)
EYE_BACK_AT = (374.0, 584.0)


def screen_y(layer_y):
    """Screen y (down) of a layer y (up)."""
    return H / 2.0 - (layer_y - H / 2.0) * SQUASH


def to_screen(p):
    return (p[0], screen_y(p[1]))


# both eyes on one screen line, between the two eyeball points
EYE_Y = (screen_y(EYEBALL_L_AT[1]) + screen_y(EYEBALL_R_AT[1])) / 2.0
EYE_L = (EYEBALL_L_AT[0], EYE_Y)
EYE_R = (EYEBALL_R_AT[0], EYE_Y)
K = (EYE_R[0] - EYE_L[0]) / (_SALON_EYES[1][0] - _SALON_EYES[0][0])     # salon -> spa size
_SMID = ((_SALON_EYES[0][0] + _SALON_EYES[1][0]) / 2.0, _SALON_EYES[0][1])
_MID = ((EYE_L[0] + EYE_R[0]) / 2.0, EYE_Y)
SALON = "translate(%g,%g) scale(%g) translate(%g,%g)" % (_MID[0], _MID[1], K, -_SMID[0], -_SMID[1])


def from_salon(p):
    """Spa screen point of a salon screen point."""
    return (_MID[0] + (p[0] - _SMID[0]) * K, _MID[1] + (p[1] - _SMID[1]) * K)


def salon(inner):
    """Salon-screen drawing placed on the spa's screen."""
    return g(inner, SALON)


def cut(w, h, at, inner, scale=(1.0, 1.0), anchor=(0.5, 0.5)):
    """A w x h picture that the game puts with its anchor at layer point `at`
    and at `scale`, holding `inner` (drawn in screen coordinates)."""
    ax, ay = anchor
    sx, sy = scale
    s = Svg(w, h)
    t = "translate(%g,%g) scale(%g,%g) translate(%g,%g)" % (
        ax * w, (1 - ay) * h, 1.0 / sx, 1.0 / (sy * SQUASH), -at[0], -screen_y(at[1]))
    s.add(g(inner(s) if callable(inner) else inner, t))
    return s


def free(w, h, inner, sy=1.0 / SQUASH):
    """A picture drawn in its own frame (0..w, 0..h/sy) and stretched sy tall."""
    s = Svg(w, h)
    s.add(g(inner(s) if callable(inner) else inner, "scale(1,%g)" % sy))
    return s
