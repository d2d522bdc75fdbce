#!/usr/bin/env bash
# Builds DEZuzo and runs every test, then the same suite once more under the sanitizers.
#   scripts/test.sh        with the normal and sanitize presets (folders build, build-sanitize)
#   scripts/test.sh --ci   with the ci and ci-sanitize presets: warnings are errors
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

case "${1:-}" in
  "") normal=normal sanitize=sanitize ;;
  --ci) normal=ci sanitize=ci-sanitize ;;
  *) echo "usage: scripts/test.sh [--ci]" >&2; exit 2 ;;
esac

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" \
  "${ACCESSIBILITY_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" "${PACKAGE_CHECK_PACKAGES[@]}" \
  "${BENCH_PACKAGES[@]}"
build_preset "$normal"
ctest --preset "$normal" -j"$(nproc)"

# The start-up and memory benchmark, with few runs, one of each under callgrind and few flips:
# it shows that it works, its figures are a report and never fail the test command.
"$ROOT/scripts/bench.sh" --preset "$normal" --runs 3 --instruction-runs 1 --flips 30

# The rules and their tests once more with Clang, warnings as errors.
build_preset clang-rules
ctest --preset clang-rules -j"$(nproc)"

# Any sanitizer report fails the run; this suite's summary is the command's last word.
build_preset "$sanitize"
ctest --preset "$sanitize" -j"$(nproc)"
