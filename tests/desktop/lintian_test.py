#!/usr/bin/env python3
"""lintian accepts the Debian package: no error and no warning, unless the package
overrides the tag and says why.

    lintian_test.py CPACK_CONFIG

Builds the .deb with CPack into a temporary folder and runs lintian on it,
pedantic and experimental tags included. Any E: or W: line fails. An override
the package ships (usr/share/lintian/overrides/dezuzo) counts only with a
comment line above it that gives its reason.
"""

import os
import re
import subprocess
import tempfile

import installed_layout
from installed_layout import LayoutTest, build_package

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
    def test_finds_no_error_and_no_warning(self):
        config, = self.arguments
        expect = self.expect

        with tempfile.TemporaryDirectory() as folder:
            deb = build_package(self, config, folder)

            result = subprocess.run(["lintian", "--pedantic", "--display-experimental",
                                     "--display-info", "--show-overrides", deb],
                                    capture_output=True, text=True)
            print("lintian %s, status %d:" % (os.path.basename(deb), result.returncode))
            print(result.stdout, end="")
            tags = result.stdout.splitlines()
            for tag in tags:
                expect(not re.match(r"[EW]: ", tag), "lintian: " + tag)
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
