#!/usr/bin/env python3
"""Draws zindle's window icon: one .ico with images of 16 to 256 pixels
(ico_file.SIZES), 32 bits a pixel with smoothed edges.

The picture: a green map tile, a ring of arrows (the rotation) around it and a
red map pin in the middle. Run: make_icon.py OUTPUT.ico
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import ico_file  # noqa: E402

SIZE = ico_file.SIZE
TRANSPARENT = None


def shape(u, v):
    """The picture on the 32-pixel grid: x, y run continuously, xi, yi name
    the grid's pixel (the tile's texture and roads follow the grid)."""
    x, y = u - 0.5, v - 0.5
    xi, yi = math.floor(u), math.floor(v)
    cx = cy = 15.5
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    angle = (math.degrees(math.atan2(dy, dx)) + 360) % 360
    # Ring of the rotation arrow, open between 300 and 340 degrees, with a head.
    if 12.0 <= r <= 15.5 and not (300 <= angle <= 340):
        return (255, 160, 32)
    head = [(27, 6), (31, 14), (21, 12)]
    if inside(head, u, v):
        return (255, 160, 32)
    # Map tile.
    if 6 <= xi <= 25 and 7 <= yi <= 24:
        if xi in (6, 25) or yi in (7, 24):
            return (0, 64, 0)
        # Pin: a red head and a dark point.
        pr = math.hypot(x - 15.5, y - 12.5)
        if pr <= 4.2:
            return (255, 255, 255) if pr <= 1.6 else (208, 24, 24)
        if 15 <= xi <= 16 and 16 <= yi <= 21:
            return (96, 0, 0)
        # Roads on the map.
        if yi == 19 or xi == 10:
            return (224, 208, 160)
        return (40, 140, 56) if (xi + yi) % 7 else (56, 160, 72)
    return TRANSPARENT


def inside(poly, x, y):
    c = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def main(out):
    ico_file.write(out, ico_file.multi_size(shape))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "zindle.ico")
