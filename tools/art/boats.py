"""Boats seen from above (bow up), their skin icons and wakes."""

import random

import palette as P
from artlib import circle, ellipse, group, line, path, poly, rect, shade, star_points

# Hull outline of a 170x320 boat: pointed bow at the top, round stern at the bottom.
HULL = "M85 6C128 40 158 100 160 170C162 240 152 290 140 306Q85 322 30 306C18 290 8 240 10 170" \
       "C12 100 42 40 85 6Z"
DECK = "M85 24C120 54 144 106 145 170C146 232 138 276 128 292Q85 304 42 292C32 276 24 232 25 170" \
       "C26 106 50 54 85 24Z"


def _planks(colour):
    return [line(x, 40 + abs(x - 85) * 0.9, x, 292, stroke=colour, sw=2, opacity=0.6)
            for x in (50, 68, 85, 102, 120)]


def _cabin(x, y, w, h, wall, roof):
    return [rect(x, y, w, h, wall, sw=3, rx=8),
            rect(x + 6, y + 6, w - 12, h - 12, roof, sw=2.5, rx=6),
            rect(x + 10, y + 9, w - 20, 5, shade(roof, 1.4), stroke=None, rx=2, opacity=0.8)]


def _sail(x, y, reach, colour, dark):
    """A sail swung out over the starboard side, seen from above."""
    return [path(f"M{x} {y}Q{x + reach} {y + 24} {x + reach + 8} {y + 96}L{x} {y + 80}Z", colour,
                 sw=3),
            path(f"M{x + 8} {y + 18}Q{x + reach * 0.7} {y + 40} {x + reach * 0.8} {y + 86}", None,
                 stroke=dark, sw=2.5),
            line(x, y, x, y + 80, stroke=P.WOOD_DARK, sw=5), circle(x, y, 6, P.WOOD_DARK, sw=2.5)]


def _skin_details(k, c):
    if k == 301:  # fishing dinghy: benches, oars and a net
        return [rect(34, 96, 102, 14, P.WOOD_DARK, sw=2.5, rx=4),
                rect(30, 262, 110, 14, P.WOOD_DARK, sw=2.5, rx=4),
                line(2, 150, 40, 128, sw=8), line(2, 150, 40, 128, stroke=P.WOOD_LIGHT, sw=4),
                line(168, 150, 130, 128, sw=8), line(168, 150, 130, 128, stroke=P.WOOD_LIGHT, sw=4),
                ellipse(6, 153, 7, 12, P.WOOD_LIGHT, sw=2.5),
                ellipse(164, 153, 7, 12, P.WOOD_LIGHT, sw=2.5),
                path("M96 226q14 -10 24 4q-6 16 -22 10z", "#8fd0e0", sw=2)]
    if k == 302:  # golden barge: cargo at the bow, a wheelhouse at the stern
        crates = []
        for x, y in ((54, 70), (86, 70), (70, 102)):
            crates += [rect(x - 14, y - 14, 28, 28, P.WOOD_LIGHT, sw=2.5, rx=3),
                       line(x - 14, y - 14, x + 14, y + 14, stroke=P.WOOD_DARK, sw=2)]
        return crates + _cabin(50, 250, 70, 44, P.WHITE, c["roof"]) + [
            circle(24, 200, 8, "#ff6b5e", sw=2.5), circle(24, 200, 3.5, c["hull"], stroke=None),
            circle(146, 200, 8, "#ff6b5e", sw=2.5), circle(146, 200, 3.5, c["hull"], stroke=None)]
    if k == 303:  # swift schooner: two masts with sails
        return _sail(85, 70, 48, c["roof"], P.GREY) + _sail(85, 170, 56, c["roof"], P.GREY) + [
            rect(60, 272, 50, 20, P.WOOD_DARK, sw=2.5, rx=5)]
    if k == 304:  # steam tug: fenders, wheelhouse and a funnel with steam
        tyres = [circle(x, y, 8, "#4a4a4a", sw=2.5) for x, y in ((14, 150), (156, 150), (16, 230),
                                                                 (154, 230), (85, 312))]
        return tyres + _cabin(48, 70, 74, 62, P.WALL, c["roof"]) + [
            circle(85, 160, 13, P.RED_ALERT, sw=3), circle(85, 160, 6, "#4a4a4a", stroke=None),
            circle(96, 146, 10, P.WHITE, stroke=None, opacity=0.8),
            circle(108, 134, 13, P.WHITE, stroke=None, opacity=0.65)]
    if k == 305:  # royal galleon: grand cabin, gold star, pennant
        return _cabin(42, 56, 86, 84, c["roof"], P.DIAMOND) + [
            poly(star_points(85, 98, 16, 7), P.GOLD, sw=2.5),
            circle(85, 190, 7, P.WOOD_DARK, sw=2.5),
            line(85, 270, 85, 240, sw=3), poly([(85, 240), (112, 248), (85, 256)], P.RED_ALERT, sw=2),
            circle(34, 160, 6, P.GOLD, sw=2), circle(136, 160, 6, P.GOLD, sw=2),
            circle(30, 220, 6, P.GOLD, sw=2), circle(140, 220, 6, P.GOLD, sw=2)]
    # lucky junk: battened red sails and a lucky coin on the stern deck
    out = []
    for x, y, reach in ((85, 60, 44), (85, 150, 52)):
        out += [path(f"M{x} {y}L{x + reach} {y + 10}L{x + reach + 10} {y + 80}L{x} {y + 74}Z",
                     c["roof"], sw=3)]
        for t in (0.25, 0.5, 0.75):
            out.append(line(x, y + 74 * t, x + reach + 10 * t, y + 10 + 70 * t, stroke=P.WOOD_DARK,
                            sw=2.5))
        out += [line(x, y, x, y + 74, stroke=P.WOOD_DARK, sw=5), circle(x, y, 6, P.WOOD_DARK,
                                                                         sw=2.5)]
    out.append(group(_coin(), transform="translate(67 252) scale(0.56)"))
    return out


def _coin():
    from icons import coin_shape
    return coin_shape()


def boat_art(k):
    c = P.BOATS[k]
    out = [path(HULL, shade(c["hull"], 0.8), sw=4, transform="translate(0 4)"),
           path(HULL, c["hull"], sw=4),
           path(DECK, c["deck"], stroke=c["trim"], sw=5)]
    out += _planks(shade(c["deck"], 0.8))
    out += [path(DECK, None, sw=2.5)]
    out += _skin_details(k, c)
    return out


def boat(w, h, skin):
    return boat_art(skin)


def icon(w, h, skin, frame):
    out = []
    if frame:
        out += [rect(4, 4, w - 8, h - 8, P.SEA, sw=3, rx=24),
                path(f"M16 {h - 34}q12 -8 24 0t24 0t24 0t24 0t24 0", None, stroke=P.FOAM, sw=3,
                     opacity=0.8)]
    else:
        out.append(circle(w / 2, h / 2, w / 2 - 4, P.SEA, sw=3))
    scale = (h - 28) / 320
    out.append(group(boat_art(skin), transform=f"translate({w / 2 - 85 * scale:.1f} 12) "
                                               f"scale({scale:.3f})"))
    return out


def wake(w, h, run, frame):
    """Foam round a boat whose centre is the picture centre; the trail falls behind the stern."""
    cx, cy = w / 2, h / 2
    stern = cy + 160
    rng = random.Random(frame * 31 + (7 if run else 0))
    out = []
    spread = 1.4 if run else 1.0
    # Bow wave
    out.append(path(f"M{cx - 60} {cy - 110}Q{cx} {cy - 185} {cx + 60} {cy - 110}", None,
                    stroke=P.FOAM, sw=10, opacity=0.8))
    # Side foam along the hull
    for side in (-1, 1):
        out.append(path(f"M{cx + side * 70} {cy - 110}Q{cx + side * 92} {cy} {cx + side * 80} "
                        f"{stern - 10}", None, stroke=P.FOAM, sw=8, opacity=0.6))
    # Trail: a widening V behind the stern, with foam blobs that move down frame by frame.
    length = h - stern
    for side in (-1, 1):
        out.append(path(f"M{cx + side * 50} {stern - 20}L{cx + side * (50 + 45 * spread)} {h - 8}",
                        None, stroke=P.FOAM, sw=12 if run else 9, opacity=0.7))
    out.append(path(f"M{cx - 36} {stern}Q{cx} {stern + length * 0.6} {cx + 36} {stern}Z", P.FOAM,
                    stroke=None, opacity=0.55))
    shift = (frame - 1) * length / 9
    for n in range(10 if run else 6):
        y = stern + (n * length / (10 if run else 6) + shift) % length
        t = (y - stern) / length
        x = cx + rng.uniform(-1, 1) * (30 + 50 * t * spread)
        out.append(circle(x, y, (7 if run else 5) * (1 - t * 0.5), P.FOAM, stroke=None,
                          opacity=0.9 - 0.6 * t))
    return out
