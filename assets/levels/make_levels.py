#!/usr/bin/env python3
"""Writes the mini-game's level document, levels/yang_levels.json, next to this script.

Level 1 holds short warm-up boards: few pictures, two or three shallow layers, every card in sight.
Level 2 holds the real boards: a wide stacked heap on the four-cell snap and two side piles whose
cards peek out a few cells at a time. Positions come from a fixed seed, so the file is reproduced
exactly (tools/check_generated.py checks that). Grid: 56 x 72 cells, a card spans 8 x 8.
"""

import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "yang_levels.json")
MAX_IX, MAX_IY = 48, 64


def rect_layer(layer, cols, rows, x0, y0):
    return [(layer, x0 + 8 * c, y0 + 8 * r) for r in range(rows) for c in range(cols)]


def trim_to_triples(cards):
    """Drops cards from the start of the bottom layer until the count divides by 3."""
    cards = sorted(cards, key=lambda c: (c[0], c[2], c[1]))
    while len(cards) % 3:
        cards.pop(0)
    return cards


def formation(cards, shape_num):
    cards = trim_to_triples(cards)
    for layer, ix, iy in cards:
        assert 0 <= ix <= MAX_IX and 0 <= iy <= MAX_IY, (layer, ix, iy)
    return {
        "cards": [{"layer": layer, "ix": ix, "iy": iy} for layer, ix, iy in cards],
        "shapeNum": shape_num,
    }


def warm_up(variant):
    """A flat board of open cards with a second (and third) layer offset by half a card."""
    if variant == 0:
        cards = rect_layer(0, 4, 3, 12, 20) + rect_layer(1, 3, 2, 16, 24)
        return formation(cards, 3)
    if variant == 1:
        cards = rect_layer(0, 3, 3, 16, 16) + rect_layer(1, 2, 2, 20, 20) + rect_layer(2, 1, 1, 24, 24)
        cards += rect_layer(0, 3, 1, 16, 48)
        return formation(cards, 3)
    cards = rect_layer(0, 5, 2, 8, 16) + rect_layer(1, 4, 1, 12, 20) + rect_layer(0, 5, 2, 8, 40)
    cards += rect_layer(1, 4, 1, 12, 44)
    return formation(cards, 4)


def heap(rng, layers, per_layer, shape_num, pile_len):
    """Random cards on the four-cell snap inside the middle of the board, one layer over another,
    plus two side piles that show their cards a few cells apart."""
    cards = []
    for layer in range(layers):
        spots = [(ix, iy) for ix in range(4, 41, 4) for iy in range(8, 45, 4)]
        rng.shuffle(spots)
        taken = []
        for ix, iy in spots:
            if len(taken) == per_layer:
                break
            # cards of one layer do not overlap each other
            if all(abs(ix - tx) >= 8 or abs(iy - ty) >= 8 for tx, ty in taken):
                taken.append((ix, iy))
        cards += [(layer, ix, iy) for ix, iy in taken]
    for ix in (0, MAX_IX):
        cards += [(k, ix, 50 + 2 * k) for k in range(pile_len)]
    return formation(cards, shape_num)


def main():
    rng = random.Random(20261224)
    document = {
        "levelFormations1": [warm_up(v) for v in range(3)],
        "levelFormations2": [
            heap(rng, 7, 12, 12, 6),
            heap(rng, 7, 13, 12, 6),
            heap(rng, 8, 12, 12, 6),
        ],
    }
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
