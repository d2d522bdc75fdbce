#!/usr/bin/python3
"""The README's screenshots in docs/ show what the program shows now.

    screenshots_test.py DEZUZO

Takes the screenshots afresh with tools/take_screenshots.py into a
temporary folder and compares them pixel for pixel with the ones in docs/.
After a visual change, remake them with scripts/screenshots.sh.
"""

import os
import subprocess
import sys
import tempfile

from desktop_session import Picture
from game_screen import REPO

NAMES = ("start.png", "message-box.png", "about.png", "wayland.png", "wayland-about.png")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, os.path.join(REPO, "tools", "take_screenshots.py"),
                        sys.argv[1], folder], check=True)
        for name in NAMES:
            fresh = Picture.from_file(os.path.join(folder, name))
            committed = Picture.from_file(os.path.join(REPO, "docs", name))
            if (fresh.width, fresh.height) != (committed.width, committed.height):
                failures.append("%s: %dx%d now, %dx%d in docs/" % (
                    name, fresh.width, fresh.height, committed.width, committed.height))
            elif fresh != committed:
                failures.append("%s: %d pixels differ from docs/%s"
                                % (name, fresh.differing_pixels(committed), name))
            else:
                print("%s: %dx%d, the same pixels as docs/%s" % (name, fresh.width, fresh.height,
                                                                 name))
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        print("remake the screenshots with scripts/screenshots.sh")
    print("%d passed, %d failed" % (len(NAMES) - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
