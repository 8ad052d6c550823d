#!/usr/bin/env python3
"""Seed corpora for the fuzz targets, made from the game's own files: its
property lists, particle definitions (also with their picture embedded, raw
and compressed), skeleton and atlas, small pictures, the playthrough scripts
and settings files like the ones the game writes."""
import base64
import gzip
import json
import pathlib
import sys
import zlib


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    out = pathlib.Path(sys.argv[1])
    assets = root / "assets"
    corpora = {name: out / name
               for name in ("plist", "particles", "skeleton", "picture", "script", "settings", "session")}
    for d in corpora.values():
        d.mkdir(parents=True, exist_ok=True)

    def put(target, name, data):
        (corpora[target] / name).write_bytes(data if isinstance(data, bytes) else data.encode())

    plists = sorted(assets.glob("*.plist"))
    for p in plists:
        put("plist", p.name, p.read_bytes())
    particles = [p for p in plists if b"maxParticles" in p.read_bytes()]
    small_pngs = sorted((p for p in assets.glob("*.png") if p.stat().st_size < 6000), key=lambda p: p.name)
    for p in particles:
        put("particles", p.name, p.read_bytes())
    if particles and small_pngs:
        text = particles[0].read_text()
        png = small_pngs[0].read_bytes()
        for how, data in (("raw", png), ("gzip", gzip.compress(png, mtime=0)), ("zlib", zlib.compress(png))):
            embedded = "<key>textureImageData</key><string>%s</string>\n</dict>" % base64.b64encode(data).decode()
            put("particles", "embedded_%s.plist" % how, text.replace("</dict>", embedded, 1))
    for p in assets.glob("*.json"):
        put("skeleton", p.name, b"\0" + p.read_bytes())
    for p in assets.glob("*.atlas"):
        put("skeleton", p.name, b"\1" + p.read_bytes())
    for p in small_pngs[:40]:
        put("picture", p.name, p.read_bytes())
    for p in sorted((root / "tests" / "playthroughs").glob("*.txt")):
        put("script", p.name, p.read_bytes())
    for i, values in enumerate(({}, {"IsLocalAppLanguage": True, "MyMultiLanguageID": 13},
                                {"IsLocalAppLanguage": False, "MyMultiLanguageID": 54, "music": 0, "effects": 1})):
        put("settings", "settings%d.json" % i, json.dumps(values, indent=2) + "\n")

    # Sessions: each playthrough's taps, drags and waits as touch events, from
    # the launch and from each screen (0..6) straight away.
    for p in sorted((root / "tests" / "playthroughs").glob("*.txt")):
        events = bytearray()
        for line in p.read_text().splitlines():
            words = line.split()
            if len(words) >= 4 and words[1] in ("tap", "down", "move", "up"):
                op = {"down": 0, "move": 1, "up": 2, "tap": 3}[words[1]]
                x, y = (float(words[2]) + 128) / 4, (float(words[3]) + 128) / 5
                events += bytes([op, max(0, min(255, int(x))), max(0, min(255, int(y))), 0x80 | 8])
            if len(events) > 4000:
                break
        for start in (7, 3, 4, 5, 6):
            put("session", "%s_%d" % (p.stem, start), bytes([start]) + bytes(events))


if __name__ == "__main__":
    main()
