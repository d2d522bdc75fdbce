"""Scenarios of play: the start, turns and their messages, a mode chosen from the menu, and
the two ways the program ends."""

import os
import time

from desktop_session import Rect
from game_screen import (CLIENT_SIZE, COMMAND1, IMAGE2, LABEL2, LOSING_CARD, REPO, TEXT1, Game,
                         card_place, picture)
from screen_checks import (board_state, card_pictures, expect_board, full_colour_reds,
                           no_new_window_for, text1_marks, typed_digits, wait_for_picture)


def start_position(check, desktop, binary):
    game = Game(desktop, binary)
    own, frame = desktop.geometry(game.window), desktop.frame(game.window)
    check.note("window %d x %d at %d,%d, menu bar %d px, frame %r on a %dx%d screen"
               % (own.width, own.height, own.x, own.y, game.menu_height, tuple(frame),
                  *desktop.size))
    check.expect(own.width == CLIENT_SIZE[0] and 10 <= game.menu_height <= 60,
                 "client area should be 369 x 374 below a menu bar")
    hints = desktop.size_hints(game.window)
    check.expect(not hints["asked for a place"], "the program asked for a place: %r" % hints)
    check.expect(frame.x >= 0 and frame.y >= 0 and frame.right <= desktop.size[0]
                 and frame.bottom <= desktop.size[1], "window not wholly on the screen")
    check.note("no position asked for (WM_NORMAL_HINTS: %r); openbox placed it" % hints)
    check.expect(desktop.title(game.window) == "DEZuzo", "title %r" % desktop.title(game.window))
    wm_class = desktop.wm_class(game.window)
    with open(os.path.join(REPO, "desktop", "app.desktop.in"), encoding="utf-8") as entry:
        startup_class = [line.split("=", 1)[1].strip() for line in entry
                         if line.startswith("StartupWMClass=")]
    check.expect(wm_class == ("dezuzo", "dezuzo") and startup_class == ["dezuzo"],
                 "WM_CLASS %r, desktop entry StartupWMClass %r" % (wm_class, startup_class))
    check.note("title \"DEZuzo\", WM_CLASS %r matching the desktop entry" % (wm_class,))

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
    digits = typed_digits(game, "0123")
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
            check.note("click on card %d at screen %r: back picture, %d figure pixels all red "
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
                                             desktop.transient_for(box),
                                             desktop.atoms(box, "_NET_WM_STATE")))
    check.expect(desktop.title(box) == "DEZuzo", "message title %r" % desktop.title(box))
    check.expect(desktop.transient_for(box) == game.window,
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
    # The box, centred on the window, covers the right of card 0: the rest of it shows.
    card = card_place(0)
    shown = Rect(card.x, card.y, desktop.frame(box).x - game.on_screen(card).x, card.height)
    check.expect(shown.width >= 16, "the box covers card 0")
    uncovered = Rect(0, 0, shown.width, card.height)
    check.expect(game.look(shown) == pictures[0].crop(uncovered),
                 "card 0 turned before the message")
    check.note("\"１人であそぶ(後手)\" chosen by clicks: first message box %#x, card 0 still "
               "face up in the %d columns left of the box" % (box, shown.width))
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
