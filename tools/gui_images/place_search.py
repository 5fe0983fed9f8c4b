"""The place search's button (a magnifier on the top bar's blue disc) and its clear cross."""
from svg import RED, WHITE, document
from top_bar import disc


def magnifier():
    return disc(f'<g fill="none" stroke="{WHITE}" stroke-linecap="round">'
                '<circle cx="44" cy="44" r="17" stroke-width="8"/>'
                '<path d="M57 57 L72 72" stroke-width="11"/></g>')


def cross():
    body = ('<circle cx="50" cy="52" r="40" fill="#000" fill-opacity="0.28"/>'
            f'<circle cx="50" cy="50" r="39" fill="{RED}" stroke="#fff" stroke-width="5"/>'
            f'<path d="M34 34 L66 66 M66 34 L34 66" stroke="{WHITE}" stroke-width="10" stroke-linecap="round"/>')
    return document(100, 100, body)


def images():
    return [
        ("tekstuuri_paikkahaku", magnifier(), 256, 256),
        ("tekstuuri_paikkahakuruksi", cross(), 128, 128),
    ]
