"""Every picture of the game: resource path, draw size (design pixels), drawer, what it shows.

A drawer is "module.function"; it is called as function(w, h, **args) and returns the SVG body
(a list of element strings), or a (body, defs) pair when it needs gradients.
"""

import buffs
import panels
import setting
from palette import BOATS, ISLANDS

ISLAND_IDS = sorted(ISLANDS)
SKIN_IDS = sorted(BOATS)
STARS = (0, 1, 2, 3)
HERO_IDS = range(1, 11)


class Pic:
    def __init__(self, path, w, h, drawer, desc, section, **args):
        self.path, self.w, self.h = path, w, h
        self.drawer, self.desc, self.section, self.args = drawer, desc, section, args


def build():
    pics = []

    def add(section, path, w, h, drawer, desc, **args):
        pics.append(Pic(path, w, h, drawer, desc, section, **args))

    # --- Placeholder ---------------------------------------------------------------------------
    add("Placeholder", "miss", 64, 64, "icons.miss",
        "magenta placeholder shown for any missing picture")

    # --- Common icons (texts of the world) -------------------------------------------------------
    s = "Common icons"
    add(s, "common/coin", 64, 64, "icons.coin", "gold coin")
    add(s, "common/diamond", 64, 64, "icons.diamond", "blue diamond")
    add(s, "common/exp", 64, 64, "icons.exp", "experience star (purple)")
    add(s, "common/lock", 64, 64, "icons.lock", "padlock")
    add(s, "common/arrow_up", 48, 48, "icons.arrow", "green up arrow (buff raises a value)", up=True)
    add(s, "common/arrow_down", 48, 48, "icons.arrow", "green down arrow (buff shortens a time)",
        up=False)
    add(s, "common/clock", 64, 64, "icons.clock", "alarm clock")
    add(s, "common/clock_ring", 64, 64, "icons.clock", "alarm clock ringing (stop almost over)",
        ringing=True)
    add(s, "common/corner_mark", 48, 48, "icons.corner_mark", "corner mark of a buff pop-up")
    add(s, "common/video", 48, 48, "icons.video", "advert (video) mark")
    add(s, "propIcon/1", 96, 96, "icons.coin", "prop icon: coin (prop id 1)")
    add(s, "propIcon/2", 96, 96, "icons.diamond", "prop icon: diamonds (prop id 2)")

    # --- Shared sprite holder Pre_Res -----------------------------------------------------------
    s = "Shared sprites (Pre_Res)"
    add(s, "res/islandCoin", 240, 88, "ui.button", "unlock button, affordable with coin (yellow)",
        color="gold")
    add(s, "res/islandVideo", 240, 88, "ui.button", "unlock button, affordable via advert (green)",
        color="green")
    add(s, "res/grayBtn", 240, 88, "ui.button", "unlock button, not affordable (grey)", color="grey")
    add(s, "res/btnGrey", 240, 88, "ui.button", "generic disabled button (grey)", color="grey")
    add(s, "res/clock", 64, 64, "icons.clock", "buff icon: growth time")
    add(s, "res/worker", 64, 64, "icons.worker_head", "buff icon: worker")
    add(s, "res/box", 64, 64, "icons.gift_box", "buff icon: interval award box")
    add(s, "res/manHitNumIcon", 64, 64, "icons.hit_pole", "buff icon: fruit per trip")

    # --- Sea, sky and decoration ---------------------------------------------------------------
    s = "Sea and sky"
    add(s, "world/sea_tile", 1080, 1920, "world.sea_tile",
        "sea backdrop; top and bottom edges match, repeat it vertically")
    add(s, "world/sky", 1080, 720, "world.sky",
        "sky with sun and clouds; bottom edge is the horizon, meets the sea colour")
    add(s, "world/cloud", 280, 130, "world.cloud", "decorative cloud")
    add(s, "world/wave", 120, 40, "world.wave", "small wave glint on the sea")
    add(s, "world/rock", 140, 90, "world.rock", "rock in the sea")

    # --- Wharf ---------------------------------------------------------------------------------
    s = "Wharf"
    add(s, "wharf/shore_front", 220, 290, "world.shore_front",
        "the shore strip the boat lane crosses, drawn over the boats")
    add(s, "wharf/wharf", 1080, 560, "world.wharf",
        "the wharf at the bottom of the world: shore, boardwalk, pier pointing up, boat shed")
    add(s, "wharf/card", 180, 150, "ui.card", "boat state card background")
    add(s, "wharf/cd_bar_bg", 140, 18, "ui.bar_bg", "cooldown bar frame of a card")
    add(s, "wharf/cd_bar", 140, 18, "ui.bar_fill", "cooldown bar fill (scale x 0..1)", color="blue")
    add(s, "wharf/state_moving", 56, 56, "icons.state_moving", "card state: sailing")
    add(s, "wharf/state_resting", 56, 56, "icons.state_resting", "card state: resting (cooldown)")
    add(s, "wharf/state_waiting", 56, 56, "icons.state_waiting", "card state: waiting (anchor)")

    # --- Islands -------------------------------------------------------------------------------
    for i in ISLAND_IDS:
        s = f"Island {i} ({ISLANDS[i]['name']})"
        add(s, f"island/ground/{i}", 820, 680, "island.ground", "island ground (see layout)", iid=i)
        add(s, f"island/home/{i}", 180, 160, "island.home", "workers' hut (rest area)", iid=i)
        add(s, f"island/icon/{i}", 160, 160, "island.icon", "island icon for panels", iid=i)
        add(s, f"island/fruitIcon/{i}", 64, 64, "fruit.icon", "fruit icon", iid=i)
        add(s, f"island/fruitBubble/{i}", 96, 96, "fruit.bubble", "fruit in a speech bubble", iid=i)
        add(s, f"island/box/{i}", 64, 56, "island.carry_box",
            "small fruit box a boatman carries; also the deck load of a boat", iid=i)
        add(s, f"island/crate/full/{i}", 120, 100, "island.crate", "island box, full", iid=i,
            full=True)
        for stage in (0, 1, 2):
            what = ("bare (just picked)", "blossoming", "small green fruit")[stage]
            add(s, f"island/tree/{i}/stage_{stage}", 150, 190, "island.tree",
                f"tree growth stage {stage}: {what}", iid=i, stage=stage)
        add(s, f"island/tree/{i}/ripe", 150, 190, "island.tree", "tree ripe with its fruit", iid=i,
            stage=3)
        add(s, f"island/tree/{i}/fruit", 150, 190, "island.tree_fruit",
            "the ripe fruit alone, same frame as the tree (for the tree's `fruit` element)", iid=i)
        add(s, f"island/tree/{i}/fruit_growing", 150, 190, "island.tree_fruit",
            "small green fruit alone, same frame as the tree (for `Imgfruit`)", iid=i, stage=2)
        add(s, f"worker/basket_fruit/{i}", 44, 26, "fruit.heap", "fruit heap in a worker's basket",
            iid=i)
        add(s, f"island/stall/none/{i}", 140, 140, "island.stall_icon",
            "stall panel icon: no stall yet", iid=i, star=-1)
        for star in STARS:
            add(s, f"island/stall/icon/{i}/{star}", 140, 140, "island.stall_icon",
                f"stall panel icon, {star} stars", iid=i, star=star)
            add(s, f"island/stall/buliding/{i}/{star}", 190, 170, "island.stall",
                f"stall on the island, {star} stars", iid=i, star=star)

    s = "Island parts shared by all islands"
    add(s, "island/crate/empty", 120, 100, "island.crate", "island box, empty", iid=1, full=False)
    add(s, "island/crate/label_bg", 130, 40, "ui.pill", "background of the box's fruit-sum text",
        color="dark")
    add(s, "island/stall/lot", 190, 170, "island.stall_lot", "empty stall plot (`noStall`)")
    add(s, "island/stall/keeper", 80, 110, "people.keeper", "stall keeper (`Pre_Dianyuan`)")
    add(s, "island/lock/cover", 820, 680, "island.lock_cover", "fog over a locked island")
    for k in (1, 2, 3):
        add(s, f"island/lock/cloud_{k}", 420, 230, "world.big_cloud",
            "lock cloud (children named \"cloud\" slide away on unlock)", variant=k)
    add(s, "island/board", 110, 120, "island.board", "notice board button")
    add(s, "island/dispatch_btn", 120, 120, "island.dispatch_btn", "dispatch-worker button")
    add(s, "island/auto_ring", 120, 120, "island.auto_ring", "fill ring over `btnAuto` (radial fill)")
    add(s, "island/hero_slot", 120, 120, "island.hero_slot", "hero slot placeholder (`Image`)")
    add(s, "island/tree_bar_bg", 110, 20, "ui.bar_bg", "tree growth bar frame")
    add(s, "island/tree_bar", 110, 20, "ui.bar_fill", "tree growth bar fill (horizontal fill)",
        color="green")

    # --- Workers -------------------------------------------------------------------------------
    s = "Workers (frame 80x110, feet at x 40, y 104 from the top left)"
    for face in ("front", "back"):
        add(s, f"worker/{face}_idle", 80, 110, "people.worker", f"{face}: standing", face=face,
            pose="idle", frame=0)
        for f in (1, 2, 3, 4):
            add(s, f"worker/{face}_walk_{f}", 80, 110, "people.worker", f"{face}: walk frame {f}",
                face=face, pose="walk", frame=f)
        for f in (1, 2, 3):
            add(s, f"worker/{face}_hit_{f}", 80, 110, "people.worker",
                f"{face}: hit frame {f} (pole up, swing, strike)", face=face, pose="hit", frame=f)
            add(s, f"worker/{face}_pick_{f}", 80, 110, "people.worker",
                f"{face}: pick/put frame {f} (bend down and up)", face=face, pose="pick", frame=f)
    s = "Worker extras"
    add(s, "world/footprint", 24, 30, "world.footprint", "footprint (faded out by the game)")
    add(s, "world/worker_light", 140, 140, "world.glow", "light of a newborn worker", color="gold")
    add(s, "world/phiz", 60, 60, "world.phiz", "emote bubble: \"nothing left\" sweat drop")
    add(s, "world/pop_fruit", 90, 80, "world.pop_bubble", "tutorial bubble: go to the fruit",
        icon="fruit")
    add(s, "world/pop_box", 90, 80, "world.pop_bubble", "tutorial bubble: to the box", icon="box")
    add(s, "world/pop_bed", 90, 80, "world.pop_bubble", "tutorial bubble: rest", icon="bed")
    add(s, "world/hit_bar_bg", 80, 14, "ui.bar_bg", "worker hit progress frame")
    add(s, "world/hit_bar", 80, 14, "ui.bar_fill", "worker hit progress fill", color="orange")

    # --- Boatmen -------------------------------------------------------------------------------
    s = "Boatmen (frame 80x110, feet at x 40, y 104)"
    add(s, "boatman/front_idle", 80, 110, "people.boatman", "front: standing", face="front",
        pose="idle", frame=0)
    for f in (1, 2):
        add(s, f"boatman/idle_back_{f}", 80, 110, "people.boatman", f"Idle_Back frame {f}",
            face="back", pose="idle", frame=f)
    for face in ("front", "back"):
        for f in (1, 2, 3, 4):
            add(s, f"boatman/{face}_walk_{f}", 80, 110, "people.boatman", f"{face}: walk {f}",
                face=face, pose="walk", frame=f)
            add(s, f"boatman/{face}_run_{f}", 80, 110, "people.boatman", f"{face}: run {f}",
                face=face, pose="run", frame=f)
            add(s, f"boatman/{face}_carry_{f}", 80, 110, "people.boatman",
                f"{face}: walk carrying (arms up; box picture on top, see layout) {f}",
                face=face, pose="carry", frame=f)
    for f in (1, 2, 3):
        add(s, f"boatman/take_{f}", 80, 110, "people.boatman", f"Take frame {f} (back, lift box)",
            face="back", pose="take", frame=f)

    # --- Boats ---------------------------------------------------------------------------------
    s = "Boats (top view, bow up; rotate the whole boat by its heading)"
    for k in SKIN_IDS:
        add(s, f"boat/skin/{k}", 170, 320, "boats.boat", f"boat skin {k}: {BOATS[k]['name']}",
            skin=k)
        add(s, f"boatSkinIcon/{k}", 160, 160, "boats.icon", f"skin icon {k}", skin=k, frame=True)
        add(s, f"boatSkinIcon/wharfPanelIcon/{k}", 120, 120, "boats.icon",
            f"wharf card boat icon {k}", skin=k, frame=False)
    for f in (1, 2, 3):
        add(s, f"boat/wake_move_{f}", 220, 520, "boats.wake",
            f"normal wake frame {f}; centre it on the boat, behind the hull", run=False, frame=f)
        add(s, f"boat/wake_run_{f}", 240, 720, "boats.wake",
            f"power-speed wake frame {f}; centre it on the boat, behind the hull", run=True,
            frame=f)
    add(s, "boat/stop_bar_bg", 150, 22, "ui.bar_bg", "stop bar frame")
    add(s, "boat/stop_bar", 150, 22, "ui.bar_fill", "stop bar fill (tinted green/red by the game)",
        color="white")
    add(s, "boat/levelup", 220, 220, "world.glow", "boat level-up glow", color="green")

    # --- Heroes (by `heroIcon`) and the props the world's rewards show -------------------------
    s = "Heroes (by heroIcon 1..10; quality colours: High gold, Normal purple, Low blue)"
    for k in HERO_IDS:
        add(s, f"hero/full/{k}", 240, 300, "people.hero_full", f"hero {k}, full figure (panels)",
            hero=k)
        add(s, f"hero/head/{k}", 128, 128, "people.hero_head", f"hero {k}, head on a quality badge",
            hero=k)
        add(s, f"hero/head_icon/{k}", 96, 96, "people.hero_head", f"hero {k}, head alone", hero=k,
            badge=False)
        for f in (1, 2):
            add(s, f"hero/idle/{k}/{f}", 100, 130, "people.hero_idle",
                f"hero {k} standing in a hero slot, frame {f} (feet at 50, 126)", hero=k, frame=f)
    s = "Prop icons (propIcon/<prop id>)"
    add(s, "propIcon/3", 96, 96, "icons.activity", "prop 3: daily activity points")
    for k in HERO_IDS:
        add(s, f"propIcon/{10 + k}", 96, 96, "people.hero_fragment",
            f"prop {10 + k}: fragment of hero {k}", hero=k)
    for k in SKIN_IDS:
        add(s, f"propIcon/{k}", 96, 96, "boats.icon", f"prop {k}: boat skin {k}", skin=k,
            frame=True)
    for k in HERO_IDS:
        add(s, f"propIcon/{1000 + k}", 96, 96, "people.hero_card", f"prop {1000 + k}: hero {k}",
            hero=k)

    # --- Floating texts and effects ------------------------------------------------------------
    s = "Floating texts, pop-ups and effects"
    add(s, "world/float_bg", 160, 48, "ui.pill", "floating-text background", color="dark")
    add(s, "world/tip_bubble", 260, 110, "world.speech", "tip bubble (board tip, pop dialog)")
    add(s, "world/buff_popup", 110, 110, "world.buff_popup", "hero buff pop-up backing (`Pre_heropq`)")
    add(s, "world/red_dot", 28, 28, "icons.red_dot", "red notice dot")
    add(s, "world/puff", 220, 220, "world.puff", "smoke puff (stall change effect)")
    add(s, "world/sparkle", 60, 60, "world.sparkle", "sparkle (highlights, star gained)")
    add(s, "world/tree_light", 190, 200, "world.glow", "light over a tree (`treelight`)", color="gold")
    add(s, "world/channel", 300, 1920, "world.channel",
        "deeper water of the boat lane; plain vertically, so it may be stretched or repeated")

    for entry in buffs.entries():
        add("Buff icons (buffIcon/<buffId>, by the buff's type)", *entry[:5], **entry[5])

    for entry in panels.entries():
        add("Island, fleet and hero panels", *entry[:5], **entry[5])

    for entry in setting.entries():
        add("Settings panel and statistics", *entry[:5], **entry[5])

    s = "Plain pieces"
    add(s, "common/white", 16, 16, "ui.white", "plain white square: tint it (shades, hit areas)")
    add(s, "ui/panel_bg", 760, 620, "ui.panel", "panel background (offline earnings and the like)")
    add(s, "ui/btn_close", 70, 70, "ui.close", "close button")
    s = "Home screen and panels"
    add(s, "home/btn_round", 128, 128, "home_ui.round_button", "back of a main home button")
    add(s, "home/btn_round_gold", 150, 150, "home_ui.round_button", "back of the boat-power button",
        color="gold")
    add(s, "home/icon_setting", 72, 72, "home_ui.gear", "settings (gear)")
    add(s, "home/icon_shop", 72, 72, "home_ui.shop", "shop (a little stall)")
    add(s, "home/icon_task", 72, 72, "home_ui.task", "tasks (a scroll with a tick)")
    add(s, "home/icon_sign", 72, 72, "home_ui.calendar", "sign-in (calendar with a star)")
    add(s, "home/icon_review", 72, 72, "home_ui.island_map", "island overview (a map)")
    add(s, "home/icon_yang", 72, 72, "home_ui.cards", "mini-game (two fruit cards)")
    add(s, "home/icon_boatpow", 96, 96, "home_ui.boat_power", "boat power (a boat and a bolt)")
    add(s, "home/icon_speedup", 48, 48, "home_ui.lightning", "power full: hold to speed up")
    add(s, "home/counter_pill", 280, 64, "home_ui.counter_pill", "background of a coin or diamond counter")
    add(s, "home/plus", 40, 40, "home_ui.plus_badge", "green plus on a counter (get more)")
    add(s, "home/exp_bar_bg", 300, 40, "home_ui.bar_bg", "experience bar frame")
    add(s, "home/exp_bar", 300, 40, "home_ui.bar_fill", "experience bar fill (horizontal fill)")
    add(s, "home/pow_bar_bg", 150, 26, "home_ui.bar_bg", "boat-power bar frame")
    add(s, "home/pow_bar", 150, 26, "home_ui.bar_fill", "boat-power bar fill (tinted by its step)",
        color="white")
    add(s, "home/tap_ring", 120, 120, "home_ui.tap_ring", "ring where the screen was touched")
    add(s, "home/speed_lines", 190, 190, "home_ui.speed_lines", "wind streaks round the held power button")
    add(s, "home/bottom_bar", 1080, 200, "home_ui.bottom_bar", "wooden bar under the main buttons")
    add(s, "home/top_shade", 1080, 130, "home_ui.top_shade", "soft shade behind the counters")
    add(s, "ui/btn_green", 240, 88, "ui.button", "green button (level up, get)", color="green")
    add(s, "ui/btn_gold", 240, 88, "ui.button", "gold button (pay)", color="gold")
    add(s, "ui/btn_blue", 240, 88, "ui.button", "blue button (diamonds)", color="blue")
    add(s, "ui/btn_grey", 240, 88, "ui.button", "grey button (not possible now)", color="grey")
    add(s, "ui/tip_bg", 300, 64, "home_ui.tip_bg", "background of a floating tip")
    add(s, "ui/red_dot", 36, 36, "icons.red_dot", "red notice dot on a button")
    add(s, "ui/star_on", 48, 48, "home_ui.star_slot", "star reached")
    add(s, "ui/star_off", 48, 48, "home_ui.star_slot", "star not yet reached", filled=False)
    add(s, "ui/toggle_on", 110, 56, "home_ui.toggle", "toggle on", on=True)
    add(s, "ui/toggle_off", 110, 56, "home_ui.toggle", "toggle off", on=False)
    add(s, "ui/tab_on", 220, 80, "home_ui.tab", "panel tab, selected", active=True)
    add(s, "ui/tab_off", 220, 80, "home_ui.tab", "panel tab, not selected", active=False)
    add(s, "ui/bar_bg", 400, 36, "home_ui.bar_bg", "progress bar frame")
    add(s, "ui/bar_fill", 400, 36, "home_ui.bar_fill", "progress bar fill", color="exp")
    add(s, "effect/coin_piece", 56, 56, "home_ui.burst_piece", "a coin of the coin burst", kind="coin")
    add(s, "effect/diamond_piece", 56, 56, "home_ui.burst_piece", "a diamond of the diamond burst",
        kind="diamond")
    add(s, "effect/glow_gold", 360, 360, "home_ui.glow", "golden rays behind a burst", color="gold")
    add(s, "effect/glow_blue", 360, 360, "home_ui.glow", "blue rays behind a burst", color="blue")

    s = "Task panel"
    add(s, "ui/task/box_closed", 100, 100, "task.gift_box", "activity gift box, not reached yet")
    add(s, "ui/task/box_open", 100, 100, "task.gift_box_open", "activity gift box, already opened")
    add(s, "ui/task/box_light", 160, 160, "task.light", "rays behind a gift box that can be opened")
    add(s, "ui/task/row", 880, 150, "task.row_card", "the card behind one task row")

    s = "Tutorial"
    add(s, "ui/guide/face", 200, 200, "guide.face", "the farmer who speaks the tutorial")
    add(s, "ui/guide/dialog", 640, 240, "guide.dialog", "the tutorial's speech board (stretched to its row)")
    add(s, "ui/guide/hand", 110, 140, "guide.hand", "pointing hand, fingertip at the top centre")
    return pics
