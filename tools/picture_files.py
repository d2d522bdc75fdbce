"""Writers for the picture files the program carries: palette PNG and ICO.

Both are written by hand so that the generator needs nothing beyond the
Python standard library. The output depends only on the pixels: no time
stamps, no text chunks, and a fixed zlib level, so a rerun gives the same
bytes.
"""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def _pack_row(row, depth):
    """Packs palette indices into bytes, most significant bits first."""
    if depth == 8:
        return bytes(row)
    per_byte = 8 // depth
    out = bytearray()
    for start in range(0, len(row), per_byte):
        value = 0
        group = row[start:start + per_byte]
        for index in group:
            value = (value << depth) | index
        value <<= depth * (per_byte - len(group))
        out.append(value)
    return bytes(out)


def png_bytes(pixels, palette, transparent):
    """A colour-type-3 PNG of `pixels` (rows of palette indices).

    `palette` is a list of (r, g, b); entry `transparent` is the only one
    given alpha 0. The bit depth is the smallest that holds the palette.
    """
    height = len(pixels)
    width = len(pixels[0])
    depth = next(d for d in (1, 2, 4, 8) if len(palette) <= 1 << d)
    header = struct.pack(">IIBBBBB", width, height, depth, 3, 0, 0, 0)
    plte = b"".join(bytes(colour) for colour in palette)
    # tRNS lists alpha up to the last non-opaque entry; the rest stay opaque.
    trns = bytes([255] * transparent + [0])
    raw = b"".join(b"\x00" + _pack_row(row, depth) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n"
            + _chunk(b"IHDR", header)
            + _chunk(b"PLTE", plte)
            + _chunk(b"tRNS", trns)
            + _chunk(b"IDAT", zlib.compress(raw, 9))
            + _chunk(b"IEND", b""))


def _bmp_rows(bits, depth):
    """Bottom-up rows, each packed and padded to a multiple of four bytes."""
    out = b""
    for row in reversed(bits):
        packed = _pack_row(row, depth)
        out += packed + b"\x00" * (-len(packed) % 4)
    return out


def _icon_image(pixels, mask, palette, depth):
    """One image of an ICO file: header, colour table, XOR and AND bitmaps.

    `mask` rows hold 1 where the pixel is transparent; such pixels carry
    colour index 0 (black) so the AND/XOR pair leaves the screen unchanged.
    """
    height = len(pixels)
    width = len(pixels[0])
    colours = palette + [(0, 0, 0)] * ((1 << depth) - len(palette))
    xor = _bmp_rows(pixels, depth)
    and_mask = _bmp_rows(mask, 1)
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
