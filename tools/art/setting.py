"""The settings panel and its statistics page (`setting/...`): the panel's back, its ribbon, the
paper strips of its rows, the language card and the icons of every row.

Icons are drawn on a 64-unit grid and scaled to their size. No text is drawn: the game writes the
labels and figures over these pictures (assets/templates/ui/setting/make_setting.py places them).
"""

import palette as P
from artlib import circle, ellipse, group, line, path, poly, rect, shade, star_points


def entries():
    """(path, w, h, drawer, desc, args) for the manifest."""
    icon = 72
    return [
        ("setting/panel_bg", 860, 1240, "setting.panel_bg", "back of the settings panel", {}),
        ("setting/ribbon", 560, 120, "setting.ribbon", "title ribbon of the settings panel", {}),
        ("setting/row", 720, 104, "setting.row", "paper strip behind a setting or a figure", {}),
        ("setting/language_card", 640, 380, "setting.language_card", "card holding the two language buttons", {}),
        ("setting/icon_music", icon, icon, "setting.music", "music (two notes)", {}),
        ("setting/icon_sound", icon, icon, "setting.speaker", "sound effects (a speaker)", {}),
        ("setting/icon_text", icon, icon, "setting.text_size", "text size (a small and a big letter block)", {}),
        ("setting/icon_motion", icon, icon, "setting.motion", "motion (a leaf on slow waves)", {}),
        ("setting/icon_language", icon, icon, "setting.globe", "language (a globe)", {}),
        ("setting/icon_account", icon, icon, "setting.account", "account (a farmer's bust)", {}),
        ("setting/icon_stats", icon, icon, "setting.chart", "statistics (a bar chart)", {}),
        ("setting/icon_export", 56, 56, "setting.transfer", "export the save (a box, arrow out)", {"out": True}),
        ("setting/icon_import", 56, 56, "setting.transfer", "import a save (a box, arrow in)", {"out": False}),
        ("setting/stat_time", icon, icon, "setting.hourglass", "figure: play time (an hourglass)", {}),
        ("setting/stat_coin", icon, icon, "setting.coin_stack", "figure: coin earned (a stack of coins)", {}),
        ("setting/stat_box", icon, icon, "setting.crate", "figure: boxes delivered (a fruit crate)", {}),
        ("setting/stat_island", icon, icon, "setting.islet", "figure: islands opened (an islet with a palm)", {}),
        ("setting/stat_hero", icon, icon, "setting.hero", "figure: heroes owned (a crowned head)", {}),
        ("setting/stat_days", icon, icon, "setting.calendar", "figure: days signed in (a calendar page)", {}),
    ]


def _grid(w, h, body):
    return [group(body, transform=f"scale({w / 64:.4f} {h / 64:.4f})")]


# ---- backs -----------------------------------------------------------------------------------

def panel_bg(w, h):
    return [rect(4, 16, w - 8, h - 20, P.WOOD_DARK, rx=44, sw=4),
            rect(4, 4, w - 8, h - 20, P.WOOD, rx=44, sw=4),
            rect(22, 22, w - 44, h - 56, P.CREAM, rx=30, sw=3),
            rect(40, 96, w - 80, h - 150, shade(P.SAND, 1.22), stroke=None, rx=22),
            rect(w * 0.22, 9, w * 0.56, 7, P.WOOD_LIGHT, stroke=None, rx=3, opacity=0.8)]


def ribbon(w, h):
    tail = 40
    return [poly([(0, 30), (tail + 14, 30), (tail + 14, h - 10), (0, h - 10), (16, (h + 20) / 2)],
                 shade(P.CANVAS_RED, 0.8), sw=3),
            poly([(w, 30), (w - tail - 14, 30), (w - tail - 14, h - 10), (w, h - 10), (w - 16, (h + 20) / 2)],
                 shade(P.CANVAS_RED, 0.8), sw=3),
            rect(tail, 8, w - 2 * tail, h - 28, P.CANVAS_RED, rx=14, sw=3),
            rect(tail + 16, 16, w - 2 * tail - 32, 10, P.WHITE, stroke=None, rx=5, opacity=0.45)]


def row(w, h):
    return [rect(3, 7, w - 6, h - 10, P.SAND_SHADE, rx=22, sw=3),
            rect(3, 3, w - 6, h - 10, P.WALL, rx=22, sw=3),
            rect(14, 10, w - 28, 8, P.WHITE, stroke=None, rx=4, opacity=0.7)]


def language_card(w, h):
    return [rect(4, 12, w - 8, h - 16, P.WOOD_DARK, rx=30, sw=4),
            rect(4, 4, w - 8, h - 16, P.CREAM, rx=30, sw=4),
            rect(20, 20, w - 40, 64, shade(P.SKY_LOW, 1.0), stroke=None, rx=16)]


# ---- row icons ---------------------------------------------------------------------------------

def music(w, h):
    body = [path("M22 14L50 8V42", None, sw=5),
            path("M22 14V48", None, sw=5),
            ellipse(16, 49, 8, 6, P.EXP, sw=2.5),
            ellipse(44, 43, 8, 6, P.EXP, sw=2.5),
            path("M22 20L50 14", None, stroke=P.EXP_DARK, sw=3),
            ellipse(13, 47, 3, 2, P.WHITE, stroke=None, opacity=0.7),
            ellipse(41, 41, 3, 2, P.WHITE, stroke=None, opacity=0.7)]
    return _grid(w, h, body)


def speaker(w, h):
    body = [rect(8, 24, 12, 16, P.GREY, sw=2.5, rx=2),
            poly([(20, 24), (34, 12), (34, 52), (20, 40)], P.GOLD, sw=2.5),
            path("M41 24Q46 32 41 40", None, sw=3.5),
            path("M47 18Q56 32 47 46", None, sw=3.5),
            rect(22, 26, 4, 10, P.WHITE, stroke=None, rx=2, opacity=0.6)]
    return _grid(w, h, body)


def _block_letter(x, y, s, fill):
    """A letter A built of shapes: a roof and a bar (the game draws no text in its pictures)."""
    return [poly([(x, y + s), (x + s * 0.5, y), (x + s, y + s), (x + s * 0.72, y + s),
                  (x + s * 0.5, y + s * 0.4), (x + s * 0.28, y + s)], fill, sw=2.5),
            rect(x + s * 0.3, y + s * 0.6, s * 0.4, s * 0.13, fill, sw=2)]


def text_size(w, h):
    body = [rect(4, 8, 56, 48, P.WALL, sw=2.5, rx=8)]
    body += _block_letter(9, 30, 18, P.DIAMOND)
    body += _block_letter(28, 14, 28, P.CANVAS_RED)
    return _grid(w, h, body)


def motion(w, h):
    body = [path("M6 44Q16 36 26 44T46 44T62 44", None, stroke=P.SEA_DEEP, sw=4),
            path("M6 54Q16 46 26 54T46 54T62 54", None, stroke=P.SEA, sw=4),
            path("M20 30Q26 10 46 12Q44 30 24 34Z", P.LEAF, sw=2.5),
            path("M24 32Q32 24 42 16", None, stroke=P.LEAF_DARK, sw=2)]
    return _grid(w, h, body)


def globe(w, h):
    body = [circle(32, 32, 25, P.SEA, sw=3),
            path("M14 22Q20 18 24 24T34 26Q36 34 28 38T18 42Q12 34 14 22Z", P.LEAF, sw=2),
            path("M40 12Q48 18 46 26T52 40Q44 44 40 36T38 20Z", P.LEAF, sw=2),
            path("M7 32H57M32 7Q20 32 32 57M32 7Q44 32 32 57", None, stroke=P.WHITE, sw=1.6, opacity=0.7),
            ellipse(22, 16, 6, 3, P.WHITE, stroke=None, opacity=0.6)]
    return _grid(w, h, body)


def account(w, h):
    body = [path("M10 58Q12 38 32 38Q52 38 54 58Z", P.WORKER_SHIRT, sw=3),
            circle(32, 24, 13, P.SKIN, sw=3),
            path("M14 20Q32 4 50 20Z", P.STRAW, sw=2.5),
            rect(12, 18, 40, 5, P.STRAW_DARK, sw=2, rx=2),
            circle(27, 26, 1.8, P.OUTLINE, stroke=None), circle(37, 26, 1.8, P.OUTLINE, stroke=None),
            path("M28 31Q32 34 36 31", None, sw=2)]
    return _grid(w, h, body)


def chart(w, h):
    body = [rect(6, 6, 52, 52, P.WALL, sw=2.5, rx=6),
            rect(13, 34, 9, 18, P.GREEN_OK, sw=2.5, rx=1.5),
            rect(27, 24, 9, 28, P.GOLD, sw=2.5, rx=1.5),
            rect(41, 14, 9, 38, P.CANVAS_RED, sw=2.5, rx=1.5),
            path("M11 52H53", None, sw=2.5)]
    return _grid(w, h, body)


def transfer(w, h, out):
    arrow = ([(32, 4), (44, 18), (36, 18), (36, 30), (28, 30), (28, 18), (20, 18)] if out else
             [(32, 32), (44, 18), (36, 18), (36, 4), (28, 4), (28, 18), (20, 18)])
    body = [rect(8, 30, 48, 26, P.WOOD, sw=2.5, rx=4),
            path("M8 40H56", None, stroke=P.WOOD_DARK, sw=2),
            poly(arrow, P.GREEN_OK if out else P.GOLD, sw=2.5)]
    return _grid(w, h, body)


# ---- figures of the statistics page -----------------------------------------------------------

def hourglass(w, h):
    body = [rect(14, 6, 36, 6, P.WOOD, sw=2.5, rx=2), rect(14, 52, 36, 6, P.WOOD, sw=2.5, rx=2),
            path("M18 12H46Q46 26 34 32Q46 38 46 52H18Q18 38 30 32Q18 26 18 12Z", P.SKY_LOW, sw=2.5),
            path("M22 17H42Q40 24 32 28Q24 24 22 17Z", P.SAND, stroke=None),
            path("M20 50Q24 40 32 38Q40 40 44 50Z", P.SAND, stroke=None),
            path("M32 28V38", None, stroke=P.SAND_SHADE, sw=2)]
    return _grid(w, h, body)


def coin_stack(w, h):
    body = []
    for i, y in enumerate((46, 38, 30)):
        body += [ellipse(26, y + 4, 18, 7, P.GOLD_DARK, sw=2.5), ellipse(26, y, 18, 7, P.GOLD, sw=2.5)]
    body += [circle(44, 22, 14, P.GOLD, sw=2.5), circle(44, 22, 9, P.GOLD_LIGHT, stroke=P.GOLD_DARK, sw=2),
             path("M44 16V28", None, stroke=P.GOLD_DARK, sw=2.5)]
    return _grid(w, h, body)


def crate(w, h):
    fruit = P.FRUIT["apple"]
    body = [circle(22, 18, 8, fruit["main"], sw=2.5), circle(36, 15, 8, P.FRUIT["orange"]["main"], sw=2.5),
            circle(46, 20, 7, P.FRUIT["mango"]["main"], sw=2.5),
            rect(8, 22, 48, 34, P.WOOD, sw=3, rx=3),
            path("M8 33H56M8 45H56", None, stroke=P.WOOD_DARK, sw=2.5),
            path("M16 22V56M48 22V56", None, stroke=P.WOOD_DARK, sw=2)]
    return _grid(w, h, body)


def islet(w, h):
    body = [ellipse(32, 52, 28, 8, P.SEA, sw=2.5),
            path("M8 50Q14 36 32 36Q50 36 56 50Z", P.SAND, sw=2.5),
            path("M14 46Q20 38 32 38Q44 38 50 46Z", P.LEAF_LIGHT, stroke=None),
            path("M32 40Q30 24 36 12", None, stroke=P.TRUNK, sw=4),
            path("M36 12Q24 6 16 16Q26 12 36 14Q46 4 54 12Q44 10 36 14Q42 22 44 28Q36 20 36 14Z",
                 P.LEAF, sw=2.2)]
    return _grid(w, h, body)


def hero(w, h):
    crown = poly([(18, 22), (20, 8), (27, 16), (32, 6), (37, 16), (44, 8), (46, 22)], P.GOLD, sw=2.5)
    body = [path("M12 60Q14 44 32 44Q50 44 52 60Z", P.CANVAS_RED, sw=3),
            circle(32, 32, 13, P.SKIN, sw=3), crown,
            circle(32, 13, 2.2, P.CANVAS_RED, stroke=None),
            circle(27, 33, 1.8, P.OUTLINE, stroke=None), circle(37, 33, 1.8, P.OUTLINE, stroke=None),
            path("M28 38Q32 41 36 38", None, sw=2)]
    return _grid(w, h, body)


def calendar(w, h):
    star = poly(star_points(32, 40, 11, 5), P.GOLD, sw=2)
    body = [rect(8, 12, 48, 46, P.WHITE, sw=3, rx=6),
            rect(8, 12, 48, 14, P.CANVAS_RED, sw=3, rx=6),
            rect(17, 6, 5, 12, P.GREY, sw=2, rx=2), rect(42, 6, 5, 12, P.GREY, sw=2, rx=2),
            star,
            path("M14 52H50", None, stroke=P.GREY, sw=2)]
    return _grid(w, h, body)
