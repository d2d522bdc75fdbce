#!/usr/bin/python3
"""End-to-end test: the program on a real X server, played as a person would.

    e2e_test.py DEZUZO [--shots FOLDER] [SCENARIO ...]
    e2e_test.py --list

Each scenario starts its own Xvfb with openbox (desktop_session.py),
starts the given dezuzo binary there (a build tree's or an installed one),
and drives it only from outside: mouse clicks at the screen places of the
cards, the pass button and the menu entries, worked out from where the
window manager put the window and the window's fixed layout; message boxes
dismissed with Return. What it checks comes from screenshots and the
desktop's window lists. Pictures are compared pixel for pixel with the
program's picture files over the window's background colour; texts, which
no pixel check can read, are compared with crops taken in the same run
(typed digits in the count box, the turn label at another moment of play).

Each scenario is a test of unittest's; it prints what each check saw, and
unittest's report follows. Exits 1 if a scenario failed.
"""

import argparse
import collections
import os
import sys
import unittest

from desktop_session import Desktop
from keyboard_scenarios import (focus_keeps_off_the_losing_card, focus_without_keyboard_play,
                                held_keys_act_once, held_keys_type_in_the_count_box,
                                keyboard_about_dialog, keyboard_computer_game,
                                keyboard_two_players, menu_bar_by_keys)
from listed_tests import print_names, run_named
from play_scenarios import (closing_ends_the_program, computer_opens,
                            losing_card_ends_the_program, start_position,
                            three_flips_pass_the_turn)
from screen_checks import Check
from wayland_scenarios import (wayland_about_dialog, wayland_about_title_bar_as_qts,
                               wayland_losing_card,
                               wayland_message_box_title_buttons, wayland_play)
from weston_session import WestonDesktop
from window_scenarios import (about_dialog, high_dpi, message_box_title, widened_window,
                              window_manager_cannot_hide_the_game)

# What a scenario runs on: the screen's size and the kind of desktop session.
Scenario = collections.namedtuple("Scenario", "run size session",
                                  defaults=((1024, 768), Desktop))
SCENARIOS = {scenario.run.__name__: scenario for scenario in (
    Scenario(start_position),
    Scenario(three_flips_pass_the_turn),
    Scenario(computer_opens),
    Scenario(about_dialog),
    Scenario(message_box_title),
    Scenario(widened_window),
    Scenario(losing_card_ends_the_program),
    Scenario(closing_ends_the_program),
    Scenario(high_dpi, (1600, 1200)),
    Scenario(window_manager_cannot_hide_the_game),
    Scenario(keyboard_two_players),
    Scenario(keyboard_computer_game),
    Scenario(keyboard_about_dialog),
    Scenario(focus_without_keyboard_play),
    Scenario(held_keys_act_once),
    Scenario(held_keys_type_in_the_count_box),
    Scenario(focus_keeps_off_the_losing_card),
    Scenario(menu_bar_by_keys),
    Scenario(wayland_play, session=WestonDesktop),
    Scenario(wayland_about_dialog, session=WestonDesktop),
    Scenario(wayland_about_title_bar_as_qts, session=WestonDesktop),
    Scenario(wayland_losing_card, session=WestonDesktop),
    Scenario(wayland_message_box_title_buttons, session=WestonDesktop),
)}


class Scenarios(unittest.TestCase):
    """A test named test_SCENARIO for each scenario, each on a desktop of its own."""

    binary = None
    shots = "e2e-shots"

    def play(self, name):
        print(flush=True)  # what the scenario saw starts below unittest's "test_... ..."
        scenario = SCENARIOS[name]
        with scenario.session(*scenario.size) as desktop:
            check = Check(desktop, self.shots, name)
            try:
                scenario.run(check, desktop, self.binary)
            except BaseException:
                check.save("failure")
                desktop.print_logs()
                raise


for _name in SCENARIOS:
    setattr(Scenarios, "test_" + _name, lambda self, name=_name: self.play(name))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary", nargs="?")
    parser.add_argument("scenarios", nargs="*", metavar="SCENARIO")
    parser.add_argument("--shots", default="e2e-shots", help="folder for the screenshots")
    parser.add_argument("--list", action="store_true", help="print the scenarios' names")
    args = parser.parse_intermixed_args()
    if args.list:
        print_names(SCENARIOS)
        return 0
    if not args.binary:
        parser.error("the dezuzo binary to test is needed")
    unknown = [name for name in args.scenarios if name not in SCENARIOS]
    if unknown:
        parser.error("no scenario " + ", ".join(unknown))

    Scenarios.binary, Scenarios.shots = os.path.abspath(args.binary), args.shots
    print("testing %s" % Scenarios.binary, flush=True)
    return run_named(Scenarios, args.scenarios, list(SCENARIOS))


if __name__ == "__main__":
    sys.exit(main())
