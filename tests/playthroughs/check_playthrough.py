#!/usr/bin/env python3
"""Plays one automation script from launch in the headless game and checks its trace.

Each NAME.txt has a NAME.expect.json beside it:
  "scenes":       scene names that must each be entered, in this order
  "effects":      sound files that must each be played at least once
  "once":         sound files, written files or host calls that must happen exactly once
  "none_after":   {"sound": S, "kinds": ["effect"]}: nothing of these kinds after S starts
  "screenshots":  files the script writes that must exist and be non-empty
  "dump_state":   [{"file": F, "class": C, "equal": {NAME: VALUE}}]: in the scene dump F the
                  script writes, the node of class C shows these values in its "state"
  "requires":     asset files the script depends on; any missing from the assets folder
                  fails the check at once, named
  "look":         {"dump": FILE, "entries": {"N": K, ...}}: the item store in a dump the
                  script writes holds K in entry N (entries not named hold 0)
  "closing":      {"one_of": [S, ...]}: exactly one of these sounds is played, once,
                  and nothing stops it after it starts (no stop of all, none of its id)
  "dump_shows":   {DUMP: [PICTURE, ...]}: in a scene dump the script writes, each
                  picture is on a node shown with all its parents
Every trace is also checked for its voice lines (lengths from the assets' sound
table): none starts while another is being said, and a stop of all cuts one only
where a closing burst, the button sound of a closing tap or a scene change follows.
  "references":   screenshots the script writes that must look like reference/SHOT: a
                  pixel differs when a channel is more than CHANNEL_TOLERANCE off, and at
                  most DIFFERING_SHARE of the pixels may differ (the software rasterizer
                  rounds a little differently from machine to machine)

--update-references writes the script's screenshots over its references instead
of comparing them (scripts/update_references.sh does it for every script).
"""
import argparse
import json
import os
import plistlib
import subprocess
import sys
import shutil
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pil_import import image_module  # noqa: E402

REFERENCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference")
CHANNEL_TOLERANCE = 16
DIFFERING_SHARE = 0.0005


def find_class(node, name):
    if not node:
        return None
    if node.get("class") == name:
        return node
    for child in node.get("children", []):
        hit = find_class(child, name)
        if hit is not None:
            return hit
    return None


CLOSING_SOUNDS = ("particle 1.mp3", "Other button.mp3")


def voice_faults(events, table):
    """Voice lines said over one another, or cut by a stop of all that does not end
    anything (a tool change, a page change, a touch end)."""
    voice = table.get("voice", {})
    faults = []
    sounding = {}  # id -> (file, start, end)
    for i, e in enumerate(events):
        t, ev = e.get("t", 0), e.get("ev")
        for vid, (f, start, end) in list(sounding.items()):
            if end <= t:
                del sounding[vid]
        if ev == "effect" and e.get("file") in voice:
            if sounding:
                other = next(iter(sounding.values()))
                faults.append(f"{e['file']!r} at {t} starts while {other[0]!r} (from {other[1]}) is said")
            sounding[e["id"]] = (e["file"], t, t + voice[e["file"]])
        elif ev == "effect_stop":
            sounding.pop(e.get("id"), None)
        elif ev == "effect_stop_all":
            if sounding:
                soon = [n for n in events[i + 1:] if n.get("t", 0) <= t + 0.05]
                closing = any((n.get("ev") == "effect" and n.get("file") in CLOSING_SOUNDS) or n.get("ev") == "replace"
                              for n in soon)
                if not closing:
                    for f, start, _ in sounding.values():
                        faults.append(f"{f!r} (from {start}) cut at {t} by a stop of all")
            sounding.clear()
    return faults
def differing_share(shot, reference):
    """The share of pixels of shot that differ from reference, or a reason they cannot be compared."""
    Image = image_module()
    with Image.open(shot) as a, Image.open(reference) as b:
        a, b = a.convert("RGBA"), b.convert("RGBA")
        if a.size != b.size:
            return "%dx%d, the reference is %dx%d" % (a.size + b.size)
        from PIL import ImageChops  # importable once image_module() has found PIL
        # the largest channel difference of each pixel, then those beyond the tolerance
        diff = ImageChops.difference(a, b)
        worst = diff.getchannel(0)
        for c in (1, 2, 3):
            worst = ImageChops.lighter(worst, diff.getchannel(c))
        over = worst.point(lambda v: 255 if v > CHANNEL_TOLERANCE else 0).histogram()[255]
        return over / float(a.size[0] * a.size[1])


def compare_references(expect, work, update, keep):
    failures = []
    for shot in expect.get("references", []):
        path, reference = os.path.join(work, shot), os.path.join(REFERENCES, shot)
        if not os.path.exists(path):
            failures.append(f"screenshot {shot} not written, nothing to compare")
        elif update:
            os.makedirs(REFERENCES, exist_ok=True)
            shutil.copyfile(path, reference)
            print(f"{shot}: reference updated")
        elif not os.path.exists(reference):
            failures.append(f"no reference for {shot} (scripts/update_references.sh writes it)")
        else:
            share = differing_share(path, reference)
            if isinstance(share, str):
                failures.append(f"{shot}: {share}")
                continue
            print(f"{shot}: {100 * share:.3f}% of the pixels differ from its reference "
                  f"(at most {100 * DIFFERING_SHARE:.2f}%)")
            if share > DIFFERING_SHARE:
                failures.append(f"{shot} looks different from reference/{shot}: {100 * share:.2f}% of the "
                                f"pixels differ (kept in {keep})")
                os.makedirs(keep, exist_ok=True)
                shutil.copyfile(path, os.path.join(keep, shot))
    return failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--script", required=True)
    ap.add_argument("--assets", help="assets folder to play with (the game's own by default)")
    ap.add_argument("--size", help="window size WxH to play at (the game's headless default otherwise)")
    ap.add_argument("--update-references", action="store_true",
                    help="write the screenshots named under \"references\" as the new references")
    args = ap.parse_args()

    expect_path = os.path.splitext(args.script)[0] + ".expect.json"
    with open(expect_path) as f:
        expect = json.load(f)

    assets = args.assets or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    missing = [f for f in expect.get("requires", []) if not os.path.exists(os.path.join(assets, f))]
    if missing:
        print(f"FAIL: {len(missing)} asset files the script needs are missing from {assets}: {missing[:5]}")
        return 1

    failures = []
    with tempfile.TemporaryDirectory() as work:
        trace_path = os.path.join(work, "trace.jsonl")
        run = subprocess.run(
            [os.path.abspath(args.game), "--headless", "--seed", "1", "--mute", "--no-share-gate", "--data-dir", os.path.join(work, "data"),
             "--script", os.path.abspath(args.script), "--trace", trace_path]
            + (["--assets", os.path.abspath(args.assets)] if args.assets else [])
            + (["--size", args.size] if args.size else []),
            cwd=work, capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            print(run.stdout[-4000:], run.stderr[-4000:])
            failures.append(f"the game exited with {run.returncode}")
        events = []
        if os.path.exists(trace_path):
            with open(trace_path) as f:
                events = [json.loads(line) for line in f if line.strip()]
        else:
            failures.append("no trace was written")

        table_path = os.path.join(assets, "SoundLengths.plist")
        try:
            with open(table_path, "rb") as f:
                table = plistlib.load(f)
            failures += voice_faults(events, table)
        except (OSError, ValueError, plistlib.InvalidFileException) as e:
            failures.append(f"sound table {table_path} unreadable: {e}")

        entered = [e["name"] for e in events if e.get("ev") == "scene"]
        at = 0
        for name in expect.get("scenes", []):
            try:
                at = entered.index(name, at) + 1
            except ValueError:
                failures.append(f"scene {name} not entered in order (entered: {entered})")
                break

        played = [e["file"] for e in events if e.get("ev") == "effect"]
        for sound in expect.get("effects", []):
            if sound not in played:
                failures.append(f"sound {sound!r} never played")

        def count(what):
            return sum(1 for e in events
                       if (e.get("ev") == "effect" and e.get("file") == what)
                       or (e.get("ev") == "file" and e.get("name") == what)
                       or (e.get("ev") == "host" and e.get("call") == what))

        for what in expect.get("once", []):
            n = count(what)
            if n != 1:
                failures.append(f"{what!r} happened {n} times, not once")

        rule = expect.get("none_after")
        if rule:
            starts = [i for i, e in enumerate(events) if e.get("ev") == "effect" and e.get("file") == rule["sound"]]
            if starts:
                later = [e for e in events[starts[0] + 1:] if e.get("ev") in rule["kinds"]]
                if later:
                    failures.append(f"after {rule['sound']!r}: {later[:3]}")

        # a screenshot unlike its reference is kept beside the game for a look
        keep = os.path.join(os.path.dirname(os.path.abspath(args.game)), "playthrough-differences")
        if args.size and args.size != "768x1024":
            # the references are the design size's own frames; another window shape
            # checks the same trace and the screenshots' presence, not their pixels
            if expect.get("references"):
                print(f"references are frames at 768x1024: not compared at {args.size}")
        else:
            failures += compare_references(expect, work, args.update_references, keep)

        for shot in expect.get("screenshots", []):
            path = os.path.join(work, shot)
            if not os.path.exists(path) or os.path.getsize(path) == 0:
                failures.append(f"screenshot {shot} not written")

        for check in expect.get("dump_state", []):
            path = os.path.join(work, check["file"])
            if not os.path.exists(path):
                failures.append(f"dump {check['file']} not written")
                continue
            with open(path) as f:
                dump = json.load(f)
            found = find_class(dump.get("root"), check["class"])
            if found is None:
                failures.append(f"no {check['class']} in dump {check['file']}")
                continue
            state = found.get("state", {})
            for name, want in check["equal"].items():
                if state.get(name) != want:
                    failures.append(f"{check['class']}.{name} is {state.get(name)!r} in {check['file']}, not {want!r}")
        rule = expect.get("look")
        if rule:
            path = os.path.join(work, rule["dump"])
            try:
                with open(path) as f:
                    look = json.load(f).get("look", [])
                want = [0] * len(look)
                for entry, k in rule["entries"].items():
                    want[int(entry)] = k
                if look != want:
                    failures.append(f"the item store holds {look}, not {want}")
            except (OSError, ValueError) as e:
                failures.append(f"no look in {rule['dump']}: {e}")

        closing = expect.get("closing")
        if closing:
            starts = [i for i, e in enumerate(events)
                      if e.get("ev") == "effect" and e.get("file") in closing["one_of"]]
            if len(starts) != 1:
                failures.append(f"{len(starts)} closing lines played, not one")
            else:
                line = events[starts[0]]
                cut = [e for e in events[starts[0] + 1:] if e.get("ev") == "effect_stop_all"
                       or (e.get("ev") == "effect_stop" and e.get("id") == line.get("id"))]
                if cut:
                    failures.append(f"the closing line {line['file']!r} was cut: {cut[:2]}")

        for dump, pictures in expect.get("dump_shows", {}).items():
            shown = set()

            def walk(node, visible=True):
                visible = visible and node.get("visible", True)
                if visible and node.get("picture"):
                    shown.add(node["picture"])
                for child in node.get("children", []):
                    walk(child, visible)

            try:
                with open(os.path.join(work, dump)) as f:
                    walk(json.load(f)["root"])
            except (OSError, ValueError, KeyError) as e:
                failures.append(f"dump {dump} unreadable: {e}")
                continue
            for picture in pictures:
                if picture not in shown:
                    failures.append(f"{dump}: {picture!r} not on show")

    for f in failures:
        print("FAIL:", f)
    if not failures:
        print(f"{os.path.basename(args.script)}: {len(events)} trace events, all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
