#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmark) and starts it; options go to the game.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}"
build_preset play
exec "$ROOT/build/app/dezuzo" "$@"
