"""The category bar and the marks of its four categories, plain and highlighted.

Four rows; the left 67 % of a row is the category's switch (a ring in its colour), the rest
opens the category's list (a list symbol). A mark is drawn over the whole bar when its category
is on: it fills the ring; the highlighted mark also tints its row. The bar carries no words, so
edition "Selko", whose rows mean other things, uses it as it is.
"""
from svg import document

W, H = 256, 512
ROW = H / 4
SWITCH_X = W * 0.335
CATEGORIES = [("luonto", "#28aa3c"), ("kulttuuri", "#f0821e"), ("palvelut", "#f5c81e"), ("info", "#286edc")]


def bar():
    body = (f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="26" fill="#fff" fill-opacity="0.9" '
            'stroke="#173a55" stroke-opacity="0.55" stroke-width="4"/>'
            f'<path d="M{W * 0.67} 24 V{H - 24}" stroke="#8a98a4" stroke-width="3"/>')
    for i, (_, colour) in enumerate(CATEGORIES):
        cy = (i + 0.5) * ROW
        if i:
            body += f'<path d="M18 {i * ROW} H{W - 18}" stroke="#8a98a4" stroke-width="3"/>'
        body += f'<circle cx="{SWITCH_X}" cy="{cy}" r="36" fill="#fff" stroke="{colour}" stroke-width="11"/>'
        lx = W * 0.67 + 20
        for dy in (-20, 0, 20):
            body += f'<path d="M{lx} {cy + dy} H{W - 22}" stroke="#3b4a56" stroke-width="8" stroke-linecap="round"/>'
    return document(W, H, body)


def mark(row, colour, highlight):
    cy = (row + 0.5) * ROW
    body = ""
    if highlight:
        body += (f'<rect x="10" y="{row * ROW + 8}" width="{W * 0.67 - 16}" height="{ROW - 16}" rx="18" '
                 f'fill="{colour}" fill-opacity="0.3" stroke="{colour}" stroke-width="6"/>')
    body += f'<circle cx="{SWITCH_X}" cy="{cy}" r="26" fill="{colour}"/>'
    return document(W, H, body)


def images():
    out = [("tekstuuri_kategoria", bar(), 320, 640)]
    for row, (name, colour) in enumerate(CATEGORIES):
        out.append((f"tekstuuri_kategoria_{name}", mark(row, colour, False), 320, 640))
        out.append((f"tekstuuri_kategoria_{name}_korostus", mark(row, colour, True), 320, 640))
    return out
