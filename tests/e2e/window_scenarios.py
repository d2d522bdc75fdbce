"""Scenarios of the windows themselves: the About dialog, a widened game window and a
high-density screen."""

import time

from desktop_session import Rect, wait_until
from game_screen import (ABOUT_TITLE, CLIENT_SIZE, COMMAND1, IMAGE2, LABEL2, Game, card_place,
                         picture)
from screen_checks import (card_pictures, dark_extent, expect_board, no_new_window_for,
                           text1_marks, wait_for_picture, white_extent)


def about_dialog(check, desktop, binary):
    game = Game(desktop, binary)
    screen_centre = (desktop.size[0] // 2, desktop.size[1] // 2)

    def dialogs():
        return game.windows(ABOUT_TITLE)

    def expect_one_centred():
        shown = wait_until(lambda: dialogs(), 10, "the About dialog")
        time.sleep(0.3)
        shown = dialogs()
        check.expect(len(shown) == 1, "%d About dialogs" % len(shown))
        rect = desktop.geometry(shown[0])
        check.expect(rect.width == 238 and rect.height == 110, "dialog size %r" % (rect,))
        # Centred as a system dialog is: the whole window, frame included.
        frame = desktop.frame(shown[0])
        centre = (frame.x + frame.width / 2, frame.y + frame.height / 2)
        check.expect(all(abs(a - b) <= 1 for a, b in zip(centre, screen_centre)),
                     "dialog's frame centre %r, screen centre %r" % (centre, screen_centre))
        return shown[0], rect, centre

    game.choose("ﾍﾙﾌﾟ", 0)
    dialog, rect, centre = expect_one_centred()
    # Taken once the game window is surely drawn: a slow start may still show black.
    pictures = card_pictures(game)
    check.note("\"%s\" %#x: one window, %d x %d at %d,%d in the frame %r, whose centre "
               "%.1f,%.1f is the screen's" % (ABOUT_TITLE, dialog, rect.width, rect.height,
                                              rect.x, rect.y, tuple(desktop.frame(dialog)),
                                              *centre))
    hints = desktop.size_hints(dialog)
    check.expect(hints["minimum"] == (238, 110) and hints["maximum"] == (238, 110),
                 "size hints %r" % hints)
    actions = desktop.atoms(dialog, "_NET_WM_ALLOWED_ACTIONS")
    for action in ("RESIZE", "MOVE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"):
        check.expect("_NET_WM_ACTION_" + action not in actions, "%s allowed: %s" % (action, actions))
    check.expect("_NET_WM_ACTION_CLOSE" in actions, "closing not allowed")
    check.expect(desktop.transient_for(dialog) is None, "the dialog has an owner")
    check.note("minimum = maximum size 238 x 110; openbox allows %s; no owner window"
               % ", ".join(a.replace("_NET_WM_ACTION_", "") for a in actions))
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

    # openbox ignores the hint against minimising and draws a minimise button: the dialog
    # undoes the minimise at once and stays where it was.
    frame = desktop.frame(dialog)
    desktop.click(frame.right - 38, frame.y + 9)  # openbox's minimise button

    def shown_again():
        return (dialogs() == [dialog] and desktop.geometry(dialog) == rect
                and "_NET_WM_STATE_HIDDEN" not in desktop.atoms(dialog, "_NET_WM_STATE")
                and desktop.active_window() == dialog)

    started = time.monotonic()
    wait_until(shown_again, 5, "the dialog to come back from its minimise button")
    after_button = time.monotonic() - started
    desktop.iconify(dialog)
    started = time.monotonic()
    time.sleep(0.2)
    wait_until(shown_again, 5, "the dialog to come back from a minimise request")
    check.note("its minimise button, and a minimise request to openbox: the dialog shows "
               "again, active, at %r (%.2f s and %.2f s later)"
               % (tuple(rect), after_button, time.monotonic() - started))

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


def title_ink(desktop, window, shot):
    """The light (title text) pixels of the title bar that the window manager draws over the
    window, between its icon and its buttons, as a set of places relative to their left end."""
    frame, own = desktop.frame(window), desktop.geometry(window)
    bar = shot.crop(Rect(frame.x + 24, frame.y + 2, frame.width - 24 - 48, own.y - frame.y - 4))
    ink = {(x, y) for x, y, p in bar.pixels() if min(p) >= 0xE0}
    left = min((x for x, _ in ink), default=0)
    return {(x - left, y) for x, y in ink}


def message_box_title(check, desktop, binary):
    game = Game(desktop, binary)
    desktop.park_mouse()
    main_title = title_ink(desktop, game.window, desktop.screenshot())
    check.expect(len(main_title) > 20, "no title text seen over the game window")
    game.click_on(COMMAND1)
    box = game.wait_for_message()
    desktop.park_mouse()
    time.sleep(0.3)
    shot = desktop.screenshot()
    box_title = title_ink(desktop, box, shot)
    own, frame = desktop.geometry(box), desktop.frame(box)
    check.note("box %d x %d; the title bar's text: %d light pixels over %d columns, the game "
               "window's \"DEZuzo\" %d over %d" % (
                   own.width, own.height, len(box_title), len({x for x, _ in box_title}),
                   len(main_title), len({x for x, _ in main_title})))
    check.expect(box_title == main_title, "the box's title is not drawn as \"DEZuzo\" in full")
    check.save("box", frame)

    # Text and OK centred: the dark pixels of the box's inside lie as far from either side.
    inside = shot.crop(own)
    dark = [x for x, _, p in inside.pixels() if sum(p) < 300]
    left, right = min(dark), own.width - 1 - max(dark)
    check.note("dark pixels (text, the button's outline) from %d px on the left to %d px on "
               "the right" % (left, right))
    check.expect(abs(left - right) <= 2, "contents not centred: %d vs %d" % (left, right))
    game.dismiss_message()


def widened_window(check, desktop, binary):
    game = Game(desktop, binary)
    pictures = card_pictures(game)
    frame = desktop.frame(game.window)
    desktop.drag((frame.right - 2, frame.bottom - 2), (frame.right + 92, frame.bottom - 2))
    width = wait_until(lambda: (lambda w: w if w >= 440 else None)(
        desktop.geometry(game.window).width), 5, "the window to widen")
    desktop.park_mouse()
    wait_for_picture(game, IMAGE2, pictures[1], "Image2 showing the back picture")
    check.note("dragging the frame's lower right corner 92 px right: client width %d; "
               "the back picture shows at client 376,128 pixel for pixel" % width)
    expect_board(check, game, set(), pictures)
    game.click_on(IMAGE2)
    no_new_window_for(check, game, 0.5)
    check.expect(text1_marks(game) in ([], [0]), "a click on Image2 changed the count box")
    expect_board(check, game, set(), pictures)
    check.note("a click on Image2 did nothing")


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
    check.note("a click at 2x turned card 0 over: the back picture, enlarged exactly")
    check.save("high-dpi", desktop.frame(game.window))


def _shown(desktop, window, size):
    """Whether a window shows as it was loaded: mapped, neither hidden nor rolled up, its
    client area and frame at full size."""
    states = desktop.atoms(window, "_NET_WM_STATE")
    frame, own = desktop.frame(window), desktop.geometry(window)
    return (window in desktop.windows() and (own.width, own.height) == size
            and frame.height > own.height
            and "_NET_WM_STATE_HIDDEN" not in states and "_NET_WM_STATE_SHADED" not in states)


# What a person or a pager can do to a window that the program undoes at once: (what, the
# request to the window manager). openbox moves a fixed-size window that is to fill the screen
# to the screen's corner, its title bar above the screen.
UNDONE_REQUESTS = (
    ("its minimise button", lambda desktop, window: desktop.click(
        desktop.frame(window).right - 38, desktop.frame(window).y + 9)),
    ("a minimise request", lambda desktop, window: desktop.iconify(window)),
    ("a request to hide it", lambda desktop, window: desktop.change_state(
        window, "_NET_WM_STATE_HIDDEN")),
    ("a full-screen request", lambda desktop, window: desktop.change_state(
        window, "_NET_WM_STATE_FULLSCREEN")),
)


def expect_each_request_undone(check, desktop, window, size, what, also=None):
    """Each request of UNDONE_REQUESTS to the window: it shows again at once as before, in its
    place and active; `also` checks more after each."""
    frame = desktop.frame(window)
    for request_name, request in UNDONE_REQUESTS:
        request(desktop, window)
        started = time.monotonic()
        time.sleep(0.2)
        try:
            wait_until(lambda: _shown(desktop, window, size) and desktop.frame(window) == frame
                       and desktop.active_window() == window, 5,
                       "%s to show again, active, after %s" % (what, request_name))
        except AssertionError:
            raise AssertionError("%s after %s: frame %r (was %r), states %r, active %s" % (
                what, request_name, desktop.frame(window), frame,
                desktop.atoms(window, "_NET_WM_STATE"), desktop.active_window() == window)) \
                from None
        if also:
            also(request_name)
        check.note("%s of %s: it shows again in its frame at %d,%d, active, %.2f s later"
                   % (request_name, what, frame.x, frame.y, time.monotonic() - started))


def expect_rolled_up_then_unrolled(check, desktop, window, size, what, label):
    """Rolls the window up as a pager would: it stays rolled up, its title bar on the screen as
    before and its inside out of sight, until it is unrolled; then it shows again as before,
    active."""
    desktop.park_mouse()
    shot = desktop.screenshot()
    title, frame = title_ink(desktop, window, shot), desktop.frame(window)
    inside = shot.crop(desktop.geometry(window))
    desktop.change_state(window, "_NET_WM_STATE_SHADED")
    wait_until(lambda: "_NET_WM_STATE_SHADED" in desktop.atoms(window, "_NET_WM_STATE"), 5,
               "the window manager to roll up " + what)
    time.sleep(0.5)
    shot = desktop.screenshot()
    check.expect("_NET_WM_STATE_SHADED" in desktop.atoms(window, "_NET_WM_STATE"),
                 "%s unrolled by itself" % what)
    check.expect(frame.y >= 0 and desktop.frame(window) == frame, "%s's frame moved from %r to %r"
                 % (what, frame, desktop.frame(window)))
    check.expect(title_ink(desktop, window, shot) == title,
                 "the title bar of the rolled-up %s does not show its title as before" % what)
    check.expect(shot.crop(desktop.geometry(window)) != inside,
                 "the inside of the rolled-up %s still shows" % what)
    check.note("%s rolled up: still rolled up 0.5 s later, its title bar at %d,%d showing its "
               "title as before, its inside out of sight" % (what, frame.x, frame.y))
    check.save(label, frame)
    desktop.change_state(window, "_NET_WM_STATE_SHADED", add=False)
    wait_until(lambda: _shown(desktop, window, size) and desktop.active_window() == window
               and desktop.screenshot().crop(desktop.geometry(window)) == inside, 5,
               what + " to show again as before once unrolled")
    check.note("unrolled: %s shows again as before, active" % what)


def window_manager_cannot_hide_the_game(check, desktop, binary):
    game = Game(desktop, binary)
    desktop.park_mouse()
    pictures = card_pictures(game)
    main_size = tuple(desktop.geometry(game.window))[2:]
    for card in (0, 1, 4):
        game.click_card(card)
    box = game.wait_for_message()
    box_size = tuple(desktop.geometry(box))[2:]
    expect_each_request_undone(
        check, desktop, box, box_size, "the message box",
        lambda request_name: check.expect(
            _shown(desktop, game.window, main_size),
            "the game window is hidden after %s of the box: %s" % (
                request_name, desktop.atoms(game.window, "_NET_WM_STATE"))))
    check.note("the game window showed after each")
    # The game window's own minimise takes its box along: the box comes back, and the game
    # window with it.
    for what, request in UNDONE_REQUESTS[:2]:
        request(desktop, game.window)
        started = time.monotonic()
        time.sleep(0.2)
        wait_until(lambda: _shown(desktop, box, box_size) and desktop.active_window() == box
                   and _shown(desktop, game.window, main_size), 5,
                   "the message box and the game window to show again after " + what
                   + " of the game window")
        check.note("%s of the game window while the box is open: both show again, the box "
                   "active, %.2f s later" % (what, time.monotonic() - started))
    expect_rolled_up_then_unrolled(check, desktop, box, box_size, "the message box",
                                   "rolled-up-box")
    game.dismiss_message()
    desktop.park_mouse()
    time.sleep(0.2)
    expect_board(check, game, {0, 1, 4}, pictures)
    game.click_card(5)
    wait_for_picture(game, card_place(5), pictures[1], "card 5 turned after the message")
    check.note("Return on the unrolled box's OK closed it; card 5 then turned at a click")

    game.choose("ﾍﾙﾌﾟ", 0)
    dialog = wait_until(lambda: game.windows(ABOUT_TITLE), 10, "the About dialog")[0]
    wait_until(lambda: desktop.active_window() == dialog, 5, "the dialog to be active")
    expect_each_request_undone(check, desktop, dialog, (238, 110), "the About dialog")
    expect_rolled_up_then_unrolled(check, desktop, dialog, (238, 110), "the About dialog",
                                   "rolled-up-dialog")
    frame = desktop.frame(dialog)
    desktop.click(frame.right - 10, frame.y + 9)
    wait_until(lambda: not game.windows(ABOUT_TITLE), 5, "the dialog's close button to close it")
    check.expect(game.process.poll() is None, "the program ended")
    check.note("the unrolled dialog's close button closed it; the program still runs")
