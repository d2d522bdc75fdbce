"""What the install and the Debian package tests share: the files a desktop install holds, the
package as scripts/package.sh builds it, and checks that report every failure rather than stop at the first."""

import os
import sys
import unittest

ICON_SIZES = (16, 32, 128)


def icon_paths():
    return ["share/icons/hicolor/%dx%d/apps/dezuzo.png" % (s, s) for s in ICON_SIZES]


def installed_files(app_id, program_dir="bin"):
    """Every file an install puts under its prefix, sorted; the program goes to games/ under
    Debian's system prefixes and to bin/ under any other."""
    return sorted(["%s/dezuzo" % program_dir, "share/applications/%s.desktop" % app_id,
                   "share/metainfo/%s.metainfo.xml" % app_id, "share/doc/dezuzo/copyright",
                   "share/doc/dezuzo/changelog.gz", "share/man/man6/dezuzo.6.gz"]
                  + icon_paths())


def package_file(test, folder):
    """The one .deb that scripts/package.sh built into the folder."""
    packages = [name for name in os.listdir(folder) if name.endswith(".deb")]
    test.assertEqual(len(packages), 1, "packages built: %r" % packages)
    print("package: " + packages[0])
    return os.path.join(folder, packages[0])


class LayoutTest(unittest.TestCase):
    """Each check is a subtest: a failing one is named and the checks after it still run. The
    command line's arguments, without the program's name, are in `arguments`."""

    arguments = []

    def expect(self, condition, text):
        with self.subTest(text):
            self.assertTrue(condition, text)


def main(count):
    """Runs the tests of the calling file with the first `count` arguments as theirs."""
    LayoutTest.arguments, sys.argv[1:] = sys.argv[1:1 + count], sys.argv[1 + count:]
    unittest.main(module="__main__", verbosity=2)
