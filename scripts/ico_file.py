"""Writes one-image 32 x 32 .ico files from rows of pixels, for the programs'
icon scripts. A pixel is an (r, g, b) tuple, or None where the icon is
transparent; rows run top to bottom."""
import os
import struct

SIZE = 32


def _and_mask(rows):
    # 1 bit a pixel, 1 = transparent, rows padded to 32 bits, bottom row first.
    out = bytearray()
    for row in reversed(rows):
        bits = 0
        for x, c in enumerate(row):
            if c is None:
                bits |= 1 << (31 - x)
        out += struct.pack(">I", bits)
    return bytes(out)


def _bitmap_header(bits, colours):
    # Height counts the colour image and the mask together.
    return struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, bits, 0, 0, 0, 0, colours, 0)


def _ico(bits, colours, body):
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0 if colours >= 256 else colours, 0, 1, bits, len(body), 6 + 16)
    return directory + entry + body


def eight_bit(rows):
    """An image of 8 bits a pixel with a 256-colour table."""
    palette = [(0, 0, 0)]
    for row in rows:
        for c in row:
            if c is not None and c not in palette:
                palette.append(c)
    assert len(palette) <= 256, "more than 256 colours"
    palette += [(0, 0, 0)] * (256 - len(palette))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    pixels = bytearray()
    for row in reversed(rows):
        pixels += bytes(0 if c is None else palette.index(c) for c in row)  # 32 bytes, no padding
    return _ico(8, 256, _bitmap_header(8, 256) + table + bytes(pixels) + _and_mask(rows))


def twenty_four_bit(rows):
    """An image of 24 bits a pixel, no colour table."""
    pixels = bytearray()
    for row in reversed(rows):
        for c in row:
            r, g, b = c if c is not None else (0, 0, 0)
            pixels += bytes((b, g, r))  # 96 bytes a row, already a multiple of 4
    return _ico(24, 0, _bitmap_header(24, 0) + bytes(pixels) + _and_mask(rows))


def write(path, data):
    """Writes beside the target and renames, so a failed run leaves the old file."""
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
