#!/usr/bin/env python3
"""Draws every image of the on-screen interface into content/resources, and the sample
webcam pictures into content/server (run from the repository root).

The drawings are SVG, written by the modules beside this one and rendered with rsvg-convert
(Debian package librsvg2-bin) at the size the densest phone screens need. The PNGs are
committed, so building and running need neither this script nor librsvg; run it again after
changing a drawing (after tools/icons/make_icons.py, whose marker icons the symbol legends
show). Options: --only PREFIX draws only the images whose names start with it,
--svg DIR keeps the SVG texts there for inspection.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import mode_icons  # noqa: E402
import top_bar  # noqa: E402
import logos  # noqa: E402
import backgrounds  # noqa: E402
import geopark_menus  # noqa: E402
import category_bar  # noqa: E402
import help_pages  # noqa: E402
import landscapes  # noqa: E402
import place_search  # noqa: E402
from svg import rasterise  # noqa: E402

OUT = os.path.join("content", "resources")
SERVER = os.path.join("content", "server")
GROUPS = [mode_icons, top_bar, logos, backgrounds, geopark_menus, category_bar, help_pages, landscapes, place_search]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--svg", default=None)
    args = ap.parse_args()
    jobs = [(OUT, image) for group in GROUPS for image in group.images()]
    jobs += [(SERVER, image) for image in landscapes.server_images()]
    count = 0
    for folder, (name, svg, w, h) in jobs:
        if name.startswith(args.only):
            rasterise(svg, os.path.join(folder, name + ".png"), w, h, args.svg)
            count += 1
    print(f"{count} images written to {OUT} and {SERVER}")


if __name__ == "__main__":
    main()
