#!/usr/bin/env bash
# Configures and builds into build/ (or $MPG_BUILD_DIR). Extra arguments go to
# CMake. $MPG_BUILD_TARGET builds that one target (and what it needs) only;
# $CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${MPG_BUILD_DIR:-build}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ${MPG_BUILD_TARGET:+--target "$MPG_BUILD_TARGET"}
