#!/usr/bin/env python3
"""Configure succeeds on a machine that lacks a test's helper, and says what it left out.

    configure_test.py CMAKE SOURCE_DIR

Configures the project into temporary folders, each time with some helpers
hidden: Python modules behind a python3 whose path shadows them, GoogleTest
through CMAKE_DISABLE_FIND_PACKAGE_GTest. Each configure must succeed, print exactly the expected "Left out"
lines, each naming a Debian package, say nothing of a package that the project
does not look for itself, and register the other tests. A configure with the
same arguments and nothing hidden gives what this machine lacks anyway.
"""

import os
import subprocess
import sys
import tempfile
import unittest

CMAKE, SOURCE = sys.argv[1:3]
del sys.argv[1:3]

X_SERVER = ("-- Left out the tests on a real X server (e2e.*, screenshots, atspi.*, orca.*, "
            "desktop.debian_package): they need python3-xlib")
GLIB = ("-- Left out the tests through GLib (desktop.entry_actions, desktop.install_layout, "
        "atspi.*, orca.*): they need python3-gi")
GTEST = "-- Left out the C++ tests (dezuzo_game_tests, dezuzo_ui_tests): they need libgtest-dev"
PILLOW = "-- Left out the picture checks (pictures): they need python3-pil"
XCFFIB = "-- Left out the benchmark's tests (bench.*): they need python3-xcffib"

# The packages the project itself looks for (without QUIET); what it leaves out without them
# each configure says in its own lines.
OWN_FINDS = ("GTest", "Python3")

# (what is missing, configure arguments, arguments that hide, Python modules hidden, lines
#  expected, tests registered, tests absent); a test name ending in "." stands for a group.
CASES = [
    ("python3-xlib, with a plain configure", [], [], ["Xlib"], [X_SERVER],
     ["app.start", "desktop.lintian", "desktop.install_layout", "pictures",
      "bench.memory_figures", "dezuzo_game_tests_NOT_BUILT"],
     ["e2e.", "atspi.", "orca.", "screenshots", "desktop.debian_package"]),
    ("python3-gi, GoogleTest, Pillow and xcffib, with the normal preset", ["--preset", "normal"],
     ["-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"], ["gi", "PIL", "xcffib"],
     [GTEST, GLIB, PILLOW, XCFFIB],
     ["app.start", "e2e.start_position", "screenshots", "desktop.debian_package"],
     ["atspi.", "orca.", "desktop.install_layout", "desktop.entry_actions", "pictures",
      "bench.", "dezuzo_game_tests_NOT_BUILT", "dezuzo_ui_tests_NOT_BUILT"]),
]


def python_without(modules, folder):
    """A python3 that fails to import the given top-level modules, as if not installed."""
    shadow = os.path.join(folder, "shadow")
    for module in modules:
        os.makedirs(os.path.join(shadow, module))
        with open(os.path.join(shadow, module, "__init__.py"), "w") as f:
            f.write("raise ModuleNotFoundError(\"No module named '%s'\")\n" % module)
    wrapper = os.path.join(folder, "python3")
    with open(wrapper, "w") as f:
        f.write('#!/bin/sh\nPYTHONPATH="%s" exec "%s" "$@"\n' % (shadow, sys.executable))
    os.chmod(wrapper, 0o755)
    return wrapper


def configure(folder, arguments):
    """Configures into the folder; gives its "Left out" lines, the tests it registered and the
    lines that say it did not find a package that is none of the project's own finds."""
    result = subprocess.run([CMAKE, "-S", SOURCE, "-B", folder] + arguments,
                            capture_output=True, text=True)
    print("cmake %s: status %d" % (" ".join(arguments), result.returncode))
    print(result.stdout + result.stderr, end="")
    if result.returncode != 0 or "Traceback" in result.stdout + result.stderr:
        return None, None, None
    lines = [line for line in result.stdout.splitlines() if line.startswith("-- Left out")]
    listed = subprocess.run(["ctest", "--test-dir", folder, "-N"], check=True,
                            capture_output=True, text=True).stdout
    names = [line.split(": ", 1)[1].strip() for line in listed.splitlines()
             if line.lstrip().startswith("Test") and ": " in line]
    unused = [line for line in result.stdout.splitlines()
              if line.startswith("-- Could NOT find ") and line.split()[4] not in OWN_FINDS]
    return lines, names, unused


def has(names, name):
    return any(n == name or (name.endswith(".") and n.startswith(name)) for n in names)


class Configure(unittest.TestCase):
    def test_leaves_out_what_it_cannot_run(self):
        for missing, arguments, hiding, hidden, lines, registered, absent in CASES:
            with self.subTest(missing), tempfile.TemporaryDirectory() as folder:
                lacking, everything, unused = configure(os.path.join(folder, "as-is"), arguments)
                self.assertIsNotNone(lacking, "the configure with nothing hidden failed")
                self.assertEqual(unused, [], "the configure speaks of packages it does not use")
                python = python_without(hidden, folder)
                seen, names, unused = configure(os.path.join(folder, "build"), arguments
                                                + hiding + ["-DPython3_EXECUTABLE=" + python])
                self.assertIsNotNone(seen, "the configure without %s failed" % missing)
                self.assertEqual(unused, [], "the configure speaks of packages it does not use")
                self.assertEqual(sorted(seen), sorted(set(lacking) | set(lines)))
                for name in registered:
                    if has(everything, name):
                        self.assertTrue(has(names, name), "%s is not registered" % name)
                for name in absent:
                    self.assertFalse(has(names, name), "%s is registered" % name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
