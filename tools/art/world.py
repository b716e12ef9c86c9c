"""Backdrops, the wharf and the small world effects and bubbles."""

import math
import random

import palette as P
from artlib import (circle, ellipse, group, line, linear_gradient, path, poly, radial_gradient,
                    rect, shade, star_points)
from fruit import fruit


def _wave_mark(x, y, s=1.0, colour=P.SEA_LIGHT, opacity=0.9):
    return path(f"M{x - 18 * s} {y}Q{x - 9 * s} {y - 8 * s} {x} {y}Q{x + 9 * s} {y - 8 * s} "
                f"{x + 18 * s} {y}", None, stroke=colour, sw=4 * s, opacity=opacity)


def sea_tile(w, h):
    """Plain sea with wave marks that never touch the top or bottom edge, so tiles join cleanly."""
    rng = random.Random(11)
    out = [rect(0, 0, w, h, P.SEA, stroke=None)]
    for _ in range(9):
        x, y = rng.uniform(100, w - 100), rng.uniform(220, h - 220)
        out.append(ellipse(x, y, rng.uniform(120, 220), rng.uniform(60, 120), P.SEA_DEEP,
                           stroke=None, opacity=0.22))
    for _ in range(46):
        x, y = rng.uniform(30, w - 30), rng.uniform(40, h - 40)
        out.append(_wave_mark(x, y, rng.uniform(0.8, 1.4)))
    for _ in range(14):
        x, y = rng.uniform(30, w - 30), rng.uniform(30, h - 30)
        out.append(circle(x, y, rng.uniform(2.5, 5), P.FOAM, stroke=None, opacity=0.7))
    return out


def _cloud_shape(x, y, s, shade_colour=P.CLOUD_SHADE):
    return [ellipse(x, y + 18 * s, 110 * s, 26 * s, shade_colour, stroke=None),
            circle(x - 60 * s, y + 6 * s, 34 * s, P.CLOUD, sw=3),
            circle(x + 62 * s, y + 8 * s, 30 * s, P.CLOUD, sw=3),
            circle(x - 14 * s, y - 18 * s, 46 * s, P.CLOUD, sw=3),
            circle(x + 30 * s, y - 8 * s, 38 * s, P.CLOUD, sw=3),
            ellipse(x, y + 16 * s, 96 * s, 22 * s, P.CLOUD, stroke=None),
            path(f"M{x - 92 * s} {y + 26 * s}Q{x} {y + 50 * s} {x + 90 * s} {y + 26 * s}", None,
                 stroke=shade_colour, sw=6 * s)]


def sky(w, h):
    defs = [linear_gradient("sky", [(0, P.SKY_TOP), (0.85, P.SKY_LOW), (1, P.SKY_LOW)]),
            radial_gradient("sun", [(0, P.SUN_GLOW, 0.9), (1, P.SUN_GLOW, 0)])]
    out = [rect(0, 0, w, h, "url(#sky)", stroke=None),
           circle(820, 200, 170, "url(#sun)", stroke=None),
           circle(820, 200, 78, P.SUN, sw=4),
           circle(796, 176, 22, P.WHITE, stroke=None, opacity=0.45)]
    out += _cloud_shape(250, 180, 1.2) + _cloud_shape(600, 380, 0.8) + _cloud_shape(130, 500, 0.7)
    out += [rect(0, h - 60, w, 60, P.SEA, stroke=None),
            path(f"M0 {h - 60}H{w}", None, stroke=P.SEA_DEEP, sw=4),
            _wave_mark(200, h - 30), _wave_mark(540, h - 22, 1.2), _wave_mark(900, h - 34)]
    return out, defs


def cloud(w, h):
    return _cloud_shape(w / 2, h / 2 + 6, 1.1)


def big_cloud(w, h, variant):
    rng = random.Random(variant)
    out = [ellipse(w / 2, h * 0.72, w * 0.46, h * 0.18, P.CLOUD_SHADE, stroke=None)]
    puffs = []
    for k in range(6):
        t = k / 5
        x = w * (0.16 + 0.68 * t)
        y = h * (0.56 - 0.22 * math.sin(math.pi * t)) + rng.uniform(-10, 10)
        puffs.append((x, y, h * (0.2 + 0.14 * math.sin(math.pi * t)) + rng.uniform(-6, 6)))
    out += [circle(x, y, r, P.CLOUD, sw=4) for x, y, r in puffs]
    out += [ellipse(w / 2, h * 0.68, w * 0.42, h * 0.16, P.CLOUD, stroke=None),
            path(f"M{w * 0.08} {h * 0.74}Q{w / 2} {h * 0.98} {w * 0.92} {h * 0.74}", None,
                 stroke=P.CLOUD_SHADE, sw=8)]
    return out


def wave(w, h):
    return [_wave_mark(w / 2 - 26, h / 2 + 8, 1.0, P.FOAM), _wave_mark(w / 2 + 24, h / 2 + 2, 0.8,
                                                                       P.FOAM)]


def rock(w, h):
    return [ellipse(w / 2, h * 0.78, w * 0.46, h * 0.14, P.FOAM, stroke=None, opacity=0.8),
            path(f"M{w * 0.1} {h * 0.78}Q{w * 0.14} {h * 0.2} {w * 0.48} {h * 0.14}Q{w * 0.86} "
                 f"{h * 0.16} {w * 0.9} {h * 0.78}Z", P.ROCK, sw=3),
            path(f"M{w * 0.5} {h * 0.78}Q{w * 0.66} {h * 0.5} {w * 0.9} {h * 0.78}Z", P.ROCK_DARK,
                 stroke=None, opacity=0.6),
            path(f"M{w * 0.26} {h * 0.38}Q{w * 0.4} {h * 0.24} {w * 0.56} {h * 0.28}", None,
                 stroke=P.WHITE, sw=4, opacity=0.5)]


# --- Wharf -----------------------------------------------------------------------------------------

def _barrel(x, y):
    return [ellipse(x, y + 26, 18, 5, P.SHADOW, stroke=None, opacity=0.2),
            rect(x - 16, y - 20, 32, 44, P.WOOD, sw=3, rx=10),
            line(x - 16, y - 8, x + 16, y - 8, stroke=P.WOOD_DARK, sw=3),
            line(x - 16, y + 12, x + 16, y + 12, stroke=P.WOOD_DARK, sw=3),
            ellipse(x, y - 20, 16, 5, P.WOOD_LIGHT, sw=2.5)]


def _crate(x, y, s=1.0):
    return [rect(x - 22 * s, y - 22 * s, 44 * s, 44 * s, P.WOOD_LIGHT, sw=3, rx=4),
            line(x - 22 * s, y - 22 * s, x + 22 * s, y + 22 * s, stroke=P.WOOD_DARK, sw=3),
            rect(x - 22 * s, y - 22 * s, 44 * s, 44 * s, None, sw=3, rx=4)]


def _lamp(x, y):
    return [rect(x - 4, y - 70, 8, 70, "#4a5a70", sw=2.5, rx=3),
            circle(x, y - 78, 12, P.SUN, sw=3),
            rect(x - 9, y - 92, 18, 6, "#4a5a70", sw=2, rx=2)]


def wharf(w, h):
    out = [
        # Sand shore with a foam line
        path(f"M0 300Q270 270 540 290T1080 280V{h}H0Z", P.FOAM, stroke=None, opacity=0.8),
        path(f"M0 318Q270 290 540 308T1080 298V{h}H0Z", P.SAND, sw=4),
        path(f"M0 420Q300 400 600 420T1080 410V{h}H0Z", P.SAND_SHADE, stroke=None, opacity=0.35),
    ]
    # Pier pointing up into the water; boats leave from its head.
    for y in (60, 140, 220):
        for x in (634, 806):
            out.append(ellipse(x, y + 40, 16, 5, P.FOAM, stroke=None, opacity=0.8))
            out.append(rect(x - 8, y, 16, 40, P.WOOD_DARK, sw=3, rx=3))
    out.append(rect(640, 30, 160, 300, P.WOOD, sw=4, rx=8))
    for y in range(60, 330, 30):
        out.append(line(644, y, 796, y, stroke=P.WOOD_DARK, sw=2.5))
    out.append(rect(646, 36, 14, 288, P.WOOD_LIGHT, stroke=None, rx=4, opacity=0.7))
    out += [circle(652, 48, 10, "#4a4a4a", sw=2.5), circle(788, 48, 10, "#4a4a4a", sw=2.5)]
    # Boardwalk along the shore
    out.append(rect(-10, 310, w + 20, 70, P.WOOD, sw=4, rx=6))
    for x in range(30, w, 48):
        out.append(line(x, 314, x, 376, stroke=P.WOOD_DARK, sw=2.5))
    out.append(rect(-6, 314, w + 12, 10, P.WOOD_LIGHT, stroke=None, opacity=0.8))
    # Boat shed on the left
    out += [ellipse(230, 520, 170, 20, P.SHADOW, stroke=None, opacity=0.15),
            rect(80, 400, 300, 120, P.WALL, sw=4, rx=8),
            path("M60 412L230 330L400 412Z", P.CANVAS_RED, sw=4),
            path("M90 404L230 338L370 404", None, stroke=shade(P.CANVAS_RED, 1.35), sw=5,
                 opacity=0.8),
            rect(180, 430, 100, 90, P.WOOD_DARK, sw=3, rx=4),
            line(230, 430, 230, 520, stroke=P.OUTLINE, sw=3),
            rect(104, 432, 50, 36, P.SKY_LOW, sw=3, rx=4), rect(306, 432, 50, 36, P.SKY_LOW, sw=3,
                                                                 rx=4)]
    out += _barrel(470, 470) + _barrel(510, 500) + _crate(880, 470) + _crate(930, 500, 0.9)
    out += _crate(900, 440, 0.8)
    out += _lamp(600, 305) + _lamp(860, 305)
    # A flag on the pier head
    out += [rect(716, 0, 6, 44, P.GREY_DARK, sw=2), poly([(722, 2), (760, 12), (722, 22)],
                                                          P.GOLD, sw=2.5)]
    out += [fruit("apple", 560, 520, 12), fruit("orange", 590, 528, 12)]
    # A life ring on the pier and a few things on the sand
    out += [circle(812, 250, 16, P.WHITE, sw=3), circle(812, 250, 7, P.SAND, sw=2.5),
            path("M799 241L805 247M819 253L825 259M801 261L806 256M818 244L823 239", None,
                 stroke=P.RED_ALERT, sw=5)]
    for x, y in ((420, 540), (760, 520), (1010, 530), (40, 540)):
        out.append(path(f"M{x - 10} {y}Q{x - 7} {y - 13} {x - 3} {y}Q{x} {y - 17} {x + 3} {y}"
                        f"Q{x + 7} {y - 13} {x + 10} {y}", None, stroke="#6db844", sw=4))
    out += [path("M700 470q10 -16 20 0z", "#ffb8a8", sw=2), poly(star_points(1040, 470, 10, 4),
                                                                 "#ff8a5c", sw=2)]
    return out


def shore_front(w, h, left=800, top=270):
    """The strip of the wharf's shore the boat lane crosses, drawn again over the boats."""
    return [group(wharf(1080, 560), transform=f"translate({-left} {-top})")]


# --- Effects and bubbles -----------------------------------------------------------------------

def footprint(w, h):
    colour = "#8a6a4a"
    return [ellipse(8, 18, 5, 8, colour, stroke=None, opacity=0.55),
            ellipse(8, 28, 4, 2.5, colour, stroke=None, opacity=0.55),
            ellipse(17, 9, 5, 8, colour, stroke=None, opacity=0.55),
            ellipse(17, 19, 4, 2.5, colour, stroke=None, opacity=0.55)]


GLOW = {"gold": P.GOLD_LIGHT, "green": "#c8ffb0"}


def glow(w, h, color):
    c = GLOW[color]
    defs = [radial_gradient("glow", [(0, c, 0.95), (0.6, c, 0.45), (1, c, 0)])]
    out = [circle(w / 2, h / 2, w / 2, "url(#glow)", stroke=None)]
    for k in range(8):
        a = math.radians(k * 45)
        x, y = w / 2 + math.cos(a) * w * 0.42, h / 2 + math.sin(a) * h * 0.42
        out.append(line(w / 2 + math.cos(a) * w * 0.16, h / 2 + math.sin(a) * h * 0.16, x, y,
                        stroke=P.WHITE, sw=w * 0.03, opacity=0.7))
    out.append(poly(star_points(w / 2, h / 2, w * 0.16, w * 0.06, 4, -90), P.WHITE, stroke=None,
                    opacity=0.9))
    return out, defs


def _bubble(w, h, tail_x):
    body_h = h - 14
    return [path(f"M{tail_x - 8} {body_h - 4}L{tail_x - 4} {h - 2}L{tail_x + 10} {body_h - 4}Z",
                 P.WHITE, sw=3),
            rect(3, 3, w - 6, body_h - 4, P.WHITE, sw=3, rx=min(24, body_h / 2.4)),
            line(tail_x - 6, body_h - 2.5, tail_x + 8, body_h - 2.5, stroke=P.WHITE, sw=4)]


def phiz(w, h):
    return [circle(30, 27, 24, P.WHITE, sw=3), path("M14 50L20 42L28 50Z", P.WHITE, sw=2.5),
            path("M38 12Q46 24 46 28A8 8 0 0 1 30 28Q30 24 38 12Z", P.DIAMOND, sw=2.5),
            circle(16, 30, 3, P.OUTLINE, stroke=None), circle(24, 30, 3, P.OUTLINE, stroke=None)]


def pop_bubble(w, h, icon):
    out = _bubble(w, h, w * 0.4)
    if icon == "fruit":
        out += fruit("apple", w / 2, 32, 20, 2.5)
    elif icon == "box":
        out += [rect(24, 22, 42, 30, P.WOOD, sw=3, rx=4), line(24, 36, 66, 36, stroke=P.WOOD_DARK,
                                                                sw=2.5),
                poly([(45, 8), (56, 18), (34, 18)], P.GREEN_OK, sw=2)]
    else:  # bed
        out += [rect(18, 30, 54, 18, P.CANVAS_WHITE, sw=3, rx=4),
                rect(18, 24, 14, 24, P.WOOD, sw=3, rx=3), rect(34, 26, 38, 10, P.DIAMOND, sw=2.5, rx=4),
                line(20, 48, 20, 54, sw=3), line(70, 48, 70, 54, sw=3),
                path("M54 8H62L54 16H62", None, stroke=P.DIAMOND_DARK, sw=2.5)]
    return out


def speech(w, h):
    return _bubble(w, h, w * 0.3)


def buff_popup(w, h):
    return [circle(w / 2, h / 2 + 3, w / 2 - 6, P.GOLD_DARK, sw=3),
            circle(w / 2, h / 2, w / 2 - 6, P.CREAM, sw=3),
            circle(w / 2, h / 2, w / 2 - 14, None, stroke=P.GOLD, sw=4)]


def puff(w, h):
    rng = random.Random(5)
    out = []
    for k in range(9):
        a = 2 * math.pi * k / 9
        r = rng.uniform(0.16, 0.22) * w
        out.append(circle(w / 2 + math.cos(a) * w * 0.26, h / 2 + math.sin(a) * h * 0.22, r,
                          P.CLOUD, sw=3))
    out.append(circle(w / 2, h / 2, w * 0.26, P.CLOUD, stroke=None))
    out.append(circle(w / 2 - w * 0.1, h / 2 - h * 0.1, w * 0.08, P.CLOUD_SHADE, stroke=None))
    return out


def sparkle(w, h):
    return [poly(star_points(w / 2, h / 2, w * 0.46, w * 0.12, 4, -90), P.GOLD, sw=2.5),
            poly(star_points(w / 2, h / 2, w * 0.2, w * 0.06, 4, -90), P.WHITE, stroke=None)]




def channel(w, h):
    """Only vertical features, so stretching it to any height keeps its look."""
    return [rect(0, 0, w, h, P.SEA_DEEP, stroke=None, opacity=0.55),
            rect(w * 0.12, 0, w * 0.76, h, P.SEA_DEEP, stroke=None, opacity=0.35),
            rect(0, 0, 6, h, P.SEA_LIGHT, stroke=None, opacity=0.6),
            rect(w - 6, 0, 6, h, P.SEA_LIGHT, stroke=None, opacity=0.6)]
