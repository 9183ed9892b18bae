#!/usr/bin/env python3
"""Writes the splash, menu and results scenes (assets/scenes/SplashScene.json,
Menu.json, GameOverScene.json). They are mostly rows of near-identical buttons, so
they are made here rather than by hand: edit this file and run it again.

    python3 tools/gen_menu.py

Layout is at the 1280x720 reference; positions are offsets from the parent's
centre unless an anchor says otherwise.
"""

import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")

# --- Palette -------------------------------------------------------------------------
INK = "#ffffff"
SHADOW = "#0b1a2ccc"
GOLD = "#ffd54f"
DEEP = "#0d2b45"
BAR = "#0d2b45e0"
DIM = "#000000c8"
GOOD = "#66bb6a"
BAD = "#ef5350"

MODE_NAMES = ["Lakeside", "Stream", "Boat", "Snow", "Forest", "Time Trial"]
MODE_BLURBS = [
    "Calm water and hungry fish.",
    "Fish that ride the current.",
    "Cast from a rowing boat.",
    "Fishing through the ice.",
    "A quiet pool among the pines.",
    "Ninety seconds. Catch all you can.",
]
LEVEL_LISTS = ["LevelsNormal", "LevelsStream", "LevelsBoat", "LevelsSnow", "LevelsForest"]
LEVEL_BUTTON_FIELDS = ["LevelButtons", "LevelButtonsStream", "LevelButtonsBoat",
                       "LevelButtonsSnow", "LevelButtonsForest"]
PAGE_FIELDS = ["levelArray", "levelArray2", "levelArray3", "levelArray4", "levelArray5"]
PAGE_ARROWS = [("Nextlevl", "Prevlevl"), ("Nextlevl2", "Prevlevl2"), ("Nextlevl3", "Prevlevl3"),
               ("Nextlevl4", "Prevlevl4"), ("Nextlevl5", "Prevlevl5")]
LEVELS = 20
PER_PAGE = 8  # two rows of four: pages of 8, 8 and 4

RODS = [  # name, blank colour
    ("Willow", "#455a64"),
    ("Ember", "#c62828"),
    ("Fern", "#2e7d32"),
    ("Sunrise", "#f9a825"),
    ("Nightfall", "#5e35b1"),
]
ROD_PRICES = [0, 5000, 7000, 8000, 9000]

# Three ranks per mode, earned at its levels 3, 8 and 13.
RANKS = [
    "Pond Dabbler", "Lake Caster", "Shoreline Pro",
    "Brook Wader", "Current Reader", "Rapids Runner",
    "Deckhand", "Skiff Skipper", "Open Water Ace",
    "Ice Breaker", "Frost Angler", "Blizzard Master",
    "Woodland Wanderer", "Timber Tracker", "Forest Legend",
]

# Finishes 3 to 10 in pairs per store slot, with the swatch each one shows.
FINISHES = [  # (finish number, name, sprite)
    (3, "Carbon", "sprite:finish1"), (4, "Camo", "sprite:finish2"),
    (5, "Stripes", "sprite:finish3"), (6, "Flames", "sprite:finish4"),
    (7, "Chrome", "sprite:finish5"), (8, "Oak", "sprite:finish6"),
    (9, "Checker", "sprite:finish7"), (10, "Stars", "sprite:finish8"),
]

# Upgrade buttons: field, label, operation, argument, product number.
UPGRADES = [
    ("Damage2x", "Sharp Hooks x2", "buyDamage", 2, 3),
    ("Damage4x", "Sharp Hooks x4", "buyDamage", 4, 4),
    ("Health2x", "Strong Line x2", "buyHitpoints", 2, 5),
    ("Health4x", "Strong Line x4", "buyHitpoints", 4, 6),
    ("Arrows10", "Bait Box 10", "buyArrows", 10, 7),
    ("Arrows15", "Bait Box 15", "buyArrows", 15, 8),
    ("Arrows20", "Bait Box 20", "buyArrows", 20, 9),
]
UPGRADE_TINTS = {"buyDamage": "#ef9a9a", "buyHitpoints": "#a5d6a7", "buyArrows": GOLD}
# Prices by product number (0 to 9); the first tier of each upgrade is free.
COST_OF_PRODUCT = [0, 0, 0, 0, 500, 0, 500, 0, 300, 600]


# --- Building blocks -------------------------------------------------------------------

def obj(name, components=(), children=(), active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def fill(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}


def bar(edge, h):
    """A strip across the top (edge 1) or bottom (edge 0) of the parent."""
    return {"type": "RectTransform", "anchorMin": [0, edge], "anchorMax": [1, edge],
            "pivot": [0.5, edge], "anchoredPosition": [0, 0], "sizeDelta": [0, h]}


def image(color="#ffffff", sprite=None, sliced=False, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"  # "type" names the component class
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(s, size=28, color=INK, align="MiddleCenter", bold=True):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
            "fontStyle": "Bold" if bold else "Normal"}


def call(op, arg=None, target=None):
    if arg is None and target is None:
        return op
    c = {"call": op}
    if arg is not None:
        c["arg"] = arg
    if target is not None:
        c["target"] = target
    return c


def label(s, size=28, color=INK, x=0, y=0, w=None, h=None, align="MiddleCenter", bold=True,
          name="Label", shadow=False):
    """A text; with shadow, a dark copy sits just behind it."""
    t = obj(name, [rect(x, y, w or 600, h or size * 1.6) if w or h or x or y else fill(),
                   text(s, size, color, align, bold)])
    if not shadow:
        return t
    back = obj(name + "Shadow", [rect(x + 3, y - 3, w or 600, h or size * 1.6),
                                 text(s, size, SHADOW, align, bold)])
    return [back, t]


def button(name, caption, calls, x=0, y=0, w=260, h=80, size=32, active=True,
           interactable=True, children=(), sprite="sprite:button", color="#ffffff",
           anchor=(0.5, 0.5)):
    b = {"type": "Button", "onClick": list(calls)}
    if not interactable:
        b["interactable"] = False
    kids = []
    if caption:
        kids.append(obj("Label", [fill(), text(caption, size)]))
    kids.extend(children)
    return obj(name, [rect(x, y, w, h, anchor), image(color, sprite, sliced=True), b], kids,
               active=active)


def panel(name, x=0, y=0, w=600, h=400, children=(), active=True, color="#ffffff"):
    return obj(name, [rect(x, y, w, h), image(color, "sprite:panel", sliced=True)], children,
               active=active)


def bob(dx=0, dy=12, seconds=0.6):
    """A hint that nudges towards what it points at."""
    return {"type": "Animation", "playAutomatically": True,
            "clips": [{"name": "Bob", "length": seconds, "wrapMode": "pingpong",
                       "tracks": [{"path": "", "position": [
                           {"time": 0, "value": [0, 0, 0]},
                           {"time": seconds, "value": [dx, dy, 0]}]}]}]}


def hand(name, x, y, direction, active=False):
    dx, dy = {"left": (-14, 0), "right": (14, 0), "down": (0, -14), "up": (0, 14)}[direction]
    return obj(name, [rect(x, y, 76, 76), image(GOLD, "sprite:arrow_" + direction,
                                                raycast=False), bob(dx, dy)], active=active)


def back_button(calls, name="Back"):
    return button(name, "Back", calls, x=120, y=-60, w=180, h=72, size=30, anchor=(0, 1))


def canvas(name, children, order=0, safe_area=True):
    c = {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "sortOrder": order}
    if not safe_area:
        c["safeArea"] = False
    return obj(name, [c], children)


def flat(items):
    out = []
    for i in items:
        if isinstance(i, list):
            out.extend(i)
        else:
            out.append(i)
    return out


# --- Shared pieces -----------------------------------------------------------------------

def banner():
    """The rank banner; only the first copy in a run stays, later ones remove themselves."""
    pop = {"type": "Animation", "playAutomatically": False,
           "clips": [{"name": "PopIn", "length": 0.3, "wrapMode": "once",
                      "tracks": [{"path": "", "scale": [
                          {"time": 0, "value": [0.1, 0.1, 0.1]},
                          {"time": 0.2, "value": [1.1, 1.1, 1.1]},
                          {"time": 0.3, "value": [1, 1, 1]}]}]}]}
    strip = obj("Strip", [rect(335, 0, 560, 70), image("#ffffff", "sprite:panel", sliced=True,
                                                      raycast=False)],
                [obj("Line", [fill(8), text("", 26, GOLD)])])
    badge = obj("Badge", [rect(-280, -62, 100, 100, anchor=(0.5, 1)),
                          image("#ffffff", "sprite:rank1", raycast=False), pop,
                          {"type": "PlayOnEnable"}], [strip], active=False)
    comp = {"type": "CustomAchivements",
            "achivementImage": "AchievementBanner/Badge",
            "achivementText": "AchievementBanner/Badge/Strip/Line",
            "achivements": [{"achivementName": "Rank %d" % (i + 1), "rankName": RANKS[i],
                             "rankImage": "sprite:rank%d" % (i + 1)} for i in range(15)]}
    return obj("AchievementBanner", [{"type": "Canvas", "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 0.5, "sortOrder": 50}, comp],
               [badge])


def loading_overlay(name="Loading", bar_field=True, active=False):
    kids = [label("Loading...", 54, INK, y=60, w=800, h=80, name="Title"),
            label("Tip: wind in slowly once a fish bites.", 26, "#cfd8dc", y=-100, w=900,
                  h=40, bold=False, name="Tip")]
    if bar_field:
        kids.append(obj("LoadingBar", [rect(0, -20, 700, 34), image("#0b1a2c"),
                                       {"type": "Slider", "value": 0,
                                        "fillRect": "Canvas/%s/LoadingBar/Fill" % name}],
                        [obj("Fill", [fill(), image(GOLD)])]))
    kids.insert(0, obj("Backdrop", [fill(), image("#ffffff40", "sprite:title", raycast=False)]))
    return obj(name, [fill(), image(DEEP)], kids, active=active)


def ad_services():
    """The advertising manager (with its no-video notice) and the analytics reporter. They
    live in the splash scene the game starts in and stay for the whole run."""
    notice = obj("AdsNotAvailable", [fill(), image("#000000a8")], [
        obj("Panel", [rect(0, 0, 640, 320), image(DEEP)], [
            label("No video right now", 40, GOLD, y=90, w=560, h=60, name="Title"),
            obj("Message", [rect(0, 5, 560, 90),
                            text("There is no video to watch at the moment.\n"
                                 "Please try again a little later.", 26, INK, bold=False)]),
            button("Ok", "OK", [call("GameObject.SetActive", 0,
                                     "AdsManager/AdsCanvas/AdsNotAvailable")],
                   y=-95, w=220, h=74)])], active=False)
    ads = obj("AdsManager", [{"type": "AdsManager",
                              "adsNotAvailable": "AdsManager/AdsCanvas/AdsNotAvailable"}],
              [canvas("AdsCanvas", [notice], order=900)])
    return [ads, obj("AnalyticsReporter", [{"type": "AnalyticsReporter"}])]


# --- Splash scene ------------------------------------------------------------------------

def splash_scene():
    ui = canvas("Canvas", flat([
        obj("Background", [fill(), image("#ffffff", "sprite:title")]),
        obj("Shade", [bar(0, 220), image("#00000060", raycast=False)]),
        label("TIGHTLINE", 120, INK, y=200, w=1100, h=160, name="Title", shadow=True),
        label("a fishing game", 38, GOLD, y=105, w=800, h=60, name="Tagline", shadow=True),
        label("Getting the boat ready...", 26, "#e3f2fd", y=-290, w=800, h=40, bold=False,
              name="Hint"),
    ]))
    return {"objects": [ui, obj("Splash", [{"type": "Settime"}]), banner()] + ad_services()}


# --- Menu scene --------------------------------------------------------------------------

def main_buttons():
    links = [("Rate", 1), ("More Games", 2), ("Facebook", 3), ("Instagram", 4),
             ("Twitter", 5), ("Privacy", 6)]
    link_row = [button(n.replace(" ", ""), n, [call("MenuManager.OpenLink", v)],
                       x=-525 + 210 * i, y=-300, w=190, h=56, size=24)
                for i, (n, v) in enumerate(links)]
    return obj("MenuButtons", [fill()], flat([
        obj("Background", [fill(), image("#ffffff", "sprite:title")]),
        obj("Shade", [fill(), image("#0b1a2c50", raycast=False)]),
        label("TIGHTLINE", 104, INK, y=220, w=1100, h=140, name="Title", shadow=True),
        label("Cast. Reel. Catch.", 32, GOLD, y=140, w=800, h=50, name="Subtitle",
              shadow=True),
        button("Play", "PLAY", ["MenuManager.Play"], y=20, w=340, h=104, size=48),
        button("Shop", "Tackle Shop", [call("GameObject.SetActive", 1, "Canvas/Store")],
               x=-300, y=-120, w=260, h=78, size=30),
        button("Ranks", "Ranks", [call("GameObject.SetActive", 1, "Canvas/Achievements"),
                                  "MenuManager.Achieve"], y=-120, w=260, h=78, size=30),
        button("Settings", "Settings", ["MenuManager.SettingButton"], x=300, y=-120, w=260,
               h=78, size=30),
        link_row,
        hand("HandPlay", 250, 20, "left"),
    ]))


def settings_panel():
    # Child 0 of the window holds the sound marks: 0 while on, 1 while off.
    window = panel("Window", w=620, h=420, children=[
        obj("SoundOn", [rect(150, 20, 150, 64), image(GOOD, "sprite:button", sliced=True,
                                                      raycast=False)],
            [obj("Label", [fill(), text("ON", 30)])]),
        obj("SoundOff", [rect(150, 20, 150, 64), image(BAD, "sprite:button", sliced=True,
                                                       raycast=False)],
            [obj("Label", [fill(), text("OFF", 30)])], active=False),
        label("Settings", 48, GOLD, y=150, w=500, h=70, name="Title"),
        button("Sound", "Sound", ["MenuManager.SoundButtonClick"], x=-90, y=20, w=260, h=80),
        button("Back", "Back", ["MenuManager.BackBtn"], y=-140, w=240, h=76),
        interface_size(),
    ])
    return obj("Setting", [fill(), image(DIM)], [window], active=False)


def interface_size():
    """The interface scale's row of the settings: smaller, the scale now, larger."""
    me = "Canvas/Setting/Window/InterfaceSize"
    return obj("InterfaceSize", [rect(0, -60, 580, 64),
                                 {"type": "UiScaleControl", "label": me + "/Value"}], [
        obj("Title", [rect(-155, 0, 270, 64), text("Interface size", 28, INK, "MiddleLeft")]),
        button("Smaller", "-", [call("UiScaleControl.Smaller", target=me)], x=40, w=72, h=64,
               size=36),
        obj("Value", [rect(135, 0, 110, 64), text("100%", 30, GOLD)]),
        button("Larger", "+", [call("UiScaleControl.Larger", target=me)], x=230, w=72, h=64,
               size=36),
    ])


def rod_screen():
    rods = []
    for r, (name, _) in enumerate(RODS):
        kids = [obj("Name", [rect(0, -14, 170, 40), text(name, 28)]),
                obj("Glow", [rect(0, -66, 170, 10), image(GOLD, raycast=False)],
                    active=(r == 0))]
        if r >= 1:
            kids.append(obj("Price", [rect(0, 26, 170, 36)], [
                obj("Coin", [rect(-50, 0, 32, 32), image("#ffffff", "sprite:coin",
                                                        raycast=False)]),
                obj("Amount", [rect(18, 0, 110, 36), text(str(ROD_PRICES[r]), 26, GOLD)])]))
        else:
            kids.append(obj("Owned", [rect(0, 26, 170, 36), text("Owned", 24, "#c8e6c9")]))
        rods.append(button("Rod%d" % r, None, [call("MenuManager.nextaction", r)],
                           x=-440 + 220 * r, y=-262, w=200, h=120, children=kids))
    return obj("RodSelection", [fill()], flat([
        obj("TopBar", [bar(1, 110), image(BAR)],
            [label("Choose your rod", 46, INK, w=800, h=70, name="Title")]),
        obj("BottomBar", [bar(0, 200), image(BAR)]),
        rods,
        button("Buy", "BUY", ["MenuManager.Buyitem"], y=-110, w=280, h=84, size=40,
               active=False, color="#ffe082"),
        button("GunPlay", "SELECT", ["MenuManager.RodNext"], y=-110, w=280, h=84, size=40),
        button("TryFree", "Try it free", ["MenuManager.RewardedVideo"], x=330, y=-110, w=240,
               h=70, size=28),
        back_button(["MenuManager.BackButtonRod"]),
        hand("HandRod", 0, -20, "down"),
    ]), active=False)


def mode_list():
    modes = []
    for m in range(6):
        col, row = m % 3, m // 3
        modes.append(button("Mode%d" % (m + 1), None, [call("MenuManager.ModeBtns", m + 1)],
                            x=-470 + 250 * col, y=100 - 230 * row, w=230, h=210, children=[
                                obj("Picture", [rect(0, 22, 200, 140),
                                                image("#ffffff", "sprite:mode%d" % (m + 1),
                                                      raycast=False)]),
                                obj("Name", [rect(0, -74, 220, 40),
                                             text(MODE_NAMES[m], 28)])]))
    previews = [obj("Preview%d" % (m + 1), [fill()], [
        obj("Picture", [rect(0, 40, 340, 300), image("#ffffff", "sprite:mode%d" % (m + 1),
                                                     raycast=False)]),
        obj("Name", [rect(0, -145, 360, 50), text(MODE_NAMES[m], 36, GOLD)]),
        obj("Blurb", [rect(0, -195, 360, 50), text(MODE_BLURBS[m], 22, INK, bold=False)])],
        active=(m == 0)) for m in range(6)]
    return obj("ModeSelection", [fill(), image(DEEP)], flat([
        obj("TopBar", [bar(1, 110), image(BAR)],
            [label("Choose a mode", 46, INK, w=800, h=70, name="Title")]),
        modes,
        panel("Preview", x=390, y=-20, w=420, h=500, children=previews),
        back_button(["MenuManager.BackButtonMode"]),
        hand("HandMode", -470, 235, "down"),
    ]), active=False)


def level_list(m):
    name = LEVEL_LISTS[m]
    pages = []
    for p in range(0, LEVELS, PER_PAGE):
        buttons = []
        for k, level in enumerate(range(p + 1, min(p + PER_PAGE, LEVELS) + 1)):
            col, row = k % 4, k // 4
            buttons.append(button("Level%d" % level, str(level),
                                  [call("MenuManager.levelBtns", level)],
                                  x=-330 + 220 * col, y=90 - 200 * row, w=180, h=160, size=60))
        if m == 0 and p == 0:
            buttons.append(hand("HandLevel", -330, 215, "down"))
        pages.append(obj("Page%d" % (p // PER_PAGE + 1), [fill()], buttons, active=(p == 0)))
    nxt, prv = PAGE_ARROWS[m]
    kids = [
        obj("Backdrop", [fill(), image("#ffffff50", "sprite:mode%d" % (m + 1), raycast=False)]),
        obj("TopBar", [bar(1, 110), image(BAR)],
            [label(MODE_NAMES[m] + ": choose a level", 44, INK, w=900, h=70, name="Title")]),
        obj("Pages", [rect(0, -30, 1000, 460)], pages),
        obj("PrevPage", [rect(-560, -30, 90, 90), image("#ffffff", "sprite:arrow_left"),
                         {"type": "Button", "onClick": ["MenuManager." + prv]}]),
        obj("NextPage", [rect(560, -30, 90, 90), image("#ffffff", "sprite:arrow_right"),
                         {"type": "Button", "onClick": ["MenuManager." + nxt]}]),
        back_button(["MenuManager.BackButtonlevels"]),
    ]
    return obj(name, [fill(), image(DEEP)], kids, active=False)


def level_paths(m):
    name = LEVEL_LISTS[m]
    buttons, pages = [], []
    for p in range(0, LEVELS, PER_PAGE):
        page = "Canvas/Levels/%s/Pages/Page%d" % (name, p // PER_PAGE + 1)
        pages.append(page)
        for level in range(p + 1, min(p + PER_PAGE, LEVELS) + 1):
            buttons.append("%s/Level%d" % (page, level))
    return buttons, pages


def store():
    upgrades = []
    for i, (field, caption, op, arg, product) in enumerate(UPGRADES):
        col, row = i % 4, i // 4
        cost = COST_OF_PRODUCT[product]
        upgrades.append(button(field, None, [call("StoreManagerHandler." + op, arg)],
                               x=-390 + 260 * col, y=55 - 170 * row, w=240, h=150, children=[
            obj("Label", [rect(0, 30, 220, 60), text(caption, 24)]),
            obj("Icon", [rect(0, -16, 36, 36), image(UPGRADE_TINTS[op], "sprite:circle",
                                                     raycast=False)]),
            obj("Price", [rect(0, -52, 220, 36)], [
                obj("Amount", [fill(), text("Free" if cost == 0 else "%d pts" % cost, 24,
                                            GOLD)])])]))
    rod1 = obj("Rod1", [fill()], flat([
        label("Upgrades", 34, GOLD, y=170, w=600, h=50, name="Title"),
        upgrades,
        button("Finishes", "Rod finishes", ["StoreManagerHandler.rodactive"], x=390, y=-115,
               w=240, h=150, size=30),
    ]))
    previews, panels = [], []
    for slot in range(4):
        previews.append(obj("Slot%d" % (slot + 1), [rect(0, 160, 600, 60)], [
            obj("Name", [fill(), text("Finishes for %s" % RODS[slot][0], 34, GOLD)])],
            active=(slot == 0)))
        entries = []
        for e in range(2):
            finish, fname, sprite = FINISHES[2 * slot + e]
            price = 1000 + 500 * e
            entries.append(button("Finish%d" % finish, None,
                                  [call("StoreManagerHandler.buyRodtex", finish)],
                                  x=-170 + 340 * e, y=-20, w=300, h=250, children=[
                # child 0: the price marker, hidden once bought
                obj("Price", [rect(0, -95, 200, 40)], [
                    obj("Coin", [rect(-55, 0, 32, 32), image("#ffffff", "sprite:coin",
                                                            raycast=False)]),
                    obj("Amount", [rect(15, 0, 110, 40), text(str(price), 28, GOLD)])]),
                obj("Swatch", [rect(0, 30, 220, 130), image("#ffffff", sprite, raycast=False)]),
                obj("Name", [rect(0, -62, 260, 36), text(fname, 28)])]))
        panels.append(obj("Slot%dFinishes" % (slot + 1), [fill()], entries, active=(slot == 0)))
    slots = "Canvas/Store/Window/Rod2"
    rod2 = obj("Rod2", [fill()], [
        obj("Previews", [fill()], previews),
        obj("Panels", [fill()], panels),
        obj("PrevSlot", [rect(-470, -20, 80, 80), image("#ffffff", "sprite:arrow_left"),
                         {"type": "Button", "onClick": ["StoreManagerHandler.prevAction"]}]),
        obj("NextSlot", [rect(470, -20, 80, 80), image("#ffffff", "sprite:arrow_right"),
                         {"type": "Button", "onClick": ["StoreManagerHandler.nextaction"]}]),
        button("Upgrades", "Upgrades", [call("GameObject.SetActive", 0, slots),
                                        call("GameObject.SetActive", 1, "Canvas/Store/Window/Rod1")],
               y=-215, w=240, h=70, size=28),
    ], active=False)
    short = obj("NotEnoughCoins", [fill(), image(DIM)], [panel("Window", w=560, h=300, children=[
        label("Not enough coins", 40, GOLD, y=70, w=500, h=60, name="Title"),
        label("Win more levels to earn coins.", 26, INK, y=10, w=500, h=40, bold=False,
              name="Body"),
        button("Ok", "OK", [call("GameObject.SetActive", 0, "Canvas/Store/NotEnoughCoins")],
               y=-85, w=200, h=70)])], active=False)
    slots = "Canvas/Store/Window/Rod2"
    handler = {"type": "StoreManagerHandler",
               "notEnoughCoins": "Canvas/Store/NotEnoughCoins",
               "Rod1": "Canvas/Store/Window/Rod1", "Rod2": slots,
               "RodArray": ["%s/Previews/Slot%d" % (slots, s + 1) for s in range(4)],
               "Rodtex": ["%s/Panels/Slot%dFinishes" % (slots, s + 1) for s in range(4)],
               "Coinstxt": "Canvas/Store/Window/Coins/Amount"}
    for field, *_ in UPGRADES:
        handler[field] = "Canvas/Store/Window/Rod1/" + field
    window = panel("Window", y=-40, w=1180, h=580, children=[
        label("Tackle Shop", 48, INK, y=235, w=600, h=70, name="Title"),
        obj("Coins", [rect(420, 235, 240, 56)], [
            obj("Coin", [rect(-80, 0, 44, 44), image("#ffffff", "sprite:coin", raycast=False)]),
            obj("Amount", [rect(20, 0, 150, 50), text("0", 34, GOLD, "MiddleLeft")])]),
        button("Close", "X", [call("GameObject.SetActive", 0, "Canvas/Store")], x=-520, y=235,
               w=80, h=64, size=34),
        rod1, rod2])
    return obj("Store", [fill(), image(DIM), handler], [window, short], active=False)


def achievements():
    badges = []
    for k in range(15):
        col, row = k % 5, k // 5
        # Not pressable until earned: the scene starts every badge dimmed.
        badges.append(obj("Badge%d" % (k + 1), [
            rect(-440 + 220 * col, 150 - 150 * row, 206, 140),
            image("#ffffff", "sprite:panel", sliced=True),
            {"type": "Button", "interactable": False, "onClick": []}], [
            obj("Picture", [rect(0, 16, 96, 96), image("#ffffff", "sprite:rank%d" % (k + 1),
                                                       raycast=False)]),
            obj("Name", [rect(0, -50, 200, 30), text(RANKS[k], 20)])]))
    window = panel("Window", y=-40, w=1180, h=580, children=[
        label("Ranks", 48, GOLD, y=235, w=600, h=70, name="Title"),
        label("Win levels 3, 8 and 13 of each mode to earn them.", 24, INK, y=185, w=900,
              h=36, bold=False, name="Hint"),
        obj("Grid", [rect(0, -40, 1100, 460)], badges),
        button("Close", "X", [call("GameObject.SetActive", 0, "Canvas/Achievements")], x=-520,
               y=235, w=80, h=64, size=34)])
    return obj("Achievements", [fill(), image(DIM)], [window], active=False)


def coin_bar():
    return obj("CoinBar", [rect(-150, -52, 240, 64, anchor=(1, 1)),
                           image("#ffffff", "sprite:panel", sliced=True, raycast=False)], [
        obj("Coin", [rect(-80, 0, 44, 44), image("#ffffff", "sprite:coin", raycast=False)]),
        obj("Amount", [rect(22, 0, 150, 50), text("0", 34, GOLD, "MiddleLeft")])])


def rod_showcase():
    """The five rods in 3D for the rod screen, each rocking gently over a lake backdrop."""
    rods = []
    for r, (_, colour) in enumerate(RODS):
        rock = {"type": "Animation", "playAutomatically": True,
                "clips": [{"name": "Rock", "length": 3, "wrapMode": "pingpong",
                           "tracks": [{"path": "", "rotation": [
                               {"time": 0, "value": [0, -18, 8]},
                               {"time": 3, "value": [0, 18, 8]}]}]}]}
        model = obj("Model", [], [
            obj("Blank", [{"type": "MeshRenderer", "mesh": "mesh:cone",
                           "material": "color:" + colour}],
                position=[0, 0, 1.05], rotation=[90, 0, 0], scale=[0.03, 2.1, 0.03]),
            obj("Handle", [{"type": "MeshRenderer", "mesh": "mesh:rod#handle",
                            "material": "model"}]),
            obj("Reel", [{"type": "MeshRenderer", "mesh": "mesh:rod#reel", "material": "model"}],
                position=[0, -0.085, 0.36]),
            obj("Guides", [{"type": "MeshRenderer", "mesh": "mesh:rod#guides",
                            "material": "model"}]),
        ], position=[-1.05, 0, 0], rotation=[0, 90, 0])
        rods.append(obj("Rod%d" % r, [rock], [model], active=(r == 0), scale=[1.15, 1.15, 1.15]))
    backdrop = obj("Backdrop", [{"type": "MeshRenderer", "mesh": "mesh:quad",
                                 "material": "title"}],
                   position=[0, 0.4, 4], scale=[14, 8, 1])
    return obj("Rod_3d", [], [backdrop] + rods, position=[0, 0.45, 0], active=False)


def menu_scene():
    level_buttons, level_pages = zip(*(level_paths(m) for m in range(5)))
    manager = {
        "type": "MenuManager",
        "MenuButtons": "Canvas/MenuButtons",
        "Setting": "Canvas/Setting",
        "ModeSelection": "Canvas/ModeSelection",
        "RodeSelection": "Canvas/RodSelection",
        "Rod_3d": "Rod_3d",
        "Loading": "Canvas/Loading",
        "levelSelectArr": ["Canvas/Levels/" + n for n in LEVEL_LISTS],
        "achieve_image": ["Canvas/Achievements/Window/Grid/Badge%d" % (k + 1)
                          for k in range(15)],
        "CoinsText": "Canvas/CoinBar/Amount",
        "directionHands": ["Canvas/MenuButtons/HandPlay", "Canvas/RodSelection/HandRod",
                           "Canvas/ModeSelection/HandMode", "Canvas/Levels/LevelsNormal/Pages/Page1/HandLevel"],
        "levelimage": ["Canvas/ModeSelection/Preview/Preview%d" % (m + 1) for m in range(6)],
        "loadingBar": "Canvas/Loading/LoadingBar",
        "arrObjs": ["Rod_3d/Rod%d" % r for r in range(5)],
        "rodGlow": ["Canvas/RodSelection/Rod%d/Glow" % r for r in range(5)],
        "Price": ["Canvas/RodSelection/Rod%d/Price" % r for r in range(1, 5)],
        "Buy": "Canvas/RodSelection/Buy",
        "GunPlay": "Canvas/RodSelection/GunPlay",
    }
    for m in range(5):
        manager[LEVEL_BUTTON_FIELDS[m]] = level_buttons[m]
        manager[PAGE_FIELDS[m]] = level_pages[m]
    ui = canvas("Canvas", [
        main_buttons(),
        settings_panel(),
        rod_screen(),
        mode_list(),
        obj("Levels", [fill()], [level_list(m) for m in range(5)]),
        store(),
        achievements(),
        coin_bar(),
        loading_overlay(),
    ])
    camera = obj("Main Camera", [{"type": "Camera", "fieldOfView": 60, "clearFlags": 1,
                                  "backgroundColor": "#1b4965"}], position=[0, 0.2, -2.1])
    light = obj("Light", [{"type": "Light", "intensity": 1.1}], rotation=[40, 30, 0])
    store_script = obj("StoreScript", [{"type": "StoreScriptHandler",
                                        "costOfProduct": COST_OF_PRODUCT}])
    return {"objects": [camera, light, rod_showcase(), ui,
                        obj("MenuManager", [manager]), store_script, banner()]}


# --- Results scene -----------------------------------------------------------------------

def stat_row(name, caption, y, value="0"):
    return obj(name + "Row", [rect(0, y, 520, 50)], [
        obj("Caption", [rect(-130, 0, 240, 50), text(caption, 30, "#cfd8dc", "MiddleLeft")]),
        obj("Value", [rect(130, 0, 240, 50), text(value, 34, GOLD, "MiddleRight")])])


LANDED_SLOTS = 4


def landed_fish():
    """The fish landed in the level: a card of the last one that the screen opens with,
    and a column of them all beside the panels. Both catch no taps."""
    quiet = dict(raycast=False)
    card = obj("LandedCard", [fill(), image("#00000080", **quiet)], [
        obj("Box", [rect(0, 0, 580, 330), image(DEEP, "sprite:panel", sliced=True, **quiet)], [
            obj("Title", [rect(0, 125, 540, 56), text("Fish landed!", 44, GOLD)]),
            obj("Picture", [rect(-70, 5, 340, 170), image(**quiet)]),
            obj("Count", [rect(185, 5, 170, 80), text("", 52, INK)]),
            obj("Kind", [rect(0, -120, 540, 44), text("", 30, INK, bold=False)]),
        ])])
    slots = []
    for k in range(LANDED_SLOTS):
        y = 185 - 120 * k
        slots.append(obj("Picture%d" % k, [rect(0, y, 210, 84), image(**quiet)]))
        slots.append(obj("Name%d" % k, [rect(0, y - 50, 230, 28), text("", 20, INK, bold=False)]))
    column = obj("LandedColumn", [rect(-135, -30, 250, 600, anchor=(1, 0.5)),
                                  image("#10243ad0", "sprite:panel", sliced=True, **quiet)], [
        obj("Title", [rect(0, 265, 230, 40), text("Landed", 30, GOLD)]),
        *slots,
        obj("More", [rect(0, -272, 230, 30), text("", 22, "#cfd8dc", bold=False)]),
    ])
    p = "Canvas/"
    list_ = {"type": "LandedList", "opening": p + "LandedCard",
             "openingPicture": p + "LandedCard/Box/Picture",
             "openingKind": p + "LandedCard/Box/Kind", "openingCount": p + "LandedCard/Box/Count",
             "column": p + "LandedColumn",
             "pictures": [p + "LandedColumn/Picture%d" % k for k in range(LANDED_SLOTS)],
             "names": [p + "LandedColumn/Name%d" % k for k in range(LANDED_SLOTS)],
             "more": p + "LandedColumn/More"}
    return column, card, list_


def game_over_scene():
    win = panel("LevelComplete", y=-30, w=760, h=540, active=False, children=[
        label("Level Complete!", 56, GOLD, y=200, w=700, h=80, name="Title"),
        stat_row("Coins", "Coins", 120), stat_row("Xp", "Experience", 65),
        stat_row("Time", "Time", 10, "0sec"), stat_row("Best", "Best time", -45, "0sec"),
        obj("Rank", [rect(0, -100, 600, 50), text("", 34, GOLD)]),
        button("Menu", "Menu", ["GameOverControl.OnMenu"], x=-240, y=-195, w=210, h=80),
        button("Retry", "Retry", ["GameOverControl.Restart"], y=-195, w=210, h=80),
        button("Next", "Next", ["GameOverControl.OnNext"], x=240, y=-195, w=210, h=80),
    ])
    lose = panel("Fail", y=-30, w=700, h=460, active=False, children=[
        label("Level Failed", 56, BAD, y=150, w=650, h=80, name="Title"),
        label("The fish got away this time.", 30, INK, y=50, w=650, h=50, bold=False,
              name="Body"),
        button("Home", "Home", ["GameOverControl.HomeButton"], x=-150, y=-120, w=240, h=84),
        button("Retry", "Retry", ["GameOverControl.Restart"], x=150, y=-120, w=240, h=84),
    ])
    rate = obj("RateUs", [fill(), image(DIM)], [panel("Window", w=620, h=320, children=[
        label("Enjoying Tightline?", 44, GOLD, y=90, w=560, h=60, name="Title"),
        label("A quick rating helps a lot.", 28, INK, y=25, w=560, h=40, bold=False,
              name="Body"),
        button("Yes", "Rate now", ["GameOverControl.YesrateUs"], x=-140, y=-90, w=230, h=76),
        button("No", "Later", ["GameOverControl.NorateUs"], x=140, y=-90, w=230, h=76),
    ])], active=False)
    column, card, landed = landed_fish()
    # The backdrop fills the window under the banner's strip too; the rest keeps
    # below it.
    backdrop = canvas("Backdrop", [obj("Background", [fill(), image("#9fb3c8", "sprite:title")])],
                      order=-1, safe_area=False)
    ui = canvas("Canvas", [
        win, lose, column, rate, card,
        loading_overlay(bar_field=False),
    ])
    p = "Canvas/LevelComplete/"
    control = {"type": "GameOverControl",
               "levelComplete": "Canvas/LevelComplete", "fail": "Canvas/Fail",
               "RateUs": "Canvas/RateUs", "Loading": "Canvas/Loading",
               "CoinsTxt": p + "CoinsRow/Value", "XpTxt": p + "XpRow/Value",
               "Comptime": p + "TimeRow/Value", "Besttime": p + "BestRow/Value",
               "Achievetxt": p + "Rank"}
    return {"objects": [backdrop, ui, obj("GameOver", [control, landed]), banner()]}


NUMBER_LIST = re.compile(r"\[\s*(-?[0-9.e+-]+(?:,\s*-?[0-9.e+-]+)*)\s*\]")


def compact(text):
    """Vectors and colours on one line each, so the files read (and diff) by object."""
    return NUMBER_LIST.sub(lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(","))
                           + "]", text)


def write(name, scene):
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        f.write(compact(json.dumps(scene, indent=1)) + "\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    os.makedirs(SCENES, exist_ok=True)
    write("SplashScene", splash_scene())
    write("Menu", menu_scene())
    write("GameOverScene", game_over_scene())
