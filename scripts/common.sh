# Shared by the play, test and screenshot commands; sourced, not run.

# The Debian packages that building and running the game needs.
BUILD_PACKAGES=(cmake g++ make qt6-base-dev qt6-qpa-plugins libxcb1-dev fonts-ipafont-gothic)

# What the program's real windows are seen through: an X server of its own with a window
# manager, Debian's Python with python-xlib for mouse, keyboard, screenshots and window lists,
# and ImageMagick for picture files.
DESKTOP_PACKAGES=(xvfb openbox python3 python3-xlib imagemagick)

# The desktop's validators of the entry and the metainfo, and what CPack needs for the Debian
# package (dpkg-shlibdeps, and file to tell the program among the files).
PACKAGING_PACKAGES=(desktop-file-utils appstream dpkg-dev file)

# Installs whichever of the named Debian packages are missing, through sudo unless already root.
need_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# Configures (once) and builds the tree in the folder given, with any further CMake options.
build_in() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$ROOT/$dir" "$@" >/dev/null
  cmake --build "$ROOT/$dir" -j"$(nproc)"
}
