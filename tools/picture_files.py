"""Writers for the picture files the program carries: palette PNG and ICO.

Pillow writes the PNGs and packs the icon's bitmaps. The output depends only
on the pixels: no time stamps, no text chunks, and a fixed zlib level, so a
rerun gives the same bytes.
"""

import io
import struct

from PIL import Image


def palette_image(pixels, palette):
    """A Pillow palette image of `pixels` (rows of indices into `palette`, a list of (r, g, b))."""
    image = Image.new("P", (len(pixels[0]), len(pixels)))
    image.putdata([index for row in pixels for index in row])
    image.putpalette([value for colour in palette for value in colour])
    return image


def png_bytes(pixels, palette, transparent):
    """A colour-type-3 PNG of `pixels` (rows of palette indices).

    `palette` is a list of (r, g, b); entry `transparent` is the only one
    given alpha 0. Pillow gives it the smallest bit depth that holds the
    palette, writes the palette's own length, and no filter.
    """
    out = io.BytesIO()
    palette_image(pixels, palette).save(out, "PNG", transparency=transparent, compress_level=9)
    return out.getvalue()


def _bmp_rows(image, depth):
    """Bottom-up rows, each packed and padded to a multiple of four bytes."""
    stride = (image.width * depth + 31) // 32 * 4
    return image.tobytes("raw", ("1" if image.mode == "1" else "P;%d" % depth, stride, -1))


def _icon_image(pixels, mask, palette, depth):
    """One image of an ICO file: header, colour table, XOR and AND bitmaps.

    Pillow's icon writer stores neither 4-bit images nor two images of one
    size, so the file is put together here. `mask` rows hold 1 where the
    pixel is transparent; such pixels carry colour index 0 (black) so the
    AND/XOR pair leaves the screen unchanged.
    """
    height = len(pixels)
    width = len(pixels[0])
    colours = palette + [(0, 0, 0)] * ((1 << depth) - len(palette))
    xor = _bmp_rows(palette_image(pixels, colours), depth)
    and_mask = Image.new("1", (width, height))
    and_mask.putdata([bit for row in mask for bit in row])
    and_mask = _bmp_rows(and_mask, 1)
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, depth, 0,
                         len(xor) + len(and_mask), 0, 0, 0, 0)
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in colours)
    return header + table + xor + and_mask


def ico_bytes(images):
    """An ICO file of `images`: a list of (pixels, mask, palette, depth)."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    bodies = b""
    for pixels, mask, palette, depth in images:
        body = _icon_image(pixels, mask, palette, depth)
        entries += struct.pack("<BBBBHHII", len(pixels[0]), len(pixels),
                               1 << depth, 0, 1, depth, len(body), offset)
        offset += len(body)
        bodies += body
    return directory + entries + bodies
