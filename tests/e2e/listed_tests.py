"""The end of every test script that CTest lists test by test: the script prints the names of
its tests for `--list` (dezuzo_add_listed_tests in tests/CMakeLists.txt registers one CTest
test per name), and runs the ones named on its command line, or all of them."""

import sys
import unittest


def print_names(names):
    """Prints the names as CMake reads a list: joined by semicolons."""
    print(";".join(names))


def run_named(case, asked, every):
    """Runs the test methods test_NAME of the TestCase class for each name asked, in order, or
    for every name when none is asked, and reports on standard output as they run; returns the
    script's exit status, 1 when any failed."""
    tests = unittest.TestSuite(case("test_" + name) for name in asked or every)
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(tests)
    return 0 if result.wasSuccessful() else 1
