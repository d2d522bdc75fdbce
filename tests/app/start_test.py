#!/usr/bin/env python3
"""The program's start as a user meets it: its command line, and every way the window
system can fail to open, each ending with status 1 and one line of the program's on standard
error, after the X library's own where it writes one.

    start_test.py DEZUZO VERSION

Each case runs the program in a folder of its own, with the display variables set
as the case says, and compares status, standard output and standard error as a
whole. A case that fails must not abort: it ends with its status, leaving no core
file. The cases where the window opens check that the program keeps running.
The X11 cases use an Xvfb of the test's own that lets in only the clients that hold its
cookie.
"""

import os
import re
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from xvfb_server import Xvfb  # noqa: E402

DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                     "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_PLUGIN_PATH", "XAUTHORITY")
NO_JAPANESE_FONT = ("dezuzo: no Japanese font is installed, so the texts show as boxes; "
                    "install one (Debian: fonts-ipafont-gothic)")
CANNOT_OPEN = "dezuzo: cannot open a window: "
START_A_SESSION = ("start the game inside a desktop session, or point DISPLAY or "
                   "WAYLAND_DISPLAY at a running one")
NO_DISPLAY = CANNOT_OPEN + "could not connect to display; " + START_A_SESSION


def no_such_plugin(name):
    """The line for a platform plugin that Qt does not have, with the ones it has."""
    return (re.escape(CANNOT_OPEN + 'Could not find the Qt platform plugin "%s" in ""; name an '
                      "installed one (" % name) + r"[^()]*\boffscreen\b[^()]*"
            + re.escape(") in QT_QPA_PLATFORM or -platform"))


STYLE_LACKING = "QApplication: invalid style override 'nonsense' passed, ignoring it."
# The usage line lists every own option; --help and --version are two of them.
USAGE = r"usage: dezuzo \[--help\] \[--version\]( \[--[a-z-]+\])* \[Qt options\]"


def line(pattern):
    """Standard error of exactly one line matching the pattern."""
    return "^" + pattern + "\n$"


def failing_starts(x, scratch):
    """(what, arguments, environment, status, stdout, stderr regex) of starts that end at once;
    x is the test's X server."""
    x_fails = CANNOT_OPEN + "could not connect to display "
    no_compositor = CANNOT_OPEN + "Failed to create wl_display (No such file or directory)"
    no_frame_buffer = (", and linuxfb: Failed to initialize screen, and no screens available, "
                       "assuming 24-bit color; " + START_A_SESSION + ", or unset QT_QPA_PLATFORM")
    cases = [
        ("no display variable at all", [], {}, 1, "", line(re.escape(NO_DISPLAY))),
        # Qt tries Wayland where WAYLAND_DISPLAY is set, even empty, and its client library
        # then the default compositor.
        ("all three display variables empty", [],
         {"DISPLAY": "", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": ""}, 1, "",
         line(re.escape(CANNOT_OPEN + "Failed to create wl_display (Connection refused), and "
                        "could not connect to display; " + START_A_SESSION))),
        ("DISPLAY naming no X server", [], {"DISPLAY": ":77"}, 1, "",
         line(re.escape(x_fails + ":77; " + START_A_SESSION))),
        ("-display naming no X server while DISPLAY names a running one", ["-display", ":77"],
         x.client(), 1, "", line(re.escape(x_fails + ":77; " + START_A_SESSION))),
        # The X library writes the server's refusal itself, before Qt's message.
        ("an X server refusing a client without a cookie", [],
         dict(x.client(), XAUTHORITY=x.no_cookie), 1, "",
         line(re.escape("Authorization required, but no authorization protocol specified\n\n"
                        + x_fails + x.display + "; " + START_A_SESSION))),
        ("an X server refusing a client with a wrong cookie", [],
         dict(x.client(), XAUTHORITY=x.wrong_cookie), 1, "",
         line(re.escape("Invalid MIT-MAGIC-COOKIE-1 key\n" + x_fails + x.display + "; "
                        + START_A_SESSION))),
        ("DISPLAY naming a screen the X server lacks", [],
         dict(x.client(), DISPLAY=x.display + ".5"), 1, "",
         line(re.escape(x_fails + x.display + ".5; " + START_A_SESSION))),
        ("DISPLAY that is no X display name", [], {"DISPLAY": "dezuzo-nonsense"}, 1, "",
         line(re.escape(x_fails + "dezuzo-nonsense; " + START_A_SESSION))),
        ("WAYLAND_DISPLAY naming no compositor", [], {"WAYLAND_DISPLAY": "dezuzo-none"}, 1, "",
         line(re.escape(no_compositor + ", and could not connect to display; "
                        + START_A_SESSION))),
        ("QT_QPA_PLATFORM=wayland with no compositor", [], {"QT_QPA_PLATFORM": "wayland"}, 1, "",
         line("(?:%s|%s)" % (re.escape(no_compositor + "; " + START_A_SESSION
                                       + ", or unset QT_QPA_PLATFORM"),
                             no_such_plugin("wayland")))),
        ("QT_QPA_PLATFORM naming no plugin", [], {"QT_QPA_PLATFORM": "nonsense"}, 1, "",
         line(no_such_plugin("nonsense"))),
        ("-platform naming no plugin", ["-platform", "nonsense"], {}, 1, "",
         line(no_such_plugin("nonsense"))),
        ("no platform plugin installed", ["--qt-conf-without-plugins"], {"DISPLAY": ":77"}, 1, "",
         line(re.escape(CANNOT_OPEN + 'Could not find the Qt platform plugin "xcb" in ""; '
                        "install Qt's platform plugins (Debian: libqt6gui6, qt6-qpa-plugins)"))),
        ("linuxfb naming a frame buffer that is not there", [],
         {"QT_QPA_PLATFORM": "linuxfb:fb=" + os.path.join(scratch, "fb9")}, 1, "",
         line(re.escape(CANNOT_OPEN + "Failed to open framebuffer " + os.path.join(scratch, "fb9")
                        + " (No such file or directory)" + no_frame_buffer))),
    ]
    # Qt's linuxfb looks for these two by itself.
    if not any(os.path.exists(path) for path in ("/dev/fb0", "/dev/graphics/fb0")):
        cases.append(("linuxfb on a machine without a frame buffer", [],
                      {"QT_QPA_PLATFORM": "linuxfb"}, 1, "",
                      line(re.escape(CANNOT_OPEN + "Unable to figure out framebuffer device. "
                                     "Specify it manually" + no_frame_buffer))))
    return cases


def refused(error, before=""):
    """Standard error for a refused command line: Qt's words for what is wrong, then the usage;
    before is a pattern of Qt's lines that stand first."""
    return "^" + before + re.escape("dezuzo: " + error) + "\n" + USAGE + "\n$"


def command_line_cases(version, x):
    """The same for the command line. --help and --version are answered with or without a
    display; whether any other argument is one of Qt's is known once Qt has started, so without
    a display the start fails first. Of its options given last without their value, Qt passes
    over -platform and -geometry (see running_starts) and leaves the others to the program."""
    help_text = (r"^" + USAGE + r"\n.*octopus.*\n\n(  --[a-z-]+ +\S.*\n)+\n.*-platform.*\n$")
    offscreen = {"QT_QPA_PLATFORM": "offscreen"}
    cases = []
    for where, env in (("without a display", {}), ("with a display", offscreen)):
        cases += [
            ("--help " + where, ["--help"], env, 0, help_text, "^$"),
            ("-help with one dash " + where, ["-help"], env, 0, help_text, "^$"),
            ("--version " + where, ["--version"], env, 0, "^dezuzo %s\n$" % re.escape(version),
             "^$"),
            ("--version after Qt's options " + where,
             ["-style", "Fusion", "-reverse", "--version"], env, 0,
             "^dezuzo %s\n$" % re.escape(version), "^$"),
        ]
    for option in ("-platform", "--platform", "-display", "-style", "-name", "-geometry"):
        cases.append(("Qt's %s without its value without a display" % option,
                      ["--keyboard", option], {}, 1, "", line(re.escape(NO_DISPLAY))))
    for option, where, env in (("-display", "X11", x.client()),
                               ("-display", "offscreen", offscreen),
                               ("-style", "offscreen", offscreen),
                               ("-name", "offscreen", offscreen)):
        cases.append(("Qt's %s without its value on %s" % (option, where), ["--keyboard", option],
                      env, 2, "^$", refused("Unknown option '%s'." % option[1:])))
    cases += [
        ("an unknown option with a display", ["--frob"], offscreen, 2, "^$",
         refused("Unknown option 'frob'.")),
        # Qt's messages while it starts stand before the program's own.
        ("an unknown option after a style Qt lacks", ["-style", "nonsense", "--frob"], offscreen,
         2, "^$", refused("Unknown option 'frob'.",
                          before=re.escape(STYLE_LACKING) + "\n\tAvailable styles: .*\n")),
        ("an unknown option with one dash", ["--keyboard", "-frob"], offscreen, 2, "^$",
         refused("Unknown option 'frob'.")),
        ("two unknown options", ["--frob", "-x", "--keyboard"], offscreen, 2, "^$",
         refused("Unknown options: frob, x.")),
        ("a value given to an own option", ["--keyboard=yes"], offscreen, 2, "^$",
         refused("Unexpected value after '--keyboard'.")),
        ("an X11 option on a platform without X11", ["-nograb"], offscreen, 2, "^$",
         refused("Unknown option 'nograb'.")),
        ("a stray argument with a display", ["game"], offscreen, 2, "^$",
         refused("Unexpected argument 'game'.")),
        ("an option after --, which ends the options", ["--keyboard", "--", "--frob"], offscreen,
         2, "^$", refused("Unexpected argument '--frob'.")),
        ("an empty argument", [""], offscreen, 2, "^$", refused("Unexpected argument ''.")),
        ("an empty argument after Qt's options", ["-style", "Fusion", ""], offscreen, 2, "^$",
         refused("Unexpected argument ''.")),
        # A long argument is shown by its first 40 characters; one of them beyond U+FFFF takes
        # two of those places, and is shown whole or not at all.
        ("an unknown option of 100,000 characters", ["--" + "x" * 100000], offscreen, 2, "^$",
         refused("Unknown option '%s…'." % ("x" * 38))),
        ("a stray argument of 100,000 characters", ["y" * 100000], offscreen, 2, "^$",
         refused("Unexpected argument '%s…'." % ("y" * 40))),
        ("an unknown option of 20,000 octopuses", ["-" + "\U0001F419" * 20000], offscreen, 2,
         "^$", refused("Unknown option '%s…'." % ("\U0001F419" * 19))),
        ("an unknown option without a display", ["--frob"], {}, 1, "",
         line(re.escape(NO_DISPLAY))),
    ]
    return cases


def running_starts(fonts_conf, x):
    """(what, arguments, environment, the lines standard error must hold) of starts that open
    the window: all of the program's own lines, and those of Qt's that are named."""
    return [
        ("Qt's warning while it starts", ["-style", "nonsense"], {"QT_QPA_PLATFORM": "offscreen"},
         [STYLE_LACKING]),
        ("QT_QPA_PLATFORM=offscreen", [], {"QT_QPA_PLATFORM": "offscreen"}, []),
        ("Qt's minimal platform, which has no fonts to ask", [], {"QT_QPA_PLATFORM": "minimal"},
         []),
        ("Qt's X11 option -nograb", ["-nograb"], x.client(), []),
        ("Qt's X11 option -dograb", ["-dograb"], x.client(), []),
        ("Qt's option -testability", ["-testability"], x.client(), []),
        ("Qt's X11 option -name NAME", ["-name", "dezuzo-test"], x.client(), []),
        ("Qt's X11 option -visual ID", ["-visual", "0x21"], x.client(), []),
        ("Qt's -platform option in place of a display variable",
         ["-platform", "offscreen", "-style", "Fusion"], {}, []),
        ("Qt's options written with two dashes", ["--platform", "offscreen", "--reverse"], {},
         []),
        ("Qt's -platform given last without its value", ["--keyboard", "-platform"],
         {"QT_QPA_PLATFORM": "offscreen"}, []),
        ("Qt's --platform given last without its value", ["--keyboard", "--platform"],
         {"QT_QPA_PLATFORM": "offscreen"}, []),
        ("Qt's -geometry given last without its value", ["--keyboard", "-geometry"], x.client(),
         []),
        ("--keyboard", ["--keyboard"], {"QT_QPA_PLATFORM": "offscreen"}, []),
        ("no Japanese font installed", [], {"QT_QPA_PLATFORM": "offscreen",
                                            "FONTCONFIG_FILE": fonts_conf}, [NO_JAPANESE_FONT]),
    ]


def xauthority(path, cookie):
    """Writes an Xauthority file with one MIT-MAGIC-COOKIE-1 entry that fits every display, or
    an empty one without a cookie."""
    def counted(data):
        return struct.pack(">H", len(data)) + data
    with open(path, "wb") as f:
        if cookie:
            f.write(struct.pack(">H", 0xFFFF) + counted(b"") + counted(b"")
                    + counted(b"MIT-MAGIC-COOKIE-1") + counted(cookie))


class XServer:
    """An Xvfb that lets in only the clients holding its cookie. It does not reset when its last
    client leaves, which would refuse the next one for a moment."""

    def __init__(self, folder):
        self.cookie = os.path.join(folder, "cookie")
        self.wrong_cookie = os.path.join(folder, "wrong-cookie")
        self.no_cookie = os.path.join(folder, "no-cookie")
        xauthority(self.cookie, os.urandom(16))
        xauthority(self.wrong_cookie, os.urandom(16))
        xauthority(self.no_cookie, b"")
        self.server = Xvfb((640, 480), ("-auth", self.cookie), os.path.join(folder, "xvfb.log"))
        self.display = self.server.display

    def client(self):
        """The variables of a client that the server lets in."""
        return {"DISPLAY": self.display, "XAUTHORITY": self.cookie}

    def stop(self):
        self.server.stop()


def environment(runtime, values):
    env = {k: v for k, v in os.environ.items() if k not in DISPLAY_VARIABLES}
    # Qt's Wayland plugin looks for its compositor in the runtime folder: an empty one of our own.
    env["XDG_RUNTIME_DIR"] = runtime
    env.update(values)
    return env


def allow_core_files():
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def program_in(folder, binary, arguments):
    """The command for a case; a copy of the program beside a qt.conf that points Qt at a folder
    without plugins stands for a system whose platform plugins are missing."""
    if arguments[:1] != ["--qt-conf-without-plugins"]:
        return [binary] + arguments
    copy = os.path.join(folder, "dezuzo")
    shutil.copy(binary, copy)
    with open(os.path.join(folder, "qt.conf"), "w") as f:
        f.write("[Paths]\nPlugins=%s\n" % os.path.join(folder, "no-plugins"))
    return [copy] + arguments[1:]


class Start(unittest.TestCase):
    """Each case is a subtest, run in a scratch folder that the class makes and removes."""

    binary = version = None

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="dezuzo-start-")
        cls.runtime = os.path.join(cls.scratch, "runtime")
        os.mkdir(cls.runtime, 0o700)
        fonts = os.path.join(cls.scratch, "fonts")
        os.mkdir(fonts)
        cls.fonts_conf = os.path.join(cls.scratch, "fonts.conf")
        with open(cls.fonts_conf, "w") as f:
            f.write('<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir>'
                    "</fontconfig>\n" % (fonts, os.path.join(cls.scratch, "font-cache")))
        cls.x = XServer(cls.scratch)

    @classmethod
    def tearDownClass(cls):
        cls.x.stop()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_ends_with_its_status_and_lines(self):
        for index, (what, arguments, values, status, out, err) in enumerate(
                failing_starts(self.x, self.scratch)
                + command_line_cases(self.version, self.x)):
            with self.subTest(what):
                folder = os.path.join(self.scratch, "case-%d" % index)
                os.mkdir(folder)
                started = time.monotonic()
                try:
                    result = subprocess.run(program_in(folder, self.binary, arguments),
                                            env=environment(self.runtime, values), cwd=folder,
                                            stdin=subprocess.DEVNULL, capture_output=True,
                                            text=True, timeout=10, preexec_fn=allow_core_files)
                except subprocess.TimeoutExpired:
                    self.fail("%s: still running after 10 s, expected status %d" % (what, status))
                cores = [name for name in os.listdir(folder) if name.startswith("core")]
                seen = "status %d after %.2f s, stdout %r, stderr %r%s" % (
                    result.returncode, time.monotonic() - started, result.stdout, result.stderr,
                    ", core files %r" % cores if cores else "")
                print("%s: %s" % (what, seen))
                self.assertTrue(result.returncode == status and re.search(out, result.stdout, re.S)
                                and re.search(err, result.stderr) and not cores,
                                "%s: expected status %d, stdout %r and stderr %r; got %s"
                                % (what, status, out, err, seen))

    def test_keeps_running_with_a_window(self):
        for what, arguments, values, lines in running_starts(self.fonts_conf, self.x):
            with self.subTest(what):
                program = subprocess.Popen([self.binary] + arguments,
                                           env=environment(self.runtime, values),
                                           cwd=self.scratch, stdin=subprocess.DEVNULL,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                           text=True)
                time.sleep(1.5)
                running = program.poll() is None
                program.terminate()
                _, err = program.communicate(timeout=10)
                shown = [text for text in err.splitlines()
                         if text.startswith("dezuzo:") or text in lines]
                print("%s: %s after 1.5 s, its lines %r" % (
                    what, "running" if running else "ended", shown))
                self.assertTrue(running and shown == lines,
                                "%s: expected the program running with the lines %r; "
                                "stderr %r" % (what, lines, err))


if __name__ == "__main__":
    Start.binary, Start.version = sys.argv[1:3]
    del sys.argv[1:3]
    unittest.main(verbosity=2)
