"""What the end-to-end scenarios see on the screen and how they say it.

A Check notes each figure seen (printed as "seen: ...") and fails with what
was seen instead. The helpers compare screen crops with the program's
pictures and with each other.
"""

import os
import time

from desktop_session import Rect, wait_until
from game_screen import TEXT1, card_place, picture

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


def typed_digits(game, digits):
    """References for the count box: each digit typed into it as a person would, the focus
    then moved on with Tab (and back with Shift+Tab for the next); the box's look for each.
    Starts and ends with the focus where the first Tab from the box takes it."""
    looks = {}
    for digit in digits:
        if looks:
            game.desktop.key("shift+Tab")  # back into the box, which selects its text
        game.desktop.type(digit)
        game.desktop.key("Tab")
        time.sleep(0.7)  # more than half a blink: a caret left behind would show
        looks[digit] = game.look(TEXT1)
        if game.look(TEXT1) != looks[digit]:
            raise AssertionError("count box still changing")
    if len(set(looks.values())) != len(looks):
        raise AssertionError("the typed digits do not look different")
    return looks


def board_state(game, front, flipped, screenshot):
    """Which cards show the front and which the back picture; None for anything else."""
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
    check.note("cards %s show the back picture, the other %d the front, pixel for pixel"
               % (sorted(flipped_cards), 11 - len(flipped_cards)))


def card_pictures(game):
    background = game.background()
    return picture("card.png", background), picture("flipped.png", background)


def no_new_window_for(check, game, seconds):
    before = set(game.windows())
    time.sleep(seconds)
    after = set(game.windows())
    check.expect(after == before, "windows changed from %r to %r" % (before, after))


def dark_extent(crop):
    """Width and height of the dark (text) pixels in a crop."""
    dark = [(x, y) for x, y, p in crop.pixels() if sum(p) < 200]
    xs, ys = [x for x, _ in dark], [y for _, y in dark]
    return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def white_extent(crop):
    """Width and height of a control's light area (the pixels brighter than the window)."""
    light = [(x, y) for x, y, p in crop.pixels() if min(p) >= 245]
    xs, ys = [x for x, _ in light], [y for _, y in light]
    return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
