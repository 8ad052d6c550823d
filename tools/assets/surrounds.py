"""The rooms around each scene: what a window that is not 3:4 shows beside or
above and below the 768 x 1024 design area.

Each surround is its scene's own background as the scene shows it (stretched as
the scene stretches it), bled outwards: mirrored to the left and right, so walls,
curtains and wallpaper go on; above and below drawn on from the edge rows (a
floor, a ceiling or a sky that simply continues). Away from the design
area it softens and dims a little, so the eye stays on the play.

The picture covers 2400 x 1800 design units centred on the design area (from
9:21 portrait to 21:9 landscape) at half resolution: the engine draws it at twice
its size (see Scene::setSurroundPicture).
"""
import os
import tempfile

import art_dressup
import art_makeup
import art_salon
import art_spa_tools
import art_title
import pipeline

W, H = 2400, 1800          # design units covered
DW, DH = 768, 1024         # the design area
SCALE = 0.5                # picture pixels per design unit
EDGE_IN = 3                # picture rows skipped where a background is drawn on from its edge

# surround -> (module, background picture, its height on screen in design units
# (the scene's stretch), how it goes on to the sides). The splash
# is her portrait, not a room: mirrored it would show three of her.
SCENES = {
    "surround_splash.png": (art_title, "Splash_ipad_Potrait@Normal.png", 1024, "edge"),
    "surround_title.png": (art_title, "Background.png", 1024, "mirror"),
    "surround_phases.png": (art_title, "Background.png", 1024 * 1.2, "mirror"),
    "surround_salon.png": (art_salon, "ph1_Background.png", 985 * 1.3 * 0.8, "mirror"),
    "surround_spa.png": (art_spa_tools, "ph2_Bg_ipad.png", 1012 * 1.35 * 0.75, "mirror"),
    "surround_makeup.png": (art_makeup, "Makup_Background.png", 1024, "mirror"),
    "surround_dressup.png": (art_dressup, "Dressup_Background_ipad.png", 1024, "mirror"),
}


def _background_svg(mod, name):
    for job, fn, args in mod.jobs():
        if job == name:
            return fn(*args)
    raise KeyError("%s makes no %s" % (mod.__name__, name))


def _extend(src, dst, w, h, dx, dy, how):
    """The picture src on a w x h canvas with its top-left at (dx, dy), the rest bled."""
    pipeline.run(["convert", src, "-virtual-pixel", "Mirror" if how == "mirror" else "Edge",
                  "-define", "distort:viewport=%dx%d%+d%+d" % (w, h, -dx, -dy), "-distort", "SRT", "0",
                  "+repage", dst])


def make(name):
    mod, picture, shown_h, sides = SCENES[name]
    pw, ph = int(W * SCALE), int(H * SCALE)
    aw, ah = int(DW * SCALE), int(DH * SCALE)
    mx, my = (pw - aw) // 2, (ph - ah) // 2
    with tempfile.TemporaryDirectory(dir=pipeline._tmp_root()) as tmp:
        bg = pipeline.render_svg_raw(_background_svg(mod, picture), os.path.join(tmp, "bg.png"))
        # the design area as the scene shows it, at the surround's resolution
        area = os.path.join(tmp, "area.png")
        pipeline.run(["convert", bg, "-background", "none", "-alpha", "set", "-resize",
                      "%dx%d!" % (aw, round(shown_h * SCALE)), "-gravity", "center", "-extent",
                      "%dx%d" % (aw, ah), "+repage", area])
        # up and down first, then out to the sides; up and down from a few rows in: an outline along the picture's top or bottom
        # row would run on as a dark band
        inner = os.path.join(tmp, "inner.png")
        pipeline.run(["convert", area, "-crop", "%dx%d+0+%d" % (aw, ah - 2 * EDGE_IN, EDGE_IN), "+repage", inner])
        top = os.path.join(tmp, "top.png")
        bottom = os.path.join(tmp, "bottom.png")
        _extend(inner, top, aw, my + ah, 0, my + EDGE_IN, "edge")
        _extend(inner, bottom, aw, ph - my, 0, EDGE_IN, "edge")
        tall = os.path.join(tmp, "tall.png")
        pipeline.run(["convert", "-size", "%dx%d" % (aw, ph), "xc:none", top, "-geometry", "+0+0", "-composite",
                      bottom, "-geometry", "+0%+d" % my, "-composite", tall])
        wide = os.path.join(tmp, "wide.png")
        _extend(tall, wide, pw, ph, mx, 0, sides)
        # softer and a little dimmer the further from the design area
        far = "hypot(max(0,abs(i-%d)-%d),max(0,abs(j-%d)-%d))/%d" % (pw // 2, aw // 2, ph // 2, ah // 2, 260)
        raw = os.path.join(tmp, "raw.png")
        pipeline.run(["convert", wide, "-alpha", "off", "-blur", "0x1.2", "-channel", "RGB", "-fx",
                      "u*(1-0.28*min(1,%s))" % far, "+channel", "-depth", "8", raw])
        pipeline.finish_png(raw, pipeline.asset_path(name))
    return [name]


def jobs():
    return [(name, make, (name,)) for name in SCENES]
