#!/usr/bin/python3
"""Checks the pictures in ui/pictures/ against what the program needs.

    python3 tools/check_pictures.py

Reads the files through Pillow, the icon's directory and the PNGs' chunks
from the bytes themselves, checks sizes, palettes, the one
transparent entry, where the figures reach, their commonest colours and
the icon's images, then redraws everything into a temporary folder twice
and requires the same pictures as the files in the repo: the same decoded
palettes, alpha and indices, whatever bytes zlib packs them into. Runs as
unittest's tests, every check a subtest, and exits with status 1 if any
failed.
"""

import collections
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

from PIL import Image

TOOLS = os.path.dirname(os.path.abspath(__file__))
PICTURES = os.path.join(os.path.dirname(TOOLS), "ui", "pictures")
FILES = ["card.png", "flipped.png", "losing.png",
         "icon.ico", "icon-16.png", "icon-32.png", "icon-128.png"]

RED = ["FF0000", "F30000", "E70202", "D80202", "C80101", "B70000",
       "990101", "8A0202", "6D0303", "4C0404", "FD3535", "FD6666"]
BLUE = ["00A0FF", "0199F3", "0091E7", "0187D6", "017BC3", "016DAC",
        "005B91", "014C79", "03334F", "72C8FB", "18A7FC"]
EYE_RED = "4C0404"
WHITE = "FFFFFF"

def hexes(colours):
    return ["%02X%02X%02X" % tuple(c) for c in colours]


class Png:
    """A decoded palette PNG: size, palette (hex), alpha per entry, and
    rows of palette indices."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        # Pillow decodes the pixels and the palette. The chunks' order, and the alpha of each
        # palette entry, which Pillow keeps only as the first fully transparent entry, come from
        # the chunks themselves.
        chunks, pos = {}, 8
        self.kinds = []
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
            if zlib.crc32(kind + body) != crc:
                raise ValueError("bad CRC in " + kind.decode())
            self.kinds.append(kind)
            chunks.setdefault(kind, body)
            pos += 12 + length
        self.depth, self.colour_type = chunks[b"IHDR"][8:10]
        with Image.open(path) as image:
            image.load()
            self.width, self.height = image.size
            self.interlace = image.info.get("interlace", 0)
            rgb = image.getpalette() if image.mode == "P" else []
            self.palette = hexes(rgb[i:i + 3] for i in range(0, len(rgb), 3))
            indices = list(image.getdata())
        trns = chunks.get(b"tRNS", b"")
        self.alpha = [trns[i] if i < len(trns) else 255 for i in range(len(self.palette))]
        self.rows = [indices[y * self.width:(y + 1) * self.width] for y in range(self.height)]

    def rgba(self):
        return [[(self.palette[i], self.alpha[i]) for i in row] for row in self.rows]


def _bitmap(body, at, width, height, depth):
    """Rows of a bottom-up bitmap of an icon image, its rows padded to four bytes, unpacked by
    Pillow: palette indices, or for depth 1 the bits."""
    stride = ((width * depth + 31) // 32) * 4
    rawmode = "P;%d" % depth if depth < 8 else "P"
    image = Image.frombytes("P", (width, height), body[at:at + stride * height], "raw",
                            rawmode, stride, -1)
    indices = list(image.getdata())
    return [indices[y * width:(y + 1) * width] for y in range(height)], at + stride * height


def read_ico(path):
    """(directory entry, rows of (hex colour, alpha), palette, whether every transparent pixel
    is black in the colour bitmap) for each image."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if (reserved, kind) != (0, 1):
        raise ValueError("not an icon file")
    # The directory in the file's order, which Pillow's icon reader sorts by colour depth.
    images = []
    for n in range(count):
        entry = struct.unpack("<BBBBHHII", data[6 + 16 * n:22 + 16 * n])
        width, height, colours, _, planes, bits, size, offset = entry
        body = data[offset:offset + size]
        if offset + size > len(data):
            raise ValueError("image %d runs past the end of the file" % n)
        (header_size, bmp_width, bmp_height, _, depth) = struct.unpack("<IiiHH", body[:16])
        if (header_size, bmp_width, bmp_height, depth) != (40, width, 2 * height, bits):
            raise ValueError("image %d: header does not match its directory entry" % n)
        table_at = header_size
        palette = hexes((body[i + 2], body[i + 1], body[i])
                        for i in range(table_at, table_at + 4 * (1 << depth), 4))
        xor, and_at = _bitmap(body, table_at + 4 * (1 << depth), width, height, depth)
        clear, end = _bitmap(body, and_at, width, height, 1)
        if end != len(body):
            raise ValueError("image %d: size does not match its bitmaps" % n)
        rows = [[(palette[i], 0 if c else 255) for i, c in zip(*lines)] for lines in zip(xor, clear)]
        clear_black = all(i == 0 for lines in zip(xor, clear) for i, c in zip(*lines) if c)
        images.append(((width, height, colours, planes, bits), rows, palette, clear_black))
    return images


def opaque_span(png):
    points = [(x, y) for y, row in enumerate(png.rows) for x, i in enumerate(row) if png.alpha[i]]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs), max(xs), min(ys), max(ys))


def colour_counts(png):
    return collections.Counter(png.palette[i] for row in png.rows for i in row if png.alpha[i])


def check_card_picture(expect, name, png, size, entries, transparent, span, body, keys):
    expect((png.width, png.height) == size, "%s: size %dx%d, not %dx%d"
           % (name, png.width, png.height, size[0], size[1]))
    expect(png.colour_type == 3 and png.interlace == 0, name + ": not a plain palette PNG")
    expect(png.kinds.index(b"PLTE") < png.kinds.index(b"tRNS") < png.kinds.index(b"IDAT"),
           name + ": chunks out of order")
    expect(len(png.palette) == entries, "%s: %d palette entries, not %d"
           % (name, len(png.palette), entries))
    expect([i for i, a in enumerate(png.alpha) if a != 255] == [transparent],
           "%s: entry %d must be the only one not opaque" % (name, transparent))
    expect(png.alpha[transparent] == 0, "%s: entry %d is not fully transparent" % (name, transparent))
    expect(png.palette[transparent] == WHITE, "%s: entry %d is %s, not white"
           % (name, transparent, png.palette[transparent]))
    expect(png.palette.count(WHITE) == 1, name + ": white appears in more than the transparent entry")
    expect(opaque_span(png) == span,
           "%s: opaque pixels span x %d to %d, y %d to %d, not x %d to %d, y %d to %d"
           % ((name,) + opaque_span(png) + span))
    counts = colour_counts(png)
    expect(counts.most_common(1)[0][0] == body, "%s: the commonest colour is %s, not %s"
           % (name, counts.most_common(1)[0][0], body))
    missing = [k for k in keys if k not in png.palette]
    expect(not missing, "%s: palette lacks %s" % (name, ", ".join(missing)))
    unused = [k for k in keys if k not in counts]
    expect(not unused, "%s: picture does not use %s" % (name, ", ".join(unused)))
    return counts


def check_cards(expect):
    card = Png(os.path.join(PICTURES, "card.png"))
    flipped = Png(os.path.join(PICTURES, "flipped.png"))
    losing = Png(os.path.join(PICTURES, "losing.png"))
    check_card_picture(expect, "card.png", card, (64, 64), 64, 63, (0, 62, 6, 57), "FF0000", RED)
    back = check_card_picture(expect, "flipped.png", flipped, (64, 64), 64, 63, (1, 62, 6, 57), "FF0000",
                              [k for k in RED if k != EYE_RED])
    check_card_picture(expect, "losing.png", losing, (64, 53), 32, 31, (0, 63, 0, 52), "00A0FF", BLUE)

    expect(card.palette == flipped.palette and card.alpha == flipped.alpha,
           "card.png and flipped.png do not share one palette")
    # Front and back are one figure: the same outline but for the tip of
    # the left arm, which lies one pixel further in seen from behind.
    outline_changes = sum(1 for a, b in zip(card.rows, flipped.rows) for p, q in zip(a, b)
                          if (card.alpha[p] == 0) != (flipped.alpha[q] == 0))
    expect(outline_changes <= 12, "card.png and flipped.png differ in %d outline pixels"
           % outline_changes)
    # The face: dark eyes about 16 px apart near y 18, the mouth near y 26.
    def dark_near(png, cx, cy):
        return any(png.palette[png.rows[y][x]] == EYE_RED
                   for y in range(cy - 2, cy + 3) for x in range(cx - 2, cx + 3))
    for place, (x, y) in (("left eye", (24, 18)), ("right eye", (40, 18)), ("mouth", (32, 26))):
        expect(dark_near(card, x, y), "card.png: no dark %s near %d, %d" % (place, x, y))
    expect(EYE_RED not in back, "flipped.png: shows eyes or a mouth (%s pixels)" % EYE_RED)
    # The back's pale highlight is a patch on the upper left of the dome;
    # the front's gloss is only a glint. Pale = at least as light as FD3535.
    def pale_on_head(png):
        return [(x, y) for y, row in enumerate(png.rows[:38]) for x, i in enumerate(row)
                if png.alpha[i] and int(png.palette[i][2:4], 16) >= 0x35]
    pale = pale_on_head(flipped)
    expect(len(pale) >= 20 and all(x < 32 and y < 22 for x, y in pale),
           "flipped.png: no pale highlight on the upper left of the dome")
    expect(len(pale_on_head(card)) * 2 < len(pale), "card.png: its gloss is as large as the back's highlight")
    # White suckers: opaque near-white, distinct from the transparent entry.
    suckers = [c for c in colour_counts(losing) if all(int(c[i:i + 2], 16) >= 0xF0 for i in (0, 2, 4))]
    expect(len(suckers) == 1 and colour_counts(losing)[suckers[0]] >= 40,
           "losing.png: no opaque near-white sucker rings")


def mean(points, axis):
    return sum(p[axis] for p in points) / len(points)


VGA16 = ["000000", "800000", "008000", "808000", "000080", "800080", "008080", "C0C0C0",
         "808080", "FF0000", "00FF00", "FFFF00", "0000FF", "FF00FF", "00FFFF", "FFFFFF"]


def check_icon(expect):
    images = read_ico(os.path.join(PICTURES, "icon.ico"))
    formats = [(w, h, colours, bits) for (w, h, colours, _, bits), *_ in images]
    expect(formats == [(32, 32, 2, 1), (32, 32, 16, 4), (16, 16, 16, 4)],
           "icon.ico: images are %s, not 32x32/2, 32x32/16, 16x16/16 colours" % formats)
    if len(images) != 3:
        return
    expect(images[0][2] == ["000000", "FFFFFF"], "icon.ico: the 2-colour image is not black and white")
    expect(images[1][2] == VGA16 and images[2][2] == VGA16,
           "icon.ico: the 16-colour images do not use the standard 16 colours")
    for n, (_, rows, _, clear_black) in enumerate(images):
        expect(clear_black,
               "icon.ico image %d: a transparent pixel is not black in the colour bitmap" % n)
        corners = [rows[0][0], rows[0][-1], rows[-1][0], rows[-1][-1]]
        expect(all(a == 0 for _, a in corners), "icon.ico image %d: corners are not transparent" % n)
        used = {c for row in rows for c, a in row if a}
        wanted = {"000000", "FFFFFF"} if n == 0 else {"000000", "FFFFFF", "00FFFF", "808080"}
        expect(used == wanted, "icon.ico image %d: colours %s, not %s" % (n, sorted(used), sorted(wanted)))
        # The cyan bar runs along the top edge, above the white page.
        if n:
            column = [c for c, a in (row[len(row) // 2] for row in rows) if a]
            firsts = [column.index(c) for c in ("00FFFF", "FFFFFF") if c in column]
            expect(len(firsts) == 2 and firsts[0] < firsts[1],
                   "icon.ico image %d: the title bar is not above the page" % n)
            shadow = [(x, y) for y, row in enumerate(rows) for x, (c, a) in enumerate(row)
                      if a and c == "808080"]
            window = [(x, y) for y, row in enumerate(rows) for x, (c, a) in enumerate(row)
                      if a and c != "808080"]
            expect(shadow and all(mean(shadow, k) > mean(window, k) + 1 for k in (0, 1)),
                   "icon.ico image %d: the grey shadow is not at the lower right" % n)
    by_size = {16: images[2][1], 32: images[1][1]}
    for name, size, scale in (("icon-16.png", 16, 1), ("icon-32.png", 32, 1), ("icon-128.png", 32, 4)):
        png = Png(os.path.join(PICTURES, name))
        expect(png.colour_type == 3 and len(png.palette) <= 16,
               name + ": not a palette PNG of at most 16 colours")
        expect(sum(1 for a in png.alpha if a != 255) == 1 and 0 in png.alpha,
               name + ": not exactly one transparent entry")
        expected = [[(c, a) if a else (None, 0) for c, a in row for _ in range(scale)]
                    for row in by_size[size] for _ in range(scale)]
        actual = [[(c, a) if a else (None, 0) for c, a in row] for row in png.rgba()]
        expect(actual == expected, "%s: pixels differ from the %d px icon%s"
               % (name, size, " scaled x4" if scale > 1 else ""))


def decoded(path):
    """What a picture file shows, without how it is compressed: a PNG's size, format, palette,
    alpha and rows of indices (zlib builds may pack the same rows into other bytes); an icon's
    images, which are stored uncompressed."""
    if path.endswith(".ico"):
        return read_ico(path)
    png = Png(path)
    return (png.width, png.height, png.depth, png.colour_type, png.interlace, png.palette,
            png.alpha, png.rows)


def check_reproducible(expect):
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        for out in (first, second):
            subprocess.run([sys.executable, os.path.join(TOOLS, "draw_pictures.py"), out], check=True)
        for name in FILES:
            kept, once, twice = (decoded(os.path.join(folder, name))
                                 for folder in (PICTURES, first, second))
            expect(once == twice, name + ": two runs of tools/draw_pictures.py draw different pictures")
            expect(once == kept, name + ": differs from what tools/draw_pictures.py draws")
        expect(sorted(os.listdir(first)) == sorted(FILES), "the generator writes other files than "
               + ", ".join(FILES))


class Pictures(unittest.TestCase):
    """Each check is a subtest: a failing one is reported and the others still run."""

    def expect(self, condition, message):
        with self.subTest(message):
            self.assertTrue(condition, message)

    def test_card_pictures(self):
        check_cards(self.expect)

    def test_icon(self):
        check_icon(self.expect)

    def test_files_are_what_the_generator_draws(self):
        check_reproducible(self.expect)


if __name__ == "__main__":
    unittest.main(verbosity=2)
