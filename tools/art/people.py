"""Workers, boatmen and the stall keeper: one chibi figure, posed per animation frame.

Frames are 80x110 with the feet at (40, 104). Front frames look down-left, back frames up-left.
"""

import math

import palette as P
from artlib import circle, ellipse, group, line, path, polyline, rect, shade

OUTFITS = {
    "worker": dict(shirt=P.WORKER_SHIRT, pants=P.WORKER_PANTS, hat="straw", straps=P.WORKER_PANTS,
                   basket=True),
    "boatman": dict(shirt=P.WHITE, pants=P.BOATMAN_PANTS, hat="sailor", stripes=P.BOATMAN_SHIRT,
                    sleeves=P.WHITE),
    "keeper": dict(shirt="#ffb347", pants="#8a5a36", hat="bandana", apron=P.WHITE),
}

# The ten heroes, by their `heroIcon`; names as the configuration gives them.
HEROES = {
    1: dict(name="Captain Bramble", shirt="#3d5a9e", pants="#2e3f6e", hat="captain",
            beard="#8a5a36", buttons=P.GOLD),
    2: dict(name="Lady Blossom", shirt="#ff8fb1", pants="#ff8fb1", hat="flower", hair="#b5654a",
            hair_style="long", dress="#ff8fb1"),
    3: dict(name="Farmer Oak", shirt="#6abf4b", pants="#8a5a36", hat="straw", beard="#a0a0a0",
            straps="#8a5a36"),
    4: dict(name="Basket Betty", shirt="#ffb347", pants="#c0504d", hat="scarf", hair="#6b4532",
            dress="#c0504d", apron=P.WHITE, basket=True),
    5: dict(name="Swift Sam", shirt="#ff5a5a", pants="#3f6fbf", hat="headband", hair="#3a2a20",
            stripes=P.WHITE),
    6: dict(name="Auntie Honey", shirt="#ffd45a", pants="#e8961c", hat="bun", hair="#8a5a36",
            dress="#ffcc33", apron="#fff6e0"),
    7: dict(name="Little Pip", shirt="#5ccf5a", pants="#3f6fbf", hat="cap", hair="#e0a050",
            small=True),
    8: dict(name="Rosie Rain", shirt="#5fc4ff", pants="#3f6fbf", hat="hood", hair="#c05040",
            dress="#5fc4ff", hood="#3aa0d8"),
    9: dict(name="Old Tom", shirt="#a0784e", pants="#6b5040", hat="none", hair="#d8d8d8",
            hair_style="bald", beard="#e8e8e8", cane=True),
    10: dict(name="Lucky Lulu", shirt="#e8473f", pants="#e8473f", hat="pigtails", hair="#3a2a20",
             dress="#e8473f", clover=True),
}


def _limb(points, colour, width):
    return [polyline(points, stroke=P.OUTLINE, sw=width + 4),
            polyline(points, stroke=colour, sw=width)]


def _pose(pose, frame):
    """Returns body offset (dx, dy), leg swing, arm targets and extras for one frame."""
    swing = {1: 1, 2: 0, 3: -1, 4: 0}.get(frame, 0)
    bob = -2 if frame in (2, 4) else 0
    p = dict(dx=0, dy=0, legs=(0, 0), knee=0, arms=None, lean=0, pole=None)
    if pose == "walk" or pose == "carry":
        p.update(dy=bob, legs=(5 * swing, -5 * swing))
        if pose == "walk":
            p["arms"] = ((-12 - 5 * swing, 80), (12 + 5 * swing, 80))
        else:
            p["arms"] = ((-19, 24), (19, 24))
    elif pose == "run":
        p.update(dy=bob - 1, legs=(9 * swing, -9 * swing), lean=-3, knee=3)
        p["arms"] = ((-14 + 8 * swing, 66), (14 + 8 * swing, 66))
    elif pose == "hit":
        angle = {1: -60, 2: -92, 3: -122}[frame]
        p.update(pole=angle, dy=(0, -1, 1)[frame - 1])
        p["arms"] = ((14, 70), (22, 60))
    elif pose == "pick":
        crouch = {1: 4, 2: 9, 3: 4}[frame]
        p.update(dy=crouch, knee=crouch)
        reach = {1: 82, 2: 90, 3: 82}[frame]
        p["arms"] = ((-10, reach), (8, reach))
    elif pose == "take":
        crouch = {1: 8, 2: 4, 3: 0}[frame]
        p.update(dy=crouch, knee=crouch)
        p["arms"] = {1: ((-10, 92), (10, 92)), 2: ((-14, 66), (14, 66)), 3: ((-19, 26), (19, 26))}[
            frame]
    elif pose == "idle":
        p.update(dy=-1 if frame == 2 else 0)
        p["arms"] = ((-13, 82), (13, 82))
    return p


def _hat(hat, face, cx, cy):
    if hat == "straw":
        return [ellipse(cx, cy - 10, 27, 7.5, P.STRAW, sw=3),
                path(f"M{cx - 14} {cy - 11}Q{cx - 13} {cy - 27} {cx} {cy - 27}Q{cx + 13} {cy - 27} "
                     f"{cx + 14} {cy - 11}Z", P.STRAW, sw=3),
                rect(cx - 14, cy - 16, 28, 4.5, P.RED_ALERT, stroke=None),
                path(f"M{cx - 20} {cy - 9}Q{cx} {cy - 4} {cx + 20} {cy - 9}", None,
                     stroke=P.STRAW_DARK, sw=2)]
    if hat == "sailor":
        return [path(f"M{cx - 15} {cy - 10}Q{cx - 14} {cy - 26} {cx} {cy - 26}Q{cx + 14} {cy - 26} "
                     f"{cx + 15} {cy - 10}Z", P.SAILOR_CAP, sw=3),
                rect(cx - 16, cy - 13, 32, 6, P.BOATMAN_PANTS, sw=2.5, rx=2),
                circle(cx, cy - 27, 3.5, P.RED_ALERT, sw=2)]
    if hat == "captain":
        return [path(f"M{cx - 17} {cy - 11}Q{cx - 18} {cy - 27} {cx} {cy - 27}Q{cx + 18} {cy - 27} "
                     f"{cx + 17} {cy - 11}Z", P.WHITE, sw=3),
                rect(cx - 17, cy - 14, 34, 6, "#2e3f6e", sw=2.5, rx=2),
                path(f"M{cx - 16} {cy - 9}Q{cx - 6} {cy - 3} {cx + 6} {cy - 8}", "#2e3f6e", sw=2.5),
                circle(cx, cy - 19, 3.5, P.GOLD, sw=2)]
    if hat == "flower":
        return [circle(cx + 10 + math.cos(a) * 4, cy - 14 + math.sin(a) * 4, 3.5, P.WHITE, sw=1.5)
                for a in (i * 2 * math.pi / 5 for i in range(5))] + [
            circle(cx + 10, cy - 14, 2.5, P.GOLD, sw=1.2)]
    if hat == "scarf" or hat == "bandana":
        colour = "#c0504d" if hat == "scarf" else P.RED_ALERT
        return [path(f"M{cx - 17} {cy - 6}Q{cx - 16} {cy - 22} {cx} {cy - 22}Q{cx + 16} {cy - 22} "
                     f"{cx + 17} {cy - 6}Q{cx} {cy - 11} {cx - 17} {cy - 6}Z", colour, sw=3),
                circle(cx + 6, cy - 17, 2, P.WHITE, stroke=None),
                circle(cx - 6, cy - 15, 2, P.WHITE, stroke=None)]
    if hat == "headband":
        return [rect(cx - 18, cy - 12, 36, 6, P.WHITE, sw=2.5, rx=3),
                path(f"M{cx + 16} {cy - 10}l8 -2l-2 7z", P.WHITE, sw=2)]
    if hat == "cap":
        brim = -1 if face == "front" else 1
        return [path(f"M{cx - 16} {cy - 8}Q{cx - 15} {cy - 25} {cx} {cy - 25}Q{cx + 15} {cy - 25} "
                     f"{cx + 16} {cy - 8}Z", P.RED_ALERT, sw=3),
                path(f"M{cx} {cy - 9}Q{cx + brim * 16} {cy - 12} {cx + brim * 26} {cy - 7}"
                     f"L{cx + brim * 14} {cy - 5}Z", P.RED_ALERT, sw=2.5),
                circle(cx, cy - 25, 2.5, P.WHITE, sw=1.5)]
    if hat == "hood":
        return [path(f"M{cx - 20} {cy + 6}Q{cx - 22} {cy - 24} {cx} {cy - 25}Q{cx + 22} {cy - 24} "
                     f"{cx + 20} {cy + 6}Q{cx + 16} {cy - 12} {cx} {cy - 13}Q{cx - 16} {cy - 12} "
                     f"{cx - 20} {cy + 6}Z", "#3aa0d8", sw=3),
                path(f"M{cx + 4} {cy - 30}Q{cx + 9} {cy - 24} {cx + 9} {cy - 22}A5 5 0 0 1 {cx - 1} "
                     f"{cy - 22}Q{cx - 1} {cy - 24} {cx + 4} {cy - 30}Z", P.DIAMOND, sw=2)]
    return []  # "bun" and "none": the hair is the hat


def _head(face, outfit, cx, cy):
    hair = outfit.get("hair", P.HAIR)
    style = outfit.get("hair_style", "short")
    out = []
    if style == "long":  # hair falling behind the shoulders
        out.append(path(f"M{cx - 19} {cy - 2}Q{cx - 22} {cy + 22} {cx - 14} {cy + 26}H{cx + 14}"
                        f"Q{cx + 22} {cy + 22} {cx + 19} {cy - 2}Z", hair, sw=3))
    if outfit.get("hat") == "bun":
        out.append(circle(cx + 4, cy - 21, 8, hair, sw=3))
    if outfit.get("hat") == "pigtails":
        out += [circle(cx - 18, cy - 12, 8, hair, sw=3), circle(cx + 18, cy - 12, 8, hair, sw=3),
                circle(cx - 13, cy - 16, 3, P.GOLD, sw=1.5), circle(cx + 13, cy - 16, 3, P.GOLD,
                                                                    sw=1.5)]
    out.append(circle(cx, cy, 18, P.SKIN, sw=3))
    if face == "front":
        fx = cx - 3
        out += [circle(fx - 7, cy + 2, 2.6, P.OUTLINE, stroke=None),
                circle(fx + 6, cy + 2, 2.6, P.OUTLINE, stroke=None),
                circle(fx - 7.8, cy + 1.2, 0.9, P.WHITE, stroke=None),
                circle(fx + 5.2, cy + 1.2, 0.9, P.WHITE, stroke=None),
                ellipse(fx - 11, cy + 8, 3.5, 2.2, P.BLOSSOM_PINK, stroke=None),
                ellipse(fx + 10, cy + 8, 3.5, 2.2, P.BLOSSOM_PINK, stroke=None)]
        if outfit.get("beard"):
            out.append(path(f"M{cx - 14} {cy + 5}Q{cx - 12} {cy + 20} {cx} {cy + 20}"
                            f"Q{cx + 12} {cy + 20} {cx + 14} {cy + 5}Q{cx + 6} {cy + 12} {cx} "
                            f"{cy + 11}Q{cx - 6} {cy + 12} {cx - 14} {cy + 5}Z", outfit["beard"],
                            sw=2.5))
            out.append(path(f"M{fx - 6} {cy + 9}Q{fx} {cy + 6} {fx + 6} {cy + 9}", outfit["beard"],
                            sw=2))
        else:
            out.append(path(f"M{fx - 3} {cy + 8}Q{fx} {cy + 11} {fx + 3} {cy + 8}", None, sw=2))
        if style == "bald":
            out += [path(f"M{cx - 18} {cy + 2}Q{cx - 17} {cy - 8} {cx - 12} {cy - 10}", None,
                         stroke=hair, sw=5),
                    path(f"M{cx + 18} {cy + 2}Q{cx + 17} {cy - 8} {cx + 12} {cy - 10}", None,
                         stroke=hair, sw=5),
                    circle(cx - 5, cy - 11, 3, P.WHITE, stroke=None, opacity=0.5)]
        else:
            out.append(path(f"M{cx - 15} {cy - 6}Q{cx - 8} {cy - 12} {cx} {cy - 8}Q{cx + 8} "
                            f"{cy - 13} {cx + 16} {cy - 5}L{cx + 14} {cy - 14}L{cx - 14} {cy - 14}Z",
                            hair, stroke=None))
    elif style == "bald":
        out += [path(f"M{cx - 17} {cy + 2}Q{cx} {cy + 18} {cx + 17} {cy + 2}Q{cx} {cy + 8} {cx - 17} "
                     f"{cy + 2}Z", hair, sw=2.5)]
    else:
        out += [path(f"M{cx - 17} {cy + 2}Q{cx - 18} {cy - 18} {cx} {cy - 18}Q{cx + 18} {cy - 18} "
                     f"{cx + 17} {cy + 2}Q{cx + 12} {cy + 14} {cx} {cy + 14}Q{cx - 12} {cy + 14} "
                     f"{cx - 17} {cy + 2}Z", hair, sw=3),
                ellipse(cx - 18, cy + 3, 3.5, 5, P.SKIN, sw=2),
                ellipse(cx + 18, cy + 3, 3.5, 5, P.SKIN, sw=2),
                # a shine and the nape, so the back of the head reads as hair, not as a face
                path(f"M{cx - 9} {cy - 8}Q{cx - 2} {cy - 13} {cx + 6} {cy - 10}", None,
                     stroke=shade(hair, 1.5), sw=3),
]
    return out + _hat(outfit["hat"], face, cx, cy)


def _torso(face, outfit, cx, top, bottom):
    out = [rect(cx - 13, top, 26, bottom - top, outfit["shirt"], sw=3, rx=9)]
    if outfit.get("stripes"):
        for k in range(3):
            y = top + 6 + k * 7
            if y + 3 < bottom - 6:
                out.append(rect(cx - 12, y, 24, 3.5, outfit["stripes"], stroke=None))
        if face == "front":
            out.append(path(f"M{cx - 7} {top}L{cx} {top + 7}L{cx + 7} {top}Z", P.BOATMAN_PANTS,
                            stroke=None))
    if outfit.get("dress"):  # a skirt flaring over the hips
        out.append(path(f"M{cx - 13} {bottom - 12}L{cx - 19} {bottom + 6}Q{cx} {bottom + 11} "
                        f"{cx + 19} {bottom + 6}L{cx + 13} {bottom - 12}Z", outfit["dress"], sw=3))
    else:
        out.append(rect(cx - 13, bottom - 9, 26, 9, outfit["pants"], stroke=None, rx=4))
    if outfit.get("apron") and face == "front":
        out.append(rect(cx - 9, top + 8, 18, bottom - top - 2, outfit["apron"], sw=2, rx=4))
    out.append(rect(cx - 13, top, 26, bottom - top - (12 if outfit.get("dress") else 0), None,
                    sw=3, rx=9))
    if outfit.get("straps") and face == "front":  # overall straps
        out += [line(cx - 7, top + 2, cx - 7, bottom - 8, stroke=outfit["straps"], sw=3),
                line(cx + 7, top + 2, cx + 7, bottom - 8, stroke=outfit["straps"], sw=3)]
    if outfit.get("buttons") and face == "front":
        out += [circle(cx - 4, top + 10 + k * 7, 1.8, outfit["buttons"], stroke=None)
                for k in range(3)]
    if outfit.get("clover") and face == "front":
        out += [circle(cx - 5 + dx, top + 11 + dy, 2.6, P.GREEN_OK, sw=1.2)
                for dx, dy in ((-2, 0), (2, 0), (0, -3), (0, 3))]
    return out


def _basket(cx, cy):
    return [rect(cx - 14, cy - 2, 28, 18, P.BASKET, sw=3, rx=5),
            line(cx - 12, cy + 5, cx + 12, cy + 5, stroke=P.BASKET_DARK, sw=2),
            line(cx - 12, cy + 10, cx + 12, cy + 10, stroke=P.BASKET_DARK, sw=2),
            rect(cx - 16, cy - 4, 32, 6, P.BASKET_DARK, sw=2.5, rx=3)]


def _pole(hand, angle, length=58):
    a = math.radians(angle)
    tip = (hand[0] + math.cos(a) * length, hand[1] + math.sin(a) * length)
    tail = (hand[0] - math.cos(a) * 10, hand[1] - math.sin(a) * 10)
    return _limb([tail, tip], P.WOOD, 4) + [circle(tip[0], tip[1], 4, P.WOOD_DARK, sw=2)]


def figure(kind, face, pose, frame, outfit=None):
    outfit = outfit or OUTFITS[kind]
    p = _pose(pose, frame)
    cx = 40 + p["lean"]
    dy = p["dy"]
    hip_y = 84 + dy
    head_y = 42 + dy
    torso_top, torso_bottom = 58 + dy, 88 + dy
    shoulder_y = 64 + dy
    out = [ellipse(40, 104, 20, 5, P.SHADOW, stroke=None, opacity=0.2)]
    # Legs: hip -> knee -> foot; a bent knee pushes outwards.
    for side, swing in ((-1, p["legs"][0]), (1, p["legs"][1])):
        hip = (40 + side * 6 + p["lean"], hip_y)
        foot = (40 + side * 7 + swing, 100)
        knee = ((hip[0] + foot[0]) / 2 + side * p["knee"], (hip[1] + foot[1]) / 2)
        out += _limb([hip, knee, foot], outfit["pants"], 7)
        out.append(ellipse(foot[0] - 2, 101, 6.5, 4, P.SHOE, sw=2))
    arms = p["arms"] or ((-13, 82), (13, 82))
    hands = [(cx + ax, ay + (dy if ay > 56 else 0)) for ax, ay in arms]
    shoulders = [(cx - 11, shoulder_y), (cx + 11, shoulder_y)]

    def arm(i):
        sh, hd = shoulders[i], hands[i]
        bend = 10 if hd[1] < sh[1] - 20 else 4
        elbow = ((sh[0] + hd[0]) / 2 + (-bend if i == 0 else bend), (sh[1] + hd[1]) / 2)
        return _limb([sh, elbow, hd], outfit.get("sleeves", outfit["shirt"]), 5) + [
            circle(hd[0], hd[1], 4.5, P.SKIN, sw=2.5)]

    pole_hand = ((hands[0][0] + hands[1][0]) / 2, (hands[0][1] + hands[1][1]) / 2)
    if p["pole"] is not None and face == "back":
        out += _pole(pole_hand, p["pole"])
    if face == "back":
        out += arm(0) + arm(1)
    out += _torso(face, outfit, cx, torso_top, torso_bottom)
    if outfit.get("basket"):
        out += _basket(58 + p["lean"], 76 + dy)
    out += _head(face, outfit, cx, head_y)
    if face == "front":
        out += arm(0) + arm(1)
    if p["pole"] is not None and face == "front":
        out += _pole(pole_hand, p["pole"])
    if outfit.get("cane"):
        out += _limb([(hands[1][0] + 2, hands[1][1] - 4), (hands[1][0] + 6, 102)], P.WOOD, 4)
    if outfit.get("small"):  # a child: the same figure, smaller, feet on the same spot
        return [group(out, transform="translate(40 104) scale(0.82) translate(-40 -104)")]
    return out


def worker(w, h, face, pose, frame):
    return figure("worker", face, pose, frame)


def boatman(w, h, face, pose, frame):
    return figure("boatman", face, pose, frame)


def keeper(w, h):
    return figure("keeper", "front", "idle", 0)


# --- Heroes ------------------------------------------------------------------------------------

QUALITY = {"High": ("#ffcc33", "#e8961c"), "Normal": ("#b58cf0", "#8a5fd1"),
           "Low": ("#7fd0f0", "#3aa0d8")}
HERO_QUALITY = {1: "High", 2: "High", 3: "Normal", 4: "Normal", 5: "Normal", 6: "Normal",
                7: "Low", 8: "Low", 9: "Low", 10: "Low"}


def hero_figure(hero, frame=0):
    return figure("hero", "front", "idle", frame, outfit=HEROES[hero])


def hero_full(w, h, hero):
    s = min(w / 80, (h - 10) / 110)
    return [group(hero_figure(hero), transform=f"translate({w / 2 - 40 * s:.1f} {h - 6 - 104 * s:.1f}) "
                                                f"scale({s:.3f})")]


def hero_idle(w, h, hero, frame):
    s = (h - 6) / 110
    return [group(hero_figure(hero, frame), transform=f"translate({w / 2 - 40 * s:.1f} {h - 4 - 104 * s:.1f}) "
                                                       f"scale({s:.3f})")]


def hero_head_only(hero):
    outfit = HEROES[hero]
    return _head("front", outfit, 40, 42)


def _head_in(w, h, hero, size):
    s = size / 56
    return group(hero_head_only(hero), transform=f"translate({w / 2 - 40 * s:.1f} {h / 2 - 38 * s:.1f}) "
                                                 f"scale({s:.3f})")


def hero_head(w, h, hero, badge=True):
    main, dark = QUALITY[HERO_QUALITY[hero]]
    out = []
    if badge:
        out += [circle(w / 2, h / 2 + 2, w / 2 - 4, dark, sw=3),
                circle(w / 2, h / 2, w / 2 - 4, main, sw=3),
                circle(w / 2, h / 2, w / 2 - 12, P.CREAM, stroke=None)]
    out.append(_head_in(w, h + 6, hero, w * (0.62 if badge else 0.78)))
    return out


def hero_card(w, h, hero):
    main, dark = QUALITY[HERO_QUALITY[hero]]
    return [rect(6, 8, w - 12, h - 10, dark, sw=3, rx=14),
            rect(6, 4, w - 12, h - 12, main, sw=3, rx=14),
            rect(14, 12, w - 28, h - 28, P.CREAM, stroke=None, rx=9),
            _head_in(w, h + 4, hero, w * 0.62)]


def hero_fragment(w, h, hero):
    """A puzzle piece with the hero's face: a fragment of that hero."""
    main, dark = QUALITY[HERO_QUALITY[hero]]
    piece = (f"M14 22H38Q36 8 48 8Q60 8 58 22H82V46Q96 44 96 56Q96 68 82 66V88H14Z")
    return [group([path(piece, dark, sw=3)], transform="translate(0 3)"),
            path(piece, main, sw=3),
            rect(22, 30, 52, 50, P.CREAM, stroke=None, rx=8),
            _head_in(w - 10, h + 10, hero, w * 0.5)]
