"""The DEZuzo window as a person meets it on a desktop of desktop_session.py.

Knows the window's fixed layout (client area 369 x 374 below the menu bar,
the places of the cards and controls) and turns it into screen coordinates
from where the window manager put the window; clicks cards, buttons and menu
entries there, and finds the program's message boxes and dialogs among the
desktop's windows.
"""

import os
import time

from desktop_session import Picture, Rect, wait_until

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PICTURES = os.path.join(REPO, "ui", "pictures")

TITLE = "DEZuzo"
ABOUT_TITLE = "DEZuzoのバージョン情報"
CLIENT_SIZE = (369, 374)

# Places inside the client area, in the window's own pixels (before any scaling).
CARD_COLUMNS = (16, 104, 192, 280)
CARD_ROWS = (104, 192, 280)
CARD_2_COLUMN = 184
LOSING_CARD = Rect(280, 288, 64, 53)
IMAGE2 = Rect(376, 128, 64, 64)
COMMAND1 = Rect(272, 32, 81, 33)
TEXT1 = Rect(224, 32, 33, 33)
LABEL2 = Rect(16, 40, 49, 25)  # Frame1 at 8, 8 holds the label at 8, 32
BACKGROUND_SPOT = (4, 96)
# The client area but the count box, where the caret blinks.
STILL_PARTS = (Rect(0, 0, CLIENT_SIZE[0], TEXT1.y), Rect(0, TEXT1.y, TEXT1.x, TEXT1.height),
               Rect(TEXT1.right, TEXT1.y, CLIENT_SIZE[0] - TEXT1.right, TEXT1.height),
               Rect(0, TEXT1.bottom, CLIENT_SIZE[0], CLIENT_SIZE[1] - TEXT1.bottom))  # between the status frame and the first row of cards

# Menu titles along the menu bar, as distances from the window's left edge.
MENUS = {"ｹﾞｰﾑ": (20, 3), "ﾍﾙﾌﾟ": (58, 1)}  # x, number of entries
GAME_ENTRIES = ("１人であそぶ(先手)", "１人であそぶ(後手)", "２人であそぶ")


def card_place(index):
    if index == 11:
        return LOSING_CARD
    column = CARD_2_COLUMN if index == 2 else CARD_COLUMNS[index % 4]
    return Rect(column, CARD_ROWS[index // 4], 64, 64)


def picture(name, background, scale=1):
    """One of the program's pictures as the window shows it over its background."""
    return Picture.from_file(os.path.join(PICTURES, name), background=background, scale=scale)


class Game:
    """One run of the program on the desktop, from its first window to its end."""

    def __init__(self, desktop, binary, scale=1, arguments=(), **env):
        self.desktop = desktop
        self.scale = scale
        self.process = desktop.start([binary, *arguments], **env)
        self.window = wait_until(lambda: self._main_window(), 20, "the game window to appear")
        wait_until(lambda: desktop.active_window() == self.window, 10,
                   "the game window to be active")
        own = desktop.geometry(self.window)
        self.menu_height = own.height - CLIENT_SIZE[1] * scale
        self.client_origin = (own.x, own.y + self.menu_height)
        # At a scale of 2 the first frame can show the texts larger for some 70 ms.
        wait_until(self._settled, 5, "the window to show the same twice, 0.1 s apart")

    def _settled(self):
        """Whether the window looks the same as 0.1 s ago, but for the caret in the count box."""
        def still_parts():
            shot = self.desktop.screenshot()
            return [self.look(rect, shot) for rect in STILL_PARTS]
        before = still_parts()
        time.sleep(0.1)
        return still_parts() == before

    def _main_window(self):
        if self.process.poll() is not None:
            raise AssertionError("the program ended with status %d before showing its window"
                                 % self.process.returncode)
        windows = self.desktop.windows(pid=self.process.pid, name=TITLE)
        return windows[0] if len(windows) == 1 else None

    # Where things are.

    def on_screen(self, rect):
        """A rectangle of the client area (in the window's own pixels) on the screen."""
        s = self.scale
        return Rect(self.client_origin[0] + s * rect.x, self.client_origin[1] + s * rect.y,
                    s * rect.width, s * rect.height)

    def look(self, rect, screenshot=None):
        return (screenshot or self.desktop.screenshot()).crop(self.on_screen(rect))

    def background(self, screenshot=None):
        x, y = BACKGROUND_SPOT
        return self.look(Rect(x, y, 1, 1), screenshot).pixel(0, 0)

    # Hands.

    def click_on(self, rect):
        self.desktop.click(*self.on_screen(rect).centre())

    def click_card(self, index):
        self.click_on(card_place(index))

    def open_menu(self, title):
        """Clicks a menu's title and returns the drop-down's rectangle on the screen."""
        x, _ = MENUS[title]
        own = self.desktop.geometry(self.window)
        before = set(self.windows())
        self.desktop.click(own.x + self.scale * x, own.y + self.menu_height // 2)
        popup = wait_until(lambda: set(self.windows()) - before, 5,
                           "the menu " + title + " to drop down")
        return self.desktop.geometry(popup.pop())

    def choose(self, title, entry):
        """Opens a menu by clicking its title and clicks its entry number `entry`."""
        popup = self.open_menu(title)
        count = MENUS[title][1]
        self.desktop.click(popup.x + popup.width // 3,
                           popup.y + (2 * entry + 1) * popup.height // (2 * count))

    # The program's windows.

    def windows(self, name=None):
        return self.desktop.windows(pid=self.process.pid, name=name)

    def message_boxes(self):
        return [w for w in self.windows(TITLE) if w != self.window]

    def wait_for_message(self):
        """Waits for one message box, active and in front, and returns its window."""
        box = wait_until(lambda: self.message_boxes(), 10, "a message box titled " + TITLE)
        if len(box) != 1:
            raise AssertionError("%d message boxes open at once" % len(box))
        wait_until(lambda: self.desktop.active_window() == box[0], 5,
                   "the message box to be active")
        return box[0]

    def dismiss_message(self):
        """Presses Return in the open message box and waits until it has gone."""
        box = self.wait_for_message()
        self.desktop.key("Return")
        wait_until(lambda: box not in self.windows() or self.process.poll() is not None, 5,
                   "the message box to close")

    def wait_for_end(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except Exception:
            raise AssertionError("the program still runs %.1f s later" % timeout) from None
