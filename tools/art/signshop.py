"""The sign-in calendar and the shop: boards, day cards and their marks, boxes and coin piles."""

import icons
import palette as P
import people
from artlib import circle, ellipse, group, path, poly, rect, shade, star_points

PURPLE = "#a46fe0"
PURPLE_DARK = "#7a48c0"
PURPLE_LIGHT = "#d6bdf7"
RIBBON = "#ff6b5e"
RIBBON_DARK = "#d9473d"


def board(w, h, accent=P.GOLD):
    """A big cream board in a wooden frame, a coloured band under the title."""
    return [rect(6, 14, w - 12, h - 18, P.SHADOW, stroke=None, rx=40, opacity=0.18),
            rect(6, 6, w - 12, h - 16, P.WOOD, sw=4, rx=40),
            rect(24, 24, w - 48, h - 52, P.CANVAS_WHITE, sw=3, rx=28),
            rect(24, 24, w - 48, 120, accent, stroke=None, rx=28, opacity=0.35),
            rect(40, h - 60, w - 80, 8, P.WOOD_DARK, stroke=None, rx=4, opacity=0.5)]


def day_card(w, h, big=False):
    """One day of the calendar: a paper card with a calendar's red top strip."""
    top = 58 if not big else 62
    return [rect(5, 9, w - 10, h - 12, P.SHADOW, stroke=None, rx=22, opacity=0.15),
            rect(5, 5, w - 10, h - 14, P.CREAM, sw=3, rx=22),
            path(f"M5 {27}Q5 5 27 5H{w - 27}Q{w - 5} 5 {w - 5} 27V{top}H5Z", RIBBON, sw=3),
            circle(w * 0.3, 14, 6, P.WHITE, sw=2),
            circle(w * 0.7, 14, 6, P.WHITE, sw=2),
            rect(18, h - 34, w - 36, 10, P.SAND, stroke=None, rx=5, opacity=0.8)]


def day7_card(w, h):
    """The seventh day: a wide golden card with stars in its corners."""
    stars = [poly(star_points(x, y, 16, 7), P.GOLD_LIGHT, sw=2) for x, y in ((40, h - 40), (w - 40, h - 40))]
    return [rect(5, 9, w - 10, h - 12, P.SHADOW, stroke=None, rx=26, opacity=0.15),
            rect(5, 5, w - 10, h - 14, P.GOLD_LIGHT, sw=3, rx=26),
            rect(16, 16, w - 32, h - 36, P.CREAM, stroke=P.GOLD_DARK, sw=2, rx=18),
            path(f"M5 31Q5 5 31 5H{w - 31}Q{w - 5} 5 {w - 5} 31V64H5Z", P.GOLD, sw=3)] + stars


def got_mark(w, h):
    """A green tick in a ring: the day's rewards are taken."""
    return [circle(w / 2, h / 2 + 3, w / 2 - 6, P.GREEN_OK_DARK, sw=3),
            circle(w / 2, h / 2, w / 2 - 6, P.GREEN_OK, sw=3),
            path(f"M{w * 0.28} {h * 0.52}L{w * 0.44} {h * 0.68}L{w * 0.74} {h * 0.34}", None,
                 stroke=P.WHITE, sw=w * 0.1, stroke_linecap="round", stroke_linejoin="round")]


def got_shade(w, h):
    """Greys a taken day's card."""
    return [rect(5, 5, w - 10, h - 14, P.GREY, stroke=None, rx=22, opacity=0.55)]


def now_frame(w, h):
    """A glowing golden border round the chosen day."""
    return [rect(4, 4, w - 8, h - 8, None, stroke=P.SUN_GLOW, sw=10, rx=28, opacity=0.9),
            rect(8, 8, w - 16, h - 16, None, stroke=P.GOLD_DARK, sw=5, rx=24)]


def glow(w, h):
    """A soft warm glow behind a day that can be claimed."""
    return [ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, P.SUN_GLOW, stroke=None, opacity=0.45),
            ellipse(w / 2, h / 2, w * 0.36, h * 0.36, P.SUN, stroke=None, opacity=0.35)]


def hero_gift(w, h, hero):
    """The seventh day's hero: the hero's head over an open gift, with rays."""
    rays = [path(f"M{w / 2} {h * 0.45}L{w / 2 + w * 0.5 * dx} {h * 0.45 + h * 0.5 * dy}"
                 f"L{w / 2 + w * 0.5 * ex} {h * 0.45 + h * 0.5 * ey}Z", P.SUN_GLOW, stroke=None, opacity=0.7)
            for (dx, dy, ex, ey) in ((-1, -0.4, -0.6, -1), (0.6, -1, 1, -0.4), (-1, 0.3, -1, 0.8),
                                     (1, 0.3, 1, 0.8))]
    box_top = h * 0.66
    box = [rect(w * 0.2, box_top, w * 0.6, h * 0.28, P.WOOD, sw=3, rx=10),
           rect(w / 2 - 12, box_top, 24, h * 0.28, RIBBON, sw=2),
           rect(w * 0.16, box_top - 14, w * 0.68, 24, P.WOOD_DARK, sw=3, rx=8)]
    head = group(people.hero_head(w * 0.62, w * 0.62, hero), transform=f"translate({w * 0.19:.1f} {h * 0.06:.1f})")
    return rays + box + [head]


def chest(w, h, body=P.WOOD, band=P.GOLD, dark=P.WOOD_DARK, emblem=None):
    """A treasure chest seen from the front, lid closed; `emblem` is drawn on its lock plate."""
    x0, x1 = w * 0.1, w * 0.9
    lid, base = h * 0.28, h * 0.5
    items = [ellipse(w / 2, h * 0.92, w * 0.4, h * 0.05, P.SHADOW, stroke=None, opacity=0.18),
             rect(x0, base, x1 - x0, h * 0.38, body, sw=3, rx=8),
             path(f"M{x0} {base}V{lid + 20}Q{w / 2} {lid - h * 0.12} {x1} {lid + 20}V{base}Z", shade(body, 1.1), sw=3),
             rect(x0, base - 8, x1 - x0, 16, dark, sw=3, rx=4),
             rect(w * 0.22, lid - 2, 16, h * 0.62, band, sw=2),
             rect(w * 0.78 - 16, lid - 2, 16, h * 0.62, band, sw=2),
             rect(w / 2 - 22, base - 16, 44, 44, band, sw=3, rx=8)]
    if emblem:
        items += emblem(w / 2, base + 6)
    return items


def _video_tag(w, h):
    return [group(icons.video(48, 48), transform=f"translate({w - 58:.1f} 6)")]


def _star_emblem(cx, cy):
    return [poly(star_points(cx, cy, 13, 6), P.WHITE, sw=2)]


def _diamond_emblem(cx, cy):
    return [group(icons.diamond_shape(), transform=f"translate({cx - 16:.1f} {cy - 17:.1f}) scale(0.5)")]


def box_free_hero(w, h):
    return chest(w, h, body=P.WOOD, band=P.GOLD, emblem=_star_emblem) + _video_tag(w, h)


def box_free_diamond(w, h):
    gems = [group(icons.diamond_shape(), transform=f"translate({x:.1f} {y:.1f}) scale(0.6)")
            for x, y in ((w * 0.2, h * 0.08), (w * 0.44, h * 0.02), (w * 0.62, h * 0.1))]
    return gems + chest(w, h, body="#5fa8e6", band=P.DIAMOND_LIGHT, dark="#3a78b8",
                        emblem=_diamond_emblem) + _video_tag(w, h)


def box_hero(w, h):
    return chest(w, h, body=PURPLE, band=P.GOLD, dark=PURPLE_DARK, emblem=_star_emblem)


def box_hero10(w, h):
    """Ten draws: a stack of three purple chests, the front one golden-banded and glowing."""
    back = [group(chest(w, h, body=PURPLE_DARK, band=P.GOLD_DARK, dark=PURPLE_DARK),
                  transform=f"translate({dx:.1f} {-h * 0.14:.1f}) scale(0.6)") for dx in (w * 0.02, w * 0.38)]
    glow_ = [ellipse(w / 2, h * 0.6, w * 0.46, h * 0.36, P.SUN_GLOW, stroke=None, opacity=0.5)]
    front = [group(chest(w, h, body=PURPLE, band=P.GOLD, dark=PURPLE_DARK, emblem=_star_emblem),
                   transform=f"translate({w * 0.12:.1f} {h * 0.2:.1f}) scale(0.76)")]
    return back + glow_ + front


def coin_pile(w, h, size=1):
    """Coin boxes grow with their price: a few coins, a pile, a chest brimming with coins."""
    coins = []
    if size == 1:
        spots = [(0.38, 0.62), (0.62, 0.62), (0.5, 0.44)]
    elif size == 2:
        spots = [(0.26, 0.66), (0.5, 0.68), (0.74, 0.66), (0.38, 0.5), (0.62, 0.5), (0.5, 0.32)]
    else:
        heap = [group(icons.coin_shape(), transform=f"translate({w * x - 21:.1f} {h * y - 21:.1f}) scale(0.66)")
                for x, y in ((0.3, 0.34), (0.5, 0.26), (0.7, 0.34), (0.4, 0.18), (0.6, 0.18))]
        coin_plate = lambda cx, cy: [group(icons.coin_shape(), transform=f"translate({cx - 16:.1f} {cy - 16:.1f}) scale(0.5)")]
        return heap + chest(w, h, body=P.WOOD, band=P.GOLD, emblem=coin_plate)
    coins += [ellipse(w / 2, h * 0.86, w * 0.36, h * 0.06, P.SHADOW, stroke=None, opacity=0.18)]
    for x, y in spots:
        coins.append(group(icons.coin_shape(), transform=f"translate({w * x - 24:.1f} {h * y - 20:.1f}) scale(0.75)"))
    return coins


def section(w, h):
    """The ribbon over a group of goods."""
    return [path(f"M0 {h * 0.2}H{w * 0.06}V{h * 0.95}H0L{w * 0.03} {h * 0.58}Z", RIBBON_DARK, sw=3),
            path(f"M{w} {h * 0.2}H{w * 0.94}V{h * 0.95}H{w}L{w * 0.97} {h * 0.58}Z", RIBBON_DARK, sw=3),
            rect(w * 0.04, 3, w * 0.92, h * 0.8, RIBBON, sw=3, rx=12)]


def goods_card(w, h):
    """The card that holds one good of the shop."""
    return [rect(4, 10, w - 8, h - 12, P.SHADOW, stroke=None, rx=26, opacity=0.15),
            rect(4, 4, w - 8, h - 14, P.CREAM, sw=3, rx=26),
            ellipse(w / 2, h * 0.38, w * 0.36, h * 0.22, P.SUN_GLOW, stroke=None, opacity=0.6)]


def result_card(w, h):
    """The card behind one result of the ten-draw box."""
    return [rect(4, 8, w - 8, h - 10, P.SHADOW, stroke=None, rx=18, opacity=0.15),
            rect(4, 4, w - 8, h - 12, P.CANVAS_WHITE, stroke=PURPLE_DARK, sw=3, rx=18),
            ellipse(w / 2, h * 0.42, w * 0.38, h * 0.3, PURPLE_LIGHT, stroke=None, opacity=0.55)]


def pictures(add):
    """The manifest lines of the sign-in calendar and the shop."""
    s = "Sign-in calendar"
    add(s, "ui/sign/board", 1000, 1420, "signshop.board", "board of the sign-in panel")
    add(s, "ui/sign/day_card", 280, 300, "signshop.day_card", "one day of the calendar (days 1 to 6)")
    add(s, "ui/sign/day7_card", 900, 300, "signshop.day7_card", "the seventh day, wide and golden")
    add(s, "ui/sign/got_mark", 110, 110, "signshop.got_mark", "tick on a day whose rewards are taken")
    add(s, "ui/sign/got_shade", 280, 300, "signshop.got_shade", "grey veil over a taken day (day card frame)")
    add(s, "ui/sign/now_frame", 300, 320, "signshop.now_frame", "glowing border round the chosen day")
    add(s, "ui/sign/now_frame_wide", 920, 320, "signshop.now_frame", "glowing border round the chosen seventh day")
    add(s, "ui/sign/glow", 300, 320, "signshop.glow", "warm glow behind a day that can be claimed")
    add(s, "ui/sign/glow_wide", 920, 320, "signshop.glow", "warm glow behind a seventh day that can be claimed")
    for k in range(1, 11):
        add(s, f"propIcon/sign/{1000 + k}", 240, 240, "signshop.hero_gift",
            f"seventh-day reward: hero {k} over an open gift", hero=k)

    s = "Shop"
    add(s, "ui/shop/board", 1000, 1700, "signshop.board", "board of the shop", accent="#ff6b5e")
    add(s, "ui/shop/section", 900, 80, "signshop.section", "ribbon over a group of goods")
    add(s, "ui/shop/goods_card", 440, 500, "signshop.goods_card", "card of one good")
    add(s, "ui/shop/coin_card", 290, 400, "signshop.goods_card", "card of one coin box")
    add(s, "ui/shop/result_card", 150, 200, "signshop.result_card", "card of one result of the ten-draw box")
    add(s, "shop/box_free_hero", 220, 220, "signshop.box_free_hero", "free hero box (wooden chest, advert mark)")
    add(s, "shop/box_free_diamond", 220, 220, "signshop.box_free_diamond", "free diamond box (blue chest, advert mark)")
    add(s, "shop/box_hero", 220, 220, "signshop.box_hero", "hero box for diamonds (purple chest)")
    add(s, "shop/box_hero10", 220, 220, "signshop.box_hero10", "ten-draw hero box (a stack of purple chests)")
    for i, size in enumerate((1, 2, 3)):
        add(s, f"shop/diamondBoxIcon/{7 + i}", 200, 200, "signshop.coin_pile",
            f"coin box {i + 1} ({['a few coins', 'a pile of coins', 'a chest of coins'][i]})", size=size)
