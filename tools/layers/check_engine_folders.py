#!/usr/bin/env python3
"""Checks that the folders of engine/ include each other only along the table below.

The engine is one library, so the link cannot catch a folder that reaches sideways or up; this
does. A folder may include itself and the folders its row names, nothing else, and the table
itself must have no loop. Run by ctest; exits 1 and names every offending line otherwise.
"""
import pathlib
import re
import sys

# Each folder and the engine folders it may include. Keep it a ladder: lower rows never name
# higher ones.
ALLOWED = {
    "core": [],
    "platform": [],
    "audio": [],
    "synth": [],
    "resources": ["platform"],
    "tween": ["core", "platform"],
    "input": ["core"],
    "ui": ["core", "input"],
    "anim": ["core", "platform", "resources"],
    "scene": ["core", "platform", "resources", "ui"],
    "sdl": ["audio", "core", "platform", "resources", "synth", "ui"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"engine/([^/"]+)/')


def table_loops(allowed):
    """Every loop in the table, as a list of folders."""
    loops, state = [], {}

    def visit(folder, trail):
        state[folder] = "open"
        for dep in allowed.get(folder, []):
            if state.get(dep) == "open":
                loops.append(trail[trail.index(dep):] + [dep])
            elif dep not in state:
                visit(dep, trail + [dep])
        state[folder] = "done"

    for folder in allowed:
        if folder not in state:
            visit(folder, [folder])
    return loops


def offences(engine_dir, allowed):
    found = []
    for folder in sorted(p for p in engine_dir.iterdir() if p.is_dir()):
        if folder.name not in allowed:
            found.append(f"engine/{folder.name}/: folder missing from the table in {pathlib.Path(__file__).name}")
            continue
        for source in sorted(folder.rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if target == folder.name or target in allowed[folder.name]:
                    continue
                may = ", ".join(allowed[folder.name]) or "nothing else"
                found.append(f"{source.relative_to(engine_dir.parent)}:{number}: includes engine/{target}/; "
                             f"engine/{folder.name}/ may include {may}")
    return found


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    problems = [f"the table has a loop: {' -> '.join(loop)}" for loop in table_loops(ALLOWED)]
    problems += offences(root / "engine", ALLOWED)
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
