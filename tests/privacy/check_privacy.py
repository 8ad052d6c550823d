#!/usr/bin/env python3
"""A playthrough under strace (seccomp-filtered, so only the watched calls
stop the game): it never opens an IP socket (nor connects, binds or sends to
an IP address), and everything it creates, writes, renames or removes lies in
the data folder, the pictures folder or a file it was asked for (the trace,
the script's screenshots and dumps)."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

SYSCALLS = ("socket,connect,bind,sendto,sendmsg,open,openat,creat,rename,renameat,renameat2,link,linkat,"
            "symlink,symlinkat,mkdir,mkdirat,unlink,unlinkat,rmdir,truncate")
IP = re.compile(r"\b(socket|connect|bind|sendto|sendmsg)\(.*\bAF_INET6?\b")
WRITE_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND")
CALL = re.compile(r"^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+|\?)")
STRING = re.compile(r'(?:(-?\d+|AT_FDCWD)(?:<([^>]*)>)?,\s*)?"((?:[^"\\]|\\.)*)"')


def script_outputs(script):
    out = []
    for line in open(script, encoding="utf-8"):
        parts = line.split()
        if len(parts) >= 3 and parts[1] in ("screenshot", "dump"):
            out.append(" ".join(parts[2:]))
    return out


def written_paths(name, args, cwd):
    """Paths the call creates, changes or removes (none for a read-only open)."""
    if name in ("open", "openat"):
        if not WRITE_FLAGS.search(args):
            return []
        strings = STRING.findall(args)[:1]
    elif name in ("rename", "renameat", "renameat2", "link", "linkat"):
        strings = STRING.findall(args)[:2]
    elif name in ("symlink", "symlinkat"):
        strings = STRING.findall(args)[1:2]  # the link made, not its target
    elif name in ("creat", "mkdir", "mkdirat", "unlink", "unlinkat", "rmdir", "truncate"):
        strings = STRING.findall(args)[:1]
    else:
        return []
    paths = []
    for _fd, fd_path, path in strings:
        path = path.encode().decode("unicode_escape").encode("latin-1").decode("utf-8", "replace")
        base = fd_path if fd_path else cwd
        paths.append(os.path.normpath(os.path.join(base, path)))
    return paths


def check(game, script, work):
    cwd = os.path.join(work, "run")
    os.makedirs(cwd)
    data, pictures, trace = os.path.join(cwd, "data"), os.path.join(cwd, "pictures"), os.path.join(cwd, "t.jsonl")
    allowed_dirs = [data, pictures]
    allowed_files = {trace} | {os.path.normpath(os.path.join(cwd, p)) for p in script_outputs(script)}
    log = os.path.join(work, "strace.log")
    env = dict(os.environ, HOME=os.path.join(work, "home"), SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    env.pop("XDG_CACHE_HOME", None)
    env.pop("MESA_SHADER_CACHE_DISABLE", None)
    run = subprocess.run(["strace", "-f", "--seccomp-bpf", "-qq", "-y", "-s", "4096", "-o", log, "-e", "trace=" + SYSCALLS, game,
                          "--headless", "--script", script, "--trace", trace, "--data-dir", data,
                          "--pictures-dir", pictures], cwd=cwd, env=env, capture_output=True, text=True,
                         errors="replace", timeout=1200)
    problems = []
    if run.returncode != 0:
        problems.append("the game ended with status %d: %s" % (run.returncode, run.stderr[-1500:]))
    writes = 0
    for line in open(log, encoding="utf-8", errors="replace"):
        if IP.search(line):
            problems.append("IP networking: " + line.strip())
            continue
        m = CALL.match(line)
        if not m:
            continue
        for p in written_paths(m.group(1), m.group(2), cwd):
            writes += 1
            inside = p in allowed_files or any(p == d or p.startswith(d + os.sep) for d in allowed_dirs)
            if not inside:
                problems.append("writes outside its folders: " + line.strip())
    if writes == 0:
        problems.append("no write was seen at all; is strace tracing the game?")
    return problems, writes


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--script", required=True, action="append")
    a = ap.parse_args()
    if not shutil.which("strace"):
        print("FAIL: strace is not installed (scripts/setup.sh installs it)")
        return 1
    failed = False
    for script in a.script:
        with tempfile.TemporaryDirectory() as work:
            problems, writes = check(os.path.abspath(a.game), os.path.abspath(script), work)
        name = os.path.basename(script)
        print("%s: FAILED" % name if problems else "%s: ok (%d writes, all in their folders)" % (name, writes))
        for p in problems[:40]:
            print("    " + p)
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
