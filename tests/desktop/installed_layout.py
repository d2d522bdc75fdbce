"""What the install and the Debian package tests share: the files a desktop install holds,
and a list of checks that reports every failure at the end rather than stopping at the first."""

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


class Checks:
    def __init__(self):
        self.failures = []
        self.count = 0

    def expect(self, condition, text):
        self.count += 1
        if not condition:
            self.failures.append(text)

    def report(self):
        """Prints the failures and the tally; returns the exit status."""
        for failure in self.failures:
            print("FAIL: " + failure)
        print("%d passed, %d failed" % (self.count - len(self.failures), len(self.failures)))
        return 1 if self.failures else 0
