#!/usr/bin/env python3
"""The monkey over a damaged install: a copy of the assets with every file of
one kind (pictures, sounds, property lists, the skeleton) missing or cut to
half its length. The game must play on (status 0: no crash, every check of
the monkey holding), name each damaged file it asks for in the log, and say
each such line only once however often it asks.

Then the buttons that start something, with their pictures missing: the
title's play button and the phase selection's cards (and arrows) still take
the taps that lead into each phase."""
import argparse
import collections
import concurrent.futures
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

KINDS = {
    "pictures": (".png",),
    "sounds": (".mp3",),
    "property lists": (".plist",),
    "skeleton": (".json", ".atlas"),
}


def damage(assets, kind, how, into):
    shutil.copytree(assets, into)
    hit = []
    for p in sorted(pathlib.Path(into).iterdir()):
        if p.suffix not in KINDS[kind]:
            continue
        hit.append(p.name)
        if how == "missing":
            p.unlink()
        else:
            data = p.read_bytes()
            p.write_bytes(data[: len(data) // 2])
    return hit


def play(game, assets, kind, how, events, seed):
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "assets")
        names = damage(assets, kind, how, copy)
        run = subprocess.run(
            [game, "--headless", "--monkey", str(events), "--seed", str(seed), "--assets", copy,
             "--data-dir", os.path.join(tmp, "data")],
            capture_output=True, text=True, errors="replace", timeout=900)
    problems = []
    if run.returncode != 0:
        problems.append("ended with status %d: %s" % (run.returncode, run.stderr[-2000:]))
    lines = [l for l in run.stderr.splitlines() if l.startswith("[moonpetal]")]
    about = collections.Counter(l for l in lines if any('"%s"' % n in l or " %s" % n in l for n in names))
    for line, n in about.items():
        if n > 1:
            problems.append("logged %d times: %s" % (n, line))
    if how == "missing" and not about:
        problems.append("no missing file was named in the log")
    return "%s %s" % (how, kind), problems, len(about)


# The pictures of the way into the phases, and each phase's scene reached
# through them: (times the next arrow is tapped, scene).
WAY_IN = ["play.png", "btn_next.png", "LevelChar_1.png", "LevelChar_2.png", "LevelChar_3.png", "LevelChar_4.png"]
PHASES = [(0, "HairSalon"), (1, "SpaView"), (2, "makeup_view"), (3, "DreesUp")]


def way_in(game, assets, steps, scene):
    """Plays from launch into one phase with the way in's pictures missing."""
    lines = ["4.5 tap 384 180"] + ["%.1f tap 716 512" % (7.0 + 1.5 * i) for i in range(steps)]
    lines += ["%.1f tap 384 512" % (7.0 + 1.5 * steps), "%.1f quit" % (11.0 + 1.5 * steps)]
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "assets")
        shutil.copytree(assets, copy)
        for n in WAY_IN:
            os.unlink(os.path.join(copy, n))
        script, trace = os.path.join(tmp, "way-in.txt"), os.path.join(tmp, "trace.jsonl")
        pathlib.Path(script).write_text("\n".join(lines) + "\n")
        run = subprocess.run([game, "--headless", "--mute", "--seed", "1", "--assets", copy, "--script", script,
                              "--trace", trace, "--data-dir", os.path.join(tmp, "data")],
                             capture_output=True, text=True, errors="replace", timeout=300)
        events = [json.loads(l) for l in pathlib.Path(trace).read_text().splitlines()] if os.path.exists(trace) else []
    entered = [e["name"] for e in events if e.get("ev") == "scene"]
    problems = []
    if run.returncode != 0:
        problems.append("ended with status %d: %s" % (run.returncode, run.stderr[-2000:]))
    if scene not in entered:
        problems.append("%s never entered (scenes: %s)" % (scene, entered))
    return "no pictures on the way to %s" % scene, problems, len(WAY_IN)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--events", type=int, default=1500)
    ap.add_argument("--seed", type=int, default=19)
    a = ap.parse_args()
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    jobs = [(k, h) for k in KINDS for h in ("missing", "truncated")]
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        futures = [pool.submit(play, a.game, a.assets, k, h, a.events, a.seed) for k, h in jobs]
        futures += [pool.submit(way_in, a.game, a.assets, steps, scene) for steps, scene in PHASES]
        for f in futures:
            name, problems, reported = f.result()
            print("%-34s %s (%d damaged files named)" % (name, "FAILED" if problems else "ok", reported))
            for p in problems:
                print("    " + p)
            failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
