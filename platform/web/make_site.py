#!/usr/bin/env python3
"""Lays out the browser build's site: the page, the module, and the game's files
in packs (packs.json beside this file says which file goes where).

Assets go to /assets in the browser's file system. Fonts keep the paths the
game looks them up under: the Latin fonts and each writing system's pack under
/fonts, and every script font cut down to the language names alone under
/fonts-names, so the language picker can name each language before its pack is in.
Fonts are cut down with fontTools to the characters of the game's own texts.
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
    font_entries = {}
    for pack, rels in layout["fonts"].items():
        if pack == "comment":
            continue
        for rel in rels:
            src = os.path.join(a.fonts, rel)
            if not os.path.exists(src):
                print(f"make_site: font {rel} is not installed; {pack} goes without it", file=sys.stderr)
                continue
            font_entries.setdefault("first" if pack == "latin" else pack, []).append(
                ("/fonts/" + rel, cached_subset(src, rel, all_chars, a.cache)))
            if pack != "latin":
                font_entries.setdefault("menu", []).append(
                    ("/fonts-names/" + rel, cached_subset(src, rel, name_chars, a.cache)))

    for pack in [k for k in layout if k not in ("comment", "fonts", "splash")]:
        patterns = list(layout[pack].get("files", []))
        for pat in layout[pack].get("sources", []):
            for src in sorted(glob.glob(os.path.join(a.root, pat))):
                with open(src, encoding="utf-8", errors="replace") as f:
                    patterns += ASSET_NAME.findall(f.read())
        mine = [n for n in names if n not in claimed and any(fnmatch.fnmatchcase(n, p) for p in patterns)]
        # A particle definition's picture goes where the definition goes.
        for n in list(mine):
            picture = particle_picture(os.path.join(assets, n)) if n.endswith(".plist") else None
            if picture in names and picture not in claimed and picture not in mine:
                mine.append(picture)
        claimed.update(mine)
        entries = [("/assets/" + n, os.path.join(assets, n)) for n in mine] + font_entries.pop(pack, [])
        packs[pack] = write_pack(site, pack, entries)
    for pack, entries in font_entries.items():
        packs[pack] = write_pack(site, pack, entries)

    with open(os.path.join(site, "packs.json"), "w") as f:
        json.dump({"splash": "/assets/" + splash if splash in names else None, "packs": packs}, f, separators=(",", ":"))
    for n, p in packs.items():
        print(f"make_site: {n}: {len(p['files'])} files, {p['bytes']} bytes")


if __name__ == "__main__":
    main()
