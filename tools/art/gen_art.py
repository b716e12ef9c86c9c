#!/usr/bin/env python3
"""Writes every picture of assets/images/ from the manifest and refreshes the list in docs/art.md.

Run from anywhere: python3 tools/art/gen_art.py [--only PREFIX]
Pictures no longer in the manifest are removed, so the folder always matches the list.
"""

import importlib
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artlib  # noqa: E402
import manifest  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
IMAGES = os.path.join(REPO, "assets", "images")
DOC = os.path.join(REPO, "docs", "art.md")
BEGIN, END = "<!-- BEGIN PICTURE LIST -->", "<!-- END PICTURE LIST -->"


def resolve(drawer):
    module_name, func_name = drawer.split(".")
    try:
        return getattr(importlib.import_module(module_name), func_name)
    except (ImportError, AttributeError):
        return None


def placeholder(w, h, **_):
    return [artlib.rect(2, 2, w - 4, h - 4, "#eeeeee", rx=8),
            artlib.line(8, 8, w - 8, h - 8), artlib.line(w - 8, 8, 8, h - 8)]


def render(pic):
    draw = resolve(pic.drawer)
    if draw is None:
        print(f"warning: {pic.path}: drawer {pic.drawer} not written yet, placeholder used")
        draw = placeholder
    result = draw(pic.w, pic.h, **pic.args)
    body, defs = result if isinstance(result, tuple) else (result, ())
    return artlib.document(pic.w, pic.h, body, defs)


def write_pictures(pics, only):
    wanted = set()
    for pic in pics:
        target = os.path.join(IMAGES, pic.path + ".svg")
        wanted.add(os.path.normpath(target))
        if only and not pic.path.startswith(only):
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        text = render(pic)
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
    for root, _, files in os.walk(IMAGES):
        for name in files:
            full = os.path.normpath(os.path.join(root, name))
            if name.endswith(".svg") and full not in wanted:
                os.remove(full)
                print(f"removed stale {os.path.relpath(full, IMAGES)}")


def picture_list(pics):
    lines = [BEGIN, "", "Sizes are the draw size in the 1080x1920 design space (= the viewBox).", ""]
    section = None
    for pic in pics:
        if pic.section != section:
            section = pic.section
            lines += ["", f"### {section}", "", "| path | size | shows |", "|---|---|---|"]
        lines.append(f"| `{pic.path}` | {pic.w}x{pic.h} | {pic.desc} |")
    lines += ["", END]
    return "\n".join(lines)


def write_doc(pics):
    with open(DOC, encoding="utf-8") as f:
        text = f.read()
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(DOC, "w", encoding="utf-8") as f:
        f.write(head + picture_list(pics) + tail)


def main():
    only = sys.argv[sys.argv.index("--only") + 1] if "--only" in sys.argv else None
    pics = manifest.build()
    paths = [p.path for p in pics]
    duplicates = {p for p in paths if paths.count(p) > 1}
    if duplicates:
        sys.exit(f"duplicate picture paths: {sorted(duplicates)}")
    write_pictures(pics, only)
    write_doc(pics)
    print(f"{len(pics)} pictures in {os.path.relpath(IMAGES, REPO)}")


if __name__ == "__main__":
    main()
