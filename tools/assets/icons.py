"""The desktop icon: the princess's face on a round night-sky badge, at the
sizes desktops look for (hicolor theme, 16 to 512 pixels), and the browser
page's maskable icon: the badge smaller on a square of night sky, so that a
phone's home screen may cut any shape out of it.

The icons are not game assets: they go to platform/desktop/install/icons/
NxN/moonpetal-glow.png, which `cmake --install` copies into
share/icons/hicolor/NxN/apps/. Her head comes from the style kit, so the
icon is the princess every scene shows.
"""
import os

import kit
import pipeline
from kit import PAL, Svg, g, circle

SIZES = (16, 22, 24, 32, 48, 64, 128, 192, 256, 512)
OUT = os.path.join(pipeline.REPO, "platform", "desktop", "install", "icons")
MASKABLE = os.path.join(pipeline.REPO, "platform", "web", "icons", "maskable-512.png")
# A maskable icon keeps only the circle of 40 % of its size around the centre for sure.
MASKABLE_SCALE = 0.78

# What the badge shows of her head, in head coordinates: from the crown's tip
# (y -124) to a little below her chin (68); her hair and shoulders run off the badge.
HEAD_TOP, HEAD_BOTTOM = -126.0, 92.0


def icon_path(size):
    return os.path.join(OUT, "%dx%d" % (size, size), "moonpetal-glow.png")


def icon_svg(size):
    """The icon drawn on a 512 grid and scaled to `size` pixels."""
    s = Svg(size, size, view=(0, 0, 512, 512))
    sky = s.rad([(0, PAL["night_mid"]), (1, PAL["night"])], cx=0.5, cy=0.4, r=0.65)
    s.add(circle(256, 256, 244, sky, outline=False))
    s.add(circle(256, 256, 222, "none", outline=False,
                 extra='stroke="%s" stroke-width="8" opacity="0.8"' % PAL["gold"]))
    if size >= 48:  # a few stars where there is room for them to read
        for x, y, r in ((112, 150, 12), (398, 170, 10), (92, 330, 8), (420, 342, 9)):
            s.add(kit.sparkle(x, y, r, fill=PAL["gold_light"]))
    # The head fills the badge from 40 below its top to 30 above its bottom.
    k = (512 - 40 - 30) / (HEAD_BOTTOM - HEAD_TOP)
    cy = 40 - HEAD_TOP * k
    inside = s.clip('<circle cx="256" cy="256" r="238"/>')
    # Her whole figure, moved so that her face is at the head's origin: the
    # neck and the dress's shoulders close the badge below her chin.
    her = g(kit.princess_full(s), "translate(%g,%g)" % (-kit.HEAD_CX, -kit.HEAD_CY))
    s.add(g(g(her, "translate(256,%g) scale(%g)" % (cy, k)), extra='clip-path="%s"' % inside))
    s.add(circle(256, 256, 244, "none", w=12))
    return s.text()


def maskable_svg():
    """The 512 px badge scaled into the safe circle, on a square of its own sky."""
    badge = icon_svg(512)
    inner = badge[badge.index(">", badge.index("<svg")) + 1:badge.rindex("</svg>")]
    s = Svg(512, 512)
    s._n = 10000  # the badge brings its own ids
    sky = s.rad([(0, PAL["night_mid"]), (1, PAL["night"])], cx=0.5, cy=0.45, r=0.75)
    s.add('<rect x="0" y="0" width="512" height="512" fill="%s"/>' % sky)
    s.add(g(inner, "translate(256,256) scale(%g) translate(-256,-256)" % MASKABLE_SCALE))
    return s.text()


def _make(size):
    pipeline.render_svg(icon_svg(size), icon_path(size), quantize=size >= 64)
    return [os.path.relpath(icon_path(size), pipeline.REPO)]


def _make_maskable():
    pipeline.render_svg(maskable_svg(), MASKABLE)
    return [os.path.relpath(MASKABLE, pipeline.REPO)]


def jobs():
    """(label, function, arguments) for generate.py's pool."""
    return [("icon %d" % n, _make, (n,)) for n in SIZES] + [("icon maskable", _make_maskable, ())]
