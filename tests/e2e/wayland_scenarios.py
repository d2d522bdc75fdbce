"""Scenarios on Wayland: the program on weston (weston_session.py) through Qt's wayland
platform, with the window decorations that Qt draws itself."""

import time

from desktop_session import Rect, wait_until
from game_screen import (ABOUT_TITLE, CLIENT_SIZE, IMAGE2, LOSING_CARD, MENUS, TITLE, Game,
                         card_place, picture)
from screen_checks import card_pictures, expect_board


class WaylandGame(Game):
    """One run of the program on weston: its windows are weston's views, not X windows."""

    def __init__(self, desktop, binary):
        self.desktop = desktop
        self.scale = 1
        self.process = desktop.start([binary])
        view = wait_until(lambda: self._main_view(), 20, "the game window to appear")
        self.window = view.surface
        # The view's opaque part is the window's own: the menu bar over the client area.
        self.contents = view.contents
        self.menu_height = view.contents.height - CLIENT_SIZE[1]
        self.client_origin = (view.contents.x, view.contents.y + self.menu_height)

    def _main_view(self):
        if self.process.poll() is not None:
            raise AssertionError("the program ended with status %d before showing its window"
                                 % self.process.returncode)
        views = self.desktop.toplevels(self.process.pid, TITLE)
        return views[0] if len(views) == 1 and views[0].contents else None

    def open_menu(self, title):
        x, _ = MENUS[title]
        self.desktop.click(self.contents.x + x, self.contents.y + self.menu_height // 2)
        popup = wait_until(lambda: [v for v in self.desktop.views() if v.role == "xdg_popup"
                                    and v.pid == self.process.pid and v.area.width > 0], 5,
                           "the menu " + title + " to drop down")
        return popup[0].area

    def windows(self, name=None):
        return [view.surface for view in self.desktop.toplevels(self.process.pid, name)]

    def view(self, surface):
        views = [v for v in self.desktop.toplevels(self.process.pid) if v.surface == surface]
        return views[0] if views else None

    def open_about_dialog(self):
        """Opens the About dialog from the Help menu; its view, once shown, with the pointer
        parked out of the way."""
        self.choose("ﾍﾙﾌﾟ", 0)
        view = wait_until(lambda: self.desktop.toplevels(self.process.pid, ABOUT_TITLE), 10,
                          "the About dialog")[0]
        self.desktop.park_mouse()
        return view

    def wait_for_message(self):
        box = wait_until(lambda: self.message_boxes(), 10, "a message box titled " + TITLE)
        if len(box) != 1:
            raise AssertionError("%d message boxes open at once" % len(box))
        time.sleep(0.3)  # weston gives it the keyboard once it is shown
        return box[0]


# The height of the title bar that the program draws itself where Qt's would offer minimise
# and maximise.
OWN_TITLE_BAR = 30


def title_ink(shot, view):
    """The dark (title text) pixels of a window's title bar, Qt's or the program's own, between
    its icon and where Qt's three buttons stand, relative to the first of them."""
    height = view.contents.y - view.area.y or OWN_TITLE_BAR
    bar = shot.crop(Rect(view.area.x + 35, view.area.y, view.area.width - 35 - 80, height))
    ink = {(x, y) for x, y, p in bar.pixels() if sum(p) < 300}
    left = min((x for x, _ in ink), default=0)
    return {(x - left, y) for x, y in ink}


def dark_columns(crop):
    return sorted({x for x, _, p in crop.pixels() if sum(p) < 300})


def wayland_play(check, desktop, binary):
    game = WaylandGame(desktop, binary)
    desktop.park_mouse()
    check.note("weston shows the window's contents %r: %d px wide, a menu bar %d px high "
               "over a client area of %d x %d" % (tuple(game.contents), game.contents.width,
                                                  game.menu_height, game.contents.width,
                                                  game.contents.height - game.menu_height))
    check.expect(game.contents.width == CLIENT_SIZE[0] and 10 <= game.menu_height <= 60,
                 "client area should be 369 x 374 below a menu bar")
    pictures = card_pictures(game)
    background = game.background()
    losing = picture("losing.png", background)
    check.expect(game.look(LOSING_CARD) == losing, "losing card differs from losing.png")
    expect_board(check, game, set(), pictures)
    check.expect(game.on_screen(IMAGE2).x >= game.contents.right,
                 "Image2's place lies inside the window")
    check.note("background #%02X%02X%02X; every card in its place pixel for pixel, the losing "
               "card's bottom 3 px above the client area's 374th row" % background)

    main_title = title_ink(desktop.screenshot(), game.view(game.window))
    for card in (0, 1, 4):
        game.click_card(card)
    box = game.wait_for_message()
    desktop.park_mouse()
    time.sleep(0.2)
    area = game.view(box).area
    box_title = title_ink(desktop.screenshot(), game.view(box))
    check.note("three clicks on cards 0, 1 and 4: a message box %r over the game window; its "
               "title bar's text %d dark pixels over %d columns, the game window's \"DEZuzo\" "
               "%d over %d" % (tuple(area), len(box_title), len({x for x, _ in box_title}),
                               len(main_title), len({x for x, _ in main_title})))
    check.expect(main_title and box_title == main_title,
                 "the box's title is not drawn as \"DEZuzo\" in full")
    # While the box is open the board takes no click.
    free = [c for c in range(5, 11) if not _overlaps(game.on_screen(card_place(c)), area)]
    check.expect(free, "the box covers every card")
    game.click_card(free[0])
    time.sleep(0.3)
    check.expect(box in game.windows(), "the box closed on a click on the board")
    desktop.key("Return")
    wait_until(lambda: box not in game.windows(), 5, "Return to dismiss the box")
    desktop.park_mouse()
    time.sleep(0.2)
    expect_board(check, game, {0, 1, 4}, pictures)
    check.note("a click on card %d while the box was open did nothing; Return dismissed the "
               "box" % free[0])
    check.save("after-turn", game.contents)


def _overlaps(a, b):
    return a.x < b.right and b.x < a.right and a.y < b.bottom and b.y < a.bottom


def wayland_about_dialog(check, desktop, binary):
    game = WaylandGame(desktop, binary)
    view = game.open_about_dialog()
    time.sleep(0.3)
    shot = desktop.screenshot()
    check.note("\"%s\": view %r, its own contents %r" % (ABOUT_TITLE, tuple(view.area),
                                                      tuple(view.contents)))
    check.save("about", view.area)
    # The title bar is the band above the dialog's 110 px of client area, whoever draws it.
    area, contents = view.area, view.contents
    bar = Rect(area.x, area.y, area.width, contents.bottom - 110 - area.y)
    check.expect(area == contents, "Qt's decorations frame the dialog: %r around %r"
                 % (tuple(area), tuple(contents)))
    marks = dark_columns(shot.crop(bar))
    check.note("no decoration of Qt's around the dialog; its own title bar %d px high, dark "
               "columns %s" % (bar.height, _spans(marks)))
    # The close button stands at the right end, 8 px in, as Qt's own would; nothing stands
    # between the title and it (Qt's minimise and maximise buttons would, 5 and 28 px left).
    close = [x for x in marks if area.width - 26 <= x < area.width - 8]
    check.expect(close, "no close button")
    before = [x for x in marks if x < close[0]]
    check.expect(before and close[0] - before[-1] >= 10,
                 "marks right before the close button at %s" % _spans(before[-5:]))
    desktop.click(bar.x + (close[0] + close[-1]) // 2, bar.y + bar.height // 2)
    wait_until(lambda: not desktop.toplevels(game.process.pid, ABOUT_TITLE), 5,
               "the close button to close the dialog")
    check.expect(game.process.poll() is None, "the program ended")
    check.note("a click on the cross closed the dialog; the game runs on")


def _spans(columns):
    spans, start = [], None
    for i, x in enumerate(columns):
        if start is None:
            start = x
        if i + 1 == len(columns) or columns[i + 1] != x + 1:
            spans.append("%d-%d" % (start, x))
            start = None
    return ", ".join(spans) or "none"


def wayland_losing_card(check, desktop, binary):
    game = WaylandGame(desktop, binary)
    game.click_card(11)
    game.wait_for_message()
    desktop.key("Return")
    status = game.wait_for_end(5)
    stderr = desktop.written(binary, "err")
    check.note("the losing card, then Return: exit status %d, %d bytes on stderr"
               % (status, len(stderr)))
    check.expect(status == 0, "exit status %d" % status)
    check.expect(stderr == "", "stderr: " + stderr)


# Where Qt's Wayland decorations put their buttons: from the right end of the title bar, the
# centres of close, maximise and minimise (18 px buttons 5 px apart, 8 px in), 15 px down.
TITLE_BUTTONS = (("minimise", 63), ("maximise", 40), ("close", 17))


def wayland_message_box_title_buttons(check, desktop, binary):
    game = WaylandGame(desktop, binary)
    desktop.park_mouse()
    pictures = card_pictures(game)
    flipped = set()
    for turn, (button, from_right) in enumerate(TITLE_BUTTONS):
        cards = range(3 * turn, 3 * turn + 3)
        for card in cards:
            game.click_card(card)
        flipped.update(cards)
        box = game.wait_for_message()
        before = game.view(box)
        desktop.click(before.area.right - from_right, before.area.y + 15)
        time.sleep(1)
        status = game.process.poll()
        check.expect(status is None, "a click on the box's %s button ended the program with "
                     "status %s: %s" % (button, status, desktop.written(binary, "err").strip()))
        after = game.view(box)
        if button == "close":
            check.expect(after is None, "the box's close button left it open")
            check.note("the close button closed the box; the program runs on")
        else:
            check.expect(after is not None and after.area == before.area,
                         "the box's %s button changed it from %r to %r"
                         % (button, tuple(before.area), after and tuple(after.area)))
            check.note("a click at the box's %s button's place: the program runs on, the box "
                       "stays at %r" % (button, tuple(after.area)))
            # OK with the mouse: the box draws itself again under the pointer.
            ok = after.contents
            desktop.click(ok.x + ok.width // 2, ok.bottom - 22)
            wait_until(lambda: box not in game.windows() or game.process.poll() is not None, 5,
                       "a click on OK to dismiss the box")
        desktop.park_mouse()
        time.sleep(0.5)
        status = game.process.poll()
        check.expect(status is None, "after the box's %s button and its closing the program "
                     "ended with status %s: %s" % (button, status,
                                                   desktop.written(binary, "err").strip()))
        expect_board(check, game, flipped, pictures)
    # The close counted as OK: the turn goes on with the next flips.
    game.click_card(9)
    desktop.park_mouse()
    time.sleep(0.3)
    expect_board(check, game, flipped | {9}, pictures)
    check.expect(game.process.poll() is None, "the program ended")
    check.expect(desktop.written(binary, "err") == "", "stderr: " + desktop.written(binary, "err"))


def _title_bar(shot, view, height):
    return shot.crop(Rect(view.area.x, view.area.y, view.area.width, height))


def _cross(bar):
    """Qt's close button: 18 px square, 8 px in from the right, centred in the bar's height."""
    return bar.crop(Rect(bar.width - 8 - 18, (bar.height - 18) // 2, 18, 18))


def _title_look(bar, buttons):
    """The title's colour (its darkest pixel) and where its ink is centred, between the icon
    and the given number of Qt's buttons."""
    room = bar.crop(Rect(35, 0, bar.width - 35 - 8 - 23 * buttons, bar.height))
    ink = [(x, p) for x, _, p in room.pixels() if p != room.pixel(0, 0)]
    darkest = min((p for _, p in ink), key=sum, default=None)
    columns = [x + 35 for x, p in ink if sum(p) <= sum(darkest) + 150]
    centre = (min(columns) + max(columns)) / 2 if columns else None
    return darkest, centre


def wayland_about_title_bar_as_qts(check, desktop, binary):
    game = WaylandGame(desktop, binary)
    desktop.park_mouse()
    main = game.view(game.window)
    height = main.contents.y - main.area.y
    game_active = desktop.screenshot()
    view = game.open_about_dialog()
    time.sleep(0.5)
    dialog_active = desktop.screenshot()
    # A click on the game window's blank client area beside the status frame makes it active.
    desktop.click(game.client_origin[0] + 2, game.client_origin[1] + 2)
    desktop.park_mouse()
    time.sleep(0.5)
    dialog_inactive = desktop.screenshot()

    check.expect(height == 30, "Qt's title bar is %d px high" % height)
    qt_bar = {"active": _title_bar(game_active, main, height),
              "inactive": _title_bar(dialog_active, main, height)}
    own_bar = {"active": _title_bar(dialog_active, view, height),
               "inactive": _title_bar(dialog_inactive, view, height)}
    for state in ("active", "inactive"):
        qt, own = qt_bar[state], own_bar[state]
        qt_colour, qt_centre = _title_look(qt, 3)
        own_colour, own_centre = _title_look(own, 1)
        check.note("%s: Qt's title in #%02X%02X%02X centred at %.1f of %d px, the dialog's in "
                   "#%02X%02X%02X centred at %.1f of %d px; the cross %d of %d pixels apart"
                   % (state, *qt_colour, qt_centre, qt.width, *own_colour, own_centre,
                      own.width, _cross(own).differing_pixels(_cross(qt)), 18 * 18))
        check.expect(own.pixel(3, height // 2) == qt.pixel(3, height // 2),
                     "%s: the bars' colours differ" % state)
        check.expect(own_colour == qt_colour, "%s: the titles' colours differ" % state)
        check.expect(abs(own_centre - (own.width - 1) / 2) <= 1.5
                     and abs(qt_centre - (qt.width - 1) / 2) <= 1.5,
                     "%s: the title is not centred as Qt centres its own" % state)
        check.expect(_cross(own) == _cross(qt), "%s: the close buttons differ" % state)
    # Below the bar, a border of the window's colour as wide as Qt's around the client area.
    check.expect(view.area.width == 238 + 6 and view.area.height == 110 + height + 3,
                 "the dialog is %d x %d around its 238 x 110" % (view.area.width,
                                                                  view.area.height))
    check.note("the dialog %d x %d: its 238 x 110 below a %d px bar, within a 3 px border"
               % (view.area.width, view.area.height, height))
    check.expect(game.process.poll() is None, "the program ended")
