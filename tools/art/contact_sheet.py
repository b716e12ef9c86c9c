#!/usr/bin/env python3
"""Contact sheet of the pictures, for looking at the art (not a game asset).

python3 tools/art/contact_sheet.py [--only PREFIX] [--cell 160] [--cols 8] [--out /tmp/art_contact]
Writes OUT.svg (each picture nested at thumbnail size, labelled) and OUT.png when rsvg-convert exists.
"""

import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import manifest  # noqa: E402

IMAGES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets", "images")


def arg(name, default):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default


def main():
    only = arg("--only", "")
    cell = int(arg("--cell", "160"))
    cols = int(arg("--cols", "8"))
    out = arg("--out", "/tmp/art_contact")
    pics = [p for p in manifest.build() if p.path.startswith(only)]
    label_h = 18
    rows = (len(pics) + cols - 1) // cols
    width, height = cols * cell, rows * (cell + label_h)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">',
             f'<rect width="{width}" height="{height}" fill="#d9d4cc"/>']
    for n, pic in enumerate(pics):
        x, y = (n % cols) * cell, (n // cols) * (cell + label_h)
        with open(os.path.join(IMAGES, pic.path + ".svg"), encoding="utf-8") as f:
            text = f.read()
        inner = re.sub(r"^<svg[^>]*>", "", text.strip())[: -len("</svg>")]
        # Ids must stay unique once many files share one document.
        inner = re.sub(r'id="([^"]+)"', rf'id="p{n}_\1"', inner)
        inner = re.sub(r"url\(#([^)]+)\)", rf"url(#p{n}_\1)", inner)
        parts.append(f'<rect x="{x + 2}" y="{y + 2}" width="{cell - 4}" height="{cell - 4}" '
                     f'fill="#ece8e1"/>')
        parts.append(f'<svg x="{x + 4}" y="{y + 4}" width="{cell - 8}" height="{cell - 8}" '
                     f'viewBox="0 0 {pic.w} {pic.h}">{inner}</svg>')
        parts.append(f'<text x="{x + 4}" y="{y + cell + 12}" font-size="10" '
                     f'font-family="sans-serif">{pic.path} {pic.w}x{pic.h}</text>')
    parts.append("</svg>")
    with open(out + ".svg", "w", encoding="utf-8") as f:
        f.write("".join(parts))
    if shutil.which("rsvg-convert"):
        subprocess.run(["rsvg-convert", out + ".svg", "-o", out + ".png"], check=True)
        print(out + ".png")
    else:
        print(out + ".svg (install librsvg2-bin for the PNG)")


if __name__ == "__main__":
    main()
