"""The grown-up's gate: numeral keys and the drawer's padlock switch.

The keys carry their numeral in the picture, so the gate needs no text engine
and reads the same in every language. The padlock is drawn closed (gate on)
and open (gate off).
"""
import kit
from kit import PAL, Svg, path, rrect
import art_ui

KEY = 120
NUMERAL_FONT = 'font-family="Noto Sans" font-weight="bold" font-size="76" text-anchor="middle"'


def key_svg(n):
    s = Svg(KEY, KEY)
    s.add(kit.button_disc(s, KEY / 2.0, KEY / 2.0, KEY / 2.0 - 4, base="lilac"))
    x, y = KEY / 2.0, KEY / 2.0 + 27
    s.add('<text x="%g" y="%g" %s fill="none" stroke="%s" stroke-width="12" stroke-linejoin="round">%d</text>'
          % (x, y, NUMERAL_FONT, kit.OUTLINE, n))
    s.add('<text x="%g" y="%g" %s fill="#ffffff">%d</text>' % (x, y, NUMERAL_FONT, n))
    return s.text()


def _padlock(open_):
    def icon(s):
        body = s.lin([(0, "#ffffff"), (1, PAL["cream_deep"])])
        shackle = "M-16,-4 L-16,-20 C-16,-42 16,-42 16,-20 L16,%d" % (-24 if open_ else -4)
        lift = 'transform="translate(0,-10)"' if open_ else ""
        return ['<g %s>%s</g>' % (lift, path(shackle, fill="none", w=9)),
                rrect(-26, -6, 52, 40, 9, body, sw=5),
                path("M0,6 L0,20", fill="none", outline=False,
                     extra='stroke="%s" stroke-width="7" stroke-linecap="round"' % kit.OUTLINE)]
    return icon


def lock_svg(open_):
    return art_ui._button(90, 90, "#b9aed6" if open_ else "teal", _padlock(open_))


def jobs():
    out = [("gate_key_%d.png" % n, key_svg, (n,)) for n in range(1, 10)]
    out += [("btn_gate_on.png", lock_svg, (False,)), ("btn_gate_off.png", lock_svg, (True,))]
    return out
