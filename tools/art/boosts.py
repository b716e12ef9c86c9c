"""Boost pictures (`adIcon/...`): the offers of the home screen's right-top column, the running
boosts of its left-top column, the coin-double button, the drifting crate in the world and the
pieces of the columns.

An offer is a rounded gold-rimmed tile with a green "play" corner (an offer is taken by watching a
video); a running boost is a small round badge in the colours of the same motif, so the player
sees what he took on the left. The four timed boosts reuse the buff icons' motifs.
"""

import palette as P
from artlib import circle, group, line, path, poly, rect, shade, star_points
from buffs import BADGES, _apple, _coin, _motif
from icons import coin_shape

OFFER = 128
BADGE = 72

# Row of the AD table -> (motif drawer, badge colours, what it shows).
TIMED = {
    2: ("fruitGrowupSpeed", "grow-up speed: trees grow faster (sprout and clock)"),
    3: ("fruitNum", "fruit number: more fruit per tree (three apples)"),
    4: ("boatCd", "boats without rest at the wharf (clock and down arrow)"),
    5: ("manSpeed", "worker speed: workers walk faster (running boot)"),
}


def _crate(x, y, w, h):
    return [rect(x, y, w, h, P.WOOD, sw=2, rx=3),
            rect(x + 2, y + 2, w - 4, h * 0.22, P.WOOD_LIGHT, stroke=None, rx=2),
            line(x, y + h * 0.5, x + w, y + h * 0.5, sw=2),
            line(x + w * 0.2, y, x + w * 0.2, y + h, sw=2),
            line(x + w * 0.8, y, x + w * 0.8, y + h, sw=2),
            rect(x + w * 0.42, y + h * 0.36, w * 0.16, h * 0.28, P.GOLD, sw=1.5, rx=1)]


def _x2():
    return [path("M33 30L41 40M41 30L33 40", None, stroke=P.OUTLINE, sw=6),
            path("M33 30L41 40M41 30L33 40", None, stroke=P.WHITE, sw=3),
            path("M44 31Q44 27 48 27Q52 27 52 31Q52 34 44 40H53", None, stroke=P.OUTLINE, sw=6),
            path("M44 31Q44 27 48 27Q52 27 52 31Q52 34 44 40H53", None, stroke=P.WHITE, sw=3)]


def _offer_motif(ad_id):
    if ad_id in TIMED:
        return _motif(TIMED[ad_id][0])
    if ad_id == 1:
        return _coin(22, 36, 14) + _x2()
    if ad_id == 6:
        return [path("M8 46Q20 40 32 46T56 46", None, stroke=P.SEA_DEEP, sw=3)] + _crate(16, 20, 32, 24)
    if ad_id == 7:
        return _coin(24, 40, 11) + _coin(36, 34, 11) + _coin(30, 24, 11)
    if ad_id == 8:
        return ([path("M12 30H52V52H12Z", P.WOOD, sw=2), path("M12 30Q32 14 52 30Z", P.WOOD_LIGHT, sw=2),
                 rect(28, 30, 8, 10, P.GOLD, sw=1.5, rx=1)] + _coin(20, 26, 8) + _coin(44, 24, 8) +
                [poly(star_points(32, 14, 6, 2.5), P.WHITE, sw=1.5)])
    return [poly(star_points(32, 32, 20, 9), P.GOLD, sw=2)]


OFFER_COLOURS = {
    1: (P.GOLD_LIGHT, P.GOLD_DARK),
    6: ("#bfeefb", P.SEA_DEEP),
    7: (P.GOLD_LIGHT, P.GOLD_DARK),
    8: ("#ffd08a", "#e0701a"),
}


def _colours(ad_id):
    if ad_id in TIMED:
        return BADGES[TIMED[ad_id][0]]
    return OFFER_COLOURS.get(ad_id, (P.CREAM, P.OUTLINE_SOFT))


def offer(w, h, ad_id):
    """The right-top column's tile of an offer, on a 64 grid."""
    light, dark = _colours(ad_id)
    tile = [rect(3, 5, 58, 57, dark, sw=2, rx=14),
            rect(3, 3, 58, 56, P.GOLD, sw=2, rx=14),
            rect(7, 7, 50, 48, light, stroke=None, rx=11),
            path("M12 16A10 10 0 0 1 22 9", None, stroke=P.WHITE, sw=3, opacity=0.8)]
    play = [circle(52, 52, 9, P.GREEN_OK, sw=2), poly([(49, 47), (57, 52), (49, 57)], P.WHITE, stroke=None)]
    return [group(tile + _offer_motif(ad_id) + play, transform=f"scale({w / 64:.4f} {h / 64:.4f})")]


def badge(w, h, ad_id):
    """The left-top column's badge of a running boost."""
    light, dark = _colours(ad_id)
    body = [circle(32, 33.5, 29, dark, sw=2), circle(32, 32, 29, light, sw=2),
            path("M12 20A24 24 0 0 1 30 8", None, stroke=P.WHITE, sw=3, opacity=0.7)]
    return [group(body + _offer_motif(ad_id), transform=f"scale({w / 64:.4f} {h / 64:.4f})")]


def column_pill(w, h, dark):
    """Back of a left-top element: a soft dark pill the white time or tip text reads on."""
    fill = "#5a3b2e" if dark else P.CREAM
    return [rect(2, 2, w - 4, h - 4, fill, rx=(h - 4) / 2, sw=2, opacity=0.85)]


def coin_double_button(w, h):
    """The coin-double button: a gold coin with x2 on a round orange back."""
    c = w / 2
    body = [circle(c, c + 4, c - 6, "#e0701a", sw=3), circle(c, c, c - 6, "#ffa23c", sw=3),
            path(f"M{c * 0.45} {c * 0.6}A{c * 0.6} {c * 0.6} 0 0 1 {c} {c * 0.3}", None,
                 stroke=P.WHITE, sw=4, opacity=0.7)]
    coin = group(coin_shape(), transform=f"translate({c - 40} {c - 34}) scale(0.9)")
    return body + [coin] + [group(_x2(), transform=f"translate({c - 30} {c - 6}) scale(1.2)")]


def world_crate(w, h):
    """The drifting crate in the sea (`Pre_AdBox`): a crate with a gold band on a ring of foam."""
    s = w / 64
    body = [path("M4 46Q16 38 32 46T60 46Q52 56 32 56T4 46Z", P.FOAM, stroke=P.SEA_DEEP, sw=2),
            path("M10 50Q20 46 30 50", None, stroke=P.SEA_LIGHT, sw=2)]
    body += _crate(14, 18, 36, 28)
    body += [poly(star_points(50, 14, 6, 2.5), P.GOLD_LIGHT, sw=1.5),
             poly(star_points(12, 22, 4, 1.8), P.WHITE, sw=1)]
    return [group(body, transform=f"scale({s:.4f} {h / 64:.4f})")]


def entries():
    """(path, w, h, drawer, desc, args) for the manifest."""
    out = []
    names = {1: "coin double (coin and x2)", 6: "random box (a crate on the waves)",
             7: "coin offer (a stack of coins)", 8: "large coin offer (a chest of coins)"}
    for ad_id in range(1, 9):
        desc = TIMED[ad_id][1] if ad_id in TIMED else names[ad_id]
        out.append((f"adIcon/{ad_id}", OFFER, OFFER, "boosts.offer", f"boost offer {ad_id}: {desc}",
                    {"ad_id": ad_id}))
    for ad_id in TIMED:
        out.append((f"adIcon/buff_{ad_id}", BADGE, BADGE, "boosts.badge",
                    f"running boost {ad_id} in the left-top column", {"ad_id": ad_id}))
    out.append(("adIcon/buff_bg", 220, 84, "boosts.column_pill", "back of a running boost's element",
                {"dark": True}))
    out.append(("adIcon/tip_bg", 440, 84, "boosts.column_pill", "back of a left-top tip", {"dark": True}))
    out.append(("adIcon/coin_double", 150, 150, "boosts.coin_double_button", "the coin-double button", {}))
    out.append(("adIcon/box", 140, 140, "boosts.world_crate", "the drifting crate in the world (`Pre_AdBox`)",
                {}))
    return out
