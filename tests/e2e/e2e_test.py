#!/usr/bin/env python3
"""End-to-end test: the program on a real X server, played as a person would.

    e2e_test.py DEZUZO [--shots FOLDER] [SCENARIO ...]
    e2e_test.py --list

Each scenario starts its own Xvfb with openbox (tools/desktop_session.py),
starts the given dezuzo binary there (a build tree's or an installed one),
and drives it only from outside: mouse clicks at the screen places of the
cards, the pass button and the menu entries, worked out from where the
window manager put the window and the window's fixed layout; message boxes
dismissed with Return. What it checks comes from screenshots and the
desktop's window lists. Pictures are compared pixel for pixel with the
program's picture files over the window's background colour; texts, which
no pixel check can read, are compared with crops taken in the same run
(typed digits in the count box, the turn label at another moment of play).

Prints what each check saw, a PASS or FAIL line per scenario and at the end
"N passed, N failed". Exits 1 if a scenario failed.
"""

import argparse
import os
import sys
import time
import traceback

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tools"))

from desktop_session import Desktop, Rect, wait_until  # noqa: E402
from game_screen import (ABOUT_TITLE, CLIENT_SIZE, COMMAND1, IMAGE2, LABEL2,  # noqa: E402
                         LOSING_CARD, TEXT1, Game, card_place, picture)

FF0000 = (0xFF, 0x00, 0x00)
TEXT1_INSIDE = Rect(3, 3, 27, 27)  # within the box's frame, where text and caret show


class Check:
    """The scenario's eyes on one game: notes what was seen, fails with what was seen."""

    def __init__(self, desktop, shots, name):
        self.desktop, self.shots, self.name = desktop, shots, name

    def note(self, text):
        print("  seen: " + text, flush=True)

    def expect(self, condition, text):
        if not condition:
            raise AssertionError(text)

    def save(self, label, rect=None):
        os.makedirs(self.shots, exist_ok=True)
        shot = self.desktop.screenshot()
        path = os.path.join(self.shots, "%s-%s.png" % (self.name, label))
        (shot.crop(rect) if rect else shot).save(path)
        self.note("screenshot %s" % os.path.relpath(path))


def wait_for_picture(game, rect, expected, what, timeout=5):
    """Waits until the screen shows exactly the expected picture at the rectangle."""
    try:
        return wait_until(lambda: game.look(rect) == expected, timeout, what)
    except AssertionError:
        differing = game.look(rect).differing_pixels(expected)
        raise AssertionError("%s: %d of %d pixels differ" % (
            what, differing, expected.width * expected.height)) from None


def full_colour_reds(crop, background):
    """The figure's pixels and how many of them are plain red rather than grey."""
    figure = [p for _, _, p in crop.pixels() if p != background]
    reds = [p for p in figure if p[0] - max(p[1], p[2]) >= 0x40]
    return len(figure), len(reds), sum(p == FF0000 for p in figure)


def text1_marks(game, screenshot=None):
    """The columns of dark pixels inside the count box (a digit or the caret)."""
    inside = game.look(TEXT1, screenshot).crop(TEXT1_INSIDE)
    return sorted({x for x, _, p in inside.pixels() if p != (255, 255, 255)})


def board_state(game, front, flipped, screenshot):
    """Which cards show the front and which the flipped face; None for anything else."""
    state = {}
    for card in range(11):
        crop = game.look(card_place(card), screenshot)
        state[card] = "front" if crop == front else "flipped" if crop == flipped else None
    return state


def expect_board(check, game, flipped_cards, pictures):
    front, flipped = pictures
    state = board_state(game, front, flipped, game.desktop.screenshot())
    expected = {card: "flipped" if card in flipped_cards else "front" for card in range(11)}
    check.expect(state == expected, "board %r, expected flipped %r" % (state, flipped_cards))
    check.note("cards %s show the flipped face, the other %d the front, pixel for pixel"
               % (sorted(flipped_cards), 11 - len(flipped_cards)))


def card_pictures(game):
    background = game.background()
    return picture("card.png", background), picture("flipped.png", background)


def no_new_window_for(check, game, seconds):
    before = set(game.windows())
    time.sleep(seconds)
    after = set(game.windows())
    check.expect(after == before, "windows changed from %r to %r" % (before, after))


# Scenarios.

def start_position(check, desktop, binary):
    game = Game(desktop, binary)
    own, frame = desktop.geometry(game.window), desktop.frame(game.window)
    check.note("window %d x %d at %d,%d, menu bar %d px, frame %r on a %dx%d screen"
               % (own.width, own.height, own.x, own.y, game.menu_height, tuple(frame),
                  *desktop.size))
    check.expect(own.width == CLIENT_SIZE[0] and 10 <= game.menu_height <= 60,
                 "client area should be 369 x 374 below a menu bar")
    hints = desktop.run(["xprop", "-id", str(game.window), "WM_NORMAL_HINTS"])
    check.expect("specified location" not in hints, "the program asked for a place: " + hints)
    check.expect(frame.x >= 0 and frame.y >= 0 and frame.right <= desktop.size[0]
                 and frame.bottom <= desktop.size[1], "window not wholly on the screen")
    check.note("no position asked for (WM_NORMAL_HINTS: %s); openbox placed it"
               % " / ".join(line.strip() for line in hints.splitlines()[1:]))
    check.expect(desktop.title(game.window) == "DEZuzo", "title %r" % desktop.title(game.window))
    wm_class = desktop.property(game.window, "WM_CLASS")
    with open(os.path.join(REPO, "desktop", "app.desktop.in"), encoding="utf-8") as entry:
        startup_class = [line.split("=", 1)[1].strip() for line in entry
                         if line.startswith("StartupWMClass=")]
    check.expect(wm_class == '"dezuzo", "dezuzo"' and startup_class == ["dezuzo"],
                 "WM_CLASS %s, desktop entry StartupWMClass %r" % (wm_class, startup_class))
    check.note("title \"DEZuzo\", WM_CLASS %s matching the desktop entry" % wm_class)

    shot = desktop.screenshot()
    background = game.background(shot)
    corners = [game.look(Rect(x, y, 1, 1), shot).pixel(0, 0)
               for x, y in ((4, 96), (364, 96), (4, 370), (364, 370))]
    check.expect(set(corners) == {background}, "background %r" % corners)
    front, flipped = picture("card.png", background), picture("flipped.png", background)
    check.expect(board_state(game, front, flipped, shot) == {c: "front" for c in range(11)},
                 "not every card shows its front")
    losing = picture("losing.png", background)
    check.expect(game.look(LOSING_CARD, shot) == losing, "losing card differs from losing.png")
    check.note("background #%02X%02X%02X; cards 0-10 equal card.png and the losing card "
               "losing.png, pixel for pixel" % background)
    hidden = game.on_screen(IMAGE2)
    check.expect(hidden.x >= own.right, "Image2's place %r lies inside the window" % (hidden,))
    check.note("Image2's place starts at screen x %d, beyond the window's right edge %d"
               % (hidden.x, own.right))

    # The caret blinks in the empty count box: its one column comes and goes.
    seen = set()
    for _ in range(14):
        seen.add(tuple(text1_marks(game)))
        time.sleep(0.1)
    check.expect(seen == {(), (0,)}, "count box not empty with a blinking caret: %r" % seen)
    check.note("count box empty; the caret blinks in its first column inside the frame "
               "(the focus is in Text1)")
    label = game.look(LABEL2, shot)
    dark = sum(sum(p) < 200 for _, _, p in label.pixels())
    check.expect(dark > 50, "turn label shows no text")
    check.note("turn label shows text (%d dark pixels)" % dark)


def three_flips_pass_the_turn(check, desktop, binary):
    game = Game(desktop, binary)
    desktop.park_mouse()
    pictures = card_pictures(game)
    background = game.background()
    # References for the count box, typed into it as a person would and left with Tab.
    digits = {}
    for digit in "0123":
        if digits:
            desktop.key("shift+Tab")  # back into the box, which selects its text
        desktop.type(digit)
        desktop.key("Tab")
        time.sleep(0.7)  # more than half a blink: a caret left behind would show
        digits[digit] = game.look(TEXT1)
        check.expect(game.look(TEXT1) == digits[digit], "count box still changing")
    check.expect(len(set(digits.values())) == 4, "the typed digits do not look different")
    check.note("references: the digits 0-3 typed into Text1 look different from each other")
    first_player = game.look(LABEL2)

    for count, card in enumerate((0, 3, 8), start=1):
        game.click_card(card)
        if count < 3:
            wait_for_picture(game, card_place(card), pictures[1], "card %d turned over" % card)
            crop = game.look(card_place(card))
            figure, reds, plain = full_colour_reds(crop, background)
            check.expect(reds == figure,
                         "card %d greyed: %d of %d pixels red" % (card, reds, figure))
            check.note("click on card %d at screen %r: flipped face, %d figure pixels all red "
                       "(%d of them FF0000), pixel (20,14) #%02X%02X%02X; count box shows %s"
                       % (card, game.on_screen(card_place(card)).centre(), figure, plain,
                          *crop.pixel(20, 14), count))
            wait_for_picture(game, TEXT1, digits[str(count)], "count box showing %d" % count)
            check.expect(not game.message_boxes(), "a message box after %d flips" % count)
    box = game.wait_for_message()
    box_rect, main = desktop.geometry(box), desktop.geometry(game.window)
    check.note("third click: message window %#x \"%s\" %d x %d at %d,%d, transient for the "
               "game window: %s, state %s" % (box, desktop.title(box), box_rect.width,
                                             box_rect.height, box_rect.x, box_rect.y,
                                             desktop.property(box, "WM_TRANSIENT_FOR"),
                                             desktop.property(box, "_NET_WM_STATE")))
    check.expect(desktop.title(box) == "DEZuzo", "message title %r" % desktop.title(box))
    check.expect(desktop.property(box, "WM_TRANSIENT_FOR").endswith("%#x" % game.window),
                 "the message box does not belong to the game window")
    check.expect(main.x < box_rect.x and box_rect.right < main.right, "box not over the window")
    wait_for_picture(game, card_place(8), pictures[1], "card 8 turned over behind the box")
    check.expect(game.look(TEXT1) == digits["3"], "count box should show 3 behind the box")
    second_player = game.look(LABEL2)
    check.expect(second_player != first_player, "the turn label did not change")
    check.note("behind the box: card 8 flipped, count box equals the typed \"3\", turn label "
               "changed (%d of %d pixels differ from the start's)"
               % (second_player.differing_pixels(first_player),
                  second_player.width * second_player.height))
    check.save("message-box", desktop.frame(game.window))

    game.dismiss_message()
    wait_for_picture(game, TEXT1, digits["0"], "count box showing 0 after the message")
    check.expect(game.look(LABEL2) == second_player, "turn label changed on dismissing")
    check.note("Return closed the box; count box equals the typed \"0\", turn label as while "
               "the box was open (the second player's)")
    expect_board(check, game, {0, 3, 8}, pictures)

    game.click_card(0)
    no_new_window_for(check, game, 0.5)
    check.expect(game.look(TEXT1) == digits["0"], "a click on a flipped card changed the count")
    check.note("a click on flipped card 0 opened nothing and left the count at 0")

    game.click_on(COMMAND1)
    game.wait_for_message()
    check.expect(game.look(LABEL2) == first_player, "turn label should be the first player's")
    game.dismiss_message()
    check.note("pass button: a message box, turn label back to exactly the start's crop")
    expect_board(check, game, {0, 3, 8}, pictures)


def computer_opens(check, desktop, binary):
    game = Game(desktop, binary)
    desktop.park_mouse()
    pictures = card_pictures(game)
    first_player = game.look(LABEL2)
    game.choose("ｹﾞｰﾑ", 1)
    box = game.wait_for_message()
    check.expect(game.look(card_place(0)) == pictures[0], "card 0 turned before the message")
    check.note("\"１人であそぶ(後手)\" chosen by clicks: first message box %#x, card 0 still "
               "face up" % box)
    game.dismiss_message()
    second_box = game.wait_for_message()
    check.expect(second_box != box, "no second message box")
    game.dismiss_message()
    no_new_window_for(check, game, 0.5)
    check.note("second message box %#x dismissed, no third" % second_box)
    expect_board(check, game, {0, 1, 2}, pictures)
    computer_side = game.look(LABEL2)
    check.expect(computer_side != first_player, "the turn label still shows the first player")
    check.expect(text1_marks(game) in ([], [0]), "the count box is not empty")
    check.note("count box still empty; turn label changed")
    game.process.terminate()
    game.wait_for_end(5)

    # In a fresh game the first pass shows the second player: the same label.
    other = Game(desktop, binary)
    desktop.park_mouse()
    other.click_on(COMMAND1)
    other.wait_for_message()
    check.expect(other.look(LABEL2) == computer_side,
                 "the label after the computer's opening differs from the second player's")
    other.dismiss_message()
    check.note("a fresh game's first pass shows exactly the same turn label (the second player)")


def about_dialog(check, desktop, binary):
    game = Game(desktop, binary)
    pictures = card_pictures(game)
    screen_centre = (desktop.size[0] // 2, desktop.size[1] // 2)

    def dialogs():
        return game.windows(ABOUT_TITLE)

    def expect_one_centred():
        shown = wait_until(lambda: dialogs(), 10, "the About dialog")
        time.sleep(0.3)
        shown = dialogs()
        check.expect(len(shown) == 1, "%d About dialogs" % len(shown))
        rect = desktop.geometry(shown[0])
        centre = (rect.x + rect.width / 2, rect.y + rect.height / 2)
        check.expect(rect.width == 238 and rect.height == 110, "dialog size %r" % (rect,))
        check.expect(all(abs(a - b) <= 1 for a, b in zip(centre, screen_centre)),
                     "dialog centre %r, screen centre %r" % (centre, screen_centre))
        return shown[0], rect, centre

    game.choose("ﾍﾙﾌﾟ", 0)
    dialog, rect, centre = expect_one_centred()
    check.note("\"%s\" %#x: one window, %d x %d at %d,%d, centre %.0f,%.0f = the screen's"
               % (ABOUT_TITLE, dialog, rect.width, rect.height, rect.x, rect.y, *centre))
    hints = desktop.run(["xprop", "-id", str(dialog), "WM_NORMAL_HINTS"])
    check.expect("minimum size: 238 by 110" in hints and "maximum size: 238 by 110" in hints,
                 "size hints " + hints)
    actions = desktop.property(dialog, "_NET_WM_ALLOWED_ACTIONS")
    for action in ("RESIZE", "MOVE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"):
        check.expect("_NET_WM_ACTION_" + action not in actions, action + " allowed: " + actions)
    check.expect("_NET_WM_ACTION_CLOSE" in actions, "closing not allowed")
    check.expect(desktop.property(dialog, "WM_TRANSIENT_FOR") is None, "the dialog has an owner")
    check.note("minimum = maximum size 238 x 110; openbox allows %s; no owner window"
               % actions.replace("_NET_WM_ACTION_", ""))
    check.save("about", desktop.frame(dialog).union(desktop.frame(game.window)))

    frame = desktop.frame(dialog)
    desktop.drag((frame.right - 1, frame.bottom - 1), (frame.right + 60, frame.bottom + 40))
    desktop.drag((frame.x + 40, frame.y + 9), (frame.x + 140, frame.y + 80))
    desktop.click(frame.right - 26, frame.y + 9)  # where openbox draws a maximise button
    time.sleep(0.5)
    check.expect(desktop.geometry(dialog) == rect, "the dialog changed to %r"
                 % (desktop.geometry(dialog),))
    check.note("dragging its corner and its title bar and clicking the maximise button left it "
               "at %r" % (tuple(rect),))

    game.click_card(8)
    wait_for_picture(game, card_place(8), pictures[1], "card 8 turned with the dialog open")
    check.note("with the dialog open a click on card 8 turned it over; the game window came "
               "to the front")

    game.choose("ﾍﾙﾌﾟ", 0)
    again, _, _ = expect_one_centred()
    check.expect(again == dialog, "a second dialog window")
    wait_until(lambda: desktop.active_window() == dialog, 5, "the dialog to be active again")
    check.note("choosing the entry again: still the one window %#x, active again" % dialog)

    dialog_frame = desktop.frame(dialog)
    desktop.click(dialog_frame.right - 10, dialog_frame.y + 9)
    wait_until(lambda: not dialogs(), 5, "the dialog to close")
    check.expect(game.process.poll() is None, "closing the dialog ended the program")
    game.choose("ﾍﾙﾌﾟ", 0)
    reopened, rect, centre = expect_one_centred()
    check.note("closed by its close button, chosen again: window %#x, again one, centred at "
               "%.0f,%.0f" % (reopened, *centre))


def widened_window(check, desktop, binary):
    game = Game(desktop, binary)
    pictures = card_pictures(game)
    frame = desktop.frame(game.window)
    desktop.drag((frame.right - 2, frame.bottom - 2), (frame.right + 92, frame.bottom - 2))
    width = wait_until(lambda: (lambda w: w if w >= 440 else None)(
        desktop.geometry(game.window).width), 5, "the window to widen")
    desktop.park_mouse()
    wait_for_picture(game, IMAGE2, pictures[1], "Image2 showing the flipped face")
    check.note("dragging the frame's lower right corner 92 px right: client width %d; "
               "the flipped face shows at client 376,128 pixel for pixel" % width)
    expect_board(check, game, set(), pictures)
    game.click_on(IMAGE2)
    no_new_window_for(check, game, 0.5)
    check.expect(text1_marks(game) in ([], [0]), "a click on Image2 changed the count box")
    expect_board(check, game, set(), pictures)
    check.note("a click on Image2 did nothing")


def losing_card_ends_the_program(check, desktop, binary):
    game = Game(desktop, binary)
    game.click_card(5)
    game.click_on(LOSING_CARD)
    box = game.wait_for_message()
    time.sleep(0.3)
    check.expect(game.process.poll() is None, "the program ended before the message")
    check.note("losing card clicked after card 5: message box %#x, program still running" % box)
    started = time.monotonic()
    desktop.key("Return")
    status = game.wait_for_end(2)
    seconds = time.monotonic() - started
    check.expect(status == 0, "exit status %d" % status)
    check.note("Return: the process ended with status %d %.2f s later" % (status, seconds))
    check.expect(not desktop.windows(name="DEZuzo.*"), "a window is left")


def closing_ends_the_program(check, desktop, binary):
    game = Game(desktop, binary)
    game.click_card(2)
    frame = desktop.frame(game.window)
    close = (frame.right - 10, frame.y + 9)
    started = time.monotonic()
    desktop.click(*close)
    status = game.wait_for_end(2)
    seconds = time.monotonic() - started
    check.expect(status == 0, "exit status %d" % status)
    check.note("click on the title bar's close button at %d,%d: status %d after %.2f s, "
               "nothing asked" % (*close, status, seconds))
    check.expect(not desktop.windows(name="DEZuzo.*"), "a window is left")


def high_dpi(check, desktop, binary):
    normal = Game(desktop, binary)
    desktop.park_mouse()
    normal_menu = normal.menu_height
    normal_text = dark_extent(normal.look(LABEL2))
    normal_box = white_extent(normal.look(COMMAND1))
    normal.process.terminate()
    normal.wait_for_end(5)

    game = Game(desktop, binary, scale=2, QT_SCALE_FACTOR="2")
    desktop.park_mouse()
    own = desktop.geometry(game.window)
    check.note("QT_SCALE_FACTOR=2: window %d x %d, menu bar %d px (%d at 1x)"
               % (own.width, own.height, game.menu_height, normal_menu))
    check.expect(own.width == 2 * CLIENT_SIZE[0], "window width %d" % own.width)
    check.expect(abs(game.menu_height - 2 * normal_menu) <= 4, "menu bar did not scale")
    text = dark_extent(game.look(LABEL2))
    box = white_extent(game.look(COMMAND1))
    ratios = (text[0] / normal_text[0], text[1] / normal_text[1],
              box[0] / normal_box[0], box[1] / normal_box[1])
    check.note("turn label text %dx%d px (1x: %dx%d), pass button face %dx%d (1x: %dx%d)"
               % (*text, *normal_text, *box, *normal_box))
    check.expect(all(1.75 <= r <= 2.25 for r in ratios), "fonts or controls did not scale: %r"
                 % (ratios,))

    background = game.background()
    front = picture("card.png", background, scale=2)
    flipped = picture("flipped.png", background, scale=2)
    crop = game.look(card_place(0))
    check.expect(crop == front, "card 0 at 2x: %d pixels differ from card.png enlarged without "
                 "smoothing" % crop.differing_pixels(front))
    blocks = [(x, y) for y in range(0, 128, 2) for x in range(0, 128, 2)]
    uneven = [(x, y) for x, y in blocks
              if len({crop.pixel(x + dx, y + dy) for dx in (0, 1) for dy in (0, 1)}) != 1]
    check.expect(not uneven, "blurred 2x2 blocks at %r" % uneven[:5])
    edge = [x for x in range(128) if crop.pixel(x, 64) != background][:1]
    check.note("card 0 is 128 x 128 screen pixels equal to card.png sampled 200%%; all %d "
               "2x2 blocks one colour each; the left edge of row 64 starts at x %s with "
               "#%02X%02X%02X next to the background"
               % (len(blocks), edge, *crop.pixel(edge[0], 64)))
    check.expect(edge and edge[0] % 2 == 0, "the edge does not fall on a whole picture pixel")
    game.click_card(0)
    wait_for_picture(game, card_place(0), flipped, "card 0 flipped at 2x")
    check.note("a click at 2x turned card 0 over: the flipped face, enlarged exactly")
    check.save("high-dpi", desktop.frame(game.window))


def dark_extent(crop):
    """Width and height of the dark (text) pixels in a crop."""
    dark = [(x, y) for x, y, p in crop.pixels() if sum(p) < 200]
    xs, ys = [x for x, _ in dark], [y for _, y in dark]
    return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def white_extent(crop):
    """Width and height of a control's light face (the pixels brighter than the window)."""
    light = [(x, y) for x, y, p in crop.pixels() if min(p) >= 245]
    xs, ys = [x for x, _ in light], [y for _, y in light]
    return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


SCENARIOS = {
    "start_position": (start_position, (1024, 768)),
    "three_flips_pass_the_turn": (three_flips_pass_the_turn, (1024, 768)),
    "computer_opens": (computer_opens, (1024, 768)),
    "about_dialog": (about_dialog, (1024, 768)),
    "widened_window": (widened_window, (1024, 768)),
    "losing_card_ends_the_program": (losing_card_ends_the_program, (1024, 768)),
    "closing_ends_the_program": (closing_ends_the_program, (1024, 768)),
    "high_dpi": (high_dpi, (1600, 1200)),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary", nargs="?")
    parser.add_argument("scenarios", nargs="*", metavar="SCENARIO")
    parser.add_argument("--shots", default="e2e-shots", help="folder for the screenshots")
    parser.add_argument("--list", action="store_true", help="print the scenarios' names")
    args = parser.parse_intermixed_args()
    if args.list:
        print(";".join(SCENARIOS))
        return 0
    if not args.binary:
        parser.error("the dezuzo binary to test is needed")
    binary = os.path.abspath(args.binary)
    unknown = [name for name in args.scenarios if name not in SCENARIOS]
    if unknown:
        parser.error("no scenario " + ", ".join(unknown))

    passed, failed = 0, 0
    print("testing %s" % binary)
    for name in args.scenarios or list(SCENARIOS):
        scenario, size = SCENARIOS[name]
        print("%s:" % name, flush=True)
        started = time.monotonic()
        try:
            with Desktop(*size) as desktop:
                check = Check(desktop, args.shots, name)
                try:
                    scenario(check, desktop, binary)
                except BaseException:
                    check.save("failure")
                    desktop.print_logs()
                    raise
        except Exception as error:  # every failure is reported, the other scenarios still run
            failed += 1
            traceback.print_exc()
            print("FAIL %s: %s" % (name, error), flush=True)
        else:
            passed += 1
            print("PASS %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
