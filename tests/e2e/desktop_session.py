"""A private X desktop, and a person's hands and eyes on it.

Starts an X server of its own (xvfb_server.py: Xvfb on a display number that
the server picks itself, so any number of sessions run side by side) with
openbox as the window manager, set up by openbox-rc.xml beside this file.
One X connection of python-xlib (Debian's python3-xlib, so run by
/usr/bin/python3) is both hands and eyes: mouse and keyboard through the
XTEST extension, as a person's (a key held down repeats by the server's own
auto-repeat, at a fixed delay and rate), and screenshots, window lists and
window properties read from the server.
ImageMagick's convert reads and writes picture files. Needs the Debian
packages xvfb, openbox, python3-xlib and imagemagick.
"""

import os
import re
import shlex
import shutil
import subprocess
import tempfile
import time

from Xlib import X, XK, Xatom, Xutil, display as xdisplay, error as xerror
from Xlib.ext import xtest
from Xlib.protocol import event as protocol_event

from xvfb_server import Xvfb

HERE = os.path.dirname(os.path.abspath(__file__))
OPENBOX_CONFIG = os.path.join(HERE, "openbox-rc.xml")
# The real ImageMagick: another `convert` may stand earlier on the PATH.
CONVERT = "/usr/bin/convert"
# What would send a program to another display or change its scale.
FOREIGN_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                     "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR")

# What xdotool-style key names such as "shift+Tab" call the modifier keys.
MODIFIERS = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L", "super": "Super_L"}
# The X server's auto-repeat, fixed rather than left to the server's defaults: a key held down
# longer than the delay (milliseconds) repeats at the interval, as on a person's desktop.
REPEAT_DELAY, REPEAT_INTERVAL = 500, 30
# A window that is gone between finding it and asking about it.
GONE = (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch)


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
    def from_zpixmap(cls, width, height, data):
        """A screen image in the server's 32-bit pixels, blue, green, red and a pad byte."""
        rgb = bytearray(3 * width * height)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        return cls(width, height, rgb)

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
        self.x = None

    # What another kind of session changes: the programs it needs, what it is called, the name
    # of its folder (which only its owner can read) and what it starts once the X server runs.
    NEEDS = ("Xvfb", "openbox")
    KIND = "desktop"
    FOLDER = "dezuzo-desktop-"

    def __enter__(self):
        for tool in self.NEEDS:
            if shutil.which(tool) is None:
                raise RuntimeError("%s is missing: the %s needs it" % (tool, self.KIND))
        self.folder = tempfile.mkdtemp(prefix=self.FOLDER)
        try:
            self._start_server()
            self._connect()
            self._start_session()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start_session(self):
        self._start_window_manager()

    def __exit__(self, *exc):
        if self.x is not None:
            self.x.close()
            self.x = None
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
        server = Xvfb(self.size, ("-ardelay", str(REPEAT_DELAY), "-arinterval",
                                  str(REPEAT_INTERVAL)), os.path.join(self.folder, "xvfb.log"))
        self.processes.append(server.process)
        self.display = server.display

    def _connect(self):
        self.x = xdisplay.Display(self.display)
        self.root = self.x.screen().root
        if not self.x.query_extension("XTEST"):
            raise RuntimeError("the X server %s lacks the XTEST extension" % self.display)
        formats = {f.depth: f.bits_per_pixel for f in self.x.display.info.pixmap_formats}
        if (self.x.screen().root_depth, formats.get(24), self.x.display.info.image_byte_order) != (
                24, 32, X.LSBFirst):
            raise RuntimeError("the screen is not 24-bit colour in 32-bit little-endian pixels")

    def _start_window_manager(self):
        # openbox announces itself (_NET_SUPPORTING_WM_CHECK) before it manages anything, and a
        # window mapped in between is never managed or shown. Its start-up command runs once it
        # does manage new windows.
        ready = os.path.join(self.folder, "openbox.ready")
        window_manager = subprocess.Popen(
            ["openbox", "--config-file", OPENBOX_CONFIG, "--sm-disable",
             "--startup", "touch " + shlex.quote(ready)], env=self.env(),
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.folder, "openbox.log"), "wb"))
        self.processes.append(window_manager)
        wait_until(lambda: window_manager.poll() is not None or os.path.exists(ready), 10,
                   "openbox to start")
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
        """Runs a program on this desktop to its end and gives what it printed."""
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

    def written(self, command, stream):
        """What a program started here has written to "out" or "err" so far."""
        return self._log("%s.%s" % (os.path.basename(command), stream))

    # Eyes.

    def screenshot(self):
        width, height = self.size
        image = self.root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Picture.from_zpixmap(width, height, image.data)

    def _window(self, window):
        return self.x.create_resource_object("window", window)

    def _property(self, window, name, kind=X.AnyPropertyType):
        """The values of one property of a window (or of the root), or None when unset."""
        reply = window.get_full_property(self.x.intern_atom(name), kind)
        return None if reply is None else reply.value

    def _visible_windows(self):
        """Every mapped window on the screen, children of the window manager's frames too."""
        found, stack = [], [self.root]
        while stack:
            try:
                children = stack.pop().query_tree().children
            except GONE:
                continue
            stack.extend(children)
            for child in children:
                try:
                    if child.get_attributes().map_state == X.IsViewable:
                        found.append(child)
                except GONE:
                    pass
        return found

    def windows(self, pid=None, name=None):
        """The visible windows that carry a title (or, with `pid`, belong to that process),
        optionally with a title that matches the regular expression `name` exactly."""
        ids = []
        for window in self._visible_windows():
            try:
                if pid is not None:
                    owner = self._property(window, "_NET_WM_PID", Xatom.CARDINAL)
                    if owner is None or owner[0] != pid:
                        continue
                title = self.title(window.id)
            except GONE:
                continue
            if (name is None and (pid is not None or title)) or (
                    name is not None and re.fullmatch(name, title or "")):
                ids.append(window.id)
        return sorted(ids)

    def title(self, window):
        value = self._property(self._window(window), "_NET_WM_NAME",
                               self.x.intern_atom("UTF8_STRING"))
        return None if value is None else bytes(value).decode("utf-8", errors="replace")

    def wm_class(self, window):
        """The window's WM_CLASS: its instance and class names."""
        return self._window(window).get_wm_class()

    def transient_for(self, window):
        """The window that this one belongs to (WM_TRANSIENT_FOR), or None."""
        owner = self._window(window).get_wm_transient_for()
        return None if owner is None else owner.id

    def atoms(self, window, name):
        """The names in a property that lists atoms, such as _NET_WM_STATE; [] when unset."""
        value = self._property(self._window(window), name, Xatom.ATOM)
        return [self.x.get_atom_name(atom) for atom in (value or [])]

    def size_hints(self, window):
        """What the window asked the window manager about its place and size."""
        hints = self._window(window).get_wm_normal_hints()
        flags = hints.flags if hints else 0
        return {"asked for a place": bool(flags & (Xutil.USPosition | Xutil.PPosition)),
                "minimum": (hints.min_width, hints.min_height) if flags & Xutil.PMinSize else None,
                "maximum": (hints.max_width, hints.max_height) if flags & Xutil.PMaxSize else None}

    def geometry(self, window):
        """The window's own area on the screen, without the window manager's frame."""
        own = self._window(window)
        size = own.get_geometry()
        border = size.border_width
        corner = self.root.translate_coords(own, -border, -border)
        return Rect(corner.x, corner.y, size.width, size.height)

    def frame(self, window):
        """The window with the frame that the window manager draws around it."""
        left, right, top, bottom = self._property(self._window(window), "_NET_FRAME_EXTENTS",
                                                  Xatom.CARDINAL)
        own = self.geometry(window)
        return Rect(own.x - left, own.y - top, own.width + left + right,
                    own.height + top + bottom)

    def active_window(self):
        value = self._property(self.root, "_NET_ACTIVE_WINDOW", Xatom.WINDOW)
        return value[0] if value and value[0] else None

    # Hands.

    def _fake(self, event, detail=0, x=0, y=0):
        xtest.fake_input(self.x, event, detail, x=x, y=y)
        self.x.sync()

    def move(self, x, y):
        self._fake(X.MotionNotify, x=x, y=y)

    def click(self, x, y, button=1):
        self.move(x, y)
        time.sleep(0.05)
        self._fake(X.ButtonPress, button)
        time.sleep(0.012)  # a press and its release in the same instant get lost at times
        self._fake(X.ButtonRelease, button)

    def drag(self, start, end):
        """Presses the left button at start, moves in steps to end and lets go there."""
        self.move(*start)
        time.sleep(0.05)
        self._fake(X.ButtonPress, 1)
        for step in range(1, 11):
            self.move(start[0] + (end[0] - start[0]) * step // 10,
                      start[1] + (end[1] - start[1]) * step // 10)
            time.sleep(0.02)
        self._fake(X.ButtonRelease, 1)

    def _keycode(self, keysym):
        """The key that gives the keysym, and whether it needs shift for it."""
        codes = sorted(self.x.keysym_to_keycodes(keysym), key=lambda pair: pair[1])
        if not codes or codes[0][1] > 1:
            raise ValueError("no key on the keyboard gives keysym %#x" % keysym)
        return codes[0][0], codes[0][1] == 1

    def _press(self, keysyms, delay=0.05):
        """Presses the keys in order and lets them go in reverse order."""
        codes = []
        for keysym in keysyms:
            code, shifted = self._keycode(keysym)
            if shifted and XK.XK_Shift_L not in keysyms:
                codes.append(self._keycode(XK.XK_Shift_L)[0])
            codes.append(code)
        for code in codes:
            self._fake(X.KeyPress, code)
            time.sleep(delay / 2)
        for code in reversed(codes):
            self._fake(X.KeyRelease, code)
            time.sleep(delay / 2)

    def key(self, *keys):
        """Presses each key, named as X names keys ("Return", "Tab", "a"), modifiers first
        and joined with "+" ("shift+Tab")."""
        for combination in keys:
            *modifiers, name = combination.split("+")
            names = [MODIFIERS.get(m.lower(), m) for m in modifiers] + [name]
            keysyms = [XK.string_to_keysym(n) for n in names]
            if not all(keysyms):
                raise ValueError("no key is called " + combination)
            self._press(keysyms)

    def hold(self, name, seconds):
        """Holds one key down (named as for key()) for the given time, long past the repeat
        delay, with the X server's auto-repeat on: the program gets the key's repeats as it
        would from a person's finger."""
        if seconds * 1000 < REPEAT_DELAY + 5 * REPEAT_INTERVAL:
            raise ValueError("a hold of %.2f s would not repeat" % seconds)
        self.x.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOn)
        if self.x.get_keyboard_control().global_auto_repeat != X.AutoRepeatModeOn:
            raise RuntimeError("the X server %s keeps auto-repeat off" % self.display)
        keysym = XK.string_to_keysym(name)
        if not keysym:
            raise ValueError("no key is called " + name)
        code, _ = self._keycode(keysym)
        self._fake(X.KeyPress, code)
        time.sleep(seconds)
        self._fake(X.KeyRelease, code)

    def type(self, text):
        """Types the characters one after another (those of Latin-1, whose keysym is their
        code), with shift where the keyboard needs it."""
        for char in text:
            self._press([ord(char)])

    def iconify(self, window):
        """Asks the window manager to minimise the window, as a taskbar does (ICCCM
        WM_CHANGE_STATE with IconicState)."""
        event = protocol_event.ClientMessage(
            window=self._window(window), client_type=self.x.intern_atom("WM_CHANGE_STATE"),
            data=(32, [Xutil.IconicState, 0, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask
                             | X.SubstructureNotifyMask)
        self.x.sync()

    def change_state(self, window, state, add=True):
        """Asks the window manager to add or remove one _NET_WM_STATE of the window (such as
        "_NET_WM_STATE_SHADED"), as a pager or the window manager's own menu does."""
        event = protocol_event.ClientMessage(
            window=self._window(window), client_type=self.x.intern_atom("_NET_WM_STATE"),
            data=(32, [1 if add else 0, self.x.intern_atom(state), 0, 2, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask
                             | X.SubstructureNotifyMask)
        self.x.sync()

    def park_mouse(self):
        """Moves the pointer to the screen's lower right corner, out of every picture."""
        self.move(self.size[0] - 1, self.size[1] - 1)
