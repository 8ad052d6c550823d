#!/usr/bin/env python3
"""Every item the princess can put on must visibly change her figure.

For each picture worn on the figure (the wardrobe's ear rings, necklaces,
bracelets and socks; the make-up table's eye shadows, blushes and lips) this
measures, with a PNG reader of its own (the standard library's zlib only):

  covered   pixels at least half opaque; fewer than MIN_COVERED fails
            (a few pixels on a full-height figure read as nothing);
  contrast  how far the picture, laid over her skin, moves the colour of the
            pixels it touches (mean CIE L*a*b* distance, weighted by opacity);
            below MIN_CONTRAST fails (a colour too close to the skin beneath).
            Blushes are a soft tint by design and are held to coverage only.
  socks     each pair, laid on her figure as the wardrobe lays it (her body,
            then the socks, the shoes she may wear over them, then the dress,
            each picture's middle at its place), must change at least
            MIN_SOCK_SHOWN pixels of the composed figure under every dress,
            barefoot and in low shoes: a floor-length gown must not hide them.

    check_item_visibility.py --root REPO [--report]
"""
import argparse
import os
import struct
import sys
import zlib

SKIN = (0xff, 0xe2, 0xcf)          # her skin, as the style kit draws it
MIN_COVERED = 350
MIN_CONTRAST = 25.0

ITEMS = [("Dressup_ear_ring_ (%d).png", False), ("Dressup_neckleas_ (%d).png", False),
         ("Dressup_breceleat_ (%d).png", False), ("Dressup_sox_ (%d).png", False),
         ("Makup_eye_shasdow_ (%d).png", True), ("Makup_blush_ (%d).png", False), ("Makup_lips_ (%d).png", True)]


def _unfilter(raw, h, stride, bpp):
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ft == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ft == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif ft == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ft == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return rows


def read_png(path):
    """Rows of RGBA pixels (tuples) of an 8-bit RGB(A) or palette PNG, not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, head, palette, alphas = 8, [], None, [], b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alphas = body
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + n
    w, h, depth, colour, _, _, interlace = head
    channels = {2: 3, 3: 1, 6: 4}.get(colour)
    if not channels or interlace or (colour != 3 and depth != 8) or depth not in (1, 2, 4, 8):
        raise ValueError("depth %d, colour type %d, interlace %d not read here" % (depth, colour, interlace))
    stride = (w * channels * depth + 7) // 8
    rows = _unfilter(zlib.decompress(b"".join(idat)), h, stride, max(1, channels * depth // 8))
    out = []
    for line in rows:
        if colour == 6:
            out.append([tuple(line[i:i + 4]) for i in range(0, 4 * w, 4)])
        elif colour == 2:
            out.append([tuple(line[i:i + 3]) + (255,) for i in range(0, 3 * w, 3)])
        else:
            per = 8 // depth
            idx = [(line[x // per] >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1) for x in range(w)]
            out.append([palette[i] + (alphas[i] if i < len(alphas) else 255,) for i in idx])
    return w, h, out


def lab(rgb):
    """CIE L*a*b* (D65) of an sRGB colour: distances in it follow what the eye sees."""
    def linear(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(v) for v in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3.0) if t > 0.008856 else 7.787 * t + 16 / 116.0  # noqa: E731
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def measure(path):
    """(covered pixels, contrast: mean colour distance from her skin, weighted by opacity)."""
    _, _, rows = read_png(path)
    skin = lab(SKIN)
    covered, weight, moved = 0, 0.0, 0.0
    for row in rows:
        for px in row:
            a = px[3]
            if not a:
                continue
            if a >= 128:
                covered += 1
            k = a / 255.0
            over = lab(tuple(px[c] * k + SKIN[c] * (1 - k) for c in range(3)))
            weight += k
            moved += k * sum((over[c] - skin[c]) ** 2 for c in range(3)) ** 0.5
    return covered, (moved / weight if weight else 0.0)


# picture, middle in the wardrobe's character layer (y up); later ones lie above
BODY = ("Dressup_Character.png", (383, 513))
SOCKS = ("Dressup_sox_ (%d).png", (410, 323))
LOW_SHOES = [None, ("Dressup_shoes_ (1).png", (422, 143))]
DRESSES = [("Dressup_dress_ (%s).png" % k, (361, 464)) for k in ["def"] + list(range(1, 11))]
LAYER_H = 1024
MIN_SOCK_SHOWN = 600
SHOWN_DELTA = 12.0                 # L*a*b* distance an eye tells apart at a glance


class Picture:
    def __init__(self, path, middle):
        self.w, self.h, self.rows = read_png(path)
        self.x0 = int(round(middle[0] - self.w / 2.0))
        self.y0 = int(round(LAYER_H - middle[1] - self.h / 2.0))

    def at(self, x, y):
        """Its pixel at layer point (x, y down), transparent outside it."""
        x, y = x - self.x0, y - self.y0
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.rows[y][x]
        return (0, 0, 0, 0)


def _over(under, px):
    k = px[3] / 255.0
    return tuple(px[c] * k + under[c] * (1 - k) for c in range(3))


def _composed(x, y, layers):
    out = (255.0, 255.0, 255.0)     # the room behind her; the same with and without socks
    for pic in layers:
        if pic is not None:
            out = _over(out, pic.at(x, y))
    return out


def sock_shown(body, sock, shoe, dress):
    """Pixels of the composed figure that change when the socks are put on."""
    shown = 0
    for y in range(sock.h):
        for x in range(sock.w):
            if not sock.rows[y][x][3]:
                continue
            lx, ly = x + sock.x0, y + sock.y0
            if dress.at(lx, ly)[3] == 255 or (shoe is not None and shoe.at(lx, ly)[3] == 255):
                continue
            bare = _composed(lx, ly, (body, shoe, dress))
            worn = _composed(lx, ly, (body, sock, shoe, dress))
            if bare != worn and sum((a - b) ** 2 for a, b in zip(lab(bare), lab(worn))) ** 0.5 >= SHOWN_DELTA:
                shown += 1
    return shown


def check_socks(assets, report=False):
    errs = []

    def load(name, middle):
        try:
            return Picture(os.path.join(assets, name), middle)
        except OSError:
            errs.append("%s: missing" % name)
        except (ValueError, zlib.error, struct.error, TypeError) as e:
            errs.append("%s: cannot be read (%s)" % (name, e))
        return None

    body = load(*BODY)
    shoes = [None] + [load(*s) for s in LOW_SHOES if s]
    dresses = [(name, load(name, middle)) for name, middle in DRESSES]
    for k in range(1, 11):
        sock = load(SOCKS[0] % k, SOCKS[1])
        if not (sock and body) or None in shoes[1:]:
            continue
        for dname, dress in dresses:
            if dress is None:
                continue
            for shoe in shoes:
                n = sock_shown(body, sock, shoe, dress)
                if report:
                    print("%-22s under %-26s %-9s shows %5d" % (SOCKS[0] % k, dname,
                                                               "barefoot" if shoe is None else "in shoes", n))
                if n < MIN_SOCK_SHOWN:
                    errs.append("%s: under %s %s changes only %d pixels of her (at least %d)" % (
                        SOCKS[0] % k, dname, "barefoot" if shoe is None else "in low shoes", n, MIN_SOCK_SHOWN))
    return errs


def check(assets, report=False):
    errs = []
    for pattern, on_skin in ITEMS:
        for k in range(1, 11):
            name = pattern % k
            path = os.path.join(assets, name)
            if not os.path.exists(path):
                errs.append("%s: missing" % name)
                continue
            try:
                covered, contrast = measure(path)
            except (ValueError, zlib.error, struct.error, TypeError) as e:
                errs.append("%s: cannot be read (%s)" % (name, e))
                continue
            if report:
                print("%-34s covered %6d  contrast %5.1f" % (name, covered, contrast))
            if covered < MIN_COVERED:
                errs.append("%s: covers only %d pixels on her (at least %d)" % (name, covered, MIN_COVERED))
            if on_skin and contrast < MIN_CONTRAST:
                errs.append("%s: too close to her skin (contrast %.1f, at least %.1f)" % (name, contrast, MIN_CONTRAST))
    return errs + check_socks(assets, report)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", required=True)
    ap.add_argument("--assets", help="assets folder (default: ROOT/assets)")
    ap.add_argument("--report", action="store_true", help="print every picture's figures")
    a = ap.parse_args()
    errs = check(a.assets or os.path.join(a.root, "assets"), a.report)
    for e in errs:
        print("FAIL " + e)
    if not errs:
        print("every worn item shows on her")
    return 1 if errs else 0


if __name__ == "__main__":
    sys.exit(main())
