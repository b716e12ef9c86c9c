"""The home screen and the panel framework: round buttons and their icons, bars, the level-up
button, red dots, the tap ring, the boat-power button and its speed effect, tips, bursts."""

import math

import palette as P
from artlib import circle, ellipse, group, line, path, poly, rect, shade, star_points


def _scale(w, h, size=64):
    return f"scale({w / size:.4f} {h / size:.4f})"


def round_button(w, h, color="cream"):
    """The back of a main button: a cream disc in a wooden ring."""
    main = {"cream": P.CREAM, "gold": P.GOLD, "blue": P.DIAMOND}[color]
    c, r = w / 2, w / 2 - 4
    return [circle(c, c + 4, r, P.WOOD_DARK, sw=3),
            circle(c, c, r, P.WOOD, sw=3),
            circle(c, c, r * 0.82, main, stroke=P.WOOD_DARK, sw=2),
            ellipse(c, c - r * 0.5, r * 0.5, r * 0.16, P.WHITE, stroke=None, opacity=0.55)]


def gear(w, h):
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        x, y = 32 + 20 * math.cos(a), 32 + 20 * math.sin(a)
        teeth.append(circle(x, y, 6, P.GREY, sw=2))
    body = teeth + [circle(32, 32, 19, P.GREY, sw=2.5), circle(32, 32, 8, P.CREAM, sw=2.5),
                    path("M20 24A14 14 0 0 1 30 17", None, stroke=P.WHITE, sw=2.5, opacity=0.8)]
    return [group(body, transform=_scale(w, h))]


def shop(w, h):
    body = [rect(12, 26, 40, 28, P.WALL, sw=2.5, rx=3),
            poly([(8, 28), (14, 12), (50, 12), (56, 28)], P.CANVAS_RED, sw=2.5),
            path("M20 12L18 28M32 12V28M44 12L46 28", None, sw=2),
            rect(26, 36, 12, 18, P.WOOD, sw=2.5, rx=2),
            circle(20, 42, 4, P.GOLD, sw=2), circle(46, 42, 4, P.GOLD, sw=2)]
    return [group(body, transform=_scale(w, h))]


def task(w, h):
    body = [rect(14, 8, 36, 48, P.CREAM, sw=2.5, rx=4),
            rect(10, 6, 44, 8, P.WOOD, sw=2.5, rx=4), rect(10, 50, 44, 8, P.WOOD, sw=2.5, rx=4),
            path("M20 24l4 4 8-8", None, stroke=P.GREEN_OK_DARK, sw=3.5),
            line(36, 25, 44, 25, sw=2.5), line(20, 38, 44, 38, sw=2.5)]
    return [group(body, transform=_scale(w, h))]


def calendar(w, h):
    body = [rect(10, 14, 44, 40, P.WHITE, sw=2.5, rx=5),
            rect(10, 14, 44, 12, P.RED_ALERT, sw=2.5, rx=5),
            rect(18, 8, 5, 12, P.GREY, sw=2, rx=2), rect(41, 8, 5, 12, P.GREY, sw=2, rx=2),
            poly(star_points(32, 40, 10, 4.5), P.GOLD, sw=2)]
    return [group(body, transform=_scale(w, h))]


def island_map(w, h):
    body = [poly([(8, 14), (24, 8), (40, 14), (56, 8), (56, 50), (40, 56), (24, 50), (8, 56)],
                 P.SAND, sw=2.5),
            ellipse(24, 30, 10, 8, P.LEAF, sw=2), ellipse(42, 40, 8, 6, P.LEAF_LIGHT, sw=2),
            path("M24 38Q32 46 40 40", None, stroke=P.RED_ALERT, sw=2.5),
            line(24, 8, 24, 50, sw=1.5, opacity=0.5), line(40, 14, 40, 56, sw=1.5, opacity=0.5)]
    return [group(body, transform=_scale(w, h))]


def cards(w, h):
    body = [group([rect(14, 14, 26, 34, P.WHITE, sw=2.5, rx=5),
                   circle(27, 31, 7, P.RED_ALERT, sw=2)], transform="rotate(-14 27 31)"),
            group([rect(26, 14, 26, 34, P.WHITE, sw=2.5, rx=5),
                   circle(39, 31, 7, "#ffa23c", sw=2),
                   path("M39 24l2-4", None, stroke=P.LEAF_DARK, sw=2)], transform="rotate(12 39 31)")]
    return [group(body, transform=_scale(w, h))]


def boat_power(w, h):
    body = [path("M8 36h48l-8 14H16z", P.WOOD, sw=2.5),
            rect(30, 12, 3, 24, P.WOOD_DARK, sw=1.5),
            poly([(33, 14), (48, 30), (33, 30)], P.WHITE, sw=2),
            poly([(20, 10), (12, 26), (19, 26), (15, 38), (28, 20), (21, 20), (26, 10)], P.GOLD, sw=2)]
    return [group(body, transform=_scale(w, h))]


def lightning(w, h):
    body = [poly([(36, 4), (16, 36), (30, 36), (24, 60), (48, 24), (34, 24), (42, 4)], P.GOLD, sw=2.5),
            path("M34 10L24 30", None, stroke=P.WHITE, sw=2.5, opacity=0.8)]
    return [group(body, transform=_scale(w, h))]


def counter_pill(w, h):
    r = (h - 6) / 2
    return [rect(3, 5, w - 6, h - 7, P.SHADOW, stroke=None, rx=r, opacity=0.35),
            rect(3, 3, w - 6, h - 7, "#5a3b2e", sw=2.5, rx=r, opacity=0.9),
            rect(h * 0.5, 7, w - h, (h - 7) * 0.28, P.WHITE, stroke=None, rx=3, opacity=0.18)]


def plus_badge(w, h):
    c = w / 2
    return [circle(c, c, c - 2, P.GREEN_OK, sw=2),
            line(c - c * 0.45, c, c + c * 0.45, c, stroke=P.WHITE, sw=w * 0.12),
            line(c, c - c * 0.45, c, c + c * 0.45, stroke=P.WHITE, sw=w * 0.12)]


def bar_bg(w, h):
    return [rect(1.5, 1.5, w - 3, h - 3, "#5a3b2e", rx=(h - 3) / 2, sw=2),
            rect(4, 4, w - 8, h - 8, "#7d5a47", stroke=None, rx=(h - 8) / 2)]


def bar_fill(w, h, color="exp"):
    main, dark = {"exp": (P.EXP, P.EXP_DARK), "white": (P.WHITE, P.GREY)}[color]
    return [rect(4, 4, w - 8, h - 8, main, stroke=None, rx=(h - 8) / 2),
            rect(4, h / 2, w - 8, h / 2 - 4, dark, stroke=None, rx=(h - 8) / 4, opacity=0.3),
            rect(10, 5.5, w - 20, max(2, h * 0.16), P.WHITE, stroke=None, rx=1.5, opacity=0.5)]


def tap_ring(w, h):
    c = w / 2
    return [circle(c, c, c - 6, None, stroke=P.WHITE, sw=6, opacity=0.9),
            circle(c, c, c * 0.55, None, stroke=P.GOLD_LIGHT, sw=4, opacity=0.8)]


def speed_lines(w, h):
    """Wind streaks round the held boat-power button."""
    items = []
    for i in range(10):
        a = i * math.pi / 5 + 0.3
        r1, r2 = w * 0.36, w * 0.48
        items.append(line(w / 2 + r1 * math.cos(a), h / 2 + r1 * math.sin(a),
                          w / 2 + r2 * math.cos(a), h / 2 + r2 * math.sin(a),
                          stroke=P.WHITE, sw=5, opacity=0.85))
    return items


def bottom_bar(w, h):
    return [rect(0, 10, w, h - 10, P.WOOD_DARK, stroke=None),
            rect(0, 0, w, h - 16, P.WOOD, stroke=P.OUTLINE, sw=4),
            rect(0, 8, w, 6, P.WOOD_LIGHT, stroke=None, opacity=0.8),
            line(0, h * 0.55, w, h * 0.55, stroke=P.WOOD_DARK, sw=2, opacity=0.5)]


def top_shade(w, h):
    return [rect(0, 0, w, h, P.SHADOW, stroke=None, opacity=0.32)]


def tip_bg(w, h):
    r = (h - 4) / 2
    return [rect(2, 2, w - 4, h - 4, "#3f2820", stroke=P.GOLD_LIGHT, sw=2, rx=r, opacity=0.9)]


def burst_piece(w, h, kind="coin"):
    """One piece of the coin or diamond burst."""
    if kind == "coin":
        c = w / 2
        return [circle(c, c + 1.5, c - 3, P.GOLD_DARK, sw=2), circle(c, c, c - 3, P.GOLD, sw=2),
                circle(c, c, (c - 3) * 0.6, P.GOLD_LIGHT, stroke=None)]
    pts = [(w * 0.2, h * 0.38), (w * 0.36, h * 0.18), (w * 0.64, h * 0.18), (w * 0.8, h * 0.38),
           (w * 0.5, h * 0.86)]
    return [poly(pts, P.DIAMOND, sw=2), poly([pts[0], pts[3], pts[4]], P.DIAMOND_DARK, stroke=None),
            poly(pts, None, sw=2)]


def glow(w, h, color="gold"):
    main = {"gold": P.GOLD_LIGHT, "blue": P.DIAMOND}[color]
    c = w / 2
    items = []
    for i in range(12):
        a = i * math.pi / 6
        items.append(poly([(c, c), (c + c * math.cos(a - 0.1), c + c * math.sin(a - 0.1)),
                           (c + c * math.cos(a + 0.1), c + c * math.sin(a + 0.1))], main, stroke=None,
                          opacity=0.45))
    items.append(circle(c, c, c * 0.35, main, stroke=None, opacity=0.6))
    return items


def star_slot(w, h, filled=True):
    body = [poly(star_points(32, 34, 28, 12), P.GOLD_DARK if filled else P.GREY_DARK, sw=2.5),
            poly(star_points(32, 32, 28, 12), P.GOLD if filled else P.GREY, sw=2.5)]
    if filled:
        body.append(poly(star_points(32, 32, 14, 6), P.GOLD_LIGHT, stroke=None))
    return [group(body, transform=_scale(w, h))]


def toggle(w, h, on=True):
    r = h / 2 - 3
    track = P.GREEN_OK if on else P.GREY
    knob_x = w - 3 - r if on else 3 + r
    return [rect(3, 3, w - 6, h - 6, track, sw=2.5, rx=r),
            circle(knob_x, h / 2, r - 3, P.WHITE, sw=2.5)]


def tab(w, h, active=True):
    main = P.CREAM if active else shade(P.WOOD_LIGHT, 0.95)
    return [path(f"M4 {h}V18Q4 4 18 4H{w - 18}Q{w - 4} 4 {w - 4} 18V{h}", main, sw=3),
            rect(14, 10, w - 28, 6, P.WHITE, stroke=None, rx=3, opacity=0.5 if active else 0.2)]
