#!/usr/bin/python3
"""The README's screenshots in docs/ show what the program shows now.

    screenshots_test.py DEZUZO

Takes the screenshots afresh with tools/take_screenshots.py into a
temporary folder and compares them pixel for pixel with the ones in docs/,
each as a subtest. After a visual change, remake them with
scripts/screenshots.sh.
"""

import os
import subprocess
import sys
import tempfile
import unittest

from desktop_session import Picture
from game_screen import REPO

NAMES = ("start.png", "message-box.png", "about.png", "wayland.png", "wayland-about.png")


class Screenshots(unittest.TestCase):
    binary = None

    def test_docs_show_what_the_program_shows(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, os.path.join(REPO, "tools", "take_screenshots.py"),
                            self.binary, folder], check=True)
            for name in NAMES:
                with self.subTest(name):
                    fresh = Picture.from_file(os.path.join(folder, name))
                    committed = Picture.from_file(os.path.join(REPO, "docs", name))
                    self.assertEqual((fresh.width, fresh.height),
                                     (committed.width, committed.height),
                                     "%s: size now and in docs/; remake the screenshots with "
                                     "scripts/screenshots.sh" % name)
                    self.assertTrue(fresh == committed,
                                    "%s: %d pixels differ from docs/%s; remake the screenshots "
                                    "with scripts/screenshots.sh"
                                    % (name, fresh.differing_pixels(committed), name))
                    print("%s: %dx%d, the same pixels as docs/%s"
                          % (name, fresh.width, fresh.height, name))


if __name__ == "__main__":
    Screenshots.binary = sys.argv.pop(1)
    unittest.main(verbosity=2)
