#!/usr/bin/env python3
"""Writes assets/config/config.json, the configuration document the game loads at start.

The balance curves live in balance.py, the interface texts in texts.py; this script lays them
out as the document's tables, checks the result (ids exist, groups complete, levels contiguous,
every text key in both languages with its placeholders) and writes it.

    python3 tools/confgen/make_config.py            # write the document
    python3 tools/confgen/make_config.py --report   # also print the expected-time tables
    python3 tools/confgen/make_config.py --check    # check only, write nothing
    python3 tools/confgen/make_config.py --update-doc  # also refresh the tables in docs/balance.md
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import balance as B  # noqa: E402
import texts  # noqa: E402

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_PATH = os.path.join(REPO, "assets", "config", "config.json")

COIN, DIAMOND, ACTIVE = 1, 2, 3
HERO_IDS = list(range(1001, 1011))
FRAGMENT_OF = {h: h - 990 for h in HERO_IDS}       # the hero panel shows prop icon heroId - 990
SKIN_IDS = list(range(301, 307))

# Heroes: (quality, sex, draw weight, [(buff type, values per level 1..5, rates or None)]).
HERO_LEVELS = 5
HEROES = [
    ("High", 1, 4, [("fruitPrice", [0.20, 0.30, 0.40, 0.55, 0.70], None),
                    ("sellRatePriceScale", [0.10, 0.12, 0.14, 0.17, 0.20], [1.0, 1.2, 1.4, 1.7, 2.0])]),
    ("High", 0, 4, [("fruitGrowupSpeed", [0.25, 0.35, 0.45, 0.60, 0.80], None),
                    ("intervalAward", [150, 130, 110, 90, 60], None)]),
    ("Normal", 1, 10, [("fruitNum", [1, 2, 3, 4, 5], None),
                       ("manSpeed", [0.10, 0.15, 0.20, 0.25, 0.30], None)]),
    ("Normal", 0, 10, [("manHitNum", [1, 2, 3, 4, 5], None),
                       ("fruitPrice", [0.10, 0.15, 0.20, 0.25, 0.30], None)]),
    ("Normal", 1, 10, [("manSpeed", [0.20, 0.28, 0.36, 0.45, 0.55], None)]),
    ("Normal", 0, 10, [("intervalAward", [180, 160, 140, 120, 100], None),
                       ("fruitGrowupSpeed", [0.10, 0.15, 0.20, 0.25, 0.30], None)]),
    ("Low", 1, 20, [("fruitPrice", [0.08, 0.12, 0.16, 0.20, 0.25], None)]),
    ("Low", 0, 20, [("fruitGrowupSpeed", [0.10, 0.14, 0.18, 0.23, 0.28], None)]),
    ("Low", 1, 20, [("fruitNum", [1, 2, 3, 4, 5], None)]),
    ("Low", 0, 20, [("sellRatePriceScale", [0.08, 0.10, 0.12, 0.14, 0.16], [0.5, 0.6, 0.7, 0.85, 1.0])]),
]
# Fragments needed per hero level (level 1 is the activation), by quality.
HERO_FRAGMENT_COST = {"High": [40, 20, 30, 45, 60], "Normal": [25, 12, 18, 27, 36], "Low": [15, 8, 12, 18, 24]}
HERO_SELL_DIAMONDS = {"High": 40, "Normal": 20, "Low": 10}
HERO_TO_FRAGMENTS = {"High": 20, "Normal": 12, "Low": 8}
# Description keys of each hero buff type: (one level, from one level to the next).
HERO_BUFF_TEXT = {
    "fruitNum": ("BuffDesc_1", "BuffEffectInfo_1"),
    "fruitPrice": ("BuffDesc_2", "BuffEffectInfo_2"),
    "fruitGrowupSpeed": ("BuffDesc_3", "BuffEffectInfo_3"),
    "manSpeed": ("BuffDesc_4", "BuffEffectInfo_4"),
    "manHitNum": ("BuffDesc_5", "BuffEffectInfo_5"),
    "sellRatePriceScale": ("BuffDesc_6", "BuffEffectInfo_6"),
    "intervalAward": ("BuffDesc_7", "BuffEffectInfo_7"),
}
# Boat skins: (get way, price, buff type, value). The first is every player's starting skin.
SKINS = [
    ("None", [], "boatmanSpeed", 0.05),
    ("Cost", [(COIN, 5000)], "boxPrice", 0.10),
    ("Cost", [(DIAMOND, 200)], "boatSpeed", 0.20),
    ("Cost", [(COIN, 5e8)], "boatCd", 0.30),
    ("Cost", [(DIAMOND, 500)], "boatmanNum", 1),
    ("Cost", [(DIAMOND, 800)], "sellRateAward", 0.01),
]
# Boosts (table AD): id -> (value, limit_level, limit_online s, cd s, showTm s, per day).
ADS = {
    1: (120, 2, 60, 240, 30, 20),       # coin double: seconds of doubled baskets
    2: (180, 3, 120, 300, 25, 10),      # grow-up speed: seconds
    3: (180, 4, 180, 360, 25, 10),      # fruit number: seconds
    4: (180, 5, 240, 420, 25, 10),      # boats without cooldown: seconds
    5: (180, 3, 150, 330, 25, 10),      # worker speed: seconds
    6: (0, 6, 300, 600, 30, 8),         # random box
    7: (300, 2, 90, 480, 25, 10),       # coin offer: seconds of offline income
    8: (1200, 8, 600, 1800, 25, 4),     # large coin offer
    9: (0, 1, 0, 600, 0, 3),            # shop free diamond box
    10: (0, 1, 0, 1800, 0, 2),          # shop free hero box
    11: (10, 1, 0, 0, 0, 5),            # shortfall panels' free diamonds
}


def pair(pid, num):
    """An `IdNum_Double`: amounts are JSON numbers with a fraction part, as the field is a double."""
    return {"id": pid, "num": float(num)}


def int_pair(pid, num):
    """An `IdNum`: integer amounts (hero fragment costs and sell rewards)."""
    return {"id": pid, "num": int(num)}


def weighted(pid, num, weight):
    return {"id": pid, "num": int(num), "value": float(weight)}


# ---------------------------------------------------------------------------------------------
# Tables
# ---------------------------------------------------------------------------------------------
def island_rows():
    rows = []
    for i in range(B.ISLAND_COUNT):
        rows.append({
            "id": i + 1, "name": "islandName_%d" % (i + 1), "desc": "islandDesc_%d" % (i + 1),
            "unlockLevelLimit": B.ISLAND_UNLOCK_LEVEL[i],
            "unlockCosts": [pair(COIN, B.nice(B.island_unlock_cost(i)))],
            "adUnlockNeed": 0, "stallUnlockCosts": [], "shopAdUnlockNeed": 0, "canPutHeroList": [],
            "fruitNum": B.ISLAND_FRUIT_NUM[i], "fruitGrowupTm": B.ISLAND_GROW_S[i],
            "pickTm": B.ISLAND_PICK_S[i], "boxMaxNum": 999, "boatmanCarry": 1,
            "workerSpeed": B.ISLAND_WORKER_SPEED[i],
        })
    return rows


def island_level_rows():
    rows = []
    for i in range(B.ISLAND_COUNT):
        isl = i + 1
        unlock = B.ISLAND_UNLOCK_LEVEL[i]

        def row(prop, index, level, cost, value, **limits):
            r = {"id": isl * 10000 + index * 1000 + level, "islandId": isl, "property": prop, "level": level,
                 "levelupCosts": [pair(COIN, B.nice(cost))] if cost > 0 else [],
                 "propertyValue": float(value), "limit_treeNum": 0, "limit_fruitPrice": 0, "limit_workerNum": 0,
                 "limit_stall": 0, "limit_userLevel": 0}
            r.update(limits)
            return r

        for lv in range(1, len(B.TREE_COUNT) + 1):
            cost = B.tree_cost(i, lv) if lv > 1 else 0
            rows.append(row("treeNum", 1, lv, cost, B.TREE_COUNT[lv - 1],
                            limit_workerNum=max(0, lv - 2), limit_userLevel=unlock + max(0, lv - 2) // 2))
        for lv in range(1, B.FRUIT_PRICE_LEVELS + 1):
            cost = B.fruit_price_cost(i, lv) if lv > 1 else 0
            tier = B.price_tier(lv)
            rows.append(row("fruitPrice", 2, lv, cost, round(B.fruit_price(i, lv), 2),
                            limit_treeNum=min(10, tier + 1) if tier else 0,
                            limit_workerNum=min(10, tier + 1) if tier else 0,
                            limit_userLevel=unlock + B.PRICE_TIER_USER_LEVEL * tier))
        for lv in range(1, len(B.WORKER_COUNT) + 1):
            cost = B.worker_cost(i, lv) if lv > 1 else 0
            rows.append(row("workerNum", 3, lv, cost, B.WORKER_COUNT[lv - 1],
                            limit_treeNum=max(0, lv - 1), limit_userLevel=unlock + max(0, lv - 2) // 2))
        for lv in range(1, B.STALL_LEVELS + 1):
            rows.append(row("stall", 4, lv, B.stall_cost(i, lv), round(B.stall_value(lv), 4),
                            # Level 1 is the unlock, which the panel sells without limits.
                            limit_fruitPrice=1 + 10 * (lv - 1) if lv > 1 else 0,
                            limit_userLevel=unlock + lv - 1 if lv > 1 else 0))
    return rows


def reset_rows():
    rows = []
    for i in range(B.ISLAND_COUNT):
        for k, prop in enumerate(("stall", "fruitPrice")):
            rows.append({"id": (i + 1) * 10 + k + 1, "islandId": i + 1, "property": prop,
                         "resetAddRate": B.STALL_RESET_ADD_RATE if prop == "stall" else 1.0,
                         "resetCostRate": B.STALL_RESET_COST_RATE if prop == "stall" else 1.0})
    return rows


def boat_level_rows():
    rows = []

    def row(prop, index, level, value, cost, **limits):
        r = {"id": index * 100 + level, "property": prop, "level": level, "propertyValue": float(value),
             "limit_boatLevel": 0, "limit_boatmanNum": 0, "limit_boatNum": 0, "limit_userLevel": 0,
             "costs": [pair(COIN, B.nice(cost))] if cost > 0 else []}
        r.update(limits)
        return r

    for lv in range(1, B.BOAT_SPEED_LEVELS + 1):
        rows.append(row("boatSpeed", 1, lv, B.boat_speed_add(lv), B.boat_speed_cost(lv) if lv > 1 else 0,
                        limit_boatNum=1 + (lv - 1) // 10, limit_userLevel=max(0, B.FLEET_USER_LEVEL_STEP * (lv - 2))))
    for lv in range(1, len(B.BOATMAN_NUM) + 1):
        rows.append(row("boatmanNum", 2, lv, B.BOATMAN_NUM[lv - 1], B.boatman_num_cost(lv),
                        limit_boatLevel=max(0, 5 * (lv - 1) - 2), limit_userLevel=B.BOATMAN_NUM_USER_LEVEL[lv - 1]))
    for lv in range(1, B.BOATMAN_SPEED_LEVELS + 1):
        rows.append(row("boatmanSpeed", 3, lv, B.boatman_speed(lv),
                        B.boatman_speed_cost(lv) if lv > 1 else 0,
                        limit_boatmanNum=min(len(B.BOATMAN_NUM), 1 + (lv - 1) // 7),
                        limit_userLevel=max(0, B.FLEET_USER_LEVEL_STEP * (lv - 2))))
    return rows


class Limits:
    """The upgrade rules of the generated tables, as the simulated player meets them."""

    def __init__(self, island_levels, boat_levels):
        self.il = {(r["islandId"], r["property"], r["level"]): r for r in island_levels}
        self.bl = {(r["property"], r["level"]): r for r in boat_levels}

    def cost(self, i, prop, level):
        costs = self.il[(i + 1, prop, level)]["levelupCosts"]
        return costs[0]["num"] if costs else 0

    def ok(self, s, i, prop, level, worker=None):
        r = self.il[(i + 1, prop, level)]
        tree, worker_lv, price, stall, _ = s.islands[i]
        worker = worker_lv if worker is None else worker
        return (tree >= r["limit_treeNum"] and worker >= r["limit_workerNum"] and price >= r["limit_fruitPrice"]
                and stall >= r["limit_stall"] and s.level >= r["limit_userLevel"])

    def boat_cost(self, prop, level):
        costs = self.bl[(prop, level)]["costs"]
        return costs[0]["num"] if costs else 0

    def boat_ok(self, s, prop, level):
        r = self.bl[(prop, level)]
        return (s.boat_speed_lv >= r["limit_boatLevel"] and s.boatmen_lv >= r["limit_boatmanNum"]
                and s.boats >= r["limit_boatNum"] and s.level >= r["limit_userLevel"])

    def exp(self, level):
        return B.user_level_exp(level)


def offline_rates(level_income, ceiling=None):
    """Coin per second of offline time at each player level, from the simulated active income.
    Levels the simulation did not reach grow from the last one but never past `ceiling` (the
    income with everything bought): time away must not pay more than playing."""
    rates = {}
    known = sorted(level_income.items())
    last_level, last_rate = known[-1]
    growth = 1.12
    for lv in range(1, B.USER_LEVELS + 1):
        if lv in level_income:
            rate = level_income[lv]
        elif lv > last_level:
            rate = last_rate * growth ** (lv - last_level)
            if ceiling is not None:
                rate = max(last_rate, min(rate, ceiling))
        else:
            lower = max(l for l, _ in known if l < lv)
            rate = level_income[lower]
        rates[lv] = max(0.5, B.OFFLINE_INCOME_SHARE * rate)
    # Never lower than the level below: a level-up must never cut the offline rate.
    for lv in range(2, B.USER_LEVELS + 1):
        rates[lv] = max(rates[lv], rates[lv - 1])
    return {lv: float(B.nice(r * 10) / 10) if r < 100 else float(B.nice(r)) for lv, r in rates.items()}


def user_level_rows(offline):
    rows = []
    for lv in range(1, B.USER_LEVELS + 1):
        rate = offline[lv]
        reward = [pair(DIAMOND, 10 + 2 * (lv // 5)), pair(COIN, B.nice(rate * 120))]
        if lv in LEVEL_HERO_REWARD:
            reward.append(pair(LEVEL_HERO_REWARD[lv], 1))
        elif lv % 5 == 0:
            reward.append(pair(FRAGMENT_OF[HERO_IDS[6 + (lv // 5) % 4]], 5))
        rows.append({
            "id": lv, "exp": B.user_level_exp(lv), "levelUpReward": reward,
            "coinLevelUpRate": 1.0, "coinLevelUpRateAd": 2.0,
            "coinOffline": rate, "coinOfflineRate": 1.0, "coinOfflineRateAd": 2.0,
            "exchangeCoin": float(B.nice(rate * B.DIAMOND_WORTH_S)),
            "eliminate": [pair(DIAMOND, 20 + lv // 4), pair(COIN, B.nice(rate * 600))],
            "Gold": float(B.nice(rate * B.GOLD_BOX_UNIT_S)),
        })
    return rows


# Heroes granted by level-ups (after the hero tutorial has had its chance to introduce heroes).
LEVEL_HERO_REWARD = {5: 1009, 12: 1005, 25: 1002, 45: 1001}


def hero_rows():
    rows, costs, buffs = [], [], []
    for n, (quality, sex, weight, hero_buffs) in enumerate(HEROES):
        hid = HERO_IDS[n]
        buff_ids = []
        for k, (btype, values, rates) in enumerate(hero_buffs):
            bid = (n + 1) * 10 + k + 1
            buff_ids.append(bid)
            mix, txt = HERO_BUFF_TEXT[btype]
            for lv in range(1, HERO_LEVELS + 1):
                buffs.append({"id": bid * 100 + lv, "buffId": bid, "level": lv, "type": btype,
                              "value": float(values[lv - 1]), "rate": float(rates[lv - 1]) if rates else 0.0,
                              "desc_mix": mix, "desc_txt": txt})
        rows.append({"id": hid, "name": "HeroName_%d" % (n + 1), "heroIcon": n + 1, "heroQuality": quality,
                     "HeroLevelUpCost_group": float(n + 1), "HeroBuffList": buff_ids,
                     "toFragmentNum": HERO_TO_FRAGMENTS[quality], "weight": weight, "fragment": FRAGMENT_OF[hid],
                     "sex": sex})
        for lv in range(1, HERO_LEVELS + 1):
            need = HERO_FRAGMENT_COST[quality][lv - 1]
            sell = HERO_SELL_DIAMONDS[quality] * lv
            costs.append({"id": hid * 10 + lv, "heroId": hid, "level": lv,
                          "costs": [int_pair(FRAGMENT_OF[hid], need)],
                          "sellReward": [int_pair(DIAMOND, sell), int_pair(FRAGMENT_OF[hid], need // 2)]})
    return rows, costs, buffs


def skin_rows():
    rows, buffs = [], []
    for n, (way, price, btype, value) in enumerate(SKINS):
        sid = SKIN_IDS[n]
        rows.append({"id": sid, "name": "PropName_skin%d" % (n + 1), "getWay": way, "buffList": [sid],
                     "costs": [pair(pid, B.nice(num * B.COIN_UNIT) if pid == COIN else num) for pid, num in price]})
        # A skin's buffs are the rows of its own id at level 1; its description is the skin's text.
        key = "PropDesc_BoatSkin%d" % (n + 1)
        buffs.append({"id": sid * 100 + 1, "buffId": sid, "level": 1, "type": btype, "value": float(value),
                      "rate": 0.0, "desc_mix": key, "desc_txt": key})
    return rows, buffs


def prop_rows():
    rows = [
        {"id": COIN, "propType": "Money", "propQuality": "orange", "propName": "PropName_coin",
         "propDescribe": "PropDesc_coin", "icon": "1"},
        {"id": DIAMOND, "propType": "Money", "propQuality": "purple", "propName": "PropName_diamonds",
         "propDescribe": "PropDesc_diamond", "icon": "2"},
        {"id": ACTIVE, "propType": "Active", "propQuality": "orange", "propName": "PropName_DayActive",
         "propDescribe": "PropName_DayActive", "icon": "3"},
    ]
    quality_of = {"High": "red", "Normal": "orange", "Low": "purple"}
    for n, hid in enumerate(HERO_IDS):
        q = quality_of[HEROES[n][0]]
        rows.append({"id": FRAGMENT_OF[hid], "propType": "Fragment", "propQuality": q,
                     "propName": "PropName_fragment%d" % (n + 1), "propDescribe": "PropDesc_fragment_%d" % (n + 1),
                     "icon": str(FRAGMENT_OF[hid])})
    for n, sid in enumerate(SKIN_IDS):
        rows.append({"id": sid, "propType": "Skin", "propQuality": "orange", "propName": "PropName_skin%d" % (n + 1),
                     "propDescribe": "PropDesc_BoatSkin%d" % (n + 1), "icon": str(sid)})
    for n, hid in enumerate(HERO_IDS):
        rows.append({"id": hid, "propType": "Hero", "propQuality": quality_of[HEROES[n][0]],
                     "propName": "HeroName_%d" % (n + 1), "propDescribe": "HeroName_%d" % (n + 1),
                     "icon": str(hid)})
    return rows


def fragment_pool(scale=1.0, hero_weight=0.0):
    """Weighted hero fragments (rarer for better heroes), optionally with whole heroes."""
    pool = []
    for n, hid in enumerate(HERO_IDS):
        quality = HEROES[n][0]
        weight = {"High": 2, "Normal": 5, "Low": 10}[quality]
        amount = {"High": 5, "Normal": 8, "Low": 10}[quality]
        pool.append(weighted(FRAGMENT_OF[hid], max(1, round(amount * scale)), weight))
        if hero_weight:
            pool.append(weighted(hid, 1, hero_weight * {"High": 0.2, "Normal": 0.5, "Low": 1.0}[quality]))
    return pool


def ad_rows():
    rows = []
    for aid, (value, lvl, online, cd, show, per_day) in sorted(ADS.items()):
        prop_list = []
        if aid == 6:
            prop_list = [weighted(COIN, 600, 50), weighted(DIAMOND, 10, 25), weighted(DIAMOND, 20, 8)]
            prop_list += [weighted(FRAGMENT_OF[h], 3, 2) for h in HERO_IDS[2:]]
        rows.append({"id": aid, "value": float(value), "propList": prop_list, "limit_level": lvl,
                     "limit_online": online, "cd": cd, "showTm": float(show), "limit_dayCount": per_day})
    return rows


def shop_rows():
    rows = [
        {"id": 1, "needType": "ad", "shopId": "AdRandomHeroBox", "price": 0.0, "props": [],
         "prop_pool": [{"id": p["id"], "num": p["num"], "value": p["value"]}
                       for p in fragment_pool(0.6, hero_weight=1.0)], "prop_pool_sub": []},
        {"id": 2, "needType": "ad", "shopId": "AdDiamondBox", "price": 0.0,
         "props": [pair(DIAMOND, 10.0), pair(DIAMOND, 15.0), pair(DIAMOND, 25.0)],
         "prop_pool": [], "prop_pool_sub": []},
        {"id": 101, "needType": "diamond", "shopId": "DiamondHeroBox", "price": 100.0, "props": [],
         "prop_pool": fragment_pool(1.5, hero_weight=2.0), "prop_pool_sub": []},
        {"id": 110, "needType": "diamond", "shopId": "DiamondHeroBox10", "price": 900.0, "props": [],
         "prop_pool": fragment_pool(1.5, hero_weight=2.0),
         "prop_pool_sub": [weighted(h, 1, {"High": 1, "Normal": 3, "Low": 0}[HEROES[n][0]])
                           for n, h in enumerate(HERO_IDS) if HEROES[n][0] != "Low"]},
    ]
    for k, (price, units) in enumerate(((20, 1), (90, 5), (200, 12))):
        rows.append({"id": 2001 + k, "needType": "diamond", "shopId": "Gold_%d" % (k + 1), "price": float(price),
                     "props": [pair(COIN, float(units))], "prop_pool": [], "prop_pool_sub": []})
    for r in rows:
        for p in r["prop_pool"] + r["prop_pool_sub"]:
            p["num"] = int(p["num"])
    return rows


def sign_rows():
    day = [pair(COIN, 300.0), pair(DIAMOND, 20.0), pair(COIN, 600.0), pair(FRAGMENT_OF[1005], 15.0),
           pair(DIAMOND, 50.0), pair(COIN, 1800.0), pair(1002, 1.0)]
    return [{"id": n + 1, "props": [p]} for n, p in enumerate(day)]


def hero_get_way_rows():
    ways = [("HeroGetWay_Shop", "Shop"), ("HeroGetWay_Shop_HeroBox", "Shop_mid"),
            ("HeroGetWay_HeroSend", "HeroSend"), ("HeroGetWay_Task", "Task")]
    return [{"id": n + 1, "desc": d, "getWay": w} for n, (d, w) in enumerate(ways)]


# Main task chains: (need type, desc key, go way, [(needNum, player level offered)]).
MAIN_CHAINS = [
    ("UserLv", "MT_lv", "None", [(3, 1), (6, 3), (10, 6), (18, 12), (30, 20)]),
    ("islandNum", "MT_islandNum", "None", [(2, 3), (3, 8), (4, 15), (5, 24), (6, 33)]),
    ("treeNum", "MT_treeNum", "IslandLevelUp", [(3, 1), (6, 3), (12, 8), (24, 16), (40, 28)]),
    ("workerNum", "MT_workerNum", "IslandLevelUp", [(3, 1), (8, 5), (16, 12), (30, 24)]),
    ("stallLv", "MT_stallLv", "IslandLevelUp", [(1, 3), (3, 8), (6, 16), (10, 26)]),
    ("boatNum", "MT_boatNum", "BoatLevelUp", [(2, 2), (3, 10), (4, 20), (5, 32)]),
    # Every boat starts with two boatmen, so the chain asks for the next three counts.
    ("boatmanNum", "MT_boatmanNum", "BoatLevelUp", [(3, 6), (4, 16), (5, 28)]),
    ("heroNum", "MT_heroNum", "HeroSend", [(1, 3), (3, 10), (5, 20)]),
    ("heroLv", "MT_heroLv", "HeroSend", [(2, 6), (4, 16)]),
    ("skinNum", "MT_skinNum", "Skin", [(2, 5), (4, 22)]),
    ("getSkin", "MT_getSkin", "Skin", [(SKIN_IDS[2], 8)]),
    ("employeeNum", "MT_employeeNum", "IslandLevelUp", [(20, 10)]),
    ("islandOpen", "MT_islandOpen", "None", [(2, 3)]),
]
# Day tasks: (need type, desc key, go way, [needNum, ...]) chains of two; activity thresholds.
DAY_CHAINS = [("dayLevelUpNum", "DT_levelUpNum", "IslandLevelUp", [5, 15]),
              ("dayAdNum", "DT_adNum", "None", [2, 5]),
              ("dayUseDiamond", "DT_useDiamond", "Shop", [20, 60])]
DAY_ACTIVE_PER_TASK = 20
ACTIVITY_THRESHOLDS = [(20, [pair(COIN, 300.0), pair(DIAMOND, 5.0)]),
                       (40, [pair(DIAMOND, 10.0), pair(FRAGMENT_OF[1007], 5.0)]),
                       (70, [pair(COIN, 900.0), pair(DIAMOND, 15.0)]),
                       (100, [pair(DIAMOND, 30.0), pair(FRAGMENT_OF[1003], 8.0)])]


def task_rows(offline):
    rows = []
    tid = 1
    for need, desc, go, steps in MAIN_CHAINS:
        prev = 0
        for k, (num, lvl) in enumerate(steps):
            rewards = [pair(DIAMOND, float(10 + 5 * k + lvl // 2))]
            if need not in ("heroNum", "heroLv", "skinNum", "getSkin"):
                # Coin rewards are paid as they stand, so they follow the income of the level offered.
                rewards.append(pair(COIN, float(B.nice(offline[lvl] * 240))))
            else:
                rewards.append(pair(FRAGMENT_OF[HERO_IDS[4 + k % 6]], 5.0))
            rows.append({"id": tid, "taskType": "Main", "limit_userLevel": lvl, "limit_preTask": prev,
                         "desc": desc, "needType": need, "needNum": num, "rewards": rewards, "goWay": go})
            prev = tid
            tid += 1
    tid = 501
    for need, desc, go, nums in DAY_CHAINS:
        prev = 0
        for k, num in enumerate(nums):
            rows.append({"id": tid, "taskType": "Day", "limit_userLevel": 2, "limit_preTask": prev, "desc": desc,
                         "needType": need, "needNum": num,
                         "rewards": [pair(ACTIVE, float(DAY_ACTIVE_PER_TASK)), pair(DIAMOND, float(5 + 5 * k))],
                         "goWay": go})
            prev = tid
            tid += 1
    for k, (num, rewards) in enumerate(ACTIVITY_THRESHOLDS):
        rows.append({"id": 601 + k, "taskType": "Day", "limit_userLevel": 2, "limit_preTask": 0,
                     "desc": "DT_dayActivie", "needType": "dayActiveValue", "needNum": num, "rewards": rewards,
                     "goWay": "None"})
    return rows


def guide_rows():
    # (id, step, content, headFace, size, pos, posHand, handArea, tmContent, tmNext, showHand, handAreaStep)
    # Hands point at the real elements as the guide leaves the screen (canvas design pixels, centre
    # origin, y up; handArea is top, bottom, left, right): the first island's unlock button in the
    # start view, its worker button while the guide focuses it, its panel button once the boat left,
    # then the island panel's fruit price level-up and close buttons.
    # The app test walks the guide and checks each hand against its element.
    dialog, low = [860, 300], [0, -520]
    rows = [
        (1, 1, "Guide_step1", 0, dialog, low, [0, 0], [0, 0, 0, 0], 1.8, 4, 0, 0),
        (2, 1, "Guide_step2", 0, dialog, low, [0, 0], [0, 0, 0, 0], 1.8, 4, 0, 0),
        (3, 2, "Guide_step3", 0, dialog, [0, -600], [-150, 110], [50, 50, 125, 125], 1.5, 0, 1, 1),
        (4, 3, "Guide_step4", 1, dialog, low, [0, 0], [0, 0, 0, 0], 1.8, 4, 0, 0),
        (5, 4, "Guide_step5", 1, dialog, low, [0, 0], [0, 0, 0, 0], 1.8, 4, 0, 0),
        (6, 5, "Guide_step6", 0, dialog, [0, 560], [-25, -350], [80, 80, 80, 80], 1.5, 0, 1, 1),
        (7, 6, "Guide_step7", 1, dialog, low, [0, 0], [0, 0, 0, 0], 1.8, 4, 0, 0),
        # Step 7 shows no dialog and waits for the first delivery; only that event may advance it.
        (8, 7, "Guide_step8", 1, dialog, low, [0, 0], [0, 0, 0, 0], 1.5, 0, 0, 1),
        (9, 8, "Guide_step9", 0, dialog, [0, -600], [-150, -180], [150, 150, 250, 250], 1.5, 0, 1, 1),
        (10, 9, "Guide_step10", 0, dialog, [0, 460], [360, -240], [60, 60, 130, 130], 1.5, 0, 1, 1),
        (11, 10, "Guide_step11", 1, dialog, [0, 580], [470, 240], [50, 50, 50, 50], 1.5, 0, 1, 1),
        (12, 11, "Guide_step12", 1, dialog, low, [0, 0], [0, 0, 0, 0], 2.0, 5, 0, 0),
        (101, 102, "Guide_step101", 0, dialog, low, [0, 0], [0, 0, 0, 0], 1.8, 4, 0, 0),
        (102, 102, "Guide_step102", 0, dialog, low, [0, 0], [0, 0, 0, 0], 1.8, 4, 0, 0),
        (103, 103, "Guide_step103", 1, dialog, low, [0, 0], [0, 0, 0, 0], 2.0, 5, 0, 0),
    ]
    keys = ("id", "step", "content", "headFace", "size", "pos", "posHand", "handArea", "tmContent", "tmNext",
            "showHand", "handAreaStep")
    out = []
    for r in rows:
        d = dict(zip(keys, r))
        d["tmContent"] = float(d["tmContent"])
        out.append(d)
    return out


def const_record():
    return {
        "stallMaxStar": B.STALL_MAX_STAR,
        "boatSpeedUpScale": 1.0,
        "boatStopIslandTm": B.BOAT_STOP_S,
        "workerHitFruitNumMax": B.WORKER_BASKET,
        "boatBaseSpeed": B.BOAT_BASE_SPEED,
        "boatmanGoInteval": B.BOATMAN_GO_INTERVAL_S,
        "boatmanGoLastLessTm": B.BOATMAN_LAST_PHASE_S,
        "startCoinNum": B.start_coin(),
        "expPreBox": B.EXP_PER_BOX,
        "boatCdTime": B.BOAT_CD_S,
        "resetLimit": 0,
        "offlineMinRewardTime": 120,
        "offlineMaxRewardTime": B.OFFLINE_MAX_S,
        "lineAdCoolTime": 0, "levelAdCoolTime": 0, "resetAdCoolTime": 0,
        "maxIslandNum": B.ISLAND_COUNT, "maxShipNum": B.BOAT_COUNT, "maxTree": max(B.TREE_COUNT),
        "maxWorkerNum": max(B.WORKER_COUNT), "maxBoatmanNum": 6,
        "boatPowSpeedScale": 1.0,
        "boatmanPowSpeedScale": 1.0,
        "boatPowAddPreSec": 1,
        "boatPowCostPreSec": 3,
        "boatPowLimit": 100,
        # The bar takes the colour of the first step its fill reaches, so the steps run high to low.
        "boatPowStep": [0.7, 0.3, 0.0],
        "boatPowStepColor": ["#41D35B", "#F6C343", "#EC5B43"],
        "boatUnlockCost": [pair(COIN, float(B.nice(B.boat_unlock_cost(k)))) for k in range(B.BOAT_COUNT)],
        "fruitResetPreLevelNum": B.FRUIT_RESET_LEVELS,
        "GetRandomHeroNeedDiamond": 150,
        "boatManTeamDis": 60.0,
        "boxShowNumStep": [1, 5, 10], "stallShowNumStep": [1, 5, 10],
        "boatBoxShowRate": 3,
        # Coin amounts of the award pools are seconds of the level's offline income (coinOffline).
        "buff_intervalAward_pool": [weighted(COIN, 60, 65), weighted(DIAMOND, 1, 20)]
        + [weighted(FRAGMENT_OF[h], 1, 2) for h in HERO_IDS[5:]] + [weighted(ACTIVE, 5, 5)],
        "buff_sellRateAward_pool": [weighted(COIN, 30, 90), weighted(DIAMOND, 1, 5),
                                    weighted(FRAGMENT_OF[1008], 1, 5)],
        "adBuff_WorkerSpeedAdd": 1.0,
        "adBuff_GrowUpAdd": 1.0,
        "adBuff_FruitNumAdd": 0.5,
        "adBuff_FruitPriceAdd": 0.5,
        "guideHeroNeedPopCount": 8,
        "guideTempHeroTm": 180,
        "guideLeftTopTipLevelLimit": 6,
        # Triples per picture in a mini-game formation, by the picture's place in the draw.
        "sheepCardTypeNum": [3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1],
    }


# ---------------------------------------------------------------------------------------------
# Building, checking, writing
# ---------------------------------------------------------------------------------------------
def text_values():
    """The balance numbers the interface texts quote."""
    c = const_record()
    return {"buff_seconds": ADS[2][0], "coin_double_seconds": ADS[1][0], "grow_add": c["adBuff_GrowUpAdd"],
            "fruit_add": c["adBuff_FruitNumAdd"], "walk_add": c["adBuff_WorkerSpeedAdd"]}


def build():
    island_levels = island_level_rows()
    boat_levels = boat_level_rows()
    limits = Limits(island_levels, boat_levels)
    milestones, level_times, level_income, _ = B.simulate(limits)
    offline = offline_rates(level_income, milestones["final income"])
    heroes, hero_costs, hero_buffs = hero_rows()
    skins, skin_buffs = skin_rows()
    doc = {
        "UserLevel": user_level_rows(offline),
        "Hero": heroes,
        "HeroLevelUpCost": hero_costs,
        "HeroGetWay": hero_get_way_rows(),
        "Buff": hero_buffs + skin_buffs,
        "Skin": skins,
        "Island": island_rows(),
        "IslandLevel": island_levels,
        "Reset": reset_rows(),
        "BoatLevel": boat_levels,
        "Prop": prop_rows(),
        "AD": ad_rows(),
        "Task": task_rows(offline),
        "Shop": shop_rows(),
        "Sign": sign_rows(),
        "Guide": guide_rows(),
        "Const": const_record(),
        "Language": texts.english(text_values()),
        "Language_zh": texts.chinese(text_values()),
    }
    casual, _, _, _ = B.simulate(limits, hours=60.0, offline=offline, session=B.SESSION)
    return doc, (milestones, level_times, level_income, offline, casual)


class CheckError(Exception):
    pass


def check(doc):
    """Self-check: references resolve, groups are complete, levels contiguous, texts complete."""
    problems = []

    def need(cond, msg):
        if not cond:
            problems.append(msg)

    props = {p["id"]: p for p in doc["Prop"]}
    for table in ("UserLevel", "Hero", "HeroLevelUpCost", "HeroGetWay", "Buff", "Skin", "Island", "IslandLevel",
                  "Reset", "BoatLevel", "Prop", "AD", "Task", "Shop", "Sign", "Guide"):
        ids = [r["id"] for r in doc[table]]
        need(len(ids) == len(set(ids)), "%s: duplicate ids" % table)

    def prop_ok(pid, where):
        need(pid in (COIN, DIAMOND) or pid in props, "%s: prop id %d has no Prop row" % (where, pid))

    def pairs(lst, where):
        for p in lst:
            prop_ok(p["id"], where)
            need(p["num"] >= 0, "%s: negative amount" % where)

    en, zh = doc["Language"], doc["Language_zh"]
    text_keys = set(texts.KEYS)

    def key_ok(key, where):
        need(key in text_keys, "%s: text key %r is not a language field" % (where, key))

    # Contiguous levels from 1 for every group the game walks.
    def contiguous(levels, where):
        need(sorted(levels) == list(range(1, len(levels) + 1)), "%s: levels not 1..n" % where)

    ul = sorted(r["id"] for r in doc["UserLevel"])
    need(ul == list(range(1, len(ul) + 1)) and len(ul) >= 80, "UserLevel: need rows 1..n, n >= 80")
    for r in doc["UserLevel"]:
        pairs(r["levelUpReward"], "UserLevel %d levelUpReward" % r["id"])
        pairs(r["eliminate"], "UserLevel %d eliminate" % r["id"])
        need(r["exp"] > 0 and r["coinOffline"] > 0 and r["exchangeCoin"] > 0 and r["Gold"] > 0,
             "UserLevel %d: zero rate" % r["id"])
    buffs = {}
    for r in doc["Buff"]:
        buffs.setdefault(r["buffId"], []).append(r["level"])
        key_ok(r["desc_mix"], "Buff %d" % r["id"])
        key_ok(r["desc_txt"], "Buff %d" % r["id"])
        need(r["type"] in BUFF_TYPES, "Buff %d: unknown type %s" % (r["id"], r["type"]))
    need(set(r["type"] for r in doc["Buff"]) == set(BUFF_TYPES), "Buff: not every buff type is used")
    by_buff = {}
    for r in doc["Buff"]:
        by_buff.setdefault(r["buffId"], []).append(r)
    for bid, rows in by_buff.items():
        # Each hero level must improve each of its buffs (a shorter interval is better).
        rows = sorted(rows, key=lambda r: r["level"])
        sign = -1 if rows[0]["type"] == "intervalAward" else 1
        for a, b in zip(rows, rows[1:]):
            need(sign * (b["value"] - a["value"]) > 0, "Buff %d: level %d does not improve it" % (bid, b["level"]))
    hero_cost_levels = {}
    for r in doc["HeroLevelUpCost"]:
        hero_cost_levels.setdefault(r["heroId"], []).append(r["level"])
        pairs(r["costs"], "HeroLevelUpCost %d" % r["id"])
        pairs(r["sellReward"], "HeroLevelUpCost %d" % r["id"])
    need(len(doc["Hero"]) == 10, "Hero: ten heroes")
    need(set(h["heroQuality"] for h in doc["Hero"]) == {"High", "Normal", "Low"}, "Hero: three qualities")
    for h in doc["Hero"]:
        key_ok(h["name"], "Hero %d" % h["id"])
        need(props.get(h["id"], {}).get("propType") == "Hero", "Hero %d: no Hero prop" % h["id"])
        need(props.get(h["fragment"], {}).get("propType") == "Fragment", "Hero %d: no fragment prop" % h["id"])
        need(h["fragment"] == h["id"] - 990, "Hero %d: fragment id is not heroId - 990" % h["id"])
        levels = hero_cost_levels.get(h["id"], [])
        contiguous(levels, "HeroLevelUpCost %d" % h["id"])
        need(len(levels) >= 5, "Hero %d: fewer than 5 levels" % h["id"])
        for b in h["HeroBuffList"]:
            need(sorted(buffs.get(b, [])) == list(range(1, len(levels) + 1)),
                 "Hero %d: buff %d lacks a row per hero level" % (h["id"], b))
    need(len(doc["Skin"]) == 6, "Skin: six skins")
    for s in doc["Skin"]:
        key_ok(s["name"], "Skin %d" % s["id"])
        need(props.get(s["id"], {}).get("propType") == "Skin", "Skin %d: no Skin prop" % s["id"])
        need(1 in buffs.get(s["id"], []), "Skin %d: no buff row at level 1" % s["id"])
        for b in s["buffList"]:
            need(b in buffs, "Skin %d: buff %d missing" % (s["id"], b))
        pairs(s["costs"], "Skin %d" % s["id"])
        need(s["getWay"] in GET_WAYS, "Skin %d: get way" % s["id"])
    need(doc["Skin"][0]["costs"] == [], "Skin: the first skin is free")
    islands = doc["Island"]
    need([i["id"] for i in islands] == list(range(1, 7)), "Island: ids 1..6")
    basket = doc["Const"]["workerHitFruitNumMax"]
    for i in islands:
        # The coin-double boost doubles full baskets only; a tree must fill whole baskets.
        need(i["fruitNum"] % basket == 0, "Island %d: fruitNum is not a multiple of the basket" % i["id"])
    il = {}
    for r in doc["IslandLevel"]:
        il.setdefault((r["islandId"], r["property"]), []).append(r["level"])
        pairs(r["levelupCosts"], "IslandLevel %d" % r["id"])
    expected = {"treeNum": 10, "workerNum": 10, "fruitPrice": 100, "stall": 10}
    for i in islands:
        key_ok(i["name"], "Island %d" % i["id"])
        key_ok(i["desc"], "Island %d" % i["id"])
        pairs(i["unlockCosts"], "Island %d" % i["id"])
        for prop, n in expected.items():
            levels = il.get((i["id"], prop), [])
            contiguous(levels, "IslandLevel %d %s" % (i["id"], prop))
            need(len(levels) == n, "IslandLevel %d %s: %d levels, want %d" % (i["id"], prop, len(levels), n))
        need(any(r["islandId"] == i["id"] and r["property"] == "stall" for r in doc["Reset"]),
             "Reset: no stall row for island %d" % i["id"])
    bl = {}
    for r in doc["BoatLevel"]:
        bl.setdefault(r["property"], []).append(r["level"])
        pairs(r["costs"], "BoatLevel %d" % r["id"])
    for prop, n in (("boatSpeed", 30), ("boatmanSpeed", 30), ("boatmanNum", 4)):
        contiguous(bl.get(prop, []), "BoatLevel %s" % prop)
        need(len(bl.get(prop, [])) >= n, "BoatLevel %s: fewer than %d levels" % (prop, n))
    top_boatmen = max(r["propertyValue"] for r in doc["BoatLevel"] if r["property"] == "boatmanNum")
    extra = sum(int(r["value"]) for r in doc["Buff"] if r["type"] == "boatmanNum")
    need(top_boatmen + extra <= 6, "boatmen per boat exceed the six berths of a stop")
    need(len(doc["Const"]["boatUnlockCost"]) == 5, "Const.boatUnlockCost: five boats")
    # A limit past the top level of what it names can never be met: that row could never be bought.
    top = {"limit_boatLevel": len(bl.get("boatSpeed", [])), "limit_boatmanNum": len(bl.get("boatmanNum", [])),
           "limit_boatNum": len(doc["Const"]["boatUnlockCost"])}
    for r in doc["BoatLevel"]:
        for field, most in top.items():
            need(r[field] <= most, "BoatLevel %d: %s %d can never be met" % (r["id"], field, r[field]))
    for p in doc["Prop"]:
        need(p["propType"] in ("Money", "Fragment", "Skin", "Hero", "Active"), "Prop %d: type" % p["id"])
        key_ok(p["propName"], "Prop %d" % p["id"])
    ads = {a["id"]: a for a in doc["AD"]}
    need(set(ads) >= set(range(1, 12)), "AD: rows 1..11")
    pairs(ads[6]["propList"], "AD 6")
    need(ads[6]["propList"], "AD 6: empty random box")
    tasks = {t["id"]: t for t in doc["Task"]}
    main = [t for t in doc["Task"] if t["taskType"] == "Main"]
    day = [t for t in doc["Task"] if t["taskType"] == "Day" and t["needType"] != "dayActiveValue"]
    active = [t for t in doc["Task"] if t["needType"] == "dayActiveValue"]
    need(len(main) == 40 and len(day) == 6 and len(active) == 4, "Task: 40 main, 6 day, 4 activity")
    for t in doc["Task"]:
        key_ok(t["desc"], "Task %d" % t["id"])
        pairs(t["rewards"], "Task %d" % t["id"])
        need(t["needType"] in NEED_TYPES, "Task %d: need type" % t["id"])
        need(t["goWay"] in GET_WAYS, "Task %d: go way" % t["id"])
        if t["limit_preTask"] > 0:
            pre = tasks.get(t["limit_preTask"])
            need(pre is not None and pre["taskType"] == t["taskType"], "Task %d: pre task" % t["id"])
        if t["needType"] == "getSkin":
            need(props.get(t["needNum"], {}).get("propType") == "Skin", "Task %d: skin prop" % t["id"])
    start_boatmen = min(r["propertyValue"] for r in doc["BoatLevel"] if r["property"] == "boatmanNum")
    for t in main:
        if t["needType"] == "boatmanNum":
            need(t["needNum"] > start_boatmen, "Task %d: done before it starts" % t["id"])
    day_total = DAY_ACTIVE_PER_TASK * len(day)
    need(max(t["needNum"] for t in active) <= day_total, "Task: top activity box unreachable")
    shop = doc["Shop"]
    by_id = {s["id"]: s for s in shop}
    for sid in (1, 2, 101, 110, 2001):
        need(sid in by_id, "Shop: row %d" % sid)
    need(len(by_id[2]["props"]) >= ads[9]["limit_dayCount"], "Shop 2: fewer entries than daily boxes")
    for s in shop:
        pairs(s["props"] + s["prop_pool"] + s["prop_pool_sub"], "Shop %d" % s["id"])
    need(by_id[1]["prop_pool"] and by_id[101]["prop_pool"] and by_id[110]["prop_pool_sub"], "Shop: empty pools")
    gold = [s for s in shop if s["shopId"].startswith("Gold_")]
    need([s["id"] for s in gold] == list(range(2001, 2001 + len(gold))), "Shop: coin boxes 2001..")
    need(sorted(r["id"] for r in doc["Sign"]) == list(range(1, 8)), "Sign: days 1..7")
    for r in doc["Sign"]:
        pairs(r["props"], "Sign %d" % r["id"])
    guide = doc["Guide"]
    main_steps = sorted(set(g["step"] for g in guide if g["step"] < 100))
    need(main_steps == list(range(1, 12)), "Guide: main steps 1..11")
    need({102, 103} <= set(g["step"] for g in guide), "Guide: hero steps 102 and 103")
    for g in guide:
        key_ok(g["content"], "Guide %d" % g["id"])
    ids = [g["id"] for g in guide]
    need(ids == sorted(ids), "Guide: rows in id order")
    for a, b in zip(guide, guide[1:]):
        if a["step"] < 100 and b["step"] < 100 or a["step"] > 100 and b["step"] > 100:
            need(b["id"] == a["id"] + 1, "Guide: ids within a guide are consecutive")
    for g in guide:
        if g["step"] in (2, 5, 8, 9, 10):
            need(g["handAreaStep"] == 1 and g["showHand"] == 1, "Guide %d: step needs the hand" % g["id"])
    c = doc["Const"]
    pairs(c["buff_intervalAward_pool"] + c["buff_sellRateAward_pool"] + c["boatUnlockCost"], "Const")
    need(len(c["boatPowStep"]) == len(c["boatPowStepColor"]), "Const: power steps and colours")
    need(c["sheepCardTypeNum"] and all(n > 0 for n in c["sheepCardTypeNum"]), "Const: sheepCardTypeNum")
    # Texts: every key, non-empty, in both languages, with the placeholders its users fill in.
    for lang_name, lang in (("Language", en), ("Language_zh", zh)):
        need(list(lang.keys()) == texts.KEYS, "%s: keys differ from the field list" % lang_name)
        for key in texts.KEYS:
            value = lang.get(key, "")
            need(isinstance(value, str) and value.strip() != "", "%s.%s: empty" % (lang_name, key))
            for ph in texts.placeholders(key):
                need(ph in value, "%s.%s: lacks %s" % (lang_name, key, ph))
    # The tutorial must be able to pay for island 1 and fruit price level 2 from the start coin.
    first = islands[0]["unlockCosts"][0]["num"]
    price2 = next(r for r in doc["IslandLevel"] if r["islandId"] == 1 and r["property"] == "fruitPrice"
                  and r["level"] == 2)["levelupCosts"][0]["num"]
    need(c["startCoinNum"] >= first + price2, "Const.startCoinNum cannot pay the tutorial's island and upgrade")
    if problems:
        raise CheckError("\n".join(problems))


BUFF_TYPES = ["fruitNum", "fruitPrice", "fruitGrowupSpeed", "manSpeed", "manHitNum", "sellRatePriceScale",
              "intervalAward", "boatSpeed", "boatmanSpeed", "boxPrice", "boatCd", "boatmanNum", "sellRateAward"]
NEED_TYPES = ["UserLv", "islandNum", "islandOpen", "stallLv", "treeNum", "workerNum", "boatNum", "skinNum",
              "getSkin", "boatmanNum", "heroNum", "heroLv", "employeeNum", "dayUseDiamond", "dayAdNum",
              "dayLevelUpNum", "dayActiveValue"]
GET_WAYS = ["Cost", "Task", "Achievement", "Shop", "Shop_mid", "Shop_bottom", "IslandLevelUp", "BoatLevelUp",
            "HeroSend", "Skin", "None"]


def fmt_time(seconds):
    if seconds >= 72 * 3600:
        return "%.1f d" % (seconds / 86400)
    if seconds < 90:
        return "%d s" % round(seconds)
    if seconds < 5400:
        return "%.1f min" % (seconds / 60)
    return "%.1f h" % (seconds / 3600)


def report(info):
    milestones, level_times, level_income, offline, casual = info
    print("Milestones of the greedy player: active play, and calendar time of a casual player")
    print("(%d min played, %d h away, offline earnings paid):" % (B.SESSION[0] // 60, B.SESSION[1] // 3600))
    for k, v in milestones.items():
        if k.startswith("island") or k in ("first upgrade", "longest wait"):
            c = casual.get(k)
            print("  %-16s %10s %12s" % (k, fmt_time(v), fmt_time(c) if c is not None else "-"))
        else:
            print("  %-16s %s" % (k, v))
    print("Player level reached (time, active income coin/s, offline coin/s):")
    for lv in sorted(level_times):
        if lv <= 10 or lv % 5 == 0:
            print("  L%-3d %10s %14.1f %14.1f" % (lv, fmt_time(level_times[lv]), level_income[lv], offline[lv]))


def short(x):
    """A number the way the game's short form prints it (1.3K, 2.5M, ...)."""
    units = ["K", "M", "B", "T", "Q", "A", "AA", "AB", "AC", "AD", "AE"]
    if x < 1000:
        return "%g" % round(x, 2)
    k = int(math.floor(math.log10(x) / 3))
    return "%.1f%s" % (x / 1000 ** k, units[k - 1])


def markdown(doc, info):
    """The curve tables quoted in docs/balance.md."""
    milestones, level_times, level_income, offline, casual = info
    il = {(r["islandId"], r["property"], r["level"]): r for r in doc["IslandLevel"]}
    print("| Milestone | play | casual |")
    print("|---|---|---|")
    for k, v in milestones.items():
        if k.startswith("island") or k in ("first upgrade", "longest wait"):
            c = casual.get(k)
            print("| %s | %s | %s |" % (k, fmt_time(v), fmt_time(c) if c is not None else "-"))
    print()

    def cost(i, p, lv):
        c = il[(i, p, lv)]["levelupCosts"]
        return short(c[0]["num"]) if c else "-"

    print("| Island | fruit/tree | grow s | unlock Lv | unlock cost | price L1 | price L50 | price L100 |"
          " price L2 cost | price L100 cost | tree L10 cost | worker L10 cost | reached (play) | reached (casual) |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for isl in doc["Island"]:
        i = isl["id"]
        key = "island %d" % i
        print("| %d %s | %d | %d | %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            i, doc["Language"][isl["name"]], isl["fruitNum"], isl["fruitGrowupTm"], isl["unlockLevelLimit"],
            short(isl["unlockCosts"][0]["num"]), short(il[(i, "fruitPrice", 1)]["propertyValue"]),
            short(il[(i, "fruitPrice", 50)]["propertyValue"]), short(il[(i, "fruitPrice", 100)]["propertyValue"]),
            cost(i, "fruitPrice", 2), cost(i, "fruitPrice", 100), cost(i, "treeNum", 10), cost(i, "workerNum", 10),
            fmt_time(milestones[key]), fmt_time(casual[key]) if key in casual else "-"))
    print()
    print("| Player level | exp to fill | reached (play) | active coin/s then | coinOffline | exchangeCoin | Gold |")
    print("|---|---|---|---|---|---|---|")
    rows = {r["id"]: r for r in doc["UserLevel"]}
    for lv in (1, 2, 3, 5, 8, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100):
        r = rows[lv]
        print("| %d | %d | %s | %s | %s | %s | %s |" % (
            lv, r["exp"], fmt_time(level_times[lv]) if lv in level_times else "-",
            short(level_income[lv]) if lv in level_income else "-", short(r["coinOffline"]),
            short(r["exchangeCoin"]), short(r["Gold"])))
    print()
    bl = {(r["property"], r["level"]): r for r in doc["BoatLevel"]}
    print("| Fleet level | boat speed (+base %d) | cost | boatman speed | cost |" % B.BOAT_BASE_SPEED)
    print("|---|---|---|---|---|")
    for lv in (1, 2, 5, 10, 15, 20, 25, 30):
        a, b = bl[("boatSpeed", lv)], bl[("boatmanSpeed", lv)]
        print("| %d | %g | %s | %g | %s |" % (lv, a["propertyValue"], short(a["costs"][0]["num"]) if a["costs"] else "-",
                                          b["propertyValue"], short(b["costs"][0]["num"]) if b["costs"] else "-"))
    print()
    print("Boatmen per boat by level: %s (+1 from a skin); boats: %s" % (
        ", ".join("%g for %s" % (bl[("boatmanNum", lv)]["propertyValue"],
                                 short(bl[("boatmanNum", lv)]["costs"][0]["num"]) if bl[("boatmanNum", lv)]["costs"] else "free")
                  for lv in range(1, len(B.BOATMAN_NUM) + 1)),
        ", ".join(short(p["num"]) for p in doc["Const"]["boatUnlockCost"])))


DOC_PATH = os.path.join(REPO, "docs", "balance.md")
DOC_BEGIN, DOC_END = "<!-- generated tables: begin -->", "<!-- generated tables: end -->"


def update_doc(doc, info):
    """Replaces the generated tables of docs/balance.md with the current ones."""
    import contextlib
    import io
    buf = io.StringIO()
    with contextlib.redirect_stdout(buf):
        markdown(doc, info)
    with open(DOC_PATH, encoding="utf-8") as f:
        text = f.read()
    head, rest = text.split(DOC_BEGIN, 1)
    _, tail = rest.split(DOC_END, 1)
    with open(DOC_PATH, "w", encoding="utf-8") as f:
        f.write(head + DOC_BEGIN + "\n" + buf.getvalue() + DOC_END + tail)
    print("updated %s" % os.path.relpath(DOC_PATH, REPO))


def main(argv):
    doc, info = build()
    check(doc)
    if "--report" in argv:
        report(info)
    if "--markdown" in argv:
        markdown(doc, info)
    if "--update-doc" in argv:
        update_doc(doc, info)
    if "--check" in argv:
        return 0
    text = json.dumps(doc, ensure_ascii=False, indent=1)
    os.makedirs(os.path.dirname(OUT_PATH), exist_ok=True)
    with open(OUT_PATH, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    print("wrote %s (%d bytes)" % (os.path.relpath(OUT_PATH, REPO), len(text)))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except CheckError as e:
        print("config check failed:\n" + str(e), file=sys.stderr)
        sys.exit(1)
