#!/usr/bin/python3
"""Remakes the README's screenshots in docs/ from a real window.

    /usr/bin/python3 tools/take_screenshots.py DEZUZO [FOLDER]

Plays the given dezuzo binary on the same private desktops as the
end-to-end test (Xvfb with openbox, tests/e2e/desktop_session.py, and
weston on Wayland, tests/e2e/weston_session.py) and saves, as PNGs without
time stamps (FOLDER defaults to docs/):

    start.png          the window as it opens, the caret in the count box
    message-box.png    three cards turned over and the turn's message in front
    about.png          the About dialog in front of the board
    wayland.png        on weston: the window as it opens, in Qt's own decorations
    wayland-about.png  on weston: the About dialog

weston places each window where it likes, so the Wayland pictures show one
window each.
"""

import os
import sys
import time

# The desktop and the game window as the end-to-end test drives them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "e2e"))

from desktop_session import Desktop, wait_until  # noqa: E402
from game_screen import ABOUT_TITLE, REPO, TEXT1, Game, card_place, picture  # noqa: E402
from wayland_scenarios import WaylandGame  # noqa: E402
from weston_session import WestonDesktop  # noqa: E402


def caret_shown(game, screenshot):
    """Whether the blinking caret shows in the empty count box (the only dark mark there)."""
    inside = game.look(TEXT1, screenshot)
    return any(inside.pixel(3, y) != (255, 255, 255) for y in range(6, 27))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    folder = sys.argv[2] if len(sys.argv) == 3 else os.path.join(REPO, "docs")
    os.makedirs(folder, exist_ok=True)

    def save(desktop, name, rect, caret_of=None):
        """Saves the rectangle of a screenshot; with caret_of, of one that shows that game's
        caret, which blinks, so that a slow machine cannot take it between two blinks."""
        def screenshot():
            shot = desktop.screenshot()
            return shot if caret_of is None or caret_shown(caret_of, shot) else None
        path = os.path.join(folder, name)
        wait_until(screenshot, 5, "a screenshot of " + name).crop(rect).save(path)
        inside = os.path.commonpath([REPO, os.path.abspath(path)]) == REPO
        print("wrote " + (os.path.relpath(path, REPO) if inside else path))

    with Desktop() as desktop:
        game = Game(desktop, binary)
        desktop.park_mouse()
        frame = desktop.frame(game.window)
        save(desktop, "start.png", frame, caret_of=game)

        flipped = picture("flipped.png", game.background())
        for card in (0, 5, 10):
            game.click_card(card)
            desktop.park_mouse()
        game.wait_for_message()
        wait_until(lambda: game.look(card_place(10)) == flipped, 5, "the third card to turn")
        save(desktop, "message-box.png", frame)
        game.dismiss_message()

        game.choose("ﾍﾙﾌﾟ", 0)
        desktop.park_mouse()
        dialog = wait_until(lambda: game.windows(ABOUT_TITLE), 10, "the About dialog")[0]
        wait_until(lambda: desktop.active_window() == dialog, 5, "the dialog to be active")
        save(desktop, "about.png", desktop.frame(dialog).union(frame))

    with WestonDesktop() as desktop:
        game = WaylandGame(desktop, binary)
        desktop.park_mouse()
        save(desktop, "wayland.png", game.view(game.window).area, caret_of=game)

        game.choose("ﾍﾙﾌﾟ", 0)
        desktop.park_mouse()
        dialog = wait_until(lambda: desktop.toplevels(game.process.pid, ABOUT_TITLE), 10,
                            "the About dialog")[0]
        time.sleep(0.3)  # drawn in full
        save(desktop, "wayland-about.png", dialog.area)
    return 0


if __name__ == "__main__":
    sys.exit(main())
