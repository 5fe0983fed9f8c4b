"""The crosshair and the small buttons of the top bar: help, markers on and off, settings, flags.

The crosshair has to read over snow and over dark forest alike, so its white strokes carry a
dark outline. The round top-bar buttons share the blue of the bottom bar.
"""
from svg import (BLUE_BOTTOM, BLUE_TOP, GREEN, RED, WHITE, YELLOW, document, gradient, text)

ORANGE = "#f28c1e"


def crosshair(colour, blocked=False):
    arms = ""
    for rot in (0, 90, 180, 270):
        arms += f'<path transform="rotate({rot} 50 50)" d="M50 6 V36"/>'
    ring = '<circle cx="50" cy="50" r="22" fill="none"/>'
    centre = '<circle cx="50" cy="50" r="2.6"/>'
    bar = '<path d="M35 65 L65 35"/>' if blocked else ""
    shapes = arms + ring + bar
    body = (f'<g stroke="#000" stroke-opacity="0.55" stroke-width="9" stroke-linecap="round" fill="none">{shapes}</g>'
            f'<circle cx="50" cy="50" r="5" fill="#000" fill-opacity="0.55"/>'
            f'<g stroke="{colour}" stroke-width="4.5" stroke-linecap="round" fill="none">{shapes}</g>'
            f'<g fill="{colour}">{centre}</g>')
    return document(100, 100, body)


def disc(inner):
    body = (f'<defs>{gradient("g", BLUE_TOP, BLUE_BOTTOM)}</defs>'
            '<circle cx="50" cy="52" r="46" fill="#000" fill-opacity="0.28"/>'
            '<circle cx="50" cy="50" r="45" fill="url(#g)" stroke="#fff" stroke-opacity="0.9" stroke-width="3.5"/>'
            + inner)
    return document(100, 100, body)


def help_mark():
    return disc(text(50, 70, 58, "?", fill=WHITE))


def gear():
    teeth = "".join(f'<rect x="43" y="14" width="14" height="16" rx="3" transform="rotate({a} 50 50)"/>'
                    for a in range(0, 360, 45))
    return disc(f'<g fill="{WHITE}">{teeth}<circle cx="50" cy="50" r="24"/></g>'
                f'<circle cx="50" cy="50" r="9.5" fill="{BLUE_BOTTOM}"/>')


def up_arrow():
    return disc(f'<path d="M29 58 L50 36 L71 58" fill="none" stroke="{WHITE}" stroke-width="10" '
                'stroke-linecap="round" stroke-linejoin="round"/>')


def markers(on):
    # Three status balls with a lift line between two of them; off: greyed and struck through.
    cols = (GREEN, YELLOW, RED) if on else ("#9aa4ab",) * 3
    line = "#ffffff" if on else "#c5cbd0"
    body = (f'<path d="M28 66 L72 32" stroke="{line}" stroke-width="5" stroke-linecap="round"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="12" fill="{c}" stroke="#fff" stroke-width="3.5"/>'
                      for (x, y), c in zip(((28, 66), (72, 32), (64, 72)), cols)))
    if not on:
        body += ('<path d="M22 22 L78 78" stroke="#fff" stroke-width="11" stroke-linecap="round"/>'
                 f'<path d="M22 22 L78 78" stroke="{RED}" stroke-width="6" stroke-linecap="round"/>')
    return disc(body)


def flag_fi():
    # Proportions 18:11 with the cross at 5-3-10 across and 4-3-4 down, drawn in a 180 x 110 field.
    body = ('<clipPath id="c"><rect x="2" y="2" width="176" height="106" rx="8"/></clipPath>'
            '<g clip-path="url(#c)"><rect width="180" height="110" fill="#fff"/>'
            '<rect x="50" y="0" width="30" height="110" fill="#1a4fa0"/>'
            '<rect x="0" y="40" width="180" height="30" fill="#1a4fa0"/></g>'
            '<rect x="2" y="2" width="176" height="106" rx="8" fill="none" stroke="#4d5a66" stroke-width="3"/>')
    return document(180, 110, body)


def flag_en():
    # A plain union-style flag in the same field as the Finnish one.
    body = ('<clipPath id="c"><rect x="2" y="2" width="176" height="106" rx="8"/></clipPath>'
            '<g clip-path="url(#c)"><rect width="180" height="110" fill="#1f3f8a"/>'
            '<path d="M0 0 L180 110 M180 0 L0 110" stroke="#fff" stroke-width="22"/>'
            '<path d="M0 0 L180 110 M180 0 L0 110" stroke="#c8102e" stroke-width="7"/>'
            '<path d="M90 0 V110 M0 55 H180" stroke="#fff" stroke-width="34"/>'
            '<path d="M90 0 V110 M0 55 H180" stroke="#c8102e" stroke-width="20"/></g>'
            '<rect x="2" y="2" width="176" height="106" rx="8" fill="none" stroke="#4d5a66" stroke-width="3"/>')
    return document(180, 110, body)


def images():
    return [
        ("tekstuuri_hiusristikko", crosshair(WHITE), 192, 192),
        ("tekstuuri_hiusristikko_or", crosshair(ORANGE), 192, 192),
        ("tekstuuri_hiusristikkoTormays", crosshair(RED, blocked=True), 192, 192),
        ("tekstuuri_ohje", help_mark(), 192, 192),
        ("tekstuuri_asetukset", gear(), 192, 192),
        ("tekstuuri_asetuksetYlanuoli", up_arrow(), 192, 192),
        ("tekstuuri_symbgrafOn", markers(True), 128, 128),
        ("tekstuuri_symbgrafOff", markers(False), 128, 128),
        ("tekstuuri_kielivalinta_fi", flag_fi(), 216, 132),
        ("tekstuuri_kielivalinta_en", flag_en(), 216, 132),
    ]
