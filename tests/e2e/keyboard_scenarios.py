"""Scenarios of play by the keyboard alone: whole games with --keyboard, the menus and the About
dialog by keys, and the window's own focus rule without it. Where the focus is comes from the
screen: the caret in the count box, the mark on a card (a card that shows neither its front nor
the back picture), a message box that Space on the pass button brings."""

import time

from desktop_session import Rect, wait_until
from game_screen import ABOUT_TITLE, LABEL2, LOSING_CARD, TEXT1, Game, card_place, picture
from screen_checks import (board_state, card_pictures, expect_board, text1_marks, typed_digits,
                           wait_for_picture)

HOLD = 1.5  # seconds a key is held: about 30 repeats after the X server's delay


def drawn_board(game):
    """Waits until the window shows every card face up and unmarked (a slow start may not have
    drawn it yet) and returns the two card pictures over its background."""
    def drawn():
        pictures = card_pictures(game)
        shot = game.desktop.screenshot()
        board = board_state(game, *pictures, shot)
        return pictures if set(board.values()) == {"front"} else None
    return wait_until(drawn, 10, "the board drawn with every card face up and no mark")


def marked_cards(game, pictures):
    """The cards that show the focus mark: neither their front nor the back picture (the
    losing card: not its own picture)."""
    shot = game.desktop.screenshot()
    marked = [c for c, s in board_state(game, *pictures, shot).items() if s is None]
    losing = picture("losing.png", game.background(shot))
    return marked + ([11] if game.look(LOSING_CARD, shot) != losing else [])


def expect_focus_on(check, game, pictures, card, what):
    try:
        wait_until(lambda: marked_cards(game, pictures) == [card], 5, what)
    except AssertionError:
        raise AssertionError("%s: marked cards %r" % (what, marked_cards(game, pictures))) \
            from None
    check.note("%s: the focus mark on card %d alone" % (what, card))


def keys(game, *names):
    game.desktop.key(*names)


def answer(game, count):
    """Dismisses the next `count` message boxes with Return, the focus back in the window."""
    for _ in range(count):
        game.dismiss_message()
    wait_until(lambda: game.desktop.active_window() == game.window, 5, "the window active again")


def focus_moves(check, game, pictures, moves):
    """Each move: a key, the card that must then show the focus mark, and what is checked."""
    for key, card, what in moves:
        keys(game, key)
        expect_focus_on(check, game, pictures, card, what)


def expect_cards(check, game, pictures, flipped, focused):
    """The ordinary cards in `flipped` show the back picture, the one with the focus its mark,
    every other its front, pixel for pixel."""
    state = board_state(game, *pictures, game.desktop.screenshot())
    expected = {c: "flipped" if c in flipped else None if c == focused else "front"
                for c in range(11)}
    check.expect(state == expected, "board %r, expected flipped %r" % (state, sorted(flipped)))
    check.note("cards %s show the back picture, card %d the focus mark, the others the front"
               % (sorted(flipped), focused))


def expect_pass_button_focused(check, game, pictures, what):
    """No card marked, and Space brings a message box: the focus is on 次の人へ."""
    check.expect(marked_cards(game, pictures) == [],
                 "%s: marked cards %r" % (what, marked_cards(game, pictures)))
    keys(game, "space")
    game.dismiss_message()
    check.note("%s: no card marked, Space passed the turn (次の人へ had the focus)" % what)


def hold_and_count_boxes(check, game, key):
    """Holds the key, then gives the program time to act on any repeat: the message boxes open
    at the end, each checked to be there still, alone."""
    game.desktop.hold(key, HOLD)
    time.sleep(0.5)
    check.expect(game.process.poll() is None, "the program ended while %s was held" % key)
    return game.message_boxes()


def lose_by_key(check, game, key, name):
    """The key on the focused losing card, then Return on its message: the program ends, 0."""
    keys(game, key)
    game.wait_for_message()
    keys(game, "Return")
    status = game.wait_for_end(3)
    check.expect(status == 0, "exit status %d" % status)
    check.note("%s on the losing card, Return on its message: exit status 0" % name)


def keyboard_two_players(check, desktop, binary):
    game = Game(desktop, binary, arguments=("--keyboard",))
    desktop.park_mouse()
    pictures = drawn_board(game)
    check.expect(marked_cards(game, pictures) == [], "a card is marked at the start")
    keys(game, "Tab")
    time.sleep(0.3)
    check.expect(marked_cards(game, pictures) == [], "Tab from the count box reached a card")
    check.note("--keyboard: the start shows no mark; the first Tab goes to 次の人へ, not a card")
    moves = (("Tab", 0, "the second Tab"), ("space", 1, "Space turned card 0"))
    focus_moves(check, game, pictures, moves)
    check.save("focus-mark")
    moves = (("Right", 2, "Right"), ("Return", 3, "Return turned card 2"), ("Down", 7, "Down"))
    focus_moves(check, game, pictures, moves)
    keys(game, "space")
    answer(game, 1)
    check.note("the third card by Space brought the message, dismissed by Return")
    expect_focus_on(check, game, pictures, 8, "after the message the focus")
    moves = (("Left", 6, "Left over the turned card 7"), ("space", 8, "Space turned card 6"),
             ("Up", 4, "Up to the nearest face-up card of the row above"))
    focus_moves(check, game, pictures, moves)
    for _ in range(3):
        keys(game, "Down")
    keys(game, "Right", "Right", "Right")
    expect_focus_on(check, game, pictures, 11, "the arrows reach the losing card")
    expect_board(check, game, {0, 2, 6, 7}, pictures)
    lose_by_key(check, game, "space", "Space")


def keyboard_computer_game(check, desktop, binary):
    game = Game(desktop, binary, arguments=("--keyboard",))
    desktop.park_mouse()
    pictures = drawn_board(game)
    before = set(game.windows())
    keys(game, "F10")
    wait_until(lambda: set(game.windows()) - before, 5, "F10 to open the game menu")
    keys(game, "Down", "Return")  # the first entry is highlighted: Down reaches the second
    answer(game, 2)
    expect_board(check, game, {0, 1, 2}, pictures)
    check.note("F10, Down, Return chose １人であそぶ(後手): two messages, cards 0 to 2 turned")
    keys(game, "Tab", "Tab")
    expect_focus_on(check, game, pictures, 3, "two Tabs from the count box")
    keys(game, "space", "space", "space")
    answer(game, 2)
    check.note("three cards by Space passed the turn: the computer's two messages")
    expect_focus_on(check, game, pictures, 7, "after the computer turned the focused card 6")
    state = board_state(game, *pictures, desktop.screenshot())
    check.expect(state == {c: "flipped" if c < 7 else None if c == 7 else "front"
                           for c in range(11)}, "board %r" % state)
    check.note("cards 0 to 6 show the back picture, 8 to 10 the front, pixel for pixel")
    for _ in range(5):
        keys(game, "Right")
    expect_focus_on(check, game, pictures, 11, "Right to the losing card")
    lose_by_key(check, game, "Return", "Return")


def keyboard_about_dialog(check, desktop, binary):
    game = Game(desktop, binary, arguments=("--keyboard",))
    keys(game, "F10", "Right", "Return")
    about = wait_until(lambda: game.windows(ABOUT_TITLE), 5, "the About dialog")[0]
    wait_until(lambda: desktop.active_window() == about, 5, "the About dialog to be active")
    check.note("F10, Right, Return opened the About dialog")
    keys(game, "Escape")
    wait_until(lambda: not game.windows(ABOUT_TITLE), 5, "Escape to close the About dialog")
    check.note("Escape closed it")


def focus_without_keyboard_play(check, desktop, binary):
    game = Game(desktop, binary)
    desktop.park_mouse()
    pictures = drawn_board(game)
    for step in ("Tab", "Tab"):
        keys(game, step)
        time.sleep(0.3)
        check.expect(marked_cards(game, pictures) == [], "%s gave a card the focus" % step)
    # Back in the count box: a digit typed shows there.
    keys(game, "7")
    wait_until(lambda: len(text1_marks(game)) > 2, 5, "the digit in the count box")
    keys(game, "Tab", "space")
    game.dismiss_message()
    check.note("Tab, Tab came back to the count box (a typed digit shows there), a third Tab "
               "and Space pressed 次の人へ; no card was ever marked")
    for _ in range(12):
        keys(game, "Tab")
        check.expect(marked_cards(game, pictures) == [], "Tab gave a card the focus")
    before = set(game.windows())
    keys(game, "Alt_L", "Down")
    wait_until(lambda: set(game.windows()) - before, 5, "Alt and Down to open the game menu")
    keys(game, "Escape", "Escape")
    check.note("Alt then Down opened the game menu; Escape closed it")


def held_keys_act_once(check, desktop, binary):
    game = Game(desktop, binary, arguments=("--keyboard",))
    desktop.park_mouse()
    pictures = drawn_board(game)
    digits = typed_digits(game, "0123")
    first_player = game.look(LABEL2)
    check.note("references: the digits 0-3 typed into the count box, the turn label at the start")
    keys(game, "Tab")
    expect_focus_on(check, game, pictures, 0, "Tab from 次の人へ")

    for card, key in ((0, "Return"), (1, "KP_Enter")):
        boxes = hold_and_count_boxes(check, game, key)
        check.expect(boxes == [], "%s held on card %d opened %d message boxes"
                     % (key, card, len(boxes)))
        expect_focus_on(check, game, pictures, card + 1, "after %s held %.1f s" % (key, HOLD))
        expect_cards(check, game, pictures, set(range(card + 1)), card + 1)
        wait_for_picture(game, TEXT1, digits[str(card + 1)], "count box showing %d" % (card + 1))
        check.expect(game.look(LABEL2) == first_player, "the turn passed")
        check.note("%s held %.1f s on card %d turned it alone (the others show their front "
                   "pixel for pixel): count %d, no message, the same player"
                   % (key, HOLD, card, card + 1))

    boxes = hold_and_count_boxes(check, game, "Return")
    check.expect(len(boxes) == 1, "%d message boxes open after the hold" % len(boxes))
    check.expect(game.look(TEXT1) == digits["3"], "count box should show 3 behind the box")
    second_player = game.look(LABEL2)
    check.expect(second_player != first_player, "the turn label did not change")
    pass_to_second = desktop.screenshot().crop(desktop.geometry(boxes[0]))
    check.note("Return held on the third card: one message box, still open after the release; "
               "behind it count 3, the turn label changed")
    game.dismiss_message()
    wait_for_picture(game, TEXT1, digits["0"], "count box showing 0 after the message")
    expect_focus_on(check, game, pictures, 3, "after the message")
    expect_cards(check, game, pictures, {0, 1, 2}, 3)
    boxes = hold_and_count_boxes(check, game, "space")
    check.expect(boxes == [], "Space held on card 3 opened %d message boxes" % len(boxes))
    expect_focus_on(check, game, pictures, 4, "after Space held %.1f s" % HOLD)
    expect_cards(check, game, pictures, {0, 1, 2, 3}, 4)
    wait_for_picture(game, TEXT1, digits["1"], "count box showing 1")
    check.note("Space held %.1f s on card 3 turned it alone: count 1" % HOLD)

    keys(game, "shift+Tab")
    check.expect(marked_cards(game, pictures) == [], "shift+Tab from card 4 stayed on a card")
    boxes = hold_and_count_boxes(check, game, "Return")
    check.expect(len(boxes) == 1, "%d message boxes open after the hold" % len(boxes))
    check.expect(game.look(LABEL2) == first_player, "the turn did not pass back")
    shown = desktop.screenshot().crop(desktop.geometry(boxes[0]))
    check.expect(shown != pass_to_second, "the same message as before")
    check.note("Return held on 次の人へ: one message box (not the first one's text), still open "
               "after the release; the turn label back to the start's")
    game.dismiss_message()
    expect_board(check, game, {0, 1, 2, 3}, pictures)

    before = set(game.windows())
    keys(game, "F10")
    wait_until(lambda: set(game.windows()) - before, 5, "F10 to open the game menu")
    keys(game, "Down")
    boxes = hold_and_count_boxes(check, game, "Return")
    check.expect(len(boxes) == 1, "%d message boxes open after the hold" % len(boxes))
    check.note("Return held on １人であそぶ(後手): its first message, still open after the release")
    answer(game, 2)
    check.expect(game.process.poll() is None, "the program ended")
    check.note("Return twice: the computer's two messages; the program still runs")

    before = set(game.windows())
    keys(game, "Alt_L")
    boxes = hold_and_count_boxes(check, game, "Return")
    menus = set(game.windows()) - before - set(boxes)
    check.expect(boxes == [] and len(menus) == 1, "Return held on the title selected by Alt: "
                 "%d message boxes, %d menus" % (len(boxes), len(menus)))
    keys(game, "Escape", "Escape")
    wait_until(lambda: set(game.windows()) == before, 5, "Escape, Escape to close the menu")
    check.note("Return held on the title ｹﾞｰﾑ selected by Alt: its menu open, no entry chosen; "
               "Escape, Escape closed it")


def caret_columns(game):
    """The columns of the count box where its caret blinks: those that change over a blink;
    None while the box changes otherwise."""
    looks, end = set(), time.monotonic() + 1.2
    while time.monotonic() < end:
        looks.add(game.look(TEXT1))
        time.sleep(0.05)
    if len(looks) != 2:
        return None
    shown, hidden = looks
    return sorted({x for x, y, p in shown.pixels() if p != hidden.pixel(x, y)})


def held_keys_type_in_the_count_box(check, desktop, binary):
    game = Game(desktop, binary)
    desktop.park_mouse()
    drawn_board(game)
    for name, char in (("a", "a"), ("space", " ")):
        keys(game, "ctrl+a", "BackSpace")
        desktop.type(char * 10)
        typed = wait_until(lambda: caret_columns(game), 5, "the caret after ten typed")
        keys(game, "ctrl+a", "BackSpace")
        desktop.hold(name, HOLD)
        try:
            wait_until(lambda: caret_columns(game) == typed, 5,
                       "the caret where ten typed put it")
        except AssertionError:
            raise AssertionError("%s held %.1f s: the caret at columns %r, after ten typed one "
                                 "by one at %r" % (name, HOLD, caret_columns(game), typed)) \
                from None
        check.note("%s held %.1f s in the count box: its caret blinks at columns %d-%d, the "
                   "right edge, as after ten typed one by one: the box scrolled to its end"
                   % (name, HOLD, typed[0], typed[-1]))
    keys(game, "ctrl+a", "BackSpace", "Tab")
    boxes = hold_and_count_boxes(check, game, "space")
    check.expect(len(boxes) == 1, "%d message boxes open after the hold" % len(boxes))
    check.note("Space held on 次の人へ: one message box, still open after the release")
    game.dismiss_message()


def focus_keeps_off_the_losing_card(check, desktop, binary):
    game = Game(desktop, binary, arguments=("--keyboard",))
    desktop.park_mouse()
    pictures = drawn_board(game)
    focus_moves(check, game, pictures, (
        ("shift+Tab", 11, "Shift+Tab from the count box (the losing card, last of the ring)"),
        ("Left", 10, "Left"),
        ("space", 0, "Space turned card 10: the focus wrapped to the first face-up card"),
        ("space", 1, "Space turned card 0")))
    keys(game, "space")
    answer(game, 1)
    expect_focus_on(check, game, pictures, 2, "the third card passed the turn; after the message")
    focus_moves(check, game, pictures, (("space", 3, "Space turned card 2"),
                                        ("space", 4, "Space turned card 3")))
    keys(game, "shift+Tab")
    expect_pass_button_focused(check, game, pictures, "Shift+Tab from card 4")
    focus_moves(check, game, pictures, (("Tab", 4, "Tab after the message"),
                                        ("Down", 8, "Down"), ("Right", 9, "Right"),
                                        ("Right", 11, "Right past the turned card 10")))
    for card in (4, 5):
        game.click_card(card)
        # As a player sees each card turn before clicking the next (a slow machine takes long).
        wait_until(lambda: board_state(game, *pictures, desktop.screenshot())[card] == "flipped",
                   5, "card %d to turn at its click" % card)
    game.click_card(6)
    desktop.park_mouse()
    answer(game, 1)
    expect_focus_on(check, game, pictures, 7, "cards 4-6 clicked while the losing card had the "
                    "focus; after their message the first face-up card after it")
    focus_moves(check, game, pictures, (("space", 8, "Space turned card 7"),
                                        ("space", 9, "Space turned card 8")))
    keys(game, "space")
    answer(game, 1)
    expect_board(check, game, set(range(11)), pictures)
    expect_pass_button_focused(check, game, pictures,
                               "the last ordinary card turned as the third; after its message")
    keys(game, "shift+Tab", "shift+Tab")  # to the count box and on backwards
    expect_focus_on(check, game, pictures, 11,
                    "Shift+Tab, Shift+Tab from 次の人へ with only the losing card left")
    keys(game, "Tab", "Tab")  # round to the count box and on
    expect_pass_button_focused(check, game, pictures, "Tab, Tab from the losing card")
    keys(game, "Tab")
    expect_focus_on(check, game, pictures, 11, "Tab from 次の人へ to the one card left")
    lose_by_key(check, game, "Return", "Return")


def menu_bar_by_keys(check, desktop, binary):
    game = Game(desktop, binary)
    desktop.park_mouse()
    own = desktop.geometry(game.window)
    bar = Rect(own.x, own.y, own.width, game.menu_height)

    def shown():
        return desktop.screenshot().crop(bar)

    plain = shown()
    keys(game, "Alt_L")
    game_title = wait_until(lambda: shown() != plain and shown(), 5, "Alt to mark a title")
    check.save("menu-bar-keyboard", bar)
    keys(game, "Right")
    help_title = wait_until(lambda: shown() not in (plain, game_title) and shown(), 5,
                            "Right to mark the next title")
    changed = [x for x, y, p in game_title.pixels() if p != plain.pixel(x, y)]
    check.note("Alt alone: the bar changed in columns %d-%d (the first title); Right: the next "
               "title instead" % (min(changed), max(changed)))
    keys(game, "Escape")
    wait_until(lambda: shown() == plain, 5, "Escape to leave the menu bar")
    before = set(game.windows())
    keys(game, "F10")
    wait_until(lambda: set(game.windows()) - before, 5, "F10 to open the game menu")
    check.expect(shown() == game_title, "the title selected by Alt looks unlike an open menu's")
    keys(game, "Escape", "Escape")
    wait_until(lambda: shown() == plain, 5, "Escape to close the menu and leave the bar")
    check.note("the title selected by Alt is drawn exactly as an open menu's title (F10); "
               "Escape, Escape gave back the plain bar")
    keys(game, "Alt_L", "Down")
    wait_until(lambda: set(game.windows()) - before, 5, "Alt then Down to open the game menu")
    check.expect(shown() == game_title, "the menu opened by Alt, Down has another title look")
    keys(game, "Escape", "Escape")
    wait_until(lambda: shown() == plain, 5, "Escape, Escape to close the menu and leave the bar")
    check.note("Alt then Down opened the game menu")

    # Escape out of a menu opened by a click leaves the bar with the keyboard; a click in the
    # window hands the keyboard back to the count box, as a second Escape would.
    pictures = card_pictures(game)
    game.open_menu("ｹﾞｰﾑ")
    desktop.park_mouse()
    keys(game, "Escape")
    wait_until(lambda: set(game.windows()) == before and shown() == game_title, 5,
               "Escape to close the clicked menu and leave its title marked")
    game.click_card(0)
    desktop.park_mouse()
    wait_for_picture(game, card_place(0), pictures[1], "card 0 turned at its click")
    try:
        wait_until(lambda: shown() == plain, 5, "the click on card 0 to leave the bar")
    except AssertionError:
        raise AssertionError("after the click on card 0 the menu bar still shows a title "
                             "marked") from None
    wait_until(lambda: caret_columns(game), 5, "the caret to blink in the count box")
    check.note("a click on ｹﾞｰﾑ, Escape: its title marked; a click on card 0 turned it, the bar "
               "plain again and the caret blinking in the count box")
    keys(game, "7")
    wait_until(lambda: len(text1_marks(game)) > 2, 5, "the digit in the count box")
    keys(game, "Tab", "space")
    box = game.wait_for_message()
    check.expect(shown() == plain, "a title is marked behind the message")
    game.dismiss_message()
    check.note("7 typed showed in the count box; Tab, Space pressed 次の人へ: its message box "
               "%#x, the bar plain behind it" % box)
