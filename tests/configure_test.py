#!/usr/bin/env python3
"""Configure succeeds on a machine that lacks a test's helper, and says what it left out.

    configure_test.py CMAKE SOURCE_DIR

Configures the project into temporary folders, each time with some helpers
hidden: Python modules behind a python3 whose path shadows them, GoogleTest
through CMAKE_DISABLE_FIND_PACKAGE_GTest, libxcb's DAMAGE through its cache
entries. Each configure must succeed, print exactly the expected "Left out"
lines, each naming a Debian package, and register the other tests.
"""

import os
import subprocess
import sys
import tempfile
import unittest

CMAKE, SOURCE = sys.argv[1:3]
del sys.argv[1:3]

X_SERVER = ("-- Left out the tests on a real X server (e2e.*, screenshots, atspi.*, "
            "desktop.debian_package): they need python3-xlib")
GLIB = "-- Left out the tests through GLib (desktop.install_layout, atspi.*): they need python3-gi"
GTEST = ("-- Left out the C++ tests (dezuzo_game_tests, dezuzo_ui_tests, dezuzo_bench_tests): "
         "they need libgtest-dev")
DAMAGE = "-- Left out the benchmark's runner (dezuzo_bench): it needs libxcb-damage0-dev"

# find_library() and find_path() search again for a value ending in NOTFOUND; they keep a false
# value such as OFF, which if() reads as not found.
NO_DAMAGE = ["-DXCB_DAMAGE_LIBRARY=OFF", "-DXCB_DAMAGE_INCLUDE_DIR=OFF"]

# (what is missing, configure arguments, Python modules hidden, lines expected,
#  tests registered, tests absent); a test name ending in "." stands for a group.
CASES = [
    ("python3-xlib, with a plain configure", [], ["Xlib"], [X_SERVER],
     ["app.start", "desktop.lintian", "desktop.install_layout", "dezuzo_game_tests_NOT_BUILT"],
     ["e2e.", "atspi.", "screenshots", "desktop.debian_package"]),
    ("python3-gi, GoogleTest and DAMAGE, with the normal preset",
     ["--preset", "normal", "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"] + NO_DAMAGE, ["gi"],
     [DAMAGE, GTEST, GLIB],
     ["app.start", "e2e.start_position", "screenshots", "desktop.debian_package"],
     ["atspi.", "desktop.install_layout", "dezuzo_game_tests_NOT_BUILT",
      "dezuzo_ui_tests_NOT_BUILT"]),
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


class Configure(unittest.TestCase):
    def test_leaves_out_what_it_cannot_run(self):
        for missing, arguments, hidden, lines, registered, absent in CASES:
            with self.subTest(missing), tempfile.TemporaryDirectory() as folder:
                python = python_without(hidden, folder)
                build = os.path.join(folder, "build")
                result = subprocess.run(
                    [CMAKE, "-S", SOURCE, "-B", build, "-DPython3_EXECUTABLE=" + python]
                    + arguments, capture_output=True, text=True)
                print("configure without %s, status %d:" % (missing, result.returncode))
                print(result.stdout + result.stderr, end="")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotIn("Traceback", result.stdout + result.stderr)
                self.assertEqual([line for line in result.stdout.splitlines()
                                  if line.startswith("-- Left out")], lines)

                listed = subprocess.run(["ctest", "--test-dir", build, "-N"], check=True,
                                        capture_output=True, text=True).stdout
                names = [line.split(": ", 1)[1].strip() for line in listed.splitlines()
                         if line.lstrip().startswith("Test") and ": " in line]

                def has(name):
                    return any(n == name or (name.endswith(".") and n.startswith(name))
                               for n in names)

                for name in registered:
                    self.assertTrue(has(name), "%s is not registered: %r" % (name, names))
                for name in absent:
                    self.assertFalse(has(name), "%s is registered" % name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
