"""The mini-game's pictures: sixteen card pictures, the card itself, the tray and seats, the prop
buttons, banners, panels and the gift box.

Card pictures are drawn in a 100 x 100 frame and scaled to their size. Each has its own outline
shape as well as its own colour, so two pictures never differ by colour alone.
"""

import math

import palette as P
from artlib import (circle, ellipse, group, line, linear_gradient, path, poly, rect, shade,
                    star_points)


def _scale(w, h, size=100):
    return f"scale({w / size:.4f} {h / size:.4f})"


def _leaf(x, y, angle, length=18, width=8, fill=P.LEAF):
    return group([path(f"M0 0C{width} {-length * 0.3} {width} {-length * 0.8} 0 {-length}"
                       f"C{-width} {-length * 0.8} {-width} {-length * 0.3} 0 0Z", fill, sw=2.5),
                  path(f"M0 -2L0 {-length + 4}", None, stroke=P.LEAF_DARK, sw=1.5)],
                 transform=f"translate({x} {y}) rotate({angle})")


def _shine(cx, cy, rx, ry, angle=-30):
    return ellipse(cx, cy, rx, ry, P.WHITE, stroke=None, opacity=0.55, transform=f"rotate({angle} {cx} {cy})")


# --- the sixteen card pictures ------------------------------------------------------------------

def apple():
    return [path("M50 30C38 20 16 24 16 50C16 74 34 90 50 84C66 90 84 74 84 50C84 24 62 20 50 30Z", "#ef4a3c"),
            path("M50 30C50 22 52 16 56 12", None, stroke=P.TRUNK_DARK, sw=4), _leaf(56, 22, 60, 20, 8),
            _shine(32, 46, 6, 11)]


def orange():
    dots = [circle(50 + 22 * math.cos(a), 56 + 22 * math.sin(a), 1.6, "#e07a12", stroke=None)
            for a in [i * math.pi / 4 for i in range(8)]]
    return [circle(50, 56, 32, "#ff9a1f"), *dots, circle(50, 26, 4, P.LEAF_DARK, sw=2),
            _leaf(52, 26, 35, 18, 8), _shine(36, 44, 6, 9)]


def banana():
    return [path("M18 30C20 62 44 84 80 76C86 74 86 68 80 68C52 70 34 54 30 30C29 24 18 24 18 30Z", "#ffd83a"),
            path("M26 36C30 58 48 72 74 72", None, stroke="#e0a820", sw=2.5),
            rect(17, 20, 10, 10, P.TRUNK, sw=2.5, rx=2), circle(82, 72, 3, P.TRUNK_DARK, sw=1.5)]


def grapes():
    berries = [(38, 40), (54, 40), (70, 40), (46, 54), (62, 54), (54, 68), (38, 56), (46, 80)]
    body = [path("M54 30C54 22 58 16 64 12", None, stroke=P.TRUNK_DARK, sw=4), _leaf(60, 20, -60, 20, 9)]
    for x, y in berries[:6] + [berries[7]]:
        body.append(circle(x, y, 10, "#9a4fd1", sw=2.5))
        body.append(circle(x - 3, y - 3, 2.5, P.WHITE, stroke=None, opacity=0.6))
    return body


def pear():
    return [path("M50 18C42 18 40 30 40 38C40 46 22 54 22 70C22 84 36 90 50 90C64 90 78 84 78 70"
                 "C78 54 60 46 60 38C60 30 58 18 50 18Z", "#b5d94a"),
            path("M50 18L52 8", None, stroke=P.TRUNK_DARK, sw=4), _leaf(52, 12, 70, 16, 7),
            _shine(34, 66, 5, 10, -20)]


def cherries():
    return [path("M32 64C36 44 50 26 64 14M70 62C68 42 66 28 64 14", None, stroke=P.LEAF_DARK, sw=3.5),
            _leaf(64, 14, 100, 20, 8), circle(30, 70, 15, "#c8102e"), circle(70, 68, 15, "#c8102e"),
            circle(25, 65, 3.5, P.WHITE, stroke=None, opacity=0.7), circle(65, 63, 3.5, P.WHITE, stroke=None, opacity=0.7)]


def watermelon():
    seeds = [circle(x, y, 2.6, P.OUTLINE, stroke=None) for x, y in [(36, 44), (50, 50), (64, 44), (44, 36), (56, 36)]]
    return [path("M10 28L90 28C90 56 72 80 50 80C28 80 10 56 10 28Z", "#4caf50"),
            path("M18 28L82 28C82 50 68 70 50 70C32 70 18 50 18 28Z", "#ff5f7a", stroke=None),
            path("M10 28L90 28", None, sw=3), *seeds]


def strawberry():
    seeds = [ellipse(x, y, 1.4, 2.2, "#ffe37a", stroke=None) for x, y in
             [(38, 44), (50, 42), (62, 44), (44, 56), (56, 56), (50, 68), (36, 58), (64, 58)]]
    return [path("M50 90C34 80 20 60 22 44C24 32 36 30 50 34C64 30 76 32 78 44C80 60 66 80 50 90Z", "#ff3f6c"),
            *seeds,
            poly([(34, 34), (42, 24), (50, 32), (58, 24), (66, 34), (50, 40)], P.LEAF, sw=2.5),
            path("M50 30L50 18", None, stroke=P.LEAF_DARK, sw=3.5)]


def pineapple():
    crown = [_leaf(50, 36, a, 26, 7, P.LEAF_DARK if i % 2 else P.LEAF) for i, a in enumerate((-40, -18, 0, 18, 40))]
    grid = [path("M32 46L68 86M40 40L74 76M28 58L58 90M68 46L32 86M60 40L26 76M72 58L42 90",
                 None, stroke="#c98a14", sw=2)]
    return [*crown, ellipse(50, 66, 22, 27, "#f7b928"), *grid]


def carrot():
    return [_leaf(50, 24, -30, 22, 7), _leaf(50, 24, 0, 24, 7, P.LEAF_DARK), _leaf(50, 24, 30, 22, 7),
            path("M34 28C40 24 60 24 66 28C64 50 56 74 50 92C44 74 36 50 34 28Z", "#ff7b1c"),
            path("M40 40L48 42M56 54L62 52M44 64L50 66", None, stroke="#c85a10", sw=2.5)]


def mushroom():
    return [path("M38 56L36 86C36 90 64 90 64 86L62 56Z", "#fff3dd"),
            path("M10 58C10 30 28 14 50 14C72 14 90 30 90 58C76 62 24 62 10 58Z", "#e8382e"),
            circle(34, 36, 6, P.WHITE, sw=2), circle(60, 28, 5, P.WHITE, sw=2), circle(72, 46, 5, P.WHITE, sw=2),
            circle(48, 50, 4, P.WHITE, sw=2)]


def sunflower():
    petals = [ellipse(50, 22, 8, 16, "#ffcf1f", sw=2.5, transform=f"rotate({a} 50 50)") for a in range(0, 360, 30)]
    seeds = [circle(50 + 8 * math.cos(a), 50 + 8 * math.sin(a), 1.6, "#3b2414", stroke=None)
             for a in [i * math.pi / 3 for i in range(6)]]
    return [*petals, circle(50, 50, 16, "#7a4a22"), *seeds]


def clover():
    leaf = "M50 50C38 44 26 28 36 20C44 14 50 22 50 28C50 22 56 14 64 20C74 28 62 44 50 50Z"
    return [path("M50 52C52 70 56 82 62 92", None, stroke="#2d7a2d", sw=4),
            *[path(leaf, "#2fa84f", sw=2.5, transform=f"rotate({a} 50 50)") for a in (0, 120, 240)],
            circle(50, 50, 3, "#2d7a2d", stroke=None)]


def fish():
    return [poly([(70, 50), (92, 32), (88, 50), (92, 68)], "#2f7fe0", sw=2.5),
            path("M12 50C22 30 52 24 72 50C52 76 22 70 12 50Z", "#4aa3ff"),
            path("M40 36C44 44 44 56 40 64", None, stroke="#2f7fe0", sw=2.5),
            circle(26, 46, 4, P.WHITE, sw=2), circle(27, 46, 1.8, P.OUTLINE, stroke=None),
            path("M40 32L52 20L58 34", "#2f7fe0", sw=2.5)]


def acorn():
    return [path("M28 46C28 72 40 88 50 90C60 88 72 72 72 46Z", "#c98a4b"),
            path("M22 48C20 30 36 22 50 22C64 22 80 30 78 48C66 52 34 52 22 48Z", "#7a4f2a"),
            path("M30 38L70 38M28 44L72 44", None, stroke="#5a3a1e", sw=2),
            path("M50 22L54 10", None, stroke="#5a3a1e", sw=4), _shine(38, 64, 4, 9, -10)]


def kiwi():
    seeds = [ellipse(50 + 17 * math.cos(a), 50 + 17 * math.sin(a), 1.5, 3, P.OUTLINE, stroke=None,
                     transform=f"rotate({math.degrees(a) + 90:.0f} {50 + 17 * math.cos(a):.1f} {50 + 17 * math.sin(a):.1f})")
             for a in [i * math.pi / 6 for i in range(12)]]
    return [circle(50, 50, 36, "#8a6a3a"), circle(50, 50, 30, "#7ccb2e", stroke=None),
            circle(50, 50, 30, None, stroke="#5e9e22", sw=2), *seeds, circle(50, 50, 8, "#eaf5c2", stroke=None)]


PICTURES = [
    ("apple", apple, "red apple"), ("orange", orange, "round orange with a leaf"),
    ("banana", banana, "yellow banana"), ("grapes", grapes, "purple grape bunch"),
    ("pear", pear, "green pear"), ("cherries", cherries, "two dark red cherries"),
    ("watermelon", watermelon, "watermelon slice (half round)"), ("strawberry", strawberry, "pink strawberry"),
    ("pineapple", pineapple, "pineapple with a leafy crown"), ("carrot", carrot, "long orange carrot"),
    ("mushroom", mushroom, "red toadstool with white spots"), ("sunflower", sunflower, "sunflower with petals"),
    ("clover", clover, "three-leaf clover (dark green)"), ("fish", fish, "blue fish"),
    ("acorn", acorn, "brown acorn with its cap"), ("kiwi", kiwi, "kiwi slice (green ring)"),
]


def card_picture(w, h, name):
    for key, draw, _ in PICTURES:
        if key == name:
            return [group(draw(), transform=_scale(w, h))]
    raise KeyError(name)


# --- the card, tray and seats --------------------------------------------------------------------

def card_face(w, h):
    """A cream tile with a thicker lower edge, so stacked cards read as tiles on top of each other."""
    return [rect(4, 10, w - 8, h - 12, "#d7b98a", rx=14, sw=3),
            rect(4, 4, w - 8, h - 14, "#fff8e6", rx=14, sw=3),
            rect(12, 10, w - 24, 10, P.WHITE, stroke=None, rx=5, opacity=0.8)]


def card_back(w, h):
    """The back of a card: green with a woven leaf pattern, for decorations."""
    body = [rect(4, 10, w - 8, h - 12, "#2f7d3a", rx=14), rect(4, 4, w - 8, h - 14, "#4caf50", rx=14),
            rect(16, 16, w - 32, h - 38, None, stroke="#e9f7d8", sw=3, rx=8)]
    body.append(group([_leaf(0, 14, 0, 28, 10, "#93dc63")], transform=f"translate({w / 2} {h / 2 - 10})"))
    return body


def card_shade(w, h):
    """The soft shadow a card casts on the one below it."""
    return [rect(6, 10, w - 8, h - 10, P.SHADOW, stroke=None, rx=16, opacity=0.28)]


def tray(w, h):
    return [rect(4, 10, w - 8, h - 12, P.WOOD_DARK, rx=30, sw=4),
            rect(4, 4, w - 8, h - 16, P.WOOD, rx=30, sw=4),
            rect(24, 12, w - 48, 10, P.WOOD_LIGHT, stroke=None, rx=5, opacity=0.8),
            *[line(30 + i * (w - 60) / 6, h - 20, 40 + i * (w - 60) / 6, h - 16, stroke=P.WOOD_DARK, sw=2, opacity=0.5)
              for i in range(7)]]


def seat(w, h, extra=False):
    fill = "#f3d9a8" if not extra else "#d9f0c2"
    body = [rect(6, 6, w - 12, h - 12, fill, stroke=P.WOOD_DARK, sw=3, rx=14),
            rect(12, 12, w - 24, 8, P.SHADOW, stroke=None, rx=4, opacity=0.15)]
    if extra:
        body.append(path(f"M{w / 2} {h / 2 - 16}V{h / 2 + 16}M{w / 2 - 16} {h / 2}H{w / 2 + 16}", None,
                         stroke="#5aa64a", sw=6))
    return body


def out_seat(w, h):
    return [rect(4, 4, w - 8, h - 8, "#e9f4ff", stroke="#7aa8d8", sw=3, rx=18, opacity=0.85),
            path(f"M{w / 2 - 18} {h - 26}L{w / 2} {h - 12}L{w / 2 + 18} {h - 26}", None, stroke="#7aa8d8", sw=5)]


def board(w, h):
    return [rect(4, 8, w - 8, h - 10, "#8fc46a", rx=40, sw=4),
            rect(4, 4, w - 8, h - 12, "#b8e08c", rx=40, sw=4),
            rect(22, 22, w - 44, h - 48, None, stroke="#d8f0b8", sw=4, rx=28, opacity=0.8)]


def backdrop(w, h):
    defs = [linear_gradient("ysky", [(0, "#9fe0ff"), (0.45, "#dff6ff"), (0.46, "#bfe59a"), (1, "#8fcf6a")])]
    body = [rect(0, 0, w, h, "url(#ysky)", stroke=None)]
    for i in range(7):
        x = 60 + (i * 157) % (w - 120)
        y = h * 0.5 + (i * 263) % int(h * 0.45)
        body.append(group([_leaf(0, 0, -30, 22, 8, "#79bf55"), _leaf(0, 0, 25, 20, 7, "#6ab04a")],
                          transform=f"translate({x} {y})", opacity=0.7))
    for cx, cy, s in ((180, 200, 1.0), (820, 320, 0.8), (560, 130, 0.6)):
        body.append(group([ellipse(0, 0, 90 * s, 34 * s, P.CLOUD, stroke=None),
                           ellipse(-40 * s, -18 * s, 46 * s, 36 * s, P.CLOUD, stroke=None),
                           ellipse(30 * s, -24 * s, 52 * s, 40 * s, P.CLOUD, stroke=None)],
                          transform=f"translate({cx} {cy})", opacity=0.9))
    return body, defs


def title_plate(w, h):
    return [rect(4, 10, w - 8, h - 12, P.WOOD_DARK, rx=h / 2 - 6, sw=4),
            rect(4, 4, w - 8, h - 14, P.WOOD_LIGHT, rx=h / 2 - 6, sw=4)]


# --- props and buttons ------------------------------------------------------------------------------

def prop_button(w, h, color):
    base = {"blue": "#4aa3ff", "green": "#5cc45a", "orange": "#ffa23c", "purple": "#a07ae8"}[color]
    return [circle(w / 2, h / 2 + 4, w / 2 - 6, shade(base, 0.7), sw=4),
            circle(w / 2, h / 2, w / 2 - 6, base, sw=4),
            ellipse(w / 2, h * 0.3, w * 0.26, h * 0.1, P.WHITE, stroke=None, opacity=0.45)]


def prop_icon(w, h, kind):
    s = _scale(w, h)
    if kind == "add_seat":
        body = [rect(22, 30, 56, 48, "#fff3dd", rx=8), path("M50 38V70M34 54H66", None, stroke="#3f9a3c", sw=8)]
    elif kind == "move_out":
        body = [rect(14, 56, 28, 32, "#fff3dd", rx=5), rect(58, 56, 28, 32, "#fff3dd", rx=5),
                path("M50 60V18M36 32L50 16L64 32", None, stroke=P.WHITE, sw=8)]
    elif kind == "back":
        body = [path("M30 40H62C76 40 82 52 82 60C82 72 72 82 60 82H40", None, stroke=P.WHITE, sw=9),
                poly([(14, 40), (36, 22), (36, 58)], P.WHITE, sw=3)]
    else:  # shuffle
        body = [path("M14 32H34C50 32 50 68 66 68H82M14 68H34C42 68 46 60 48 54M56 42C58 38 60 32 66 32H82",
                     None, stroke=P.WHITE, sw=8),
                poly([(76, 20), (92, 32), (76, 44)], P.WHITE, sw=3), poly([(76, 56), (92, 68), (76, 80)], P.WHITE, sw=3)]
    return [group(body, transform=s)]


def ad_badge(w, h):
    return [rect(3, 3, w - 6, h - 6, "#ff5a5a", rx=10, sw=2.5),
            poly([(w * 0.38, h * 0.28), (w * 0.38, h * 0.72), (w * 0.72, h * 0.5)], P.WHITE, sw=2)]


# --- banners, panels and the gift -------------------------------------------------------------------

def banner(w, h):
    return [poly([(0, 24), (60, 24), (60, h - 10), (0, h - 10), (22, (h + 14) / 2)], "#d84a3a", sw=4),
            poly([(w, 24), (w - 60, 24), (w - 60, h - 10), (w, h - 10), (w - 22, (h + 14) / 2)], "#d84a3a", sw=4),
            rect(40, 4, w - 80, h - 22, "#ff6b5e", rx=20, sw=4),
            rect(60, 14, w - 120, 12, P.WHITE, stroke=None, rx=6, opacity=0.35)]


def panel(w, h):
    return [rect(6, 12, w - 12, h - 14, P.WOOD_DARK, rx=40, sw=4),
            rect(6, 6, w - 12, h - 18, "#fff3dd", rx=40, sw=4),
            rect(30, 30, w - 60, h - 66, None, stroke="#efd9b0", sw=4, rx=26)]


def gift(w, h, opened=False):
    s = _scale(w, h)
    lid = [rect(12, 30, 76, 18, "#ff6b5e", rx=4), rect(44, 30, 12, 18, P.GOLD, sw=2.5)]
    if opened:
        lid = [group(lid, transform="rotate(-25 12 48) translate(-6 -14)")]
    body = [rect(18, 46, 64, 44, "#ff8a6e", rx=4), rect(44, 46, 12, 44, P.GOLD, sw=2.5), *lid]
    if not opened:
        body += [path("M50 30C40 14 26 16 30 26C32 30 42 30 50 30C58 30 68 30 70 26C74 16 60 14 50 30Z", P.GOLD, sw=2.5)]
    else:
        body += [poly(star_points(50, 30, 12, 5), P.SUN, sw=2)]
    return [group(body, transform=s)]


def star(w, h):
    return [poly(star_points(w / 2, h / 2, w / 2 - 3, w / 5), P.SUN, sw=2.5),
            circle(w / 2, h / 2, w / 10, P.WHITE, stroke=None, opacity=0.8)]


def prop_reward_icon(w, h, kind):
    """The pass panel's reward icons: a coin pile or a diamond heap on a soft glow."""
    s = _scale(w, h)
    glow = circle(50, 54, 44, "#fff1b0", stroke=None, opacity=0.7)
    if kind == "coin":
        body = [glow, ellipse(50, 72, 30, 10, "#e8a61c"), rect(20, 52, 60, 20, "#ffcc33", stroke=None),
                ellipse(50, 52, 30, 10, "#ffdc5a"), ellipse(40, 38, 22, 8, "#ffdc5a"), circle(62, 36, 14, "#ffcc33")]
    else:
        body = [glow, poly([(50, 86), (16, 44), (30, 22), (70, 22), (84, 44)], "#5fd4ff"),
                poly([(30, 22), (50, 44), (70, 22)], "#a8ecff", sw=2), poly([(16, 44), (84, 44), (50, 86)], "#33b3e6", sw=2)]
    return [group(body, transform=s)]
