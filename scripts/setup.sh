#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and test.
# Safe to run again: only missing packages are installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3 python3-pil
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libgl1-mesa-dri libegl1 libgles2 libgles-dev libegl-dev xvfb xauth
  libpugixml-dev nlohmann-json3-dev libstb-dev libharfbuzz-dev libfreetype-dev zlib1g-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk fonts-liberation2 fonts-comfortaa
  mpg123 openjdk-17-jdk-headless
)
# Extra fonts and tools other parts of the build ask for (one name a line).
if [ -f "$(dirname "$0")/packages.extra" ]; then
  while read -r p; do [ -n "$p" ] && [ "${p#\#}" = "$p" ] && PACKAGES+=("$p"); done < "$(dirname "$0")/packages.extra"
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
