#!/usr/bin/env python3
"""Writes assets/scenes/GamePlay.json, the gameplay scene with every mode in it.

The scene holds the scenery, fish sets, anglers, control sets and panels of all six
modes at once; the level manager wakes the ones the chosen level needs. Run it from
the repository root after changing this file and commit both:

    python3 tools/gen_gameplay.py

The output depends only on this file and on which angler and fish templates exist
under assets/templates, so running it twice gives the same bytes.
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "scenes", "GamePlay.json")
TEMPLATES = os.path.join(ROOT, "assets", "templates")

RODS = 5
WATER_LAYER = 10
FAIL_LAYER = 2  # off the ground and water layers, so the lure never meets it
BANK_TOP = 0.4

UNDERWATER = "#1d4f5e"  # the colour deep water fades to
SKIES = ["sky:day", "sky:snow", "sky:evening"]  # 0 normal and forest, 1 snow, 2 stream and boat
ROD_MATERIALS = ["rod0", "rod1", "rod2", "rod3"]  # one per finish slot
FINISHES = ["carbon", "camo", "stripes", "flames", "chrome", "wood", "checker", "stars"]

# One per entry of the level manager's objective list (see its set-up table).
OBJECTIVES = [
    "Land the number of fish shown at the top before the clock runs out.",
    "Work your way along the stream bank and land the fish in time. Keep to the bank!",
    "Fish from the boat: cast all around you and land the fish before time is up.",
    "The fish keep their distance now: cast long from the boat to reach them.",
    "A new shoal every level: land every fish of the target to clear it.",
    "Fish through the hole in the ice, and answer the urgent call when it comes.",
    "Only blue fish count through the ice. Any other colour ends the level.",
    "Land only the blue fish of the forest lake. Golden fish give extra time.",
]


def have_template(name):
    return os.path.exists(os.path.join(TEMPLATES, name + ".json"))


# --- Object helpers ----------------------------------------------------------------

def obj(name, components=None, children=None, position=None, rotation=None, scale=None,
        active=True, tag=None, layer=None, template=None):
    o = {"name": name}
    if template:
        o["template"] = template
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        o["rotation"] = [round(v, 3) for v in rotation]
    if scale is not None:
        o["scale"] = [round(v, 3) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(kind, **fields):
    c = {"type": kind}
    c.update(fields)
    return c


def renderer(mesh, material):
    return comp("MeshRenderer", mesh=mesh, material=material)


# --- Scenery -----------------------------------------------------------------------

def slab(name, x0, x1, z0, z1, y0, y1, material, layer=0, tag=None, visible=True):
    """A box between the given bounds, solid on `layer`."""
    comps = [comp("BoxCollider")]
    if visible:
        comps.insert(0, renderer("mesh:box", material))
    return obj(name, comps, position=[(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2],
               scale=[x1 - x0, y1 - y0, z1 - z0], layer=layer, tag=tag)


def water(name, x0, x1, z0, z1, material="water", shown=None):
    """The water surface: drawn at y = 0 and a thin collider whose top is y = 0. With
    `shown` (x0, x1, z0, z1 inside the rectangle) only that part is drawn, by a child
    "Surface"; its material must then lay the texture as `material` would over the
    whole rectangle (see surface_tiling)."""
    collider = comp("BoxCollider", size=[10, 0.02, 10], center=[0, -0.01, 0])
    cx, cz, sx, sz = (x0 + x1) / 2, (z0 + z1) / 2, (x1 - x0) / 10, (z1 - z0) / 10
    placed = dict(position=[cx, 0, cz], scale=[sx, 1, sz], layer=WATER_LAYER)
    if shown is None:
        return obj(name, [renderer("mesh:plane", material), collider], **placed)
    s0, s1, t0, t1 = shown
    surface = obj("Surface", [renderer("mesh:plane", material)],
                  position=[((s0 + s1) / 2 - cx) / sx, 0, ((t0 + t1) / 2 - cz) / sz],
                  scale=[(s1 - s0) / (x1 - x0), 1, (t1 - t0) / (z1 - z0)], layer=WATER_LAYER)
    return obj(name, [collider], children=[surface], **placed)


def surface_tiling(whole, shown, tiling):
    """The tiling and offset that lay a texture over the part `shown` of a water plane
    as `tiling` lays it over the `whole` rectangle (both x0, x1, z0, z1). The plane's
    u runs along +x and its v along -z."""
    x0, x1, z0, z1 = whole
    s0, s1, t0, t1 = shown
    return ([tiling[0] * (s1 - s0) / (x1 - x0), tiling[1] * (t1 - t0) / (z1 - z0)],
            [tiling[0] * (s0 - x0) / (x1 - x0), tiling[1] * (z1 - t1) / (z1 - z0)])


def check_material_tiling(name, like, whole, shown):
    """Fails unless materials.json's `name` lays `like`'s texture over `shown` as `like`
    lays it over `whole`: the two are written by hand, this keeps them in step."""
    with open(os.path.join(ROOT, "assets", "materials.json")) as f:
        materials = json.load(f)
    want = surface_tiling(whole, shown, materials[like]["tiling"])
    got = (materials[name].get("tiling"), materials[name].get("offset"))
    near = all(abs(a - b) < 1e-6 for pair in zip(want, got) for a, b in zip(*pair))
    if not near:
        sys.exit(f"assets/materials.json: \"{name}\" needs tiling {want[0]} and offset {want[1]}")


def ground(x0, x1, z0, z1, style, extent=70, seed=1, material="ground"):
    """The land and the bed round the water rectangle: a height field carved into a
    pool whose shore follows the rectangle (corners rounded, never outside it), up to
    `extent` from the middle. Solid on layer 0."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    name = f"mesh:pool:{(x1 - x0) / 2:g},{(z1 - z0) / 2:g},{extent:g},{style},{seed}"
    return obj("Ground", [renderer(name, material), comp("TerrainCollider", terrainData=name)],
               position=[cx, 0, cz])


REED_KINDS, STONE_KINDS = 5, 6  # each kind is one mesh, however often it stands


def shore_dressing(x0, x1, z0, z1, seed, reeds=14, stones=10, clear=()):
    """Reeds and stones along the water's edge, on a fixed pattern; none within the
    given (x, z, radius) circles (where the angler stands and casts)."""
    perimeter = 2 * ((x1 - x0) + (z1 - z0))

    def along(t, inset):
        d = (t % 1.0) * perimeter
        for (ax, az, bx, bz, nx, nz) in [(x0, z0, x1, z0, 0, 1), (x1, z0, x1, z1, -1, 0),
                                         (x1, z1, x0, z1, 0, -1), (x0, z1, x0, z0, 1, 0)]:
            length = abs(bx - ax) + abs(bz - az)
            if d <= length:
                f = d / length
                return ax + (bx - ax) * f + nx * inset, az + (bz - az) * f + nz * inset
            d -= length
        return x0, z0

    def free(x, z):
        return all((x - cx) ** 2 + (z - cz) ** 2 > r * r for cx, cz, r in clear)

    out = []
    for i in range(reeds):
        t = (0.11 + i * 0.618034 + 0.05 * seed) % 1.0
        x, z = along(t, 0.3 + 0.4 * ((i * 5) % 3))
        if free(x, z):
            # A handful of clumps and stones, turned and sized apart, read as many.
            out.append(prop(f"Reeds{i}", f"mesh:reeds:{1 + (seed + i) % REED_KINDS}", [x, -0.1, z],
                            (i * 67) % 360, 0.85 + 0.1 * (i % 4)))
    for i in range(stones):
        t = (0.37 + i * 0.754878 + 0.03 * seed) % 1.0
        x, z = along(t, -0.6 - 0.5 * (i % 3))
        if free(x, z):
            out.append(prop(f"Stone{i}", f"mesh:rock:{40 + (seed + i) % STONE_KINDS}", [x, 0.02, z],
                            (i * 41) % 360, 0.35 + 0.15 * (i % 4)))
    return obj("Shore", children=out)


def look(sun, sun_color, intensity, ambient, fog_color, fog_density):
    """The light of a place and its air: woken with the scenery."""
    return [obj("Sun", [comp("Light", color=sun_color, intensity=intensity)], rotation=sun),
            obj("Air", [comp("SceneryLook", ambientLight=ambient, fogColor=fog_color,
                             fogDensity=fog_density)])]


def fail_edges(x0, x1, z0, z1, top=BANK_TOP + 1.2, depth=0.6):
    """Invisible walls just inside the water's edge: touching one is a fall in."""
    return [
        slab("EdgeSouth", x0, x1, z0, z0 + depth, -1.5, top, None, FAIL_LAYER, "fail", False),
        slab("EdgeNorth", x0, x1, z1 - depth, z1, -1.5, top, None, FAIL_LAYER, "fail", False),
        slab("EdgeWest", x0, x0 + depth, z0, z1, -1.5, top, None, FAIL_LAYER, "fail", False),
        slab("EdgeEast", x1 - depth, x1, z0, z1, -1.5, top, None, FAIL_LAYER, "fail", False),
    ]


def prop(name, mesh, position, yaw=0.0, scale=1.0, material="model"):
    return obj(name, [renderer(mesh, material)], position=position, rotation=[0, yaw, 0],
               scale=[scale, scale, scale])


def ring_of(kind, count, cx, cz, radius, seed, y=BANK_TOP, spread=6.0, scale=1.0):
    """Props in a loose ring round (cx, cz), placed by a fixed pattern."""
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count + 0.37 * seed
        r = radius + spread * (((i * 7 + seed * 3) % 5) / 4.0)
        x, z = cx + r * math.cos(a), cz + r * math.sin(a)
        out.append(prop(f"{kind.split(':')[1].capitalize()}{i}", f"{kind}:{seed + i}",
                        [x, y, z], yaw=(i * 53) % 360, scale=scale))
    return out


def overview_camera(target, back=28, height=22):
    """Shows the scenery when no angler carries a camera. Woken after the angler, so
    an angler's own camera is the one drawn."""
    x, z = target
    pitch = math.degrees(math.atan2(height, back))
    return obj("OverviewCamera", [comp("Camera", fieldOfView=55)],
               position=[x, height, z - back], rotation=[pitch, 0, 0])


def lake():
    x0, x1, z0, z1 = -20, 20, 0, 36
    return obj("Lake", active=False, children=[
        *look([48, -35, 0], "#fff4e0", 1.05, "#8a96a8", "#c4d6e6", 0.006),
        water("Water", x0, x1, z0, z1), ground(x0, x1, z0, z1, "grass", seed=1),
        shore_dressing(x0, x1, z0, z1, 1, clear=[(0, -3, 5)]),
        *fail_edges(x0, x1, z0, z1),
        obj("Trees", children=ring_of("mesh:pine", 10, 0, 18, 30, 1)),
        obj("Rocks", children=[prop("Rock0", "mesh:rock:2", [-6, BANK_TOP, -2]),
                               prop("Rock1", "mesh:rock:5", [7, BANK_TOP, -3], 40, 1.4)]),
        overview_camera((0, 10)),
    ])


# The stream's far bank: wide enough that a full straight cast from the bank lands in
# the water, not on the far side.
STREAM_FAR = 16


def stream():
    x0, x1, z0, z1 = -70, 70, 0, STREAM_FAR
    rocks = [prop(f"Rock{i}", f"mesh:rock:{i + 3}", [-50 + 14 * i, -0.2, 2 + (i * 5) % 5],
                  i * 31, 1.2) for i in range(8)]
    return obj("Stream", active=False, children=[
        *look([22, -60, 0], "#ffd9a8", 1.0, "#8c7f86", "#e3bfa0", 0.008),
        water("Water", x0, x1, z0, z1, "stream"),
        ground(x0, x1, z0, z1, "grass", extent=80, seed=2),
        shore_dressing(x0, x1, z0, z1, 2, reeds=30, stones=24, clear=[(0, -3, 5)]),
        *fail_edges(x0, x1, z0, z1),
        obj("Rocks", children=rocks),
        obj("Trees", children=[prop(f"Tree{i}", f"mesh:tree:{i + 1}",
                                    [-60 + 12 * i, BANK_TOP, z1 + 6 + (i % 3) * 3], i * 47)
                               for i in range(11)]),
        overview_camera((0, z1 / 2), back=20, height=14),
    ])


BOAT_SCALE = 1.6  # the deck and sides scale with the hull


def boat_lake():
    x0, x1, z0, z1 = -45, 45, -45, 45
    deck_top = 0.35
    edge = dict(y0=-1.5, y1=deck_top + 1.2, material=None, layer=FAIL_LAYER, tag="fail",
                visible=False)
    return obj("BoatLake", active=False, children=[
        *look([30, 40, 0], "#ffe2b8", 1.0, "#8694a6", "#d8c8b4", 0.005),
        water("Water", x0, x1, z0, z1), ground(x0, x1, z0, z1, "grass", extent=90, seed=3),
        shore_dressing(x0, x1, z0, z1, 3, reeds=28, stones=16),
        obj("Boat", [renderer("mesh:boat", "model")], scale=[BOAT_SCALE] * 3, children=[
            slab("Deck", -0.6, 0.6, -1.3, 1.3, deck_top - 0.1, deck_top, "wood", visible=False),
            # Stepping over the side is stepping into the lake.
            slab("SideLeft", -1.0, -0.75, -1.8, 1.8, **edge),
            slab("SideRight", 0.75, 1.0, -1.8, 1.8, **edge),
            slab("Bow", -1.0, 1.0, 1.55, 1.8, **edge),
            slab("Stern", -1.0, 1.0, -1.8, -1.55, **edge),
        ]),
        obj("Trees", children=ring_of("mesh:pine", 14, 0, 0, 52, 4, spread=10)),
        overview_camera((0, 0), back=18, height=12),
    ])


# The hole cut in the ice: round, in the middle of the square the fish were laid out in
# (x 2 to 10, z 6 to 14), which it fits.
HOLE_CENTRE, HOLE_RADIUS = (6, 10), 4
HOLE_LIP = 0.5  # more than the ice's lip runs under the water outside the hole's edge


def hole_ring(cx, cz, radius, depth=0.4, sides=16, y0=-1.5, y1=1.3):
    """Invisible walls just inside the hole's edge, as a ring: touching one is a fall in."""
    out = []
    mid = radius - depth / 2
    side = 2 * radius * math.tan(math.pi / sides)
    for i in range(sides):
        a = 2 * math.pi * i / sides
        # A yaw of -(a + 90) degrees turns the wall's length along the ring.
        out.append(obj(f"Edge{i}", [comp("BoxCollider")],
                       position=[cx + mid * math.cos(a), (y0 + y1) / 2, cz + mid * math.sin(a)],
                       rotation=[0, -(math.degrees(a) + 90), 0], scale=[side, y1 - y0, depth],
                       layer=FAIL_LAYER, tag="fail"))
    return out


def snow_lake():
    x0, x1, z0, z1 = -25, 25, 0, 40
    (hx, hz), r = HOLE_CENTRE, HOLE_RADIUS
    ice = f"mesh:ice-hole:{x0},{x1},{z0},{z1},{hx},{hz},{r}"
    # The ice hides the water but in its hole: only a square round the hole is drawn,
    # which spares a browser's software GL shading the whole lake under the ice. The
    # ice's lip slopes under the water just beyond the hole's edge, and the square
    # reaches past it.
    reach = r + HOLE_LIP
    hole = (hx - reach, hx + reach, hz - reach, hz + reach)
    check_material_tiling("hole-water", "water", (x0, x1, z0, z1), hole)
    return obj("SnowLake", active=False, children=[
        *look([40, -20, 0], "#eef4ff", 0.9, "#a8b4c8", "#dfe6ee", 0.012),
        water("Water", x0, x1, z0, z1, "hole-water", shown=hole),
        ground(x0, x1, z0, z1, "snow", seed=4),
        # The ice is solid where it is drawn: the lure rests on it, the angler walks it.
        obj("Ice", [renderer(ice, "ice-sheet"), comp("MeshCollider", sharedMesh=ice)]),
        obj("Hole", children=hole_ring(hx, hz, r)),
        obj("Trees", children=ring_of("mesh:pine-snowy", 12, 0, 20, 34, 2)),
        overview_camera((6, 10), back=22, height=16),
    ])


def forest_lake():
    x0, x1, z0, z1 = -18, 18, 0, 30
    return obj("ForestLake", active=False, children=[
        *look([55, 20, 0], "#f2ffe0", 0.85, "#6f8270", "#9fb8a0", 0.014),
        water("Water", x0, x1, z0, z1), ground(x0, x1, z0, z1, "forest", seed=5),
        shore_dressing(x0, x1, z0, z1, 5, reeds=18, stones=12, clear=[(0, -3, 5)]),
        *fail_edges(x0, x1, z0, z1),
        obj("Pines", children=ring_of("mesh:pine", 24, 0, 15, 24, 7, spread=8)),
        obj("Trees", children=ring_of("mesh:tree", 16, 0, 15, 34, 3, spread=10)),
        obj("NearPines", children=[prop(f"Pine{i}", f"mesh:pine:{20 + i}",
                                        [-14 + 4 * i, BANK_TOP, -6 - (i % 2) * 3], i * 29)
                                   for i in range(8) if i not in (3, 4)]),
        overview_camera((0, 10), back=24, height=16),
    ])


def open_lake():
    x0, x1, z0, z1 = -60, 60, 0, 110
    return obj("OpenLake", active=False, children=[
        *look([62, -25, 0], "#ffffff", 1.1, "#90a0b4", "#cfe0ee", 0.004),
        water("Water", x0, x1, z0, z1),
        ground(x0, x1, z0, z1, "sand", extent=120, seed=6),
        shore_dressing(x0, x1, z0, z1, 6, reeds=24, stones=30, clear=[(0, -3, 6)]),
        *fail_edges(x0, x1, z0, z1, top=1.5),
        obj("Rocks", children=[prop(f"Rock{i}", f"mesh:rock:{10 + i}",
                                    [-20 + 10 * i, 0.3, -4 - (i % 2) * 2], i * 61, 1.5)
                               for i in range(5)]),
        overview_camera((0, 20), back=30, height=20),
    ])


# Spawn points, in mode order: where each mode's angler stands and faces.
SPAWNS = [
    ([0, BANK_TOP, -3], [0, 0, 0]),
    ([0, BANK_TOP, -3], [0, 0, 0]),
    ([0, 0.35 * BOAT_SCALE, -1.5], [0, 0, 0]),  # at the stern, the bow in view
    ([0, 0.05, 3], [0, math.degrees(math.atan2(6, 7)), 0]),  # turned towards the ice hole
    ([0, BANK_TOP, -3], [0, 0, 0]),
    ([0, 0.3, -3], [0, 0, 0]),
]


# --- Fish -------------------------------------------------------------------------

COUNT_TEXT = "Canvas/Gameplay/Catch/CountText"
RUNTIME_TEXT = "Canvas/RuntimeText"
# Fish kinds by their template; the colour kinds carry the colour rule.
PLAIN, BLUE, BONUS = "Fish", "FishBlue", "FishBonus"
WRONG = ["FishOtherRed", "FishOtherYellow", "FishOtherGreen", "FishOtherOrange"]


def fish(name, kind, position):
    """One fish of a template kind, told where the count and rule messages go."""
    if not have_template(kind):
        return obj(name, position=position)
    override = {".": {"FishScript": {"CountText": COUNT_TEXT, "music": "Music"}}}
    if kind != PLAIN:
        override["."]["CheckFish"] = {"Runtimetext": RUNTIME_TEXT}
    o = obj(name, template=kind, position=position, rotation=[0, (len(name) * 67) % 360, 0])
    o["override"] = override
    return o


def spread(kinds, area, depth=-0.8):
    """Fish of the given kinds on a fixed scatter inside area = (x0, x1, z0, z1)."""
    x0, x1, z0, z1 = area
    out = []
    for i, kind in enumerate(kinds):
        # A low-discrepancy walk keeps them apart without any randomness.
        u, v = (0.5 + i * 0.618034) % 1.0, (0.5 + i * 0.754878) % 1.0
        x, z = x0 + (x1 - x0) * u, z0 + (z1 - z0) * v
        out.append(fish(f"{kind}{i}", kind, [x, depth - 0.3 * (i % 3), z]))
    return out


def fish_set(name, kinds, area):
    return obj(name, active=False, children=spread(kinds, area) or None)


def colours(blue, wrong, bonus):
    return [BLUE] * blue + [WRONG[i % len(WRONG)] for i in range(wrong)] + [BONUS] * bonus


# The water each mode's fish swim in, away from the bank the angler starts on.
LAKE_WATER = (-14, 14, 5, 28)
STREAM_WATER = (-30, 30, 1.5, 6.5)
BOAT_WATER = (-10, 10, -10, 10)
HOLE_WATER = (3, 9, 7, 13)
FOREST_WATER = (-12, 12, 5, 24)
OPEN_WATER = (-25, 25, 6, 40)


def fish_sets():
    # The fish layout, the catch view in front of the camera and the per-fish wiring
    # are kept in tools/gameplay_fish.py (the fish work); the scatter below is the
    # stand-in used until the fish templates exist.
    if have_template("Fish"):
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import gameplay_fish
        return gameplay_fish.fish_root(SPAWNS)
    modes = [fish_set(f"Mode{m}", [PLAIN] * n, area) for m, (n, area) in enumerate(
        [(10, LAKE_WATER), (10, STREAM_WATER), (6, BOAT_WATER), (7, HOLE_WATER),
         (6, FOREST_WATER), (12, OPEN_WATER)], start=1)]
    # Boat levels 11 to 20 meet one shoal each; set 5 is for levels 1 to 10.
    boat = [fish_set(f"Boat{i}", [PLAIN] * (i + 2), BOAT_WATER) for i in range(5)]
    boat.append(fish_set("Boat5", [PLAIN] * 5, BOAT_WATER))
    colour = [
        fish_set("Color0", colours(4, 2, 1), STREAM_WATER),
        fish_set("Color1", [], LAKE_WATER),  # no level uses it
        fish_set("Color2", colours(3, 0, 1), HOLE_WATER),  # the snow urgent call
        fish_set("Color3", colours(5, 3, 1), FOREST_WATER),
        fish_set("Color4", colours(6, 2, 1), HOLE_WATER),
    ]
    return obj("Fishes", children=[obj("Modes", children=modes),
                                   obj("BoatLevels", children=boat),
                                   obj("Colours", children=colour)])


# --- Anglers ----------------------------------------------------------------------

def angler(i):
    if have_template(f"Angler{i}"):
        return obj(f"Angler{i}", template=f"Angler{i}", active=False)
    # Stand-in until the angler templates exist: a figure carrying the camera.
    return obj(f"Angler{i}", [renderer("mesh:angler", "model")], active=False, children=[
        obj("CamHolder", [comp("Camera", fieldOfView=60)], position=[0, 1.6, 0],
            rotation=[12, 0, 0]),
    ])


def walk_angler(i):
    if have_template("AnglerWalk"):
        return obj(f"WalkAngler{i}", template="AnglerWalk", active=False)
    return obj(f"WalkAngler{i}", [renderer("mesh:angler", "model")], active=False,
               position=[2, BANK_TOP, -4])


def fisher_target(i):
    """The object of rod i's angler that holds its FisherScript."""
    return f"Anglers/Angler{i}/Body" if have_template(f"Angler{i}") else f"Anglers/Angler{i}"


# --- Interface --------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), stretch=False, pivot=None):
    if stretch:
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    c = comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor),
             anchoredPosition=list(pos), sizeDelta=list(size))
    if pivot:
        c["pivot"] = list(pivot)
    return c


def ui(name, rt, components=(), children=(), active=True):
    return obj(name, [rt, *components], list(children) or None, active=active)


def label(name, text, rt, size=28, align="MiddleCenter", color="#ffffff", bold=False):
    t = comp("Text", text=text, fontSize=size, alignment=align, color=color)
    if bold:
        t["fontStyle"] = "Bold"
    return ui(name, rt, [t])


def image(color="#ffffff", sprite=None, **extra):
    c = comp("Image", color=color)
    if sprite:
        c["sprite"] = sprite
        if sprite in ("sprite:panel", "sprite:button", "sprite:button_pressed"):
            c["imageType"] = "Sliced"
    c.update(extra)
    return c


def gm(op, arg=None):
    return {"call": f"GameManager.{op}", "arg": arg} if arg is not None else f"GameManager.{op}"


def button(name, text, rt, on_click=(), down=(), up=(), color="#3a7bd5", size=26, key=None,
           hold=False):
    b = comp("Button", onClick=list(on_click), onPointerDown=list(down), onPointerUp=list(up))
    if key:
        b["key"] = key
        if hold:
            b["keyHold"] = True
    return ui(name, rt, [image(color, "sprite:button"), b],
              [label("Label", text, rect(stretch=True), size=size, bold=True)])


def panel(name, title, body_children, box=(660, 420), active=False, dim="#00000099"):
    """A full-screen dimmed panel with a box in the middle."""
    return ui(name, rect(stretch=True), [image(dim)], [
        ui("Box", rect(pos=(0, -25), size=box), [image("#1d3347f0", "sprite:panel")], [
            label("Title", title, rect(anchor=(0.5, 1), pos=(0, -40), size=(box[0] - 40, 60)),
                  size=36, bold=True),
            *body_children,
        ]),
    ], active=active)


def body(text, y=0, size=26, height=160):
    return label("Body", text, rect(pos=(0, y), size=(560, height)), size=size)


def goal_body(closing, y=30, height=150):
    """The level's own goal in numbers, written when the panel shows; `closing` follows."""
    b = body("", y=y, size=24, height=height)
    b["components"].append(comp("GoalText", closing=closing))
    return b


def controls(i):
    target = fisher_target(i)

    def fisher(op):
        return {"call": f"FisherScript.{op}", "target": target}

    wired = have_template(f"Angler{i}")

    def hold(name, text, anchor, pos, size, down_op, up_op, key=None):
        return button(name, text, rect(anchor=anchor, pos=pos, size=size),
                      down=[fisher(down_op)] if wired else [],
                      up=[fisher(up_op)] if wired else [], key=key, hold=key is not None)

    return ui(f"Controls{i}", rect(stretch=True), children=[
        hold("Throw", "THROW", (1, 0), (-130, 140), (190, 190), "onPointerDownThrowButton",
             "onPointerUpThrowButton", key="Throw"),
        hold("ForwardReel", "LINE OUT", (1, 0), (-340, 250), (170, 110),
             "onPointerDownForwardReelButton", "onPointerUpForwardReelButton", key="LineOut"),
        hold("BackReel", "REEL IN", (1, 0), (-340, 100), (170, 110),
             "onPointerDownBackReelButton", "onPointerUpBackReelButton", key="ReelIn"),
        hold("Move", "WALK", (0, 0), (130, 130), (170, 170), "onPointerDownMove",
             "onPointerUpMove", key="space"),
        button("Pause", "II", rect(anchor=(1, 1), pos=(-60, -50), size=(80, 70)), [gm("Pause")],
               key="Pause"),
        button("Info", "?", rect(anchor=(1, 1), pos=(-160, -50), size=(80, 70)),
               [gm("InfoButton")], color="#2f9e6e", key="Help"),
    ], active=False)


def hud():
    return ui("Gameplay", rect(stretch=True), children=[
        ui("Clock", rect(anchor=(0.5, 1), pos=(0, -45), size=(240, 64)),
           [image("#00000080", "sprite:panel")],
           [label("TimeText", "00 : 00 ", rect(stretch=True), size=40, bold=True)]),
        ui("Catch", rect(anchor=(0, 1), pos=(130, -45), size=(220, 64)),
           [image("#00000080", "sprite:panel")],
           [label("CountText", "0 / 0", rect(stretch=True), size=36, bold=True)]),
        label("CoinsTxt", "", rect(anchor=(0, 1), pos=(130, -110), size=(220, 40)), size=24),
    ])


def catch_card():
    """The card shown for a moment when a fish is landed: its picture (made from its own
    body and skin when it is landed), its kind and the new count. It catches no taps;
    its keeper stays awake while the card is down."""
    quiet = {"raycastTarget": False}
    c = "Canvas/CatchCard/Card/"
    keeper = {"type": "CatchCard", "card": c[:-1], "picture": c + "Picture",
              "kind": c + "Kind", "count": c + "Count"}
    return ui("CatchCard", rect(anchor=(0, 1), pos=(250, -235), size=(420, 220)), [keeper], [
        ui("Card", rect(stretch=True), [image("#10243af0", "sprite:panel", **quiet)], [
            label("Title", "Fish landed!", rect(anchor=(0.5, 1), pos=(0, -30), size=(380, 44)),
                  size=32, color="#ffd54f", bold=True),
            ui("Picture", rect(anchor=(0, 0.5), pos=(125, -2), size=(210, 105)),
               [image("#ffffff", preserveAspect=True, **quiet)]),
            label("Count", "", rect(anchor=(1, 0.5), pos=(-85, -2), size=(160, 70)), size=44,
                  bold=True),
            label("Kind", "", rect(anchor=(0.5, 0), pos=(0, 30), size=(400, 36)), size=24),
        ], active=False),
    ])


def start_panel():
    return panel("StartPanal", "Your goal", [
        goal_body("Press START when you are ready."),
        button("Start", "START", rect(pos=(-120, -140), size=(200, 80)), [gm("StartingGame")]),
        button("Help", "HELP", rect(pos=(120, -140), size=(200, 80)), [gm("HelpCall")],
               color="#2f9e6e"),
        # Hint entry 4: shown with this panel only, so it sits on it.
        arrow("HelpArrow", "down", (120, -65)),
    ])


def objective_panel():
    return panel("ObjectiveDescription", "How to play", [
        body("Hold THROW and let go to cast. LINE OUT gives line, REEL IN winds a hooked "
             "fish to you. Hold WALK to move and look around to aim.", y=20, height=170,
             size=24),
        button("Start", "PLAY", rect(pos=(0, -150), size=(220, 80)), [gm("StartingGame")]),
    ])


def help_panel():
    return panel("HelpBg", "New waters", [
        goal_body("Something has changed here: read the goal above."),
        # StartingGame closes the start panel and the objective only: this panel
        # closes itself, or it would stay over the controls of the running level.
        button("Start", "GOT IT", rect(pos=(0, -140), size=(220, 80)),
               [{"call": "GameObject.SetActive", "arg": 0, "target": "Canvas/HelpBg"},
                gm("StartingGame")]),
    ])


def pause_panel():
    links = [("NEW GAME", 1), ("OUR GAMES", 2), ("FACEBOOK", 3), ("INSTAGRAM", 4),
             ("TWITTER", 5)]
    return panel("PauseDialog", "Paused", [
        button("Resume", "RESUME", rect(pos=(0, 70), size=(300, 76)), [gm("Resume")]),
        button("Restart", "RESTART", rect(pos=(-160, -30), size=(280, 70)), [gm("Restart")]),
        button("Next", "LEVELS", rect(pos=(160, -30), size=(280, 70)), [gm("OnNext")]),
        button("Menu", "MENU", rect(pos=(-160, -115), size=(280, 70)), [gm("OnMenu")]),
        button("Home", "HOME", rect(pos=(160, -115), size=(280, 70)), [gm("HomeButton")]),
        ui("Links", rect(pos=(0, -180), size=(620, 44)), children=[
            button(f"Link{n}", text, rect(pos=(-248 + 124 * (n - 1), 0), size=(118, 40)),
                   [gm("OpenLink", n)], color="#555f6b", size=15) for text, n in links]),
    ], box=(680, 460))


def rewarded_popup():
    # Pulses whenever the offer shows (the time-out also asks it to play).
    pulse = comp("Animation", playAutomatically=True, clips=[{
        "name": "pulse", "length": 0.8, "wrapMode": "loop",
        "tracks": [{"path": "", "scale": [{"time": 0, "value": [1, 1, 1]},
                                          {"time": 0.4, "value": [1.08, 1.08, 1]},
                                          {"time": 0.8, "value": [1, 1, 1]}]}]}])
    watch = button("RewardedBtn", "WATCH VIDEO  +40 s", rect(pos=(0, -40), size=(360, 86)),
                   [gm("RewardedVideo")], color="#e08a1e")
    watch["components"].append(pulse)
    return panel("RewardedPopup", "Time's up!", [
        body("Watch a video for 40 more seconds before the bar runs full.", y=75, height=90),
        watch,
        ui("Bar", rect(pos=(0, -125), size=(480, 26)), [image("#0b1620")], [
            ui("Loading", rect(stretch=True),
               [image("#e04a3a", "sprite:white", imageType="Filled", fillMethod="Horizontal",
                      fillAmount=0)]),
        ]),
        button("Close", "NO THANKS", rect(pos=(0, -180), size=(220, 56)),
               [gm("RewardedPopupOff")], color="#555f6b", size=20),
    ], box=(660, 460))


def info_popup():
    return panel("InfoRewardPopup", "Need a hint?", [
        body("Watch a short video to see this level's goal.", y=30, height=110),
        button("Watch", "WATCH VIDEO", rect(pos=(-130, -130), size=(240, 80)),
               [gm("RewardedVideo")], color="#e08a1e"),
        button("Close", "CLOSE", rect(pos=(130, -130), size=(200, 80)),
               [{"call": "GameObject.SetActive", "arg": 0, "target": "Canvas/InfoRewardPopup"},
                gm("Resume")], color="#555f6b"),
    ])


def urgent_panel():
    return panel("UrgentCallBg", "Urgent call!", [
        body("A shoal has come up under the ice. Catch what you can before it dives "
             "again at one and a half minutes!", y=20, height=150),
        button("Close", "GO", rect(pos=(0, -140), size=(220, 80)), [gm("UrgentPopup")]),
    ])


def result_panels():
    done = panel("levelComplete", "Level complete", [
        button("Next", "NEXT", rect(pos=(0, 0), size=(260, 80)), [gm("OnNext")]),
        button("Menu", "MENU", rect(pos=(0, -100), size=(260, 80)), [gm("OnMenu")]),
    ])
    failed = panel("fail", "Level failed", [
        button("Restart", "TRY AGAIN", rect(pos=(0, 0), size=(260, 80)), [gm("Restart")]),
        button("Menu", "MENU", rect(pos=(0, -100), size=(260, 80)), [gm("OnMenu")]),
    ])
    rate = panel("RateUs", "Enjoying Tightline?", [
        body("Tell other anglers what you think.", y=30, height=100),
        button("Yes", "RATE NOW", rect(pos=(-130, -130), size=(230, 80)), [gm("YesrateUs")]),
        button("No", "LATER", rect(pos=(130, -130), size=(200, 80)), [gm("NorateUs")],
               color="#555f6b"),
    ])
    return [done, failed, rate]


def video_message():
    return ui("VideoAdMessage", rect(pos=(0, -260), size=(520, 60)),
              [image("#000000c0", "sprite:panel")],
              [label("Text", "No video is ready yet. Try again soon.", rect(stretch=True),
                     size=24)], active=False)


def runtime_text():
    """The colour rule's messages (wrong fish, bonus fish), pulsing while shown."""
    pulse = {"name": "pop", "length": 0.6, "wrapMode": "pingpong",
             "tracks": [{"path": "", "scale": [{"time": 0, "value": [1, 1, 1]},
                                               {"time": 0.6, "value": [1.15, 1.15, 1]}]}]}
    return ui("RuntimeText", rect(pos=(0, 150), size=(900, 70)),
              [comp("Text", text="", fontSize=38, alignment="MiddleCenter", color="#ffe066",
                    fontStyle="Bold"),
               comp("Animator", enabled=False, clip=pulse)])


def arrow(name, direction, pos, text=None, anchor=(0.5, 0.5)):
    """A yellow arrow pointing at something, with an optional line of text; with no
    direction, the text alone."""
    kids = []
    if direction:
        kids.append(ui("Arrow", rect(size=(60, 60)),
                       [image("#ffd23f", f"sprite:arrow_{direction}")]))
    if text:
        y = {"down": 60, "up": -60}.get(direction, 0)
        kids.append(label("Hint", text, rect(pos=(0, y), size=(340, 44)), size=22,
                          color="#ffd23f", bold=True))
    return ui(name, rect(anchor=anchor, pos=pos, size=(60, 60)), children=kids, active=False)


def brake_hint():
    """Shown while a cast flies past the water and no reel button brakes it."""
    return ui("BrakeHint", rect(pos=(0, 150), size=(660, 60)),
              [image("#000000a8", "sprite:panel")],
              [label("Hint", "Too far! Hold REEL IN or LINE OUT to brake the cast",
                     rect(stretch=True), size=26, color="#ffd23f", bold=True)], active=False)


def play_hints():
    """The hints of play (entries 0 to 3 and 6 to 8), drawn under the panels, and the
    brake hint of a first long cast."""
    return ui("Hints", rect(stretch=True), [comp("BrakeHint", hint="Canvas/Hints/BrakeHint")],
              children=[
        arrow("ThrowArrow", "down", (-130, 275), anchor=(1, 0)),
        arrow("ReelInArrow", "right", (-470, 100), anchor=(1, 0)),
        arrow("ThrowHint", None, (-200, 330), "Hold THROW, let go to cast", anchor=(1, 0)),
        arrow("LineOutArrow", "right", (-470, 250), anchor=(1, 0)),
        arrow("AimHint", "up", (0, -40), "Look around to aim at the water"),
        arrow("ReelHint", None, (-690, 100), "Hold REEL IN to land a fish", anchor=(1, 0)),
        arrow("LineHint", None, (-690, 250), "LINE OUT lets a fish run", anchor=(1, 0)),
        brake_hint(),
    ])


def canvas():
    return obj("Canvas", [comp("Canvas"), rect(stretch=True)], children=[
        hud(),
        catch_card(),
        ui("Controls", rect(stretch=True), children=[controls(i) for i in range(RODS)]),
        play_hints(),
        start_panel(), objective_panel(), help_panel(), urgent_panel(), info_popup(),
        pause_panel(), rewarded_popup(), *result_panels(), video_message(),
        runtime_text(),
        label("ObjectiveText", "", rect(anchor=(0.5, 1), pos=(0, -105), size=(900, 64)),
              size=28, color="#fff3c4", bold=True),
        # Hint entry 5 points at the objective, over any panel.
        arrow("ObjectiveArrow", "right", (-490, -105), anchor=(0.5, 1)),
    ])


# --- The level manager -----------------------------------------------------------

# The hint arrow list, entries 0 to 8.
HINTS = ["Hints/ThrowArrow", "Hints/ReelInArrow", "Hints/ThrowHint", "Hints/LineOutArrow",
         "StartPanal/Box/HelpArrow", "ObjectiveArrow", "Hints/AimHint", "Hints/ReelHint",
         "Hints/LineHint"]
SCENERY = ["Lake", "Stream", "BoatLake", "SnowLake", "ForestLake", "OpenLake"]


def game_manager():
    c = "Canvas/"
    return obj("GameManager", [comp(
        "GameManager",
        StartPanal=c + "StartPanal", VideoAdMessage=c + "VideoAdMessage",
        ObjectiveDescription=c + "ObjectiveDescription", levelComplete=c + "levelComplete",
        fail=c + "fail", RewardedBtn=c + "RewardedPopup/Box/RewardedBtn",
        PauseDialog=c + "PauseDialog", RateUs=c + "RateUs", RewardedPopup=c + "RewardedPopup",
        HelpBg=c + "HelpBg", Gameplay=c + "Gameplay", UrgentCallBg=c + "UrgentCallBg",
        Levels=[f"Scenery/{s}" for s in SCENERY],
        SpawnPoint=[f"SpawnPoints/Spawn{m}" for m in range(1, 7)],
        FishesMode=[f"Fishes/Modes/Mode{m}" for m in range(1, 7)],
        BoatFishesLevel=[f"Fishes/BoatLevels/Boat{i}" for i in range(6)],
        ColorFishes=[f"Fishes/Colours/Color{i}" for i in range(5)],
        GamePlayControls=[f"Canvas/Controls/Controls{i}" for i in range(RODS)],
        TimeText=c + "Gameplay/Clock/TimeText", CountText=c + "Gameplay/Catch/CountText",
        CoinsTxt=c + "Gameplay/CoinsTxt",
        Loading=c + "RewardedPopup/Box/Bar/Loading",
        Player=[f"Anglers/Angler{i}" for i in range(RODS)],
        WalkPlayer=[f"WalkAnglers/WalkAngler{i}" for i in range(RODS)],
        _objectives=OBJECTIVES, _gameObjectives=c + "ObjectiveText",
        Skybox=SKIES, mainTexture=ROD_MATERIALS,
        purchasestex=[f"tex:rod-{f}" for f in FINISHES],
        arrowImages=[c + h for h in HINTS],
        InfoRewardPopup=c + "InfoRewardPopup",
    ), comp("LevelBackKey")])


def scene():
    spawns = [obj(f"Spawn{m}", position=p, rotation=r)
              for m, (p, r) in enumerate(SPAWNS, start=1)]
    return {"objects": [
        # The water is see-through near its surface (the fish and the lure under it
        # read) and takes the lake's colour with depth.
        obj("RenderSettings", [comp("RenderSettings", skybox=SKIES[0], fog=True,
                                    fogDensity=0.006, underwaterFade=0.32,
                                    underwaterColor=UNDERWATER)]),
        obj("Music", [comp("AudioSource", clip="clip:music", loop=True, playOnAwake=True,
                           volume=0.2),
                      comp("MusicScript")]),
        obj("Scenery", children=[lake(), stream(), boat_lake(), snow_lake(), forest_lake(),
                                 open_lake()]),
        obj("SpawnPoints", children=spawns),
        fish_sets(),
        obj("Anglers", children=[angler(i) for i in range(RODS)]),
        obj("WalkAnglers", children=[walk_angler(i) for i in range(RODS)]),
        canvas(),
        game_manager(),
    ]}


def main():
    text = json.dumps(scene(), indent=1) + "\n"
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write(text)
    print(f"wrote {os.path.relpath(OUT, ROOT)} ({len(text)} bytes)", file=sys.stderr)


if __name__ == "__main__":
    main()
