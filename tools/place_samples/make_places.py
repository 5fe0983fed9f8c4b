#!/usr/bin/env python3
"""Writes the sample place register of the geopark (tools/place_samples/register/).

The register is what maasto-places starts from: six columns, one value per line, in model
plane coordinates (n = the terrain model's local z, e = its local x), in no particular order,
plus the two register extracts the tool's other operations read. The places are put where
the geopark terrain (content/terrain/geopark.r16) says they belong, with its water, bogs and
rivers as the ground painter paints them (maasto-ground-mask): lake names on its lakes,
bays and points on their shores, villages on the shores of the larger lakes with houses,
fields and meadows around them, eskers and heaths along its ridges, hills on its summits,
bogs on its painted bogs, rivers on its painted rivers and brooks in its hollows. Names are
compounds of the hand-checked words of words.txt and a kind's second part. The seed is
fixed, so every run writes the same files. Run from the repository root as
make_places.py MASK_DIR, the folder maasto-ground-mask wrote (scripts/make_place_tables does
all of it); tools/place_samples/build_tables.sh turns the register into the packaged tables.
"""
import array
import math
import os
import random
import sys

SEED = 1403
HEIGHTMAP = os.path.join("content", "terrain", "geopark.r16")
OUT = os.path.join("tools", "place_samples", "register")
SAMPLES = 513
# The geopark model area (must match its scene): centre x, z and half sizes, model units.
CX, CZ, HX, HZ = -3.0, 4.0, 2399.0, 2102.0
METRES_LOW, METRES_SPAN = 95, 150  # height of the lowest sample and of the whole range
MARGIN = 3                         # samples kept clear of the model's edge
STEP = 2 * HX / (SAMPLES - 1)      # model units between samples
# Model units of land kept between a place and the painted water, by how far the place is
# jittered from its sample (jitter x STEP on each axis, so up to its diagonal) plus a little.
def shore_keep(jitter):
    return math.ceil(jitter * STEP * 1.42) + 3

rng = random.Random(SEED)

WORDS = os.path.join("tools", "place_samples", "words.txt")


class Word:
    """A first part of the names, as the word table gives it."""

    def __init__(self, word, genitive, house, nominative):
        self.word, self.genitive, self.house = word, genitive, house
        self.nominative = nominative  # the second parts it keeps its nominative before, or "all"

    def before(self, second):
        if self.nominative == "all" or second in self.nominative:
            return self.word
        assert self.genitive != "-", f"{self.word} has no genitive for -{second}"
        return self.genitive


def read_words(path):
    groups = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            cols = line.split()
            if not cols or cols[0].startswith("#"):
                continue
            group, word, genitive, house, *nominative = cols
            groups.setdefault(group, []).append(
                Word(word, genitive, house, "all" if nominative == ["all"] else set(nominative)))
    return groups


_groups = read_words(WORDS)
NATURE, QUALITY, PEOPLE, VILLAGE = (_groups[g] for g in ("nature", "quality", "people", "village"))
HOUSE_PREFIX = ["", "", "", "", "Ala-", "Yli-", "Uusi-", "Vanha-"]


def compound(first, second):
    # The second part is written in lower case: "Musta" + "lampi" -> "Mustalampi".
    return first.before(second) + second


def lake_name(big):
    return compound(rng.choice(QUALITY + NATURE), "järvi" if big else "lampi")


def house_name():
    stem = rng.choice(PEOPLE + NATURE)
    kind = rng.random()
    if kind < 0.55:
        base = stem.house if stem.house != "-" else compound(stem, "mäki")
    elif kind < 0.75:
        base = compound(stem, "talo")
    elif kind < 0.9:
        base = compound(stem, "mäki")
    else:
        base = compound(stem, "niemi")
    return rng.choice(HOUSE_PREFIX) + base


def read_heights():
    a = array.array("H")
    with open(HEIGHTMAP, "rb") as f:
        a.frombytes(f.read())
    if os.sys.byteorder == "big":
        a.byteswap()
    assert len(a) == SAMPLES * SAMPLES, "heightmap size"
    return a


def read_mask(path, kind):
    m = array.array(kind)
    with open(path, "rb") as f:
        m.frombytes(f.read())
    assert len(m) == SAMPLES * SAMPLES, path
    return m


def read_rivers(path):
    rivers, path_ = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                x, z = line.split()
                path_.append((float(x), float(z)))
            elif path_:
                rivers.append(path_)
                path_ = []
    return rivers


H = read_heights()
MASKS = sys.argv[1] if len(sys.argv) > 1 else sys.exit("usage: make_places.py MASK_DIR")
W = read_mask(os.path.join(MASKS, "water.bin"), "b")  # model units to the shore: + on lake, - on land
BOG = read_mask(os.path.join(MASKS, "bog.bin"), "B")  # 1 where the ground round a sample is painted bog
RIVERS = read_rivers(os.path.join(MASKS, "rivers.txt"))  # painted rivers' centre lines, model x z


def height(i, j):
    return H[j * SAMPLES + i]


def model_xz(i, j, jitter=0.0):
    """Model plane point of sample column i, row j (row 0 at the smallest z)."""
    step_x, step_z = 2 * HX / (SAMPLES - 1), 2 * HZ / (SAMPLES - 1)
    x = CX - HX + step_x * (i + rng.uniform(-jitter, jitter))
    z = CZ - HZ + step_z * (j + rng.uniform(-jitter, jitter))
    return x, z


def sample_of(x, z):
    i = round((x - (CX - HX)) / (2 * HX) * (SAMPLES - 1))
    j = round((z - (CZ - HZ)) / (2 * HZ) * (SAMPLES - 1))
    return i, j


def inside(i, j):
    return MARGIN <= i < SAMPLES - MARGIN and MARGIN <= j < SAMPLES - MARGIN


def is_lake(i, j):
    return W[j * SAMPLES + i] > 0


def shore_distance(i, j):
    return abs(W[j * SAMPLES + i])


def dry(i, j, jitter):
    """Land, and far enough from the water that the place stays on land when jittered."""
    return W[j * SAMPLES + i] < -shore_keep(jitter)


def wet(i, j, jitter):
    return W[j * SAMPLES + i] > shore_keep(jitter)


def metres(i, j):
    return round(METRES_LOW + height(i, j) / 65535 * METRES_SPAN)


def slope(i, j):
    return max(abs(height(i + 1, j) - height(i - 1, j)), abs(height(i, j + 1) - height(i, j - 1)))


places = []  # (x, z, name, type, scale, height)


def add(i, j, name, kind, scale, jitter=0.3):
    x, z = model_xz(i, j, jitter)
    places.append((x, z, name, kind, scale, metres(i, j)))


def add_at(x, z, name, kind, scale):
    """A place at an exact model point, e.g. on a painted river's centre line."""
    i, j = sample_of(x, z)
    places.append((x, z, name, kind, scale, metres(i, j)))


def components(pred):
    seen = bytearray(SAMPLES * SAMPLES)
    out = []
    for j in range(MARGIN, SAMPLES - MARGIN):
        for i in range(MARGIN, SAMPLES - MARGIN):
            k = j * SAMPLES + i
            if seen[k] or not pred(i, j):
                continue
            stack, cells = [(i, j)], []
            seen[k] = 1
            while stack:
                a, b = stack.pop()
                cells.append((a, b))
                for da, db in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    c, d = a + da, b + db
                    if inside(c, d) and not seen[d * SAMPLES + c] and pred(c, d):
                        seen[d * SAMPLES + c] = 1
                        stack.append((c, d))
            out.append(cells)
    return out


def deepest(cells):
    """The lake cell farthest from its shore, the nearest to the lake's middle of equals."""
    mi = sum(c[0] for c in cells) / len(cells)
    mj = sum(c[1] for c in cells) / len(cells)
    return max(cells, key=lambda c: (shore_distance(*c), -((c[0] - mi) ** 2 + (c[1] - mj) ** 2)))


def shore(cells):
    lake = set(cells)
    out = []
    for (i, j) in cells:
        for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c = (i + di, j + dj)
            if inside(*c) and c not in lake and not is_lake(*c):
                out.append(c)
    return sorted(set(out))


def spread(cands, count, min_dist):
    chosen = []
    cands = list(cands)
    rng.shuffle(cands)
    for c in cands:
        if all((c[0] - o[0]) ** 2 + (c[1] - o[1]) ** 2 >= min_dist * min_dist for o in chosen):
            chosen.append(c)
            if len(chosen) == count:
                break
    return chosen


# Lakes, their bays and points.
lakes = sorted((c for c in components(is_lake) if len(c) >= 3), key=len, reverse=True)
lake_shores = []
for rank, cells in enumerate(lakes):
    big = len(cells) >= 120
    name = lake_name(big)
    i, j = deepest(cells)
    if wet(i, j, 0.1):  # a sliver of water too thin to hold its name goes unnamed
        add(i, j, name, "410" if big else "400", 500000 if rank < 6 else (100000 if big else 25000), 0.1)
    s = shore(cells)
    lake_shores.append((cells, s))
    if big:
        for (bi, bj) in spread([c for c in cells if wet(*c, 0.1) and any(is_lake(c[0] + d, c[1]) is False for d in (-2, 2))],
                               2 + min(len(cells) // 600, 6), 10):
            add(bi, bj, compound(rng.choice(NATURE + PEOPLE), "lahti"), "415", 50000, 0.1)
        points = [c for c in s if sum(is_lake(c[0] + a, c[1] + b) for a in (-1, 0, 1) for b in (-1, 0, 1)) >= 5]
        for (pi, pj) in spread(points, 1 + len(cells) // 400, 8):
            add(pi, pj, compound(rng.choice(NATURE + PEOPLE), "niemi"), "540", 25000, 0.1)

# The painted rivers, named at a few points along each, with a rapid where it runs steepest.
for rank, path in enumerate(sorted(RIVERS, key=len, reverse=True)):
    if len(path) < 8:
        continue
    word = rng.choice(NATURE + QUALITY)
    name = compound(word, "joki")
    for t in (0.25, 0.5, 0.75):
        x, z = path[round((len(path) - 1) * t)]
        add_at(x, z, name, "420", 100000 if rank < 3 else 50000)
    k = max(range(1, len(path) - 1), key=lambda k: height(*sample_of(*path[k - 1])) - height(*sample_of(*path[k + 1])))
    add_at(*path[k], compound(word, "koski"), "435", 25000)  # "Lammasjoki" -> "Lammaskoski"

# Eskers: the ridges run north-west to south-east; a stretch whose crest stands clearly
# above the ground on both sides is named, with a heath on its lee side.
for k in range(3):
    offset = -1600.0 + 1500.0 * k
    run = []
    along = -3400.0
    while along <= 3400.0:
        across0 = offset + 220 * math.sin(along / 700 + k)
        x = (along + across0) * 0.7071
        z = (along - across0) * 0.7071
        ci, cj = sample_of(x, z)
        ridge = False
        if inside(ci, cj):
            li, lj = sample_of(x - 200 * 0.7071, z + 200 * 0.7071)
            ri, rj = sample_of(x + 200 * 0.7071, z - 200 * 0.7071)
            if inside(li, lj) and inside(ri, rj):
                ridge = height(ci, cj) > max(height(li, lj), height(ri, rj)) + 4000
        if ridge:
            run.append((ci, cj, x, z))
        if (not ridge or along + 120 > 3400.0) and len(run) >= 3:
            name = compound(rng.choice(NATURE + QUALITY + PEOPLE), "harju")
            for (i, j, _, _) in run[len(run) // 4::max(1, len(run) // 3)]:
                add(i, j, name, "530", 500000 if len(run) >= 12 else 250000, 0.1)
            i, j, x, z = run[len(run) // 2]
            hi, hj = sample_of(x + 350 * 0.7071, z - 350 * 0.7071)
            if inside(hi, hj) and dry(hi, hj, 0.3):
                add(hi, hj, compound(rng.choice(NATURE + QUALITY), "kangas"), "510", 100000)
        if not ridge:
            run = []
        along += 120.0

# Hills on local summits, bogs on the painted bogs, brooks in the hollows.
summits, hollows = [], []
for j in range(MARGIN + 5, SAMPLES - MARGIN - 5, 2):
    for i in range(MARGIN + 5, SAMPLES - MARGIN - 5, 2):
        v = height(i, j)
        window = [height(i + a, j + b) for a in range(-5, 6) for b in range(-5, 6)]
        if v >= max(window):
            summits.append((v, i, j))
        elif v <= min(window) and dry(i, j, 0.3):
            hollows.append((v, i, j))
summits.sort(reverse=True)
for rank, (v, i, j) in enumerate(summits[:420]):
    if rank < 40:
        add(i, j, compound(rng.choice(QUALITY + NATURE + PEOPLE), "vaara"), "550", 500000 if rank < 10 else 250000)
    else:
        add(i, j, compound(rng.choice(QUALITY + NATURE + PEOPLE), "mäki"), "520", rng.choice([25000, 50000]))
# Low flat ground is lake below the water line: valley villages lie just above it.
flat_low = [(i, j) for j in range(MARGIN + 1, SAMPLES - MARGIN - 1, 4) for i in range(MARGIN + 1, SAMPLES - MARGIN - 1, 4)
            if dry(i, j, 0.3) and -W[j * SAMPLES + i] <= 80 and slope(i, j) < 700]
bogs = [(i, j) for j in range(MARGIN, SAMPLES - MARGIN, 2) for i in range(MARGIN, SAMPLES - MARGIN, 2)
        if BOG[j * SAMPLES + i]]
for (i, j) in spread(bogs, 260, 6):
    add(i, j, compound(rng.choice(QUALITY + NATURE), rng.choice(["suo", "neva", "räme"])), "500", rng.choice([25000, 50000]))
# Brooks run in the dry hollows (their ponds are the small lakes above).
hollows.sort()
for (v, i, j) in hollows[:160]:
    add(i, j, compound(rng.choice(NATURE + QUALITY), rng.choice(["puro", "oja"])), "425", 25000)

# Villages on the shores of the larger lakes (and a few in the valleys), each with its houses,
# fields and meadows around it.
# A village keeps some land to the water, so its shore is the land a few samples out.
big_lake = {c for cells, _ in lake_shores if len(cells) >= 40 for c in cells}
shore_cands = sorted({(i + di, j + dj) for (i, j) in big_lake for di in range(-4, 5) for dj in range(-4, 5)
                      if inside(i + di, j + dj) and dry(i + di, j + dj, 1.2) and -W[(j + dj) * SAMPLES + i + di] <= 40
                      and slope(i + di, j + dj) < 1500})
villages = spread(shore_cands, 12, 14)
villages += spread([c for c in flat_low if all((c[0] - o[0]) ** 2 + (c[1] - o[1]) ** 2 >= 1600 for o in villages)],
                   36, 40)
used_village = set()
for rank, (vi, vj) in enumerate(villages):
    stem = rng.choice([s for s in VILLAGE if s not in used_village] or VILLAGE)
    used_village.add(stem)
    ending = rng.choice(["kylä", "kylä", "mäki", "ranta", "niemi"])
    if stem.word.lower() == ending:  # not "Rannanranta"
        ending = "kylä"
    name = compound(stem, ending)
    add(vi, vj, name, "110", 500000 if rank < 10 else rng.choice([100000, 250000]), 0.1)
    houses = rng.randint(90, 170)
    for _ in range(houses):
        for _try in range(20):
            r = abs(rng.gauss(0, 9))
            a = rng.uniform(0, 2 * math.pi)
            i, j = round(vi + r * math.cos(a)), round(vj + r * math.sin(a))
            if inside(i, j) and dry(i, j, 0.5) and slope(i, j) < 2500:
                add(i, j, house_name(), "200", 25000, 0.5)
                break
    for _ in range(rng.randint(15, 30)):
        r = rng.uniform(4, 16)
        a = rng.uniform(0, 2 * math.pi)
        i, j = round(vi + r * math.cos(a)), round(vj + r * math.sin(a))
        if inside(i, j) and dry(i, j, 0.5):
            if rng.random() < 0.6:
                add(i, j, compound(rng.choice(PEOPLE + NATURE), "pelto"), "300", 25000, 0.5)
            else:
                add(i, j, compound(rng.choice(PEOPLE + NATURE), "niitty"), "310", 25000, 0.5)

# Lone houses, boulders and groves over the whole area.
land = [(i, j) for j in range(MARGIN, SAMPLES - MARGIN, 2) for i in range(MARGIN, SAMPLES - MARGIN, 2)
        if dry(i, j, 0.8)]
for (i, j) in rng.sample(land, 1800):
    if slope(i, j) < 2500:
        add(i, j, house_name(), "200", 25000, 0.8)
for (i, j) in rng.sample(land, 900):
    add(i, j, compound(rng.choice(QUALITY + NATURE + PEOPLE), "kivi"), "570", 25000, 0.8)
for (i, j) in rng.sample(land, 600):
    add(i, j, compound(rng.choice(NATURE + PEOPLE), rng.choice(["lehto", "korpi", "kangas"])), "580", 25000, 0.8)
# Region names of the park's parts.
for name, (x, z) in [("Orvannon erämaa", (-1500, -1400)), ("Virvajoen laakso", (-1200, 800)),
                     ("Ruvaskan harjualue", (700, -600)), ("Seluksen saaristo", (1500, 1250))]:
    i, j = sample_of(x, z)
    add(i, j, name, "600", 500000, 0.0)

rng.shuffle(places)
os.makedirs(OUT, exist_ok=True)


def write(name, values):
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
        for v in values:
            f.write(f"{v}\n")


write("PaikatN.txt", (f"{p[1]:.3f}" for p in places))
write("PaikatE.txt", (f"{p[0]:.3f}" for p in places))
write("PaikatNimi.txt", (p[2] for p in places))
write("PaikatTyyppi.txt", (p[3] for p in places))
write("PaikatMittakaava.txt", (p[4] for p in places))
write("PaikatKorkeus.txt", (p[5] for p in places))
# Register extracts: all rows by name (key first), and the rows of three scale classes.
rows = sorted(f"{p[2]},{p[3]},{p[4]},{p[1]:.3f},{p[0]:.3f}" for p in places)
write("paikkataulukkopuhd1.csv", rows)
write("rajattu_25_100_500csv.txt", (r for r in rows if r.split(",")[2] in ("25000", "100000", "500000")))
print(f"{OUT}: {len(places)} places, {len(lakes)} lakes, {len(villages)} villages")
