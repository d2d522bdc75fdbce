#!/usr/bin/python3
"""The Debian package: its Depends, its files, and its program on a desktop.

    package_test.py PACKAGE_FOLDER APP_ID VERSION E2E_TEST

Reads the Depends and file list of the .deb that scripts/package.sh built into
the folder with dpkg-deb, unpacks it with dpkg-deb -x, checks the program's
hardening with Debian's hardening-check and runs one scenario of the
end-to-end test against the unpacked usr/games/dezuzo: the start, which
shows that the package brings the pictures, the font and the platform
plugin that its window needs. The build tree's program runs every scenario.
"""

import gzip
import os
import re
import subprocess
import sys
import tempfile

import installed_layout
from installed_layout import LayoutTest, installed_files, package_file

# Found by dpkg-shlibdeps in the program's own links, or named because nothing links them.
LIBRARIES = ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libxcb1")
NAMED = ("fonts-ipafont-gothic", "qt6-qpa-plugins", "qt6-wayland", "qt6-translations-l10n")
START_SCENARIO = "start_position"


class DebianPackage(LayoutTest):
    def test_depends_files_and_the_unpacked_program(self):
        package_folder, app_id, version, e2e_test = self.arguments
        expect = self.expect

        with tempfile.TemporaryDirectory() as folder:
            deb = package_file(self, package_folder)
            expect(re.fullmatch(r"dezuzo_[\d.]+_\w+\.deb", os.path.basename(deb)),
                   "package name %s" % os.path.basename(deb))
            control_version = subprocess.run(["dpkg-deb", "-f", deb, "Version"], check=True,
                                             capture_output=True, text=True).stdout.strip()
            expect(control_version == version,
                   "the package's version %r is not the project's %r"
                   % (control_version, version))

            depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], check=True,
                                     capture_output=True, text=True).stdout.strip()
            print("Depends: " + depends)
            relations = {part.split()[0]: part
                         for part in (p.strip() for p in depends.split(","))}
            for name in LIBRARIES + NAMED:
                expect(name in relations, "Depends lacks " + name)
            for name in ("libqt6core6", "libqt6gui6", "libqt6widgets6"):
                expect(">=" in relations.get(name, ""),
                       "%s has no version from the shared library's symbols" % name)

            listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True,
                                     text=True).stdout
            files = sorted(line.split()[-1] for line in listing.splitlines()
                           if line.startswith("-"))
            expected = ["./usr/" + name for name in installed_files(app_id, "games")]
            print("files: " + ", ".join(files))
            expect(files == expected, "package files %r, expected %r" % (files, expected))
            binary_line = [line for line in listing.splitlines()
                           if line.endswith("/usr/games/dezuzo")]
            expect(binary_line and binary_line[0].startswith("-rwxr-xr-x root/root"),
                   "the program's mode and owner: %r" % binary_line)

            root = os.path.join(folder, "root")
            subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
            # The newest entry of the changelog is this version.
            with gzip.open(os.path.join(root, "usr/share/doc/dezuzo/changelog.gz"), "rt") as f:
                newest = f.readline()
            expect(newest.startswith("dezuzo (%s) " % version),
                   "the changelog's newest entry %r is not version %s" % (newest, version))
            program = os.path.join(root, "usr", "games", "dezuzo")
            # Debian's standard hardening: PIE, stack protector, fortify, relro and bindnow.
            # Debian 12's dpkg-buildflags gives no control-flow protection (-fcf-protection).
            hardening = subprocess.run(["hardening-check", "--nocfprotection", program],
                                       capture_output=True, text=True)
            print(hardening.stdout, end="")
            expect(hardening.returncode == 0, "hardening-check ended with status %d: %s"
                   % (hardening.returncode, hardening.stderr.strip()))
            print("end-to-end start of the unpacked program:", flush=True)
            played = subprocess.run([sys.executable, e2e_test, program, START_SCENARIO,
                                     "--shots", os.path.join(os.getcwd(), "package-shots")])
            expect(played.returncode == 0, "the unpacked program failed the end-to-end test")


if __name__ == "__main__":
    installed_layout.main(4)
