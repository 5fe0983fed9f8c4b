#!/usr/bin/env python3
"""Draws the marker icons and line textures into content/resources (run from the repo root).

Status balls: green (open), hollow green (open today, not running now), yellow (stopped or
opening soon), red (closed); the "_bl" variants are the smaller category and slope balls;
restaurants, webcams and weather meters have their own symbols. Pure Python (zlib only), so
the images can be remade anywhere and come out the same byte for byte.
"""
import math
import os
import struct
import zlib

OUT = os.path.join("content", "resources")
SIZE = 64


def write_png(path, w, h, pixel):
    rows = []
    for y in range(h):
        row = bytearray(b"\x00")
        for x in range(w):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        f.write(chunk(b"IEND", b""))


def coverage(d, r):
    """Anti-aliased inside-ness of a point d away from the centre of a disc of radius r."""
    return max(0.0, min(1.0, r - d + 0.5))


def blend(under, over, a):
    return tuple(under[i] * (1 - a) + over[i] * a for i in range(4))


def ball(fill, ring=(255, 255, 255, 255), hollow=False, radius=0.42, symbol=None):
    c = (SIZE - 1) / 2
    r = SIZE * radius

    def px(x, y):
        d = math.hypot(x - c, y - c)
        p = (0, 0, 0, 0)
        p = blend(p, ring, coverage(d, r + 3))
        inner = (255, 255, 255, 235) if hollow else fill
        p = blend(p, fill, coverage(d, r))
        if hollow:
            p = blend(p, inner, coverage(d, r - 7))
        if symbol:
            a = symbol((x - c) / r, (y - c) / r)
            p = blend(p, (255, 255, 255, 255), a)
        return tuple(int(round(v)) for v in p)

    return px


def fork_and_knife(u, v):
    # A plate with a cross: reads as "restaurant" at marker size.
    d = math.hypot(u, v)
    ring = 1.0 if 0.45 < d < 0.62 else 0.0
    bar = 1.0 if (abs(u) < 0.08 and abs(v) < 0.75) or (abs(v) < 0.08 and abs(u) < 0.3) else 0.0
    return max(ring, bar)


def camera(u, v):
    body = 1.0 if abs(u) < 0.62 and -0.38 < v < 0.42 else 0.0
    lens = math.hypot(u, v - 0.02)
    if lens < 0.26:
        body = 0.0
    top = 1.0 if -0.2 < u < 0.2 and -0.55 < v <= -0.38 else 0.0
    return max(body, top)


def sun(u, v):
    return 1.0 if math.hypot(u + 0.18, v + 0.18) < 0.34 else 0.0


def cloud(u, v):
    return 1.0 if (math.hypot(u + 0.2, v - 0.1) < 0.3 or math.hypot(u + 0.2 + 0.35, v - 0.2) < 0.22
                   or math.hypot(u + 0.2 - 0.35, v - 0.2) < 0.24) else 0.0


def weather(code):
    # First digit: 1 fair, 2 partly cloudy, 3 cloudy or precipitation; more digits only vary the tint.
    first = int(code[1]) if len(code) > 1 and code[1].isdigit() else 3
    fill = {1: (240, 180, 30, 255), 2: (120, 170, 220, 255)}.get(first, (120, 130, 145, 255))
    symbol = {1: sun, 2: lambda u, v: max(sun(u, v), cloud(u + 0.1, v - 0.1))}.get(first, cloud)
    return ball(fill, symbol=symbol)


def solid(colour):
    return lambda x, y: colour


GREEN, YELLOW, RED = (40, 170, 60, 255), (245, 200, 30, 255), (215, 40, 35, 255)
ORANGE, BLUE = (240, 130, 30, 255), (40, 110, 220, 255)

ICONS = {
    "vihrea": ball(GREEN),
    "vihrea0": ball(GREEN, hollow=True),
    "keltainen": ball(YELLOW),
    "punainen": ball(RED),
    "vihrea_bl": ball(GREEN, radius=0.3),
    "keltainen_bl": ball(YELLOW, radius=0.3),
    "punainen_bl": ball(RED, radius=0.3),
    "oranssi_bl": ball(ORANGE, radius=0.3),
    "sininen_bl": ball(BLUE, radius=0.3),
    "ravauki": ball(GREEN, symbol=fork_and_knife),
    "ravkiinni": ball((120, 140, 120, 255), symbol=fork_and_knife),
    "ravsuljettu": ball(RED, symbol=fork_and_knife),
    "kamera": ball((50, 60, 75, 255), symbol=camera),
}
LINE_TEXTURES = {"Z1_vih": GREEN, "Z1_kel": YELLOW, "Z1_pun": RED}

# The category bar: four rows, a switch on the left (67 % of the width) and a list symbol on
# the right. Each category's mark fills its row's switch; the highlighted mark adds a ring.
BAR_W, BAR_H = 64, 128
CATEGORIES = [("luonto", GREEN), ("kulttuuri", ORANGE), ("palvelut", YELLOW), ("info", BLUE)]


def bar_row(y):
    return min(3, int(y * 4 / BAR_H))


def switch_distance(x, y):
    cx, cy = BAR_W * 0.335, (bar_row(y) + 0.5) * BAR_H / 4
    return math.hypot(x - cx, y - cy)


def category_bar(x, y):
    p = (255, 255, 255, 200)
    if y % (BAR_H // 4) == 0 and y > 0:
        return (120, 120, 120, 230)
    if x >= BAR_W * 0.67:
        u, v = x - BAR_W * 0.67, y % (BAR_H // 4)
        if 4 <= u <= BAR_W * 0.33 - 4 and v in (10, 11, 15, 16, 20, 21):
            return (70, 70, 70, 255)
        return p
    d = switch_distance(x, y)
    colour = CATEGORIES[bar_row(y)][1]
    return tuple(int(round(c)) for c in blend(p, colour, coverage(d, 10) - coverage(d, 7)))


def category_mark(row, colour, highlight):
    def px(x, y):
        if bar_row(y) != row or x >= BAR_W * 0.67:
            return (0, 0, 0, 0)
        d = switch_distance(x, y)
        p = blend((0, 0, 0, 0), colour, coverage(d, 8))
        if highlight:
            p = blend(p, (255, 255, 255, 255), coverage(d, 13) - coverage(d, 11))
        return tuple(int(round(c)) for c in p)

    return px


def main():
    for name, px in ICONS.items():
        write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, px)
    for name, colour in LINE_TEXTURES.items():
        write_png(os.path.join(OUT, name + ".png"), 8, 8, solid(colour))
    write_png(os.path.join(OUT, "tekstuuri_kategoria.png"), BAR_W, BAR_H, category_bar)
    for row, (name, colour) in enumerate(CATEGORIES):
        write_png(os.path.join(OUT, f"tekstuuri_kategoria_{name}.png"), BAR_W, BAR_H, category_mark(row, colour, False))
        write_png(os.path.join(OUT, f"tekstuuri_kategoria_{name}_korostus.png"), BAR_W, BAR_H,
                  category_mark(row, colour, True))
    for first in range(1, 4):
        for rest in range(0, 100, 10):
            code = f"t{first}{rest:02d}"
            write_png(os.path.join(OUT, "saapallot_mitt", code + ".png"), SIZE, SIZE, weather(code))
    print("icons written to", OUT)


if __name__ == "__main__":
    main()
