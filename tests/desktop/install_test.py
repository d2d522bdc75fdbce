#!/usr/bin/env python3
"""`cmake --install` lays the program out as a desktop expects it, with its documents.

    install_test.py BUILD_DIR APP_ID

Installs the build tree into a temporary prefix and checks the exact list
of files, the icon sizes, the desktop entry's keys, that the metainfo and
the entry carry the one application ID, and that the program names it too
(for QGuiApplication::setDesktopFileName).
"""

import os
import re
import struct
import subprocess
import tempfile

import installed_layout
from installed_layout import ICON_SIZES, LayoutTest, icon_paths, installed_files


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(where, name), folder)
                  for where, _, names in os.walk(folder) for name in names)


class Install(LayoutTest):
    def test_lays_the_program_out_as_a_desktop_expects_it(self):
        build, app_id = self.arguments
        expect = self.expect

        # Under Debian's system prefixes the program goes where Debian puts games.
        for system_prefix in ("/usr", "/usr/local"):
            with tempfile.TemporaryDirectory() as staging:
                subprocess.run(["cmake", "--install", build, "--prefix", system_prefix],
                               check=True, stdout=subprocess.DEVNULL,
                               env=dict(os.environ, DESTDIR=staging))
                files = files_under(staging + system_prefix)
                expected = installed_files(app_id, "games")
                expect(files == expected, "installed under %s: %r, expected %r"
                       % (system_prefix, files, expected))

        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                           stdout=subprocess.DEVNULL)
            files = files_under(prefix)
            icons = icon_paths()
            expected = installed_files(app_id)
            print("installed: " + ", ".join(files))
            expect(files == expected, "installed %r, expected %r" % (files, expected))
            expect(os.access(os.path.join(prefix, "bin/dezuzo"), os.X_OK),
                   "bin/dezuzo not executable")

            for size, icon in zip(ICON_SIZES, icons):
                seen = png_size(os.path.join(prefix, icon))
                expect(seen == (size, size), "%s is %r" % (icon, seen))

            with open(os.path.join(prefix, "share/applications/%s.desktop" % app_id),
                      encoding="utf-8") as f:
                # The entry's own group, before the groups of its actions.
                group = f.read().split("\n[", 1)[0]
            entry = dict(line.split("=", 1) for line in group.splitlines() if "=" in line)
            wanted = {"Type": "Application", "Name": "DEZuzo", "Exec": "dezuzo",
                      "Icon": "dezuzo", "Categories": "Game;CardGame;", "Terminal": "false",
                      "StartupWMClass": "dezuzo"}
            for key, value in wanted.items():
                expect(entry.get(key) == value, "desktop entry %s=%r" % (key, entry.get(key)))
            expect(re.search(r"[\u3040-\u30ff]", entry.get("Comment", "")) is not None,
                   "the desktop entry's Comment is not Japanese: %r" % entry.get("Comment"))

            with open(os.path.join(prefix, "share/metainfo/%s.metainfo.xml" % app_id),
                      encoding="utf-8") as f:
                metainfo = f.read()
            expect("<id>%s</id>" % app_id in metainfo, "metainfo <id> is not " + app_id)
            expect('<launchable type="desktop-id">%s.desktop</launchable>' % app_id in metainfo,
                   "metainfo <launchable> does not name %s.desktop" % app_id)
            expect("@" not in metainfo, "metainfo has an unreplaced @VARIABLE@")

            with open(os.path.join(prefix, "bin/dezuzo"), "rb") as f:
                program = f.read()
            expect(app_id.encode("utf-16-le") in program or app_id.encode() in program,
                   "the program does not carry the application ID for its desktop file name")
            needed = subprocess.run(["readelf", "-d", os.path.join(prefix, "bin/dezuzo")],
                                    capture_output=True, text=True).stdout
            expect("RUNPATH" not in needed and "RPATH" not in needed,
                   "the installed program keeps a library search path")


if __name__ == "__main__":
    installed_layout.main(2)
