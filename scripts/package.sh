#!/usr/bin/env bash
# Builds the game and its Debian package, build-package/dezuzo_VERSION_ARCH.deb; install that
# with `sudo apt install ./build-package/dezuzo_*.deb`. A folder given builds there instead.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"
folder=${1:-$ROOT/build-package}

need_packages "${BUILD_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}"
# Built with Debian's hardening, as a Debian package build takes it from dpkg-buildflags (all of
# it: bindnow is not among the defaults); the package preset reads the flags from the
# environment. dpkg-buildflags maps the current folder to "." in the debug information.
cd "$ROOT"
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S "$ROOT" -B "$folder" --preset package
cmake --build "$folder" --target dezuzo -j"$(nproc)"
rm -f "$folder"/dezuzo_*.deb
cpack --config "$folder/CPackConfig.cmake"
