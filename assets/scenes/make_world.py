#!/usr/bin/env python3
"""Writes the world's scene data: assets/scenes/main.json and assets/templates/world/*.json.

The layout is computed here so that every island, tree road, boat stop and boatman route stays
consistent when one number changes. Run it after editing: python3 assets/scenes/make_world.py
"""
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "templates"))

from nodes import img, node, write_root  # noqa: E402  (the pieces every generator shares)

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TPL = "templates/world"

ISLAND_IDS = [1, 2, 3, 4, 5, 6]
TREES_PER_ISLAND = 10         # the most trees any island's tree level reaches
ISLAND_X = -150               # islands on the left of the channel, their jetty pointing right
ISLAND_BASE_Y = 1000          # world y of the first island's centre (world origin = bottom centre)
ISLAND_STEP = 750
ISLAND_SIZE = (820, 680)      # the ground picture's frame
BOX_LOCAL = (230, -40)        # the box by the jetty
BERTH_LOCAL = (520, 50)       # where a boat stops beside the jetty
RIVER_X = ISLAND_X + BERTH_LOCAL[0]
WHARF_Y = 470               # the boat berths right of the pier, clear of the beach
SHORE_FRONT = (220, 290)      # the strip of the wharf's shore the boat lane crosses
AD_BOX_X = RIVER_X - 60          # the drifting crate's spots, clear of the home screen's right column
AD_BOX_BASE_Y = ISLAND_BASE_Y - ISLAND_STEP / 2
MAX_BOATS = 5                 # Const.maxShipNum: one wharf card per boat slot


def skin_ids():
    # The boat's skin children and the card icons are named after the Skin rows' ids.
    with open(os.path.join(ASSETS, "config", "config.json")) as f:
        return [row["id"] for row in json.load(f)["Skin"]]


SKIN_IDS = skin_ids()
# World height per number of open islands: always room for the next (locked) island above.
WORLD_HEIGHTS = [max(1920, ISLAND_BASE_Y + n * ISLAND_STEP + 440) for n in range(6)]
WORLD_HEIGHTS.append(WORLD_HEIGHTS[-1])

# Tree spots (picture centres) in the island frame, three rows inside the grass.
TREE_SPOTS = [(-110, 175), (10, 175), (130, 175),
              (-210, 75), (-90, 75), (30, 75), (150, 75),
              (-150, -25), (-30, -25), (90, -25)]


def inst(path, name, pos=None, **kw):
    n = {"instance": path, "name": name}
    if "active" in kw:
        n["active"] = kw.pop("active")
    r = {}
    if pos is not None:
        r["pos"] = list(pos)
    r.update(kw)
    if r:
        n["rect"] = r
    return n


def txt(text="", size=28, **kw):
    c = {"type": "Text", "text": text, "fontSize": size}
    c.update(kw)
    return c


# The figures' animators (assets/anim/*.json); off until the engine's Animator is registered.
USE_ANIMATOR = True


def animator(controller):
    return [{"type": "Animator", "controller": controller}] if USE_ANIMATOR else []


def btn():
    return {"type": "Button"}


def marker(face, layer="workerLayer"):
    return {"type": "Pre_PosWorker", "layer": layer, "moveFace": face}


def has_button(n):
    return any(c.get("type") == "Button" for c in n.get("components", []))


def passive(n, under_button=False):
    """What a player sees standing on an island or the wharf (trees, figures, labels, cards) lets
    a tap through to the panel button under it: its pictures are no pointer targets. A picture on
    or inside a button stays one, it is that button's face."""
    under_button = under_button or has_button(n)
    if not under_button:
        for c in n.get("components", []):
            if c.get("type") == "Image":
                c["raycastTarget"] = False
    for child in n.get("children", []):
        passive(child, under_button)
    return n


def passive_parts(root, names):
    for child in root.get("children", []):
        if child.get("name") in names:
            passive(child)
    return root


# The parts of an island and of the wharf over their panel buttons.
ISLAND_DECOR = {"Home", "Stall", "noStall", "stallList", "Pre_Dianyuan", "trees", "heroContent", "btnAuto",
                "HeroSendAni", "workerLayer"}
WHARF_DECOR = {"cards", "board", "Image_src", "heroSendAni"}


def write(rel, root):
    write_root(os.path.join(ASSETS, rel + ".json"), root)


# ---------------------------------------------------------------------------------------------
# Small templates

def tree_node(iid, name="Pre_Tree", pos=None, active=True, prefix=""):
    # node references are relative to the file's root: `prefix` is the tree's path inside it
    refs = {k: prefix + v for k, v in {"fruit": "fruit", "Imgfruit": "Imgfruit", "ImgfruitGrown": "ImgfruitGrown",
                                        "label": "label", "imgprogress": "progress/fill",
                                        "treelight": "treelight"}.items()}
    return node(name, pos, (150, 190), comps=[dict({"type": "Pre_Tree"}, **refs)], children=[
        node("Imgfruit", (0, 0), (150, 190), [img("island/tree/%d/stage_1" % iid)]),
        node("ImgfruitGrown", (0, 0), (150, 190), [img("island/tree/%d/ripe" % iid)], active=False),
        node("fruit", (0, 0), (150, 190), [img("island/tree/%d/fruit" % iid)], active=False),
        # Bar and label ride above the crown: the rows stand close, so anything at a tree's feet
        # would be hidden by the crowns of the row in front. The timer sits on its bar, so a busy
        # island shows one short strip per tree, clear of its neighbours'.
        node("progress", (0, 92), (100, 22), [img("island/tree_bar_bg")], [
            node("fill", (0, 0), (100, 22), [img("island/tree_bar", fillMethod="Horizontal", fillAmount=0)])]),
        node("label", (0, 93), (100, 24), [txt("", 19, outline="#3b2a10")]),
        node("treelight", (0, 5), (190, 200), [img("world/tree_light")], active=False),
    ], active=active)


def tree_template():
    return tree_node(1)


def box_template():
    return node("Pre_Box", size=(120, 100), comps=[
        {"type": "Pre_Box", "emptyBox": "emptyBox", "fullBox": "fullBox", "Stall": "Stall",
         "txtSum": "sumBg/txtSum", "txtBg": "sumBg"}], children=[
        node("Stall", (0, 0), (120, 100), active=False),
        node("emptyBox", (0, 0), (120, 100), [img("island/crate/empty")]),
        node("fullBox", (0, 0), (120, 100), [img("island/crate/full/1")], active=False),
        node("sumBg", (0, 66), (130, 40), [img("island/crate/label_bg")], [
            node("txtSum", (0, 0), (124, 34), [txt("0", 24)])]),
    ])


def worker_template():
    return node("Pre_Worker", size=(80, 110), comps=[
        *animator("anim/worker"),
        {"type": "Pre_Worker", "body": "body", "fullBasket1": "body/fullBasket1", "fullBasket2": "body/fullBasket2",
         "hitPro": "hitPro", "barHit": "hitPro/barHit", "txtHit": "hitPro/txt", "workerlight": "workerlight",
         "phiz": "phiz", "pop_fruit": "pop_fruit", "pop_box": "pop_box", "pop_bed": "pop_bed"}], children=[
        node("body", (0, 0), (80, 110), [img("worker/front_idle")], [
            node("fullBasket1", (-22, -10), (34, 28), [img("worker/basket_fruit/1")], active=False),
            node("fullBasket2", (22, -10), (34, 28), [img("worker/basket_fruit/1")], active=False)]),
        # The basket count sits on its bar, low over the head, under the tree strips behind.
        node("hitPro", (0, 70), (90, 24), children=[
            node("barBg", (0, 0), (80, 18), [img("world/hit_bar_bg")]),
            node("barHit", (0, 0), (80, 18), [img("world/hit_bar", fillMethod="Horizontal", fillAmount=0)]),
            node("txt", (0, 0), (80, 20), [txt("", 16, outline="#3b2a10")])], active=False),
        node("workerlight", (0, 0), (120, 160), [img("world/worker_light")], active=False),
        node("phiz", (30, 80), (50, 50), [img("world/phiz")], active=False),
        node("pop_fruit", (0, 110), (70, 60), [img("world/pop_fruit")], active=False),
        node("pop_box", (0, 110), (70, 60), [img("world/pop_box")], active=False),
        node("pop_bed", (0, 110), (70, 60), [img("world/pop_bed")], active=False),
    ])


def boatman_template():
    return node("Pre_Boatman", size=(70, 100), comps=[
        *animator("anim/boatman"),
        {"type": "Pre_Boatman", "body": "body", "phiz": "phiz", "boxImg1": "body/box1", "boxImg2": "body/box2",
         "boatManbtnAuto": "btnAuto"}], children=[
        node("body", (0, 0), (70, 100), [img("boatman/front_idle")], [
            node("box1", (0, 10), (50, 40), [img("island/box/1")], active=False),
            node("box2", (0, 10), (50, 40), [img("island/box/1")], active=False)]),
        node("phiz", (26, 74), (46, 46), [img("world/phiz")], active=False),
        node("btnAuto", (0, 70), (40, 40), [img("island/auto_ring", fillMethod="Radial360", fillAmount=1)], active=False),
    ])


def boat_template():
    skins = [node("skin_%d" % k, (0, 0), (170, 320), [img("boat/skin/%d" % k)], active=(k == SKIN_IDS[0]))
             for k in SKIN_IDS]
    boxes = []
    for i, iid in enumerate(ISLAND_IDS):
        # the open deck: 100x120 round (0, -45)
        pics = [node("box_%d" % k, (-30 + 30 * (k % 3), -75 + 30 * (k // 3)), (48, 42),
                     [img("island/box/%d" % iid)], active=False) for k in range(6)]
        boxes.append(node("island_%d" % iid, children=pics))
    return node("Pre_Boat", size=(170, 320), comps=[
        img("boat/skin/%d" % SKIN_IDS[0], color=[1, 1, 1, 0]), btn(),
        {"type": "Pre_Boat", "bar": "bar", "imgBar": "bar/fill", "txtTm": "bar/txtTm", "imgalarm": "bar/imgalarm",
         "naozhong": "bar/naozhong", "aniMove": "aniMove", "aniRun": "aniRun", "skinList": "boadRoot/skins",
         "islandBoxList": "boadRoot/boxes", "boatManLayer": "boatManLayer", "boatManUpLayer": "boatManUpLayer",
         "boatAniPos": "boatAniPos", "boadRoot": "boadRoot"}], children=[
        node("aniMove", (0, -40), (220, 520), [img("boat/wake_move_1")], active=False),
        node("aniRun", (0, -90), (240, 720), [img("boat/wake_run_1")], active=False),
        node("boadRoot", (0, 0), (170, 320), children=[
            node("skins", children=skins), node("boxes", children=boxes)]),
        node("boatManLayer", (0, 0), (170, 320), [{"type": "Com_SortLayer"}]),
        node("boatManUpLayer", (0, 0), (170, 320)),
        node("boatAniPos", (0, 0), (10, 10)),
        node("bar", (0, 190), (170, 50), children=[
            node("bg", (0, 0), (150, 22), [img("boat/stop_bar_bg")]),
            node("fill", (0, 0), (150, 22), [img("boat/stop_bar", fillMethod="Horizontal", fillAmount=1)]),
            node("txtTm", (0, 28), (100, 30), [txt("", 24, outline="#1d3550")]),
            node("imgalarm", (-100, 0), (44, 44), [img("common/clock")]),
            node("naozhong", (-100, 0), (44, 44), [img("common/clock_ring")], active=False)], active=False),
    ])


def footprint_template():
    return node("Pre_Footprint", size=(20, 12), comps=[img("world/footprint")])


def anitxt_template(name, size=30, color="#fff7c2", lift=0):
    # `lift` starts the text above the box's own total, so the amounts rising never cover it.
    return node(name, size=(220, 44), comps=[{"type": name, "txt": "txt"}],
                children=[node("txt", (0, lift), (220, 44), [txt("", size, color=color, outline="#5a3a12")])])


def effect_template(name, sprite, size=(160, 160)):
    return node(name, size=size, comps=[img(sprite)])


def pop_dialog_template():
    return node("Pre_AniPopDialog", size=(260, 90), children=[
        node("bg", (0, 0), (260, 90), [img("world/tip_bubble")], [node("txt", (0, 0), (240, 80), [txt("", 22)])])])


def heropq_template():
    return node("Pre_heropq", size=(90, 90), comps=[
        {"type": "Pre_heropq", "icon": "icon", "arrowUp": "arrowUp", "arrowDown": "arrowDown", "corner": "corner",
         "num": "num"}], children=[
        node("bg", (0, 0), (90, 90), [img("world/buff_popup")]),
        node("icon", (0, 0), (60, 60), [img("res/box")]),
        node("arrowUp", (28, -20), (26, 30), [img("common/arrow_up")], active=False),
        node("arrowDown", (28, -20), (26, 30), [img("common/arrow_down")], active=False),
        node("corner", (28, 28), (30, 30), [img("common/corner_mark")], active=False),
        node("num", (0, -50), (120, 30), [txt("", 22)])])


def lang(field):
    return {"type": "LanguageText", "field": field}


INK = "#6b4532"  # the art's outline brown: dark text on the light panel


def offline_template():
    # The shade is a plain colour (no picture to scale up); texts are dark on the light panel.
    return node("Pre_Offline", size=(1080, 1920), comps=[
        {"type": "Pre_Offline", "root": "root", "txtTime": "root/txtTime", "txtMaxTm": "root/txtMaxTm",
         "txtCoin": "root/txtCoin", "txtDoubleCoin": "root/btnDouble/txt", "btnGet": "root/btnGet",
         "btnClose": "root/btnClose", "btnBg": "shade", "btnDouble": "root/btnDouble"}], children=[
        node("shade", (0, 0), (1080, 1920), [img("", color=[0, 0, 0, 0.6]), btn()]),
        node("root", (0, 0), (760, 620), [img("ui/panel_bg")], [
            node("title", (0, 245), (600, 60), [txt("", 40, color=INK), lang("OfflinePanel_title")]),
            node("tip", (0, 170), (660, 44), [txt("", 26, color=INK), lang("OfflinePanel_tip")]),
            node("txtTime", (0, 110), (600, 50), [txt("", 36, color=INK)]),
            node("txtMaxTm", (0, 60), (640, 40), [txt("", 24, color=INK)]),
            node("coinIcon", (-130, -35), (80, 80), [img("propIcon/1")]),
            node("txtCoin", (40, -35), (300, 64), [txt("", 48, color="#ffcc33", outline=INK)]),
            node("btnGet", (-170, -200), (240, 88), [img("res/islandCoin"), btn()], [
                node("txt", (0, 0), (220, 70), [txt("", 32, outline=INK), lang("btn_get")])]),
            node("btnDouble", (170, -200), (240, 88), [img("res/islandVideo"), btn()], [
                node("video", (-80, 0), (44, 44), [img("common/video")]),
                node("txt", (20, 0), (170, 70), [txt("", 30, outline="#2d6a1f")])]),
            node("btnClose", (345, 275), (70, 70), [img("ui/btn_close"), btn()])])])


def fruit_effect_template(name, iid, controller):
    # A pooled effect: the fruit child moves, the root stays where the game puts it.
    return node(name, size=(40, 40), comps=animator(controller), children=[
        node("fruit", (0, 0), (40, 40), [img("island/fruitIcon/%d" % iid)])])


def hero_ani_template(icon):
    # Centred in the hero slot (120x120); the frames are 100x130.
    return node("hero_%d" % icon, size=(100, 130), comps=[img("hero/idle/%d/1" % icon), *animator("anim/hero_%d" % icon)])


def herobuff_txt_template():
    return node("Pre_AniTxt_HeroBuff", size=(220, 50), comps=[{"type": "Pre_AniTxt_HeroBuff", "txt": "txt", "icon": "icon"}],
                children=[node("icon", (-60, 0), (40, 40), [img("propIcon/1")]),
                          node("txt", (30, 0), (150, 40), [txt("", 28)])])


def wharf_card(i):
    p = "cards/card_%d/" % i
    refs = {"icon": "icon", "styleMoving": "styleMoving", "styleResting": "styleResting",
            "styleWattting": "styleWattting", "styleLock": "styleLock", "styleLock_ComPropNum": "styleLock/txtPrice",
            "imgCdBar": "styleResting/cdBar", "Pre_matousg": "light"}
    # Two rows over the sea wall, left of the pier, clear of the shed on the beach.
    return node("card_%d" % i, (-440 + (i % 3) * 190, 180 - (i // 3) * 160), (180, 150), [
        img("wharf/card"), dict({"type": "ComWharfBoatStateItem"}, **{k: p + v for k, v in refs.items()})], [
        node("icon", (0, 15), (110, 110), [img("boatSkinIcon/wharfPanelIcon/%d" % SKIN_IDS[0])]),
        node("styleMoving", (50, 45), (56, 56), [img("wharf/state_moving")], active=False),
        node("styleResting", (0, -52), (140, 56), children=[
            node("icon", (50, 95), (56, 56), [img("wharf/state_resting")]),
            node("cdBg", (0, 0), (140, 18), [img("wharf/cd_bar_bg")]),
            node("cdBar", (-70, 0), (140, 18), [img("wharf/cd_bar")], pivot=[0, 0.5])], active=False),
        node("styleWattting", (50, 45), (56, 56), [img("wharf/state_waiting")], active=False),
        node("styleLock", (0, 0), (180, 150), [img("wharf/card", color=[0.6, 0.6, 0.6, 1])], [
            node("lock", (0, 15), (64, 64), [img("common/lock")]),
            node("coin", (-40, -45), (36, 36), [img("common/coin")]),
            node("txtPrice", (20, -45), (110, 32), [txt("", 24)])], active=False),
        node("light", (0, 0), (200, 170), [img("world/sparkle")], active=False),
    ])


def wharf_template():
    return node("Pre_Wharf", size=(1080, 560), comps=[
        {"type": "Pre_Wharf", "heroContent": "heroContent", "Image_src": "Image_src", "txtFreeNum": "board/txtFreeNum",
         "cardGroup": "cards", "heroSendAni": "heroSendAni", "btnPanel": "btnPanel"}], children=[
        node("ground", (0, 0), (1080, 560), [img("wharf/wharf")]),
        node("btnPanel", (-250, 40), (560, 420), [img("wharf/wharf", color=[1, 1, 1, 0]), btn()]),
        node("cards", (0, 0), (1080, 560), children=[wharf_card(i) for i in range(MAX_BOATS)]),
        node("board", (-250, 330), (150, 48), [img("world/float_bg")], [
            node("boat", (-50, 0), (40, 40), [img("boatSkinIcon/wharfPanelIcon/%d" % SKIN_IDS[0])]),
            node("txtFreeNum", (20, 0), (90, 40), [txt("0", 28)])]),
        node("Image_src", (85, 200), (110, 110), [img("island/hero_slot")]),
        node("heroContent", (85, 200), (120, 120), [btn()], [
            node("slot", (0, 0), (120, 120), [img("island/hero_slot", color=[1, 1, 1, 0])])]),
        node("heroSendAni", (85, 300), (10, 10)),
    ])


# ---------------------------------------------------------------------------------------------
# Islands

def tree_road(k, spot):
    tx, ty = spot
    fx = ty - 75  # the tree's feet
    leave_right = tx < BOX_LOCAL[0] - 60
    return node("road_%d" % (k + 1), (0, 0), ISLAND_SIZE, children=[
        node("in_hit", (tx, fx - 10), (10, 10), children=[
            node("h1", (-48, 0), (10, 10), [marker("Right")]),
            node("h2", (48, 0), (10, 10), [marker("Left")]),
            node("h3", (0, -26), (10, 10), [marker("Back")])]),
        node("out", (tx + (30 if leave_right else -30), fx - 48), (10, 10), [marker("Right" if leave_right else "Left")]),
    ])


def island_template(index, iid):
    trees = [tree_node(iid, "tree_%d" % (k + 1), TREE_SPOTS[k], active=False, prefix="trees/tree_%d/" % (k + 1))
             for k in range(TREES_PER_ISLAND)]
    roads = [tree_road(k, TREE_SPOTS[k]) for k in range(TREES_PER_ISLAND)]
    bx, by = BOX_LOCAL
    stall_stars = [node("star_%d" % st, (0, 0), (190, 170), [img("island/stall/buliding/%d/%d" % (iid, st))],
                        active=False) for st in range(4)]
    return node("island_%d" % iid, (ISLAND_X, ISLAND_BASE_Y + index * ISLAND_STEP), ISLAND_SIZE, comps=[
        img("island/ground/%d" % iid),
        {"type": "Pre_Island", "id": iid, "Pre_Lock": "Pre_Lock", "Home": "Home", "Box": "Box",
         "Stall": "Stall", "noStall": "noStall", "stallList": "stallList", "Pre_Dianyuan": "Pre_Dianyuan",
         "HeroSendAni": "HeroSendAni", "btn_dispatchWorker": "btn_dispatchWorker",
         "btn_dispatchWorkerInner": "btn_dispatchWorker/btn", "btnAuto": "btnAuto", "btnBoard": "btnBoard",
         "txtBoard": "btnBoard/txt", "redDot": "btnBoard/redDot", "tip": "btnBoard/tip", "btnPanel": "btnPanel",
         "RoadPre": "RoadPre", "RoadLast": "RoadLast", "trees": "trees", "roads": "roads",
         "workerLayer": "workerLayer"}], children=[
        node("bg", (0, 0), ISLAND_SIZE),
        node("btnPanel", (0, 50), (600, 370), [img("island/ground/%d" % iid, color=[1, 1, 1, 0]), btn()]),
        node("Home", (-250, 175), (180, 160), [img("island/home/%d" % iid)]),
        node("Stall", (200, 165), (190, 170), active=False),
        node("noStall", (200, 165), (190, 170), [img("island/stall/lot")], active=False),
        node("stallList", (200, 165), (190, 170), children=stall_stars, active=False),
        node("Pre_Dianyuan", (200, 130), (80, 110), [img("island/stall/keeper")], active=False),
        node("trees", (0, 0), ISLAND_SIZE, children=trees),
        # after the trees: the box stands in front of them, and so do its label and the amounts
        # that float up from it
        inst(TPL + "/Pre_Box", "Box", (bx, by)),
        node("roads", (0, 0), ISLAND_SIZE, children=roads, active=False),
        node("RoadPre", (0, 0), ISLAND_SIZE, children=[
            node("pre_door", (-230, 110), (10, 10), [marker("Back")])], active=False),
        node("RoadLast", (0, 0), ISLAND_SIZE, children=[
            node("to_box", (bx - 80, by - 30), (10, 10), [marker("Right")]),
            node("box_put", (bx - 62, by - 8), (10, 10), [marker("Left")]),
            node("rest", (-200, -110), (10, 10), [marker("Left")]),
            node("rest_end", (-230, 100), (10, 10), [marker("Back")])], active=False),
        node("workerLayer", (0, 0), ISLAND_SIZE, [{"type": "Com_SortLayer"}]),
        # Left of the tree rows, over the hut: clear of the top row's timers.
        node("heroContent", (-235, 290), (120, 120), children=[
            node("heroBtn", (0, 0), (120, 120), [img("island/hero_slot", color=[1, 1, 1, 0]), btn()]),
            node("slot", (0, 0), (120, 120), [img("island/hero_slot", color=[1, 1, 1, 0])]),
            node("Image", (0, 0), (110, 110), [img("island/hero_slot")]),
            node("tempHero", (0, -74), (130, 40), [img("world/float_bg")], [
                node("tempHeroTm", (0, 0), (130, 40), children=[node("txtTm", (0, 0), (120, 34), [txt("", 22)])])],
                 active=False)], active=False),
        node("HeroSendAni", (-235, 385), (10, 10)),
        node("btn_dispatchWorker", (-20, -180), (120, 120), [img("island/dispatch_btn"), btn()], [
            node("btn", (0, 0), (110, 110), [btn()])], active=False),
        node("btnAuto", (-290, 40), (70, 70), [img("island/auto_ring", fillMethod="Radial360", fillAmount=0)]),
        node("btnBoard", (-320, -60), (110, 120), [img("island/board"), btn()], [
            node("txt", (0, 10), (90, 40), [txt("x0", 26, color=INK)]),
            node("redDot", (40, 48), (28, 28), [img("world/red_dot")], active=False),
            node("tip", (120, 120), (260, 110), [img("world/tip_bubble")], [
                node("txt", (0, 5), (240, 90), [txt("", 20, color=INK), lang("Island_lounge_tip")])],
                 active=False)], active=False),
        node("Pre_Lock", (0, 0), ISLAND_SIZE, children=[
            node("cover", (0, 0), ISLAND_SIZE, [img("island/lock/cover")]),
            node("cloud", (-170, 90), (420, 230), [img("island/lock/cloud_1")]),
            node("cloud", (170, -60), (420, 230), [img("island/lock/cloud_2")], scale=[-1, 1]),
            node("cloud", (0, 210), (420, 230), [img("island/lock/cloud_3")]),
            node("unlockRoot", (0, 20), (400, 220), children=[
                node("btn_unlockIsland", (0, 50), (240, 88), [img("res/islandCoin"), btn()], [
                    node("coin", (-80, 0), (48, 48), [img("common/coin")]),
                    node("txt", (20, 0), (160, 60), [txt("", 28)])]),
                node("btn_unlockIslandAd", (0, -50), (240, 88), [img("res/islandVideo"), btn()], [
                    node("video", (-80, 0), (44, 44), [img("common/video")]),
                    node("txt", (20, 0), (160, 60), [txt("", 28)])])]),
            node("levelLimit", (0, 20), (420, 80), [img("world/float_bg")], [
                node("txtLevelLimit", (0, 0), (400, 70), [txt("", 28)])], active=False)]),
    ])


# ---------------------------------------------------------------------------------------------
# Boat road and boatman routes (world frame: origin at the world's bottom centre)

def stop_y(index):
    return ISLAND_BASE_Y + index * ISLAND_STEP + BERTH_LOCAL[1]


def berths():
    # on the open deck, 100x120 round (0, -45)
    return [node("b%d" % k, (-30 + (k - 1) % 3 * 30, -75 + (k - 1) // 3 * 50), (10, 10)) for k in range(1, 7)]


def boat_road():
    pts = [node("start", (RIVER_X, -200), (10, 10)),
           node("wharf_stop", (RIVER_X, WHARF_Y), (10, 10), children=berths())]
    prev = WHARF_Y
    for i in range(len(ISLAND_IDS)):
        y = stop_y(i)
        mid = (prev + y) / 2
        sway = 40 if i % 2 == 0 else -40
        # a gentle S through the channel; heading = -(rotation about z)
        pts.append(node("bend_%d" % (i + 1), (RIVER_X + sway, mid), (10, 10), rot=-sway / 8))
        pts.append(node("island_%d_stop" % ISLAND_IDS[i], (RIVER_X, y), (10, 10), children=berths()))
        prev = y
    pts.append(node("end", (RIVER_X, WORLD_HEIGHTS[-1] + 600), (10, 10)))
    return node("BoatRoad", (0, 0), (1080, 10), children=pts, pivot=[0.5, 0], anchorMin=[0.5, 0], anchorMax=[0.5, 0])


def boatman_routes():
    # World frame; the boat stands at (RIVER_X, stop y). Boat deck -> jetty -> box and back.
    groups = []
    for i, iid in enumerate(ISLAND_IDS):
        cy = ISLAND_BASE_Y + i * ISLAND_STEP
        jetty = (ISLAND_X + 330, cy + 52)
        # in front of the box, back to the viewer: the box's fruit-sum label above it stays readable
        take = (ISLAND_X + BOX_LOCAL[0] + 2, cy + BOX_LOCAL[1] - 22)
        route = [("board", (RIVER_X - 20, stop_y(i) - 20), "MoveLeft"),
                 ("jetty", jetty, "MoveLeft"),
                 ("take", take, "TakeBack"),
                 ("carry", (jetty[0], jetty[1] - 10), "MoveRight_Box"),
                 # on the open deck (100x120 round the boat's (0, -45)), not on the gunwale
                 ("deck_put", (RIVER_X - 40, stop_y(i) - 40), "MoveRight_Box"),
                 ("end", (RIVER_X + 25, stop_y(i) - 50), "IdleBack")]
        groups.append(node("island_%d" % iid, children=[
            node(n, p, (10, 10), [{"type": "Pre_PosBoatman", "action": a}]) for n, p, a in route]))
    return node("IslandBoatmanPos", (0, 0), (1080, 10), children=groups,
                pivot=[0.5, 0], anchorMin=[0.5, 0], anchorMax=[0.5, 0])


def focus_targets():
    near, cancel = [], []
    for iid in range(7):
        y = WHARF_Y if iid == 0 else ISLAND_BASE_Y + (iid - 1) * ISLAND_STEP
        x = -150 if iid == 0 else -ISLAND_X
        zoom = 1.25
        # content pivot at the canvas centre: bring world y to 250 above it, zoomed
        near.append([x * zoom, 250 - (y - 960) * zoom, zoom])
        cancel.append([0, -max(0, y - 700), 1])
    return near, cancel


def main_scene():
    near, cancel = focus_targets()
    world_children = [
        node("sea", (0, 0), (1080, 10), children=[
            node("tile_%d" % k, (0, 960 + 1920 * k), (1080, 1920), [img("world/sea_tile")]) for k in range(4)],
             pivot=[0.5, 0], anchorMin=[0.5, 0], anchorMax=[0.5, 0]),
        inst(TPL + "/Pre_Wharf", "wharf", (0, 280)),
    ]
    world_children += [inst(TPL + "/Pre_Island_%d" % iid, "island_%d" % iid) for iid in ISLAND_IDS]
    world_children += [
        boat_road(),
        boatman_routes(),
        node("BoatLayer", (0, 0), (1080, 10), [{"type": "Com_SortLayer", "sortInterval": 0.3}],
             pivot=[0.5, 0], anchorMin=[0.5, 0], anchorMax=[0.5, 0]),
        # Where the random-box offer's crate may float: in the boat lane, halfway between islands.
        node("adBoxLayer", (0, 0), (1080, 10), children=[
            node("spot_%d" % k, (AD_BOX_X, AD_BOX_BASE_Y + k * ISLAND_STEP), (10, 10)) for k in range(7)],
             pivot=[0.5, 0], anchorMin=[0.5, 0], anchorMax=[0.5, 0]),
        # The shore where the boats come in and leave, drawn over them: they pass behind the sand
        # and the boardwalk instead of over them. The same pixels as the wharf's own picture.
        node("shoreFront", (RIVER_X, SHORE_FRONT[1] / 2), SHORE_FRONT,
             [img("wharf/shore_front", raycastTarget=False)], pivot=[0.5, 0.5], anchorMin=[0.5, 0], anchorMax=[0.5, 0]),
    ]
    world = node("world", (0, -960), (1080, WORLD_HEIGHTS[0]), children=world_children,
                 pivot=[0.5, 0], anchorMin=[0.5, 0], anchorMax=[0.5, 0])
    res = {"type": "Pre_Res", "btnGrey": "res/btnGrey", "clock": "res/clock", "worker": "res/worker", "box": "res/box",
           "grayBtn": "res/grayBtn", "islandCoin": "res/islandCoin", "islandVideo": "res/islandVideo",
           "manHitNumIcon": "res/manHitNumIcon"}
    world_path = "Scroll/content/world"
    objs = {"type": "SceneGameObjs", "BoatRoad": world_path + "/BoatRoad", "BoatLayer": world_path + "/BoatLayer",
            "Canvas": "", "Scroll": "Scroll", "Boats": "Boats", "Scroll_FocusView": "Scroll", "world": world_path,
            "IslandBoatmanPos": world_path + "/IslandBoatmanPos", "PanelLayer": "PanelLayer",
            "Pre_Wharf_src": world_path + "/wharf", "adBoxLayer": world_path + "/adBoxLayer",
            "islandList": [world_path + "/island_%d" % iid for iid in ISLAND_IDS]}
    templates = {"type": "ObjectTemplates"}
    for name in ["Pre_Boat", "Pre_Worker", "Pre_Boatman", "Pre_AniTxt_WorkerPut", "Pre_AniTxt_BoatmanPut",
                 "Pre_AniTxt_HeroBuff", "Pre_Footprint", "Pre_Offline", "Pre_AniPopDialog", "Pre_heropq",
                 "Pre_bootup", "Pre_AniStallChange", "Pre_AniBoatChange"]:
        templates[name] = TPL + "/" + name
    return node("Canvas", (0, 0), (1080, 1920), comps=[objs, templates, res, {"type": "SceneSetting",
                                                              "unlockIslandNum2SceneHeight": WORLD_HEIGHTS},
                                                         {"type": "SceneGameIndex"}],
                children=[
        node("Scroll", (0, 0), (1080, 1920), [
            {"type": "RectClip"},
            {"type": "ScrollRect", "content": "Scroll/content/world", "viewport": "Scroll"},
            {"type": "FocusView", "content": "Scroll/content", "world": "Scroll/content/world",
             "islandPosList": near, "islandPosList_cancle": cancel}], [
            node("content", (0, 0), (1080, 1920), children=[world])]),
        node("Boats", (0, 0), (10, 10), active=False),
        node("PanelLayer", (0, 0), (1080, 1920)),
    ])


def main():
    write(TPL + "/Pre_Tree", passive(tree_template()))
    write(TPL + "/Pre_Box", passive(box_template()))
    write(TPL + "/Pre_Worker", passive(worker_template()))
    write(TPL + "/Pre_Boatman", passive(boatman_template()))
    write(TPL + "/Pre_Boat", boat_template())
    write(TPL + "/Pre_Wharf", passive_parts(wharf_template(), WHARF_DECOR))
    write(TPL + "/Pre_Footprint", passive(footprint_template()))
    write(TPL + "/Pre_AniTxt_WorkerPut", passive(anitxt_template("Pre_AniTxt_WorkerPut", lift=44)))
    write(TPL + "/Pre_AniTxt_BoatmanPut", passive(anitxt_template("Pre_AniTxt_BoatmanPut")))
    write(TPL + "/Pre_AniTxt_HeroBuff", passive(herobuff_txt_template()))
    write(TPL + "/Pre_AniPopDialog", passive(pop_dialog_template()))
    write(TPL + "/Pre_heropq", passive(heropq_template()))
    write(TPL + "/Pre_Offline", offline_template())
    write(TPL + "/Pre_bootup", passive(effect_template("Pre_bootup", "boat/levelup")))
    write(TPL + "/Pre_AniStallChange", passive(effect_template("Pre_AniStallChange", "world/puff")))
    write(TPL + "/Pre_AniBoatChange", passive(effect_template("Pre_AniBoatChange", "world/puff", (220, 320))))
    for i, iid in enumerate(ISLAND_IDS):
        write(TPL + "/Pre_Island_%d" % iid, passive_parts(island_template(i, iid), ISLAND_DECOR))
        # the paths the resource loader composes for an island's fruit effects
        write("hero/ani/AniIsland/falling/%d" % iid, passive(fruit_effect_template("Pre_guozi%d" % iid, iid, "anim/fruit_fall")))
        write("hero/ani/AniIsland/takeoff/%d" % iid, passive(fruit_effect_template("Pre_guozitf%d" % iid, iid, "anim/fruit_put")))
    for icon in range(1, 11):
        write("hero/ani/%d" % icon, passive(hero_ani_template(icon)))
    write("scenes/main", main_scene())


if __name__ == "__main__":
    main()
