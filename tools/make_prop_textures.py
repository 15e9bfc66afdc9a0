#!/usr/bin/env python3
"""Generates the scene props' textures into assets/textures/props/ (RGBA PNG): rippled water
that tiles for scrolling, and soft cloud shadows for the sun to project. Repeatable: the
output is byte-identical."""
import math
import os

from make_hud_sprites import write_rgba_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "props")


def waves(size, terms):
    """A sum of sines with whole-number frequencies, so the pattern tiles."""
    def f(x, y):
        u, v = x / size * 2 * math.pi, y / size * 2 * math.pi
        return sum(a * math.sin(fx * u + fy * v + p) for a, fx, fy, p in terms)
    return f


def water(size=64):
    ripple = waves(size, [(0.5, 2, 1, 0.3), (0.3, -1, 3, 1.7), (0.2, 4, -2, 2.9), (0.15, 5, 5, 0.8)])

    def px(x, y):
        w = ripple(x - 0.5, y - 0.5)
        crest = max(0.0, w - 0.55) * 1.6
        return (0.12 + 0.08 * w + crest, 0.42 + 0.1 * w + crest, 0.55 + 0.08 * w + crest, 1)
    return px


def clouds(size=128):
    shape = waves(size, [(0.45, 1, 1, 0.2), (0.35, 2, -1, 1.1), (0.25, -3, 2, 2.4), (0.15, 4, 3, 0.5)])

    def px(x, y):
        x, y = x - 0.5, y - 0.5
        # Mostly full light; the thick parts of the clouds take up to 40 % of it.
        d = max(0.0, min(1.0, (shape(x, y) - 0.1) * 1.4))
        s = 1 - 0.4 * d * d * (3 - 2 * d)
        return (s, s, s, 1)
    return px


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_rgba_png(os.path.join(OUT, "water.png"), 64, water())
    write_rgba_png(os.path.join(OUT, "clouds.png"), 128, clouds())
