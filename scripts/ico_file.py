"""Writes multi-size .ico files for the programs' icon scripts.

A picture is drawn by a function shape(u, v) over a 32 x 32 square (u, v in
[0, 32), the centre of pixel (x, y) of the 32-pixel image at u = x + 0.5)
that returns an (r, g, b) tuple, or None where the icon is transparent. Each
size is sampled from it several times a pixel, so edges are smoothed into
the alpha channel. Sizes below 256 are 32-bit bitmaps with an AND mask; the
256-pixel image is a PNG, as the system expects at that size."""
import os
import struct
import zlib

SIZE = 32
SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def render(shape, size):
    """Rows of (r, g, b, a) tuples, top row first."""
    n = 2 if size >= 128 else 4  # samples a side
    scale = SIZE / size
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = g = b = hits = 0
            for j in range(n):
                v = (y + (j + 0.5) / n) * scale
                for i in range(n):
                    c = shape((x + (i + 0.5) / n) * scale, v)
                    if c is not None:
                        r, g, b, hits = r + c[0], g + c[1], b + c[2], hits + 1
            if hits == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(r / hits), round(g / hits), round(b / hits), round(255 * hits / (n * n))))
        rows.append(row)
    return rows


def _bitmap(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask = bytearray()
    stride = (size + 31) // 32 * 4
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(pixels) + bytes(mask)


def _png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def multi_size(shape, sizes=SIZES):
    """The bytes of an .ico holding one image of each size."""
    bodies = [(_png if size >= 256 else _bitmap)(render(shape, size)) for size in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, body in zip(sizes, bodies):
        side = 0 if size >= 256 else size  # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    return out + b"".join(bodies)


def write(path, data):
    """Writes beside the target and renames, so a failed run leaves the old file."""
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
