#!/usr/bin/env bash
# Builds DEZuzo and measures its start-up time and memory against a bare Qt window, on the
# offscreen platform and on an Xvfb of the benchmark's own. Options go to the benchmark
# (--runs N, --platform offscreen|xcb).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}" xvfb
build_in build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$ROOT/build/bench/dezuzo_bench" "$@"
