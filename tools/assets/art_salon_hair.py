"""The six lock pictures of the salon's hair: straight, curl and soft curl,
each resting (_1) and fluttering in the dryer's wind (_2).

The game tints every lock: SALON_HAIR_TINT is her own colour, the bottles
give the rest. So a lock is drawn in the colours that, under her tint, show
the princess's hair of the style kit (kit.salon_lock_colour): light near the
root, honey along the body, darker to the tip, a gleam on the lit side, a
soft plum line round it. They are all light and only a little warm, so the
twelve bottle colours still read true on them; the darker parts give every
colour its own shade and outline.

The root is at the bottom (the game hangs the lock from 5 % above the bottom
edge) and the lock runs up to a tapered tip at the top; the game turns it to
hang down. All six have the same size, so restyling never changes a lock's
length. Each lock is a ribbon with a slight S-curve; its root end fades out
so hundreds of them overlapping read as one head of hair.
"""
import math

import kit
from kit import Svg, path, g

W, H = 56, 260                  # lock picture size (px = design units)
ROOT_Y = H * 0.95               # where the game's anchor lies
TIP_Y = 3.0

LIGHT = kit.salon_lock_colour("hair_light")
BODY = kit.salon_lock_colour("hair")
SHADE = kit.salon_lock_colour("hair_shade")
SHEEN = kit.salon_lock_colour("hair_sheen")
LINE = kit.salon_lock_colour("hair_line")


def _normal(centre, t):
    x2, y2 = centre(min(1.0, t + 0.004))
    x1, y1 = centre(max(0.0, t - 0.004))
    dx, dy = x2 - x1, y2 - y1
    L = math.hypot(dx, dy) or 1.0
    return -dy / L, dx / L


def _ts(n, t0=0.0, t1=1.0):
    return [t0 + (t1 - t0) * i / float(n) for i in range(n + 1)]


def _outline(centre, width, n=180):
    """Closed path around a centreline: centre(t) -> (x, y), width(t), t 0..1 root..tip."""
    left, right = [], []
    for t in _ts(n):
        x, y = centre(t)
        nx, ny = _normal(centre, t)
        w = width(t) / 2.0
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    pts = left + right[::-1]
    return "M" + " L".join("%.2f,%.2f" % p for p in pts) + " Z"


def _sides(centre, width, n=180):
    """The lock's edge up one side, round the tip and down the other, left
    open across the root so no line crosses the lock there."""
    return _outline(centre, width, n)[:-2]


def _line(centre, offset, width, t0, t1, n=90):
    """A line running along the lock, `offset` of the half width from the centre."""
    pts = []
    for t in _ts(n, t0, t1):
        x, y = centre(t)
        nx, ny = _normal(centre, t)
        w = width(t) / 2.0 * offset
        pts.append((x + nx * w, y + ny * w))
    return "M" + " L".join("%.2f,%.2f" % p for p in pts)


def _band(centre, width, off0, off1, t0, t1, n=90):
    """A closed band between two offsets along the lock (fractions of the half width)."""
    a, b = [], []
    for t in _ts(n, t0, t1):
        x, y = centre(t)
        nx, ny = _normal(centre, t)
        w = width(t) / 2.0
        a.append((x + nx * w * off0, y + ny * w * off0))
        b.append((x + nx * w * off1, y + ny * w * off1))
    pts = a + b[::-1]
    return "M" + " L".join("%.2f,%.2f" % p for p in pts) + " Z"


def _taper(t, root, belly, belly_at, point=1.2, bend=1.0):
    """Width along the lock: `root` wide at the root, full (`belly`) at
    belly_at, then narrowing to a soft point at the tip."""
    if t < belly_at:
        u = t / belly_at
        return root + (belly - root) * math.sin(u * math.pi / 2)
    u = (t - belly_at) / (1.0 - belly_at)
    return point + (belly - point) * (1.0 - u ** 1.6) ** bend


def _stroke(col, w, op, blur=None):
    f = ' filter="%s"' % blur if blur else ""
    return ('stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round" '
            'opacity="%g"%s' % (col, w, op, f))


def _shape(kind, flutter):
    """The lock's centreline and width, t = 0 at the root to 1 at the tip."""
    span = ROOT_Y - TIP_Y + 6        # the root end reaches a little below the anchor
    y0 = ROOT_Y + 6
    if kind == "straight":
        # a slight S: out to one side over the first half, back over the second
        amp, bend = (5.0, 6.0) if flutter else (3.6, 0.0)
        ph = 0.5 if flutter else 0.0

        def centre(t):
            return (W / 2.0 + amp * math.sin(t * math.pi * 2 + ph) * min(1.0, t * 4) + bend * t * t, y0 - span * t)

        def width(t):
            return _taper(t, 38, 44, 0.22, bend=0.9)
    elif kind == "curl":
        ph = math.pi / 2 if flutter else 0.0

        def centre(t):
            amp = 10.0 * (0.5 + 0.5 * min(1.0, t * 3)) * (1.0 - 0.35 * t)
            return (W / 2.0 + amp * math.sin(t * math.pi * 2 * 4.5 + ph) * min(1.0, t * 6), y0 - span * t)

        def width(t):
            return _taper(t, 30, 33, 0.25, point=3.0, bend=0.7)
    else:  # soft curl: a loose wave whose tip turns in
        ph = 0.8 if flutter else 0.0

        def centre(t):
            amp = 8.0 * min(1.0, t * 2.5)
            x = W / 2.0 + amp * math.sin(t * math.pi * 2 * 1.5 + ph)
            y = y0 - span * t
            if t > 0.84:
                u = (t - 0.84) / 0.16
                x += 9 * math.sin(u * math.pi * 0.9) * (0.6 if flutter else 1.0)
                y += 10 * u * u
            return (x, y)

        def width(t):
            return _taper(t, 32, 40, 0.3, point=1.6, bend=0.8)
    return centre, width


def lock(kind, frame):
    s = Svg(W, H)
    centre, width = _shape(kind, frame == 2)
    d = _outline(centre, width)
    inside = s.clip(path(d, fill="#000", outline=False))
    soft = s.blur(1.6)
    softer = s.blur(2.6)
    # light near the root to darker at the tip, along the picture's height
    along = s.lin([(0, SHADE), (0.22, BODY), (0.62, BODY), (0.86, LIGHT), (1, LIGHT)],
                  0, TIP_Y, 0, ROOT_Y, units="userSpaceOnUse")
    out = [path(d, fill=along, outline=False)]
    # the side turned from the light: a soft shade along it, deepest at the tip
    out.append(path(_band(centre, width, 0.25, 1.1, 0.02, 1.0), fill=SHADE, outline=False,
                    extra='opacity="0.55" filter="%s"' % softer))
    if kind == "curl":
        # each turn of the ringlet tucks under the next: a soft shade below
        # it and a gleam on its rounded front
        for k in range(9):
            t = (k + 0.75 + (0.25 if frame == 2 else 0)) / 9.0 * 0.93
            x, y = centre(t)
            w = width(t) / 2.0
            out.append(path("M%.2f,%.2f Q%.2f,%.2f %.2f,%.2f" % (x - w, y - 4, x, y + 5, x + w, y - 4),
                            fill="none", outline=False, extra=_stroke(SHADE, 4, 0.8, soft)))
            out.append(path("M%.2f,%.2f Q%.2f,%.2f %.2f,%.2f" % (x - w * 0.55, y - 11, x, y - 7, x + w * 0.4, y - 11),
                            fill="none", outline=False, extra=_stroke(SHEEN, 3.6, 0.95, soft)))
    else:
        # fine strands of hair running down the lock
        for off, t0, t1, op in ((-0.45, 0.06, 0.8, 0.35), (0.05, 0.1, 0.9, 0.3), (0.5, 0.05, 0.7, 0.3)):
            out.append(path(_line(centre, off, width, t0, t1), fill="none", outline=False,
                            extra=_stroke(SHADE, 1.1, op)))
        # the gleam on the lit side, a broad soft band and a bright core
        out.append(path(_line(centre, -0.42, width, 0.1, 0.55), fill="none", outline=False,
                        extra=_stroke(SHEEN, 8, 0.9, softer)))
        out.append(path(_line(centre, -0.4, width, 0.14, 0.42), fill="none", outline=False,
                        extra=_stroke(SHEEN, 2.6, 1, None)))
    # a soft rim just inside the edge rounds the lock
    out.append(path(_sides(centre, width), fill="none", outline=False, extra=_stroke(SHADE, 5, 0.7, soft)))
    body = g(out, extra='clip-path="%s"' % inside)
    # the soft outline, the game's plum under her own tint
    rim = path(_sides(centre, width), fill="none", outline=False, extra=_stroke(LINE, 2.0, 0.55, s.blur(0.45)))
    # the root end melts into the hair around it; the tip stays
    mid = s.uid("m")
    fade = s.lin([(0, "#ffffff", 1), (0.8, "#ffffff", 1), (0.88, "#ffffff", 0.8), (0.94, "#ffffff", 0.4),
                  (0.975, "#ffffff", 0)],
                 0, 0, 0, H, units="userSpaceOnUse")
    s.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                  '<rect width="%d" height="%d" fill="%s"/></mask>' % (mid, W, H, W, H, fade))
    s.add(g([body, rim], extra='mask="url(#%s)"' % mid))
    return s.text()


FILES = {
    "Straight_Hair_1.png": ("straight", 1), "Straight_Hair_2.png": ("straight", 2),
    "Curl_Hair_1.png": ("curl", 1), "Curl_Hair_2.png": ("curl", 2),
    "Soft_Curl_Hair_1.png": ("soft", 1), "Soft_Curl_Hair_2.png": ("soft", 2),
}


def jobs():
    return [(n, lock, k) for n, k in sorted(FILES.items())]
