"""Sample pictures: the thumbnails of the geopark's sample places and the pictures of the
sample webcams that the sample server serves.

Each is a small landscape drawn from a seeded random ridge line, so the same picture comes
out every time: sky, far and near hills, and a subject for the place's category (a lake in the
forest, a cliff of rock layers, a red farmhouse, a lean-to with a fire, an information board).
The webcams look at a snowy fell with a ski run and a lift.
"""
import random

from svg import document, text

THUMB_W, THUMB_H = 440, 242
CAM_W, CAM_H = 480, 360
SKIES = [("#8ec5ec", "#e3f1fb"), ("#f2b880", "#fbe3c4"), ("#9fb3c8", "#dfe7ee")]


def ridge(rng, w, h, base, amp, steps=9):
    pts = [(i * w / steps, base - rng.uniform(0, amp)) for i in range(steps + 1)]
    d = f"M0 {h} L{pts[0][0]} {pts[0][1]:.1f}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d += f" Q{x0 + (x1 - x0) / 2:.1f} {min(y0, y1) - amp * 0.15:.1f} {x1:.1f} {y1:.1f}"
    return d + f" L{w} {h} Z"


def spruce(x, y, s, colour="#24502c"):
    return (f'<path d="M{x} {y - 3 * s} L{x + s} {y} L{x - s} {y} Z M{x} {y - 4 * s} L{x + 0.75 * s} {y - 1.6 * s} '
            f'L{x - 0.75 * s} {y - 1.6 * s} Z" fill="{colour}"/>')


def sky_and_hills(rng, w, h, sky, snow=False):
    top, bottom = sky
    far, near = ("#cbd7e2", "#e9eff4") if snow else ("#7d97a8", "#4f7a4a")
    return (f'<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#s)"/>'
            f'<path d="{ridge(rng, w, h, h * 0.5, h * 0.22)}" fill="{far}"/>'
            f'<path d="{ridge(rng, w, h, h * 0.66, h * 0.14)}" fill="{near}"/>')


def subject(kind, rng, w, h):
    g = h * 0.7
    out = f'<rect x="0" y="{g}" width="{w}" height="{h - g}" fill="#5d8a45"/>'
    if kind == "luonto":
        out += f'<ellipse cx="{w * 0.55}" cy="{g + 30}" rx="{w * 0.35}" ry="26" fill="#4a86b8"/>'
        out += f'<ellipse cx="{w * 0.5}" cy="{g + 24}" rx="{w * 0.2}" ry="6" fill="#b9d7ee" fill-opacity="0.6"/>'
    elif kind == "geologia":
        # A rock outcrop with its layers tilted, and a boulder left by the ice.
        x = w * rng.uniform(0.3, 0.4)
        rock = (f"M{x} {g + 12} L{x + 14} {g - 70} Q{x + 40} {g - 104} {x + 90} {g - 96} "
                f"L{x + 150} {g - 84} Q{x + 180} {g - 60} {x + 196} {g + 12} Z")
        out += f'<clipPath id="r"><path d="{rock}"/></clipPath><path d="{rock}" fill="#8c6a48"/><g clip-path="url(#r)">'
        for i, c in enumerate(["#c9a46a", "#9b7448", "#b89162", "#6d4a2c", "#a98253"]):
            y = g - 100 + i * 24
            out += f'<path d="M{x - 10} {y + 14} L{x + 210} {y - 16} L{x + 210} {y + 2} L{x - 10} {y + 32} Z" fill="{c}"/>'
        out += (f'</g><path d="{rock}" fill="none" stroke="#4a3420" stroke-width="3"/>'
                f'<ellipse cx="{x - 40}" cy="{g + 18}" rx="28" ry="18" fill="#8a8f94"/>'
                f'<ellipse cx="{x - 46}" cy="{g + 12}" rx="12" ry="6" fill="#a9aeb3"/>')
    elif kind == "kulttuuri":
        x, y = w * rng.uniform(0.36, 0.48), g - 40
        out += (f'<rect x="{x}" y="{y}" width="110" height="62" fill="#a8322b"/>'
                f'<path d="M{x - 10} {y + 2} L{x + 55} {y - 38} L{x + 120} {y + 2} Z" fill="#4a4a4a"/>'
                f'<rect x="{x + 14}" y="{y + 16}" width="20" height="18" fill="#fff"/>'
                f'<rect x="{x + 76}" y="{y + 16}" width="20" height="18" fill="#fff"/>'
                f'<rect x="{x + 46}" y="{y + 28}" width="18" height="34" fill="#f2e6c8"/>'
                f'<rect x="{x}" y="{y}" width="6" height="62" fill="#fff"/><rect x="{x + 104}" y="{y}" width="6" '
                'height="62" fill="#fff"/>')
    elif kind == "palvelut":
        x, y = w * rng.uniform(0.3, 0.42), g + 14
        out += (f'<path d="M{x} {y} L{x + 60} {y - 70} L{x + 130} {y} Z" fill="#7a5230"/>'
                f'<path d="M{x + 30} {y} L{x + 60} {y - 36} L{x + 96} {y} Z" fill="#3b2616"/>'
                f'<path d="M{x + 150} {y + 4} q8 -30 16 0 Z" fill="#f28c1e"/>'
                f'<path d="M{x + 158} {y - 26} c-10 -20 14 -26 4 -50" fill="none" stroke="#ddd" stroke-width="5" '
                'stroke-opacity="0.7" stroke-linecap="round"/>')
    else:  # information point
        x, y = w * rng.uniform(0.38, 0.5), g - 60
        out += (f'<rect x="{x + 8}" y="{y + 40}" width="8" height="50" fill="#6b4a2c"/>'
                f'<rect x="{x + 104}" y="{y + 40}" width="8" height="50" fill="#6b4a2c"/>'
                f'<rect x="{x}" y="{y}" width="120" height="62" rx="6" fill="#1f5a93" stroke="#6b4a2c" stroke-width="5"/>'
                + text(x + 60, y + 48, 44, "i", fill="#fff", family="DejaVu Serif"))
    for _ in range(7):
        x = rng.uniform(0, w)
        if kind != "luonto" and w * 0.2 < x < w * 0.85:
            continue
        out += spruce(x, g + rng.uniform(4, 16), rng.uniform(9, 15))
    return out


def thumbnail(kind, variant):
    rng = random.Random(f"{kind}{variant}")
    body = sky_and_hills(rng, THUMB_W, THUMB_H, SKIES[variant - 1]) + subject(kind, rng, THUMB_W, THUMB_H)
    return document(THUMB_W, THUMB_H, body)


def webcam(n):
    rng = random.Random(f"kamera{n}")
    w, h = CAM_W, CAM_H
    body = sky_and_hills(rng, w, h, SKIES[(n - 1) % 3], snow=True)
    g = h * 0.62
    body += (f'<path d="M0 {h} L0 {g} Q{w * 0.5} {g - 50} {w} {g + 10} L{w} {h} Z" fill="#f4f7fa"/>'
             f'<path d="M{w * 0.35} {h} Q{w * 0.5} {g + 20} {w * 0.62} {g - 22} L{w * 0.7} {g - 20} '
             f'Q{w * 0.62} {g + 40} {w * 0.6} {h} Z" fill="#ffffff" stroke="#b9c6d1" stroke-width="3"/>')
    x0, y0, x1, y1 = w * 0.12, h * 0.95, w * 0.85, g - 30
    body += f'<path d="M{x0} {y0 - 60} L{x1} {y1 - 40}" stroke="#333" stroke-width="2"/>'
    for t in (0.1, 0.4, 0.7, 0.95):
        px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        cable = y0 - 60 + (y1 - 40 - y0 + 60) * t
        body += f'<path d="M{px} {py} V{cable - 2}" stroke="#555" stroke-width="{5 - 3 * t}"/>'
        body += f'<path d="M{px - 8 + 4 * t} {cable} H{px + 8 - 4 * t}" stroke="#555" stroke-width="3"/>'
    for _ in range(14):
        x = rng.uniform(0, w)
        if w * 0.3 < x < w * 0.75:
            continue
        body += spruce(x, rng.uniform(g + 10, h - 10), rng.uniform(8, 16), "#2e4e33")
    body += (f'<rect x="8" y="8" width="150" height="30" rx="4" fill="#000" fill-opacity="0.45"/>'
             + text(16, 30, 18, f"Kamera {n}", fill="#fff", anchor="start"))
    return document(w, h, body)


KINDS = ["luonto", "geologia", "kulttuuri", "palvelut", "infopiste"]


def images():
    out = []
    for kind in KINDS:
        for variant in (1, 2, 3):
            out.append((f"pienoiskuvat/{kind}{variant}", thumbnail(kind, variant), THUMB_W, THUMB_H))
    return out


def server_images():
    """The webcam pictures, relative to the sample server's folder."""
    out = []
    for n in range(1, 5):
        # The popup shows the small picture with its longer side 200/k: 550 pixels at 640 dpi.
        out.append((f"webcams/selko/kamera{n}_pieni", webcam(n), 560, 420))
        out.append((f"webcams/selko/kamera{n}", webcam(n), 800, 600))
    return out
