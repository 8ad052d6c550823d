"""The portrait frame a shared picture of the salon is finished with.

On screen the salon's tool panel covers her below the shoulders; a shared
picture has no panel, so it is framed as a cameo instead: the oval opening
shows her head and shoulders, the frame and the wall around it hide where her
picture ends. Drawn in screen coordinates, 768 x 1024; the game shows it at
the full size of the picture.
"""
import kit
from kit import PAL, Svg, path, ellipse

CX, CY, RX, RY = 372.0, 500.0, 318.0, 420.0


def _ring_d(rx, ry):
    return ("M%g,%g a%g,%g 0 1 0 %g,0 a%g,%g 0 1 0 %g,0 Z"
            % (CX - rx, CY, rx, ry, 2 * rx, rx, ry, -2 * rx))


def frame_svg():
    s = Svg(768, 1024)
    wall = s.lin([(0, PAL["lilac_light"]), (0.6, PAL["pink_pale"]), (1, PAL["pink_light"])])
    s.add('<path fill-rule="evenodd" fill="%s" d="M0,0 L768,0 L768,1024 L0,1024 Z %s"/>'
          % (wall, _ring_d(RX, RY)))
    for i in range(13):
        s.add('<rect x="%d" y="0" width="26" height="1024" fill="#ffffff" opacity="0.16" '
              'clip-path="%s"/>' % (i * 64, s.clip('<path fill-rule="evenodd" d="M0,0 L768,0 L768,1024 L0,1024 Z %s"/>'
                                                   % _ring_d(RX, RY))))
    gold = s.lin([(0, PAL["gold_light"]), (0.5, PAL["gold"]), (1, PAL["gold_deep"])], 0, 0, 1, 1)
    s.add('<path fill-rule="evenodd" fill="%s" stroke="%s" stroke-width="5" d="%s %s"/>'
          % (gold, kit.OUTLINE, _ring_d(RX + 30, RY + 30), _ring_d(RX, RY)))
    s.add(path(_ring_d(RX + 15, RY + 15), fill="none", outline=False,
               extra='stroke="%s" stroke-width="5" stroke-dasharray="2 14" stroke-linecap="round"' % PAL["cream"]))
    # a flower at the top and a bow at the foot, and petals about the wall
    s.add(kit.moon_flower(s, CX, CY - RY - 15, 30, col="pink"))
    for sx in (-1, 1):
        s.add(ellipse(CX + sx * 46, CY + RY + 18, 50, 26, PAL["pink"], w=5,
                      extra='transform="rotate(%d %g %g)"' % (sx * 18, CX + sx * 46, CY + RY + 18)))
        s.add(path("M%g,%g L%g,%g L%g,%g Z" % (CX + sx * 10, CY + RY + 26, CX + sx * 60, CY + RY + 96,
                                               CX + sx * 24, CY + RY + 92), fill=PAL["pink_deep"], w=4))
    s.add(ellipse(CX, CY + RY + 18, 20, 20, PAL["pink_light"], w=5))
    for i, (x, y) in enumerate(((40, 90), (720, 120), (34, 980), (730, 960), (30, 520), (740, 500),
                                (110, 40), (640, 40))):
        s.add(kit.moon_flower(s, x, y, 18, col="pink_light" if i % 2 else "lilac_light", rot=-90 + i * 17))
    return s.text()


def jobs():
    return [("HS_Share_Frame.png", frame_svg, ())]
