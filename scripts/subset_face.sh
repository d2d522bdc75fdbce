#!/usr/bin/env bash
# Remakes ui/fonts/dezuzo_gothic.ttf and its licence text from Debian's IPAPGothic
# (tools/subset_face.py); run it after changing a text the windows show.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"
need_packages python3 python3-fonttools fonts-ipafont-gothic qt6-translations-l10n
/usr/bin/python3 "$ROOT/tools/subset_face.py"
