#!/usr/bin/env python3
"""Checks that the generator's self-check catches the faults that would break the game, and that the
shipped document is the one the generator writes now.

    python3 tools/confgen/test_make_config.py
"""

import copy
import json
import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_config as M  # noqa: E402

DOC, INFO = M.build()


def broken(mutate):
    doc = copy.deepcopy(DOC)
    mutate(doc)
    return doc


class SelfCheckTest(unittest.TestCase):
    def test_built_document_passes(self):
        M.check(DOC)

    def test_faults_are_reported(self):
        def drop_level(doc):
            doc["IslandLevel"] = [r for r in doc["IslandLevel"]
                                  if not (r["islandId"] == 3 and r["property"] == "fruitPrice" and r["level"] == 57)]

        def drop_prop(doc):
            doc["Prop"] = [p for p in doc["Prop"] if p["id"] != 15]

        def lose_placeholder(doc):
            doc["Language_zh"]["workHitPro_full"] = "满筐 {0}"

        def empty_text(doc):
            doc["Language"]["Sheep_Title"] = " "

        def hero_buff_gap(doc):
            doc["Buff"] = [b for b in doc["Buff"] if not (b["buffId"] == 21 and b["level"] == 4)]

        def uneven_basket(doc):
            doc["Island"][4]["fruitNum"] = 7

        def tutorial_unaffordable(doc):
            doc["Const"]["startCoinNum"] = 100

        def skin_without_prop(doc):
            doc["Prop"] = [p for p in doc["Prop"] if p["id"] != 303]

        def unreachable_boat_limit(doc):
            next(r for r in doc["BoatLevel"] if r["id"] == 329)["limit_boatmanNum"] = 5

        cases = {
            "BoatLevel 329: limit_boatmanNum 5 can never be met": unreachable_boat_limit,
            "IslandLevel 3 fruitPrice": drop_level,
            "prop id 15": drop_prop,
            "workHitPro_full: lacks {1}": lose_placeholder,
            "Sheep_Title: empty": empty_text,
            "buff 21": hero_buff_gap,
            "Island 5: fruitNum": uneven_basket,
            "startCoinNum": tutorial_unaffordable,
            "Skin 303": skin_without_prop,
        }
        for expected, mutate in cases.items():
            with self.subTest(expected):
                with self.assertRaises(M.CheckError) as ctx:
                    M.check(broken(mutate))
                self.assertIn(expected, str(ctx.exception))


class PacingTest(unittest.TestCase):
    """The targets docs/balance.md promises."""

    def test_milestones(self):
        milestones = INFO[0]
        self.assertLessEqual(milestones["first upgrade"], 60)
        self.assertLessEqual(milestones["island 2"], 15 * 60)
        steps = [milestones["island %d" % n] - milestones["island %d" % (n - 1)] for n in range(3, 7)]
        self.assertEqual(steps, sorted(steps), "each later island should be a longer step")
        self.assertLess(milestones["island 6"], 72 * 3600, "the last island within days of play")
        self.assertLess(milestones["longest wait"], 2 * 3600, "no long stretch with nothing to buy")

    def test_time_away_never_pays_more_than_the_built_world(self):
        milestones, offline = INFO[0], INFO[3]
        ceiling = M.B.OFFLINE_INCOME_SHARE * milestones["final income"]
        # nice() rounds to three digits, so allow its rounding step
        self.assertLessEqual(max(offline.values()), ceiling * 1.01)
        self.assertEqual(list(offline.values()), sorted(offline.values()), "a level-up never cuts it")


class ShippedDocumentTest(unittest.TestCase):
    def test_shipped_document_is_current(self):
        with open(M.OUT_PATH, encoding="utf-8") as f:
            shipped = json.load(f)
        self.assertEqual(shipped, json.loads(json.dumps(DOC)), "rerun tools/confgen/make_config.py")


if __name__ == "__main__":
    unittest.main()
