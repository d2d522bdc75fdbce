"""A private X desktop, and a person's hands and eyes on it.

Starts Xvfb on a display number that the server picks itself (so any number
of sessions can run side by side) with openbox as the window manager, set
up by tools/openbox-rc.xml. The hands are xdotool (mouse and keyboard
through the XTEST extension, as a person's), the eyes are ImageMagick's
import (screenshots) and xwininfo, xprop and xdotool search (window lists).
Needs the Debian packages xvfb, openbox, xdotool, imagemagick and x11-utils.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

TOOLS = os.path.dirname(os.path.abspath(__file__))
OPENBOX_CONFIG = os.path.join(TOOLS, "openbox-rc.xml")
# The real ImageMagick: another `convert` may stand earlier on the PATH.
CONVERT = "/usr/bin/convert"
IMPORT = "/usr/bin/import"
# What would send a program to another display or change its scale.
FOREIGN_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                     "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR")


class Picture:
    """An RGB picture as a person sees it: pixels as (r, g, b) tuples."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    @classmethod
    def from_ppm(cls, data):
        # P6, then width, height and maximum value, each after white space.
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        return cls(width, height, data[pos + 1:pos + 1 + 3 * width * height])

    @classmethod
    def from_file(cls, path, background=None, scale=1):
        """A picture file as the screen shows it: transparent pixels in the
        background colour, enlarged by a whole factor without smoothing."""
        command = [CONVERT, path]
        if background is not None:
            command += ["-background", "#%02x%02x%02x" % background, "-flatten"]
        if scale != 1:
            command += ["-sample", "%d%%" % (100 * scale)]
        return cls.from_ppm(_run(command + ["-depth", "8", "ppm:-"], binary=True))

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def crop(self, rect):
        x, y, width, height = rect
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise ValueError("crop %r outside the %dx%d picture" % (rect, self.width, self.height))
        rows = [self.rgb[3 * ((y + row) * self.width + x):3 * ((y + row) * self.width + x + width)]
                for row in range(height)]
        return Picture(width, height, b"".join(rows))

    def pixels(self):
        for y in range(self.height):
            for x in range(self.width):
                yield x, y, self.pixel(x, y)

    def differing_pixels(self, other):
        """How many pixels differ from a picture of the same size."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError("sizes %dx%d and %dx%d differ"
                             % (self.width, self.height, other.width, other.height))
        return sum(self.rgb[i:i + 3] != other.rgb[i:i + 3] for i in range(0, len(self.rgb), 3))

    def __eq__(self, other):
        return (isinstance(other, Picture) and (self.width, self.height, self.rgb)
                == (other.width, other.height, other.rgb))

    def __hash__(self):
        return hash((self.width, self.height, self.rgb))

    def save(self, path):
        """Writes a PNG without time stamps, so the same pixels give the same file."""
        header = b"P6\n%d %d\n255\n" % (self.width, self.height)
        subprocess.run([CONVERT, "ppm:-", "-strip", "-define", "png:exclude-chunks=date,time",
                        path], input=header + self.rgb, check=True)


class Rect(tuple):
    """x, y, width, height in screen pixels."""

    def __new__(cls, x, y, width, height):
        return super().__new__(cls, (x, y, width, height))

    x = property(lambda self: self[0])
    y = property(lambda self: self[1])
    width = property(lambda self: self[2])
    height = property(lambda self: self[3])
    right = property(lambda self: self[0] + self[2])
    bottom = property(lambda self: self[1] + self[3])

    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def moved(self, dx, dy):
        return Rect(self.x + dx, self.y + dy, self.width, self.height)

    def union(self, other):
        x, y = min(self.x, other.x), min(self.y, other.y)
        return Rect(x, y, max(self.right, other.right) - x, max(self.bottom, other.bottom) - y)


def _run(command, env=None, binary=False):
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            check=False)
    if result.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (" ".join(command), result.returncode,
                                                 result.stderr.decode(errors="replace").strip()))
    return result.stdout if binary else result.stdout.decode()


def wait_until(condition, timeout, what, interval=0.05):
    """Polls until condition() gives a true value and returns it; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("waited %.1f s for %s" % (timeout, what))
        time.sleep(interval)


class Desktop:
    """Xvfb with openbox. Use as a context manager; everything it started ends with it."""

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        self.folder = None
        self.processes = []
        self.display = None

    def __enter__(self):
        for tool in ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop"):
            if shutil.which(tool) is None:
                raise RuntimeError("%s is missing: the desktop needs it" % tool)
        self.folder = tempfile.mkdtemp(prefix="dezuzo-desktop-")
        try:
            self._start_server()
            self._start_window_manager()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
            self.folder = None
        return False

    def _start_server(self):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % self.size,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.folder, "xvfb.log"), "wb"))
        self.processes.append(server)
        os.close(write_end)
        # The server writes its display number once it accepts connections.
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start: " + self._log("xvfb.log"))
        self.display = ":" + number.decode()

    def _start_window_manager(self):
        window_manager = subprocess.Popen(
            ["openbox", "--config-file", OPENBOX_CONFIG, "--sm-disable"], env=self.env(),
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.folder, "openbox.log"), "wb"))
        self.processes.append(window_manager)
        wait_until(lambda: window_manager.poll() is not None or "window id" in self.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]), 10, "openbox to start")
        if window_manager.poll() is not None:
            raise RuntimeError("openbox did not start: " + self._log("openbox.log"))

    def print_logs(self, lines=30):
        """Prints the end of what the server, the window manager and each program wrote."""
        for name in sorted(os.listdir(self.folder)):
            if name.endswith((".log", ".out", ".err")):
                text = self._log(name).splitlines()[-lines:]
                if text:
                    print("--- %s:\n%s" % (name, "\n".join(text)))

    def _log(self, name):
        with open(os.path.join(self.folder, name), errors="replace") as log:
            return log.read().strip()

    def env(self, **extra):
        """The environment of a program on this desktop: this display and no other."""
        env = {key: value for key, value in os.environ.items() if key not in FOREIGN_VARIABLES}
        env.update(DISPLAY=self.display, XDG_RUNTIME_DIR=self.folder, XDG_CONFIG_HOME=self.folder)
        env.update(extra)
        return env

    def run(self, command):
        return _run(command, env=self.env())

    def start(self, command, **extra_env):
        """Starts a program on the desktop; its output goes to files in the desktop's folder."""
        name = os.path.basename(command[0])
        out = open(os.path.join(self.folder, name + ".out"), "wb")
        err = open(os.path.join(self.folder, name + ".err"), "wb")
        process = subprocess.Popen(command, env=self.env(**extra_env), stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=err)
        self.processes.append(process)
        return process

    # Eyes.

    def screenshot(self):
        return Picture.from_ppm(_run([IMPORT, "-window", "root", "-depth", "8", "ppm:-"],
                                     env=self.env(), binary=True))

    def windows(self, pid=None, name=None):
        """The visible top-level windows, optionally of one process and with a title that
        matches the regular expression `name` exactly (case sensitive, unlike xdotool's)."""
        command = ["xdotool", "search", "--onlyvisible"]
        command += ["--pid", str(pid)] if pid is not None else ["--name", "."]
        try:
            ids = [int(line) for line in self.run(command).split()]
        except RuntimeError:  # xdotool reports "none found" as a failure
            ids = []
        if name is not None:
            ids = [w for w in ids if re.fullmatch(name, self.title(w) or "")]
        return sorted(ids)

    def title(self, window):
        match = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"',
                          self.run(["xprop", "-id", str(window), "_NET_WM_NAME"]))
        return match.group(1) if match else None

    def geometry(self, window):
        """The window's own area on the screen, without the window manager's frame."""
        info = self.run(["xwininfo", "-id", str(window)])
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return Rect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                    field("Width"), field("Height"))

    def property(self, window, name):
        """The text after '=' (or ':') of xprop's line for one property, or None when unset."""
        line = self.run(["xprop", "-id", str(window), name]).strip()
        if "not found" in line or "no such atom" in line:
            return None
        return re.split(r"[=:]", line, maxsplit=1)[1].strip()

    def frame(self, window):
        """The window with the frame that the window manager draws around it."""
        left, right, top, bottom = (int(v) for v in
                                    self.property(window, "_NET_FRAME_EXTENTS").split(","))
        own = self.geometry(window)
        return Rect(own.x - left, own.y - top, own.width + left + right,
                    own.height + top + bottom)

    def active_window(self):
        try:
            return int(self.run(["xdotool", "getactivewindow"]))
        except RuntimeError:
            return None

    # Hands.

    def click(self, x, y, button=1):
        self.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.05", "click", str(button)])

    def drag(self, start, end):
        """Presses the left button at start, moves in steps to end and lets go there."""
        self.run(["xdotool", "mousemove", str(start[0]), str(start[1]), "sleep", "0.05",
                  "mousedown", "1"])
        for step in range(1, 11):
            x = start[0] + (end[0] - start[0]) * step // 10
            y = start[1] + (end[1] - start[1]) * step // 10
            self.run(["xdotool", "mousemove", str(x), str(y)])
            time.sleep(0.02)
        self.run(["xdotool", "mouseup", "1"])

    def key(self, *keys):
        self.run(["xdotool", "key", "--delay", "50"] + list(keys))

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "50", text])

    def park_mouse(self):
        """Moves the pointer to the screen's lower right corner, out of every picture."""
        self.run(["xdotool", "mousemove", str(self.size[0] - 1), str(self.size[1] - 1)])
