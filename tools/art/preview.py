#!/usr/bin/env python3
"""A mock screen (1080x1920) built from the pictures, to judge scale and style together.

python3 tools/art/preview.py [--out /tmp/art_preview]  ->  OUT.svg and, with rsvg-convert, OUT.png
Positions follow the layout notes in docs/art.md (node coordinates, origin at a picture's centre).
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
SIZES = {p.path: (p.w, p.h) for p in manifest.build()}
_count = [0]


def place(path, x, y, scale=1.0, pivot=(0.5, 0.5), mirror=False, rotate=0):
    """Nested picture whose pivot sits at screen point (x, y) (screen y down)."""
    w, h = SIZES[path]
    with open(os.path.join(IMAGES, path + ".svg"), encoding="utf-8") as f:
        text = f.read()
    n = _count[0] = _count[0] + 1
    inner = re.sub(r"^<svg[^>]*>", "", text.strip())[: -len("</svg>")]
    inner = re.sub(r'id="([^"]+)"', rf'id="q{n}_\1"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", rf"url(#q{n}_\1)", inner)
    px, py = w * pivot[0], h * (1 - pivot[1])
    t = f"translate({x} {y}) rotate({rotate}) scale({-scale if mirror else scale} {scale}) " \
        f"translate({-px} {-py})"
    return f'<g transform="{t}">{inner}</g>'


def island_scene(iid, cx, cy, mirror=False):
    """An island whose picture centre is at screen (cx, cy); node coords are y up."""
    def at(nx, ny):
        return cx + (-nx if mirror else nx), cy - ny

    out = [place(f"island/ground/{iid}", cx, cy, mirror=mirror)]
    out.append(place(f"island/home/{iid}", *at(-230, 170), pivot=(0.5, 0.06)))
    out.append(place("island/hero_slot", *at(-20, 200), pivot=(0.5, 0.1)))
    out.append(place(f"island/stall/buliding/{iid}/2", *at(200, 165), pivot=(0.5, 0.06)))
    for k, nx in enumerate((-280, -150, -20, 110)):
        stage = ("ripe", "stage_1", "ripe", "stage_2")[k]
        out.append(place(f"island/tree/{iid}/{stage}", *at(nx, 80), pivot=(0.5, 0.04)))
    for k, nx in enumerate((-220, -90, 40)):
        out.append(place(f"island/tree/{iid}/{('stage_0', 'ripe', 'ripe')[k]}", *at(nx, -70),
                         pivot=(0.5, 0.04)))
    out.append(place(f"island/crate/full/{iid}", *at(230, -40), pivot=(0.5, 0.08)))
    out.append(place("island/crate/label_bg", *at(230, -80)))
    out.append(place("worker/front_walk_2", *at(-40, 20), pivot=(0.5, 0.055)))
    out.append(place(f"worker/basket_fruit/{iid}", *at(-40 + 18, 20 + 49 - 10 + 2), scale=0.7))
    out.append(place("worker/back_hit_2", *at(-130, 60), pivot=(0.5, 0.055), mirror=True))
    out.append(place("worker/front_pick_2", *at(130, -90), pivot=(0.5, 0.055)))
    out.append(place("boatman/back_carry_1", *at(330, 40), pivot=(0.5, 0.055)))
    out.append(place(f"island/box/{iid}", *at(330, 40 + 49 + 46), scale=0.75))
    out.append(place("world/footprint", *at(-60, 0)))
    out.append(place("island/tree_bar_bg", *at(-20, 40)))
    out.append(place("island/tree_bar", *at(-20, 40)))
    return out


def main():
    out = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else "/tmp/art_preview"
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920">',
             place("world/sea_tile", 540, 960)]
    parts.append(place("world/rock", 80, 1200))
    parts.append(place("world/wave", 900, 1150))
    parts += island_scene(6, 450, 1110)
    parts.append(place("boat/wake_move_2", 960, 1080))
    parts.append(place("boat/skin/306", 960, 1080))
    parts.append(place("boatman/front_walk_1", 950, 1040, pivot=(0.5, 0.055)))
    parts.append(place("boat/stop_bar_bg", 960, 880))
    parts.append(place("boat/stop_bar", 960, 880))
    parts.append(place("common/clock", 870, 880, scale=0.6))
    parts += [place("world/float_bg", 680, 1300), place("common/coin", 625, 1300, scale=0.6)]
    parts.append(place("wharf/wharf", 540, 1920 - 280))
    parts.append(place("island/ground/2", 620, 330, mirror=True))
    parts.append(place("island/lock/cover", 620, 330, mirror=True))
    parts.append(place("island/lock/cloud_1", 380, 300))
    parts.append(place("island/lock/cloud_2", 800, 420))
    parts.append(place("res/islandCoin", 620, 400))
    parts.append(place("boat/wake_run_1", 110, 560, rotate=-10))
    parts.append(place("boat/skin/305", 110, 560, rotate=-10))
    parts.append("</svg>")
    with open(out + ".svg", "w", encoding="utf-8") as f:
        f.write("".join(parts))
    if shutil.which("rsvg-convert"):
        subprocess.run(["rsvg-convert", "-w", "540", out + ".svg", "-o", out + ".png"], check=True)
        print(out + ".png")


if __name__ == "__main__":
    main()
