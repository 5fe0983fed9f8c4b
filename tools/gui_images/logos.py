"""The logo of each edition and the product logo.

The editions' marks are our own: a plate in the edition's colour with a small landscape emblem
and the edition's name. The ski logos are 0.772 times as high as wide, the geopark's 1.675;
the product logo fills the 0.5 x 0.13 strip above the edition logo. An edition finds its logo
under its own folder ("Vaaro/tekstuuri_logo"); the scene names it for the controller.
"""
from svg import FONT, document, gradient, text

SKI_W, SKI_H = 1000, 772
GEO_W, GEO_H = 600, 1005


def plate(w, h, top, bottom, r=70):
    return (f'<defs>{gradient("p", top, bottom)}</defs>'
            f'<rect x="10" y="18" width="{w - 20}" height="{h - 24}" rx="{r}" fill="#000" fill-opacity="0.3"/>'
            f'<rect x="10" y="8" width="{w - 20}" height="{h - 24}" rx="{r}" fill="url(#p)" '
            'stroke="#fff" stroke-width="12"/>')


def vaaro_emblem():
    # Two forested hills under a low sun.
    return ('<circle cx="640" cy="190" r="80" fill="#ffd25a"/>'
            '<path d="M150 420 C260 250 380 200 480 250 C560 190 700 170 850 420 Z" fill="#e9f1f6"/>'
            '<path d="M150 420 C260 300 360 270 470 330 C560 280 700 280 850 420 Z" fill="#3f8a4c"/>'
            '<path d="M330 250 l22 40 l-44 0 Z M400 236 l22 40 l-44 0 Z M560 226 l22 40 l-44 0 Z" fill="#2f6e3b"/>')


def kupura_emblem():
    # A round snowy dome with a ski track winding down it.
    return ('<path d="M130 430 C260 140 740 140 870 430 Z" fill="#f4f8fb"/>'
            '<path d="M515 240 C420 275 620 270 480 330 C360 380 560 400 470 430" fill="none" '
            'stroke="#c42b34" stroke-width="18" stroke-linecap="round"/>'
            '<path d="M130 430 C230 360 300 350 380 390 C460 340 560 350 620 400 C700 350 800 370 870 430 Z" '
            'fill="#2b6a46"/>')


def selko_emblem():
    # A bare fell over a lake's horizon.
    return ('<path d="M120 360 L380 150 L480 230 L560 170 L880 360 Z" fill="#eef4f7"/>'
            '<path d="M380 150 L440 200 L410 215 L380 190 L350 214 L320 200 Z" fill="#ffffff"/>'
            '<path d="M120 360 C250 330 330 300 430 330 C560 290 700 300 880 360 Z" fill="#5b8c60"/>'
            '<rect x="120" y="362" width="760" height="26" rx="13" fill="#7fd0e0"/>'
            '<rect x="220" y="398" width="560" height="16" rx="8" fill="#7fd0e0" fill-opacity="0.7"/>')


def geopark_emblem():
    # Rock strata in a hexagon: the land's layers, read from the ground up.
    hexagon = "M300 90 L470 190 L470 390 L300 490 L130 390 L130 190 Z"
    return ('<clipPath id="h"><path d="' + hexagon + '"/></clipPath>'
            '<g clip-path="url(#h)">'
            '<rect x="100" y="80" width="400" height="420" fill="#e8f0e4"/>'
            '<path d="M100 260 C200 230 300 290 500 240 V500 H100 Z" fill="#c9a46a"/>'
            '<path d="M100 320 C220 290 320 350 500 300 V500 H100 Z" fill="#a0703f"/>'
            '<path d="M100 380 C200 360 340 410 500 360 V500 H100 Z" fill="#6d4a2c"/>'
            '<path d="M100 440 C220 420 320 460 500 420 V500 H100 Z" fill="#45331f"/>'
            '<path d="M180 250 l30 -70 l30 70 Z M250 240 l26 -60 l26 60 Z" fill="#2f6e3b"/></g>'
            f'<path d="{hexagon}" fill="none" stroke="#fff" stroke-width="14" stroke-linejoin="round"/>')


def ski_logo(name, top, bottom, emblem):
    body = (plate(SKI_W, SKI_H, top, bottom) + emblem +
            text(SKI_W / 2, 650, 190, name, fill="#fff", family=FONT,
                 extra='letter-spacing="6" stroke="#000" stroke-opacity="0.15" stroke-width="4"'))
    return document(SKI_W, SKI_H, body)


def geopark_logo():
    body = (plate(GEO_W, GEO_H, "#3d7b4f", "#1e4a33", r=60) +
            f'<g transform="translate(-60 20) scale(1.2)">{geopark_emblem()}</g>' +
            text(GEO_W / 2, 840, 112, "Geopark", fill="#fff") +
            '<rect x="130" y="890" width="340" height="12" rx="6" fill="#c9a46a"/>')
    return document(GEO_W, GEO_H, body)


def product_logo():
    # "maasto 3D" on a dark pill: it stands over the terrain without a box of its own.
    w, h = 1000, 260
    body = (f'<rect x="8" y="16" width="{w - 16}" height="{h - 24}" rx="{(h - 24) / 2}" fill="#000" fill-opacity="0.3"/>'
            f'<rect x="8" y="8" width="{w - 16}" height="{h - 24}" rx="{(h - 24) / 2}" fill="#173a55" '
            'fill-opacity="0.92" stroke="#fff" stroke-width="8"/>' +
            text(690, 180, 150, "maasto", fill="#fff", anchor="end", extra='letter-spacing="-4"') +
            f'<rect x="720" y="42" width="220" height="164" rx="34" fill="#f28c1e"/>' +
            text(830, 182, 140, "3D", fill="#fff", extra='letter-spacing="-4"'))
    return document(w, h, body)


def images():
    return [
        ("Vaaro/tekstuuri_logo", ski_logo("Vaaro", "#2f6f9f", "#18466b", vaaro_emblem()), 640, 494),
        ("Kupura/tekstuuri_logo", ski_logo("Kupura", "#c7423f", "#8c1f25", kupura_emblem()), 640, 494),
        ("Selko/tekstuuri_logo", ski_logo("Selko", "#1f8a92", "#0f5660", selko_emblem()), 640, 494),
        ("Geopark/tekstuuri_logo", geopark_logo(), 320, 536),
        ("tekstuuri_rinnora3D", product_logo(), 820, 213),
    ]
