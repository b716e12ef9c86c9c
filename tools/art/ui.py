"""Plain interface pieces the world uses: button backs, bars, pills, cards."""

import palette as P
from artlib import circle, line, rect, shade

BUTTON_COLOURS = {
    "gold": (P.GOLD, P.GOLD_DARK),
    "green": (P.GREEN_OK, P.GREEN_OK_DARK),
    "grey": (P.GREY, P.GREY_DARK),
    "blue": (P.DIAMOND, P.DIAMOND_DARK),
    "orange": ("#ffa23c", "#e0701a"),
    "white": (P.WHITE, P.GREY),
    "dark": ("#5a3b2e", "#3f2820"),
}


def button(w, h, color):
    main, dark = BUTTON_COLOURS[color]
    r = h * 0.42
    return [
        rect(3, 8, w - 6, h - 11, dark, rx=r, sw=3),
        rect(3, 3, w - 6, h - 13, main, rx=r, sw=3),
        rect(w * 0.12, 9, w * 0.76, h * 0.2, shade(main, 1.45), stroke=None, rx=h * 0.1,
             opacity=0.8),
    ]


def bar_bg(w, h):
    return [rect(1.5, 1.5, w - 3, h - 3, "#5a3b2e", rx=(h - 3) / 2, sw=2, opacity=None),
            rect(4, 4, w - 8, h - 8, "#7d5a47", stroke=None, rx=(h - 8) / 2)]


def bar_fill(w, h, color):
    main, dark = BUTTON_COLOURS[color]
    return [rect(4, 4, w - 8, h - 8, main, stroke=None, rx=(h - 8) / 2),
            rect(4, h / 2, w - 8, h / 2 - 4, dark, stroke=None, rx=(h - 8) / 4, opacity=0.35),
            rect(8, 5.5, w - 16, max(2, h * 0.18), P.WHITE, stroke=None, rx=1.5, opacity=0.5)]


def pill(w, h, color):
    main, _ = BUTTON_COLOURS[color]
    return [rect(2, 2, w - 4, h - 4, main, rx=(h - 4) / 2, sw=2, opacity=0.85)]


def card(w, h):
    return [
        rect(3, 8, w - 6, h - 11, P.WOOD_DARK, rx=16, sw=3),
        rect(3, 3, w - 6, h - 11, P.CREAM, rx=16, sw=3),
        rect(12, 12, w - 24, h - 30, shade(P.SKY_LOW, 1.0), stroke=None, rx=10),
    ]


def white(w, h):
    return [rect(0, 0, w, h, P.WHITE, stroke=None)]


def panel(w, h):
    return [rect(4, 14, w - 8, h - 18, P.WOOD_DARK, rx=36, sw=4),
            rect(4, 4, w - 8, h - 18, P.CREAM, rx=36, sw=4),
            rect(24, 24, w - 48, h - 58, shade(P.SAND, 1.25), stroke=None, rx=24),
            rect(w * 0.2, -2 + 8, w * 0.6, 8, P.WHITE, stroke=None, rx=4, opacity=0.6)]


def close(w, h):
    c = w / 2
    return [circle(c, c + 3, c - 4, P.RED_DARK, sw=3), circle(c, c, c - 4, P.RED_ALERT, sw=3),
            line(c - w * 0.17, c - w * 0.17, c + w * 0.17, c + w * 0.17, stroke=P.WHITE, sw=w * 0.1),
            line(c + w * 0.17, c - w * 0.17, c - w * 0.17, c + w * 0.17, stroke=P.WHITE, sw=w * 0.1)]
