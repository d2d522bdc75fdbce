#!/usr/bin/python3
"""Starts the game, a bare Qt window and the bare window with the game's Japanese fonts in turn,
in each locale, on the offscreen platform and on an X server of its own, and prints how long
each took to its first frame, how much memory it held then and how many instructions it ran to
get there; offscreen it also plays the game window flip after flip and prints what a flip costs.
Other builds of the game and programs of other toolkits can join the same alternating runs. It
fails only when a program does not run, never on a figure.

Offscreen the first-frame probe, preloaded into each Qt program, writes the moment of the first
frame to a pipe and holds the program there; on X the first frame is the first drawing the X
server records (its DAMAGE extension), whatever toolkit drew it. The memory is read from /proc
while the program still shows that frame, after the page cache has been written out: pages of
a freshly linked program that are not yet on disk would count as its private dirty memory. The
instructions are callgrind's count up to the frame the probe sees, which the machine's load
does not change.
"""

import argparse
import locale
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import xcffib
import xcffib.damage
import xcffib.xproto  # the core requests

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "e2e"))
from xvfb_server import Xvfb  # noqa: E402

WARM_UP_RUNS = 2  # per program, not counted: they fill the caches
START_UP_GOAL = 1.10
MEMORY_GOAL = 1.03  # on private dirty memory, the pages the program alone holds and must keep
INSTRUCTIONS_GOAL = 1.03  # against the bare window with the game's fonts, which they cost
FLIP_GOAL = 2.2e6  # instructions
FRAME_TIMEOUT_S = 30
CALLGRIND_TIMEOUT_S = 600
KIB = 1024.0

# The figures of /proc/PID/status and /proc/PID/smaps_rollup that the table shows, in MiB.
MEMORY_FIELDS = ("VmHWM", "Private_Dirty", "Private_Clean", "Pss")


def memory_figures(text):
    """The fields of MEMORY_FIELDS found in lines as the kernel writes them ("Pss:  123 kB")."""
    figures = {}
    for line in text.splitlines():
        name, _, value = line.partition(":")
        words = value.split()
        if name in MEMORY_FIELDS and len(words) == 2 and words[0].isdigit() and words[1] == "kB":
            figures[name] = int(words[0]) / KIB
    return figures


def read_memory(pid):
    """A living process's figures; raises ValueError when one is missing."""
    text = ""
    for name in ("status", "smaps_rollup"):
        with open("/proc/%d/%s" % (pid, name)) as f:
            text += f.read()
    figures = memory_figures(text)
    missing = [name for name in MEMORY_FIELDS if name not in figures]
    if missing:
        raise ValueError("process %d shows no %s" % (pid, ", ".join(missing)))
    figures["Private"] = figures["Private_Dirty"] + figures["Private_Clean"]
    return figures


class ScreenWatch:
    """One connection to the X server, held for the whole run, that sees the first drawing after
    arm(). Holding it also keeps the server from resetting between programs.

    It goes through libxcb, as the programs measured do: libxcb takes the server's abstract
    socket first, where python-xlib takes any file in /tmp/.X11-unix of that number, and a
    stale file there, or another server's behind a shared /tmp, is not the server they draw on."""

    def __init__(self, name):
        try:
            self.connection = xcffib.connect(display=name)
        except xcffib.ConnectionException as error:
            raise RuntimeError("no connection to the X server on %s: %s" % (name, error)) from None
        if not self.connection.core.QueryExtension(len("DAMAGE"), "DAMAGE").reply().present:
            raise RuntimeError("the X server on %s has no DAMAGE extension" % name)
        self.extension = self.connection(xcffib.damage.key)
        self.extension.QueryVersion(1, 1).reply()
        self.root = self.connection.get_setup().roots[0].root
        # Drawing into any window shows as a change of the root window, which holds them all.
        self.damage = self.connection.generate_id()
        self.extension.Create(self.damage, self.root, xcffib.damage.ReportLevel.NonEmpty)
        self.idle_windows = self.windows()

    def fileno(self):
        return self.connection.get_file_descriptor()

    def windows(self):
        return self.connection.core.QueryTree(self.root).reply().children_len

    def arm(self):
        # A killed program's windows go when the server notices the closed connection, and their
        # going repaints the root: that is no frame of the next program.
        deadline = time.monotonic() + 5
        while self.windows() > self.idle_windows:
            if time.monotonic() > deadline:
                raise RuntimeError("windows of a program stay")
            time.sleep(0.001)
        self.extension.Subtract(self.damage, 0, 0)  # 0: no region, all of the damage
        self.windows()  # a round trip: the subtraction is done and its events have arrived
        while self.connection.poll_for_event() is not None:
            pass

    def drawn(self):
        drawn = False
        while (event := self.connection.poll_for_event()) is not None:
            drawn |= isinstance(event, xcffib.damage.NotifyEvent)
        return drawn


def run_to_first_frame(argv, env, screen, log):
    """(milliseconds from the start to the first frame, memory figures at that frame). Without a
    screen the frame is the moment the program writes to the pipe named by DEZUZO_BENCH_FD."""
    if screen is not None:
        screen.arm()
    report, probe = os.pipe()
    env = dict(env, DEZUZO_BENCH_FD=str(probe))
    log.seek(0)
    log.truncate()
    started = time.monotonic_ns()
    child = subprocess.Popen(argv, env=env, stdout=log, stderr=log, pass_fds=(probe,))
    os.close(probe)
    frame, deadline = None, time.monotonic() + FRAME_TIMEOUT_S
    # Under a screen the probe is not there, and a program's own use of the pipe is no sign.
    watched = [screen] if screen is not None else [report]
    while frame is None and time.monotonic() < deadline:
        select.select(watched, [], [], max(0, deadline - time.monotonic()))
        if screen is not None:
            frame = time.monotonic_ns() if screen.drawn() else None
        else:
            line = os.read(report, 64).decode()
            if not line:
                break  # the program ended
            frame = int(line)
    os.close(report)
    figures = read_memory(child.pid) if frame is not None else None
    child.kill()
    ended = child.wait()
    if frame is None or ended != -signal.SIGKILL:
        log.seek(0)
        what = "showed no first frame" if frame is None else "ended by itself at its first frame"
        raise RuntimeError("%s %s; its standard error:\n%s" % (argv[0], what, log.read().decode()))
    return (frame - started) / 1e6, figures


def count_instructions(argv, env, log, scratch, collect=()):
    """The instructions callgrind counts in one run of the program, which must end by itself
    with status 0; `collect` narrows the count (callgrind's --toggle-collect and the like)."""
    counts = os.path.join(scratch, "callgrind.log")
    log.seek(0)
    log.truncate()
    try:
        ended = subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
             "--log-file=" + counts, *collect, *argv],
            env=env, stdout=log, stderr=log, timeout=CALLGRIND_TIMEOUT_S).returncode
    except subprocess.TimeoutExpired:
        ended = "a time-out"
    with open(counts) as f:
        count = collected(f.read())
    if ended != 0 or count is None:
        log.seek(0)
        raise RuntimeError("%s under callgrind ended with %s; its output:\n%s"
                           % (argv[0], ended, log.read().decode()))
    return count


def collected(text):
    """The count of callgrind's summary line ("==123== Collected : 4567"), or None."""
    for line in text.splitlines():
        name, _, value = line.partition("Collected :")
        if name.startswith("==") and value.strip().isdigit():
            return int(value)
    return None


class Program:
    def __init__(self, name, argv, qt6):
        self.name, self.argv, self.qt6 = name, argv, qt6  # a Qt 6 program carries the probe
        self.times, self.memory, self.instructions = [], [], []

    def median(self, field):
        if field == "time":
            return statistics.median(self.times)
        if field == "instructions":
            return statistics.median(self.instructions) if self.instructions else None
        return statistics.median(m[field] for m in self.memory)


def verdict(ratio, goal):
    return "within" if ratio <= goal else "%.1f %% above" % ((ratio / goal - 1) * 100)


def print_table(programs):
    game, bare, fonts = programs[:3]
    counted = game.instructions
    print(("  %-12s %-33s %-47s%s" % ("", "start-up ms", "memory at the first frame, MiB",
                                      " instructions" if counted else "")).rstrip())
    print("  %-12s %7s %7s %7s %8s  %7s %7s %7s %7s %8s%s" % (
        "", "min", "median", "max", "x game", "VmHWM", "Pss", "private", "p.dirty", "x game",
        "  %7s %8s" % ("M", "x game") if counted else ""))
    for p in programs:
        instructions = p.median("instructions")
        print("  %-12s %7.1f %7.1f %7.1f %8.3f  %7.2f %7.2f %7.2f %7.2f %8.3f%s" % (
            p.name, min(p.times), p.median("time"), max(p.times),
            p.median("time") / game.median("time"), p.median("VmHWM"), p.median("Pss"),
            p.median("Private"), p.median("Private_Dirty"),
            p.median("Private_Dirty") / game.median("Private_Dirty"),
            "  %7.2f %8.3f" % (instructions / 1e6, instructions / game.median("instructions"))
            if instructions else ""))
    for name, ratio, goal in (
            ("start-up", game.median("time") / bare.median("time"), START_UP_GOAL),
            ("private dirty", game.median("Private_Dirty") / bare.median("Private_Dirty"),
             MEMORY_GOAL)):
        print("  game/bare of the medians, %s: %.3f (goal at most %.2f: %s)"
              % (name, ratio, goal, verdict(ratio, goal)))
    if game.instructions:
        ratio = game.median("instructions") / fonts.median("instructions")
        print("  game/bare+fonts, instructions to the first frame: %.3f (goal at most %.2f: %s)"
              % (ratio, INSTRUCTIONS_GOAL, verdict(ratio, INSTRUCTIONS_GOAL)))
    print("  bare+fonts/bare, the game's Japanese texts alone: start-up %.3f, private dirty %.3f%s"
          % (fonts.median("time") / bare.median("time"),
             fonts.median("Private_Dirty") / bare.median("Private_Dirty"),
             ", instructions %.3f" % (fonts.median("instructions") / bare.median("instructions"))
             if fonts.instructions else ""))
    for p in programs:
        if not p.qt6:
            print("  game first to its first frame against %s: %s"
                  % (p.name, "yes" if game.median("time") < p.median("time") else "no"))


def measure_turns(options, env, log, scratch):
    """Plays the game window for --flips flips: callgrind's count of the flips alone, and the
    memory with one window shown before any flip and after the last."""
    flips = options.flips
    count = count_instructions([options.turns, str(flips)], env, log, scratch,
                               ["--collect-atstart=no", "--toggle-collect=*PlayFlips*"])
    log.seek(0)
    played = log.read().decode().splitlines()
    summary = next((line for line in played if line.startswith("%d flips, " % flips)), None)
    if summary is None:
        raise RuntimeError("%s played no %d flips:\n%s" % (options.turns, flips, "\n".join(played)))
    before = run_to_first_frame([options.turns, "0"], env, None, log)[1]
    milliseconds, after = run_to_first_frame([options.turns, str(flips)], env, None, log)
    print("  turns: %s, played in %.0f ms; %.2f M instructions a flip (goal at most %.1f M: "
          "%s); private dirty %.2f MiB after them, %.2f MiB with the first window before any flip"
          % (summary, milliseconds, count / flips / 1e6, FLIP_GOAL / 1e6,
             verdict(count / flips, FLIP_GOAL), after["Private_Dirty"],
             before["Private_Dirty"]))


def measure(options, platform, locale_name, env, screen, log, scratch):
    programs = [Program(*p) for p in options.programs if p[2] or screen is not None]
    probed = dict(env, LD_PRELOAD=options.probe)

    def run(program):
        return run_to_first_frame(program.argv, probed if screen is None else env, screen, log)

    for _ in range(WARM_UP_RUNS):
        for program in programs:
            run(program)
    for round_ in range(options.runs):
        # Each round starts with the next program, so none always runs right after another.
        for step in range(len(programs)):
            program = programs[(round_ + step) % len(programs)]
            milliseconds, figures = run(program)
            program.times.append(milliseconds)
            program.memory.append(figures)
    # The probe stops each Qt program at the frame it paints, on either platform.
    for program in (p for p in programs if p.qt6):
        for _ in range(options.instruction_runs):
            program.instructions.append(count_instructions(program.argv, probed, log, scratch))
    print("%s, %s: %d alternating runs of each program, first frame as %s; memory at that frame%s"
          % (platform, locale_name, options.runs,
             "the X server saw it drawn" if screen else "the program painted it",
             "; instructions to the frame painted, under callgrind (median of %d)"
             % options.instruction_runs if options.instruction_runs else ""))
    print_table(programs)
    if screen is None and options.flips:
        measure_turns(options, env, log, scratch)
    sys.stdout.flush()


def start_server(argv_for, scratch):
    """Starts the server argv_for(descriptor), which writes one line (its address, its display)
    to that descriptor; returns the process and the line. Its messages go to a file of their own,
    shown only when it fails."""
    report, write = os.pipe()
    argv = argv_for(write)
    log = tempfile.TemporaryFile(dir=scratch)
    server = subprocess.Popen(argv, stdout=log, stderr=log, pass_fds=(write,))
    os.close(write)
    ready, _, _ = select.select([report], [], [], 20)
    line = os.read(report, 256).decode().strip() if ready else ""
    os.close(report)
    if not line:
        server.terminate()
        server.wait()
        log.seek(0)
        raise RuntimeError("%s reported nothing: %s" % (argv[0], log.read().decode()))
    return server, line


def run_all(options, scratch, log):
    for name in options.locales:
        # A locale that is not installed would silently measure the C locale instead.
        try:
            locale.setlocale(locale.LC_ALL, name)
        except locale.Error:
            raise RuntimeError("the locale %s is not installed" % name) from None
    locale.setlocale(locale.LC_ALL, "C")
    os.sync()
    servers = []
    try:
        # Some programs want a session bus: every program finds the same one.
        bus, address = start_server(
            lambda fd: ["dbus-daemon", "--session", "--nofork", "--print-address=%d" % fd], scratch)
        servers.append(bus)
        base = dict(os.environ, XDG_RUNTIME_DIR=scratch, DBUS_SESSION_BUS_ADDRESS=address)
        for platform in options.platforms:
            env, screen = dict(base, QT_QPA_PLATFORM=platform), None
            if platform == "xcb":
                # The server does not reset when its last client leaves, which would keep the
                # next program waiting; the screen watch's connection stays besides.
                xvfb = Xvfb((1280, 1024), log=os.path.join(scratch, "xvfb.log"))
                servers.append(xvfb.process)
                env["DISPLAY"] = xvfb.display
                screen = ScreenWatch(env["DISPLAY"])
            for name in options.locales:
                measure(options, platform, name, dict(env, LANG=name, LC_ALL=name), screen, log,
                        scratch)
    finally:
        for server in servers:
            server.terminate()
            server.wait()


def parse_options(arguments):
    parser = argparse.ArgumentParser(
        prog="dezuzo_bench",
        epilog="Without --platform it measures on both platforms; xcb runs on an Xvfb of its own. "
        "--program adds another build of the game (a Qt 6 program), --peer a program of any "
        "toolkit, which runs on xcb only; both join the same alternating runs. "
        "--instruction-runs 0 and --flips 0 leave out the runs under callgrind.")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--instruction-runs", type=int, default=3)
    parser.add_argument("--flips", type=int, default=1000)
    parser.add_argument("--platform", action="append", choices=("offscreen", "xcb"))
    parser.add_argument("--locale", action="append")
    for name in ("game", "bare", "fonts", "probe", "turns"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--program", action="append", default=[], metavar="NAME=PROGRAM")
    parser.add_argument("--peer", action="append", default=[], metavar="NAME=COMMAND")
    options = parser.parse_args(arguments)
    if options.runs < 1:
        parser.error("--runs needs at least 1")
    if options.instruction_runs < 0 or options.flips < 0:
        parser.error("--instruction-runs and --flips need 0 or more")
    options.platforms = options.platform or ["offscreen", "xcb"]
    options.locales = options.locale or ["C.UTF-8", "ja_JP.UTF-8"]
    options.programs = [("game", [options.game], True), ("bare", [options.bare], True),
                        ("bare+fonts", [options.fonts], True)]
    for value, qt6 in [(v, True) for v in options.program] + [(v, False) for v in options.peer]:
        name, _, command = value.partition("=")
        if not name or not command:
            parser.error("%s is not NAME=COMMAND" % value)
        options.programs.append((name, command.split(), qt6))
    return options


def main():
    options = parse_options(sys.argv[1:])
    with tempfile.TemporaryDirectory(prefix="dezuzo-bench-") as scratch, \
            tempfile.TemporaryFile(dir=scratch) as log:
        try:
            run_all(options, scratch, log)
        except (OSError, RuntimeError, ValueError) as error:
            print("dezuzo_bench: %s" % error, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
