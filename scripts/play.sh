#!/usr/bin/env bash
# Sets up, builds the game (only the game: the tests and benchmarks wait for
# scripts/test.sh) and starts it in a window. Arguments go to the game (for
# example --lang de, --kiosk, or --headless --script FILE --trace FILE).
set -euo pipefail
here="$(dirname "$0")"
"$here/setup.sh"
MPG_BUILD_TARGET=moonpetal-glow "$here/build.sh"
exec "$here/../build/platform/moonpetal-glow" "$@"
