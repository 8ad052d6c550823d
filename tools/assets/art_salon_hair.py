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

EDGE = "#dcd4ce"                # light warm grey where the lock turns away
MID = "#efebe7"                 # its body
SHEEN = "#ffffff"
LINE = "#c4bab3"                # the soft line along its sides
SHADE = "#cbc2bb"               # soft shade along the edges and between turns; tinted it
                                # reads as a deeper shade of the same hair


def _normal(centre, t):
    x2, y2 = centre(min(1.0, t + 0.004))
    x1, y1 = centre(max(0.0, t - 0.004))
    dx, dy = x2 - x1, y2 - y1
    L = math.hypot(dx, dy) or 1.0
    return -dy / L, dx / L


def _ts(n, t0=0.0, t1=1.0, dense_from=0.9):
    """Parameters t0..t1, four times denser near the tip so its round end stays round."""
    out = []
    t = t0
    step = (t1 - t0) / float(n)
    while t < t1:
        out.append(t)
        t += step / 4.0 if t >= dense_from else step
    out.append(t1)
    return out


def _outline(centre, width, n=160):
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


def _line(centre, offset, width, t0=0.04, t1=0.9, n=80):
    """A line running along the lock, `offset` of the half width from the centre."""
    pts = []
    for t in _ts(n, t0, t1, 2.0):
        x, y = centre(t)
        nx, ny = _normal(centre, t)
        w = width(t) / 2.0 * offset
        pts.append((x + nx * w, y + ny * w))
    return "M" + " L".join("%.2f,%.2f" % p for p in pts)


def _taper(t, base, belly, tip, belly_at=0.4, hold=0.0, cap=0.05, full=0.6):
    """Width along the lock: a rounded root, full from belly_at for `hold`, then
    narrowing gently to `tip`, which ends in a round cap over the last `cap`."""
    if t < belly_at:
        u = t / belly_at
        return base + (belly - base) * math.sin(u * math.pi / 2)
    if t < belly_at + hold:
        return belly
    end = 1.0 - cap
    if t < end:
        u = (t - belly_at - hold) / (end - belly_at - hold)
        return tip + (belly - tip) * math.cos(u * math.pi / 2) ** full
    u = min(1.0, (t - end) / cap)
    return tip * math.sqrt(max(0.0, 1.0 - u * u))


def _stroke(col, w, op, blur=None):
    f = ' filter="%s"' % blur if blur else ""
    return ('stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round" '
            'opacity="%g"%s' % (col, w, op, f))


def lock(kind, frame):
    s = Svg(W, H)
    span = ROOT_Y - TIP_Y + 6        # the root end reaches a little below the anchor
    y0 = ROOT_Y + 6
    flutter = frame == 2
    # the round tip's cap covers about half its width along the lock
    cap = lambda tip: (tip / 2.0) / span

    if kind == "straight":
        bend = 5.0 if flutter else 0.0

        def centre(t):
            return (W / 2.0 + bend * t ** 2 - (2.0 * math.sin(t * math.pi * 2) if flutter else 0.0),
                    y0 - span * t)

        def width(t):
            return _taper(t, 40, 47, 15, belly_at=0.2, hold=0.25, cap=cap(15), full=0.55)
    elif kind == "curl":
        ph = math.pi / 2 if flutter else 0.0

        def centre(t):
            amp = 10.5 * (0.55 + 0.45 * min(1.0, t * 3))
            return (W / 2.0 + amp * math.sin(t * math.pi * 2 * 4.5 + ph) * min(1.0, t * 6), y0 - span * t)

        def width(t):
            return _taper(t, 28, 32, 14, belly_at=0.25, cap=cap(14), full=0.5)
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
            return _taper(t, 30, 40, 14, belly_at=0.35, cap=cap(14), full=0.55)

    d = _outline(centre, width)
    inside = s.clip(path(d, fill="#000", outline=False))
    soft = s.blur(2.2)
    softer = s.blur(3.2)
    out = [path(d, fill=MID, outline=False)]
    # the sides turn away from the light: a soft shade just inside them. Only
    # the sides: the round tip stays light, so tips lying over other locks
    # melt into them instead of drawing scales
    for side in (-1, 1):
        out.append(path(_line(centre, side * 1.02, width, 0.0, 0.9), fill="none", outline=False,
                        extra=_stroke(EDGE, 9, 1, soft)))
        out.append(path(_line(centre, side * 1.02, width, 0.0, 0.86), fill="none", outline=False,
                        extra=_stroke(SHADE, 3, 0.55, soft)))
    if kind == "curl":
        # each turn of the ringlet tucks under the next: a soft shade below it
        # and a gleam on its rounded front
        for k in range(9):
            t = (k + 0.75 + (0.25 if flutter else 0)) / 9.0 * 0.93
            x, y = centre(t)
            w = width(t) / 2.0
            out.append(path("M%.2f,%.2f Q%.2f,%.2f %.2f,%.2f" % (x - w, y - 4, x, y + 5, x + w, y - 4),
                            fill="none", outline=False, extra=_stroke(SHADE, 4, 0.7, soft)))
            out.append(path("M%.2f,%.2f Q%.2f,%.2f %.2f,%.2f" % (x - w * 0.5, y - 11, x, y - 7, x + w * 0.5, y - 11),
                            fill="none", outline=False, extra=_stroke(SHEEN, 4, 0.9, soft)))
    else:
        # one soft fall of shade down the lock's shadow side
        out.append(path(_line(centre, 0.5, width, 0.04, 0.93), fill="none", outline=False,
                        extra=_stroke(SHADE, 5, 0.45, softer)))
    # a broad band of sheen down the lit side
    out.append(path(_line(centre, -0.22, width, 0.1, 0.8), fill="none", outline=False,
                    extra=_stroke(SHEEN, 10 if kind != "curl" else 6, 1, softer)))
    # a darker fall towards the root
    shade = s.lin([(0, "#ffffff", 0), (0.75, "#ffffff", 0), (1, SHADE, 0.7)], 0, 0, 0, 1)
    out.append(path(d, fill=shade, outline=False))
    # a fine soft line along each side gives the lock its ribbon edge; it
    # stops short of the tip
    for side in (-1, 1):
        out.append(path(_line(centre, side * 0.97, width, 0.0, 0.88), fill="none", outline=False,
                        extra=_stroke(LINE, 1.6, 0.6)))
    body = g(out, extra='clip-path="%s"' % inside)
    # the root end melts into the hair around it, so many locks read as one
    # head of hair; the tip stays full and round
    mid = s.uid("m")
    fade = s.lin([(0, "#ffffff", 0.9), (0.05, "#ffffff", 1), (0.84, "#ffffff", 1), (0.97, "#ffffff", 0)],
                 0, 0, 0, H, units="userSpaceOnUse")
    s.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                  '<rect width="%d" height="%d" fill="%s"/></mask>' % (mid, W, H, W, H, fade))
    s.add(g(body, extra='mask="url(#%s)"' % mid))
    return s.text()


FILES = {
    "Straight_Hair_1.png": ("straight", 1), "Straight_Hair_2.png": ("straight", 2),
    "Curl_Hair_1.png": ("curl", 1), "Curl_Hair_2.png": ("curl", 2),
    "Soft_Curl_Hair_1.png": ("soft", 1), "Soft_Curl_Hair_2.png": ("soft", 2),
}


def jobs():
    return [(n, lock, k) for n, k in sorted(FILES.items())]
