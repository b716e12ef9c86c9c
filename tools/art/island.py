"""Island pictures: ground, hut, icon, boxes, trees, stalls, lock cover, island buttons."""

import math
import random

import palette as P
from artlib import (blob_points, circle, ellipse, group, line, path, poly, rect, shade,
                    smooth_closed, star_points, translate)
from fruit import fruit
from icons import coin_shape, lock_shape, worker_head

# Ground geometry in picture coordinates (820x680, y down); docs/art.md gives it in node coordinates.
GX, GY = 410, 290  # grass centre
CLIFF_DROP = 70


def _island(iid):
    return P.ISLANDS[iid]


def _tuft(x, y, colour, s=1.0):
    return path(f"M{x - 7 * s} {y}Q{x - 5 * s} {y - 9 * s} {x - 2 * s} {y}Q{x} {y - 12 * s} "
                f"{x + 2 * s} {y}Q{x + 5 * s} {y - 9 * s} {x + 7 * s} {y}", None, stroke=colour,
                sw=3 * s)


def _flower(x, y, colour, s=1.0):
    petals = [circle(x + math.cos(a) * 4.5 * s, y + math.sin(a) * 4.5 * s, 3.6 * s, colour, sw=1.5)
              for a in (i * 2 * math.pi / 5 for i in range(5))]
    return petals + [circle(x, y, 2.6 * s, P.GOLD, sw=1.2)]


def _bush(x, y, colour, dark, s=1.0):
    return [ellipse(x, y + 6 * s, 30 * s, 9 * s, P.SHADOW, stroke=None, opacity=0.15),
            circle(x - 14 * s, y - 4 * s, 14 * s, colour, sw=3),
            circle(x + 14 * s, y - 4 * s, 14 * s, colour, sw=3),
            circle(x, y - 14 * s, 17 * s, colour, sw=3),
            path(f"M{x - 24 * s} {y + 2 * s}Q{x} {y + 8 * s} {x + 24 * s} {y + 2 * s}", None,
                 stroke=dark, sw=4 * s, opacity=0.5),
            circle(x - 5 * s, y - 20 * s, 4 * s, P.WHITE, stroke=None, opacity=0.35)]


def _rock(x, y, s=1.0):
    return [ellipse(x, y + 5 * s, 20 * s, 6 * s, P.SHADOW, stroke=None, opacity=0.15),
            path(f"M{x - 18 * s} {y + 4 * s}Q{x - 16 * s} {y - 12 * s} {x} {y - 13 * s}"
                 f"Q{x + 17 * s} {y - 11 * s} {x + 18 * s} {y + 4 * s}Z", P.ROCK, sw=3),
            path(f"M{x - 8 * s} {y - 8 * s}Q{x} {y - 11 * s} {x + 7 * s} {y - 8 * s}", None,
                 stroke=P.WHITE, sw=3 * s, opacity=0.5)]


def _shell(x, y):
    return [path(f"M{x - 8} {y}Q{x} {y - 14} {x + 8} {y}Z", "#ffb8a8", sw=2),
            line(x, y, x, y - 8, stroke="#e5897a", sw=1.5)]


def _starfish(x, y):
    return [poly(star_points(x, y, 9, 4), "#ff8a5c", sw=2)]


def _rim(a, rx, ry, cy=None):
    return GX + math.cos(a) * rx, (GY if cy is None else cy) + math.sin(a) * ry


def _pond(x, y, rx, ry, reeds):
    out = [ellipse(x, y, rx, ry, P.SEA_DEEP, sw=3),
           ellipse(x - rx * 0.15, y - ry * 0.15, rx * 0.7, ry * 0.55, P.SEA_LIGHT, stroke=None),
           ellipse(x + rx * 0.45, y + ry * 0.3, 9, 4.5, P.LEAF, sw=1.5),
           ellipse(x - rx * 0.5, y + ry * 0.25, 7, 3.5, P.LEAF, sw=1.5)]
    if reeds:
        for k in range(4):
            rx_ = x - rx - 6 + k * 6
            out += [line(rx_, y + 2, rx_ + 2, y - 26 + k * 3, stroke=P.LEAF_DARK, sw=3),
                    ellipse(rx_ + 2, y - 26 + k * 3, 3, 6, P.TRUNK, sw=1.5)]
    return out


def _volcano(x, y):
    return [path(f"M{x - 90} {y}L{x - 26} {y - 92}Q{x} {y - 100} {x + 26} {y - 92}L{x + 90} {y}Z",
                 "#9c6a5a", sw=4),
            path(f"M{x - 26} {y - 92}Q{x} {y - 100} {x + 26} {y - 92}L{x + 14} {y - 74}"
                 f"Q{x} {y - 80} {x - 14} {y - 74}Z", "#ff8a3d", sw=3),
            path(f"M{x - 20} {y - 84}q10 14 0 40M{x + 16} {y - 80}q-8 18 4 36", None,
                 stroke="#ff8a3d", sw=5, opacity=0.8),
            path(f"M{x - 60} {y - 10}L{x - 20} {y - 70}", None, stroke="#b98474", sw=5,
                 opacity=0.7),
            circle(x + 8, y - 118, 14, P.CLOUD, stroke=None, opacity=0.85),
            circle(x + 24, y - 138, 18, P.CLOUD, stroke=None, opacity=0.7)]


def _coral(x, y, colour):
    branches = (f"M{x} {y}L{x} {y - 26}M{x} {y - 10}L{x - 13} {y - 24}M{x} {y - 14}L{x + 13} "
                f"{y - 28}M{x - 13} {y - 24}L{x - 15} {y - 32}")
    return [path(branches, None, sw=11), path(branches, None, stroke=colour, sw=6)]


def _decor(iid, rng, grx, gry):
    """Tufts, flowers and bushes along the rim of the grass; the middle stays free for the scene."""
    isl = _island(iid)
    out = []
    if iid == 6:  # the peak rises at the back of the island
        out += _volcano(GX - 60, GY - gry + 70)
    for k in range(18):
        a = 2 * math.pi * k / 18 + rng.uniform(-0.1, 0.1)
        x, y = _rim(a, grx - 28 + rng.uniform(-6, 6), gry - 22 + rng.uniform(-5, 5))
        if x > 640 and 220 < y < 380:  # the jetty corner
            continue
        if iid == 6 and 250 < x < 460 and y < 160:  # the volcano
            continue
        if k % 3 == 0:
            out += _flower(x, y, isl["flower"], 1.5)
        else:
            out.append(_tuft(x, y, isl["grass_dark"], 1.5))
    bushes = {1: [2.6, 3.8], 2: [2.9, 4.3], 3: [2.6, 4.0], 4: [2.5, 3.5, 4.6],
              5: [3.6, 4.6], 6: [2.7]}[iid]
    pink = iid == 3
    for a in bushes:
        x, y = _rim(a, grx - 40, gry - 34)
        out += _bush(x, y, "#f29bbd" if pink else isl["leaf"], "#d66f97" if pink else
                     isl["leaf_dark"], 1.4 if iid == 4 else 1.2)
    if iid == 3:  # peach petals in the grass
        for _ in range(16):
            a, k = rng.uniform(0, 2 * math.pi), rng.uniform(0.3, 0.95)
            x, y = _rim(a, grx * k, gry * k)
            out.append(ellipse(x, y, 5, 3, P.BLOSSOM_PINK, stroke=None, opacity=0.9))
    if iid == 2:  # a small cove pond on the left
        x, y = _rim(2.75, grx - 70, gry - 60)
        out += _pond(x, y, 44, 20, reeds=False)
    if iid == 5:  # the lagoon
        x, y = _rim(2.85, grx - 95, gry - 80)
        out += _pond(x, y + 6, 70, 32, reeds=True)
    return out


def _sand_decor(iid, rng, brx, bry, grx, gry):
    out = []
    spots = [1.75, 2.2, 1.15] if iid != 4 else [0.6, 1.2, 1.75, 2.3, 2.9]
    for n, a in enumerate(spots):
        x, y = _rim(a, (brx + grx) / 2, (bry + gry) / 2 + 8, GY + 12)
        out += _shell(x, y) if n % 2 == 0 else _starfish(x, y)
    x, y = _rim(3.0, brx - 6, bry - 10, GY + 12)
    out += _rock(x + 6, y, 0.9)
    if iid in (2, 5, 6):
        x, y = _rim(1.0, brx - 10, bry - 12, GY + 12)
        out += _rock(x, y, 0.8)
    return out


def _reef(rng, brx, bry):
    """Coral round the foot of the cliff (Mango Reef)."""
    out = []
    for k in range(6):
        a = math.pi * (0.08 + 0.84 * k / 5)
        x, y = _rim(a, brx + 4, bry + 12, GY + 12 + CLIFF_DROP + 14)
        out += _coral(x, y, ("#ff8a7a", "#ffb347", "#ff6fae")[k % 3])
    return out


def _jetty():
    out = []
    for x in (766, 800):
        out.append(rect(x - 6, 300, 12, 44, P.WOOD_DARK, sw=3, rx=3))
        out.append(ellipse(x, 344, 13, 4, P.FOAM, stroke=None, opacity=0.8))
    out.append(rect(700, 262, 118, 52, P.WOOD, sw=4, rx=6))
    for x in (730, 760, 790):
        out.append(line(x, 264, x, 312, stroke=P.WOOD_DARK, sw=2.5))
    out.append(rect(704, 266, 110, 8, P.WOOD_LIGHT, stroke=None, rx=3, opacity=0.8))
    return out


def _stepping_stones():
    return [ellipse(x, y, 15, 9, shade(P.SAND, 1.1), stroke=P.SAND_SHADE, sw=2.5)
            for x, y in ((676, 300), (650, 334), (622, 362), (588, 384))]


def ground(w, h, iid):
    isl = _island(iid)
    rng = random.Random(100 + iid)
    brx, bry = 358 + rng.uniform(-6, 6), 254 + rng.uniform(-6, 6)
    grx, gry = 330, 224
    beach = blob_points(GX, GY + 12, brx, bry, 14, 0.035, rng)
    grass = blob_points(GX, GY, grx, gry, 14, 0.03, rng, phase=0.2)
    shifted = [(x, y + CLIFF_DROP) for x, y in beach]
    lower = [p for p in beach if p[1] >= GY + 12 - 40]
    lower.sort(key=lambda p: -p[0])
    strip = lower + [(x, y + CLIFF_DROP) for x, y in reversed(lower)]
    out = [
        path(smooth_closed([(GX + (x - GX) * 1.03, y + CLIFF_DROP + 16) for x, y in beach]),
             P.SEA_DEEP, stroke=None, opacity=0.35),
        path(smooth_closed([(GX + (x - GX) * 1.02, y + CLIFF_DROP + 6) for x, y in beach]), P.FOAM,
             stroke=None, opacity=0.8),
        path(smooth_closed([(GX + (x - GX) * 1.05, GY + 40 + (y - GY - 12) * 1.12)
                            for x, y in beach]), P.SEA_LIGHT, stroke=None, opacity=0.55)
        if iid == 4 else None,
        path(smooth_closed(shifted), isl["cliff_dark"], sw=4),
        poly(strip, isl["cliff"], stroke=None),
        path(smooth_closed(beach), P.SAND, sw=4),
    ]
    for k in range(6):
        x = GX - 250 + k * 100
        out.append(path(f"M{x} {GY + bry + 4}q8 30 0 52", None, stroke=isl["cliff_dark"], sw=4,
                        opacity=0.5))
    out += [
        path(smooth_closed([(x, y + 10) for x, y in grass]), isl["grass_dark"], stroke=None),
        path(smooth_closed(grass), isl["grass"], sw=4),
        path(smooth_closed([(GX + (x - GX) * 0.8, GY - 30 + (y - GY) * 0.55) for x, y in grass]),
             isl["grass_light"], stroke=None, opacity=0.45),
    ]
    if iid == 4:
        out = out[:3] + _reef(rng, brx, bry) + out[3:]
    out += _decor(iid, rng, grx, gry)
    out += _sand_decor(iid, rng, brx, bry, grx, gry)
    out += _stepping_stones()
    out += _jetty()
    return out


def home(w, h, iid):
    isl = _island(iid)
    roof = isl["roof"]
    thatch = iid == 4
    out = [ellipse(90, 150, 80, 12, P.SHADOW, stroke=None, opacity=0.18),
           rect(28, 72, 124, 76, P.WALL, sw=3, rx=6),
           rect(28, 130, 124, 18, shade(P.WALL, 0.9), stroke=None, rx=4),
           rect(28, 72, 124, 76, None, sw=3, rx=6),
           path("M74 148V108Q90 94 106 108V148Z", P.WOOD_DARK, sw=3),
           circle(100, 128, 2.5, P.GOLD, stroke=None),
           rect(40, 92, 24, 22, P.SKY_LOW, sw=3, rx=4), line(52, 92, 52, 114, sw=2),
           rect(118, 92, 24, 22, P.SKY_LOW, sw=3, rx=4), line(130, 92, 130, 114, sw=2)]
    if not thatch:
        out += [rect(124, 22, 16, 34, P.CLIFF, sw=3, rx=2),
                path("M10 82L90 18L170 82Z", roof, sw=3),
                path("M10 82L90 18L170 82", None, stroke=shade(roof, 0.8), sw=8, opacity=0.0),
                path("M24 76L90 26L156 76", None, stroke=shade(roof, 1.35), sw=4, opacity=0.8),
                circle(90, 52, 9, P.WALL, sw=3)]
    else:
        out += [path("M6 86Q50 60 90 14Q130 60 174 86Q90 96 6 86Z", P.THATCH, sw=3)]
        for k in range(6):
            x = 30 + k * 24
            out.append(path(f"M{x} {84 - abs(x - 90) * 0.1}L{x + 8} {44 + abs(x - 90) * 0.5}",
                            None, stroke=P.THATCH_DARK, sw=2.5))
    return out


def icon(w, h, iid):
    isl = _island(iid)
    kind = isl["fruit"]
    return [circle(80, 80, 74, P.SEA, sw=4),
            path("M22 108Q40 100 58 108T94 108T130 108", None, stroke=P.FOAM, sw=4, opacity=0.8),
            ellipse(80, 104, 58, 22, P.CLIFF, sw=3),
            ellipse(80, 96, 58, 22, P.SAND, sw=3),
            ellipse(80, 92, 46, 16, isl["grass"], sw=3)] + tree_art(isl, 3, 42.5, 8, 0.5)


def carry_box(w, h, iid):
    kind = _island(iid)["fruit"]
    out = []
    for fx in (18, 32, 46):
        out += fruit(kind, fx, 20, 8, 1.6)
    out += [rect(6, 22, 52, 30, P.WOOD, sw=2.5, rx=3),
            line(6, 37, 58, 37, stroke=P.WOOD_DARK, sw=2),
            rect(9, 25, 46, 4, P.WOOD_LIGHT, stroke=None, rx=2),
            rect(6, 22, 52, 30, None, sw=2.5, rx=3)]
    return out


def crate(w, h, iid, full):
    out = [ellipse(60, 92, 52, 8, P.SHADOW, stroke=None, opacity=0.18),
           poly([(14, 44), (106, 44), (100, 90), (20, 90)], P.WOOD, sw=3),
           poly([(14, 44), (106, 44), (100, 52), (20, 52)], P.WOOD_DARK, stroke=None)]
    if full:
        kind = _island(iid)["fruit"]
        for fx, fy in ((30, 42), (52, 40), (74, 40), (94, 42), (42, 30), (64, 28), (84, 31),
                       (56, 18)):
            out += fruit(kind, fx, fy, 12, 2.0)
    else:
        out.append(poly([(20, 44), (100, 44), (96, 50), (24, 50)], "#6e4428", stroke=None))
    out += [line(18, 66, 102, 66, stroke=P.WOOD_DARK, sw=3),
            line(40, 52, 38, 90, stroke=P.WOOD_DARK, sw=2.5),
            line(80, 52, 82, 90, stroke=P.WOOD_DARK, sw=2.5),
            poly([(14, 44), (106, 44), (100, 90), (20, 90)], None, sw=3),
            rect(22, 56, 14, 5, P.WOOD_LIGHT, stroke=None, rx=2)]
    return out


# --- Trees ------------------------------------------------------------------------------------

FRUIT_SPOTS = {
    "round": [(48, 66), (78, 52), (104, 70), (62, 92), (92, 96), (40, 102), (112, 104)],
    "tall": [(58, 44), (92, 50), (74, 72), (52, 92), (98, 90), (76, 108)],
    "wide": [(30, 84), (58, 70), (88, 66), (118, 82), (46, 104), (76, 100), (104, 106)],
    "umbrella": [(34, 98), (58, 104), (86, 104), (112, 98), (72, 88)],
    "cluster": [(44, 70), (70, 58), (100, 68), (56, 94), (90, 98), (116, 92)],
    "cactus": [(34, 70), (75, 30), (118, 58), (96, 100)],
}
FRUIT_R = {"round": 11, "tall": 11, "wide": 11, "umbrella": 13, "cluster": 10, "cactus": 14}


def _trunk(top=108, width=14):
    half = width / 2
    return [path(f"M{75 - half - 2} 182Q{75 - half + 2} 140 {75 - half} {top}L{75 + half} {top}"
                 f"Q{75 + half - 2} 140 {75 + half + 2} 182Z", P.TRUNK, sw=3),
            path("M70 146L58 128M80 136L94 120", None, stroke=P.TRUNK, sw=6)]


def _tree_body(isl, sw):
    kind, leaf, dark = isl["tree"], isl["leaf"], isl["leaf_dark"]
    shine = circle(60, 46, 12, P.WHITE, stroke=None, opacity=0.25)
    if kind == "round":  # apple: a soft three-lobed crown
        return _trunk() + [
            ellipse(75, 92, 62, 40, dark, sw=sw),
            circle(45, 78, 32, leaf, sw=sw), circle(105, 78, 32, leaf, sw=sw),
            circle(75, 58, 40, leaf, sw=sw), ellipse(75, 92, 50, 26, leaf, stroke=None), shine,
            path("M25 100Q75 122 125 100", None, stroke=dark, sw=5, opacity=0.6)]
    if kind == "tall":  # orange: an upright oval crown
        return _trunk(top=118) + [
            ellipse(75, 80, 52, 64, dark, sw=sw),
            ellipse(75, 74, 50, 60, leaf, sw=sw),
            circle(52, 62, 18, shade(leaf, 1.15), stroke=None, opacity=0.6),
            path("M32 100Q75 130 118 100", None, stroke=dark, sw=5, opacity=0.6), shine]
    if kind == "wide":  # peach: a broad, low crown
        return _trunk(top=112, width=16) + [
            ellipse(75, 96, 72, 30, dark, sw=sw),
            circle(30, 86, 26, leaf, sw=sw), circle(120, 86, 26, leaf, sw=sw),
            circle(58, 70, 32, leaf, sw=sw), circle(94, 68, 32, leaf, sw=sw),
            ellipse(75, 92, 62, 22, leaf, stroke=None), shine]
    if kind == "umbrella":  # mango: a wide dome with long leaves at its edge
        out = _trunk(top=96, width=16)
        for k in range(9):
            x = 14 + k * 15.5
            out.append(ellipse(x, 92, 7, 16, dark, sw=2.5))
        out += [path("M6 90Q10 18 75 16Q140 18 144 90Q75 104 6 90Z", leaf, sw=sw),
                path("M20 84Q75 96 130 84", None, stroke=dark, sw=5, opacity=0.6),
                ellipse(56, 44, 22, 12, P.WHITE, stroke=None, opacity=0.25)]
        return out
    if kind == "cluster":  # lychee: a dense crown of small puffs
        out = _trunk(top=110) + [ellipse(75, 84, 64, 46, dark, sw=sw)]
        for x, y, r in ((40, 86, 22), (110, 86, 22), (56, 60, 24), (94, 58, 24), (75, 40, 22),
                        (75, 78, 28), (30, 62, 16), (120, 62, 16)):
            out.append(circle(x, y, r, leaf, sw=sw))
        out.append(ellipse(75, 96, 50, 16, leaf, stroke=None))
        out.append(circle(66, 32, 8, P.WHITE, stroke=None, opacity=0.25))
        return out
    # cactus: dragon fruit grows on a climbing cactus with jointed arms
    green, ridge = "#6cc760", "#3f9a3c"
    out = [rect(64, 40, 22, 142, green, sw=sw, rx=11),
           path("M64 120H40Q30 120 30 110V70", None, stroke=P.OUTLINE, sw=22),
           path("M64 120H40Q30 120 30 110V70", None, stroke=green, sw=16),
           path("M86 100H108Q118 100 118 90V56", None, stroke=P.OUTLINE, sw=22),
           path("M86 100H108Q118 100 118 90V56", None, stroke=green, sw=16),
           rect(64, 40, 22, 142, None, sw=sw, rx=11),
           line(75, 50, 75, 176, stroke=ridge, sw=3),
           line(30, 74, 30, 108, stroke=ridge, sw=2.5), line(118, 60, 118, 88, stroke=ridge, sw=2.5)]
    for x, y in ((64, 70), (86, 90), (64, 150), (86, 140), (64, 110)):
        out.append(path(f"M{x} {y}l{-5 if x < 75 else 5} -3", None, stroke=P.OUTLINE, sw=2))
    return out


def _tree_marks(isl, stage, scale=1.0):
    kind = isl["fruit"]
    spots = FRUIT_SPOTS[isl["tree"]]
    out = []
    r = FRUIT_R[isl["tree"]]
    for n, (x, y) in enumerate(spots):
        if stage == 1:
            colour = P.BLOSSOM_PINK if n % 2 else P.BLOSSOM
            out += _blossom(x, y, 5.5, colour)
        elif stage == 2:
            out += fruit(kind, x, y, r * 0.6, 1.6, unripe=True)
        elif stage == 3:
            out += fruit(kind, x, y, r, 2.0)
    return out


def _blossom(x, y, r, colour):
    return [circle(x + math.cos(a) * r * 0.7, y + math.sin(a) * r * 0.7, r * 0.55, colour, sw=1.3)
            for a in (i * 2 * math.pi / 5 for i in range(5))] + [circle(x, y, r * 0.35, P.GOLD,
                                                                        stroke=None)]


def tree_art(isl, stage, ox=0, oy=0, scale=1.0):
    body = [ellipse(75, 182, 44, 9, P.SHADOW, stroke=None, opacity=0.2)]
    body += _tree_body(isl, 3)
    if stage:
        body += _tree_marks(isl, stage)
    return [group(body, transform=f"translate({ox} {oy}) scale({scale})")]


def tree(w, h, iid, stage):
    return tree_art(_island(iid), stage)


def tree_fruit(w, h, iid, stage=3):
    return _tree_marks(_island(iid), stage)


# --- Stalls -------------------------------------------------------------------------------------

def _star_row(cx, y, count, total=3, r=9, gap=22):
    out = []
    x0 = cx - gap * (total - 1) / 2
    for k in range(total):
        fill = P.GOLD if k < count else P.GREY
        out.append(poly(star_points(x0 + k * gap, y, r, r * 0.45), fill, sw=2))
    return out


def stall_art(iid, star):
    isl = _island(iid)
    kind, roof = isl["fruit"], isl["roof"]
    out = [ellipse(95, 160, 84, 11, P.SHADOW, stroke=None, opacity=0.18)]
    width = 120 + 14 * max(star, 0)
    x0, x1 = 95 - width / 2, 95 + width / 2
    # Posts and counter
    post_top = 40 if star >= 1 else 86
    out += [rect(x0 + 6, post_top, 8, 150 - post_top, P.WOOD_DARK, sw=2.5, rx=2),
            rect(x1 - 14, post_top, 8, 150 - post_top, P.WOOD_DARK, sw=2.5, rx=2)]
    if star >= 1:
        out.append(rect(x0 + 10, 60, width - 20, 60, shade(P.WALL, 0.95), sw=2.5, rx=4))
    for n in range(4 + max(star, 0)):
        fx = x0 + 22 + n * (width - 44) / (3 + max(star, 0))
        out += fruit(kind, fx, 104, 9, 1.8)
    out += [rect(x0, 110, width, 40, P.WOOD, sw=3, rx=5),
            line(x0 + 4, 128, x1 - 4, 128, stroke=P.WOOD_DARK, sw=2.5),
            rect(x0 + 4, 113, width - 8, 5, P.WOOD_LIGHT, stroke=None, rx=2)]
    if star == 0:
        # Plain stand: a sign board on a stick.
        out += [rect(x1 - 30, 56, 6, 56, P.WOOD_DARK, sw=2),
                rect(x1 - 52, 44, 50, 26, P.WOOD_LIGHT, sw=2.5, rx=4)]
        out += fruit(kind, x1 - 27, 57, 7, 1.5)
        return out
    # Striped awning with a scalloped edge.
    ay0, ay1 = 26, 62
    stripes = 6 + star
    sw_ = (width + 20) / stripes
    for k in range(stripes):
        colour = roof if k % 2 == 0 else P.CANVAS_WHITE
        xa = x0 - 10 + k * sw_
        out.append(poly([(xa + 6, ay0), (xa + sw_ + 6, ay0), (xa + sw_, ay1), (xa, ay1)], colour,
                        stroke=None))
    out.append(poly([(x0 - 4, ay0), (x1 + 16, ay0), (x1 + 10, ay1), (x0 - 10, ay1)], None, sw=3))
    for k in range(stripes):
        xa = x0 - 10 + k * sw_
        colour = roof if k % 2 == 0 else P.CANVAS_WHITE
        out.append(path(f"M{xa:.1f} {ay1}A{sw_ / 2:.1f} {sw_ / 2.4:.1f} 0 0 0 {xa + sw_:.1f} {ay1}Z",
                        colour, sw=2.5))
    if star >= 2:
        # Pennant bunting above the awning.
        out.append(path(f"M{x0 - 6} 24Q95 8 {x1 + 14} 24", None, sw=2))
        for k in range(7):
            t = (k + 0.5) / 7
            x = x0 - 6 + t * (width + 20)
            y = 24 - 16 * 4 * t * (1 - t) * 0.9
            colour = (P.GOLD, P.RED_ALERT, P.DIAMOND, P.GREEN_OK)[k % 4]
            out.append(poly([(x - 6, y), (x + 6, y), (x, y + 12)], colour, sw=1.5))
    if star >= 3:
        out.append(rect(x0, 110, width, 40, None, stroke=P.GOLD_DARK, sw=5, rx=5))
        out.append(group(coin_shape(), transform=f"translate({x0 + 2} 122) scale(0.42)"))
        out.append(poly(star_points(95, 8, 14, 6), P.GOLD, sw=2.5))
    out += _star_row(95, 138, star, r=7, gap=18)
    return out


def stall(w, h, iid, star):
    return stall_art(iid, star)


def stall_lot(w, h):
    out = [ellipse(95, 140, 82, 24, P.SOIL, sw=3, opacity=0.9),
           ellipse(95, 136, 70, 16, shade(P.SOIL, 1.2), stroke=None),
           rect(88, 60, 8, 80, P.WOOD_DARK, sw=2.5, rx=2),
           rect(56, 52, 72, 36, P.WOOD_LIGHT, sw=3, rx=5),
           line(66, 64, 118, 64, stroke=P.WOOD_DARK, sw=2.5),
           line(66, 76, 104, 76, stroke=P.WOOD_DARK, sw=2.5)]
    out += _rock(40, 140, 0.6) + _rock(150, 146, 0.5)
    return out


def stall_icon(w, h, iid, star):
    out = [rect(4, 4, w - 8, h - 8, P.CREAM, sw=3, rx=22),
           rect(12, 12, w - 24, h - 40, _island(iid)["grass_light"], stroke=None, rx=14)]
    if star < 0:
        out.append(group(stall_lot(190, 170), transform="translate(14 10) scale(0.59)"))
        out.append(group(lock_shape(), transform="translate(82 66) scale(0.66)"))
        out += _star_row(70, 118, 0, r=8, gap=22)
        return out
    out.append(group(stall_art(iid, star), transform="translate(14 6) scale(0.59)"))
    out += _star_row(70, 118, star, r=9, gap=24)
    return out


# --- Lock cover and island buttons -----------------------------------------------------------

def lock_cover(w, h):
    rng = random.Random(7)
    fog = blob_points(GX, GY + 40, 410, 300, 16, 0.05, rng)
    out = [path(smooth_closed(fog), "#eef6ff", stroke=None, opacity=0.92)]
    for k in range(12):
        a = 2 * math.pi * k / 12
        x, y = GX + math.cos(a) * 340, GY + 40 + math.sin(a) * 240
        out.append(circle(x, y, 70 + rng.uniform(-10, 20), P.CLOUD, stroke=None, opacity=0.9))
    out.append(circle(GX, GY + 10, 64, P.CLOUD_SHADE, stroke=None, opacity=0.8))
    out.append(group(lock_shape(), transform=f"translate({GX - 48} {GY - 50}) scale(1.5)"))
    return out


def board(w, h):
    return [ellipse(55, 114, 34, 6, P.SHADOW, stroke=None, opacity=0.2),
            rect(28, 60, 8, 56, P.WOOD_DARK, sw=2.5, rx=2), rect(74, 60, 8, 56, P.WOOD_DARK, sw=2.5,
                                                                 rx=2),
            rect(8, 10, 94, 66, P.WOOD, sw=3, rx=8),
            rect(16, 18, 78, 50, P.WOOD_LIGHT, stroke=None, rx=5),
            rect(22, 22, 30, 24, P.WHITE, sw=2, rx=2), rect(58, 26, 28, 30, P.SKY_LOW, sw=2, rx=2),
            circle(37, 23, 3, P.RED_ALERT, sw=1.5), circle(72, 27, 3, P.GREEN_OK, sw=1.5),
            line(26, 32, 48, 32, stroke=P.GREY_DARK, sw=2), line(26, 39, 44, 39, stroke=P.GREY_DARK,
                                                                 sw=2)]


def dispatch_btn(w, h):
    return [circle(60, 64, 52, P.GOLD_DARK, sw=3), circle(60, 58, 52, P.GOLD, sw=3),
            circle(60, 58, 42, P.GOLD_LIGHT, stroke=None, opacity=0.5),
            group(worker_head(64, 64), transform="translate(28 20)"),
            poly([(84, 70), (104, 84), (84, 98)], P.GREEN_OK, sw=2.5)]


def auto_ring(w, h):
    return [circle(60, 60, 52, None, stroke=P.OUTLINE, sw=14),
            circle(60, 60, 52, None, stroke=P.GREEN_OK, sw=9)]


def hero_slot(w, h):
    return [ellipse(60, 98, 46, 14, P.SHADOW, stroke=None, opacity=0.18),
            ellipse(60, 96, 44, 13, P.WHITE, stroke=P.WHITE, sw=3, opacity=0.55,
                    stroke_dasharray="8 6"),
            circle(60, 42, 17, P.WHITE, stroke=None, opacity=0.5),
            path("M32 92Q34 62 60 62Q86 62 88 92Z", P.WHITE, stroke=None, opacity=0.5),
            circle(60, 60, 13, P.GREEN_OK, sw=2.5),
            rect(57, 52, 6, 16, P.WHITE, stroke=None, rx=2),
            rect(52, 57, 16, 6, P.WHITE, stroke=None, rx=2)]
