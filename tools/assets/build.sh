#!/bin/sh
# Regenerate assets/ (and build/asset-previews/) from the generator's sources.
set -e
cd "$(dirname "$0")/../.."
exec python3 tools/assets/generate.py "$@"
