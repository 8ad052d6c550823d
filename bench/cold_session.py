#!/usr/bin/env python3
"""The whole game in a window with a cold shader cache, against the same run warm.

Plays a script (the whole-game playthrough by default) in real time in a window
(an X window on Xvfb by default, or SDL's offscreen driver), first with an empty Mesa shader cache of its
own (every pipeline the driver builds is built for the first time in the
session), then again on the cache the first run filled, in turn for each round.
Reads the main thread's milliseconds of each drawn frame (the frame's work and
its swap; frames a screenshot or dump of the script reads are left out, as no
child's session takes them) and prints, for each run, the frames over 16.7 ms
other than the launch frame, and the longest frames with the scene they fall in
and how far into it.

    bench/cold_session.py --game build/platform/moonpetal-glow
    bench/cold_session.py --rounds 2 --script tests/playthroughs/salon.txt

On the offscreen driver a frame's swap does not wait for the software
rasterizer, so under load the drawing falls behind the frames: the frame times
look short, and the next picture written onto an atlas page waits for all that
is queued (seconds, on two busy cores). A real window's swap waits for its
frame, as a GPU's does; --driver offscreen shows the other figure.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

FRAME_MS = 1000.0 / 60


def play(game, script, cache, workdir, tag, driver):
    log = os.path.join(workdir, tag + ".frames")
    trace = os.path.join(workdir, tag + ".trace")
    data = os.path.join(workdir, tag + "-data")
    os.makedirs(data, exist_ok=True)
    env = dict(os.environ)
    env.update({
        "SDL_VIDEODRIVER": "x11" if driver == "x11" else "offscreen",
        "SDL_AUDIODRIVER": "dummy",
        "MESA_SHADER_CACHE_DIR": cache,
        "MESA_SHADER_CACHE_DISABLE": "false",
        "MPG_FRAME_LOG": log,
    })
    cmd = [game, "--script", script, "--trace", trace, "--data-dir", data, "--pictures-dir", data]
    if driver == "x11":
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + cmd
    run = subprocess.run(cmd, cwd=workdir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        sys.exit("cold_session: %s ended with %d:\n%s" % (" ".join(cmd), run.returncode, run.stderr[-2000:]))
    frames = []
    with open(log) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            t, work, scripted, swap = (float(x) for x in line.split())
            frames.append((t, work + swap, scripted))
    scenes = []
    with open(trace) as f:
        for line in f:
            ev = json.loads(line)
            if ev.get("ev") == "scene":
                scenes.append((ev["t"], ev.get("name", "")))
    if not frames:
        sys.exit("cold_session: the game drew no frame (%s is empty)" % log)
    return frames, scenes


def sceneAt(scenes, t):
    name, since = "(launch)", 0.0
    for start, n in scenes:
        if start <= t + 1e-6:
            name, since = n, start
    return name, t - since


def report(tag, frames, scenes, top):
    launch = frames[0]
    play = [f for f in frames[1:] if f[2] < 1.0]
    over = [f for f in play if f[1] > FRAME_MS]
    longest = sorted(play, key=lambda f: -f[1])[:top]
    print("%s: launch frame %.1f ms; %d frames played, %d over 16.7 ms (%d left out for the script's screenshots)"
          % (tag, launch[1], len(play), len(over), len(frames) - 1 - len(play)))
    for t, ms, _ in longest:
        name, into = sceneAt(scenes, t)
        print("  %7.1f ms at %7.3f s  %s, %.2f s in" % (ms, t, name, into))
    return len(over), longest[0][1] if longest else 0.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", default=os.path.join(root, "build", "platform", "moonpetal-glow"))
    ap.add_argument("--script", default=os.path.join(root, "tests", "playthroughs", "whole-game.txt"))
    ap.add_argument("--rounds", type=int, default=1)
    ap.add_argument("--top", type=int, default=8)
    ap.add_argument("--driver", choices=("x11", "offscreen"), default="x11")
    a = ap.parse_args()
    if a.driver == "x11" and not shutil.which("xvfb-run"):
        sys.exit("cold_session: xvfb-run is missing (Debian's xvfb, installed by scripts/setup.sh)")
    for path, what in ((a.game, "game"), (a.script, "script")):
        if not os.path.exists(path):
            sys.exit("cold_session: no %s at %s" % (what, path))
    game, script = os.path.abspath(a.game), os.path.abspath(a.script)
    for r in range(a.rounds):
        workdir = tempfile.mkdtemp(prefix="moonpetal-cold-")
        try:
            cache = os.path.join(workdir, "shader-cache")
            os.makedirs(cache)
            cold = play(game, script, cache, workdir, "cold", a.driver)
            warm = play(game, script, cache, workdir, "warm", a.driver)
            print("round %d" % (r + 1))
            overCold, worstCold = report("cold shader cache", *cold, a.top)
            overWarm, worstWarm = report("warm shader cache", *warm, a.top)
            print("longest played frame: cold %.1f ms, warm %.1f ms (%.2fx); over 16.7 ms: cold %d, warm %d"
                  % (worstCold, worstWarm, worstCold / max(worstWarm, 1e-6), overCold, overWarm))
            sys.stdout.flush()
        finally:
            shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
