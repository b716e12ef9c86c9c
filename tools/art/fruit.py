"""The six fruits, drawn at any size from one shape per kind."""

import palette as P
from artlib import circle, ellipse, group, path, translate


def _leaf(x, y, s, sw, angle=-30):
    d = f"M0 0Q{6 * s} {-6 * s} {13 * s} {-2 * s}Q{6 * s} {4 * s} 0 0Z"
    return group([path(d, P.LEAF, sw=sw)], transform=f"translate({x:.1f} {y:.1f}) rotate({angle})")


def _stem_and_leaf(cx, cy, s, sw):
    return [path(f"M{cx} {cy - 6 * s}L{cx + 1 * s} {cy - 11 * s}", None, stroke=P.TRUNK_DARK,
                 sw=sw * 1.1),
            _leaf(cx + 1 * s, cy - 10 * s, s * 0.8, sw * 0.8)]


def fruit(kind, cx, cy, r, sw=2.0, unripe=False):
    """One fruit centred at (cx, cy) with radius r. `unripe` paints it small-green."""
    c = dict(P.FRUIT[kind])
    if unripe:
        c = dict(main=P.UNRIPE, dark="#7fb83f", light="#d6f29a")
    s = r / 10.0
    if kind == "mango":
        body = [group([ellipse(0, 0, 8.5 * s, 10.5 * s, c["main"], sw=sw)],
                      transform=f"translate({cx:.1f} {cy + 0.5 * s:.1f}) rotate(-28)")]
        if not unripe:
            body.append(group([ellipse(0, 0, 5 * s, 6 * s, c["dark"], stroke=None, opacity=0.55)],
                              transform=f"translate({cx + 3.5 * s:.1f} {cy + 3 * s:.1f}) rotate(-28)"))
        body.append(ellipse(cx - 3.5 * s, cy - 3.5 * s, 2 * s, 2.8 * s, c["light"], stroke=None,
                            opacity=0.9))
        return body + _stem_and_leaf(cx - 2 * s, cy - 2 * s, s, sw)
    if kind == "lychee":
        body = [circle(cx, cy + 0.5 * s, 9 * s, c["main"], sw=sw)]
        if r >= 9:  # the bumpy skin, only where it can be seen
            for dx, dy in ((-4, -2), (0, -4), (4, -2), (-5, 3), (0, 1), (5, 3), (-2, 6), (3, 6)):
                body.append(circle(cx + dx * s, cy + dy * s, 0.9 * s, c["dark"], stroke=None))
        body.append(ellipse(cx - 4 * s, cy - 3.5 * s, 2.2 * s, 1.5 * s, c["light"], stroke=None))
        return body + [path(f"M{cx} {cy - 8 * s}L{cx} {cy - 12 * s}", None, stroke=P.TRUNK_DARK,
                            sw=sw * 1.1)]
    if kind == "dragonfruit":
        tips = "#7fcf4a" if not unripe else c["dark"]
        crown = (f"M{cx} {cy - 7 * s}Q{cx - 7 * s} {cy - 12 * s} {cx - 8 * s} {cy - 15 * s}"
                 f"Q{cx - 2 * s} {cy - 13 * s} {cx} {cy - 9 * s}Q{cx + 1 * s} {cy - 15 * s} "
                 f"{cx + 3 * s} {cy - 17 * s}Q{cx + 4 * s} {cy - 12 * s} {cx + 2 * s} {cy - 8 * s}"
                 f"Q{cx + 6 * s} {cy - 13 * s} {cx + 9 * s} {cy - 13 * s}Q{cx + 7 * s} {cy - 8 * s} "
                 f"{cx + 2 * s} {cy - 6 * s}Z")
        body = [path(crown, tips, sw=sw * 0.8),
                ellipse(cx, cy + 1 * s, 8 * s, 9.5 * s, c["main"], sw=sw)]
        scales = ((-4, -2), (3, -3), (-1, 3), (5, 3), (-5, 6)) if r >= 10 else ((-3, -1), (3, 3))
        for dx, dy in scales:
            x, y = cx + dx * s, cy + dy * s
            body.append(path(f"M{x - 2.5 * s} {y + 2 * s}Q{x} {y - 1 * s} {x + 1 * s} {y - 4 * s}"
                             f"Q{x + 2.5 * s} {y} {x + 2.5 * s} {y + 2 * s}Z", tips,
                             stroke=c["dark"], sw=sw * 0.6))
        body.append(ellipse(cx - 4 * s, cy - 3 * s, 1.6 * s, 2.4 * s, c["light"], stroke=None,
                            opacity=0.8))
        return body
    body = [circle(cx, cy + 0.5 * s, 9.5 * s, c["main"], sw=sw)]
    if kind == "apple":
        body = [path(f"M{cx} {cy - 6 * s}C{cx - 4 * s} {cy - 11 * s} {cx - 11 * s} {cy - 8 * s} "
                     f"{cx - 10 * s} {cy}C{cx - 9 * s} {cy + 8 * s} {cx - 3 * s} {cy + 11 * s} "
                     f"{cx} {cy + 9 * s}C{cx + 3 * s} {cy + 11 * s} {cx + 9 * s} {cy + 8 * s} "
                     f"{cx + 10 * s} {cy}C{cx + 11 * s} {cy - 8 * s} {cx + 4 * s} {cy - 11 * s} "
                     f"{cx} {cy - 6 * s}Z", c["main"], sw=sw)]
    if kind == "peach":
        body.append(path(f"M{cx + 1 * s} {cy - 8 * s}Q{cx - 5 * s} {cy} {cx + 1 * s} {cy + 9 * s}",
                         None, stroke=c["dark"], sw=sw * 0.8))
    if kind == "orange":
        for dx, dy in ((3, 2), (-2, 4), (5, -2)):
            body.append(circle(cx + dx * s, cy + dy * s, 0.8 * s, c["dark"], stroke=None))
    body.append(ellipse(cx - 4 * s, cy - 3.5 * s, 2.4 * s, 1.6 * s, c["light"], stroke=None,
                        opacity=0.9))
    return body + _stem_and_leaf(cx, cy, s, sw)


def island_fruit(iid):
    return P.ISLANDS[iid]["fruit"]


def icon(w, h, iid):
    kind = island_fruit(iid)
    return fruit(kind, w / 2, h * 0.62, w * 0.32, 2.2)


def bubble(w, h, iid):
    body = [path(f"M{w * 0.3} {h * 0.86}L{w * 0.22} {h * 0.98}L{w * 0.46} {h * 0.88}Z", P.WHITE,
                 sw=2.5),
            circle(w / 2, h * 0.46, w * 0.42, P.WHITE, sw=2.5),
            path(f"M{w * 0.3} {h * 0.86}L{w * 0.46} {h * 0.88}", None, stroke=P.WHITE, sw=4)]
    inner = group(icon(64, 64, iid), transform=f"translate({w * 0.18:.1f} {h * 0.12:.1f}) "
                                               f"scale({w * 0.64 / 64:.3f})")
    return body + [inner]


def heap(w, h, iid):
    """Fruit heaped in a basket: the basket rim is the picture's bottom edge."""
    kind = island_fruit(iid)
    r = h * 0.36
    spots = [(0.25, 0.68), (0.75, 0.68), (0.5, 0.62), (0.36, 0.4), (0.64, 0.4)]
    out = []
    for fx, fy in spots:
        out += fruit(kind, w * fx, h * fy, r, 1.6)
    return [group(out, transform=translate(0, 0))]
