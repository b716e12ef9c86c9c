"""Balance curves of Orchard Isles and the production model they are tuned against.

Every number a designer is expected to retune is a named constant at the top of this file.
The curves below turn them into per-level values; make_config.py writes those values into
assets/config/config.json, and simulate() plays a greedy player through them to report the
expected times quoted in docs/balance.md.
"""

import math

# Every coin amount below is in units of COIN_UNIT coins, so the first fruit is worth COIN_UNIT
# coins and each price level shows a visible rise on the panels (they print whole coins).
COIN_UNIT = 20

# ---------------------------------------------------------------------------------------------
# Islands. Index 0 is island 1. Each island grows its own fruit.
# ---------------------------------------------------------------------------------------------
ISLAND_COUNT = 6
ISLAND_FRUIT_NUM = [4, 4, 4, 8, 8, 8]            # fruit a tree yields per growth (whole baskets)
ISLAND_GROW_S = [6, 8, 9, 14, 16, 18]           # seconds a tree needs to ripen
ISLAND_PICK_S = [0.6, 0.6, 0.6, 0.65, 0.65, 0.7]  # seconds per knocked-down fruit
ISLAND_WORKER_SPEED = [200, 200, 210, 220, 230, 240]  # local units per second
ISLAND_UNLOCK_LEVEL = [1, 3, 8, 16, 24, 32]
# Price of one fruit at fruit-price level 1, in COIN_UNIT; each island is a clearly bigger step.
ISLAND_PRICE_BASE = [1, 30, 6000, 1.5e6, 4.5e8, 1.5e11]
# Unlock price of each island, in COIN_UNIT (island 1 is opened by the tutorial).
ISLAND_UNLOCK_COST = [10, 200, 2e6, 5e9, 3e13, 4e16]

# Every upgrade of island i costs this many times what the curves below say: later islands take
# longer to build up, so each one is a longer chapter of the game.
ISLAND_COST_SCALE = [1, 1, 2, 4, 10, 10]
# Tree and worker counts by level (10 levels each).
TREE_COUNT = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]
WORKER_COUNT = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]
# Tree / worker level L (2..10) on island i costs COIN_UNIT * cost scale_i * base_i * factor * growth^(L-2).
TREE_COST_FACTOR = 15          # tree level 2 costs this many fruit prices of level 1 ...
WORKER_COST_FACTOR = 20        # ... and worker level 2 this many
TREE_COST_GROWTH = 3.2
WORKER_COST_GROWTH = 3.0
# Price levels: 100, a breakthrough every FRUIT_RESET_LEVELS levels.
FRUIT_PRICE_LEVELS = 100
FRUIT_RESET_LEVELS = 10
PRICE_GROWTH = 1.06            # fruit price factor per ordinary level
BREAKTHROUGH_BONUS = 1.5       # extra price factor of the level after a breakthrough point
PRICE_COST_FACTOR = 8          # fruit-price level 2 costs this many fruit prices of level 1
PRICE_COST_GROWTH = 1.13       # cost factor per fruit-price level
PRICE_TIER_USER_LEVEL = 2      # player levels per breakthrough tier above the island's unlock level
# Stall: 10 levels and 3 stars; the value is a fraction added to the fruit price factor.
STALL_LEVELS = 10
STALL_MAX_STAR = 3
STALL_VALUE_FIRST = 0.05
STALL_VALUE_LAST = 0.40
STALL_COST_FACTOR = 60         # stall level 1 (the unlock) costs this many fruit prices of level 1
STALL_COST_GROWTH = 1.9
STALL_RESET_ADD_RATE = 1.5     # value factor per star
STALL_RESET_COST_RATE = 3.0    # cost factor per star

# ---------------------------------------------------------------------------------------------
# Fleet.
# ---------------------------------------------------------------------------------------------
BOAT_BASE_SPEED = 200          # Const.boatBaseSpeed, local units per second
BOAT_SPEED_LEVELS = 30
BOAT_SPEED_ADD_MAX = 400       # speed added at boat-speed level 30
BOATMAN_SPEED_LEVELS = 30
BOATMAN_SPEED_FIRST = 240
BOATMAN_SPEED_LAST = 480
BOATMAN_NUM = [2, 3, 4, 5]     # boatmen per boat by level; one skin adds the sixth
BOAT_COUNT = 5
BOAT_STOP_S = 12.0
BOAT_CD_S = 6
BOATMAN_GO_INTERVAL_S = 0.5
BOATMAN_LAST_PHASE_S = 3.0
# Fleet upgrade costs, in COIN_UNIT: boat and boatman speed level L cost base * growth^(L-2).
BOAT_SPEED_COST_BASE = 40
BOAT_SPEED_COST_GROWTH = 2.7
BOATMAN_SPEED_COST_BASE = 30
BOATMAN_SPEED_COST_GROWTH = 2.7
BOATMAN_NUM_COST = [0, 2500, 1e8, 5e11]
BOAT_UNLOCK_COST = [0, 1200, 1e7, 1e10, 2.5e13]
# Player level each fleet level needs (a brake so the fleet follows the islands): boat-speed and
# boatman-speed level L need player level FLEET_USER_LEVEL_STEP * (L - 2).
FLEET_USER_LEVEL_STEP = 2
BOATMAN_NUM_USER_LEVEL = [0, 6, 16, 28]

# ---------------------------------------------------------------------------------------------
# Player level.
# ---------------------------------------------------------------------------------------------
USER_LEVELS = 100
EXP_PER_BOX = 1                # Const.expPreBox
EXP_FIRST = 8                  # experience that fills level 1
EXP_POWER = 2.0               # exp(L) = EXP_FIRST + EXP_SCALE * (L-1)^EXP_POWER
EXP_SCALE = 4.0
# Past EXP_LATE_FROM every level needs EXP_LATE_GROWTH times more on top: by then everything is
# built and the boxes per second no longer grow, so the last levels stretch over months.
EXP_LATE_FROM = 70
EXP_LATE_GROWTH = 1.12
START_COIN = 30                # in COIN_UNIT
OFFLINE_INCOME_SHARE = 0.35    # offline coin per second as a share of the expected active income
DIAMOND_WORTH_S = 60           # one diamond buys this many seconds of offline income (shortfall)
GOLD_BOX_UNIT_S = 1800         # one coin-box unit is worth this many seconds of offline income

# ---------------------------------------------------------------------------------------------
# Scene geometry, measured on assets/scenes/make_world.py (the simulator checks the real scene).
# ---------------------------------------------------------------------------------------------
WORKER_ROUTE_LEN = 1050        # rest area -> tree -> box -> rest area
PICK_ANIM_S = 0.6
PUT_ANIM_S = 0.6
TREE_IDLE_S = 2.0              # a ripe tree waits this long on average before it is worked
BOATMAN_PATH_LEN = 305         # boat -> box, one way (about 290 out, 320 back)
TAKE_ANIM_S = 0.5
BOAT_ROUTE_WHARF = 1250        # route start, past the wharf stop, to the first island's stop
BOAT_ROUTE_PER_ISLAND = 750    # from one island's stop to the next
BOAT_ROUTE_TAIL = 1440         # past the last open island until the boat leaves the world
WORKER_BASKET = 4              # Const.workerHitFruitNumMax; fruitNum is a multiple of it so the
                               # coin-double boost (full baskets only) works on every island


def _lerp(a, b, t):
    return a + (b - a) * t


def tree_cost(island, level):
    return COIN_UNIT * ISLAND_COST_SCALE[island] * ISLAND_PRICE_BASE[island] * TREE_COST_FACTOR * TREE_COST_GROWTH ** (level - 2)


def worker_cost(island, level):
    return COIN_UNIT * ISLAND_COST_SCALE[island] * ISLAND_PRICE_BASE[island] * WORKER_COST_FACTOR * WORKER_COST_GROWTH ** (level - 2)


def price_tier(level):
    """Breakthroughs passed by fruit-price level `level` (levels 11..20 are tier 1, ...)."""
    return (level - 1) // FRUIT_RESET_LEVELS


def fruit_price(island, level):
    return COIN_UNIT * ISLAND_PRICE_BASE[island] * PRICE_GROWTH ** (level - 1) * BREAKTHROUGH_BONUS ** price_tier(level)


def fruit_price_cost(island, level):
    # The tier bonus is charged too so that the payback of a price level stays steady.
    return (COIN_UNIT * ISLAND_COST_SCALE[island] * ISLAND_PRICE_BASE[island] * PRICE_COST_FACTOR * PRICE_COST_GROWTH ** (level - 2)
            * BREAKTHROUGH_BONUS ** price_tier(level))


def is_breakthrough_level(level):
    """The level bought through the breakthrough offer (the level after a multiple of N)."""
    return level > 1 and (level - 1) % FRUIT_RESET_LEVELS == 0


def stall_value(level, star=0):
    base = _lerp(STALL_VALUE_FIRST, STALL_VALUE_LAST, (level - 1) / (STALL_LEVELS - 1))
    return base * STALL_RESET_ADD_RATE ** star


def stall_cost(island, level, star=0):
    return (COIN_UNIT * ISLAND_COST_SCALE[island] * ISLAND_PRICE_BASE[island] * STALL_COST_FACTOR * STALL_COST_GROWTH ** (level - 1)
            * STALL_RESET_COST_RATE ** star)


def boat_speed_add(level):
    return round(BOAT_SPEED_ADD_MAX * (level - 1) / (BOAT_SPEED_LEVELS - 1))


def boat_speed_cost(level):
    return COIN_UNIT * BOAT_SPEED_COST_BASE * BOAT_SPEED_COST_GROWTH ** (level - 2)


def boatman_speed(level):
    return round(_lerp(BOATMAN_SPEED_FIRST, BOATMAN_SPEED_LAST, (level - 1) / (BOATMAN_SPEED_LEVELS - 1)))


def boatman_speed_cost(level):
    return COIN_UNIT * BOATMAN_SPEED_COST_BASE * BOATMAN_SPEED_COST_GROWTH ** (level - 2)


def user_level_exp(level):
    late = EXP_LATE_GROWTH ** max(0, level - EXP_LATE_FROM)
    return int(round((EXP_FIRST + EXP_SCALE * (level - 1) ** EXP_POWER) * late))


def nice(value):
    """Rounds a cost to two or three significant digits so the panels show tidy numbers."""
    if value <= 0:
        return 0
    if value < 100:
        return int(round(value))
    digits = int(math.floor(math.log10(value)))
    step = 10 ** (digits - 1) if value < 1e4 else 10 ** (digits - 2)
    return int(round(value / step) * step)


# ---------------------------------------------------------------------------------------------
# Production model: coin per second of one island and of the fleet that carries it.
# ---------------------------------------------------------------------------------------------
def island_unlock_cost(island):
    return COIN_UNIT * ISLAND_UNLOCK_COST[island]


def boat_unlock_cost(boat_index):
    return COIN_UNIT * BOAT_UNLOCK_COST[boat_index]


def boatman_num_cost(level):
    return COIN_UNIT * BOATMAN_NUM_COST[level - 1]


def start_coin():
    return COIN_UNIT * START_COIN


def island_fruit_rate(island, trees, workers):
    """Fruit knocked down per second by `workers` workers on `trees` trees."""
    basket = min(WORKER_BASKET, ISLAND_FRUIT_NUM[island])
    walk = WORKER_ROUTE_LEN / ISLAND_WORKER_SPEED[island]
    trip = walk + basket * ISLAND_PICK_S[island] + PICK_ANIM_S + PUT_ANIM_S
    worker_rate = workers * basket / trip
    tree_rate = trees * ISLAND_FRUIT_NUM[island] / (ISLAND_GROW_S[island] + TREE_IDLE_S)
    return min(worker_rate, tree_rate), basket


def fleet_capacity(open_islands, boats, boatmen, boat_speed, man_speed):
    """Baskets per second the fleet can carry away from one island."""
    route = BOAT_ROUTE_WHARF + BOAT_ROUTE_PER_ISLAND * (open_islands - 1) + BOAT_ROUTE_TAIL
    cycle = route / boat_speed + open_islands * BOAT_STOP_S + BOAT_CD_S
    visits = min(boats / cycle, 1.0 / (BOAT_STOP_S + BOAT_ROUTE_PER_ISLAND / boat_speed))
    active = BOAT_STOP_S - BOATMAN_LAST_PHASE_S
    trip = 2 * BOATMAN_PATH_LEN / man_speed + TAKE_ANIM_S
    trips = min(boatmen * (active / trip + 0.5), active / TAKE_ANIM_S)
    return visits * trips


class State:
    def __init__(self):
        self.t = 0.0
        self.coin = start_coin()
        self.level = 1
        self.exp = 0.0
        self.islands = []          # per open island: [tree, worker, price, stall, star]
        self.boats = 1
        self.boatmen_lv = 1
        self.boat_speed_lv = 1
        self.man_speed_lv = 1

    def rates(self, fleet=True):
        """(coin per second, baskets per second) of the whole world; without `fleet` as if the
        boats carried everything (what the islands could earn)."""
        if not self.islands:
            return 0.0, 0.0
        cap = fleet_capacity(len(self.islands), self.boats, BOATMAN_NUM[self.boatmen_lv - 1],
                             BOAT_BASE_SPEED + boat_speed_add(self.boat_speed_lv),
                             boatman_speed(self.man_speed_lv)) if fleet else float("inf")
        coin = baskets = 0.0
        for i, (tree, worker, price, stall, star) in enumerate(self.islands):
            fruit, basket = island_fruit_rate(i, TREE_COUNT[tree - 1], WORKER_COUNT[worker - 1])
            carried = min(fruit / basket, cap)
            factor = 1 + (stall_value(stall, star) if stall > 0 else 0)
            coin += carried * basket * fruit_price(i, price) * factor
            baskets += carried
        return coin, baskets


# ---------------------------------------------------------------------------------------------
# A greedy player: always buys the upgrade that adds the most coin per second per coin spent,
# takes free breakthroughs and stall resets (one advert each), and unlocks islands in order.
# ---------------------------------------------------------------------------------------------
ADVERT_S = 30                  # seconds an advert-granted step costs the player
OFFLINE_MAX_S = 8 * 3600       # Const.offlineMaxRewardTime
SESSION = (3600, 5 * 3600)     # the "casual" player: plays an hour, is away five, four times a day
TUTORIAL_S = 45                # the tutorial opens island 1 and buys fruit price 2 in this time
UNLOCK_PREFERENCE = 3          # a new island opens further upgrades, so it counts this much more


class Option:
    def __init__(self, name, cost, apply, free=False):
        self.name, self.cost, self.apply, self.free = name, cost, apply, free


def options(s, limits):
    """Every step the player may take now (limits met), with its coin price."""
    out = []
    n = len(s.islands)
    if n < ISLAND_COUNT and s.level >= ISLAND_UNLOCK_LEVEL[n]:
        out.append(Option("unlock island %d" % (n + 1), island_unlock_cost(n),
                          lambda st: st.islands.append([1, 1, 1, 0, 0])))
    for i, isl in enumerate(s.islands):
        tree, worker, price, stall, star = isl

        def bump(idx, i=i):
            def f(st):
                st.islands[i][idx] += 1
            return f

        if tree < len(TREE_COUNT) and limits.ok(s, i, "treeNum", tree + 1):
            out.append(Option("i%d tree %d" % (i + 1, tree + 1), limits.cost(i, "treeNum", tree + 1), bump(0)))
        if worker < len(WORKER_COUNT) and limits.ok(s, i, "workerNum", worker + 1):
            out.append(Option("i%d worker %d" % (i + 1, worker + 1), limits.cost(i, "workerNum", worker + 1),
                              bump(1)))
        if (tree < len(TREE_COUNT) and worker < len(WORKER_COUNT) and limits.ok(s, i, "workerNum", worker + 1)
                and limits.ok(s, i, "treeNum", tree + 1, worker=worker + 1)):
            # Trees and workers complement each other: a player buys the pair when one alone idles.
            def both(st, i=i):
                st.islands[i][0] += 1
                st.islands[i][1] += 1
            out.append(Option("i%d tree %d + worker %d" % (i + 1, tree + 1, worker + 1),
                              limits.cost(i, "treeNum", tree + 1) + limits.cost(i, "workerNum", worker + 1),
                              both))
        # The breakthrough is granted by an advert without looking at the limits.
        free = price < FRUIT_PRICE_LEVELS and is_breakthrough_level(price + 1)
        if price < FRUIT_PRICE_LEVELS and (free or limits.ok(s, i, "fruitPrice", price + 1)):
            out.append(Option("i%d price %d" % (i + 1, price + 1),
                              0 if free else limits.cost(i, "fruitPrice", price + 1), bump(2), free))
        if stall < STALL_LEVELS and limits.ok(s, i, "stall", stall + 1):
            out.append(Option("i%d stall %d*%d" % (i + 1, stall + 1, star),
                              limits.cost(i, "stall", stall + 1) * STALL_RESET_COST_RATE ** star, bump(3)))
        elif stall == STALL_LEVELS and star < STALL_MAX_STAR:
            def reset(st, i=i):
                st.islands[i][3] = 1
                st.islands[i][4] += 1
            out.append(Option("i%d stall reset" % (i + 1), 0, reset, True))
    if s.boats < BOAT_COUNT:
        def add_boat(st):
            st.boats += 1
        out.append(Option("boat %d" % (s.boats + 1), boat_unlock_cost(s.boats), add_boat))
    for prop, attr, top in (("boatSpeed", "boat_speed_lv", BOAT_SPEED_LEVELS),
                            ("boatmanNum", "boatmen_lv", len(BOATMAN_NUM)),
                            ("boatmanSpeed", "man_speed_lv", BOATMAN_SPEED_LEVELS)):
        lv = getattr(s, attr)
        if lv < top and limits.boat_ok(s, prop, lv + 1):
            def up(st, attr=attr):
                setattr(st, attr, getattr(st, attr) + 1)
            out.append(Option("%s %d" % (prop, lv + 1), limits.boat_cost(prop, lv + 1), up))
    return out


def _lookahead_gain(s, opt, limits):
    """For a step that adds nothing by itself (a worker that only meets a limit): the best gain
    of a step it makes possible, with that step's price added."""
    before = {o.name for o in options(s, limits)}
    saved = (s.coin, [list(x) for x in s.islands], s.boats, s.boatmen_lv, s.boat_speed_lv, s.man_speed_lv)
    opt.apply(s)
    best_gain, best_cost = 0.0, 0.0
    for o in options(s, limits):
        if o.name not in before:
            g = _gain(s, o)
            if g > 0 and (best_gain == 0 or g / max(o.cost, 1) > best_gain / max(best_cost, 1)):
                best_gain, best_cost = g, o.cost
    s.coin, s.islands, s.boats, s.boatmen_lv, s.boat_speed_lv, s.man_speed_lv = saved
    return best_gain, best_cost


def _gain(s, opt):
    """Coin per second a step adds. A player also sees the box filling up when the boats are the
    bottleneck, so half of what the step would add with free boats counts too."""
    before, _ = s.rates()
    before_free, _ = s.rates(fleet=False)
    saved = (s.coin, [list(x) for x in s.islands], s.boats, s.boatmen_lv, s.boat_speed_lv, s.man_speed_lv)
    opt.apply(s)
    after, _ = s.rates()
    after_free, _ = s.rates(fleet=False)
    s.coin, s.islands, s.boats, s.boatmen_lv, s.boat_speed_lv, s.man_speed_lv = saved
    return max(after - before, 0.5 * (after_free - before_free))


def simulate(limits, hours=120.0, log=None, offline=None, session=None):
    """Plays the greedy player for `hours` of active play; returns the milestones it met.
    With `offline` (coin per second by level) and `session` (seconds played, seconds away) the
    player comes and goes: each absence pays the offline earnings, and the milestones are then
    calendar times rather than play times."""
    s = State()
    played_in_session = 0.0
    calendar = 0.0
    s.t = TUTORIAL_S
    s.coin -= island_unlock_cost(0)
    s.islands.append([1, 1, 2, 0, 0])           # the tutorial buys fruit price level 2
    s.coin -= limits.cost(0, "fruitPrice", 2)
    milestones = {"first upgrade": TUTORIAL_S, "island 1": 0.0}
    level_times = {1: 0.0}
    level_income = {1: s.rates()[0]}
    end = hours * 3600
    bought = 1
    last_t = s.t
    while s.t < end:
        if session is not None:
            played_in_session += s.t - last_t
            last_t = s.t
            if played_in_session >= session[0]:
                played_in_session = 0.0
                away = session[1]
                s.coin += offline[s.level] * min(away, OFFLINE_MAX_S)
                calendar += away
        coin_rate, box_rate = s.rates()
        opts = options(s, limits)
        free = [o for o in opts if o.free]
        if free:
            free[0].apply(s)
            s.t += ADVERT_S
            bought += 1
            continue
        # The step that pays for itself soonest, counting the wait until it can be afforded.
        best, best_score = None, float("inf")
        for o in opts:
            gain, cost = _gain(s, o), o.cost
            if gain <= 0:
                gain, extra = _lookahead_gain(s, o, limits)
                cost += extra
            if gain <= 0:
                continue
            wait = max(0.0, (cost - s.coin) / coin_rate) if coin_rate > 0 else float("inf")
            payback = cost / gain
            if o.name.startswith("unlock"):
                payback /= UNLOCK_PREFERENCE
            score = wait + payback
            if score < best_score:
                best, best_score = o, score
        need_exp = limits.exp(s.level) - s.exp
        t_level = need_exp / box_rate if box_rate > 0 else float("inf")
        if best is None:
            wait = t_level
        else:
            wait = max(0.0, (best.cost - s.coin) / coin_rate) if coin_rate > 0 else float("inf")
        if t_level <= wait and s.level < USER_LEVELS:
            s.t += t_level
            s.coin += coin_rate * t_level
            s.exp = 0.0
            s.level += 1
            level_times[s.level] = s.t
            level_income[s.level] = coin_rate
            continue
        if best is None or wait == float("inf"):
            break
        if len(s.islands) < ISLAND_COUNT and s.t > 3600:
            milestones["longest wait"] = max(milestones.get("longest wait", 0.0), wait)
        s.t += wait
        s.coin += coin_rate * wait - best.cost
        s.exp += box_rate * wait
        best.apply(s)
        bought += 1
        if best.name.startswith("unlock"):
            milestones[best.name.replace("unlock ", "")] = s.t + calendar
        if log is not None:
            log.append((s.t, best.name, best.cost, coin_rate))
    milestones["upgrades bought"] = bought
    milestones["final level"] = s.level
    milestones["final income"] = s.rates()[0]
    return milestones, level_times, level_income, s
