"""The six lock pictures of the salon's hair: straight, curl and soft curl,
each resting (_1) and fluttering in the dryer's wind (_2).

A lock is drawn light and neutral (white to a very light warm grey) because
the game tints every lock: (236, 188, 147) is her own colour, the bottles
give the rest, and a white picture lets every tint read true. The root is
at the bottom (the game hangs the lock from 5 % above the bottom edge) and
the lock runs up to its tip at the top; the game turns it to hang down.
All six have the same size, so restyling never changes a lock's length.
"""
import math

from kit import Svg, path, g

W, H = 56, 260                  # lock picture size (px = design units)
ROOT_Y = H * 0.95               # where the game's anchor lies
TIP_Y = 4.0

EDGE = "#ddd6d1"                # light warm grey at the lock's edges
MID = "#f3f0ee"
SHEEN = "#ffffff"
LINE = "#c2b7af"                # soft outline; tinted it reads as a darker hair shade
STRAND = "#cdc4be"


def _outline(centre, width, n=90):
    """Closed path around a centreline: centre(t) -> (x, y), width(t), t 0..1 root..tip."""
    left, right = [], []
    for i in range(n + 1):
        t = i / float(n)
        x, y = centre(t)
        x2, y2 = centre(min(1.0, t + 0.01)) if t < 1 else centre(t)
        x1, y1 = centre(max(0.0, t - 0.01))
        dx, dy = x2 - x1, y2 - y1
        L = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / L, dx / L
        w = width(t) / 2.0
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    pts = left + right[::-1]
    return "M" + " L".join("%.2f,%.2f" % p for p in pts) + " Z"


def _line(centre, offset, width, t0=0.04, t1=0.9, n=60):
    """A strand line running along the lock, `offset` of the half width from the centre."""
    pts = []
    for i in range(n + 1):
        t = t0 + (t1 - t0) * i / float(n)
        x, y = centre(t)
        x2, y2 = centre(min(1.0, t + 0.01))
        x1, y1 = centre(max(0.0, t - 0.01))
        dx, dy = x2 - x1, y2 - y1
        L = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / L, dx / L
        w = width(t) / 2.0 * offset
        pts.append((x + nx * w, y + ny * w))
    return "M" + " L".join("%.2f,%.2f" % p for p in pts)


def _taper(t, base, belly, tip=0.0, belly_at=0.4, hold=0.0):
    """Width along the lock: a rounded root, full from belly_at for `hold`, then
    narrowing to a fine tip."""
    if t < belly_at:
        u = t / belly_at
        return base + (belly - base) * math.sin(u * math.pi / 2)
    if t < belly_at + hold:
        return belly
    u = (t - belly_at - hold) / (1 - belly_at - hold)
    return tip + (belly - tip) * math.cos(u * math.pi / 2) ** 0.8


def lock(kind, frame):
    s = Svg(W, H)
    span = ROOT_Y - TIP_Y + 6        # the root end reaches a little below the anchor
    y0 = ROOT_Y + 6
    flutter = frame == 2

    if kind == "straight":
        bend = 5.0 if flutter else 0.0

        def centre(t):
            return (W / 2.0 + bend * t ** 2 - (2.0 * math.sin(t * math.pi * 2) if flutter else 0.0),
                    y0 - span * t)

        def width(t):
            return _taper(t, 40, 48, 2.0, belly_at=0.2, hold=0.25)
    elif kind == "curl":
        ph = math.pi / 2 if flutter else 0.0

        def centre(t):
            amp = 10.5 * (0.55 + 0.45 * min(1.0, t * 3))
            return (W / 2.0 + amp * math.sin(t * math.pi * 2 * 4.5 + ph) * min(1.0, t * 6), y0 - span * t)

        def width(t):
            return _taper(t, 28, 32, 4, belly_at=0.25)
    else:  # soft curl
        ph = 0.7 if flutter else 0.0

        def centre(t):
            amp = 7.5 * min(1.0, t * 2.5)
            x = W / 2.0 + amp * math.sin(t * math.pi * 2 * 1.6 + ph)
            y = y0 - span * t
            if t > 0.86:                       # the tip turns in a little curl
                u = (t - 0.86) / 0.14
                x += 8 * math.sin(u * math.pi * 0.9) * (1 if not flutter else 0.6)
                y += 10 * u * u
            return (x, y)

        def width(t):
            return _taper(t, 30, 40, 3, belly_at=0.35)

    body = s.lin([(0, EDGE), (0.3, MID), (0.5, SHEEN), (0.7, MID), (1, EDGE)], 0, 0, 1, 0)
    d = _outline(centre, width)
    out = [path(d, fill=body, outline=False)]
    # a darker fall towards the root and a bright band of sheen
    shade = s.lin([(0, "#ffffff", 0), (0.75, "#ffffff", 0), (1, "#cfc7c1", 0.8)], 0, 0, 0, 1)
    out.append(path(d, fill=shade, outline=False))
    out.append(path(_line(centre, -0.25, width, 0.12, 0.62), fill="none", outline=False,
                    extra='stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.85"' % SHEEN))
    for off, op in ((-0.55, 0.5), (0.45, 0.5)):
        out.append(path(_line(centre, off, width, 0.05, 0.86), fill="none", outline=False,
                        extra='stroke="%s" stroke-width="1.6" stroke-linecap="round" opacity="%g"' % (STRAND, op)))
    if kind == "curl":
        # the turns of the ringlet
        for k in range(9):
            t = (k + 0.75 + (0.25 if flutter else 0)) / 9.0 * 0.95
            x, y = centre(t)
            w = width(t) / 2.0
            out.append(path("M%.2f,%.2f Q%.2f,%.2f %.2f,%.2f" % (x - w * 0.9, y - 3, x, y + 5, x + w * 0.9, y - 3),
                            fill="none", outline=False,
                            extra='stroke="%s" stroke-width="1.8" stroke-linecap="round" opacity="0.8"' % STRAND))
    out.append(path(d, fill="none", outline=False,
                    extra='stroke="%s" stroke-width="1.5" stroke-linejoin="round"' % LINE))
    # the root end melts into the hair around it and the very tip thins out,
    # so many locks read as one head of hair rather than a pile of leaves
    mid = s.uid("m")
    fade = s.lin([(0, "#ffffff", 0.55), (0.08, "#ffffff", 1), (0.84, "#ffffff", 1), (0.97, "#ffffff", 0)],
                 0, 0, 0, H, units="userSpaceOnUse")
    s.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                  '<rect width="%d" height="%d" fill="%s"/></mask>' % (mid, W, H, W, H, fade))
    s.add(g(out, extra='mask="url(#%s)"' % mid))
    return s.text()


FILES = {
    "Straight_Hair_1.png": ("straight", 1), "Straight_Hair_2.png": ("straight", 2),
    "Curl_Hair_1.png": ("curl", 1), "Curl_Hair_2.png": ("curl", 2),
    "Soft_Curl_Hair_1.png": ("soft", 1), "Soft_Curl_Hair_2.png": ("soft", 2),
}


def jobs():
    return [(n, lock, k) for n, k in sorted(FILES.items())]
