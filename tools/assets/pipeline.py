"""Plumbing shared by every asset job: where files go, SVG -> PNG rendering,
deterministic PNG clean-up, and small helpers around the command-line tools.

Every output is a pure function of the generator's sources: PNGs are stripped
of every ancillary chunk (no timestamps, no text, no colour-profile blobs),
sox always runs in repeatable mode, lame writes no ID3 tag.
"""
import os
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(REPO, "assets")
BUILD = os.path.join(REPO, "build", "asset-work")
PREVIEWS = os.path.join(REPO, "build", "asset-previews")

# Chunks kept in committed PNGs; everything else (tIME, tEXt, gAMA, ...) goes.
_KEEP = {b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND"}
PNG_SIG = b"\x89PNG\r\n\x1a\n"


def asset_path(name):
    return os.path.join(ASSETS, name)


def work_path(*parts):
    p = os.path.join(BUILD, *parts)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def run(cmd, **kw):
    """Run a tool and fail loudly with its stderr."""
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if r.returncode != 0:
        raise RuntimeError("command failed (%d): %s\n%s" % (
            r.returncode, " ".join(cmd), r.stderr.decode("utf-8", "replace")))
    return r.stdout


def png_chunks(data):
    if data[:8] != PNG_SIG:
        raise ValueError("not a PNG")
    pos = 8
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        yield kind, data[pos + 8:pos + 8 + n]
        pos += 12 + n


def strip_png(data):
    """Keep only the chunks that describe pixels; merge IDATs into one."""
    out = [PNG_SIG]
    idat = []
    for kind, body in png_chunks(data):
        if kind == b"IDAT":
            idat.append(body)
            continue
        if kind == b"IEND" and idat:
            out.append(_chunk(b"IDAT", b"".join(idat)))
            idat = []
        if kind in _KEEP:
            out.append(_chunk(kind, body))
    return b"".join(out)


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(
        ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def render_svg(svg_text, out_path, quantize=True, quality="80-100"):
    """Render SVG text to a small, clean PNG at out_path.

    quantize: run pngquant (palette PNG with alpha) when it keeps the quality
    band; otherwise, or when False, keep the full-colour image, optipng'd.
    """
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with tempfile.TemporaryDirectory(dir=_tmp_root()) as tmp:
        src = os.path.join(tmp, "in.svg")
        raw = os.path.join(tmp, "raw.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        run(["rsvg-convert", "-f", "png", "-o", raw, src])
        return finish_png(raw, out_path, quantize, quality)


def finish_png(raw, out_path, quantize=True, quality="80-100"):
    """Make the picture at raw small and clean, at out_path (as render_svg does)."""
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with tempfile.TemporaryDirectory(dir=_tmp_root()) as tmp:
        best = os.path.join(tmp, "raw.png")
        with open(raw, "rb") as f, open(best, "wb") as g:
            g.write(f.read())
        if quantize:
            q = os.path.join(tmp, "q.png")
            r = subprocess.run(["pngquant", "--quality", quality, "--speed", "1",
                                "--strip", "--force", "--output", q, best],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            if r.returncode == 0:
                best = q
        run(["optipng", "-quiet", "-o2", "-strip", "all", best])
        with open(best, "rb") as f:
            data = strip_png(f.read())
    with open(out_path, "wb") as f:
        f.write(data)
    return out_path


def render_svg_raw(svg_text, out_path):
    """Plain render, for intermediates (previews, atlas parts)."""
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    src = out_path + ".svg"
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    run(["rsvg-convert", "-f", "png", "-o", out_path, src])
    return out_path


def _tmp_root():
    d = os.path.join(BUILD, "tmp")
    os.makedirs(d, exist_ok=True)
    return d


def trim_box(png_path):
    """Bounding box (x, y, w, h) of the non-transparent pixels."""
    out = run(["convert", png_path, "-alpha", "extract", "-threshold", "3%",
               "-format", "%@", "info:"]).decode().strip()
    # e.g. "640x120+30+40"
    wh, x, y = out.split("+")
    w, h = wh.split("x")
    return int(x), int(y), int(w), int(h)


def ink_columns(png_path, box):
    """For each pixel column of box (x, y, w, h) in the picture, the first and
    last row (picture rows) holding ink, or None where the column is clear."""
    x, y, w, h = box
    raw = run(["convert", png_path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-alpha", "extract",
               "-threshold", "3%", "-depth", "8", "gray:-"])
    cols = []
    for cx in range(w):
        rows = [r for r in range(h) if raw[r * w + cx]]
        cols.append((y + rows[0], y + rows[-1]) if rows else None)
    return cols


def write_bytes(name, data):
    p = asset_path(name)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "wb") as f:
        f.write(data)
    return p


def write_text(name, text):
    return write_bytes(name, text.encode("utf-8"))
