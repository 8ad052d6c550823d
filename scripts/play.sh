#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Arguments go to the game
# (for example --lang de, or --headless --script FILE --trace FILE).
set -euo pipefail
here="$(dirname "$0")"
"$here/setup.sh"
"$here/build.sh"
exec "$here/../build/platform/moonpetal-glow" "$@"
