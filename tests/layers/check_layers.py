#!/usr/bin/env python3
"""Fails on an include that runs up the floors of the house.

Floors, lowest first: engine, app, toolkit, screens, phases, platform. A file
may include its own floor and the floors below it, never one above. The build
enforces the same with one library a floor; this check names the line.

  check_layers.py --root DIR   checks the tree at DIR
  check_layers.py --self-test  plants upward includes in a small tree and
                               fails unless each one is reported
"""
import argparse
import os
import re
import sys
import tempfile

FLOORS = ["engine", "app", "toolkit", "screens", "phases", "platform"]
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def floor_of(root, path):
    """The floor a path under root belongs to, or None outside the floors."""
    rel = os.path.relpath(os.path.normpath(path), root)
    top = rel.split(os.sep)[0]
    return top if top in FLOORS else None


def included_floor(root, source, name):
    # A quoted include is looked up beside the including file first.
    beside = os.path.join(os.path.dirname(source), name)
    if os.path.isfile(beside):
        return floor_of(root, beside)
    top = os.path.normpath(name).split(os.sep)[0]
    return top if top in FLOORS else None


def upward_includes(root):
    """(problems, files checked): one line per include that runs upward."""
    problems, checked = [], 0
    for floor in FLOORS:
        base = os.path.join(root, floor)
        if not os.path.isdir(base):
            problems.append(f"{floor}/: floor folder missing under {root}")
            continue
        for folder, _, files in os.walk(base):
            for file in sorted(files):
                if not file.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(folder, file)
                checked += 1
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = included_floor(root, path, m.group(1))
                        if target and FLOORS.index(target) > FLOORS.index(floor):
                            rel = os.path.relpath(path, root)
                            problems.append(f"{rel}:{number}: includes {m.group(1)}, "
                                            f"but {floor}/ sits below {target}/")
    return problems, checked


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def self_test():
    # (file, its text, whether the check must report it)
    cases = [
        ("engine/scene/node.h", '#include "engine/base/ref.h"\n', False),
        ("engine/base/ref.h", "#pragma once\n", False),
        ("app/globals.cpp", '#include "engine/scene/node.h"\n', False),
        ("phases/spa/spa.cpp", '#include "screens/panel.h"\n#include "app/globals.h"\n', False),
        ("platform/gl/gl.cpp", '#include "phases/spa/spa.h"\n#include <SDL.h>\n', False),
        ("screens/panel.h", "#pragma once\n", False),
        ("phases/spa/spa.h", "#pragma once\n", False),
        ("app/globals.h", "#pragma once\n", False),
        ("toolkit/setup.cpp", '#include "app/globals.h"\n', False),
        ("app/scenes.cpp", '#include "phases/spa/spa.h"\n', True),
        ("engine/base/log.cpp", '  #  include <platform/gl/gl.h>\n', True),
        ("toolkit/burst.cpp", '#include "../screens/panel.h"\n', True),
        ("screens/title.cpp", '// comment\n#include "screens/panel.h"\n#include "phases/spa/spa.h"\n', True),
    ]
    with tempfile.TemporaryDirectory() as root:
        for rel, text, _ in cases:
            write(root, rel, text)
        problems, _ = upward_includes(root)
    reported = {p.split(":")[0] for p in problems}
    wrong = [f"{rel}: {'not reported' if bad else 'reported'}"
             for rel, _, bad in cases if (rel in reported) != bad]
    extra = reported - {rel for rel, _, _ in cases}
    for line in wrong + sorted(extra):
        print(f"self-test: {line}")
    if wrong or extra:
        print("self-test: the layer check misjudged a planted tree:\n  " + "\n  ".join(problems))
        return 1
    print(f"self-test: all {sum(bad for *_, bad in cases)} planted upward includes reported, nothing else")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", help="the repository to check")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if not args.root:
        parser.error("--root or --self-test is needed")
    problems, checked = upward_includes(os.path.abspath(args.root))
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} include(s) run up the floors ({' <- '.join(FLOORS)})")
        return 1
    if checked == 0:
        print(f"no sources found under {args.root}")
        return 1
    print(f"layers: {checked} files, every include points down ({' <- '.join(FLOORS)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
