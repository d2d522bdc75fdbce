"""A private Wayland desktop: weston on an X server of its own, and a
person's hands and eyes on it.

weston runs with its X11 back end in a window of an Xvfb, which gives it
real input: the mouse and keyboard of desktop_session.py's XTEST reach
weston as a seat's, and the screenshots of the X screen show what weston
draws. The X screen is larger than weston's window: weston moves its
pointer by relative motion and takes the absolute place only when the
pointer enters its window, so every move first leaves the window and comes
back in. What stands where comes from weston's scene graph (weston-debug),
which names each window's title, process and area. Needs the Debian
packages weston and qt6-wayland, with those of desktop_session.py.
"""

import os
import re
import subprocess
import time

from desktop_session import Desktop, Rect, wait_until

# Room on the X screen right of and below weston's window, where the pointer leaves it.
OUTSIDE = 64
CONFIG = """[core]
idle-time=0

[shell]
locking=false
panel-position=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""
SOCKET = "wayland-dezuzo"
VIEW = re.compile(r"View \d+ \(role (?P<role>[\w-]+|\(null\)), PID (?P<pid>\d+), surface ID "
                  r"(?P<surface>\d+), (?:top-level window '(?P<title>.*)' of [^,]*"
                  r"|[^,]*), 0x[0-9a-f]+\):\n\s+position: \((?P<x0>-?\d+), (?P<y0>-?\d+)\) -> "
                  r"\((?P<x1>-?\d+), (?P<y1>-?\d+)\)(?:\n\s+\[(?P<full>fully opaque)\]|\n\s+"
                  r"\[opaque: \((?P<ox0>-?\d+), (?P<oy0>-?\d+)\) -> \((?P<ox1>-?\d+), "
                  r"(?P<oy1>-?\d+)\)\])?")


class View(tuple):
    """One surface weston shows: role, process, surface number, title, its whole area
    (decorations and shadows included) and its opaque area, the window's own contents
    (None while it has none)."""

    def __new__(cls, role, pid, surface, title, area, contents):
        return super().__new__(cls, (role, pid, surface, title, area, contents))

    role = property(lambda self: self[0])
    pid = property(lambda self: self[1])
    surface = property(lambda self: self[2])
    title = property(lambda self: self[3])
    area = property(lambda self: self[4])
    contents = property(lambda self: self[5])


def _rect(x0, y0, x1, y1):
    return Rect(int(x0), int(y0), int(x1) - int(x0), int(y1) - int(y0))


class WestonDesktop(Desktop):
    """weston's X11 back end in Xvfb. Use as a context manager; everything it started ends
    with it. Programs started on it find weston by WAYLAND_DISPLAY and use Qt's wayland
    platform; `size` is weston's output."""

    NEEDS = ("Xvfb", "weston", "weston-debug")
    KIND = "Wayland desktop"
    FOLDER = "dezuzo-weston-"  # weston wants its runtime folder readable by its owner only

    def __init__(self, width=1024, height=768):
        super().__init__(width, height)
        self.screen = (width + OUTSIDE, height + OUTSIDE)

    def _start_server(self):
        # Xvfb's screen holds weston's window with room around it.
        size, self.size = self.size, self.screen
        try:
            super()._start_server()
        finally:
            self.size = size

    def _start_session(self):
        config = os.path.join(self.folder, "weston.ini")
        with open(config, "w") as out:
            out.write(CONFIG)
        command = ["weston", "--backend=x11-backend.so", "--use-pixman",
                   "--width=%d" % self.size[0], "--height=%d" % self.size[1],
                   "--socket=" + SOCKET, "--config=" + config, "--debug"]
        # One start in some thirty fails to create its back end: one more try.
        for attempt in (1, 2):
            weston = subprocess.Popen(
                command, env=self._weston_env(), stdout=subprocess.DEVNULL,
                stderr=open(os.path.join(self.folder, "weston.log"), "ab"))
            self.processes.append(weston)
            try:
                wait_until(lambda: weston.poll() is not None or self._shell_ready(), 15,
                           "weston to start")
            except AssertionError:
                weston.terminate()
                weston.wait()
            if weston.poll() is None:
                return
            if attempt == 2:
                raise RuntimeError("weston did not start: " + self._log("weston.log"))

    def _weston_env(self):
        env = super().env()
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def _shell_ready(self):
        # The background is drawn once the shell runs; until then the scene has no views.
        return any(view.role == "(null)" for view in self.views())

    def env(self, **extra):
        """The environment of a program on this desktop: this weston and no other display."""
        env = super().env(WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland")
        env.pop("DISPLAY", None)
        env.update(extra)
        return env

    # Eyes.

    def views(self):
        """Every surface in weston's scene, front to back."""
        try:
            scene = subprocess.run(["weston-debug", "scene-graph"], env=self.env(),
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   timeout=5, check=False).stdout.decode(errors="replace")
        except subprocess.TimeoutExpired:
            return []
        views = []
        for match in VIEW.finditer(scene):
            area = _rect(*match.group("x0", "y0", "x1", "y1"))
            contents = (_rect(*match.group("ox0", "oy0", "ox1", "oy1"))
                        if match.group("ox0") is not None else area if match.group("full")
                        else None)
            views.append(View(match.group("role"), int(match.group("pid")),
                              int(match.group("surface")), match.group("title"), area,
                              contents))
        return views

    def toplevels(self, pid, title=None):
        """The program's windows (not its menus), front to back, optionally by exact title."""
        return [view for view in self.views() if view.role == "xdg_toplevel"
                and view.pid == pid and (title is None or view.title == title)]

    # Hands.

    def move(self, x, y):
        # Out of weston's window first, so it takes the place where the pointer comes back.
        super().move(self.screen[0] - 1, min(max(y, 0), self.screen[1] - 1))
        time.sleep(0.02)
        super().move(x, y)

    def park_mouse(self):
        """Moves weston's pointer into the output's lower right corner, off every window."""
        self.move(self.size[0] - 1, self.size[1] - 1)
        time.sleep(0.05)
