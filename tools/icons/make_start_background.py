#!/usr/bin/env python3
"""Draws the start screen's picture content/resources/alkutausta.png (run from the repo root).

A square: a pale northern sky over three ranges of rounded fells, the nearest darkest, with a
low sun. Deterministic, so the image comes out the same byte for byte.
"""
import math
import os

from make_icons import OUT, write_png

SIDE = 512
# (base height as a fraction of the side, amplitude, wave periods, phase, colour), far to near
RANGES = [
    (0.58, 0.07, (1.3, 3.1), 0.4, (150, 170, 190)),
    (0.68, 0.08, (0.9, 2.3), 1.9, (92, 122, 110)),
    (0.80, 0.06, (0.7, 1.7), 3.3, (48, 74, 62)),
]
SUN = (0.72, 0.42, 0.07)  # centre x, y and radius as fractions of the side


def ridge(x, base, amp, periods, phase):
    u = x / SIDE
    return SIDE * (base - amp * (0.6 * math.sin(2 * math.pi * periods[0] * u + phase)
                                 + 0.4 * math.sin(2 * math.pi * periods[1] * u + 2 * phase)))


def pixel(x, y):
    t = y / SIDE
    sky = (int(205 + 40 * t), int(222 + 25 * t), int(240 + 10 * t))
    sx, sy, sr = (c * SIDE for c in SUN)
    d = math.hypot(x - sx, y - sy)
    if d < sr + 1:
        a = max(0.0, min(1.0, sr - d + 0.5))
        sky = tuple(int(round(s + (c - s) * a)) for s, c in zip(sky, (255, 236, 190)))
    colour = sky
    for base, amp, periods, phase, tone in RANGES:
        top = ridge(x, base, amp, periods, phase)
        a = max(0.0, min(1.0, y - top + 0.5))
        if a > 0:
            colour = tuple(int(round(c + (n - c) * a)) for c, n in zip(colour, tone))
    return colour + (255,)


def main():
    path = os.path.join(OUT, "alkutausta.png")
    write_png(path, SIDE, SIDE, pixel)
    print(path)


if __name__ == "__main__":
    main()
