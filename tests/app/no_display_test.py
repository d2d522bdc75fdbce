#!/usr/bin/env python3
"""Starting without any display says so in one line and exits with status 1.

    no_display_test.py DEZUZO

Runs the program with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset or
empty, and once with an explicit platform to show that the check lets a named
display through.
"""

import os
import subprocess
import sys
import time

MESSAGE = "dezuzo: a graphical display is needed (DISPLAY or WAYLAND_DISPLAY is not set)\n"
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")


def environment(**values):
    env = {k: v for k, v in os.environ.items() if k not in DISPLAY_VARIABLES}
    env.update(values)
    return env


def main():
    binary = sys.argv[1]
    failures, passed = [], 0

    cases = [
        ("no display variable at all", environment()),
        ("all three set but empty",
         environment(DISPLAY="", WAYLAND_DISPLAY="", QT_QPA_PLATFORM="")),
    ]
    for what, env in cases:
        started = time.monotonic()
        result = subprocess.run([binary], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, timeout=30)
        seconds = time.monotonic() - started
        seen = "status %d after %.2f s, stdout %r, stderr %r" % (
            result.returncode, seconds, result.stdout, result.stderr)
        print("%s: %s" % (what, seen))
        if (result.returncode, result.stdout, result.stderr) != (1, "", MESSAGE):
            failures.append("%s: expected status 1 and only the line %r on stderr; got %s"
                            % (what, MESSAGE, seen))
        else:
            passed += 1

    # A named platform passes the check: the window opens and the program keeps running.
    program = subprocess.Popen([binary], env=environment(QT_QPA_PLATFORM="offscreen"),
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    time.sleep(1.5)
    running = program.poll() is None
    program.terminate()
    _, err = program.communicate(timeout=10)
    print("QT_QPA_PLATFORM=offscreen: %s after 1.5 s" % ("running" if running else "ended"))
    if not running or MESSAGE.strip() in err:
        failures.append("with QT_QPA_PLATFORM=offscreen the program should run; stderr %r" % err)
    else:
        passed += 1

    for failure in failures:
        print("FAIL: " + failure)
    print("%d passed, %d failed" % (passed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
