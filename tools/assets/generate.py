#!/usr/bin/env python3
"""Regenerate every file in assets/ (and the review sheets in build/asset-previews/).

    python3 tools/assets/generate.py [--jobs N] [--no-previews] [--only NAME ...]

The same sources always give byte-identical files.
"""
import argparse
import concurrent.futures as cf
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_cards   # noqa: E402
import art_dressup   # noqa: E402
import art_gate   # noqa: E402
import art_makeup   # noqa: E402
import art_salon   # noqa: E402
import art_share   # noqa: E402
import art_salon_hair   # noqa: E402
import art_salon_tools   # noqa: E402
import art_spa     # noqa: E402
import art_spa_tools   # noqa: E402
import art_title   # noqa: E402
import art_ui      # noqa: E402
import icons       # noqa: E402
import lang        # noqa: E402
import particles   # noqa: E402
import particles_salon   # noqa: E402
import particles_spa   # noqa: E402
import pipeline    # noqa: E402
import skeleton    # noqa: E402
import sound       # noqa: E402
import sound_salon   # noqa: E402
import sound_looks   # noqa: E402
import sound_spa   # noqa: E402
import surrounds   # noqa: E402


def _svg_job(name, fn, args):
    pipeline.render_svg(fn(*args), pipeline.asset_path(name))
    return [name]


def _title_job(name, lid):
    art_title.title_png(lid, pipeline.asset_path(name))
    return [name]


def _call(fn, args):
    return fn(*args)


def all_jobs():
    """(label, callable, args) for every piece of work; each is independent."""
    jobs = []
    for mod in (art_title, art_ui, art_cards, particles, art_salon, art_salon_hair, art_salon_tools,
                art_makeup, art_dressup, art_spa, art_spa_tools, art_gate, art_share):
        for name, fn, args in mod.jobs():
            jobs.append((name, _svg_job, (name, fn, args)))
    for name, lid in art_title.title_jobs():
        jobs.append((name, _title_job, (name, lid)))
    jobs.append(("Moonpetal_Glow skeleton", _call, (skeleton.build, ())))
    jobs.append(("particle plists", _call, (particles.write_plists, ())))
    jobs.append(("language plists", _call, (lang.write_plists, ())))
    jobs.append(("salon particle plists", _call, (particles_salon.write_plists, ())))
    jobs.append(("spa particle plists", _call, (particles_spa.write_plists, ())))
    for name, fn, args in (sound.jobs() + sound_salon.jobs() + sound_looks.jobs() + sound_spa.jobs() + icons.jobs() +
                           surrounds.jobs()):
        jobs.append((name, _call, (fn, args)))
    # slow jobs first so the pool stays busy
    slow = ("MAIN SCREEN.mp3", "Moonpetal_Glow skeleton", "Background.png", "Splash_ipad_Potrait@Normal.png",
            "ph2_character.png")
    jobs.sort(key=lambda j: (j[0] not in slow, slow.index(j[0]) if j[0] in slow else 0))
    return jobs


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--no-previews", action="store_true")
    ap.add_argument("--only", nargs="*", help="labels of the jobs to run (default: all)")
    a = ap.parse_args()
    os.makedirs(pipeline.ASSETS, exist_ok=True)
    t0 = time.time()
    jobs = all_jobs()
    if a.only:
        jobs = [j for j in jobs if j[0] in a.only]
    made = []
    failed = []
    with cf.ProcessPoolExecutor(max_workers=a.jobs) as pool:
        futs = {pool.submit(fn, *args): label for label, fn, args in jobs}
        for f in cf.as_completed(futs):
            try:
                made += f.result()
            except Exception as e:  # report every failure, not just the first
                failed.append((futs[f], e))
    for label, e in failed:
        print("FAILED %s: %s" % (label, e), file=sys.stderr)
    if not failed and (not a.only or sound.LENGTHS in a.only):
        # the table reads the finished sounds, so it comes after the pool
        voices = {args[0] for _, fn, args in sound.jobs() + sound_salon.jobs() + sound_looks.jobs()
                  + sound_spa.jobs() if fn is sound.voice}
        made += sound.write_lengths(voices)
    print("made %d files in %.1f s" % (len(made), time.time() - t0))
    if failed:
        return 1
    if not a.no_previews and not a.only:
        import previews
        previews.make_all(a.jobs)
        print("previews in %s" % pipeline.PREVIEWS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
