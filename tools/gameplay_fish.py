"""The fish of the gameplay scene, for gen_gameplay.py (which calls fish_root()).

Every mode has a base set of plain fish (the level manager's FishesMode); the boat
levels and the colour levels add the sets BoatFishesLevel and ColorFishes, whose fish
carry a colour tag and the colour rule: "Blue" counts, "other" fails the level when
it takes the lure, "Bonus" counts for nothing but may earn clock time. Beside the
sets lives the catch view: where a landed fish hangs in front of the camera, with a
line of wisdom. The counter, the colour rule's message and the music are the
scene's own (gen_gameplay.py).

Layout rules the gameplay tests hold the scene to:
- every fish circles (radius 1) in open water, below the surface, inside its lake;
- no fish is within 7 of the lure hanging at the rod tip before the first cast;
- every level has at least as many fish that count as its target, reachable from
  where the angler stands or walks;
- wrong fish keep away from where a plain cast lands, so a level is lost by a bad
  cast, not by chance.

Positions are world positions: every set sits at the origin.

Each set draws its fish large enough to read from where the angler starts: at the
median distance of the set's homes from the angler's eye a fish's body is at least
READABLE_PX long on a 720-pixel-high screen (the fish's FishLooks scales the body only;
its collider and the rules' distances stay as they are).
"""

import math
import statistics

COUNT_TEXT = "Canvas/Gameplay/Catch/CountText"
VIEW = "Fishes/CatchView"
MESSAGE = "Canvas/RuntimeText"  # the colour rule's message, on the main canvas
MUSIC = "Music"

WRONG_SKINS = ["FishOtherRed", "FishOtherYellow", "FishOtherGreen", "FishOtherOrange"]
PLAIN_SKINS = ["fish-blue", "fish-orange", "fish-green", "fish-yellow", "fish-red"]

BODY_LENGTH = 0.45  # the fish template's body mesh ("mesh:fish:0.45")
EYE_HEIGHT = 1.6    # the angler's camera over its feet
FIELD_OF_VIEW = 60  # the angler camera's vertical field of view, degrees
SCREEN_HEIGHT = 720
READABLE_PX = 48    # a margin over the 40 pixels the gameplay tests ask for
# The mode whose angler looks for each level set.
SET_MODES = {"Boat": 3, "Color0": 2, "Color2": 4, "Color3": 5, "Color4": 4}


def _fish(name, template, at, skin=None):
    """One fish from its template, wired to the scene's counter, view and music."""
    refs = {"CountText": COUNT_TEXT, "camParent": VIEW, "fishHoverSpot": VIEW + "/HoverSpot",
            "texty": VIEW + "/Wisdom", "music": MUSIC}
    override = {".": {"FishScript": refs}}
    if template != "Fish":
        override["."]["CheckFish"] = {"Runtimetext": MESSAGE}
    if skin:
        override["Model"] = {"MeshRenderer": {"material": skin}}
    # Facing along its circle at the start, so the first frame does not snap round.
    return {"template": template, "name": name, "position": [round(v, 3) for v in at],
            "override": override}


def _readable_scale(fish, eye):
    """The body scale that makes the set's fish READABLE_PX long at their median distance."""
    if not fish or eye is None:
        return 1
    d = statistics.median(math.dist(f["position"], eye) for f in fish)
    focal = SCREEN_HEIGHT / 2 / math.tan(math.radians(FIELD_OF_VIEW / 2))
    return max(1, math.ceil(100 * READABLE_PX * d / (focal * BODY_LENGTH)) / 100)


def _set(name, fish, eye=None):
    scale = _readable_scale(fish, eye)
    for f in fish:
        f["override"]["."]["FishLooks"] = {"readableScale": scale}
    return {"name": name, "active": False, "children": fish}


def _plain(points, skins=None):
    out = []
    for i, p in enumerate(points):
        skin = skins[i % len(skins)] if skins else None
        out.append(_fish(f"Fish{i}", "Fish", p, None if skin == "fish-blue" else skin))
    return out


def _tagged(blue=(), bonus=(), wrong=()):
    out = [_fish(f"Blue{i}", "FishBlue", p) for i, p in enumerate(blue)]
    out += [_fish(f"Bonus{i}", "FishBonus", p) for i, p in enumerate(bonus)]
    out += [_fish(f"Wrong{i}", WRONG_SKINS[i % len(WRONG_SKINS)], p)
            for i, p in enumerate(wrong)]
    return out


def _around(centre, radius, degrees, depth):
    a = math.radians(degrees)
    return (centre[0] + radius * math.sin(a), depth, centre[1] + radius * math.cos(a))


# --- Base sets, one per mode ----------------------------------------------------------

def _lake():
    # In front of the bank; a plain cast lands near the first one.
    return _plain([(0, -1.0, 13), (-4, -1.2, 11.5), (5, -1.1, 14.5), (-9, -1.4, 17),
                   (9, -1.3, 18), (-3, -1.5, 19.5), (3, -1.2, 22), (-12, -1.0, 24),
                   (12, -1.5, 25), (-6, -1.3, 28), (6, -1.1, 30), (0, -1.6, 26)], PLAIN_SKINS)


def _stream():
    # Along the stream on both sides of the angler, clear of the rocks (z = 2).
    xs = [-44, -35, -26, -17, -5, 5, 17, 26, 35, 44]
    return _plain([(x, -1.0 - 0.1 * (i % 3), 4.5 + 0.5 * (i % 2)) for i, x in enumerate(xs)])


def _boat():
    # All round the boat, within a plain cast.
    return _plain([_around((0, 0), 13, a, -1.1 - 0.1 * i) for i, a in enumerate([0, 80, 160, 250])])


# The ice hole spans x 2 to 10 and z 6 to 14; a plain cast lands near its far corner.
HOLE = (6, 10)


def _snow():
    return _plain([(6, -1.2, 10), (8, -1.5, 12), (4, -1.4, 11.5), (7, -1.8, 8.5), (9, -1.0, 9),
                   (5, -2.0, 13), (10.5, -1.3, 12.5)])


def _forest():
    return _plain([(0, -1.0, 12), (-6, -1.2, 14), (6, -1.3, 15), (0, -1.4, 20)])


def _open_lake():
    pts = []
    for row, z in enumerate([10, 16, 22, 28, 36, 44, 52, 60]):
        for x in ([-7, 0, 7] if row % 2 == 0 else [-18, -4, 10, 22]):
            pts.append((x + 2 * (row % 3), -1.0 - 0.15 * (row % 4), z))
    return _plain(pts, PLAIN_SKINS)


# --- Boat level sets ------------------------------------------------------------------

def _boat_levels(eye):
    sets = []
    # Levels 11 to 20: a new shoal in its own direction, as many blue fish as the
    # target (1 to 5) and a golden one further out.
    for i in range(5):
        heading = 35 + 72 * i
        blue = [_around((0, 0), 12 + 2 * (k % 3), heading + 14 * (k - i / 2), -1.0 - 0.15 * k)
                for k in range(i + 1)]
        bonus = [_around((0, 0), 19, heading, -1.3)]
        sets.append(_set(f"Boat{i}", _tagged(blue=blue, bonus=bonus), eye))
    # Levels 1 to 10: further out than the base fish.
    blue = [_around((0, 0), 17, a, -1.2) for a in (30, 130, 290)]
    sets.append(_set("Boat5", _tagged(blue=blue, bonus=[_around((0, 0), 20, 205, -1.4)]), eye))
    return sets


# --- Colour sets ----------------------------------------------------------------------

def _colour_sets(eyes):
    stream = _tagged(blue=[(-13, -1.1, 4.5), (13, -1.2, 5), (-23, -1.0, 4.5), (23, -1.3, 4.5)],
                     bonus=[(-9, -1.2, 5)], wrong=[(-31, -1.1, 4.5), (31, -1.2, 5)])
    # Entry 1 is not used by the game: left empty.
    urgent = _tagged(blue=[(6.5, -1.0, 11), (8.5, -1.3, 10.5), (5.5, -1.6, 12.5)],
                     bonus=[(7.5, -1.1, 12.5)])
    forest = _tagged(blue=[(-3, -1.1, 11), (3, -1.2, 17), (-8, -1.3, 20), (8, -1.0, 22)],
                     bonus=[(0, -1.5, 25)],
                     wrong=[(-13, -1.2, 10), (13, -1.3, 12), (-12, -1.0, 26), (12, -1.4, 25)])
    # Wrong fish under the ice on the near and west sides, away from a plain cast.
    snow = _tagged(blue=[(7.5, -1.2, 11), (9, -1.6, 13), (6.5, -1.2, 9.5)],
                   bonus=[(6.5, -1.7, 12.5)],
                   wrong=[(-3, -1.6, 9), (16, -1.6, 8), (-1, -1.6, 15)])
    sets = {"Color0": stream, "Color1": [], "Color2": urgent, "Color3": forest, "Color4": snow}
    return [_set(name, fish, eyes.get(SET_MODES.get(name))) for name, fish in sets.items()]


# --- The catch view -------------------------------------------------------------------

def _catch_view():
    wisdom = {"name": "Wisdom", "position": [0, 0.24, 1.2], "components": [
        {"type": "MeshRenderer", "material": "text"},
        {"type": "TextMesh", "characterSize": 0.045, "anchor": "MiddleCenter",
         "alignment": "Center"},
        {"type": "TextDisplayer"},
    ]}
    # Side on to the camera, a little below the middle of the view.
    spot = {"name": "HoverSpot", "position": [0, -0.12, 0.75], "rotation": [0, 90, 0]}
    return {"name": "CatchView", "components": [{"type": "CatchView"}],
            "children": [spot, wisdom]}


def fish_root(spawns):
    """The "Fishes" object: the sets under Modes, BoatLevels and Colours. `spawns` holds
    each mode's (position, rotation) where its angler starts, in mode order."""
    eyes = {m: (p[0], p[1] + EYE_HEIGHT, p[2]) for m, (p, _) in enumerate(spawns, start=1)}
    modes = [_set(f"Mode{m}", f(), eyes[m]) for m, f in
             enumerate([_lake, _stream, _boat, _snow, _forest, _open_lake], start=1)]
    return {"name": "Fishes", "children": [
        {"name": "Modes", "children": modes},
        {"name": "BoatLevels", "children": _boat_levels(eyes[SET_MODES["Boat"]])},
        {"name": "Colours", "children": _colour_sets(eyes)},
        _catch_view(),
    ]}
