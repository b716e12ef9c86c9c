#!/usr/bin/env python3
"""Writes the mini-game's level document, levels/yang_levels.json, next to this script.

Level 1 holds short warm-up boards: few pictures, two or three shallow layers, every card in sight.
Level 2 holds the real boards, with all sixteen pictures: a stacked heap on the four-cell snap with
a pile in each corner, and a dozen towers whose cards peek out one cell at a time. Positions come from a fixed seed, so the file is reproduced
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


def heap_with_corner_piles(rng, layers, per_layer, shape_num, pile_depth):
    """A heap of random cards on the four-cell snap in the middle of the board, one layer over
    another, and a pile in each corner whose cards show two cells apart: the piles give their
    cards up one at a time, in an order the player can read but not change."""
    cards = []
    for layer in range(layers):
        spots = [(ix, iy) for ix in range(8, 37, 4) for iy in range(12, 45, 4)]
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
        cards += [(k, ix, 2 * k) for k in range(pile_depth)]
        cards += [(k, ix, MAX_IY - 2 * k) for k in range(pile_depth)]
    return formation(cards, shape_num)


def towers(cols, rows, depth, shape_num):
    """Columns of cards spread over the whole board, each card one cell below the one it lies on:
    only the tower tops are free, so every pick is a choice between a dozen towers."""
    cards = []
    for c in range(cols):
        for r in range(rows):
            ix = round(c * MAX_IX / (cols - 1))
            iy = round(r * (MAX_IY - (depth - 1)) / (rows - 1))
            cards += [(k, ix, iy + k) for k in range(depth)]
    return formation(cards, shape_num)


def main():
    rng = random.Random(20261224)
    document = {
        "levelFormations1": [warm_up(v) for v in range(3)],
        "levelFormations2": [
            heap_with_corner_piles(rng, 6, 8, 16, 10),
            heap_with_corner_piles(rng, 5, 9, 16, 10),
            towers(4, 3, 9, 16),
        ],
    }
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
