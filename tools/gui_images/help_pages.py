"""The pictures of the help screen: the symbol legend of the ski editions in Finnish and in
English, and the credits of the geopark edition.

The legend shows the marker icons themselves (read from content/resources, so it always
matches the map) beside their meaning: slope difficulty colours, the kinds of places, and the
status colours. The credits name roles and teams, in both languages on one picture.
"""
import base64
import os

from svg import INK, document, gradient, text

RES = os.path.join("content", "resources")

LEGEND = {
    "fi": {
        "title": "Rinnesymbolit",
        "slopes": ("Rinteet", ["Helppo", "Keskivaikea", "Vaikea", "Erittäin vaikea"]),
        "places": ("Kohteet", ["Hissi", "Hissilinja", "Rinne", "Ravintola", "Webkamera", "Sääasema"]),
        "status": ("Tila", ["Avoinna", "Auki tänään, ei nyt", "Suljettu tilapäisesti", "Suljettu",
                            "Avautuu pian (vilkkuu)"]),
        "note": "Napauta symbolia: näet nimen, aukioloajat ja tilan.",
    },
    "en": {
        "title": "Symbols",
        "slopes": ("Slopes", ["Easy", "Intermediate", "Difficult", "Expert"]),
        "places": ("Places", ["Lift", "Lift line", "Slope", "Restaurant", "Webcam", "Weather station"]),
        "status": ("Status", ["Open", "Open today, not now", "Closed temporarily", "Closed", "Opening soon (blinks)"]),
        "note": "Tap a symbol to see its name, opening hours and status.",
    },
}

SLOPE_COLOURS = ["#28aa3c", "#2870dc", "#d72823", "#1a1a1a"]
PLACE_ICONS = ["vihrea", None, "vihrea_bl", "ravauki", "kamera", "saapallot_mitt/t100"]
STATUS_ICONS = ["vihrea", "vihrea0", "keltainen", "punainen", "vihrea_viiva"]


def icon(name, x, y, size):
    # On a patch of terrain colour, as the icon stands on the map.
    with open(os.path.join(RES, name + ".png"), "rb") as f:
        data = base64.b64encode(f.read()).decode()
    return (f'<rect x="{x - 2}" y="{y - 2}" width="{size + 4}" height="{size + 4}" rx="9" fill="#6f8f5a"/>'
            f'<image x="{x}" y="{y}" width="{size}" height="{size}" href="data:image/png;base64,{data}"/>')


def slope_symbol(colour, x, y, s):
    # A rounded square in the difficulty colour with a white run down it.
    return (f'<rect x="{x + 2}" y="{y + 2}" width="{s - 4}" height="{s - 4}" rx="8" fill="{colour}" stroke="#fff" '
            f'stroke-width="3"/><path d="M{x + 10} {y + 12} C{x + 26} {y + 18} {x + 14} {y + 30} {x + s - 10} {y + s - 10}" '
            f'fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round"/>')


def lift_line(x, y, s):
    return (f'<rect x="{x - 2}" y="{y - 2}" width="{s + 4}" height="{s + 4}" rx="9" fill="#6f8f5a"/>'
            f'<path d="M{x + 6} {y + s * 0.75} L{x + s - 6} {y + s * 0.25}" stroke="#28aa3c" stroke-width="7" '
            'stroke-linecap="round"/>')


def column(x, header, labels, symbols, width):
    out = text(x, 128, 26, header, fill=INK, anchor="start")
    out += f'<path d="M{x} 142 H{x + width}" stroke="#9aa7b1" stroke-width="2"/>'
    for i, (label, symbol) in enumerate(zip(labels, symbols)):
        y = 154 + i * 49
        out += symbol(x, y, 42)
        out += text(x + 56, y + 29, 21, label, fill="#222", weight="normal", anchor="start")
    return out


def legend(lang):
    t = LEGEND[lang]
    body = (f'<defs>{gradient("h", "#2c5f86", "#173a55")}</defs>'
            '<rect x="2" y="2" width="941" height="483" rx="22" fill="#fff" fill-opacity="0.97" stroke="#173a55" '
            'stroke-width="3"/>'
            '<path d="M2 24 A22 22 0 0 1 24 2 H921 A22 22 0 0 1 943 24 V74 H2 Z" fill="url(#h)"/>'
            + text(472, 52, 32, t["title"], fill="#fff"))
    body += column(34, t["slopes"][0], t["slopes"][1],
                   [lambda x, y, s, c=c: slope_symbol(c, x, y, s) for c in SLOPE_COLOURS], 240)
    body += column(310, t["places"][0], t["places"][1],
                   [(lambda x, y, s, n=n: icon(n, x, y, s)) if n else lift_line for n in PLACE_ICONS], 270)
    body += column(614, t["status"][0], t["status"][1],
                   [lambda x, y, s, n=n: icon(n, x, y, s) for n in STATUS_ICONS], 300)
    body += text(34, 470, 19, t["note"], fill="#445", weight="normal", anchor="start", extra='font-style="italic"')
    return document(945, 487, body)


CREDITS = [
    ("Sovellus / Application", ["maasto 3D", "Maasto-kehitystiimi / the maasto team"]),
    ("Maastomallit / Terrain models", ["Korkeusaineisto ja mallinnus: Geoparkin karttapaja",
                                       "Elevation data and modelling: the Geopark map workshop"]),
    ("Kohteet ja tekstit / Sites and texts", ["Geoparkin opastustiimi / the Geopark guide team"]),
    ("Kuvat / Pictures", ["Geoparkin kuva-arkisto / the Geopark picture archive"]),
]


def credits():
    body = (f'<defs>{gradient("p", "#3d7b4f", "#1e4a33")}</defs>'
            '<rect x="3" y="3" width="794" height="594" rx="26" fill="#fff" fill-opacity="0.97" stroke="#1e4a33" '
            'stroke-width="4"/>'
            '<path d="M3 29 A26 26 0 0 1 29 3 H771 A26 26 0 0 1 797 29 V110 H3 Z" fill="url(#p)"/>'
            + text(400, 70, 40, "Tekijät / Credits", fill="#fff"))
    y = 152
    for heading, lines in CREDITS:
        body += text(400, y, 25, heading, fill="#1e4a33")
        for line in lines:
            y += 31
            body += text(400, y, 20, line, fill="#222", weight="normal")
        y += 48
    body += (f'<path d="M120 {y - 22} H680" stroke="#c9a46a" stroke-width="4" stroke-linecap="round"/>'
             + text(400, y + 14, 21, "Tervetuloa Geoparkiin! / Welcome to the Geopark!", fill="#1e4a33",
                    weight="normal", extra='font-style="italic"'))
    return document(800, 600, body)


def images():
    return [
        ("mt_rinnesymbolitausta", legend("fi"), 1920, 990),
        ("mt_rinnesymbolitaustaEn", legend("en"), 1920, 990),
        ("mt_tekijatiedot", credits(), 1920, 1440),
    ]
