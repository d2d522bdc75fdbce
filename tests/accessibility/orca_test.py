#!/usr/bin/python3
"""What Orca, the screen reader, says while the program is played.

    /usr/bin/python3 orca_test.py DEZUZO [SCENARIO ...]
    orca_test.py --list

Runs Debian's orca on the accessibility bus of a private session (Xvfb with
openbox from tests/e2e/desktop_session.py, in a session bus of its own as the
AT-SPI tests have it) with a speech server that speaks nothing and writes
down every utterance instead, in the order Orca gives them. The game is
played with real keys, as a blind player plays it (in one play by presses
through AT-SPI, as another assistive tool gives them), and each step checks
the ordered lines Orca says after it. Needs orca besides what atspi_test.py
needs.
"""

import json
import os
import re
import shutil
import signal
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))

import atspi_test  # noqa: E402
from atspi_test import SESSION_MARK, in_own_session, scenario_arguments  # noqa: E402
from desktop_session import Desktop, wait_until  # noqa: E402
from listed_tests import run_named  # noqa: E402

# Orca imports this module by the name given in its settings, from its own settings folder.
RECORDING_SERVER = '''\
import json
import os

from orca import speechserver

HEARD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "heard.jsonl")


class SpeechServer(speechserver.SpeechServer):
    """Speaks nothing; writes each utterance as one JSON line the moment Orca gives it."""

    _one = None

    @staticmethod
    def getFactoryName():
        return "Recorder"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._one is None:
            SpeechServer._one = SpeechServer()
        return SpeechServer._one

    def getInfo(self):
        return ["Recorder", "recorder"]

    def getVoiceFamilies(self):
        return []

    def _write(self, text):
        with open(HEARD, "a", encoding="utf-8") as heard:
            heard.write(json.dumps(text, ensure_ascii=False) + "\\n")

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._write(text)

    def speakCharacter(self, character, acss=None):
        self._write(character)

    def speakKeyEvent(self, event, acss=None):
        self._write(event.getKeyName())
'''

SETTINGS = {"speechServerFactory": "recording_speech", "enableSpeech": True,
            "firstStart": False}
QUIET = 1.0  # seconds without a new utterance after which Orca has said what it will


def in_order(said, wanted):
    """Whether the wanted lines come in this order among the lines said."""
    rest = iter(said)
    return all(any(line == w for line in rest) for w in wanted)


class Orca:
    """Orca on the desktop's accessibility bus, heard through the recording speech server."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.folder = os.path.join(desktop.folder, "orca")
        os.makedirs(self.folder, exist_ok=True)
        with open(os.path.join(self.folder, "recording_speech.py"), "w") as module:
            module.write(RECORDING_SERVER)
        profile = dict(SETTINGS, profile=["Default", "default"])
        with open(os.path.join(self.folder, "user-settings.conf"), "w") as conf:
            json.dump({"general": SETTINGS, "profiles": {"default": profile},
                       "pronunciations": {}, "keybindings": {}}, conf)
        # Orca refuses to start while pgrep finds another process called orca of the same
        # user anywhere on the machine, another session's too; this one has its session alone.
        tools = os.path.join(self.folder, "bin")
        os.makedirs(tools)
        with open(os.path.join(tools, "pgrep"), "w") as pgrep:
            pgrep.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(tools, "pgrep"), 0o755)
        self.heard_file = os.path.join(self.folder, "heard.jsonl")
        self.seen = 0
        # Orca's own words (roles, "Screen reader on.") in English, whatever the test's locale.
        self.process = desktop.start(
            ["orca", "-d", "braille", "-u", self.folder], LC_ALL="C.UTF-8", LANGUAGE="",
            PATH=tools + os.pathsep + os.environ.get("PATH", os.defpath))

    def stop(self):
        """Orca does not end on SIGTERM."""
        self.process.kill()
        self.process.wait()

    def heard(self):
        """Everything Orca has said, in order."""
        try:
            with open(self.heard_file, encoding="utf-8") as heard:
                return [json.loads(line) for line in heard if line.endswith("\n")]
        except FileNotFoundError:
            return []

    def said(self, enough, timeout):
        """What Orca has said since the last call: waits until that is `enough` and Orca has
        then been quiet for a moment, or until `timeout` seconds have passed."""
        deadline = time.monotonic() + timeout
        count, since = None, time.monotonic()
        while True:
            lines = self.heard()
            if len(lines) != count:
                count, since = len(lines), time.monotonic()
            elif (time.monotonic() - since > QUIET and enough(lines[self.seen:])) or (
                    time.monotonic() > deadline):
                break
            time.sleep(0.05)
        said, self.seen = lines[self.seen:], len(lines)
        return said

    def hear(self, wanted, what, exactly=True, timeout=10):
        """Orca says the wanted lines next: exactly these, or these in this order with others
        between and around them, or exactly one of a tuple of such lists. Gives all it said."""
        def matches(said):
            if isinstance(wanted, tuple):
                return said in wanted
            return said == wanted if exactly else in_order(said, wanted)
        said = self.said(matches, timeout)
        print("    %s: %r" % (what, said), flush=True)
        if not matches(said):
            raise AssertionError("%s: Orca said %r, wanted %s %r" % (
                what, said, "exactly" if exactly else "in order", wanted))
        return said


def accessibility_bus(method, *arguments, interface="org.a11y.Bus", signature=None):
    """Calls the session's accessibility bus launcher, which starts with the first call."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    parameters = GLib.Variant(signature, arguments) if signature else None
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", interface, method, parameters, None,
                      Gio.DBusCallFlags.NONE, 10000, None)


def accessibility_bus_launcher():
    """The process id of the session's accessibility bus launcher, which answers for the bus."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                              GLib.Variant("(s)", ("org.a11y.Bus",)), GLib.VariantType("(u)"),
                              Gio.DBusCallFlags.NONE, 10000, None)
    return reply.unpack()[0]


def bring_up_accessibility_bus():
    """What a desktop session does at log-in, before any program: asks for the accessibility
    bus's address, which starts the bus without turning anything on."""
    accessibility_bus("GetAddress")


def switch_screen_reader_on():
    """What GNOME does when the player switches the screen reader on, besides starting Orca
    (which turns IsEnabled on itself): the bus's status says a screen reader runs."""
    from gi.repository import GLib
    accessibility_bus("Set", "org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True),
                      interface="org.freedesktop.DBus.Properties", signature="(ssv)")


COUNT_BOX = ["枚数 text.", "この番でひっくり返したカードの枚数."]
WINDOW = ["DEZuzo frame."] + COUNT_BOX
LOSING_CARD = ["負けのカード push button.", "青いタコのカード。さわった人の負けです."]
ABOUT = ("DEZuzoのバージョン情報 dialog Dezuzo Ver 0.4 このソフトはフリーウェアです。\n"
         "© 2026 DEZuzo developers.")


def counted(text, count):
    """A description as Orca says it, with the turn's count once the turn has one."""
    return text + ("" if count is None else "。ひっくり返した数 %d" % count) + "."


def pass_button(count=None):
    return ["次の人へ push button.", counted("この番を終えて、次の人の番にします", count)]


PASS_BUTTON = pass_button()


def card(number, count=None):
    """A face-up card taking the focus."""
    return ["カード %d push button." % number, counted("表向き", count)]


def alert(*said):
    """A message box: its title, its text and what it says to a screen reader only, its button.
    Orca ends with a full stop what ends in no punctuation."""
    return ["alert DEZuzo.", *said, "OK push button."]


def from_the_menu(said):
    """What a menu entry brings that opens a message box: the box, which the entry opens once
    the menu has closed and given the focus back to the count box. On a busy machine Orca may
    say the count box before the box takes the focus from it."""
    return (said, COUNT_BOX + said)


THREE_TURNED = "先手 カード 1、カード 2、カード 3 裏返し済み。ひっくり返した数 3."

# What Orca echoes of a key before what the key brings; of the arrows, F10 and Escape nothing.
ECHO = {"Tab": "tab", "shift+Tab": "left shift", "space": "space", "Return": "return"}

def one_card_then_the_computer(side, number, remark, computers_cards):
    """From the box before the player's turn: the player, the side named, turns card `number` by
    keys and passes, and hears the computer's remark, which names that card as the player's,
    then the computer's cards, as the other side's, on the box that hands the turn back."""
    other = "後手" if side == "先手" else "先手"
    return [("Return", WINDOW), ("Tab", PASS_BUTTON), ("Tab", card(number)),
            ("space", card(number + 1, 1)), ("shift+Tab", pass_button(1)),
            ("space", alert(remark, "%s カード %d 裏返し済み。ひっくり返した数 1." % (side, number))),
            ("Return", alert("あなたの番です.", "%s %s 裏返し済み." % (other, computers_cards))),
            ("Return", ["DEZuzo frame."] + pass_button(0))]


# Games heard step by step: the game's arguments, then each step with all that Orca says after
# it (or a tuple of the ways it may say it). A step is a key, or "press NAME": a press of the
# named control through AT-SPI, as a screen reader's own command or another assistive tool
# gives it.
PLAYS = {
    # The computer's cards are named before the player's turn, on the box that hands it over.
    "computer_opens": (("--keyboard",), [
        ("F10", ["１人であそぶ(先手)"]), ("Down", ["１人であそぶ(後手)"]),
        ("Return", from_the_menu(alert("コンピュータからです。"))),
        ("Return", alert("あなたの番です。", "先手 カード 1、カード 2、カード 3 裏返し済み.")),
        *one_card_then_the_computer("後手", 4, "どうしようかな・・・", "カード 5、カード 6、カード 7")]),
    # A card the computer turns again is no news: of its three only the two face-up ones.
    "person_opens": (("--keyboard",), [
        ("F10", ["１人であそぶ(先手)"]), ("Return", from_the_menu(alert("あなたからです。"))),
        *one_card_then_the_computer("先手", 1, "まずはこうして.", "カード 2、カード 3")]),
    # The third card passes the turn at once: its box says it turned, with the count 3.
    "third_card": (("--keyboard",), [
        ("Tab", PASS_BUTTON), ("Tab", card(1)), ("space", card(2, 1)), ("space", card(3, 2)),
        ("space", alert("後手の番です.", THREE_TURNED)),
        ("Return", ["DEZuzo frame."] + card(4, 0))]),
    # The dialog is said first, with how to leave it; Tab and Return say nothing of it.
    "about_dialog": ((), [
        ("F10", ["１人であそぶ(先手)"]), ("Right", ["ﾊﾞｰｼﾞｮﾝ情報."]),
        ("Return", [ABOUT, "Escキーで閉じます."]), ("Tab", []), ("Return", []),
        ("Escape", WINDOW)]),
    # Shift+Tab goes round the ring of Tab the other way, the losing card included.
    "tab_ring": (("--keyboard",), [
        ("shift+Tab", LOSING_CARD), ("shift+Tab", card(11)), ("Tab", LOSING_CARD),
        ("Tab", COUNT_BOX), ("Tab", PASS_BUTTON), ("shift+Tab", COUNT_BOX)]),
    # Flat review reads the status area's line: the caption once, then the box's own name.
    "flat_review": ((), [("KP_Up", ["手番 先手 ひっくり返した数 枚数 次の人へ"])]),
    # The count in the box is said once, as Qt selects it for Shift+Tab; then the box.
    "count_by_shift_tab": ((), [
        ("Tab", PASS_BUTTON), ("space", alert("後手の番です.")),
        ("Return", ["DEZuzo frame."] + pass_button(0)),
        ("shift+Tab", ["0", "selected", "枚数 text.", "selected.", COUNT_BOX[1]])]),
    # Presses that leave the focus in the count box: the count is never said twice. Orca echoes
    # the count that the game writes into the box when it meets the change with the box as its
    # focus, before or after it says the window again; on a busy machine it may meet the change
    # while the message box still has its focus and say nothing of it, and the line it says for
    # the box never holds the box's text (Qt's line edit gives it no run of text attributes).
    "presses_through_atspi": ((), [
        ("press カード 1", []), ("press カード 2", []),
        ("press カード 3", alert("後手の番です.", THREE_TURNED)),
        ("Return", (["0"] + WINDOW, WINDOW + ["0"], WINDOW))]),
}


def turned_or_counted(said):
    """Whether the lines say that a card was turned over (裏返し済み, as the program calls a
    turned card, or another phrase of turning: 裏返, めく) or give the count of the turn, 1,
    after the count box's name or description (ひっくり返した数 1)."""
    turned = r"裏返|めく"
    counted = r"ひっくり返した(数|カードの枚数)\D{0,12}1(?!\d)"
    return re.search(turned + "|" + counted, " ".join(said)) is not None


class Speech(unittest.TestCase):
    """A test named test_SCENARIO for each scenario, each on a desktop of its own."""

    binary = None

    def setUp(self):
        self.desktop = Desktop().__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.addCleanup(self.report)
        self.orca = self.game = None

    def report(self):
        """After a failure: everything Orca said, and what each program wrote."""
        result = self._outcome.result
        if not any(test is self for test, _ in result.failures + result.errors):
            return
        print("    everything Orca said: %r" % (self.orca.heard() if self.orca else None))
        self.desktop.print_logs()

    def start_orca(self):
        """Starts Orca and gives what it says first."""
        self.orca = Orca(self.desktop)
        self.addCleanup(self.orca.stop)
        return self.orca.hear(["Screen reader on."], "Orca's start", exactly=False, timeout=30)

    def start_game(self, *arguments):
        self.game = self.desktop.start([self.binary, *arguments], LC_ALL="C.UTF-8")

    def orca_then_game(self, *arguments):
        self.start_orca()
        self.start_game(*arguments)
        self.orca.hear(WINDOW, "the game's start")

    # One key at a time, each heard out before the next: a focus change that a newer one
    # overtakes goes unsaid, and the echo of a key may come after the next key's.
    def keys(self, name):
        self.desktop.key(name)

    def to_first_card(self):
        self.keys("Tab")
        self.orca.hear(["tab"] + PASS_BUTTON, "Tab from the count box")
        self.keys("Tab")
        self.orca.hear(["tab"] + card(1), "Tab from the pass button")

    def test_start(self):
        """The window and the focused count box named; Tab to the pass button, and on to the
        first card, since keyboard play comes on by itself with a screen reader running."""
        self.orca_then_game()
        self.to_first_card()

    def test_flip_by_keys(self):
        """Space on the focused card: the player hears that it turned or the new count, and
        the card that has the focus next."""
        self.orca_then_game("--keyboard")
        self.to_first_card()
        self.keys("space")
        said = self.orca.hear(["space", card(2)[0]], "Space on card 1", exactly=False)
        if not turned_or_counted(said):
            said += self.orca.said(turned_or_counted, 3)
        if not turned_or_counted(said):
            raise AssertionError("Space on card 1: Orca said %r, neither that the card was "
                                 "turned over nor the count (ひっくり返した数 1)" % said)

    def test_pass(self):
        """Space on the pass button: the message box read whole; Return back to the button."""
        self.orca_then_game()
        self.keys("Tab")
        self.orca.hear(["tab"] + PASS_BUTTON, "Tab")
        self.keys("space")
        self.orca.hear(["space"] + alert("後手の番です."), "the pass")
        self.keys("Return")
        self.orca.hear(["return", "DEZuzo frame.", PASS_BUTTON[0]], "Return on the message",
                       exactly=False)

    def test_end(self):
        """Space on the losing card: the message read whole; Return ends the program."""
        self.orca_then_game("--keyboard")
        self.to_first_card()
        for key, reached in (("Down", card(5)), ("Down", card(9)), ("Right", card(10)),
                             ("Right", card(11)), ("Right", LOSING_CARD)):
            self.keys(key)
            self.orca.hear(reached, key)
        self.keys("space")
        self.orca.hear(["space"] + alert("あなたの負けです."), "the end")
        self.keys("Return")
        self.assertEqual(self.game.wait(timeout=5), 0)

    def test_bridge_after_the_window(self):
        """The game's window comes to the front before the program reaches the accessibility
        bus, as on a busy desktop (here the bus's launcher is held until the window is active):
        Orca says the window all the same, as at any start."""
        self.start_orca()
        launcher = accessibility_bus_launcher()
        os.kill(launcher, signal.SIGSTOP)
        try:
            self.start_game()
            wait_until(lambda: self.desktop.active_window() in self.desktop.windows(
                pid=self.game.pid, name="DEZuzo"), 10, "the game's window to be active")
        finally:
            os.kill(launcher, signal.SIGCONT)
        self.orca.hear(WINDOW, "the game's start")
        self.to_first_card()

    def test_orca_after_the_game(self):
        """The accessibility bus up, the game started, then the screen reader switched on for
        the first time: Tab names the window and the pass button, and the next Tab reaches the
        first card."""
        bring_up_accessibility_bus()
        self.start_game()
        wait_until(lambda: self.desktop.windows(pid=self.game.pid, name="DEZuzo"), 10,
                   "the game's window")
        time.sleep(1)
        switch_screen_reader_on()
        said = self.start_orca()
        self.keys("Tab")
        said += self.orca.said(lambda more: more, 5)
        print("    Tab after Orca started: %r" % said)
        wanted = ["DEZuzo frame.", PASS_BUTTON[0]]
        if not in_order(said, wanted):
            raise AssertionError("Orca started after the game, then Tab: Orca said %r, wanted "
                                 "in order %r" % (said, wanted))
        self.keys("Tab")
        self.orca.hear(card(1), "the second Tab", exactly=False, timeout=5)

    def play(self, name):
        """One of PLAYS, each step heard out before the next."""
        arguments, steps = PLAYS[name]
        self.orca_then_game(*arguments)
        for step, heard in steps:
            if step.startswith("press "):
                self.press_through_atspi(step[len("press "):])
            else:
                self.keys(step)
                echo = [ECHO[step]] if step in ECHO else []
                heard = (tuple(echo + one for one in heard) if isinstance(heard, tuple)
                         else echo + heard)
            self.orca.hear(heard, step)

    def press_through_atspi(self, name):
        """Presses the named push button through its AT-SPI action."""
        bus = atspi_test

        def game():
            return next((a for a in bus.children(bus.Atspi.get_desktop(0))
                         if a.get_process_id() == self.game.pid), None)
        button = next(n for n in bus.descendants(bus.wait_until(game, 10, "the game on the bus"))
                      if n.get_role() == bus.R.PUSH_BUTTON and n.get_name() == name)
        bus.Atspi.Action.do_action(button, bus.actions(button).index("Press"))


for _name in PLAYS:
    setattr(Speech, "test_" + _name, lambda self, name=_name: self.play(name))

SCENARIOS = [name[len("test_"):] for name in sorted(vars(Speech)) if name.startswith("test_")]


def main():
    arguments, status = scenario_arguments(SCENARIOS, __doc__)
    if arguments is None:
        return status
    if shutil.which("orca") is None:
        print("orca is missing", file=sys.stderr)
        return 1
    if os.environ.get(SESSION_MARK) is None:
        # Nothing that Orca or the accessibility bus writes to GSettings outlives the run, so
        # every run meets Orca for the first time, whatever an earlier one left.
        return in_own_session(arguments, __file__, GSETTINGS_BACKEND="memory")
    Speech.binary = os.path.abspath(arguments[0])
    return run_named(Speech, arguments[1:], SCENARIOS)


if __name__ == "__main__":
    sys.exit(main())
