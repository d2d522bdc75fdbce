#!/usr/bin/env bash
# Builds DEZuzo and runs every test.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

need_packages "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" \
  libgtest-dev python3
build_in build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$ROOT/build" --output-on-failure -j"$(nproc)"

# The start-up and memory benchmark, once, to show that it runs; it never fails on a figure.
"$ROOT/scripts/bench.sh" --runs 3

# The same suite once more under the sanitizers; any report fails the run.
build_in build-sanitize -DCMAKE_BUILD_TYPE=Debug -DDEZUZO_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$ROOT/tests/lsan.supp" \
  ctest --test-dir "$ROOT/build-sanitize" --output-on-failure -j"$(nproc)"
