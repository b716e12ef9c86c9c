"""The node pieces every template and scene generator shares: a node with its rect, a picture, and
the file a template or scene is written as.

Positions are node coordinates of the 1080x1920 design space, origin at the parent's centre, y up.
The generators import it from this folder (assets/templates/).
"""
import json
import os


def node(name, pos=None, size=None, comps=None, children=None, active=True, **rect):
    n = {"name": name}
    if not active:
        n["active"] = False
    r = {}
    if pos is not None:
        r["pos"] = list(pos)
    if size is not None:
        r["size"] = list(size)
    r.update(rect)
    if r:
        n["rect"] = r
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def img(sprite, **kw):
    c = {"type": "Image", "sprite": sprite}
    c.update(kw)
    return c


def write_root(path, root):
    """Writes `root` as the file `path` (folders made as needed), one space an indent level."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"root": root}, f, indent=1, ensure_ascii=False)
        f.write("\n")
