#!/usr/bin/env python3
"""Generates the HUD control sprites into assets/textures/hud/ (RGBA PNG, white shapes with
soft edges, tinted by the images' colours). Repeatable: the output is byte-identical."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "hud")


def write_rgba_png(path, size, pixel):
    """pixel(x, y) -> (r, g, b, a) in [0, 1] for pixel centres; rows are written top-down as
    PNG wants."""
    rows = []
    for y in range(size - 1, -1, -1):
        row = bytearray([0])
        for x in range(size):
            row += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in pixel(x + 0.5, y + 0.5))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_png(path, size, alpha):
    """A white shape: alpha(x, y) in [0, 1] for pixel centres."""
    write_rgba_png(path, size, lambda x, y: (1, 1, 1, alpha(x, y)))


def edge(d):
    """Coverage of a pixel whose centre is d pixels inside a shape's border."""
    return max(0.0, min(1.0, d + 0.5))


def disc(size, fill=1.0):
    c = size / 2
    r = c - 1
    return lambda x, y: fill * edge(r - math.hypot(x - c, y - c))


def ring(size, width):
    c = size / 2
    r = c - 1
    return lambda x, y: min(edge(r - math.hypot(x - c, y - c)),
                            edge(math.hypot(x - c, y - c) - (r - width)))


def arrow(size):
    """A triangle pointing right (+x); images turn it for the other directions."""
    def a(x, y):
        u, v = x / size, y / size
        # inside when left of the tip lines and right of the base
        d1 = (0.85 - u) - abs(v - 0.5) * 1.4
        d2 = u - 0.2
        return edge(min(d1, d2) * size)
    return a


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "knob.png"), 96, disc(96))
    write_png(os.path.join(OUT, "stick_base.png"), 192, ring(192, 6))
    write_png(os.path.join(OUT, "arrow.png"), 48, arrow(48))
    write_png(os.path.join(OUT, "fire.png"), 128, ring(128, 10))
    write_png(os.path.join(OUT, "fire_core.png"), 128, disc(128))


if __name__ == "__main__":
    main()
