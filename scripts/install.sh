#!/usr/bin/env bash
# Builds the game and installs it with its desktop entry, icons, manual page and documents:
#   scripts/install.sh           under ~/.local, for you alone (the program in ~/.local/bin)
#   scripts/install.sh PREFIX    under PREFIX; /usr/local puts the program in /usr/local/games
# Installing into a folder that is not yours goes through sudo.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

prefix=${1:-$HOME/.local}
need_packages "${BUILD_PACKAGES[@]}"
build_preset play

existing=$prefix
while [ ! -e "$existing" ]; do existing=$(dirname "$existing"); done
sudo=()
[ -w "$existing" ] || [ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" cmake --install "$ROOT/build" --prefix "$prefix"
