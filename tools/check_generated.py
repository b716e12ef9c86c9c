#!/usr/bin/env python3
"""Checks that the scene and animator generators still write the committed files.

Each generator runs on a scratch copy of the asset folder (its script and the inputs it reads), and
every file it writes there must be byte for byte the committed one. Run from anywhere:

    python3 tools/check_generated.py
"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")

# Each generator, with the asset files it reads (relative to assets/).
GENERATORS = [
    ("scenes/make_world.py", ["config/config.json", "templates/nodes.py"]),
    ("scenes/make_anim.py", []),
    ("levels/make_levels.py", []),
    ("templates/ui/make_ui.py", ["templates/nodes.py"]),
    ("templates/ui/make_panels.py", ["config/config.json", "templates/nodes.py"]),
    ("templates/ui/make_boost_panels.py", ["templates/ui/make_panels.py", "templates/nodes.py"]),
    ("templates/ui/make_sign_shop.py", ["templates/ui/make_panels.py", "templates/nodes.py"]),
    ("templates/yang/make_yang.py", ["templates/nodes.py"]),
    ("templates/ui/setting/make_setting.py", []),
    ("templates/ui/cloud/make_account_panel.py", []),
    ("templates/ui/cloud/make_restore_panel.py", ["templates/ui/cloud/make_account_panel.py"]),
    ("templates/minigame/editor/make_editor.py", []),
]


def written_files(folder, inputs):
    """Every file below `folder` except the given inputs, relative to `folder`."""
    out = []
    for dirpath, _, names in os.walk(folder):
        for name in names:
            rel = os.path.relpath(os.path.join(dirpath, name), folder)
            if rel not in inputs:
                out.append(rel)
    return sorted(out)


def check(script, inputs):
    """Runs one generator on a scratch copy; returns a list of problems."""
    with tempfile.TemporaryDirectory(prefix="orchard-generated-") as scratch:
        copy = os.path.join(scratch, "assets")
        for rel in [script] + inputs:
            os.makedirs(os.path.dirname(os.path.join(copy, rel)), exist_ok=True)
            shutil.copy2(os.path.join(ASSETS, rel), os.path.join(copy, rel))
        run = subprocess.run([sys.executable, "-B", os.path.join(copy, script)], cwd=scratch,
                             capture_output=True, text=True)
        if run.returncode != 0:
            return ["%s failed:\n%s" % (script, run.stderr.strip())]
        produced = written_files(copy, set([script] + inputs))
        if not produced:
            return ["%s wrote nothing" % script]
        problems = []
        for rel in produced:
            committed = os.path.join(ASSETS, rel)
            if not os.path.exists(committed):
                problems.append("assets/%s is written by %s but not committed" % (rel, script))
            elif not filecmp.cmp(committed, os.path.join(copy, rel), shallow=False):
                problems.append("assets/%s differs from what %s writes" % (rel, script))
        return problems


def main():
    failed = False
    for script, inputs in GENERATORS:
        problems = check(script, inputs)
        for p in problems:
            print("check_generated: " + p, file=sys.stderr)
        if problems:
            print("check_generated: rerun python3 assets/%s and commit what it writes" % script,
                  file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
