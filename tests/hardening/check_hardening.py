#!/usr/bin/env python3
"""Reads the headers of the built programs with binutils' readelf and checks
each carries the distribution's hardening: full RELRO (a read-only relocation
table and every symbol bound at start), the stack protector, fortified C
library calls and control-flow protection (IBT and shadow stacks)."""
import argparse
import re
import shutil
import subprocess
import sys


def readelf(args, path):
    return subprocess.run(["readelf", "--wide", *args, path], check=True, capture_output=True, text=True).stdout


def problems(path):
    found = []
    if "GNU_RELRO" not in readelf(["--program-headers"], path):
        found.append("no RELRO segment")
    dynamic = readelf(["--dynamic"], path)
    if not re.search(r"\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*\bNOW\b", dynamic):
        found.append("RELRO is partial: symbols are not bound at start (-z now)")
    symbols = readelf(["--dyn-syms"], path)
    if "__stack_chk_fail" not in symbols:
        found.append("no stack protector (-fstack-protector-strong)")
    if not re.search(r"\b__(?!stack_chk)\w+_chk\b", symbols):
        found.append("no fortified library calls (-D_FORTIFY_SOURCE=2)")
    notes = readelf(["--notes"], path)
    if not re.search(r"x86 feature: .*IBT.*SHSTK|x86 feature: .*SHSTK.*IBT", notes):
        found.append("no control-flow protection (-fcf-protection)")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("binaries", nargs="+")
    args = parser.parse_args()
    if not shutil.which("readelf"):
        print("hardening: readelf (binutils) is not installed", file=sys.stderr)
        return 1
    failed = False
    for path in args.binaries:
        found = problems(path)
        for p in found:
            print(f"hardening: {path}: {p}", file=sys.stderr)
        failed = failed or bool(found)
        if not found:
            print(f"hardening: {path}: full RELRO, stack protector, fortified calls, IBT and SHSTK")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
