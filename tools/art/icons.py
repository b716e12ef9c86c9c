"""Small icons: currencies, lock, arrows, clock, buff icons, card states."""

import palette as P
from artlib import circle, ellipse, group, line, path, poly, rect, shade, star_points


def _scale(w, h, size=64):
    """Icons are drawn on a 64 grid and scaled to their draw size."""
    return f"scale({w / size:.4f} {h / size:.4f})"


def miss(w, h):
    """Loud on purpose: a missing picture must be noticed, never mistaken for art."""
    return [rect(0, 0, w, h, P.MISS_MAGENTA, stroke=None),
            line(6, 6, w - 6, h - 6, stroke="#000000", sw=4),
            line(w - 6, 6, 6, h - 6, stroke="#000000", sw=4)]


def coin_shape(cx=32, cy=32, r=26, sw=2.5):
    return [
        circle(cx, cy + 2, r, P.GOLD_DARK, sw=sw),
        circle(cx, cy, r, P.GOLD, sw=sw),
        circle(cx, cy, r * 0.7, P.GOLD_LIGHT, stroke=P.GOLD_DARK, sw=sw * 0.8),
        circle(cx, cy, r * 0.52, P.GOLD, stroke=None),
        rect(cx - r * 0.12, cy - r * 0.36, r * 0.24, r * 0.72, P.GOLD_DARK, stroke=None, rx=2),
        path(f"M{cx - r * 0.55} {cy - r * 0.45}A{r * 0.75} {r * 0.75} 0 0 1 {cx + r * 0.1} "
             f"{cy - r * 0.78}", None, stroke=P.WHITE, sw=sw * 1.2, opacity=0.8),
    ]


def coin(w, h):
    return [group(coin_shape(), transform=_scale(w, h))]


def diamond_shape():
    outer = [(14, 24), (24, 12), (40, 12), (50, 24), (32, 54)]
    return [
        poly(outer, P.DIAMOND, sw=2.5),
        poly([(14, 24), (50, 24), (32, 54)], P.DIAMOND_DARK, stroke=None),
        poly([(24, 24), (40, 24), (32, 54)], P.DIAMOND, stroke=None),
        poly([(24, 12), (32, 24), (40, 12)], P.DIAMOND_LIGHT, stroke=None),
        poly(outer, None, sw=2.5),
        line(14, 24, 50, 24, sw=2),
        path("M19 21L25 15", None, stroke=P.WHITE, sw=2.5, opacity=0.9),
    ]


def diamond(w, h):
    return [group(diamond_shape(), transform=_scale(w, h))]


def exp(w, h):
    body = [
        poly(star_points(32, 35, 27, 12), P.EXP_DARK, sw=2.5),
        poly(star_points(32, 33, 27, 12), P.EXP, sw=2.5),
        poly(star_points(32, 33, 14, 6.5), P.EXP_LIGHT, stroke=None),
        circle(24, 24, 3, P.WHITE, stroke=None, opacity=0.9),
    ]
    return [group(body, transform=_scale(w, h))]


def lock_shape(body=P.GOLD, dark=P.GOLD_DARK):
    return [
        path("M20 30V21A12 12 0 0 1 44 21V30", None, stroke=P.OUTLINE, sw=9),
        path("M20 30V21A12 12 0 0 1 44 21V30", None, stroke=P.LOCK_STEEL, sw=5),
        rect(12, 28, 40, 30, dark, rx=7, sw=2.5),
        rect(12, 27, 40, 27, body, rx=7, sw=2.5),
        circle(32, 38, 4.5, P.OUTLINE, stroke=None),
        rect(30, 39, 4, 9, P.OUTLINE, stroke=None, rx=2),
        rect(16, 31, 5, 12, P.WHITE, stroke=None, rx=2.5, opacity=0.6),
    ]


def lock(w, h):
    return [group(lock_shape(), transform=_scale(w, h))]


def arrow(w, h, up=True):
    pts = [(24, 5), (42, 24), (31, 24), (31, 43), (17, 43), (17, 24), (6, 24)]
    if not up:
        pts = [(x, 48 - y) for x, y in pts]
    return [poly(pts, P.GREEN_OK, sw=2.5), poly(
        [(x * 0.5 + 12, y * 0.5 + (6 if up else 18)) for x, y in pts[:3]], P.WHITE, stroke=None,
        opacity=0.45)]


def clock_shape(ringing=False):
    body = []
    if ringing:
        for side in (-1, 1):
            body.append(path(f"M{32 + side * 25} 14Q{32 + side * 31} 24 {32 + side * 27} 34", None,
                             stroke=P.RED_ALERT, sw=3))
            body.append(path(f"M{32 + side * 30} 8Q{32 + side * 38} 22 {32 + side * 33} 38", None,
                             stroke=P.RED_ALERT, sw=2.5, opacity=0.7))
    body += [
        line(18, 56, 22, 50, sw=4), line(46, 56, 42, 50, sw=4),
        circle(19, 15, 8, P.RED_ALERT if ringing else P.GOLD, sw=2.5),
        circle(45, 15, 8, P.RED_ALERT if ringing else P.GOLD, sw=2.5),
        circle(32, 35, 21, P.RED_ALERT if ringing else P.CANVAS_RED, sw=2.5),
        circle(32, 35, 16, P.WHITE, sw=2),
        line(32, 35, 32, 25, sw=3), line(32, 35, 39, 38, sw=3),
        circle(32, 35, 2.5, P.OUTLINE, stroke=None),
    ]
    return body


def clock(w, h, ringing=False):
    return [group(clock_shape(ringing), transform=_scale(w, h))]


def corner_mark(w, h):
    pts = [(4, 4), (44, 4), (4, 44)]
    return [poly(pts, P.RED_ALERT, sw=2.5), poly(star_points(15, 15, 7, 3), P.GOLD_LIGHT, stroke=None)]


def video(w, h):
    return [rect(3, 9, 42, 30, P.GREEN_OK, rx=8, sw=2.5), poly([(19, 16), (33, 24), (19, 32)], P.WHITE,
                                                                 stroke=None)]


def worker_head(w, h):
    body = [
        circle(32, 36, 18, P.SKIN, sw=2.5),
        ellipse(32, 22, 27, 7, P.STRAW, sw=2.5),
        path("M18 22Q20 8 32 8Q44 8 46 22Z", P.STRAW, sw=2.5),
        rect(18, 17, 28, 4, P.RED_ALERT, stroke=None),
        circle(26, 37, 2.5, P.OUTLINE, stroke=None), circle(38, 37, 2.5, P.OUTLINE, stroke=None),
        path("M27 45Q32 49 37 45", None, sw=2.5),
        circle(22, 43, 3, P.BLOSSOM_PINK, stroke=None), circle(42, 43, 3, P.BLOSSOM_PINK, stroke=None),
        path("M14 60Q32 50 50 60Z", P.WORKER_SHIRT, sw=2.5),
    ]
    return [group(body, transform=_scale(w, h))]


def gift_box(w, h):
    body = [
        rect(10, 28, 44, 28, P.CANVAS_RED, rx=4, sw=2.5),
        rect(7, 20, 50, 12, shade(P.CANVAS_RED, 1.15), rx=4, sw=2.5),
        rect(28, 20, 8, 36, P.GOLD, stroke=None),
        path("M32 20C24 8 14 12 20 19ZM32 20C40 8 50 12 44 19Z", P.GOLD, sw=2.5),
        rect(7, 20, 50, 12, None, rx=4, sw=2.5), rect(10, 28, 44, 28, None, rx=4, sw=2.5),
    ]
    return [group(body, transform=_scale(w, h))]


def hit_pole(w, h):
    body = [
        line(14, 56, 44, 12, stroke=P.OUTLINE, sw=8), line(14, 56, 44, 12, stroke=P.WOOD, sw=4),
        circle(47, 11, 9, P.FRUIT["apple"]["main"], sw=2.5),
        path("M47 3Q50 0 53 2", None, sw=2),
        poly(star_points(22, 20, 9, 4), P.GOLD, sw=2),
    ]
    return [group(body, transform=_scale(w, h))]


def red_dot(w, h):
    r = w / 2 - 2
    return [circle(w / 2, h / 2, r, P.RED_ALERT, sw=2), circle(w / 2 - r * 0.3, h / 2 - r * 0.3,
                                                               r * 0.3, P.WHITE, stroke=None,
                                                               opacity=0.7)]


def state_moving(w, h):
    body = [
        path("M8 34H56L48 46H16Z", P.CANVAS_RED, sw=2.5),
        rect(22, 24, 18, 10, P.WALL, sw=2.5, rx=2),
        path("M6 52Q14 46 22 52T38 52T54 52", None, stroke=P.SEA_DEEP, sw=3),
        path("M44 18L54 18M46 24L58 24", None, stroke=P.SEA_DEEP, sw=2.5),
    ]
    return [group(body, transform=_scale(w, h))]


def state_resting(w, h):
    body = [circle(32, 32, 24, P.SKY_LOW, sw=2.5),
            path("M20 22H32L20 36H32", None, stroke=P.DIAMOND_DARK, sw=3.5),
            path("M36 32H44L36 42H44", None, stroke=P.DIAMOND_DARK, sw=3)]
    return [group(body, transform=_scale(w, h))]


def state_waiting(w, h):
    body = [circle(32, 13, 6, None, sw=3.5), line(32, 19, 32, 54, sw=4),
            line(22, 26, 42, 26, sw=4), path("M12 38Q14 54 32 54Q50 54 52 38", None, sw=4),
            poly([(8, 40), (16, 36), (14, 44)], P.OUTLINE, stroke=None),
            poly([(56, 40), (48, 36), (50, 44)], P.OUTLINE, stroke=None)]
    return [group(body, transform=_scale(w, h))]



def activity(w, h):
    """Daily activity points: a lightning bolt on an orange badge."""
    body = [circle(32, 34, 27, "#e0701a", sw=2.5), circle(32, 32, 27, "#ffa23c", sw=2.5),
            poly([(36, 10), (20, 36), (31, 36), (27, 54), (44, 27), (33, 27)], P.GOLD_LIGHT, sw=2.5)]
    return [group(body, transform=_scale(w, h))]
