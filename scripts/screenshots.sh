#!/usr/bin/env bash
# Builds the game and remakes the README's screenshots in docs/ from its real window.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"
build_preset play
/usr/bin/python3 "$ROOT/tools/take_screenshots.py" "$ROOT/build/app/dezuzo" "$ROOT/docs"
