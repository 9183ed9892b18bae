#!/usr/bin/env python3
"""Writes tests/e2e/gameplay_bands.script from the table below: one block per
(mode, level) that saves the choice as the menu does, loads the gameplay scene and
checks the clock, the target, the count text, the extra fish set, the sky, the
panel and whether the clock runs. Run from the repository root and commit both:

    python3 tools/gen_gameplay_e2e.py
"""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tests", "e2e", "gameplay_bands.script")

LEVEL_KEYS = {1: "Level", 2: "LevelStream", 3: "LevelBoat", 4: "LevelSnow", 5: "LevelForest"}
SKIES = {1: "sky:day", 2: "sky:evening", 3: "sky:evening", 4: "sky:snow", 5: "sky:day"}

# mode, level, clock, target, extra fish set ("ColorFishes[0]", ...), panel
# ("StartPanal", "HelpBg" or None). At least one level of every band.
CASES = [
    (1, 1, 60, 1, None, "StartPanal"),
    (1, 2, 60, 2, None, None),
    (1, 5, 100, 5, None, None),
    (1, 7, 45, 7, None, None),
    (1, 12, 200, 8, None, None),
    (1, 20, 400, 8, None, None),
    (2, 1, 60, 1, None, "StartPanal"),
    (2, 4, 100, 4, None, None),
    (2, 8, 45, 3, "ColorFishes[0]", None),
    (2, 13, 180, 5, None, None),
    (2, 15, 250, 8, None, None),
    (2, 16, 50, 1, "ColorFishes[0]", None),
    (3, 1, 60, 1, "BoatFishesLevel[5]", "StartPanal"),
    (3, 3, 100, 3, "BoatFishesLevel[5]", None),
    (3, 5, 100, 5, "BoatFishesLevel[5]", "HelpBg"),
    (3, 6, 150, 5, "BoatFishesLevel[5]", None),
    (3, 9, 140, 4, "BoatFishesLevel[5]", None),
    (3, 11, 150, 1, "BoatFishesLevel[0]", "HelpBg"),
    (3, 12, 150, 2, "BoatFishesLevel[1]", None),
    (3, 18, 200, 3, "BoatFishesLevel[2]", None),
    (3, 14, 250, 4, "BoatFishesLevel[3]", None),
    (3, 20, 300, 5, "BoatFishesLevel[4]", None),
    (4, 1, 60, 1, None, "StartPanal"),
    (4, 3, 250, 3, None, None),
    (4, 8, 270, 4, None, None),
    (4, 11, 270, 2, "ColorFishes[4]", "HelpBg"),
    (4, 13, 300, 3, "ColorFishes[4]", None),
    (4, 16, 300, 2, "ColorFishes[4]", None),
    (4, 19, 320, 5, "ColorFishes[4]", None),
    (4, 20, 350, 6, "ColorFishes[4]", None),
    (5, 1, 60, 1, "ColorFishes[3]", "StartPanal"),
    (5, 4, 100, 4, "ColorFishes[3]", None),
    (5, 9, 50, 4, "ColorFishes[3]", None),
    (5, 14, 250, 5, "ColorFishes[3]", None),
    (5, 17, 70, 2, "ColorFishes[3]", None),
]


def block(mode, level, clock, target, extra, panel, rod):
    lines = [
        f"# mode {mode} level {level}",
        f"prefs set Mode int {mode}",
        f"prefs set {LEVEL_KEYS[mode]} int {level}",
        f"prefs set SelectRod int {rod}",
        "load GamePlay",
        f"expect value GameConstants.currentModeNumber == {mode}",
        f"expect value GameConstants.currentLevelNumber == {level}",
        f"expect value GameManager.time == {clock}",
        f"expect value GameConstants.TotalEnemy == {target}",
        f'expect text GameManager.CountText == "0 / {target}"',
        f"expect value RenderSettings.skybox == \"{SKIES[mode]}\"",
        f"expect active GameManager.Levels[{mode - 1}] true",
        f"expect active GameManager.Player[{rod}] true",
        f"expect active GameManager.GamePlayControls[{rod}] true",
        f"expect active GameManager.WalkPlayer[{rod}] {'true' if mode == 2 else 'false'}",
    ]
    if extra:
        lines.append(f"expect active GameManager.{extra} true")
    for name in ("StartPanal", "HelpBg"):
        lines.append(f"expect active GameManager.{name} {'true' if panel == name else 'false'}")
    running = panel is None
    lines.append(f"expect value GameManager.isUpdate == {'true' if running else 'false'}")
    # One more frame: a running clock takes its first step, a waiting one stays put.
    lines.append("frames 1")
    if running:
        lines.append(f"expect value GameManager.time < {clock}")
    else:
        lines.append(f"expect value GameManager.time == {clock}")
    return "\n".join(lines) + "\n"


def main():
    head = ("#! --scene GamePlay\n"
            "# Written by tools/gen_gameplay_e2e.py: the level bands of every mode.\n\n")
    body = "\n".join(block(*c, rod=i % 5) for i, c in enumerate(CASES))
    with open(OUT, "w") as f:
        f.write(head + body)


if __name__ == "__main__":
    main()
