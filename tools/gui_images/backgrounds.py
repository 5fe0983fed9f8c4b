"""Backgrounds of boxes, buttons and labels.

The GUI stretches a background over the whole box, whatever its shape, so these carry no
border or corner that stretching would distort: flat or gently graded fills, and soft-edged
ovals behind the temperature label and the help button.
"""
from svg import document


def fill(top, bottom, opacity_top, opacity_bottom=None):
    ob = opacity_top if opacity_bottom is None else opacity_bottom
    body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}" stop-opacity="{opacity_top}"/>'
            f'<stop offset="1" stop-color="{bottom}" stop-opacity="{ob}"/></linearGradient></defs>'
            '<rect width="64" height="64" fill="url(#g)"/>')
    return document(64, 64, body)


def soft_oval(colour, opacity):
    body = ('<defs><radialGradient id="r" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="{opacity}"/>'
            f'<stop offset="0.6" stop-color="{colour}" stop-opacity="{opacity * 0.83}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>'
            '<rect width="128" height="64" fill="url(#r)"/>')
    return document(128, 64, body)


def images():
    return [
        # Result boxes and labels under the buttons: black, red and blue texts on it.
        ("mt_boxtausta", fill("#fbfbf8", "#eeeeea", 0.9), 64, 64),
        ("mt_buttontausta", fill("#ffffff", "#bfc9d2", 0.96), 64, 64),
        # Behind the help button, whose box is tall in some editions and wide in others.
        ("mt_kielitausta", soft_oval("#173a55", 0.6), 128, 64),
        ("mt_tausta", fill("#ffffff", "#f1f3f4", 0.95), 64, 64),
        ("mt_tyhja", document(4, 4, ""), 4, 4),
        ("mt_blur", soft_oval("#fff", 0.9), 128, 64),
        ("boxtausta", fill("#ffffff", "#f0f2f3", 0.93), 64, 64),
        ("tienimitausta", fill("#fff8d2", "#f6e7a6", 0.95), 64, 64),
    ]
