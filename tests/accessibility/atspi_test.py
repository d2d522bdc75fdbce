#!/usr/bin/python3
"""The program as a screen reader meets it, through the real accessibility bus.

    /usr/bin/python3 atspi_test.py DEZUZO [GAME ...]
    atspi_test.py --list

Starts the given dezuzo binary on a private Xvfb with openbox
(tests/e2e/desktop_session.py) with Qt's accessibility bridge on, and reaches it
only through AT-SPI, as Orca does: it walks the tree and checks roles, names,
descriptions, states and relations, then plays a whole two-player game and a
whole game in each computer mode by the Action interface alone, dismissing
every alert through its OK button, and checks that each run ends with exit
status 0. Every press must return at once, and a press behind an open alert
must do nothing. Two more runs start the program as a desktop does, without
Qt's switch, with the accessibility bus up and no screen reader: only the
count box and the pass button take the focus until the bus's status says a
screen reader is on. Runs itself again inside a session bus of its own
(dbus-run-session), which brings up an accessibility bus of its own. Needs
dbus-daemon, at-spi2-core, gir1.2-atspi-2.0 and python3-gi (so Debian's
/usr/bin/python3).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as missing:  # --list needs none of it
    Atspi, MISSING = None, missing

from desktop_session import Desktop  # noqa: E402
from desktop_session import wait_until as wait_long  # noqa: E402
from listed_tests import print_names, run_named  # noqa: E402

PRESS_LIMIT = 0.3  # seconds a press may take to return
COUNT_BOX = "枚数"  # the count box's name
if Atspi is not None:
    warnings.simplefilter("ignore", DeprecationWarning)
    R, S = Atspi.Role, Atspi.StateType


def wait_until(condition, timeout, what):
    """Polls briefly (each step of play takes Qt's 0.1 s button press and little more), and
    lets libatspi take in the bus's news first: which programs came and went."""
    def dispatched():
        while GLib.MainContext.default().iteration(False):
            pass
        return condition()
    return wait_long(dispatched, timeout, what, interval=0.01)


def children(node):
    count = node.get_child_count()
    return [c for c in (node.get_child_at_index(i) for i in range(max(count, 0))) if c]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def has(node, state):
    return node.get_state_set().contains(state)


def states(node):
    return {s for s in (S.ENABLED, S.SENSITIVE, S.SHOWING, S.VISIBLE, S.FOCUSABLE, S.FOCUSED,
                        S.EDITABLE) if has(node, s)}


def actions(node):
    return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]


def relations(node):
    return sorted((r.get_relation_type().value_nick,
                   tuple(r.get_target(i).get_name() for i in range(r.get_n_targets())))
                  for r in node.get_relation_set())


def with_count(count):
    return "。ひっくり返した数 " + count if count else ""


def expect(condition, what):
    if not condition:
        raise AssertionError(what)


class Run:
    """One run of the program, seen and played through AT-SPI only."""

    def __init__(self, desktop, binary, **env):
        # The accessibility bus and its registry come up with the first question asked, which
        # may take seconds on a busy machine; after that a call that gets no answer within half
        # a second fails the test instead of hanging it.
        Atspi.set_timeout(10000, 10000)
        Atspi.get_desktop(0).get_child_count()
        self.process = desktop.start([binary], **env)
        self.app = wait_until(self._find_application, 10, "the program on the bus")
        Atspi.set_timeout(500, 500)
        # Every read asks the program, so nothing stale comes from libatspi's cache.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.frame = wait_until(lambda: next((w for w in children(self.app)
                                              if w.get_role() == R.FRAME), None),
                                10, "the game window on the bus")
        self.heard = []  # the texts of the alerts, in order
        self.described = []  # and what they say to a screen reader only
        # The controls stay the same objects for the whole run; only what they say changes.
        self.controls = {}
        for node in descendants(self.frame):
            self.controls.setdefault((node.get_role(), node.get_name()), []).append(node)
        self.label2 = next(n for n in descendants(self.frame) if n.get_role() == R.LABEL)

    def _find_application(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:  # a program on its way out
                pass
        return None

    def control(self, name, role=None):
        found = self.controls.get((role or R.PUSH_BUTTON, name), [])
        expect(len(found) == 1, "%d controls %r" % (len(found), name))
        return found[0]

    def card(self, index):
        return self.control("負けのカード" if index == 11 else "カード %d" % (index + 1))

    def answers(self):
        """Proves the program still answers: a frozen one gives empty names, not errors."""
        Atspi.Component.get_extents(self.frame, Atspi.CoordType.SCREEN)
        return self.frame.get_name() == "DEZuzo"

    def alert(self):
        shown = [w for w in children(self.app) if w.get_role() == R.ALERT and has(w, S.SHOWING)]
        expect(len(shown) <= 1, "%d alerts at once" % len(shown))
        return shown[0] if shown else None

    def press(self, node):
        names = actions(node)
        expect("Press" in names, "%r offers no press: %r" % (node.get_name(), names))
        started = time.monotonic()
        Atspi.Action.do_action(node, names.index("Press"))
        took = time.monotonic() - started
        expect(took < PRESS_LIMIT, "pressing %r took %.2f s" % (node.get_name(), took))

    def dismiss(self):
        """Reads the open alert, checks it, and closes it with its OK button."""
        alert = wait_until(self.alert, 5, "an alert")
        expect(alert.get_name() == "DEZuzo", "alert titled %r" % alert.get_name())
        labels = [n.get_name() for n in descendants(alert) if n.get_role() == R.LABEL
                  and n.get_name()]
        buttons = [n for n in descendants(alert) if n.get_role() == R.PUSH_BUTTON]
        expect(len(labels) == 1 and [b.get_name() for b in buttons] == ["OK"],
               "alert with labels %r and buttons %r" % (labels, [b.get_name() for b in buttons]))
        self.heard.append(labels[0])
        self.described.append(alert.get_description())
        self.press(buttons[0])
        wait_until(lambda: not has(alert, S.SHOWING), 5, "the alert to close")
        return labels[0]

    def side(self, index):
        return self.card(index).get_description()

    def face_up(self):
        """A face-up card's description: once the turn has a count, the card says it too, so
        that it is heard when the focus comes to the card from one just turned by keys."""
        return "表向き" + with_count(self.count())

    def turn(self):
        return self.label2.get_name()

    def count(self):
        box = self.control(COUNT_BOX, R.TEXT)
        return Atspi.Text.get_text(box, 0, -1)

    def flip(self, index, alerts=0):
        """Presses a face-up card, waits for it to turn, and dismisses the alerts it brings."""
        card = self.card(index)
        self.press(card)
        if alerts == 0:
            wait_until(lambda: self.side(index) == "裏返し済み", 5, "card %d to turn" % index)
        self.take(alerts)

    def take(self, alerts):
        for _ in range(alerts):
            self.dismiss()

    def choose(self, entry, alerts):
        item = self.control(entry, R.MENU_ITEM)
        self.press(item)
        self.take(alerts)

    def end(self):
        """Waits for the program to end by itself and returns its exit status."""
        try:
            return self.process.wait(timeout=5)
        except Exception:
            raise AssertionError("the program did not end")


def walk_the_tree(run):
    frame = run.frame
    expect(frame.get_name() == "DEZuzo" and has(frame, S.ACTIVE), "frame %r" % frame.get_name())
    menus = [(n.get_role_name(), n.get_name()) for n in descendants(frame)
             if n.get_role() == R.MENU_ITEM]
    expect(menus == [("menu item", "ｹﾞｰﾑ"), ("menu item", "１人であそぶ(先手)"),
                     ("menu item", "１人であそぶ(後手)"), ("menu item", "２人であそぶ"),
                     ("menu item", "ﾍﾙﾌﾟ"), ("menu item", "ﾊﾞｰｼﾞｮﾝ情報")], "menus %r" % menus)
    seen = S.ENABLED, S.SENSITIVE, S.SHOWING, S.VISIBLE
    control = {S.FOCUSABLE, *seen}
    expected = [
        (R.LABEL, "手番 先手", "いまカードをめくる人", set(seen), [], [("labelled-by", ("DEZuzo",))]),
        # The box has a name of its own: a label that named it would be said before it.
        (R.LABEL, "ひっくり返した数", "", set(seen), [], [("labelled-by", ("DEZuzo",))]),
        (R.TEXT, COUNT_BOX, "この番でひっくり返したカードの枚数",
         {S.EDITABLE, S.FOCUSED, *control}, ["SetFocus"], []),
        (R.PUSH_BUTTON, "次の人へ", "この番を終えて、次の人の番にします", control,
         ["Press", "SetFocus"], None),
    ] + [(R.PUSH_BUTTON, "カード %d" % n, "表向き", control, ["Press", "SetFocus"], None)
         for n in range(1, 12)] + [
        (R.PUSH_BUTTON, "負けのカード", "青いタコのカード。さわった人の負けです", control,
         ["Press", "SetFocus"], None),
        (R.IMAGE, "裏返したカードの絵", "", {S.ENABLED, S.SENSITIVE}, [], []),
    ]
    found = [(n.get_role(), n.get_name(), n.get_description(), states(n), actions(n),
              relations(n)) for n in descendants(frame)
             if n.get_role() in (R.LABEL, R.TEXT, R.PUSH_BUTTON, R.IMAGE)]
    expect(len(found) == len(expected), "%d controls: %r" % (len(found), found))
    for got, want in zip(found, expected):
        # None: not checked here (Qt adds its own actions and relations to some controls).
        masked = tuple(g if w is not None else None for g, w in zip(got, want))
        expect(masked == want, "control %r\n  is %r" % (want, masked))
    count_box(run)
    expect(all(n.get_role() != R.IMAGE for n in descendants(frame) if has(n, S.SHOWING)),
           "a picture beyond the window's edge is offered")
    print("tree: %d controls with their roles, names, descriptions, states and relations"
          % len(found))


def count_box(run):
    """The count box is a text box and nothing more: it claims no value range, and whatever it
    holds, typed or written by the game, is read as its text."""
    box = run.control(COUNT_BOX, R.TEXT)
    interfaces = sorted(box.get_interfaces())
    expect(interfaces == ["Accessible", "Action", "Component", "EditableText", "Text"],
           "count box interfaces %r" % interfaces)
    expect(Atspi.Text.get_text(box, 0, -1) == "", "count box not empty")
    expect(Atspi.EditableText.set_text_contents(box, "99"), "count box refuses text")
    wait_until(lambda: Atspi.Text.get_text(box, 0, -1) == "99", 5, "the typed count")
    expect(sorted(box.get_interfaces()) == interfaces and actions(box) == ["SetFocus"],
           "count box with %r and %r" % (box.get_interfaces(), actions(box)))
    # What is typed is no count of the game's: the cards do not repeat it.
    expect(run.side(0) == "表向き", "a card reads %r" % run.side(0))
    expect(Atspi.EditableText.set_text_contents(box, ""), "count box keeps its text")


def about_dialog(run):
    run.choose("ﾊﾞｰｼﾞｮﾝ情報", 0)
    dialog = wait_until(lambda: next((w for w in children(run.app) if w.get_role() == R.DIALOG
                                      and has(w, S.SHOWING)), None), 5, "the About dialog")
    labels = [n.get_name() for n in descendants(dialog) if n.get_role() == R.LABEL]
    expect(dialog.get_name() == "DEZuzoのバージョン情報" and labels ==
           ["Dezuzo Ver 0.4", "このソフトはフリーウェアです。\n© 2026 DEZuzo developers"],
           "About dialog %r with %r" % (dialog.get_name(), labels))
    print("About dialog: a dialog reading %r" % labels)


def two_players(run):
    walk_the_tree(run)
    run.flip(0)
    expect(run.count() == "1", "count %r after one card" % run.count())
    described = [(n.get_name(), n.get_description()) for n in descendants(run.frame)
                 if n.get_role() == R.PUSH_BUTTON]
    expect(described == [("次の人へ", "この番を終えて、次の人の番にします。ひっくり返した数 1"),
                         ("カード 1", "裏返し済み")] +
           [("カード %d" % n, "表向き。ひっくり返した数 1") for n in range(2, 12)] +
           [("負けのカード", "青いタコのカード。さわった人の負けです")],
           "after one card: %r" % described)
    run.flip(1)
    run.press(run.card(2))
    wait_until(run.alert, 5, "the message of the third card")
    # Behind the alert no press reaches the game, the losing card's included.
    for index in (5, 11):
        run.press(run.card(index))
    time.sleep(0.3)
    expect(run.answers() and run.side(5) == "表向き。ひっくり返した数 3" and run.count() == "3"
           and run.process.poll() is None, "a press behind the alert played")
    run.take(1)
    expect(run.turn() == "手番 後手" and run.count() == "0", "turn %r" % run.turn())
    run.flip(5)
    run.press(run.control("次の人へ"))
    run.take(1)
    about_dialog(run)
    run.flip(11, alerts=1)
    expect(run.heard == ["後手の番です", "先手の番です", "あなたの負けです"], "heard %r" % run.heard)
    expect(run.described == ["先手 カード 1、カード 2、カード 3 裏返し済み。ひっくり返した数 3",
                             "後手 カード 6 裏返し済み。ひっくり返した数 1", ""],
           "described %r" % run.described)


def computer_opens(run):
    run.choose("１人であそぶ(後手)", 2)
    expect([run.side(i) for i in range(3)] == ["裏返し済み"] * 3, "the opening flips")
    run.flip(7)
    run.press(run.control("次の人へ"))
    run.take(2)
    run.flip(11, alerts=1)
    expect(run.heard == ["コンピュータからです。", "あなたの番です。", "どうしようかな・・・",
                         "あなたの番です", "あなたの負けです"], "heard %r" % run.heard)
    # Which cards turned since the last alert, and the count last shown.
    expect(run.described == ["", "先手 カード 1、カード 2、カード 3 裏返し済み",
                             "後手 カード 8 裏返し済み。ひっくり返した数 1",
                             "先手 カード 4、カード 5、カード 6、カード 7 裏返し済み", ""],
           "described %r" % run.described)


ENDINGS = ("私の負けです。", "あなたの負けです")  # the computer concedes, or the player loses


def person_opens(run):
    run.choose("１人であそぶ(先手)", 1)
    # Turns over the lowest face-up card until the computer concedes or none is left; then the
    # losing card ends the game. The program ends once the last message is closed.
    while not run.heard or run.heard[-1] not in ENDINGS:
        if run.alert() is not None:
            run.dismiss()
            continue
        face_up = [i for i in range(11) if run.side(i) == run.face_up()]
        card = face_up[0] if face_up else 11
        run.press(run.card(card))
        wait_until(lambda: run.alert() or run.side(card) == "裏返し済み", 5,
                   "card %d to turn or a message" % card)
    expect(run.heard[0] == "あなたからです。", "heard %r" % run.heard)


def set_status(name):
    """Sets a property of the accessibility bus's status true, as a desktop does when the player
    switches a screen reader on."""
    from gi.repository import Gio
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", name, GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 5000, None)


def focusable(run):
    return [n.get_name() for n in descendants(run.frame) if has(n, S.FOCUSABLE)
            and n.get_role() in (R.TEXT, R.PUSH_BUTTON)]


DEFAULT_FOCUS = [COUNT_BOX, "次の人へ"]
KEYBOARD_FOCUS = DEFAULT_FOCUS + ["カード %d" % n for n in range(1, 12)] + ["負けのカード"]


def screen_reader_later(status):
    """Started with the accessibility bus up and no screen reader, without Qt's switch: the
    program is on the bus, and only the count box and the pass button take the focus, also a
    while later. Once the bus's status says a screen reader is on, the cards take it too
    (keyboard play), within a second."""
    def game(run):
        expect(focusable(run) == DEFAULT_FOCUS, "at the start: focusable %r" % focusable(run))
        time.sleep(1)
        expect(run.answers() and focusable(run) == DEFAULT_FOCUS,
               "a second later: focusable %r" % focusable(run))
        set_status(status)
        switched = time.monotonic()
        wait_until(lambda: focusable(run) == KEYBOARD_FOCUS, 1, "the cards to take the focus")
        print("%s on: the cards take the focus after %.2f s"
              % (status, time.monotonic() - switched))
        run.flip(11, alerts=1)
    return game


GAMES = {"two_players": two_players, "computer_opens": computer_opens,
         "person_opens": person_opens,
         "is_enabled_later": screen_reader_later("IsEnabled"),
         "screen_reader_enabled_later": screen_reader_later("ScreenReaderEnabled")}
# The games that start the program as a desktop does, without Qt's switch.
WITHOUT_SWITCH = {"is_enabled_later", "screen_reader_enabled_later"}


class Games(unittest.TestCase):
    """A test named test_GAME for each game, one after another on one desktop."""

    binary = desktop = None

    def play(self, name):
        started = time.monotonic()
        try:
            env = {} if name in WITHOUT_SWITCH else {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
            run = Run(self.desktop, self.binary, **env)
            GAMES[name](run)
            status = run.end()
            expect(status == 0, "exit status %d" % status)
        except Exception:
            self.desktop.print_logs()
            raise
        print("heard %s; exit status 0 (%.1f s)"
              % (" / ".join(run.heard), time.monotonic() - started), flush=True)


for _name in GAMES:
    setattr(Games, "test_" + _name, lambda self, name=_name: self.play(name))


SESSION_MARK = "DEZUZO_ATSPI_SESSION"


def in_own_session(arguments, script=__file__, **extra_env):
    """Runs the test script again in a session bus of its own. The accessibility bus keeps its
    socket in XDG_RUNTIME_DIR, so that is private too: runs side by side would share one bus."""
    folder = tempfile.mkdtemp(prefix="dezuzo-atspi-")
    try:
        env = dict(os.environ, XDG_RUNTIME_DIR=folder, **{SESSION_MARK: "1"}, **extra_env)
        command = ["dbus-run-session", "--", sys.executable, os.path.abspath(script)]
        return subprocess.run(command + arguments, env=env, check=False).returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def scenario_arguments(names, usage):
    """A scenario script's command line: (arguments, None) to run the named scenarios, or
    (None, status) once --list has printed every name or a wrong line the usage."""
    arguments = sys.argv[1:]
    if arguments == ["--list"]:
        print_names(names)
        return None, 0
    if not arguments or any(name not in names for name in arguments[1:]):
        print(usage, file=sys.stderr)
        return None, 2
    return arguments, None


def main():
    arguments, status = scenario_arguments(GAMES, __doc__)
    if arguments is None:
        return status
    if Atspi is None:
        print("AT-SPI is missing (%s): needs gir1.2-atspi-2.0 and python3-gi, run by Debian's "
              "/usr/bin/python3" % MISSING, file=sys.stderr)
        return 1
    if os.environ.get(SESSION_MARK) is None:
        # What the accessibility bus writes to GSettings stays in the run, and what earlier
        # screen readers left on this machine does not reach it.
        return in_own_session(arguments, GSETTINGS_BACKEND="memory")
    Games.binary = os.path.abspath(arguments[0])
    with Desktop() as desktop:
        Games.desktop = desktop
        return run_named(Games, arguments[1:], list(GAMES))


if __name__ == "__main__":
    sys.exit(main())
