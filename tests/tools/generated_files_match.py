#!/usr/bin/env python3
"""The scene generators under tools/ are the one source of the scenes: run in a copy of
the tree, they must write exactly the files that are checked in. A scene edited by hand,
or a generator changed without writing its scenes again, fails here with the file named.

    generated_files_match.py REPO_ROOT
"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

# Each generator and the files it writes, from the repository root.
GENERATORS = {
    "tools/gen_gameplay.py": ["assets/scenes/GamePlay.json"],
    "tools/gen_menu.py": ["assets/scenes/SplashScene.json", "assets/scenes/Menu.json",
                          "assets/scenes/GameOverScene.json"],
    "tools/gen_gameplay_e2e.py": ["tests/e2e/gameplay_bands.script"],
}
# What the generators read besides themselves.
INPUTS = ["tools", "assets/templates", "assets/materials.json"]


def main(root):
    failures = []
    with tempfile.TemporaryDirectory(prefix="tl-gen-") as copy:
        for part in INPUTS:
            source, target = os.path.join(root, part), os.path.join(copy, part)
            if os.path.isdir(source):
                shutil.copytree(source, target)
            else:
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copy2(source, target)
        for folder in {os.path.dirname(f) for files in GENERATORS.values() for f in files}:
            os.makedirs(os.path.join(copy, folder), exist_ok=True)
        for script, outputs in GENERATORS.items():
            run = subprocess.run([sys.executable, os.path.join(copy, script)], cwd=copy,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f"{script} failed:\n{run.stderr}")
                continue
            for out in outputs:
                made, kept = os.path.join(copy, out), os.path.join(root, out)
                if not os.path.exists(made):
                    failures.append(f"{script} did not write {out}")
                elif not filecmp.cmp(made, kept, shallow=False):
                    failures.append(f"{out} is not what {script} writes: run it and commit both")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
