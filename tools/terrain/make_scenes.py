#!/usr/bin/env python3
"""Writes content/scenes/<Edition>.json: the map scene of each edition.

The map root "Vaarorinne" (tag = edition key) sits under the pivot "rinnora_isanta"; the
terrain meshes come from content/terrain (maasto-terrain). The camera looks at the pivot
from kameraetaisyysalussa units, tilted by the edition's start tilt, and the root is scaled
so that the model fills a portrait screen. Run from the repository root.
"""
import json
import math
import os

START_DISTANCE = 1750.8  # world units, camera to pivot in the start pose
VISIBLE_WIDTH = 2 * START_DISTANCE * math.tan(math.radians(30)) * 1080 / 1920
MARKERS = 300            # marker and lift-line slots: every edition's data with room to spare
WIND_ARROWS = 8
ICON_PIXELS_PER_UNIT = 300  # marker icons are drawn at 192 pixels for 0.64 units (tools/icons)
ICON_UNITS = 192 / ICON_PIXELS_PER_UNIT

# key: (model name, heightmap, center_e, center_n, ero_e, ero_n, height in model units,
#       tilt, root heading, measurement lines, colour)
EDITIONS = {
    "Vaaro": ("Vaaromalli", "vaaro", 15, 3, 820, 970, 500 / 1.9358491, 45, 143.56, 30, [0.92, 0.94, 0.97]),
    "Kupura": ("Kupuramalli", "kupura", 0, -3, 1797, 1875, 380 / 1.5031315, 45, 117, 21, [0.92, 0.94, 0.97]),
    "Selko": ("Selkomalli", "selko", -2, 0, 4805.5, 3559.5, 753.921, 45, 226, 30, [0.92, 0.94, 0.97]),
    "Geopark": ("Orvanto", "geopark", -3, 4, 2399, 2102, 150 / 3.0666666, 40, 0, 60, [0.47, 0.6, 0.36]),
}

# Geopark sub-areas: name, heightmap, centre x, z, half x, z, parts (must match maasto-terrain).
SUB_AREAS = [
    ("Virvajoki", "virvajoki", -1200, 800, 450, 350, 2),
    ("Ruvaska", "ruvaska", 700, -600, 400, 400, 3),
    ("Selus", "selus", 1500, 1250, 350, 300, 3),
]
SUB_LIFT = 2.0  # model units above the overview, so the detailed mesh wins the depth test

# Toward the sun in the start view's world space: high from the upper left of the screen and a
# little from behind the model, so slopes facing the viewer stand out in soft light.
SUN_IN_START_VIEW = (0.45, 0.62, -0.64)
# The ski resorts' horizon and distance haze: a pale winter sky, into which the far side of the
# model fades.
WINTER_HAZE = [0.70, 0.79, 0.89]
WINTER_HAZE_DEPTH = 1.3  # terrain radii beyond the centre to full haze


# The geopark's place and road tables: the loader's resources and the rows the controller
# holds for them (every packaged table must fit; the fine road grid is 907 x 1086 cells).
TABLE_LOADER = {"type": "tekstilataus",
                "m_paikatn": "PaikatN", "m_paikate": "PaikatE", "m_paikatnimi": "PaikatNimi",
                "m_paikatmittakaava": "PaikatMittakaava", "m_paikatkorkeus": "PaikatKorkeus",
                "m_paikattyyppi": "PaikatTyyppi", "m_koordruud50": "Koordruud50",
                "m_uloimmatkoordinaatit": "Uloimmatkoordinaatit", "m_tienimet": "tienimet",
                "m_tiealku": "tiealku", "m_tiekoordN": "tiekoordN", "m_tiekoordE": "tiekoordE",
                "m_tiekoordTieInd": "tiekoordTieInd", "m_tiekoordTieSisJarj": "tiekoordTieSisJarj",
                "m_tieKoordruud50": "tiekoordruud50", "m_tieUloimmatkoordinaatit": "tieuloimmatkoordinaatit",
                "m_tieruudut": "tieruudut"}
TABLE_LENGTHS = {"PaikatN": 22000, "PaikatE": 22000, "PaikatNimi": 22000, "PaikatMittakaava": 22000,
                 "PaikatKorkeus": 22000, "PaikatTyyppi": 22000, "tiealku": 10000, "tieruudut": 907 * 1086,
                 "tiekoordN": 200000, "tiekoordE": 200000, "tiekoordTieInd": 200000, "tiekoordTieSisJarj": 200000}


def obj(name, **kw):
    o = {"name": name}
    o.update(kw)
    return o


def heightmap(file, samples, size, height, center, region=None):
    m = {"heightmap": f"../terrain/{file}.r16", "samples": [samples, samples], "size": size,
         "height": height, "center": center}
    if region:
        m["region"] = region
    return m


def bands(samples, parts):
    edges = [round(i * (samples - 1) / parts) for i in range(parts + 1)]
    return [[0, edges[i], samples - 1, edges[i + 1]] for i in range(parts)]


def line(name, points, world, width, enabled=False):
    return obj(name, components=[{"type": "LineRenderer", "points": points, "useWorldSpace": world,
                                  "startWidth": width, "endWidth": width, "enabled": enabled}])


# Measurement lines hold their points in the map root's space. The straight line alternates
# pieces above the ground (odd numbers) and through it (even numbers), which must look
# different; the line that follows the ground has a colour of its own.
ABOVE_GROUND = {"name": "mittaus_ylla", "color": [0.85, 0.1, 0.1, 1]}
BELOW_GROUND = {"name": "mittaus_alla", "color": [0.3, 0.3, 0.38, 0.55]}
ALONG_GROUND = {"name": "mittaus_maasto", "color": [1, 0.82, 0.1, 1]}


def measurement_lines(count):
    out = []
    for n in range(1, count + 1):
        out.append(obj(f"mittausviiva{n}", components=[
            {"type": "LineRenderer", "points": 2, "useWorldSpace": False, "startWidth": 7, "endWidth": 7,
             "enabled": False, "material": ABOVE_GROUND if n % 2 else BELOW_GROUND}]))
    for n in range(1, count + 1):
        out.append(obj(f"mittausviivamaasto{n}", components=[
            {"type": "LineRenderer", "points": 1999, "useWorldSpace": False, "startWidth": 7, "endWidth": 7,
             "enabled": False, "material": ALONG_GROUND}]))
    return out


def quad(name, pos):
    return obj(name, position=pos, components=[{"type": "MeshRenderer", "mesh": "quad"}])


def ball(name, inner, colour, calibrates=False):
    # The location balls stand on the terrain, so they ride with the map root; the own marker
    # carries the collider on which the ball behaviour measures its on-screen size.
    sphere = lambda n, s: obj(n, scale=[s, s, s], components=[
        {"type": "MeshRenderer", "mesh": "sphere", "material": {"color": colour}}])
    b = sphere(name, 30)
    b["components"].append({"type": "sijaintipalloscript"})
    if calibrates:
        b["components"].append({"type": "SphereCollider", "radius": 0.5, "enabled": False})
    b["children"] = [sphere(inner, 0.6)]
    return b


def road_end(name):
    return obj(name, scale=[15, 15, 15], components=[{"type": "MeshRenderer", "mesh": "sphere", "enabled": False},
                                                     {"type": "sijaintipalloscript"}])


PANEL_HEIGHT = 1400
LIST_BUTTONS = 60
START_SCENE = "Alku"  # the scene a device starts in
BUTTON_PITCH = 90  # pixels from one list button to the next, top down
# The geopark's search icon and text field stand at the left edge over the list, up to
# 121 / display density factor pixels wide (about 290 on the densest phones): its rows begin
# right of them.
LIST_INDENT = {"Geopark": 300}
# The offline text of a geopark site opens under the site's banner, whose thumbnail reaches
# 180 / display density factor pixels from the left edge (about 325 on a 420 dpi phone).
TEXT_INDENT = {"Geopark": 340}
TEXT_FONT = 36  # pixels, as the list rows


def ui_panels(key):
    # The list buttons stand one under the other from the panel's top; the scroll view moves
    # the ones below its lower edge into sight. The geopark's place search moves button i
    # down by 15 + 30 i pixels once at start, so its buttons start that much higher.
    buttons = []
    for i in range(LIST_BUTTONS):
        lift = 15 + 30 * i if key == "Geopark" else 0
        x = LIST_INDENT.get(key, 40)
        rect = [x, PANEL_HEIGHT - BUTTON_PITCH * (i + 1) + lift, 1040 - x, 80]
        buttons.append(obj(f"Button ({i})", components=[{"type": "UiRect", "rect": rect}, {"type": "UiButton"},
                                                        {"type": "testclick"}],
                           children=[obj("Text", components=[
                               {"type": "UiRect", "rect": rect},
                               {"type": "UiText", "text": "", "fontSize": 36, "alignment": "MiddleLeft"}])]))
    list_canvas = obj("3DCanvas", components=[{"type": "Canvas", "enabled": False}], children=[
        obj("3DPanel", components=[{"type": "UiRect", "rect": [0, 0, 1080, PANEL_HEIGHT]}, {"type": "Panel"},
                                   {"type": "ScrollView", "contentHeight": BUTTON_PITCH * LIST_BUTTONS + 10},
                                   {"type": "UiButton"}, {"type": "testclick"}],
            children=buttons)])
    tx = TEXT_INDENT.get(key, 20)
    text_canvas = obj("3DtekstiCanvas", components=[{"type": "Canvas", "enabled": False}], children=[
        obj("3DtekstiPanel", components=[{"type": "UiRect", "rect": [0, 0, 1080, 1400]}, {"type": "Panel"},
                                         {"type": "ScrollView"}, {"type": "testclick1"}], children=[
            obj("3DtekstiText", components=[{"type": "UiRect", "rect": [tx, 20, 1060 - tx, 1360]},
                                            {"type": "UiText", "text": "", "fontSize": TEXT_FONT}, {"type": "UiButton"},
                                            {"type": "testclick1", "tekstit": "3DtekstiText"}])])])
    return [list_canvas, text_canvas]


def sun(heading):
    """The sun rides on the map root, so its light stays put on the ground as the map turns;
    aimed so that it shines as SUN_IN_START_VIEW once the map stands at its start heading."""
    x, y, z = SUN_IN_START_VIEW
    n = math.sqrt(x * x + y * y + z * z)
    fx, fy, fz = -x / n, -y / n, -z / n  # the light shines along the object's +z
    pitch = math.degrees(math.asin(-fy))
    yaw = math.degrees(math.atan2(fx, fz)) - heading
    return obj("Aurinko", rotation=[round(pitch, 3), round(yaw % 360, 3), 0],
               components=[{"type": "Light", "ambient": 0.5}])


def scene(key):
    model, hm, ce, cn, ee, en, height, tilt, heading, lines, colour = EDITIONS[key]
    scale = VISIBLE_WIDTH * 2.0 / max(2 * ee, 2 * en)
    size = [2 * ee, 2 * en]
    meshes = {"quad": {"primitive": "quad"}, "cube": {"primitive": "cube"}, "sphere": {"primitive": "sphere"},
              "terrain": heightmap(hm, 513, size, [0, height], [ce, cn])}
    # The ground texture is painted at build time by maasto-landcover.
    material = {"color": [1, 1, 1], "texture": f"{key}/maasto_pinta"}
    root_components = [{"type": "Muuttujat"},
                       {"type": "Testi", "_vihbl": "vihrea_bl", "_kelbl": "keltainen_bl", "_orabl": "oranssi_bl",
                        "_sinbl": "sininen_bl", "kameraetaisyysalussa": START_DISTANCE,
                        "tekstuuri_logo": f"{key}/tekstuuri_logo"}]
    children = []
    if key == "Geopark":
        root_components[-1]["taulukkopituudet"] = TABLE_LENGTHS
        parts = []
        for i, region in enumerate(bands(513, 5)):
            meshes[f"isomalli{i}"] = heightmap(hm, 513, size, [0, height], [ce, cn], region)
            parts.append(obj(f"Isomalli_MeshPart{i}", components=[
                {"type": "MeshRenderer", "mesh": f"isomalli{i}", "material": material}]))
        parts.append(obj("Isomalli_MeshCollider", components=[{"type": "MeshCollider", "mesh": "terrain"}]))
        children.append(obj("Orvanto", children=[obj("Isomalli_Mesh", children=parts)]))
        for name, file, x, z, hx, hz, count in SUB_AREAS:
            group = []
            for i, region in enumerate(bands(257, count)):
                mesh = f"{name.lower()}{i}"
                meshes[mesh] = heightmap(file, 257, [2 * hx, 2 * hz], [0, height], [0, 0], region)
                group.append(obj(f"{name}_MeshPart{i}", components=[
                    {"type": "MeshRenderer", "mesh": mesh, "enabled": False,
                     "material": {"color": [1, 1, 1], "texture": f"Geopark/{file}_pinta"}},
                    {"type": "MeshCollider", "mesh": mesh, "enabled": False}]))
            children.append(obj(name, position=[x, SUB_LIFT, z], children=[obj(f"{name}Meshjoukko", children=group)]))
    elif key == "Vaaro":
        children.append(obj(model, components=[{"type": "MeshRenderer", "mesh": "terrain", "material": material},
                                               {"type": "MeshCollider", "mesh": "terrain"}]))
    else:
        # Kupura and Selko: the root itself carries the terrain's collider.
        root_components.insert(0, {"type": "MeshCollider", "mesh": "terrain"})
        children.append(obj(model, components=[{"type": "MeshRenderer", "mesh": "terrain", "material": material}]))

    mid = height / 2
    corners = [[ce - ee, mid, cn - en], [ce + ee, mid, cn - en], [ce + ee, mid, cn + en], [ce - ee, mid, cn + en]]
    children += [quad(f"Quad{i + 1}", c) for i, c in enumerate(corners)]
    children.append(quad("Quadtesti", [0, -20, 0]))
    children.append(obj("hissiviiva{n}", repeat={"var": "n", "from": 1, "to": MARKERS},
                        components=[{"type": "LineRenderer", "points": 201, "useWorldSpace": False,
                                     "startWidth": 8, "endWidth": 8, "enabled": False}]))
    children.append(line("tieviiva", 2000, False, 18))
    children += [ball("sijaintipallotesti", "sijaintipallotesti_in", [0.1, 0.4, 1], calibrates=True),
                 ball("sijaintipallo", "sijaintipallo_in", [0.1, 0.4, 1]),
                 ball("sijaintipallokaveri", "sijaintipallo_inkaveri", [1, 0.3, 0.2]),
                 road_end("tiepalloA"), road_end("tiepalloB")]
    children += measurement_lines(lines)
    children.append(sun(heading))

    root = obj("Vaarorinne", tag=key, position=[0, -mid * scale, 0], rotation=[0, heading, 0],
               scale=[scale, scale, scale], components=root_components, children=children)
    pivot = obj("rinnora_isanta", components=[{"type": "MeshRenderer", "mesh": "cube"}], children=[root])

    t = math.radians(tilt)
    cam = {"type": "Camera", "fieldOfView": 60, "near": 1, "far": 60000}
    if key != "Geopark":
        cam["background"] = WINTER_HAZE
        cam["haze"] = WINTER_HAZE_DEPTH
    camera = obj("Main Camera", tag="MainCamera",
                 position=[0, round(START_DISTANCE * math.sin(t), 3), round(START_DISTANCE * math.cos(t), 3)],
                 rotation=[tilt, 180, 0], components=[cam])

    objects = [camera, pivot,
               obj("kuutio", scale=[30, 2, 30], components=[
                   {"type": "MeshRenderer", "mesh": "cube", "enabled": False, "material": {"color": [1, 0.55, 0]}}]),
               obj("Tekstinesittely", components=[{"type": "TextMesh", "text": "", "enabled": False},
                                                 {"type": "Hotspotit"}] + ([TABLE_LOADER] if key == "Geopark" else [])),
               obj("spritekoe{n}", repeat={"var": "n", "from": 1, "to": MARKERS}, components=[
                   # The icon stands on the marker's point above the terrain; the collider covers it.
                   {"type": "SpriteRenderer", "sprite": "", "enabled": False, "pixelsPerUnit": ICON_PIXELS_PER_UNIT,
                    "pivot": [0.5, 0]},
                   {"type": "SphereCollider", "center": [0, ICON_UNITS / 2, 0], "radius": ICON_UNITS / 2,
                    "enabled": False},
                   {"type": "Spritehiiri"}])]
    if key == "Selko":
        objects.append(obj("tuulinuoli{k}", repeat={"var": "k", "from": 1, "to": WIND_ARROWS}, children=[
            obj("nuoli{k}", scale=[4, 4, 30], components=[{"type": "MeshRenderer", "mesh": "cube", "enabled": False}]),
            obj("tuuliteksti{k}", position=[0, 12, 0], components=[{"type": "TextMesh", "text": "", "enabled": False}]),
            # The arrow's two ends: the holder keeps them above the terrain, and their depths
            # tell how much the arrow points toward the camera.
            obj("Quadtuuli{k}a", position=[0, 0, -15], components=[{"type": "MeshRenderer", "mesh": "quad"}]),
            obj("Quadtuuli{k}b", position=[0, 0, 15], components=[{"type": "MeshRenderer", "mesh": "quad"}])]))
    objects += ui_panels(key)
    return {"meshes": meshes, "objects": objects}


def start_scene():
    """The empty start scene (build index 0): it moves on to the map scene at once, and shows
    the expansion-file check, which on Android holds the start until the main file is there."""
    camera = obj("Main Camera", tag="MainCamera",
                 components=[{"type": "Camera", "fieldOfView": 60, "near": 1, "far": 1000,
                              "background": [0.93, 0.95, 0.97]}])
    return {"meshes": {}, "objects": [
        camera,
        obj("Alku", components=[{"type": "Movefromempty"}]),
        obj("Laajennustiedosto", components=[{"type": "DownloadObbExample", "background": "alkutausta"}])]}


def main():
    path = os.path.join("content", "scenes", f"{START_SCENE}.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(start_scene(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(path)
    for key in EDITIONS:
        path = os.path.join("content", "scenes", f"{key}.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(scene(key), f, ensure_ascii=False, indent=1)
            f.write("\n")
        print(path)


if __name__ == "__main__":
    main()
