"""The mode buttons of the bottom bar, their orange pressed images and the small corner badges.

Each glyph is drawn in a 100 x 100 box with round strokes. The bottom-bar button is a rounded
blue tile with a white glyph (orange while pressed); the corner badge, which shows the current
mode, is a white disc with a blue glyph and strokes a little heavier, as it is drawn smaller.
"""
from svg import (BLUE_BOTTOM, BLUE_TOP, INK, ORANGE_BOTTOM, ORANGE_TOP, RED, WHITE, document, gradient)

STROKE = 'fill="none" stroke="{c}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"'


def _s(c, w):
    return STROKE.format(c=c, w=w)


def home(c, w):
    return (f'<path d="M18 50 L50 21 L82 50" {_s(c, w)}/>'
            f'<path d="M28 44 V80 H72 V44" {_s(c, w)}/>'
            f'<path d="M43 80 V60 H57 V80" {_s(c, w * 0.8)}/>')


def rotate(c, w):
    # Most of a circle ending in an arrowhead: the model turns under the finger.
    return (f'<path d="M50 20 A30 30 0 1 1 20.6 44" {_s(c, w)}/>'
            f'<path d="M21.4 33 L29.5 53.7 L9.2 49.7 Z" fill="{c}" stroke="{c}" stroke-width="{w * 0.4}" '
            'stroke-linejoin="round"/>')


def drag(c, w):
    # Four arrows out of the centre: the model moves every way.
    arms = ""
    for rot in (0, 90, 180, 270):
        arms += (f'<g transform="rotate({rot} 50 50)"><path d="M50 50 V15" {_s(c, w)}/>'
                 f'<path d="M39 26 L50 14 L61 26" {_s(c, w)}/></g>')
    return arms


def ruler(c, w):
    ticks = "".join(f'<path d="M{x} 58 V{48 if i % 2 == 0 else 52}" {_s(c, w * 0.6)}/>'
                    for i, x in enumerate(range(24, 80, 9)))
    return (f'<g transform="rotate(-35 50 50)"><rect x="12" y="38" width="76" height="24" rx="3" {_s(c, w * 0.8)}/>'
            f'{ticks}</g>')


def multi_ruler(c, w):
    # A chain of measured segments with their picked points.
    pts = [(16, 74), (38, 36), (62, 62), (84, 24)]
    d = "M" + " L".join(f"{x} {y}" for x, y in pts)
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="{w * 1.05}" fill="{c}"/>' for x, y in pts)
    return (f'<path d="{d}" {_s(c, w * 0.85)} stroke-dasharray="{w * 1.3} {w * 1.1}"/>{dots}')


def pin(c, w):
    return (f'<path d="M50 86 C40 70 24 56 24 40 A26 26 0 0 1 76 40 C76 56 60 70 50 86 Z" {_s(c, w)}/>'
            f'<circle cx="50" cy="40" r="9" fill="{c}"/>')


def compass(c, w, needle=RED):
    return (f'<circle cx="50" cy="50" r="35" {_s(c, w)}/>'
            f'<path d="M50 20 L60 50 L40 50 Z" fill="{needle}" stroke="{c}" stroke-width="{w * 0.35}" stroke-linejoin="round"/>'
            f'<path d="M50 80 L60 50 L40 50 Z" fill="{c}"/>'
            f'<circle cx="50" cy="50" r="4" fill="{c}"/>')


GLYPHS = {
    "koti": home,
    "kierto": rotate,
    "raahaus": drag,
    "mittaus": ruler,
    "monimittaus": multi_ruler,
    "paikannus": pin,
    "paikkomp": compass,
}


def tile(glyph, pressed):
    top, bottom = (ORANGE_TOP, ORANGE_BOTTOM) if pressed else (BLUE_TOP, BLUE_BOTTOM)
    body = (f'<defs>{gradient("g", top, bottom)}</defs>'
            '<rect x="3" y="5" width="94" height="94" rx="20" fill="#000" fill-opacity="0.28"/>'
            '<rect x="3" y="2" width="94" height="94" rx="20" fill="url(#g)" stroke="#fff" stroke-opacity="0.9" stroke-width="3"/>'
            f'<g transform="translate(10 8) scale(0.8)">{glyph(WHITE, 7.5)}</g>')
    return document(100, 100, body)


def badge(glyph):
    body = ('<circle cx="50" cy="52" r="46" fill="#000" fill-opacity="0.25"/>'
            f'<circle cx="50" cy="50" r="46" fill="#fff" fill-opacity="0.95" stroke="{BLUE_BOTTOM}" stroke-width="4"/>'
            f'<g transform="translate(17 17) scale(0.66)">{glyph(INK, 10)}</g>')
    return document(100, 100, body)


def images():
    """(resource name, svg, width, height) of every mode image."""
    out = []
    for name, glyph in GLYPHS.items():
        out.append((f"tekstuuri_{name}", tile(glyph, False), 256, 256))
        out.append((f"tekstuuri_{name}_or", tile(glyph, True), 256, 256))
        out.append((f"tekstuuri_{name}_ke", badge(glyph), 200, 200))
    return out
