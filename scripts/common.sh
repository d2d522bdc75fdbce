# Shared by the commands in scripts/; sourced, not run. Each command installs the Debian
# packages of the lists it needs, then configures and builds through a preset of
# CMakePresets.json.

# Building and running the game, on X11 and on Wayland, with Qt's own texts in Japanese.
BUILD_PACKAGES=(cmake g++ make qt6-base-dev qt6-qpa-plugins qt6-wayland qt6-translations-l10n
  libxcb1-dev fonts-ipafont-gothic)

# The tests' own tools, Pillow for the checks of the pictures, and the second compiler that
# builds the rules.
TEST_PACKAGES=(libgtest-dev python3 python3-pil clang)

# What the program's real windows are seen through: an X server of its own with a window
# manager, or with weston as a Wayland compositor in it, Debian's Python with python-xlib for
# mouse, keyboard, screenshots and window lists, and ImageMagick for picture files.
DESKTOP_PACKAGES=(xvfb openbox weston python3 python3-xlib imagemagick)

# What a screen reader reaches the program through: the accessibility bus on a session bus of
# its own, and Debian's Python bindings of its client library; and Orca, the screen reader
# whose speech the tests hear.
ACCESSIBILITY_PACKAGES=(dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi orca)

# What CPack needs for the Debian package: dpkg-shlibdeps, and file to tell the program among
# the files.
PACKAGING_PACKAGES=(dpkg-dev file)

# The judges of what a desktop and Debian get: the validators of the desktop entry and the
# metainfo, Debian's package checker, and devscripts for hardening-check.
PACKAGE_CHECK_PACKAGES=(desktop-file-utils appstream lintian devscripts)

# The benchmark's X server and session bus, Debian's Python with xcffib (libxcb, as the
# programs it measures), through whose DAMAGE events it sees a first frame, the locales it
# measures in, and valgrind, whose callgrind counts the instructions.
BENCH_PACKAGES=(xvfb dbus-daemon python3 python3-xcffib locales valgrind)

# Waits up to five minutes for another package manager's lock on dpkg instead of failing at
# once; quiet, so that only what goes wrong is shown.
APT_OPTIONS=(-qq -o DPkg::Lock::Timeout=300)

# apt-get update takes the package lists' lock, which the timeout above does not cover: while
# another apt holds it, try again every five seconds, for up to five minutes.
apt_update() {
  local tries=60 output
  while ! output=$("$@" apt-get "${APT_OPTIONS[@]}" update 2>&1); do
    if ! grep -q 'Could not get lock' <<<"$output" || [ $((--tries)) -le 0 ]; then
      echo "$output"
      return 1
    fi
    sleep 5
  done
  echo "$output"
}

# Installs whichever of the named Debian packages are missing, each once (the lists above
# share some), through sudo unless already root (without sudo it says in one line what to run
# as root). apt's output is kept back and shown only when the install fails.
need_packages() {
  local missing=() package
  local -A named=()
  for package in "$@"; do
    [ -z "${named[$package]:-}" ] || continue
    named[$package]=1
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=() log
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "$0: needs ${missing[*]}, and sudo is not installed; as root, run:" \
        "apt-get install ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing ${missing[*]}"
  log=$(mktemp)
  if ! { apt_update "${sudo[@]}" &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${APT_OPTIONS[@]}" install -y \
      --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "Could not install ${missing[*]}" >&2
    return 1
  fi
  rm -f "$log"
}

# Configures and builds with the named preset of CMakePresets.json; further arguments go to the
# configure step. Configure shows its notices; its folder is the preset's (build*/).
build_preset() {
  local preset=$1
  shift
  cmake -S "$ROOT" --preset "$preset" "$@"
  cmake --build --preset "$preset" -j"$(nproc)"
}

# The build folder of a preset, as CMakePresets.json names it.
preset_folder() {
  case $1 in
    normal | play | bench) echo build ;;
    *) echo "build-$1" ;;
  esac
}
