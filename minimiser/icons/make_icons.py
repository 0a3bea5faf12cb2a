#!/usr/bin/env python3
"""Writes drowsel's two icons byte by byte: a crescent moon and a sleepy "z"
on a night sky inside a rounded square.

  amainicon.ico  one 32x32 image, 8 bits a pixel with a 256-colour table
  bmainicon.ico  one 32x32 image, 24 bits a pixel

Run it from anywhere; it writes next to itself. The .ico files are kept in the
repository so the build does not need Python.
"""
import os
import struct

SIZE = 32

# A 5x5 "z", drawn twice (small and smaller) above the moon's opening.
Z = ["11111",
     "00010",
     "00100",
     "01000",
     "11111"]


def inside_rounded_square(x, y):
    r = 6
    cx = min(max(x + 0.5, r), SIZE - r)
    cy = min(max(y + 0.5, r), SIZE - r)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def in_z(x, y, left, top, scale):
    col, row = (x - left) // scale, (y - top) // scale
    return 0 <= row < 5 and 0 <= col < 5 and Z[row][col] == "1"


def pixel(x, y, smooth):
    """Colour of one pixel (r, g, b), or None where the icon is transparent."""
    if not inside_rounded_square(x, y):
        return None
    if smooth:
        # A sky that lightens towards the bottom.
        t = y / (SIZE - 1)
        sky = (int(18 + 30 * t), int(24 + 40 * t), int(70 + 70 * t))
    else:
        sky = (24, 32, 96)
    px, py = x + 0.5, y + 0.5
    in_moon = (px - 13) ** 2 + (py - 18) ** 2 <= 10.5 ** 2
    in_bite = (px - 18) ** 2 + (py - 14) ** 2 <= 9 ** 2
    if in_moon and not in_bite:
        return (250, 222, 110)
    if in_z(x, y, 21, 4, 1) or in_z(x, y, 25, 11, 1):
        return (235, 240, 255)
    for sx, sy in ((5, 5), (9, 27), (27, 24)):
        if (x, y) == (sx, sy):
            return (200, 210, 255)
    return sky


def image(smooth):
    return [[pixel(x, y, smooth) for x in range(SIZE)] for y in range(SIZE)]


def and_mask(rows):
    # 1 bit a pixel, 1 = transparent, rows padded to 32 bits, bottom row first.
    out = bytearray()
    for row in reversed(rows):
        bits = 0
        for x, c in enumerate(row):
            if c is None:
                bits |= 1 << (31 - x)
        out += struct.pack(">I", bits)
    return bytes(out)


def bitmap_header(bits, colours):
    # Height counts the colour image and the mask together.
    return struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, bits, 0, 0, 0, 0, colours, 0)


def ico(bits, colours, body):
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0 if colours >= 256 else colours, 0, 1, bits, len(body), 6 + 16)
    return directory + entry + body


def eight_bit():
    rows = image(smooth=False)
    palette = [(0, 0, 0)]
    for row in rows:
        for c in row:
            if c is not None and c not in palette:
                palette.append(c)
    assert len(palette) <= 256
    palette += [(0, 0, 0)] * (256 - len(palette))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    pixels = bytearray()
    for row in reversed(rows):
        pixels += bytes(0 if c is None else palette.index(c) for c in row)  # 32 bytes, no padding
    body = bitmap_header(8, 256) + table + bytes(pixels) + and_mask(rows)
    return ico(8, 256, body)


def twenty_four_bit():
    rows = image(smooth=True)
    pixels = bytearray()
    for row in reversed(rows):
        for c in row:
            r, g, b = c if c is not None else (0, 0, 0)
            pixels += bytes((b, g, r))  # 96 bytes a row, already a multiple of 4
    body = bitmap_header(24, 0) + bytes(pixels) + and_mask(rows)
    return ico(24, 0, body)


def write(name, data):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


if __name__ == "__main__":
    write("amainicon.ico", eight_bit())
    write("bmainicon.ico", twenty_four_bit())
