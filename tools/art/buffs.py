"""Buff icons (`buffIcon/<buffId>`): a round badge per buff type with the thing the buff improves.

Every buff id of the configuration's Buff table gets the icon of its type, so the hero rows, the
island panel and the skin rows show the same picture for the same effect. Colours say the family:
gold for coin, green for fruit and trees, blue for people, sea for boats.
"""

import json
import os

import palette as P
from artlib import circle, ellipse, group, line, path, poly, rect, shade, star_points
from icons import clock_shape, coin_shape, diamond_shape

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "config",
                      "config.json")

SIZE = 96
SEA_BADGE = ("#7fd7f0", "#33a9d8")
BADGES = {
    "fruitPrice": (P.GOLD_LIGHT, P.GOLD_DARK),
    "sellRatePriceScale": ("#ffd08a", "#e0701a"),
    "boxPrice": (P.GOLD_LIGHT, P.GOLD_DARK),
    "intervalAward": ("#ffc1d6", "#e5705f"),
    "sellRateAward": (P.DIAMOND_LIGHT, P.DIAMOND_DARK),
    "fruitNum": ("#c9eea4", P.GREEN_OK_DARK),
    "fruitGrowupSpeed": ("#c9eea4", P.GREEN_OK_DARK),
    "manSpeed": ("#cfe6ff", "#3f6fbf"),
    "manHitNum": ("#cfe6ff", "#3f6fbf"),
    "boatSpeed": SEA_BADGE,
    "boatmanSpeed": SEA_BADGE,
    "boatmanNum": SEA_BADGE,
    "boatCd": SEA_BADGE,
}

DESCRIPTIONS = {
    "fruitPrice": "fruit price up (coin on an apple)",
    "sellRatePriceScale": "chance of a dearer basket (two coins and a spark)",
    "boxPrice": "box price up (crate with a coin)",
    "intervalAward": "gift now and then (gift box)",
    "sellRateAward": "chance of a prize on delivery (diamond and star)",
    "fruitNum": "more fruit per tree (three apples)",
    "fruitGrowupSpeed": "faster growth (sprout and clock)",
    "manSpeed": "faster workers (running boot)",
    "manHitNum": "more fruit per knock (pole and apple)",
    "boatSpeed": "faster boats (bow and wake)",
    "boatmanSpeed": "faster boatmen (sailor cap with speed lines)",
    "boatmanNum": "more boatmen (two sailor caps)",
    "boatCd": "shorter rest at the wharf (clock and down arrow)",
}


def buff_types():
    """buffId -> type, from the first row of each buff id."""
    with open(CONFIG, encoding="utf-8") as f:
        rows = json.load(f)["Buff"]
    types = {}
    for row in rows:
        types.setdefault(row["buffId"], row["type"])
    return dict(sorted(types.items()))


def entries():
    """(path, w, h, drawer, desc, args) for the manifest."""
    return [(f"buffIcon/{bid}", SIZE, SIZE, "buffs.icon", f"buff {bid}: {DESCRIPTIONS.get(kind, kind)}",
             {"kind": kind}) for bid, kind in buff_types().items()]


# --- motifs on the 64 grid ---------------------------------------------------------------------

def _up(x, y, s=1.0):
    pts = [(0, -9), (8, 0), (3.5, 0), (3.5, 8), (-3.5, 8), (-3.5, 0), (-8, 0)]
    return poly([(x + px * s, y + py * s) for px, py in pts], P.GREEN_OK, sw=2)


def _down(x, y, s=1.0):
    pts = [(0, 9), (8, 0), (3.5, 0), (3.5, -8), (-3.5, -8), (-3.5, 0), (-8, 0)]
    return poly([(x + px * s, y + py * s) for px, py in pts], P.GREEN_OK, sw=2)


def _apple(cx, cy, r):
    f = P.FRUIT["apple"]
    return [circle(cx, cy, r, f["main"], sw=2),
            circle(cx - r * 0.35, cy - r * 0.35, r * 0.28, f["light"], stroke=None),
            path(f"M{cx} {cy - r}q1 -5 4 -6", None, sw=2),
            ellipse(cx + r * 0.45, cy - r - 2, r * 0.35, r * 0.18, P.LEAF, sw=1.5)]


def _coin(cx, cy, r):
    return [group(coin_shape(), transform=f"translate({cx - 32 * r / 26:.2f} {cy - 32 * r / 26:.2f}) "
                                          f"scale({r / 26:.3f})")]


def _cap(cx, cy, s=1.0):
    return [path(f"M{cx - 13 * s} {cy}Q{cx - 12 * s} {cy - 13 * s} {cx} {cy - 13 * s}"
                 f"Q{cx + 12 * s} {cy - 13 * s} {cx + 13 * s} {cy}Z", P.SAILOR_CAP, sw=2),
            rect(cx - 14 * s, cy - 2 * s, 28 * s, 6 * s, P.BOATMAN_PANTS, sw=2, rx=2),
            circle(cx, cy - 13 * s, 2.5 * s, P.BOATMAN_SHIRT, sw=1.5)]


def _speed_lines(x, y):
    return [line(x, y, x + 12, y, stroke=P.WHITE, sw=3), line(x - 4, y + 7, x + 10, y + 7, stroke=P.WHITE, sw=3),
            line(x, y + 14, x + 12, y + 14, stroke=P.WHITE, sw=3)]


def _motif(kind):
    if kind == "fruitPrice":
        return _apple(28, 36, 14) + _coin(42, 24, 10) + [_up(46, 46, 0.8)]
    if kind == "sellRatePriceScale":
        return (_coin(26, 38, 12) + _coin(38, 30, 12) +
                [poly(star_points(48, 16, 7, 3), P.WHITE, sw=1.5)])
    if kind == "boxPrice":
        return [rect(12, 28, 34, 24, P.WOOD, sw=2, rx=3), line(12, 36, 46, 36, sw=2),
                line(12, 44, 46, 44, sw=2)] + _coin(44, 24, 10) + [_up(50, 46, 0.7)]
    if kind == "intervalAward":
        return [rect(14, 30, 36, 22, P.CANVAS_RED, rx=3, sw=2),
                rect(11, 23, 42, 10, shade(P.CANVAS_RED, 1.15), rx=3, sw=2),
                rect(29, 23, 6, 29, P.GOLD, stroke=None),
                path("M32 23C25 12 16 15 21 22ZM32 23C39 12 48 15 43 22Z", P.GOLD, sw=2),
                rect(11, 23, 42, 10, None, rx=3, sw=2), rect(14, 30, 36, 22, None, rx=3, sw=2)]
    if kind == "sellRateAward":
        return [group(diamond_shape(), transform="translate(8 10) scale(0.7)"),
                poly(star_points(44, 42, 10, 4.5), P.GOLD, sw=2)]
    if kind == "fruitNum":
        return _apple(22, 40, 10) + _apple(42, 40, 10) + _apple(32, 26, 10)
    if kind == "fruitGrowupSpeed":
        return [path("M22 50Q22 36 22 30", None, stroke=P.LEAF_DARK, sw=3),
                ellipse(15, 30, 8, 4.5, P.LEAF, sw=2), ellipse(29, 26, 8, 4.5, P.LEAF_LIGHT, sw=2),
                rect(12, 48, 20, 7, P.SOIL, sw=2, rx=3),
                group(clock_shape(), transform="translate(30 16) scale(0.5)")]
    if kind == "manSpeed":
        return [path("M18 20H32V38L46 42Q50 44 50 48V52H18Z", P.WORKER_SHIRT, sw=2),
                rect(16, 50, 36, 5, P.WHITE, sw=2, rx=2)] + _speed_lines(4, 26)
    if kind == "manHitNum":
        return [line(14, 54, 42, 14, stroke=P.OUTLINE, sw=7), line(14, 54, 42, 14, stroke=P.WOOD, sw=3.5)] + \
            _apple(46, 16, 8) + [poly(star_points(22, 22, 8, 3.5), P.GOLD, sw=2)]
    if kind == "boatSpeed":
        return [path("M32 8Q46 22 44 52H20Q18 22 32 8Z", P.CANVAS_RED, sw=2),
                path("M32 16Q39 26 38 46H26Q25 26 32 16Z", P.WALL, stroke=None),
                path("M10 58Q20 50 20 40M54 58Q44 50 44 40", None, stroke=P.WHITE, sw=3)]
    if kind == "boatmanSpeed":
        return _cap(36, 38, 1.3) + _speed_lines(4, 24)
    if kind == "boatmanNum":
        return _cap(23, 42, 1.0) + _cap(41, 34, 1.0) + [_up(48, 50, 0.7)]
    if kind == "boatCd":
        return [group(clock_shape(), transform="translate(6 6) scale(0.75)"), _down(48, 46, 0.9)]
    return [poly(star_points(32, 32, 20, 9), P.GOLD, sw=2)]


def icon(w, h, kind):
    light, dark = BADGES.get(kind, (P.CREAM, P.OUTLINE_SOFT))
    badge = [circle(32, 33.5, 29, dark, sw=2), circle(32, 32, 29, light, sw=2),
             path("M12 20A24 24 0 0 1 30 8", None, stroke=P.WHITE, sw=3, opacity=0.7)]
    return [group(badge + _motif(kind), transform=f"scale({w / 64:.4f} {h / 64:.4f})")]
