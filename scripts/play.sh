#!/usr/bin/env bash
# Builds DEZuzo and starts it.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}"
build_in build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$ROOT/build/app/dezuzo"
