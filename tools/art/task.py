"""The task panel's pieces: the activity gift box (closed, ready, opened), its light and the row card."""

import palette as P
from artlib import circle, path, rect

RIBBON = "#ff6b5e"
RIBBON_DARK = "#d9473d"


def gift_box(w, h, opened=False):
    """A wooden gift box with a red ribbon; opened shows the lid tipped back and an empty inside."""
    x0, x1 = w * 0.14, w * 0.86
    top = h * 0.42
    items = [rect(x0, top, x1 - x0, h * 0.5, P.WOOD, sw=3, rx=6),
             rect(x0 + 4, top + 6, x1 - x0 - 8, 8, P.WOOD_LIGHT, sw=0, rx=3),
             rect(w / 2 - 7, top, 14, h * 0.5, RIBBON, sw=2)]
    if opened:
        items += [rect(x0 + 6, top - 6, x1 - x0 - 12, 14, P.WOOD_DARK, sw=3, rx=4),
                  path(f"M{x0} {top - 10} L{x0 + 10} {h * 0.12} L{x1 - 4} {h * 0.2} L{x1 - 10} {top - 12} Z",
                       P.WOOD_LIGHT, sw=3)]
    else:
        items += [rect(x0 - 6, top - 18, x1 - x0 + 12, 24, P.WOOD_DARK, sw=3, rx=6),
                  rect(w / 2 - 8, top - 18, 16, 24, RIBBON_DARK, sw=2),
                  path(f"M{w / 2} {top - 18} C{w * 0.3} {h * 0.08} {w * 0.18} {h * 0.28} {w / 2} {top - 18} Z",
                       RIBBON, sw=2),
                  path(f"M{w / 2} {top - 18} C{w * 0.7} {h * 0.08} {w * 0.82} {h * 0.28} {w / 2} {top - 18} Z",
                       RIBBON, sw=2)]
    return items


def gift_box_open(w, h):
    return gift_box(w, h, opened=True)


def light(w, h):
    """Soft rays behind a gift box that can be opened."""
    c = w / 2
    rays = []
    for i in range(8):
        rays.append(path(f"M{c} {c} L{c + (c - 2) * (1 if i % 2 else 0.7) * [1, 0.7, 0, -0.7, -1, -0.7, 0, 0.7][i]} "
                         f"{c + (c - 2) * [0, 0.7, 1, 0.7, 0, -0.7, -1, -0.7][i]} "
                         f"L{c + (c - 2) * [0.7, 0, -0.7, -1, -0.7, 0, 0.7, 1][i] * 0.35} "
                         f"{c + (c - 2) * [0.7, 1, 0.7, 0, -0.7, -1, -0.7, 0][i] * 0.35} Z",
                         P.SUN_GLOW, sw=0, opacity=0.55))
    return rays + [circle(c, c, c * 0.42, P.SUN, sw=0, opacity=0.45)]


def row_card(w, h):
    """The card behind one task row."""
    return [rect(3, 6, w - 6, h - 8, P.SHADOW, sw=0, rx=18, opacity=0.15),
            rect(3, 3, w - 6, h - 10, P.CANVAS_WHITE, sw=3, rx=18),
            rect(14, 12, 8, h - 28, P.GOLD, sw=0, rx=4)]
