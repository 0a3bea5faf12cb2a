#!/usr/bin/env python3
"""Writes drowsel's two icons byte by byte: a crescent moon and a sleepy "z"
on a night sky inside a rounded square.

  amainicon.ico  the window's: a flat night sky
  bmainicon.ico  the tray's: a sky that lightens towards the bottom

each with images of 16 to 256 pixels (ico_file.SIZES), 32 bits a pixel.

Run it from anywhere; it writes next to itself. The .ico files are kept in the
repository so the build does not need Python.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import ico_file  # noqa: E402

SIZE = ico_file.SIZE

# A 5x5 "z", drawn twice (small and smaller) above the moon's opening.
Z = ["11111",
     "00010",
     "00100",
     "01000",
     "11111"]


def inside_rounded_square(u, v):
    r = 6
    cx = min(max(u, r), SIZE - r)
    cy = min(max(v, r), SIZE - r)
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def in_z(x, y, left, top, scale):
    col, row = (x - left) // scale, (y - top) // scale
    return 0 <= row < 5 and 0 <= col < 5 and Z[row][col] == "1"


def pixel(u, v, smooth):
    """Colour at (u, v) of the 32-pixel grid (r, g, b), or None where the icon
    is transparent; the "z"s and stars follow the grid's pixels."""
    if not inside_rounded_square(u, v):
        return None
    x, y = math.floor(u), math.floor(v)
    if smooth:
        # A sky that lightens towards the bottom.
        t = min(max((v - 0.5) / (SIZE - 1), 0), 1)
        sky = (int(18 + 30 * t), int(24 + 40 * t), int(70 + 70 * t))
    else:
        sky = (24, 32, 96)
    px, py = u, v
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


def here(name):
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), name)


if __name__ == "__main__":
    ico_file.write(here("amainicon.ico"), ico_file.multi_size(lambda u, v: pixel(u, v, smooth=False)))
    ico_file.write(here("bmainicon.ico"), ico_file.multi_size(lambda u, v: pixel(u, v, smooth=True)))
