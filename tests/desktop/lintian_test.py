#!/usr/bin/env python3
"""lintian has nothing to say against the Debian package, unless the package
overrides the tag and says why.

    lintian_test.py PACKAGE_FOLDER

Runs lintian on the .deb that scripts/package.sh built into the folder, with
the pedantic, experimental and information tags. Any tag fails, information
included (such as a program built without Debian's hardening or carrying the
compiler's notes); only an override the package ships
(usr/share/lintian/overrides/dezuzo) is accepted, and only with a comment line
above it that gives its reason.
"""

import os
import subprocess
import tempfile

import installed_layout
from installed_layout import LayoutTest, package_file

OVERRIDES = "usr/share/lintian/overrides/dezuzo"


def overrides_without_reason(text):
    """The override lines of a lintian overrides file that no comment explains."""
    missing, reason = [], False
    for line in text.splitlines():
        if line.startswith("#"):
            reason = bool(line.lstrip("# ").strip())
        elif line.strip():
            if not reason:
                missing.append(line)
            reason = False
    return missing


class Lintian(LayoutTest):
    def test_finds_nothing_to_say(self):
        package_folder, = self.arguments
        expect = self.expect

        with tempfile.TemporaryDirectory() as folder:
            deb = package_file(self, package_folder)

            result = subprocess.run(["lintian", "--pedantic", "--display-experimental",
                                     "--display-info", "--show-overrides", deb],
                                    capture_output=True, text=True)
            print("lintian %s, status %d:" % (os.path.basename(deb), result.returncode))
            print(result.stdout, end="")
            tags = result.stdout.splitlines()
            for tag in tags:
                expect(tag.startswith("O: "), "lintian: " + tag)
            expect(result.returncode == 0, "lintian ended with status %d: %s"
                   % (result.returncode, result.stderr.strip()))

            root = os.path.join(folder, "root")
            subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
            overrides = os.path.join(root, OVERRIDES)
            if os.path.exists(overrides):
                with open(overrides, encoding="utf-8") as f:
                    for line in overrides_without_reason(f.read()):
                        expect(False, "override without a reason: " + line)
            print("overrides: %s" % (OVERRIDES if os.path.exists(overrides) else "none"))


if __name__ == "__main__":
    installed_layout.main(1)
