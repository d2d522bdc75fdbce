#!/usr/bin/env bash
# Builds DEZuzo and measures its start-up time, memory and instructions to the first frame
# against a bare Qt window and the bare window with the game's fonts, on the offscreen platform
# and on an Xvfb of the benchmark's own, in C.UTF-8 and ja_JP.UTF-8, and what a flip costs.
# --peers adds games a user might run instead (installed from Debian) to the same runs; every
# other option goes to the benchmark (--runs N, --instruction-runs N, --flips N, --platform
# offscreen|xcb, --locale LOCALE, --program NAME=PROGRAM, --peer NAME=COMMAND); --preset NAME
# builds with another preset of CMakePresets.json than bench (the game and the benchmark alone).
# bench/README.md tells what it measures and shows a table of its figures.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

# The peers, as NAME=COMMAND, and the Debian packages that bring them.
PEERS=(gnome-mines=/usr/games/gnome-mines kmines=/usr/games/kmines xdemineur=/usr/games/xdemineur)
PEER_PACKAGES=(gnome-mines kmines xdemineur)

arguments=() locales=() peers=no preset=bench
while [ $# -gt 0 ]; do
  case $1 in
    --peers) peers=yes ;;
    --preset) preset=$2; shift ;;
    --locale) locales+=("$2") arguments+=("$1" "$2"); shift ;;
    *) arguments+=("$1") ;;
  esac
  shift
done
[ ${#locales[@]} -gt 0 ] || locales=(C.UTF-8 ja_JP.UTF-8)

packages=("${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}")
[ $peers = no ] || packages+=("${PEER_PACKAGES[@]}")
need_packages "${packages[@]}"

# Generates each locale asked for that is not there yet (C.UTF-8 always is).
for locale in "${locales[@]}"; do
  normalised=$(echo "$locale" | sed 's/\.UTF-8$/.utf8/I')
  locale -a | grep -qxi "$normalised" && continue
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Generating the locale $locale"
  "${sudo[@]}" localedef -i "${locale%%.*}" -f UTF-8 "$locale"
done

build_preset "$preset"
if [ $peers = yes ]; then
  for peer in "${PEERS[@]}"; do arguments+=(--peer "$peer"); done
fi
exec "$ROOT/$(preset_folder "$preset")/bench/dezuzo_bench" "${arguments[@]}"
