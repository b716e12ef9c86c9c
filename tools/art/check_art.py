#!/usr/bin/env python3
"""Checks assets/images/ against the art rules; exits non-zero and names each fault.

- every manifest picture exists, and no SVG exists that the manifest does not list;
- each file parses as XML, is an <svg> whose width/height/viewBox equal its listed draw size;
- only elements the game's rasteriser draws; no text, images, <use>, external references or CSS;
- gradient coordinates in percent; file size limits; the list in docs/art.md matches the manifest.
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import manifest  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
IMAGES = os.path.join(REPO, "assets", "images")
DOC = os.path.join(REPO, "docs", "art.md")
NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "polygon", "polyline", "line",
           "linearGradient", "radialGradient", "stop"}
BIG_FILES = ("world/sea_tile", "world/sky", "wharf/wharf", "island/ground/", "island/lock/cover")
MAX_BYTES, MAX_BIG_BYTES = 12 * 1024, 20 * 1024


def check_file(pic, faults):
    full = os.path.join(IMAGES, pic.path + ".svg")
    if not os.path.isfile(full):
        faults.append(f"{pic.path}: missing")
        return
    size = os.path.getsize(full)
    limit = MAX_BIG_BYTES if pic.path.startswith(BIG_FILES) else MAX_BYTES
    if size > limit:
        faults.append(f"{pic.path}: {size} bytes, over {limit}")
    with open(full, encoding="utf-8") as f:
        text = f.read()
    try:
        root = ET.fromstring(text)
    except ET.ParseError as error:
        faults.append(f"{pic.path}: not well-formed XML ({error})")
        return
    if root.tag != NS + "svg":
        faults.append(f"{pic.path}: root element is {root.tag}")
        return
    want = (str(pic.w), str(pic.h), f"0 0 {pic.w} {pic.h}")
    got = (root.get("width"), root.get("height"), root.get("viewBox"))
    if got != want:
        faults.append(f"{pic.path}: width/height/viewBox {got}, want {want}")
    for element in root.iter():
        tag = element.tag.replace(NS, "")
        if tag not in ALLOWED:
            faults.append(f"{pic.path}: element <{tag}> is not allowed")
        for name, value in element.attrib.items():
            if "href" in name or name in ("style", "class"):
                faults.append(f"{pic.path}: attribute {name} is not allowed")
            if tag.endswith("Gradient") and name in ("x1", "y1", "x2", "y2", "cx", "cy", "r") \
                    and not value.endswith("%"):
                faults.append(f"{pic.path}: gradient {name}={value} must be a percentage "
                              "(nanosvg reads bare fractions as pixels)")
            refs = re.findall(r"url\(#([^)]+)\)", value)
            for ref in refs:
                if root.find(f".//*[@id='{ref}']") is None:
                    faults.append(f"{pic.path}: url(#{ref}) names no element")


def check_doc(pics, faults):
    with open(DOC, encoding="utf-8") as f:
        listed = re.findall(r"^\| `([^`]+)` \| (\d+)x(\d+) \|", f.read(), re.MULTILINE)
    want = [(p.path, str(p.w), str(p.h)) for p in pics]
    if listed != want:
        faults.append("docs/art.md picture list is out of date: run tools/art/gen_art.py")


def main():
    pics = manifest.build()
    faults = []
    for pic in pics:
        check_file(pic, faults)
    listed = {os.path.normpath(os.path.join(IMAGES, p.path + ".svg")) for p in pics}
    for root, _, files in os.walk(IMAGES):
        for name in files:
            full = os.path.normpath(os.path.join(root, name))
            if full not in listed:
                faults.append(f"{os.path.relpath(full, IMAGES)}: not in the manifest")
    check_doc(pics, faults)
    miss = os.path.join(IMAGES, "miss.svg")
    if os.path.isfile(miss) and "#ff00ff" not in open(miss, encoding="utf-8").read():
        faults.append("miss: must be magenta")
    for fault in faults:
        print(fault)
    total = sum(os.path.getsize(os.path.join(IMAGES, p.path + ".svg")) for p in pics
                if os.path.isfile(os.path.join(IMAGES, p.path + ".svg")))
    print(f"{len(pics)} pictures, {total // 1024} KB, {len(faults)} fault(s)")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
