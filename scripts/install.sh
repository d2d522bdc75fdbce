#!/usr/bin/env bash
# Builds the game and installs it, stripped, with its desktop entry, icons, manual page and
# documents; or removes exactly the files that an install under the same prefix put there:
#   scripts/install.sh [PREFIX]              under ~/.local, for you alone (the program in
#                                            ~/.local/bin); /usr/local puts it in /usr/local/games
#   scripts/install.sh --uninstall [PREFIX]  removes what the install under PREFIX installed
# Installing into a folder that is not yours goes through sudo. Each install's list of files
# (CMake's install_manifest.txt) is kept in build/installed/PREFIX/. A PREFIX holding ";", "\"
# or a line break is refused.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

action=install
if [ "${1:-}" = --uninstall ]; then
  action=uninstall
  shift
fi
case "${1:-}" in
  -*) echo "usage: scripts/install.sh [--uninstall] [PREFIX]" >&2; exit 2 ;;
esac
given=${1:-$HOME/.local}
prefix=$(realpath -m -- "$given")
# CMake would split such a name: its list of the installed files at a ";" or a line break (the
# uninstall would not find them again), its folders at a "\".
case $given$prefix in
  *';'* | *$'\n'* | *\\*)
    printf '%s: a prefix holding ";", "\\" or a line break cannot be used: %s\n' "$0" \
      "CMake would split its names there" >&2
    exit 2
    ;;
esac
record=$ROOT/build/installed$prefix/install_manifest.txt

# Decided before any build: through sudo unless the prefix (or the folder it will be made in)
# is writable.
existing=$prefix
while [ ! -e "$existing" ]; do existing=$(dirname "$existing"); done
sudo=()
if [ ! -w "$existing" ] && [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    again=$0
    [ $action = install ] || again+=" --uninstall"
    echo "$0: $prefix is not writable and sudo is not installed; as root, run: $again $prefix" >&2
    exit 1
  fi
  sudo=(sudo)
  sudo -v
fi

if [ $action = uninstall ]; then
  if [ ! -f "$record" ]; then
    echo "$0: nothing of this build is installed under $prefix (no ${record#"$ROOT/"})" >&2
    exit 1
  fi
  # Only what the install put there: a regular file under the prefix, named whole (no "." or
  # ".." on the way) as CMake lists it.
  count=0
  while IFS= read -r file || [ -n "$file" ]; do
    case /$file/ in
      */./* | */../*) continue ;;
    esac
    [[ $file == "${prefix%/}"/* && -f $file && ! -L $file ]] || continue
    "${sudo[@]}" rm -f -- "$file"
    count=$((count + 1))
  done <"$record"
  # The one folder that is the program's own.
  "${sudo[@]}" rmdir --ignore-fail-on-non-empty "$prefix/share/doc/dezuzo" 2>/dev/null || true
  rm -f "$record"
  echo "Removed the $count files installed under $prefix"
  exit 0
fi

need_packages "${BUILD_PACKAGES[@]}"
build_preset play
"${sudo[@]}" cmake --install "$ROOT/build" --prefix "$prefix" --strip
mkdir -p "$(dirname "$record")"
"${sudo[@]}" mv -f "$ROOT/build/install_manifest.txt" "$record"
[ ${#sudo[@]} -eq 0 ] || sudo chown "$(id -u):$(id -g)" "$record"
