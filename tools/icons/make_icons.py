#!/usr/bin/env python3
"""Draws the marker icons and line textures into content/resources (run from the repo root).

Status balls: green (open), hollow green (open today, not running now), yellow (stopped or
opening soon), red (closed); the "_bl" variants are the smaller category and slope balls;
restaurants, webcams and weather meters have their own symbols. Open places beat once a
second between a full and a smaller ball; a place opening soon blinks a barred green ball.
The balls are drawn at three times their on-screen size at the reference density, and the
scene's marker sprites take 300 pixels per unit, so they stay sharp on the densest screens.
Pure Python (zlib only), so the images can be remade anywhere and come out the same byte for
byte.
"""
import math
import os
import struct
import zlib

OUT = os.path.join("content", "resources")
SIZE = 192
S = SIZE / 64  # the drawings were laid out for 64 pixels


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
        p = blend(p, ring, coverage(d, r + 3 * S))
        inner = (255, 255, 255, 235) if hollow else fill
        p = blend(p, fill, coverage(d, r))
        if hollow:
            p = blend(p, inner, coverage(d, r - 7 * S))
        if symbol and d < r:
            # Four samples a pixel: the symbols are drawn with hard edges.
            a = sum(symbol((x + dx - c) / r, (y + dy - c) / r) for dx in (-0.25, 0.25) for dy in (-0.25, 0.25)) / 4
            p = blend(p, (255, 255, 255, 255), a)
        return tuple(int(round(v)) for v in p)

    return px


def fork_and_knife(u, v):
    # A fork and a knife side by side: "restaurant" at marker size.
    fu = u + 0.27
    handle = abs(fu) < 0.075 and -0.12 < v < 0.68
    bridge = abs(fu) < 0.22 and -0.26 < v < -0.06 and math.hypot(fu / 0.22, (v + 0.06) / 0.2) < 1.0
    tines = -0.66 < v < -0.12 and any(abs(fu - t) < 0.05 for t in (-0.17, 0.0, 0.17))
    ku = u - 0.27
    blade = -0.66 < v < 0.06 and -0.02 < ku < 0.14 and math.hypot(ku / 0.16, (v + 0.2) / 0.46) < 1.0
    knife_handle = abs(ku) < 0.075 and -0.02 < v < 0.68
    return 1.0 if handle or bridge or tines or blade or knife_handle else 0.0


def camera(u, v):
    body = 1.0 if abs(u) < 0.62 and -0.38 < v < 0.42 else 0.0
    lens = math.hypot(u, v - 0.02)
    if lens < 0.26:
        body = 0.0
    top = 1.0 if -0.2 < u < 0.2 and -0.55 < v <= -0.38 else 0.0
    return max(body, top)


def sun(u, v):
    # A disc with eight short rays.
    x, y = u + 0.12, v + 0.12
    d = math.hypot(x, y)
    if d < 0.3:
        return 1.0
    if 0.4 < d < 0.6:
        a = math.atan2(y, x) / (math.pi / 4)
        return 1.0 if abs(a - round(a)) * d * math.pi / 4 < 0.055 else 0.0
    return 0.0


def cloud(u, v):
    return 1.0 if (math.hypot(u + 0.2, v - 0.1) < 0.3 or math.hypot(u + 0.2 + 0.35, v - 0.2) < 0.22
                   or math.hypot(u + 0.2 - 0.35, v - 0.2) < 0.24) else 0.0


def weather(code):
    # First digit: 1 fair, 2 partly cloudy, 3 cloudy or precipitation; more digits only vary the tint.
    first = int(code[1]) if len(code) > 1 and code[1].isdigit() else 3
    fill = {1: (240, 180, 30, 255), 2: (120, 170, 220, 255)}.get(first, (120, 130, 145, 255))
    symbol = {1: sun, 2: lambda u, v: max(sun(u, v), cloud(u + 0.1, v - 0.1))}.get(first, cloud)
    return ball(fill, symbol=symbol)


def thermometer(u, v):
    tube = 1.0 if abs(u) < 0.14 and -0.62 < v < 0.3 else 0.0
    bulb = 1.0 if math.hypot(u, v - 0.38) < 0.26 else 0.0
    hollow = 1.0 if abs(u) < 0.05 and -0.52 < v < 0.2 else 0.0
    return max(tube - hollow, bulb)


def bar(u, v):
    return 1.0 if abs(v) < 0.16 and abs(u) < 0.62 else 0.0


def solid(colour):
    return lambda x, y: colour


GREEN, YELLOW, RED = (40, 170, 60, 255), (245, 200, 30, 255), (215, 40, 35, 255)
ORANGE, BLUE = (240, 130, 30, 255), (40, 110, 220, 255)

ICONS = {
    "vihrea": ball(GREEN),
    "vihrea0": ball(GREEN, hollow=True),
    "keltainen": ball(YELLOW),
    "punainen": ball(RED),
    "vihrea_pien": ball(GREEN, radius=0.34),
    "vihrea_c": ball(GREEN),
    "vihrea_viiva": ball(GREEN, symbol=bar),
    "vihrea_bl": ball(GREEN, radius=0.3),
    "vihrea_bl1": ball(GREEN, radius=0.24),
    "keltainen_bl": ball(YELLOW, radius=0.3),
    "punainen_bl": ball(RED, radius=0.3),
    "oranssi_bl": ball(ORANGE, radius=0.3),
    "sininen_bl": ball(BLUE, radius=0.3),
    "ravauki": ball(GREEN, symbol=fork_and_knife),
    "ravauki1": ball(GREEN, radius=0.36, symbol=fork_and_knife),
    "ravkiinni": ball((120, 140, 120, 255), symbol=fork_and_knife),
    "ravsuljettu": ball(RED, symbol=fork_and_knife),
    "kamera": ball((50, 60, 75, 255), symbol=camera),
    "t0": ball((70, 120, 175, 255), symbol=thermometer),
}
LINE_TEXTURES = {"Z1_vih": GREEN, "Z1_kel": YELLOW, "Z1_pun": RED}

def main():
    for name, px in ICONS.items():
        write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, px)
    for name, colour in LINE_TEXTURES.items():
        write_png(os.path.join(OUT, name + ".png"), 8, 8, solid(colour))
    for first in range(1, 4):
        for rest in range(0, 100, 10):
            code = f"t{first}{rest:02d}"
            write_png(os.path.join(OUT, "saapallot_mitt", code + ".png"), SIZE, SIZE, weather(code))
    print("icons written to", OUT)


if __name__ == "__main__":
    main()
