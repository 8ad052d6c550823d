#!/usr/bin/env bash
# Builds the game and plays every automation script under tests/playthroughs/,
# writing the screenshots each names under "references" into
# tests/playthroughs/reference/: run it after changing the art on purpose,
# look at the pictures, and commit them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
MPG_BUILD_DIR="${MPG_BUILD_DIR:-build}" MPG_BUILD_TARGET=moonpetal-glow "$here/build.sh"
game="${MPG_BUILD_DIR:-build}/platform/moonpetal-glow"
status=0
for script in tests/playthroughs/*.txt; do
  grep -q '"references"' "${script%.txt}.expect.json" || continue
  python3 tests/playthroughs/check_playthrough.py --game "$game" --script "$script" --update-references || status=1
done
exit $status
