#!/usr/bin/env bash
# Builds the game and its Debian package, build/dezuzo_VERSION_ARCH.deb; install that with
# `sudo apt install ./build/dezuzo_*.deb`.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}"
build_preset play
cpack --config "$ROOT/build/CPackConfig.cmake"
