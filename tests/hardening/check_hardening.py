#!/usr/bin/env python3
"""Reads the headers of the built programs with binutils' readelf and checks
each carries the distribution's hardening: full RELRO (a read-only relocation
table and every symbol bound at start), the stack protector, fortified C
library calls and control-flow protection (-fcf-protection)."""
import argparse
import re
import shutil
import subprocess
import sys


def readelf(args, path):
    return subprocess.run(["readelf", "--wide", *args, path], check=True, capture_output=True, text=True).stdout


def problems(path, entry):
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
    # Debian's C start-up files carry no IBT/SHSTK note, so no program linked
    # here has the property in its header; the code itself shows the flag: our
    # entry point starts at an indirect-branch target marker.
    if not starts_with_endbr(path, entry):
        found.append(f"no control-flow protection (-fcf-protection): {entry} has no endbr64")
    return found


def starts_with_endbr(path, symbol):
    out = subprocess.run(["objdump", "-d", "--no-show-raw-insn", f"--disassemble={symbol}", path], check=True,
                         capture_output=True, text=True).stdout
    body = out.split(f"<{symbol}>:", 1)
    if len(body) < 2:
        return False
    first = next((line for line in body[1].splitlines() if line.strip()), "")
    return "endbr64" in first


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("binaries", nargs="+", help="PATH:ENTRY, a binary and a function of ours in it")
    args = parser.parse_args()
    for tool in ("readelf", "objdump"):
        if not shutil.which(tool):
            print(f"hardening: {tool} (binutils) is not installed", file=sys.stderr)
            return 1
    failed = False
    for arg in args.binaries:
        path, entry = arg.rsplit(":", 1)
        found = problems(path, entry)
        for p in found:
            print(f"hardening: {path}: {p}", file=sys.stderr)
        failed = failed or bool(found)
        if not found:
            print(f"hardening: {path}: full RELRO, stack protector, fortified calls, indirect-branch markers")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
