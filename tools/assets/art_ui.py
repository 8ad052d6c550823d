"""Buttons, the language picker's pop-up, its list cells and scroll bars.

Drawer and panel buttons sit 100 design units apart, so they are 90 wide.
Buttons the game shows at scale (1, 0.8) are drawn taller by 1/0.8; the next
and previous arrows are shown both at (1, 0.8) (phase selection) and at 1.0
(settings panel), so they take the middle stretch 1.12.
"""
import kit
from kit import PAL, Svg, c, shade, g, path, circle, ellipse, rrect
import flags

ICON_STROKE = 'stroke="%s" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"' % kit.OUTLINE


def _white(s):
    return s.lin([(0, "#ffffff"), (1, PAL["cream_deep"])])


def icon_gear(s):
    teeth = []
    for i in range(8):
        teeth.append('<rect x="-10" y="-44" width="20" height="24" rx="5" transform="rotate(%d)"/>' % (i * 45))
    w = _white(s)
    return ['<g fill="%s" %s>%s</g>' % (w, ICON_STROKE.replace('7', '5'), "".join(teeth)),
            circle(0, 0, 30, w, w=5), circle(0, 0, 11, PAL["lilac"], w=4)]


def icon_note(s):
    w = _white(s)
    return [path("M-6,18 L-6,-30 L26,-38 L26,10", fill="none", w=8),
            path("M-6,18 L-6,-30 L26,-38 L26,10", fill="none", outline=False,
                 extra='stroke="#ffffff" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"'),
            ellipse(-16, 20, 13, 10, w, w=5, extra='transform="rotate(-20 -16 20)"'),
            ellipse(16, 12, 13, 10, w, w=5, extra='transform="rotate(-20 16 12)"')]


def icon_speaker(s):
    w = _white(s)
    return [path("M-34,-12 L-18,-12 L2,-30 L2,30 L-18,12 L-34,12 Z", fill=w, w=5)]


def icon_waves():
    return [path("M14,-14 Q22,0 14,14", fill="none", w=6), path("M24,-26 Q38,0 24,26", fill="none", w=6)]


def icon_cross(x=24, y=0, r=12):
    return [path("M%g,%g L%g,%g M%g,%g L%g,%g" % (x - r, y - r, x + r, y + r, x + r, y - r, x - r, y + r),
                 fill="none", outline=False,
                 extra='stroke="#e23a5c" stroke-width="8" stroke-linecap="round"'),
            ]


def icon_slash():
    return [path("M-34,34 L34,-34", fill="none", outline=False,
                 extra='stroke="%s" stroke-width="14" stroke-linecap="round"' % kit.OUTLINE),
            path("M-34,34 L34,-34", fill="none", outline=False,
                 extra='stroke="#e23a5c" stroke-width="7" stroke-linecap="round"')]


def icon_share(s):
    w = _white(s)
    return [path("M-18,0 L18,-20 M-18,0 L18,20", fill="none", w=7),
            path("M-18,0 L18,-20 M-18,0 L18,20", fill="none", outline=False,
                 extra='stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"'),
            circle(-18, 0, 12, w, w=5), circle(18, -20, 12, w, w=5), circle(18, 20, 12, w, w=5)]


def icon_menu(s):
    w = _white(s)
    out = []
    for (x, y) in ((-15, -15), (15, -15), (-15, 15), (15, 15)):
        out.append(rrect(x - 11, y - 11, 22, 22, 6, w, sw=5))
    return out


def icon_arrow(s, direction=1):
    w = _white(s)
    d = "M-26,-10 L4,-10 L4,-28 L32,0 L4,28 L4,10 L-26,10 Z"
    return [g(path(d, fill=w, w=5), "scale(%d,1)" % direction)]


def icon_back(s):
    w = _white(s)
    d = "M-30,-4 L-4,-30 L-4,-16 C22,-16 34,0 30,26 C22,8 10,4 -4,4 L-4,20 Z"
    return [path(d, fill=w, w=5)]


def icon_check(s):
    return [path("M-26,2 L-8,20 L28,-20", fill="none", outline=False,
                 extra='stroke="%s" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"' % kit.OUTLINE),
            path("M-26,2 L-8,20 L28,-20", fill="none", outline=False,
                 extra='stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"')]


def _button(w, h, base, icon, sy=1.0, icon_scale=1.0, dim=False, r=None):
    s = Svg(w, h)
    r = r or min(w, h / sy) / 2.0 - 3
    s.add(kit.button_disc(s, w / 2.0, h / 2.0, r, base=base, sy=sy))
    k = icon_scale * r / 45.0
    s.add(kit.icon_group(icon(s), w / 2.0, h / 2.0, k, sy))
    return s.text()


def _combine(*fns):
    def f(s):
        out = []
        for fn in fns:
            out += fn(s) if fn.__code__.co_argcount else fn()
        return out
    return f


BUTTONS = {
    # name: (width, height, base colour, icon, vertical stretch)
    "btn_settings.png": (90, 90, "lilac", icon_gear, 1.0),
    "btn_sound_on.png": (90, 90, "pink", icon_note, 1.0),
    "btn_sound_off.png": (90, 90, "#b9aed6", _combine(icon_note, icon_slash), 1.0),
    "btn_vocal_on.png": (90, 90, "teal", _combine(icon_speaker, icon_waves), 1.0),
    "btn_vocal_off.png": (90, 90, "#b9aed6", _combine(icon_speaker, lambda: icon_cross(22, 0, 11)), 1.0),
    "btn_serring.png": (90, 90, "gold", icon_share, 1.0),
    "btn_menu.png": (90, 90, "lilac", icon_menu, 1.0),
    "btn_next.png": (90, 90, "pink", lambda s: icon_arrow(s, 1), 1.12),
    "btn_previous.png": (90, 90, "pink", lambda s: icon_arrow(s, -1), 1.12),
    "btn_back.png": (100, 125, "lilac", icon_back, 1.25),
    "btn_done.png": (110, 110, "teal", icon_check, 1.0),
}


# Discs smaller than their picture: the phase selection pulses the back button
# to 1.1 at (65, 970), so its disc keeps 54 / 1.1 / 1.25 of the top edge.
DISC_R = {"btn_back.png": 36}


def button_svg(name):
    w, h, base, icon, sy = BUTTONS[name]
    return _button(w, h, base, icon, sy, r=DISC_R.get(name))


# ------------------------------------------------------------ language picker
def popup_bg_svg():
    """Full-screen dimming veil behind the picker, with a soft moonlit centre."""
    s = Svg(768, 1024)
    veil = s.rad([(0, PAL["night_mid"], 0.55), (1, PAL["night"], 0.82)], cx=0.5, cy=0.5, r=0.75)
    s.add('<rect width="768" height="1024" fill="%s"/>' % veil)
    return s.text()


BOX_W, BOX_H = 640, 660   # drawn lying down: the game turns it by 90 degrees


def popup_box_svg():
    """The picker's frame. Symmetric, so it reads the same after the 90-degree turn.

    On screen (after the turn) it is 660 wide and 640 tall around the
    600 x 524 list, with its corner under the close button at (700, 800).
    """
    w, h = BOX_W, BOX_H
    s = Svg(w, h)
    frame = s.lin([(0, PAL["pink_light"]), (0.5, PAL["pink"]), (1, PAL["pink_deep"])], 0, 0, 1, 1)
    inner = s.lin([(0, PAL["cream"]), (1, PAL["pink_pale"])])
    s.add(rrect(8, 12, w - 16, h - 16, 56, kit.OUTLINE, outline=False, extra='opacity="0.3"'))
    s.add(rrect(6, 6, w - 12, h - 12, 56, frame, sw=5))
    s.add(rrect(30, 30, w - 60, h - 60, 38, inner, sw=4))
    s.add(rrect(16, 16, w - 32, h - 32, 48, "none", outline=False,
                extra='stroke="%s" stroke-width="4" stroke-dasharray="2 12" stroke-linecap="round"' % PAL["gold_light"]))
    for (x, y) in ((20, 20), (w - 20, 20), (20, h - 20), (w - 20, h - 20)):
        s.add(kit.moon_flower(s, x, y, 20, col="lilac_light"))
    return s.text()


def popup_close_svg():
    w, h = 96, 123    # shown at scale (1, 0.78)
    sy = h / 96.0
    s = Svg(w, h)
    s.add(kit.button_disc(s, w / 2.0, h / 2.0, 45, base="pink_deep", sy=sy))
    s.add(kit.icon_group([path("M-16,-16 L16,16 M16,-16 L-16,16", fill="none", outline=False,
                               extra='stroke="%s" stroke-width="18" stroke-linecap="round"' % kit.OUTLINE),
                          path("M-16,-16 L16,16 M16,-16 L-16,16", fill="none", outline=False,
                               extra='stroke="#ffffff" stroke-width="9" stroke-linecap="round"')],
                         w / 2.0, h / 2.0, 1.0, sy))
    return s.text()


CELL_W, CELL_H = 580, 96


def round_box_svg():
    """A list cell. Drawn near-white: the game tints it sky blue (27, 181, 247)."""
    s = Svg(CELL_W, CELL_H)
    body = s.lin([(0, "#ffffff"), (1, "#dfe6ee")])
    s.add(rrect(6, 8, CELL_W - 12, CELL_H - 12, 36, "#5a6a80", outline=False, extra='opacity="0.25"'))
    s.add(rrect(6, 5, CELL_W - 12, CELL_H - 13, 36, body, outline=False,
                extra='stroke="#8fa0b5" stroke-width="3"'))
    s.add(rrect(24, 11, CELL_W - 48, 22, 11, "#ffffff", outline=False, extra='opacity="0.7"'))
    return s.text()


def scrollbar_svg(vertical):
    """11 x 11: a round-capped bar; the game slices it (5, 5, 1, 1)."""
    s = Svg(11, 11)
    s.add(rrect(0.5, 0.5, 10, 10, 5, PAL["pink_deep"], outline=False,
                extra='stroke="#ffffff" stroke-width="1" stroke-opacity="0.9"'))
    s.add(rrect(3, 3, 5, 5, 2.5, "#ffffff", outline=False, extra='opacity="0.35"'))
    return s.text()


def jobs():
    out = [(n, button_svg, (n,)) for n in sorted(BUTTONS)]
    out += [("Complete_PopupBg.png", popup_bg_svg, ()), ("PopUp_Box.png", popup_box_svg, ()),
            ("PopUp_Close.png", popup_close_svg, ()), ("RoundBox.png", round_box_svg, ()),
            ("scrollbar_vertical.png", scrollbar_svg, (True,)),
            ("scrollbar_horizontal.png", scrollbar_svg, (False,))]
    out += [("FlagNo_%d.png" % (n + 1), flags.flag_svg, (n,)) for n in range(55)]
    return out
