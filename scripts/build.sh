#!/usr/bin/env bash
# Configures and builds into build/ (or $MPG_BUILD_DIR). Extra arguments go to
# CMake. $MPG_BUILD_TARGET builds those targets (and what they need) only, separated by spaces;
# $CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${MPG_BUILD_DIR:-build}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# shellcheck disable=SC2086 # several targets are given separated by spaces
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ${MPG_BUILD_TARGET:+--target $MPG_BUILD_TARGET}
