"""Small helpers shared by the GUI image drawings: an SVG document and its rasterisation.

Every drawing is an SVG text in a view box of its own units; rsvg-convert renders it at the
pixel size the largest supported screen density needs. Texts use the bundled DejaVu fonts so
that the images come out the same on every Debian machine.
"""
import os
import subprocess
import tempfile
import struct
import zlib

FONT = "DejaVu Sans"

# The interface's colours: a deep blue for controls, orange for a pressed control, the status colours.
BLUE_TOP, BLUE_BOTTOM = "#2c5f86", "#173a55"
ORANGE_TOP, ORANGE_BOTTOM = "#f7a440", "#e06f12"
INK = "#163247"
WHITE = "#ffffff"
GREEN, YELLOW, RED = "#28aa3c", "#f5c81e", "#d72823"


def document(width, height, body, view=None):
    """An SVG document of width x height units (the view box) holding body."""
    vw, vh = view or (width, height)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {vw} {vh}">\n{body}\n</svg>\n')


def gradient(ident, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{ident}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def text(x, y, size, content, fill=INK, weight="bold", anchor="middle", family=FONT, extra=""):
    content = content.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}" {extra}>{content}</text>')


def _recompress(path):
    """Compresses a PNG's pixel data again at the best zlib level, keeping cairo's row filters.

    cairo writes fast, lightly compressed files; the repository keeps them small instead.
    """
    with open(path, "rb") as f:
        data = f.read()
    pos, chunks, idat = 8, [], b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IDAT":
            idat += body
        elif kind in (b"IHDR", b"IEND", b"PLTE", b"tRNS"):
            chunks.append((kind, body))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = zlib.decompress(idat)
    out = bytearray(b"\x89PNG\r\n\x1a\n")
    for kind, body in chunks:
        if kind == b"IEND":
            out += chunk(b"IDAT", zlib.compress(raw, 9))
        out += chunk(kind, body)
    with open(path, "wb") as f:
        f.write(out)


def rasterise(svg, path, width, height, keep_svg_dir=None):
    """Renders svg to a PNG of width x height pixels at path."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg)
        src = f.name
    try:
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", path, src],
                       check=True)
    finally:
        if keep_svg_dir:
            os.makedirs(keep_svg_dir, exist_ok=True)
            os.replace(src, os.path.join(keep_svg_dir, os.path.basename(path)[:-4] + ".svg"))
        else:
            os.unlink(src)
    _recompress(path)
