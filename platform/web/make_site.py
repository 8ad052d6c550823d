#!/usr/bin/env python3
"""Lays out the browser build's site: the page, the module, and the game's files
in packs (packs.json beside this file says which file goes where).

Assets go to /assets in the browser's file system. Fonts keep the paths the
game looks them up under: the Latin fonts and each writing system's pack under
/fonts, and every script font cut down to the language names alone under
/fonts-names, so the language picker can name each language before its pack is in.
Fonts are cut down with fontTools to the characters of the game's own texts.
A pack may name an earlier one for "stand-ins": small copies of its soft
pictures (the rooms in a window's margins) that show until it is in.

Beside the files it writes the web app manifest and its icons, the service
worker that keeps the game for offline play (with the list of every file and
a version made from their contents), and a gzip and a brotli copy of every
file that compresses, for static hosts and the test server to send as they are.
"""
import argparse
import fnmatch
import glob
import hashlib
import json
import os
import plistlib
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSET_NAME = re.compile(r'"([^"\\]+\.(?:png|mp3|wav|plist|json|atlas))"')


def game_texts(assets):
    """Every string of the game's property lists, and the language names alone."""
    all_text, names = set(), set()

    def walk(v, into):
        if isinstance(v, str):
            into.update(v)
        elif isinstance(v, dict):
            for k, x in v.items():
                into.update(k)
                walk(x, into)
        elif isinstance(v, list):
            for x in v:
                walk(x, into)

    for p in sorted(glob.glob(os.path.join(assets, "*.plist"))):
        try:
            with open(p, "rb") as f:
                data = plistlib.load(f)
        except Exception as e:  # a damaged list only loses its characters
            print(f"make_site: {os.path.basename(p)}: {e}", file=sys.stderr)
            continue
        walk(data, all_text)
        if os.path.basename(p) == "LanguageName.plist":
            walk(data, names)
    basic = {chr(c) for c in list(range(0x20, 0x7F)) + list(range(0xA0, 0x180)) + list(range(0x2010, 0x2030))}
    return {ord(c) for c in all_text | basic}, {ord(c) for c in names}


def particle_picture(path):
    try:
        with open(path, "rb") as f:
            data = plistlib.load(f)
    except Exception:
        return None
    return data.get("textureFileName") if isinstance(data, dict) else None


def subset_font(src, dst, unicodes):
    from fontTools import subset
    from fontTools.ttLib import TTCollection, TTFont

    opts = subset.Options()
    opts.layout_features = ["*"]  # joining, conjuncts and marks must survive
    opts.name_IDs = ["*"]
    opts.hinting = False
    opts.notdef_outline = True
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    if src.endswith(".ttc"):
        coll = TTCollection(src)
        coll.fonts = coll.fonts[:3]  # Japanese, Korean, Simplified Chinese: the faces the game picks
        for f in coll.fonts:
            s = subset.Subsetter(opts)
            s.populate(unicodes=unicodes)
            s.subset(f)
        coll.save(dst)
    else:
        f = TTFont(src)
        s = subset.Subsetter(opts)
        s.populate(unicodes=unicodes)
        s.subset(f)
        f.save(dst)


def cached_subset(src, dst_rel, unicodes, cache):
    key = hashlib.sha256((src + str(os.path.getsize(src)) + str(sorted(unicodes))).encode()).hexdigest()[:16]
    out = os.path.join(cache, key, dst_rel)
    if not os.path.exists(out):
        subset_font(src, out + ".tmp", unicodes)
        os.replace(out + ".tmp", out)
    return out


# A stand-in's name beside its room's: the game shows it until the room is in.
STAND_IN_PREFIX = "soon_"
STAND_IN_SHRINK = 8


def stand_in(src, cache):
    """A small copy of a soft picture (an eighth of its size, few colours): drawn
    enlarged it looks like the picture seen blurred, for a few kilobytes."""
    from PIL import Image

    with open(src, "rb") as f:
        key = hashlib.sha256(f.read()).hexdigest()[:16]
    out = os.path.join(cache, "stand-ins", key + ".png")
    if not os.path.exists(out):
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with Image.open(src) as im:
            rgb = im.convert("RGB")
            small = rgb.resize((max(1, rgb.width // STAND_IN_SHRINK), max(1, rgb.height // STAND_IN_SHRINK)), Image.BOX)
            small.quantize(128).save(out + ".tmp.png", optimize=True)
        os.replace(out + ".tmp.png", out)
    return out


def write_pack(site, name, entries):
    """entries: (path in the browser, file on disk). Returns the manifest entry."""
    files, offset = [], 0
    with open(os.path.join(site, "packs", name + ".bin"), "wb") as out:
        for target, source in entries:
            with open(source, "rb") as f:
                data = f.read()
            out.write(data)
            files.append([target, offset, len(data)])
            offset += len(data)
    return {"url": f"packs/{name}.bin", "bytes": offset, "files": files}


# What compresses: text, the module and the packs (their pictures and sounds
# are compressed already, their fonts and lists are not).
COMPRESSED = (".html", ".js", ".wasm", ".json", ".webmanifest", ".bin")


def compress(site):
    """file.gz and file.br beside each file that gets smaller, with Debian's gzip and brotli."""
    saved = 0
    for dirpath, _, files in os.walk(site):
        for f in files:
            path = os.path.join(dirpath, f)
            if not f.endswith(COMPRESSED):
                continue
            size = os.path.getsize(path)
            subprocess.run(["gzip", "-9", "-n", "-k", "-f", path], check=True)
            # Quality 11 for what the first screen waits for; 9 is nearly as small and much quicker on big packs.
            q = "9" if size > 4_000_000 else "11"
            subprocess.run(["brotli", "-q", q, "-k", "-f", path], check=True)
            for ext in (".gz", ".br"):
                if os.path.getsize(path + ext) >= size:
                    os.remove(path + ext)  # sent as it is
            if os.path.exists(path + ".br"):
                saved += size - os.path.getsize(path + ".br")
    return saved


def web_app(site, root):
    """The manifest and its icons: the desktop's 192 and 512 px icons and the maskable one."""
    os.makedirs(os.path.join(site, "icons"))
    desktop = os.path.join(root, "platform", "desktop", "install", "icons")
    for n in (192, 512):
        shutil.copy(os.path.join(desktop, f"{n}x{n}", "moonpetal-glow.png"), os.path.join(site, "icons", f"icon-{n}.png"))
    shutil.copy(os.path.join(HERE, "icons", "maskable-512.png"), os.path.join(site, "icons", "maskable-512.png"))
    manifest = {
        "name": "Moonpetal Glow",
        "short_name": "Moonpetal Glow",
        "start_url": "./index.html",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#2a1635",
        "theme_color": "#2a1635",
        "icons": [
            {"src": "icons/icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icons/icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "icons/maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }
    with open(os.path.join(site, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=1)


def service_worker(site):
    """sw.js with every file of the site and a version made from their contents."""
    files, digest = [], hashlib.sha256()
    for dirpath, _, names in os.walk(site):
        for n in names:
            rel = os.path.relpath(os.path.join(dirpath, n), site).replace(os.sep, "/")
            files.append(rel)
    for rel in sorted(files):
        digest.update(rel.encode() + b"\0")
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(os.path.join(HERE, "sw.js")) as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(sorted(files)))
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(text)
    return len(files)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True, help="the game's source tree")
    ap.add_argument("--module", required=True, help="folder with moonpetal-glow.js and .wasm")
    ap.add_argument("--fonts", default="/usr/share/fonts")
    ap.add_argument("--cache", required=True, help="where cut-down fonts are kept between builds")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    with open(os.path.join(HERE, "packs.json")) as f:
        layout = json.load(f)
    assets = os.path.join(a.root, "assets")
    names = sorted(n for n in os.listdir(assets) if os.path.isfile(os.path.join(assets, n)))

    site = a.out
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(os.path.join(site, "packs"))
    for f in ("index.html", "moonpetal_page.js"):
        shutil.copy(os.path.join(HERE, f), site)
    shutil.copy(os.path.join(a.root, "platform", "desktop", "install", "icons", "64x64", "moonpetal-glow.png"),
                os.path.join(site, "icon.png"))
    for f in ("moonpetal-glow.js", "moonpetal-glow.wasm"):
        shutil.copy(os.path.join(a.module, f), site)

    all_chars, name_chars = game_texts(assets)
    claimed, packs = set(), {}
    # The splash picture is the page's own: shown at once, before the module arrives.
    splash = layout.get("splash")
    if splash in names:
        shutil.copy(os.path.join(assets, splash), os.path.join(site, "splash.png"))
        claimed.add(splash)
    # Files the site makes (cut-down fonts, stand-ins) by the pack they go in.
    made_entries = {}
    for pack, rels in layout["fonts"].items():
        if pack == "comment":
            continue
        for rel in rels:
            src = os.path.join(a.fonts, rel)
            if not os.path.exists(src):
                print(f"make_site: font {rel} is not installed; {pack} goes without it", file=sys.stderr)
                continue
            made_entries.setdefault("first" if pack == "latin" else pack, []).append(
                ("/fonts/" + rel, cached_subset(src, rel, all_chars, a.cache)))
            if pack != "latin":
                made_entries.setdefault("picker", []).append(
                    ("/fonts-names/" + rel, cached_subset(src, rel, name_chars, a.cache)))

    # Stand-ins of a pack's pictures go in an earlier pack (its "stand-ins").
    for pack, entry in layout.items():
        if not isinstance(entry, dict) or "stand-ins" not in entry:
            continue
        for n in entry.get("files", []):
            if n not in names:
                print(f"make_site: {n} is not among the assets; no stand-in for it", file=sys.stderr)
                continue
            made_entries.setdefault(entry["stand-ins"], []).append(
                ("/assets/" + STAND_IN_PREFIX + n, stand_in(os.path.join(assets, n), a.cache)))

    for pack in [k for k in layout if k not in ("comment", "fonts", "splash")]:
        patterns = list(layout[pack].get("files", []))
        for pat in layout[pack].get("sources", []):
            for src in sorted(glob.glob(os.path.join(a.root, pat))):
                with open(src, encoding="utf-8", errors="replace") as f:
                    patterns += ASSET_NAME.findall(f.read())
        # "except" leaves names to a later pack (a phase's room, named beside the menus' own).
        left = layout[pack].get("except", [])
        mine = [n for n in names if n not in claimed and any(fnmatch.fnmatchcase(n, p) for p in patterns)
                and not any(fnmatch.fnmatchcase(n, p) for p in left)]
        # A particle definition's picture goes where the definition goes.
        for n in list(mine):
            picture = particle_picture(os.path.join(assets, n)) if n.endswith(".plist") else None
            if picture in names and picture not in claimed and picture not in mine:
                mine.append(picture)
        claimed.update(mine)
        entries = [("/assets/" + n, os.path.join(assets, n)) for n in mine] + made_entries.pop(pack, [])
        packs[pack] = write_pack(site, pack, entries)
    for pack, entries in made_entries.items():
        packs[pack] = write_pack(site, pack, entries)

    module = {"url": "moonpetal-glow.wasm", "bytes": os.path.getsize(os.path.join(site, "moonpetal-glow.wasm"))}
    with open(os.path.join(site, "packs.json"), "w") as f:
        json.dump({"splash": "/assets/" + splash if splash in names else None, "module": module, "packs": packs}, f,
                  separators=(",", ":"))
    for n, p in packs.items():
        print(f"make_site: {n}: {len(p['files'])} files, {p['bytes']} bytes")
    web_app(site, a.root)
    print(f"make_site: offline copy of {service_worker(site)} files")
    print(f"make_site: compressed copies save {compress(site)} bytes")


if __name__ == "__main__":
    main()
