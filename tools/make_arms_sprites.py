#!/usr/bin/env python3
"""Generates the action-button icons into assets/textures/hud/ (white shapes with soft edges,
tinted by the images' colours): a missile, the special's burst and the shield. Repeatable: the output is byte-identical."""
import math
import os

from make_hud_sprites import OUT, edge, write_png


def missile(size):
    """A rocket pointing up: a body, a nose cone and two fins."""
    def a(x, y):
        u, v = x / size, y / size
        body = min(0.09 - abs(u - 0.5), v - 0.22, 0.68 - v)
        nose = min(0.68 + 0.17 - v - abs(u - 0.5) * 1.9, v - 0.6)
        fins = min(0.22 - abs(u - 0.5), 0.42 - v - abs(u - 0.5) * 0.9, v - 0.14)
        return edge(max(body, nose, fins) * size)
    return a


def burst(size, points=8):
    """A star of eight points around a disc: the special's blast."""
    c = size / 2

    def a(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        t = math.atan2(dy, dx) * points / 2
        outer = c * (0.58 + 0.34 * abs(math.cos(t)) ** 3)
        return edge(outer - r)
    return a


def shield(size):
    """A shield outline: straight top, sides curving to a point below."""
    def inside(u, v):
        if v > 0.82:
            return -1.0
        half = 0.34 if v > 0.5 else 0.34 * math.sqrt(max(0.0, (v - 0.12) / 0.38))
        return min(0.82 - v, half - abs(u - 0.5), v - 0.12)

    def a(x, y):
        d = inside(x / size, y / size) * size
        return min(edge(d), edge(size * 0.07 - d) + edge(d - size * 0.13))
    return a


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "action_missile.png"), 96, missile(96))
    write_png(os.path.join(OUT, "action_special.png"), 96, burst(96))
    write_png(os.path.join(OUT, "action_shield.png"), 96, shield(96))


if __name__ == "__main__":
    main()
