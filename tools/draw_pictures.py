#!/usr/bin/python3
"""Draws every picture the program carries into ui/pictures/.

    python3 tools/draw_pictures.py [output folder]

The cards are octopus figures (tools/octopus.py): the red one from the
front for the ordinary card and from behind for the back picture, a blue
one for the losing card. The program icon is a window in perspective
(tools/window_icon.py). Files are overwritten; a rerun gives the same bytes.
"""

import os
import sys

# Leave no __pycache__ behind in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import picture_files  # noqa: E402
import window_icon  # noqa: E402
from octopus import Arm, Octopus, Sprite, hex_rgb, palette_ramp, snap  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "ui", "pictures")

WHITE = (255, 255, 255)

# Key colours on the tone scale, darkest first; BODY_TONE (0.80) is the
# plain body colour, which the shading keeps wherever the light falls well.
RED_KEYS = [
    (0.00, "4C0404"), (0.12, "6D0303"), (0.22, "8A0202"), (0.28, "990101"),
    (0.40, "B70000"), (0.48, "C80101"), (0.56, "D80202"), (0.64, "E70202"),
    (0.72, "F30000"), (0.80, "FF0000"), (0.90, "FD3535"), (1.00, "FD6666"),
]
BLUE_KEYS = [
    (0.00, "03334F"), (0.12, "014C79"), (0.22, "005B91"), (0.30, "016DAC"),
    (0.40, "017BC3"), (0.50, "0187D6"), (0.60, "0091E7"), (0.70, "0199F3"),
    (0.80, "00A0FF"), (0.88, "18A7FC"), (1.00, "72C8FB"),
]

# The blue octopus's suckers look white but are one step off pure white.
# Pure white is the transparent colour of every card picture, and anything
# that keys transparency on the colour instead of on the palette index (a
# GIF export, a colour-keyed copy) would punch holes where the suckers are.
# So entry 30 holds this near-white, opaque, and entry 31 alone is FFFFFF.
SUCKER_WHITE = hex_rgb("F8FCFF")

# Faces as pixel art: "#" the darkest colour, ":" one step lighter.
RED_EYE = [
    ".##.",
    "####",
    "####",
    "####",
    ".##.",
]
RED_MOUTH = [
    ".##.",
    "#::#",
    "#::#",
    ".##.",
]
# The right eye; the left one is its mirror image, lashes outwards.
BLUE_EYE = [
    "....#.",
    "...#.#",
    ".##.#.",
    "####..",
    "####..",
    "####..",
    "####..",
    "####..",
    ".##...",
]
BLUE_MOUTH = [
    ".####.",
    "######",
    "##::##",
    "##::##",
    "######",
    ".####.",
]


def red_octopus(front):
    """The ordinary card's octopus; from behind it has no face but a pale
    highlight on the dome, and its left arm ends one pixel further in."""
    left_tip = 1.2 if front else 2.4
    arms = [
        Arm([(23, 32), (19, 48), (9, 52), (left_tip, 46.0)], 13.0, 3.6),
        Arm([(32, 34), (32, 42), (32, 50), (32, 55.5)], 11.0, 4.4, ribs=(3.0, 1.0)),
        Arm([(41, 32), (45, 48), (55, 52), (61.0, 46.0)], 13.0, 3.6),
    ]
    head = (32.0, 23.0, 19.0, 17.0, 15.0)
    if front:
        face = [Sprite(RED_EYE, 22, 16), Sprite(RED_EYE, 38, 16), Sprite(RED_MOUTH, 30, 24)]
        return Octopus(head, arms, (24, 0.22), face)
    return Octopus(head, arms, (24, 0.22), highlight=(24.0, 14.0, 8.0, 5.5))


def blue_octopus():
    """The losing card's octopus, filling its whole frame."""
    side_suckers = (9.0, 16.0, 23.0)
    arms = [
        Arm([(22, 25), (17, 44), (8, 50), (0.8, 42.0)], 14.0, 4.4, suckers=side_suckers),
        Arm([(32, 28), (32, 38), (32, 44), (32, 50.0)], 12.0, 5.4, suckers=(8.0, 15.0)),
        Arm([(42, 25), (47, 44), (56, 50), (63.2, 42.0)], 14.0, 4.4, suckers=side_suckers),
    ]
    face = [Sprite(BLUE_EYE, 20, 9, mirror=True), Sprite(BLUE_EYE, 38, 9),
            Sprite(BLUE_MOUTH, 29, 20)]
    return Octopus((32.0, 18.6, 20.0, 18.6, 12.5), arms, (24, 0.22), face)


def draw_cards(write):
    red = palette_ramp(RED_KEYS, 63)
    red_palette = [colour for _, colour in red] + [WHITE]
    for name, front in (("card.png", True), ("flipped.png", False)):
        pixels = snap(red_octopus(front).render(64, 64), red, None, 63)
        write(name, picture_files.png_bytes(pixels, red_palette, 63))
    blue = palette_ramp(BLUE_KEYS, 30)
    blue_palette = [colour for _, colour in blue] + [SUCKER_WHITE, WHITE]
    pixels = snap(blue_octopus().render(64, 53), blue, 30, 31)
    write("losing.png", picture_files.png_bytes(pixels, blue_palette, 31))


# The 16 colours of the standard VGA palette, in their usual order.
VGA = [hex_rgb(c) for c in (
    "000000", "800000", "008000", "808000", "000080", "800080", "008080", "C0C0C0",
    "808080", "FF0000", "00FF00", "FFFF00", "0000FF", "FF00FF", "00FFFF", "FFFFFF")]
VGA_INDEX = {window_icon.BLACK: 0, window_icon.GREY: 8, window_icon.CYAN: 14, window_icon.WHITE: 15}
MONO_INDEX = {window_icon.BLACK: 0, window_icon.WHITE: 1}

# The PNG copies keep only the colours in use plus a transparent entry,
# which holds silver, the colour a viewer without transparency would
# most likely have shown behind an icon.
ICON_PNG_PALETTE = [VGA[0], VGA[8], VGA[14], VGA[15], VGA[7]]
ICON_PNG_INDEX = {window_icon.BLACK: 0, window_icon.GREY: 1, window_icon.CYAN: 2,
                  window_icon.WHITE: 3, window_icon.CLEAR: 4}

ICON_32 = dict(size=32, corners=((3, 3), (27, 7), (27, 24), (3, 28)), bar=(6, 4), shadow=2)
ICON_16 = dict(size=16, corners=((1, 1), (13, 3), (13, 12), (1, 14)), bar=(3, 3), shadow=1)


def ico_image(grid, index, palette, depth):
    pixels = [[index.get(c, 0) for c in row] for row in grid]
    mask = [[1 if c == window_icon.CLEAR else 0 for c in row] for row in grid]
    return pixels, mask, palette, depth


def icon_png(grid, scale=1):
    pixels = [[ICON_PNG_INDEX[c] for c in row for _ in range(scale)] for row in grid for _ in range(scale)]
    return picture_files.png_bytes(pixels, ICON_PNG_PALETTE, len(ICON_PNG_PALETTE) - 1)


def draw_icon(write):
    big = window_icon.draw(**ICON_32)
    small = window_icon.draw(**ICON_16)
    write("icon.ico", picture_files.ico_bytes([
        ico_image(window_icon.monochrome(big), MONO_INDEX, [VGA[0], VGA[15]], 1),
        ico_image(big, VGA_INDEX, VGA, 4),
        ico_image(small, VGA_INDEX, VGA, 4),
    ]))
    write("icon-16.png", icon_png(small))
    write("icon-32.png", icon_png(big))
    write("icon-128.png", icon_png(big, 4))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else OUT
    os.makedirs(out, exist_ok=True)

    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    draw_cards(write)
    draw_icon(write)


if __name__ == "__main__":
    main()
