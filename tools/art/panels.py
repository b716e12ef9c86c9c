"""Pieces of the island, fleet and hero panels (`ui/panels/...`): sheets, cards, buttons, marks.

No text is drawn: the game writes the labels ("MAX", prices) over these backs. Each piece is drawn
at the size the panel templates place it (assets/templates/ui/make_panels.py).
"""

import palette as P
from artlib import circle, ellipse, line, path, poly, rect, shade, star_points

BUTTONS = {
    "green": (P.GREEN_OK, P.GREEN_OK_DARK),
    "gold": (P.GOLD, P.GOLD_DARK),
    "purple": ("#b58cf0", "#7d55cf"),
    "blue": ("#5fb4ff", "#2f7fd8"),
    "red": (P.RED_ALERT, P.RED_DARK),
}


def entries():
    """(path, w, h, drawer, desc, args) for the manifest."""
    e = [
        ("ui/panels/sheet", 1080, 1260, "panels.sheet", "bottom sheet of the island and fleet panels", {}),
        ("ui/panels/frame", 1000, 1640, "panels.frame", "frame of the overview, hero and skin panels", {}),
        ("ui/panels/frame_small", 900, 900, "panels.frame", "frame of the small hero panels", {}),
        ("ui/panels/title", 600, 110, "panels.title", "title ribbon (the title text sits on it)", {}),
        ("ui/panels/card", 1000, 190, "panels.card", "upgrade row card", {}),
        ("ui/panels/card_big", 1000, 300, "panels.card", "stall card of the island panel", {"tint": "warm"}),
        ("ui/panels/row_small", 940, 240, "panels.card", "collapsed overview row", {}),
        ("ui/panels/row_large", 940, 590, "panels.card", "expanded overview row", {}),
        ("ui/panels/row_locked", 940, 240, "panels.card", "overview row of a locked island", {"tint": "grey"}),
        ("ui/panels/mini_card", 440, 160, "panels.card", "compact property of an expanded overview row",
         {"tint": "warm"}),
        ("ui/panels/mini_card_open", 440, 160, "panels.card", "compact stall property once the stall is open",
         {"tint": "green"}),
        ("ui/panels/hero_row", 940, 200, "panels.card", "hero row of the placement list", {}),
        ("ui/panels/hero_row_top", 940, 220, "panels.card", "the hero placed here (top of the list)",
         {"tint": "warm"}),
        ("ui/panels/skin_row", 940, 220, "panels.card", "boat skin row", {}),
        ("ui/panels/skin_row_used", 940, 220, "panels.card", "boat skin row of the skin in use", {"tint": "green"}),
        ("ui/panels/way_row", 800, 130, "panels.card", "row of the ways to get hero shards", {}),
        ("ui/panels/boat_slot", 180, 220, "panels.card", "boat slot of the fleet panel", {"tint": "sea"}),
        ("ui/panels/bar_bg", 420, 30, "panels.bar_bg", "progress bar frame of the panels", {}),
        ("ui/panels/bar_fill", 420, 30, "panels.bar_fill", "progress bar fill (horizontal fill)", {}),
        ("ui/panels/star_on", 56, 56, "panels.star", "stall star, gained", {"on": True}),
        ("ui/panels/star_off", 56, 56, "panels.star", "stall star, not yet", {"on": False}),
        ("ui/panels/max_mark", 200, 76, "panels.ribbon", "back of the MAX mark", {}),
        ("ui/panels/arrow_left", 90, 110, "panels.arrow", "step to the previous island", {"left": True}),
        ("ui/panels/arrow_right", 90, 110, "panels.arrow", "step to the next island", {"left": False}),
        ("ui/panels/hero_empty", 180, 180, "panels.hero_empty", "empty hero slot with a plus", {}),
        ("ui/panels/hero_frame", 180, 180, "panels.hero_frame", "frame round a placed hero's head", {}),
        ("ui/panels/mask", 160, 160, "panels.mask", "dark rest mask of a boat slot (radial fill)", {}),
        ("ui/panels/expand", 80, 80, "panels.chevron", "expand an overview row", {"down": True}),
        ("ui/panels/collapse", 80, 80, "panels.chevron", "collapse an overview row", {"down": False}),
        ("ui/panels/in_use", 150, 60, "panels.ribbon", "back of the in-use mark of a skin", {"green": True}),
    ]
    for colour in BUTTONS:
        e.append((f"ui/panels/btn_{colour}", 240, 96, "panels.button", f"panel button, {colour}",
                  {"colour": colour}))
    e.append(("ui/panels/btn_small_green", 170, 80, "panels.button", "small go/use button, green",
              {"colour": "green"}))
    return e


def sheet(w, h):
    r = 60
    top = f"M4 {h}V{r + 4}Q4 4 {r + 4} 4H{w - r - 4}Q{w - 4} 4 {w - 4} {r + 4}V{h}Z"
    inner = f"M26 {h}V{r + 24}Q26 26 {r + 26} 26H{w - r - 26}Q{w - 26} 26 {w - 26} {r + 24}V{h}Z"
    return [path(top, P.WOOD, sw=4), path(inner, P.CREAM, stroke=P.WOOD_DARK, sw=3),
            rect(w * 0.3, 10, w * 0.4, 8, P.WHITE, stroke=None, rx=4, opacity=0.6)]


def frame(w, h):
    return [rect(4, 14, w - 8, h - 18, P.WOOD_DARK, rx=44, sw=4),
            rect(4, 4, w - 8, h - 18, P.WOOD, rx=44, sw=4),
            rect(24, 24, w - 48, h - 58, P.CREAM, stroke=P.WOOD_DARK, sw=3, rx=30),
            rect(w * 0.25, 10, w * 0.5, 8, P.WHITE, stroke=None, rx=4, opacity=0.5)]


def title(w, h):
    body = f"M40 14H{w - 40}L{w - 14} {h / 2}L{w - 40} {h - 14}H40L14 {h / 2}Z"
    return [path(body, P.CANVAS_RED, sw=4), path(f"M44 22H{w - 44}", None, stroke=P.WHITE, sw=4, opacity=0.5)]


CARD_TINTS = {
    None: (P.WHITE, shade(P.SAND, 1.2)),
    "warm": ("#fff3d6", shade(P.SAND, 1.05)),
    "grey": ("#e7e2dc", P.GREY),
    "green": ("#e9f8dc", "#b6e08f"),
    "sea": ("#e5f7ff", P.SEA_LIGHT),
}


def card(w, h, tint=None):
    main, rim = CARD_TINTS[tint]
    return [rect(3, 7, w - 6, h - 10, rim, rx=26, sw=3), rect(3, 3, w - 6, h - 10, main, rx=26, sw=3)]


def bar_bg(w, h):
    return [rect(1.5, 1.5, w - 3, h - 3, "#5a3b2e", rx=(h - 3) / 2, sw=2),
            rect(4, 4, w - 8, h - 8, "#8a6a56", stroke=None, rx=(h - 8) / 2)]


def bar_fill(w, h):
    return [rect(4, 4, w - 8, h - 8, P.GREEN_OK, stroke=None, rx=(h - 8) / 2),
            rect(4, h / 2, w - 8, h / 2 - 4, P.GREEN_OK_DARK, stroke=None, rx=(h - 8) / 4, opacity=0.4),
            rect(10, 6, w - 20, max(2, h * 0.16), P.WHITE, stroke=None, rx=1.5, opacity=0.55)]


def star(w, h, on):
    pts = star_points(w / 2, h / 2 + 2, w / 2 - 4, w / 4 - 2)
    if on:
        return [poly(star_points(w / 2, h / 2 + 4, w / 2 - 4, w / 4 - 2), P.GOLD_DARK, sw=2.5),
                poly(pts, P.GOLD, sw=2.5),
                poly(star_points(w / 2, h / 2 + 2, w / 4, w / 8), P.GOLD_LIGHT, stroke=None)]
    return [poly(pts, "#d9d2c8", stroke=P.GREY_DARK, sw=2.5)]


def ribbon(w, h, green=False):
    main, dark = (P.GREEN_OK, P.GREEN_OK_DARK) if green else ("#ff8a3d", "#d9601a")
    body = f"M14 6H{w - 14}L{w - 4} {h / 2}L{w - 14} {h - 6}H14L4 {h / 2}Z"
    return [path(body, dark, sw=3, transform="translate(0 3)"), path(body, main, sw=3)]


def button(w, h, colour):
    main, dark = BUTTONS[colour]
    r = h * 0.4
    return [rect(3, 8, w - 6, h - 11, dark, rx=r, sw=3),
            rect(3, 3, w - 6, h - 13, main, rx=r, sw=3),
            rect(w * 0.12, 9, w * 0.76, h * 0.18, shade(main, 1.4), stroke=None, rx=h * 0.09, opacity=0.8)]


def arrow(w, h, left):
    pts = [(w - 14, 10), (14, h / 2), (w - 14, h - 10)]
    if not left:
        pts = [(w - x, y) for x, y in pts]
    return [poly([(x, y + 4) for x, y in pts], P.GOLD_DARK, sw=4), poly(pts, P.GOLD, sw=4)]


def hero_empty(w, h):
    c = w / 2
    return [circle(c, c, c - 6, "#efe6d8", stroke=P.OUTLINE_SOFT, sw=4),
            line(c, c - 30, c, c + 30, stroke=P.OUTLINE_SOFT, sw=10),
            line(c - 30, c, c + 30, c, stroke=P.OUTLINE_SOFT, sw=10)]


def hero_frame(w, h):
    c = w / 2
    return [circle(c, c + 4, c - 6, P.GOLD_DARK, sw=4), circle(c, c, c - 6, P.GOLD_LIGHT, sw=4),
            circle(c, c, c - 20, P.CREAM, stroke=None)]


def mask(w, h):
    return [circle(w / 2, h / 2, w / 2 - 2, "#000000", stroke=None, opacity=0.45)]


def chevron(w, h, down):
    pts = [(18, 28), (w / 2, h - 24), (w - 18, 28)]
    if not down:
        pts = [(x, h - y) for x, y in pts]
    return [circle(w / 2, h / 2, w / 2 - 3, P.WOOD_LIGHT, sw=3),
            path("M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts), None, stroke=P.OUTLINE, sw=7)]
