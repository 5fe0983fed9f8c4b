"""The geopark's model menu in both orientations with the highlight of each sub-area, and the
geopark button with the badge of each sub-area.

The menu's thirds are pressed in the order Virvajoki, Ruvaska, Selus: left to right in the
portrait strip, top to bottom in the landscape column. A highlight is drawn over the menu and
covers its own third only. The geopark button shows the whole area with the three sub-areas
where they lie (north up); a badge marks the shown one over the same rectangle.
"""
from svg import WHITE, document, gradient, text

AREAS = ["Virvajoki", "Ruvaska", "Selus"]
ORANGE = "#f28c1e"

# Placement of the sub-areas in the whole model: centre x (east), z (north), half sizes.
MODEL_HALF = (2399, 2102)
SUB = {"Virvajoki": (-1200, 800, 450, 350), "Ruvaska": (700, -600, 400, 400), "Selus": (1500, 1250, 350, 300)}


def hills(x, y, s):
    # A small two-hill glyph: each third of the menu is a terrain model.
    return (f'<g transform="translate({x} {y}) scale({s})">'
            '<path d="M0 40 L22 12 L34 24 L46 6 L72 40 Z" fill="#e9f1e4"/>'
            '<path d="M0 40 C16 30 28 28 40 34 C52 28 62 30 72 40 Z" fill="#7fb069"/></g>')


def menu_cell(x, y, w, h, name, font, glyph_scale, stacked, fill="url(#c)"):
    cell = (f'<rect x="{x + 6}" y="{y + 6}" width="{w - 12}" height="{h - 12}" rx="18" fill="{fill}" '
            'stroke="#fff" stroke-opacity="0.85" stroke-width="4"/>')
    if stacked:
        cell += hills(x + w / 2 - 36 * glyph_scale, y + 18, glyph_scale)
        cell += text(x + w / 2, y + h - 30, font, name, fill=WHITE)
    else:
        left = x + 20 + 72 * glyph_scale
        cell += hills(x + 20, y + h / 2 - 22 * glyph_scale, glyph_scale)
        cell += text((left + x + w - 8) / 2, y + h / 2 + font * 0.36, font, name, fill=WHITE)
    return cell


def cells(portrait):
    """(x, y, w, h, name, font, glyph scale, stacked) of each third."""
    if portrait:
        return [(i * 350, 0, 350, 180, name, 44, 0.8, False) for i, name in enumerate(AREAS)]
    return [(0, i * 160, 400, 160, name, 52, 0.9, True) for i, name in enumerate(AREAS)]


def size(portrait):
    return (1050, 180) if portrait else (400, 480)


def menu(portrait):
    body = f'<defs>{gradient("c", "#3d7b4f", "#1e4a33")}</defs>'
    body += "".join(menu_cell(*c) for c in cells(portrait))
    return document(*size(portrait), body)


def highlight(portrait, index):
    # The chosen third turns orange, as a pressed button does; the rest stays see-through.
    body = f'<defs>{gradient("o", "#f7a440", "#e06f12")}</defs>' + menu_cell(*cells(portrait)[index], fill="url(#o)")
    return document(*size(portrait), body)


def to_map(x, z, box):
    bx, by, bw, bh = box
    return bx + (x + MODEL_HALF[0]) / (2 * MODEL_HALF[0]) * bw, by + (MODEL_HALF[1] - z) / (2 * MODEL_HALF[1]) * bh


def area_rect(name, box, grow=0):
    x, z, hx, hz = SUB[name]
    x0, y0 = to_map(x - hx, z + hz, box)
    x1, y1 = to_map(x + hx, z - hz, box)
    return x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow


MAP_BOX = (70, 60, 400, 350)


def geopark_button():
    bx, by, bw, bh = MAP_BOX
    body = (f'<defs>{gradient("p", "#3d7b4f", "#1e4a33")}</defs>'
            '<rect x="8" y="16" width="851" height="457" rx="48" fill="#000" fill-opacity="0.3"/>'
            '<rect x="8" y="8" width="851" height="457" rx="48" fill="url(#p)" stroke="#fff" stroke-width="10"/>'
            # The lower edge peeks out under the screen's top while the settings bar is closed.
            '<rect x="60" y="420" width="747" height="22" rx="11" fill="#c9a46a"/>'
            f'<rect x="{bx}" y="{by}" width="{bw}" height="{bh}" rx="30" fill="#dfe9d6"/>'
            f'<path d="M{bx + 20} {by + bh - 60} C{bx + 120} {by + bh - 140} {bx + 220} {by + bh - 40} {bx + bw - 20} '
            f'{by + bh - 120} V{by + bh - 20} H{bx + 20} Z" fill="#b9d1a6"/>')
    for name in AREAS:
        x, y, w, h = area_rect(name, MAP_BOX)
        body += f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8" fill="#5d8f4d" stroke="#fff" stroke-width="5"/>'
    body += (text(655, 230, 104, "Geo", fill=WHITE) + text(655, 345, 104, "park", fill=WHITE))
    return document(867, 481, body)


def badge(name):
    x, y, w, h = area_rect(name, MAP_BOX, grow=6)
    body = (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="{ORANGE}" stroke="#fff" stroke-width="6"/>'
            '<rect x="500" y="376" width="310" height="64" rx="32" fill="#f28c1e" stroke="#fff" stroke-width="5"/>'
            + text(655, 422, 40, name, fill=WHITE))
    return document(867, 481, body)


def images():
    out = [("tekstuuri_mallivalikko", menu(True), 1050, 180),
           ("tekstuuri_mallivalikko_pysty", menu(False), 400, 480),
           ("tekstuuri_geopark", geopark_button(), 867, 481)]
    for i, key in enumerate(["virvajoki", "ruvaska", "selussaari"]):
        out.append((f"tekstuuri_{key}mallipainike", highlight(True, i), 1050, 180))
        out.append((f"tekstuuri_{key}mallipainike_pysty", highlight(False, i), 400, 480))
    for name, key in zip(AREAS, ["virvaj", "ruvaska", "selus"]):
        out.append((f"tekstuuri_{key}_orv", badge(name), 867, 481))
    return out
