#!/usr/bin/env python3
"""Writes the island, overview, fleet, skin and hero panel templates: assets/templates/ui/<name>.json.

Layout in the 1080x1920 design space, y up, positions relative to the parent's centre. Texts that
the game fills are left empty here; fixed labels carry their language key in `_key` and are set by
the panels. Run it after editing: python3 assets/templates/ui/make_panels.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from nodes import img, node, write_root  # noqa: E402,F401  (the pieces every generator shares)

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = "templates/ui"

DIM = "#00000066"
BROWN = "#6b4532"
DARK = "#3d3d3d"
WHITE_OUTLINE = "#6b4532"


def txt(text="", size=32, color=BROWN, align="center", **kw):
    c = {"type": "Text", "text": text, "fontSize": size, "color": color, "align": align}
    c.update(kw)
    return c


def btn():
    return {"type": "Button", "transition": "scale"}


def label(name, pos, width, size=32, color=BROWN, align="center", height=None, **kw):
    return node(name, pos, (width, height or int(size * 1.5)), [txt("", size, color, align, **kw)])


def white_label(name, pos, width, size=32, align="center"):
    return label(name, pos, width, size, "#ffffff", align, outline=WHITE_OUTLINE)


def lang_keys(n):
    """A text with `_key` gets its language text from ComLangText, in whichever language is on."""
    comps = n.get("components", [])
    for c in list(comps):
        key = c.pop("_key", None)
        if key:
            comps.append({"type": "ComLangText", "key": key})
    for child in n.get("children", []):
        lang_keys(child)


NOT_REFS = {"type", "itemTemplate"}
# The node references of the engine's and the panel framework's components.
REF_WIDGETS = {"ScrollRect": ("content", "viewport"), "BtnCoinDiamond": ("coinIcon", "diamondIcon", "txt"),
               "BtnProp": ("icon", "txt"), "BtnGetWay": ("label",), "ComPropNum": ("icon", "txt")}


def root_relative(n, path=""):
    """Node references are relative to the file's root: a row's component nested in a panel has
    its references prefixed with the row's path."""
    for c in n.get("components", []):
        if path and (c["type"].startswith("Pre_") or c["type"] in REF_WIDGETS):
            for k, v in list(c.items()):
                if c["type"] in REF_WIDGETS and k not in REF_WIDGETS[c["type"]]:
                    continue
                if k not in NOT_REFS and isinstance(v, str):
                    c[k] = f"{path}/{v}" if v else path
    for child in n.get("children", []):
        root_relative(child, f"{path}/{child['name']}" if path else child["name"])


def write(name, root):
    lang_keys(root)
    root_relative(root)
    write_root(os.path.join(ASSETS, OUT, name + ".json"), root)


# --- shared pieces --------------------------------------------------------------------------------

def backdrop():
    """The dimmed full-screen background; a tap on it closes the panel."""
    return node("bg", (0, 0), (1080, 1920), [img("", color=DIM), {"type": "Button", "transition": "none"}])


def cost_button(name, pos, colour="green", size=(240, 96), active=True, caption_key=None):
    """A price on a button: coin or diamond icon and "x<amount>" (or a fixed caption)."""
    w, h = size
    icon = int(h * 0.55)
    children = [
        node("coin", (-w / 2 + 20 + icon / 2, 4), (icon, icon), [img("common/coin")]),
        node("diamond", (-w / 2 + 20 + icon / 2, 4), (icon, icon), [img("common/diamond")], active=False),
        white_label("num", (icon / 2 + 6, 4), w - icon - 44, int(h * 0.36), align="center"),
    ]
    if caption_key:
        children.append(node("caption", (0, 4), (w - 30, h * 0.5), [
            txt("", int(h * 0.34), "#ffffff", "center", outline=WHITE_OUTLINE)], active=False))
    price = {"type": "BtnCoinDiamond", "coinIcon": "coin", "diamondIcon": "diamond", "txt": "num"}
    return node(name, pos, size, [img(f"ui/panels/btn_{colour}"), btn(), price], children, active=active)


def prop_button(name, pos, colour="gold", size=(240, 96), active=True):
    """An unlock or buy price: the icon of the prop it costs and "x<amount>"."""
    w, h = size
    icon = int(h * 0.55)
    return node(name, pos, size, [img(f"ui/panels/btn_{colour}"), btn(),
                                  {"type": "BtnProp", "icon": "icon", "txt": "num"}], [
        node("icon", (-w / 2 + 20 + icon / 2, 4), (icon, icon), [img("common/coin")]),
        white_label("num", (icon / 2 + 6, 4), w - icon - 44, int(h * 0.36), align="center"),
    ], active=active)


def way_button(name, pos, size=(220, 90), active=True):
    w, h = size
    return node(name, pos, size, [img("ui/panels/btn_blue"), btn(), {"type": "BtnGetWay", "label": "label"}], [
        node("label", (0, 4), (w - 30, h * 0.55), [txt("", int(h * 0.36), "#ffffff", "center",
                                                          outline=WHITE_OUTLINE)])], active=active)


def text_button(name, pos, key, colour="green", size=(240, 96), active=True, sprite=None):
    w, h = size
    return node(name, pos, size, [img(sprite or f"ui/panels/btn_{colour}"), btn()], [
        node("label", (0, 4), (w - 30, h * 0.55), [txt("", int(h * 0.36), "#ffffff", "center",
                                                          outline=WHITE_OUTLINE, _key=key)])], active=active)


def max_mark(name, pos, size=(200, 76), active=False):
    return node(name, pos, size, [img("ui/panels/max_mark")], [
        node("label", (0, 3), (size[0] - 40, size[1] * 0.6), [txt("", int(size[1] * 0.42), "#ffffff", "center",
                                                                    outline=WHITE_OUTLINE, _key="btn_max")])],
        active=active)


def bar(name, pos, size=(420, 30)):
    return node(name, pos, size, [img("ui/panels/bar_bg")], [
        node("fill", (0, 0), size, [img("ui/panels/bar_fill", fillMethod="Horizontal", fillAmount=0)])])


def stars(name, pos, count=3, step=64):
    kids = []
    for i in range(count):
        x = (i - (count - 1) / 2) * step
        kids.append(node(f"star_{i + 1}", (x, 0), (56, 56), [img("ui/panels/star_off")], [
            node("on", (0, 0), (56, 56), [img("ui/panels/star_on")], active=False)]))
    return node(name, pos, (count * step, 60), comps=[{"type": "ComStars"}], children=kids)


def title(pos, width=520):
    return node("title", pos, (width, 110), [img("ui/panels/title")], [
        white_label("txtTitle", (0, 4), width - 120, 44)])


def close_button(pos):
    return node("btnClose", pos, (80, 80), [img("ui/btn_close"), btn()])


def bottom_sheet_body(children):
    """The sheet stands on the bottom edge (the open animation moves its anchored position up from
    -2000); its content is laid out round the sheet's centre."""
    return node("root", size=(1080, 1260), comps=[img("ui/panels/sheet")], anchorMin=[0.5, 0], anchorMax=[0.5, 0],
                pivot=[0.5, 0], anchoredPos=[0, 0], children=[node("sheet", (0, 630), (1080, 1260), children=children)])


def in_sheet(comp):
    for k, v in comp.items():
        if isinstance(v, str) and v.startswith("root/"):
            comp[k] = "root/sheet/" + v[len("root/"):]
    return comp


def panel_root(name, comp, body, bottom_sheet):
    if bottom_sheet:
        comp["ani"] = "bottom"
        in_sheet(comp)
    return node(name, (0, 0), (1080, 1920), [comp], [backdrop(), body])


# --- island panel ---------------------------------------------------------------------------------

def island_row(name, pos, icon_size=(100, 100)):
    return node(name, pos, (1000, 190), [img("ui/panels/card"), {
        "type": "Pre_IslandLvItem", "icon": "icon", "txtLabel": "txtLabel", "txtValue": "txtValue",
        "bar": "bar/fill", "maxMark": "maxMark", "btnLevelUp": "btnLevelUp", "btnReset": "btnReset"}], [
        node("icon", (-410, 0), icon_size, [img("miss", preserveAspect=True)]),
        label("txtLabel", (-110, 48), 440, 34, align="left"),
        label("txtValue", (-110, 2), 440, 30, color="#8a5a36", align="left"),
        bar("bar", (-110, -50)),
        cost_button("btnLevelUp", (360, 0)),
        text_button("btnReset", (360, 0), "btn_reset", "purple", active=False),
        max_mark("maxMark", (360, 0)),
    ])


def hero_card(pos, width=1000, placeholder_key="IslandLvPanel_unassigend"):
    return node("heroPart", pos, (width, 190), [img("ui/panels/card", ), btn()], [
        node("heroEmpty", (-width / 2 + 100, 0), (150, 150), [img("ui/panels/hero_empty")]),
        node("heroPlaced", (-width / 2 + 100, 0), (150, 150), [img("ui/panels/hero_frame")], [
            node("head", (0, 2), (110, 110), [img("miss")]),
            node("lvUp", (55, 55), (48, 48), [img("common/arrow_up")], active=False),
        ], active=False),
        label("txtHeroTitle", (60, 32), width - 360, 32, align="left"),
        label("txtHeroState", (60, -28), width - 360, 28, color="#8a5a36", align="left", _key=placeholder_key),
    ])


def island_panel():
    body = bottom_sheet_body([
        title((0, 560)),
        close_button((470, 570)),
        node("btnLeft", (-365, 560), (90, 110), [img("ui/panels/arrow_left"), btn()]),
        node("btnRight", (365, 560), (90, 110), [img("ui/panels/arrow_right"), btn()]),
        node("stall", (0, 320), (1000, 300), [img("ui/panels/card_big")], [
            node("stallIcon", (-390, 35), (150, 150), [img("miss", preserveAspect=True)]),
            stars("stars", (-390, -90)),
            label("txtStallLabel", (-40, 90), 520, 36, align="left"),
            label("txtStallValue", (-40, 30), 520, 30, color="#8a5a36", align="left"),
            bar("stallBar", (-70, -30)),
            prop_button("btnStallUnlock", (360, -20)),
            cost_button("btnStallLevelUp", (360, -20)),
            text_button("btnStallReset", (360, -20), "btn_reset", "purple", active=False),
            max_mark("stallMax", (360, -20)),
        ]),
        island_row("fruitPrice", (0, 90)),
        island_row("workerNum", (0, -110)),
        island_row("treeNum", (0, -310), (90, 114)),
        hero_card((0, -505)),
    ])
    comp = {"type": "Pre_IslandLevelUp", "bg": "bg", "root": "root", "txtTitle": "root/title/txtTitle",
            "btnClose": "root/btnClose", "btnLeft": "root/btnLeft", "btnRight": "root/btnRight",
            "stallIcon": "root/stall/stallIcon", "stars": "root/stall/stars",
            "txtStallLabel": "root/stall/txtStallLabel", "txtStallValue": "root/stall/txtStallValue",
            "stallBar": "root/stall/stallBar/fill", "btnStallUnlock": "root/stall/btnStallUnlock",
            "btnStallLevelUp": "root/stall/btnStallLevelUp", "btnStallReset": "root/stall/btnStallReset",
            "stallMax": "root/stall/stallMax", "fruitPrice": "root/fruitPrice", "workerNum": "root/workerNum",
            "treeNum": "root/treeNum", "heroPart": "root/heroPart"}
    write("Pre_IslandLevelUp", panel_root("Pre_IslandLevelUp", comp, body, True))


# --- island overview ------------------------------------------------------------------------------

def addition_item(name, pos):
    return node(name, pos, (440, 160), [img("ui/panels/mini_card"), {
        "type": "Pre_IslandReviewAdditionItem", "bgOpen": "bgOpen", "txtLabel": "txtLabel",
        "txtValue": "txtValue", "btnUnlock": "btnUnlock", "btnLevelUp": "btnLevelUp", "btnReset": "btnReset",
        "btnBreach": "btnBreach", "maxMark": "maxMark"}], [
        node("bgOpen", (0, 0), (440, 160), [img("ui/panels/mini_card_open")], active=False),
        label("txtLabel", (0, 45), 400, 30),
        label("txtValue", (-100, -30), 190, 26, color="#8a5a36"),
        prop_button("btnUnlock", (100, -30), "gold", (200, 80), active=False),
        cost_button("btnLevelUp", (100, -30), "green", (200, 80), active=False),
        text_button("btnReset", (100, -30), "btn_reset", "purple", (200, 80), active=False),
        text_button("btnBreach", (100, -30), "btn_Breach", "purple", (200, 80), active=False),
        max_mark("maxMark", (100, -30), (180, 68)),
    ])


def top(pos):
    """Rows are anchored at their top edge: positions below are measured from it."""
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPos": list(pos)}


def review_item():
    children = [
        node("bgSmall", size=(940, 240), comps=[img("ui/panels/row_small")], **top((0, -122))),
        node("bgLarge", size=(940, 590), comps=[img("ui/panels/row_large")], active=False, **top((0, -297))),
        node("bgLocked", size=(940, 240), comps=[img("ui/panels/row_locked")], active=False, **top((0, -122))),
        node("icon", size=(170, 170), comps=[img("miss", preserveAspect=True)], **top((-360, -112))),
        node("txtName", size=(420, 54), comps=[txt("", 38, "#BE5E58", "left")], **top((-50, -62))),
        node("txtDesc", size=(600, 40), comps=[txt("", 24, "#BE5E58", "left")], **top((20, -196))),
        node("heroPart", size=(130, 130), comps=[btn()], children=[
            node("heroEmpty", (0, 0), (120, 120), [img("ui/panels/hero_empty")]),
            node("heroFull", (0, 0), (104, 130), [img("miss", preserveAspect=True)], active=False)],
            **top((215, -105))),
        node("btnGo", size=(170, 80), comps=[img("ui/panels/btn_small_green"), btn()], children=[
            node("label", (0, 4), (140, 44), [txt("", 32, "#ffffff", "center", outline=WHITE_OUTLINE,
                                                   _key="btn_go")])], **top((370, -95))),
        node("btnUnlock", size=(220, 88), comps=[img("ui/panels/btn_gold"), btn(),
                                                 {"type": "BtnProp", "icon": "icon", "txt": "num"}], children=[
            node("icon", (-70, 4), (48, 48), [img("common/coin")]),
            node("num", (22, 4), (130, 44), [txt("", 32, "#ffffff", "center", outline=WHITE_OUTLINE)])],
             active=False, **top((350, -105))),
        node("txtLimitLv", size=(250, 44), comps=[txt("", 28, DARK, "center")], active=False,
             **top((340, -105))),
        node("btnExpand", size=(70, 70), comps=[img("ui/panels/expand"), btn()], **top((420, -196))),
        node("btnCollapse", size=(70, 70), comps=[img("ui/panels/collapse"), btn()], active=False,
             **top((420, -196))),
        node("redDot", size=(34, 34), comps=[img("world/red_dot")], active=False, **top((455, -18))),
        node("props", size=(900, 340), active=False, children=[
            addition_item("stall", (-225, 85)),
            addition_item("fruitPrice", (225, 85)),
            addition_item("workerNum", (-225, -85)),
            addition_item("treeNum", (225, -85)),
        ], **top((0, -420))),
    ]
    comp = {"type": "Pre_IslandReviewItem", "bgSmall": "bgSmall", "bgLarge": "bgLarge", "bgLocked": "bgLocked",
            "icon": "icon", "txtName": "txtName", "txtDesc": "txtDesc", "heroPart": "heroPart",
            "heroEmpty": "heroPart/heroEmpty", "heroFull": "heroPart/heroFull", "btnGo": "btnGo",
            "btnUnlock": "btnUnlock", "txtLimitLv": "txtLimitLv", "btnExpand": "btnExpand",
            "btnCollapse": "btnCollapse", "redDot": "redDot", "props": "props", "stall": "props/stall",
            "fruitPrice": "props/fruitPrice", "workerNum": "props/workerNum", "treeNum": "props/treeNum"}
    return node("Pre_IslandReviewItem", size=(940, 250), comps=[comp], children=children,
                anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPos=[0, 0])


def scroll_list(name, pos, size, item):
    """A clipped vertical list; its rows are made from `item`'s own template file by the panel."""
    w, h = size
    write(item["name"], item)
    return node(name, pos, size, [{"type": "RectClip"}, img("common/white", color="#ffffff00"),
                                  {"type": "ScrollRect", "content": "content", "viewport": "",
                                   "movement": "clamped", "normalizedPosition": 1}], [
        node("content", size=(w, h), anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPos=[0, 0],
             )])


def frame_panel(name, comp, children, frame="ui/panels/frame", size=(1000, 1640)):
    body = node("root", (0, 0), size, [img(frame)], children)
    return node(name, (0, 0), (1080, 1920), [comp], [backdrop(), body])


def island_review():
    root = frame_panel("Pre_IslandReview", {
        "type": "Pre_IslandReview", "bg": "bg", "root": "root", "txtTitle": "root/title/txtTitle",
        "btnClose": "root/btnClose", "scroll": "root/list", "content": "root/list/content",
        "itemTemplate": "templates/ui/Pre_IslandReviewItem"}, [
        title((0, 790)),
        close_button((455, 790)),
        scroll_list("list", (0, -40), (940, 1500), review_item()),
    ])
    write("Pre_IslandReview", root)


# --- fleet panel ----------------------------------------------------------------------------------

def boat_slot(i):
    x = (i - 2) * 196
    return node(f"slot_{i + 1}", (x, 0), (180, 220), [img("ui/panels/boat_slot"), {
        "type": "Pre_boatStateItem", "icon": "icon", "restMask": "restMask", "markMoving": "markMoving",
        "markWaiting": "markWaiting", "markResting": "markResting", "btnBuy": "btnBuy", "coinMark": "coinMark",
        "lock": "lock"}], [
        node("icon", (0, 25), (130, 130), [img("miss", preserveAspect=True)]),
        node("restMask", (0, 25), (130, 130), [img("ui/panels/mask", fillMethod="Radial360", fillOrigin=2,
                                                   fillAmount=0)], active=False),
        node("coinMark", (0, 25), (80, 80), [img("propIcon/1")], active=False),
        node("lock", (0, 25), (80, 80), [img("common/lock")], active=False),
        state_mark("markMoving", "wharf/state_moving", "BoatPanel_InTransit"),
        state_mark("markWaiting", "wharf/state_waiting", "BoatPanel_Wattting"),
        state_mark("markResting", "wharf/state_resting", "BoatPanel_Resting"),
        prop_button("btnBuy", (0, -70), "gold", (168, 68), active=False),
    ])


def state_mark(name, sprite, key):
    return node(name, (0, -72), (170, 50), children=[
        node("icon", (-58, 0), (40, 40), [img(sprite)]),
        node("label", (22, 0), (116, 40), [txt("", 24, BROWN, "center", _key=key)])], active=False)


def boat_row(name, pos, icon, label_key):
    return node(name, pos, (1000, 190), [img("ui/panels/card"), {
        "type": "Pre_boatLvItem", "txtValue": "txtValue", "bar": "bar/fill", "maxMark": "maxMark",
        "btnLevelUp": "btnLevelUp"}], [
        node("icon", (-410, 0), (100, 100), [img(icon, preserveAspect=True)]),
        label("txtLabel", (-110, 48), 440, 34, align="left", _key=label_key),
        label("txtValue", (-110, 2), 440, 30, color="#8a5a36", align="left"),
        bar("bar", (-110, -50)),
        cost_button("btnLevelUp", (360, 0)),
        max_mark("maxMark", (360, 0)),
    ])


def first_buff_of(kind):
    with open(os.path.join(ASSETS, "config", "config.json"), encoding="utf-8") as f:
        for row in json.load(f)["Buff"]:
            if row["type"] == kind:
                return f"buffIcon/{row['buffId']}"
    return "miss"


def boat_panel():
    body = bottom_sheet_body([
        title((0, 560)),
        close_button((470, 570)),
        node("btnLeft", (-365, 560), (90, 110), [img("ui/panels/arrow_left"), btn()]),
        node("btnRight", (365, 560), (90, 110), [img("ui/panels/arrow_right"), btn()]),
        node("slots", (0, 300), (1000, 230), children=[boat_slot(i) for i in range(5)]),
        boat_row("boatSpeed", (0, 80), first_buff_of("boatSpeed"), "BoatPanel_label_boatMoveSpeed"),
        boat_row("boatmanNum", (0, -120), first_buff_of("boatmanNum"), "BoatPanel_label_boatmanNum"),
        boat_row("boatmanSpeed", (0, -320), first_buff_of("boatmanSpeed"), "BoatPanel_labe_boatmanSpeed"),
        node("bottom", (0, -515), (1000, 190), children=[
            hero_card((-130, 0), 740, "MasterPanel_label_noMaster"),
            text_button("btnSkin", (380, 0), "BoatPanel_btn_skin", "blue", (220, 96)),
        ]),
    ])
    comp = {"type": "Pre_BoatLevelUp", "bg": "bg", "root": "root", "txtTitle": "root/title/txtTitle",
            "btnClose": "root/btnClose", "btnLeft": "root/btnLeft", "btnRight": "root/btnRight",
            "slots": "root/slots", "boatSpeed": "root/boatSpeed", "boatmanNum": "root/boatmanNum",
            "boatmanSpeed": "root/boatmanSpeed", "heroPart": "root/bottom/heroPart",
            "btnSkin": "root/bottom/btnSkin"}
    write("Pre_BoatLevelUp", panel_root("Pre_BoatLevelUp", comp, body, True))


def skin_item():
    return node("Pre_boatSkinItem", size=(940, 230), comps=[{
        "type": "Pre_boatSkinItem", "bgUsed": "bgUsed", "icon": "icon", "txtName": "txtName", "txtBuff1": "txtBuff1",
        "txtBuff2": "txtBuff2", "btnBuy": "btnBuy", "btnGetWay": "btnGetWay", "btnUse": "btnUse",
        "inUse": "inUse"}], anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPos=[0, 0], children=[
        node("bg", (0, -115), (940, 220), [img("ui/panels/skin_row")]),
        node("bgUsed", (0, -115), (940, 220), [img("ui/panels/skin_row_used")], active=False),
        node("icon", (-360, -115), (160, 160), [img("miss", preserveAspect=True)]),
        label("txtName", (-40, -60), 430, 34, align="left"),
        label("txtBuff1", (-40, -115), 430, 24, color="#8a5a36", align="left"),
        label("txtBuff2", (-40, -160), 430, 24, color="#8a5a36", align="left"),
        prop_button("btnBuy", (330, -115), "gold", (220, 90), active=False),
        way_button("btnGetWay", (330, -115), active=False),
        text_button("btnUse", (330, -115), "btn_use", "green", (200, 84), active=False),
        node("inUse", (330, -115), (150, 60), [img("ui/panels/in_use")], [
            node("label", (0, 3), (130, 40), [txt("", 26, "#ffffff", "center", outline=WHITE_OUTLINE,
                                                   _key="Skin_using")])], active=False),
    ])


def boat_skin():
    root = frame_panel("Pre_BoatSkin", {
        "type": "Pre_BoatSkin", "bg": "bg", "root": "root", "txtTitle": "root/title/txtTitle",
        "btnClose": "root/btnClose", "content": "root/list/content",
        "itemTemplate": "templates/ui/Pre_boatSkinItem"}, [
        title((0, 790)),
        close_button((455, 790)),
        scroll_list("list", (0, -40), (940, 1500), skin_item()),
    ])
    write("Pre_BoatSkin", root)


# --- hero panels ----------------------------------------------------------------------------------

def hero_item(name="Pre_heroSendPanelItem", top_slot=False):
    h = 220 if top_slot else 200
    kids = [
        node("bg", (0, -h / 2), (940, h), [img("ui/panels/hero_row_top" if top_slot else "ui/panels/hero_row")]),
        node("head", (-375, -h / 2), (140, 140), [img("ui/panels/hero_frame"), btn()], [
            node("face", (0, 2), (104, 104), [img("miss")]),
            node("lvUp", (52, 48), (44, 44), [img("common/arrow_up")], active=False)]),
        label("txtName", (-60, -h / 2 + 62), 380, 32, align="left"),
        label("txtLevel", (-60, -h / 2 + 22), 380, 26, color="#8a5a36", align="left"),
        label("txtPlace", (-60, -h / 2 + 62), 380, 24, color="#BE5E58", align="right"),
        node("buff1", (-60, -h / 2 - 22), (380, 40), children=[
            node("icon", (-170, 0), (40, 40), [img("miss")]),
            node("txt", (25, 0), (340, 36), [txt("", 24, "#8a5a36", "left")])]),
        node("buff2", (-60, -h / 2 - 64), (380, 40), children=[
            node("icon", (-170, 0), (40, 40), [img("miss")]),
            node("txt", (25, 0), (340, 36), [txt("", 24, "#8a5a36", "left")])]),
        text_button("btnSend", (340, -h / 2 + 35), "MasterPanel_btn_assign", "green", (200, 80), active=False),
        text_button("btnRecall", (340, -h / 2), "MasterPanel_btn_unassign", "blue", (200, 80), active=False),
        text_button("btnSell", (340, -h / 2 - 50), "btn_sell", "red", (200, 70), active=False),
        node("btnActive", (340, -h / 2), (200, 80), [img("ui/panels/btn_green"), btn()], [
            node("icon", (-62, 4), (48, 48), [img("miss")]),
            node("num", (22, 4), (120, 44), [txt("", 30, "#ffffff", "center", outline=WHITE_OUTLINE)]),
            node("mask", (0, 0), (200, 80), [img("ui/panels/btn_red", color="#00000088")], active=False)],
             active=False),
    ]
    comp = {"type": "Pre_heroSendPanelItem", "head": "head", "face": "head/face", "lvUp": "head/lvUp",
            "txtName": "txtName", "txtLevel": "txtLevel", "txtPlace": "txtPlace", "buff1": "buff1",
            "buff1Icon": "buff1/icon", "buff1Txt": "buff1/txt", "buff2": "buff2", "buff2Icon": "buff2/icon",
            "buff2Txt": "buff2/txt", "btnSend": "btnSend", "btnRecall": "btnRecall", "btnSell": "btnSell",
            "btnActive": "btnActive", "activeIcon": "btnActive/icon", "activeNum": "btnActive/num",
            "activeMask": "btnActive/mask"}
    return node(name, size=(940, h + 10), comps=[comp], anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                anchoredPos=[0, 0], children=kids)


def hero_send():
    root = frame_panel("Pre_HeroSend", {
        "type": "Pre_HeroSend", "bg": "bg", "root": "root", "txtTitle": "root/title/txtTitle",
        "btnClose": "root/btnClose", "topSlot": "root/topSlot", "emptySlot": "root/topSlot/empty",
        "emptyTitle": "root/topSlot/empty/txtTitle", "topHolder": "root/topSlot/holder", "btnHire": "root/btnHire",
        "content": "root/list/content", "itemTemplate": "templates/ui/Pre_heroSendPanelItem"}, [
        title((0, 790)),
        close_button((455, 790)),
        node("topSlot", (0, 690), (940, 230), children=[
            node("empty", (0, -115), (940, 220), [img("ui/panels/hero_row_top")], [
                node("slot", (-375, 0), (140, 140), [img("ui/panels/hero_empty")]),
                label("txtTitle", (40, 30), 660, 34, align="left"),
                label("txtHint", (40, -25), 660, 26, color="#8a5a36", align="left", _key="MasterPanel_label_noMaster"),
            ], active=False),
            node("holder", size=(940, 230), **top((0, 0))),
        ]),
        label("txtHire", (-150, 410), 560, 28, color="#8a5a36", align="left", _key="HeroGetWay_HeroSend"),
        cost_button("btnHire", (330, 410), "gold", (240, 96), caption_key=None),
        scroll_list("list", (0, -225), (940, 1130), hero_item()),
    ])
    write("Pre_HeroSend", root)


def hero_level():
    root = frame_panel("Pre_heroLevel", {
        "type": "Pre_heroLevel", "bg": "bg", "root": "root", "btnClose": "root/btnClose", "full": "root/full",
        "txtName": "root/txtName", "txtLevel": "root/txtLevel", "buff1": "root/buff1", "buff1Icon": "root/buff1/icon",
        "buff1Txt": "root/buff1/txt", "buff2": "root/buff2", "buff2Icon": "root/buff2/icon",
        "buff2Txt": "root/buff2/txt", "maxMark": "root/maxMark", "btnLevelUp": "root/btnLevelUp",
        "btnLevelUpShort": "root/btnLevelUpShort", "btnActive": "root/btnActive",
        "btnActiveShort": "root/btnActiveShort", "btnLeft": "root/btnLeft", "btnRight": "root/btnRight"}, [
        close_button((405, 405)),
        node("full", (-230, 110), (240, 300), [img("miss", preserveAspect=True)]),
        label("txtName", (150, 300), 560, 36, align="left"),
        label("txtLevel", (150, 235), 560, 30, color="#8a5a36", align="left"),
        node("buff1", (150, 150), (560, 50), children=[
            node("icon", (-250, 0), (48, 48), [img("miss")]),
            node("txt", (30, 0), (480, 44), [txt("", 26, "#8a5a36", "left")])]),
        node("buff2", (150, 80), (560, 50), children=[
            node("icon", (-250, 0), (48, 48), [img("miss")]),
            node("txt", (30, 0), (480, 44), [txt("", 26, "#8a5a36", "left")])]),
        fragment_button("btnLevelUp", "btn_levelUp", "green"),
        fragment_button("btnLevelUpShort", "btn_levelUp", "grey"),
        fragment_button("btnActive", "btn_active", "green"),
        fragment_button("btnActiveShort", "btn_active", "grey"),
        max_mark("maxMark", (150, -170), (220, 84)),
        node("btnLeft", (-300, -330), (90, 110), [img("ui/panels/arrow_left"), btn()]),
        node("btnRight", (300, -330), (90, 110), [img("ui/panels/arrow_right"), btn()]),
    ], frame="ui/panels/frame_small", size=(900, 900))
    write("Pre_heroLevel", root)


def fragment_button(name, key, colour):
    sprite = "ui/panels/btn_green" if colour == "green" else "res/btnGrey"
    return node(name, (150, -170), (300, 110), [img(sprite), btn()], [
        node("label", (0, 22), (260, 44), [txt("", 30, "#ffffff", "center", outline=WHITE_OUTLINE, _key=key)]),
        node("icon", (-60, -22), (40, 40), [img("miss")]),
        node("num", (20, -22), (140, 36), [txt("", 26, "#ffffff", "center", outline=WHITE_OUTLINE)]),
    ], active=False)


def hero_sell():
    root = frame_panel("Pre_heroSell", {
        "type": "Pre_heroSell", "bg": "bg", "root": "root", "btnClose": "root/btnClose",
        "rewardIcon": "root/reward/icon", "rewardNum": "root/reward/num", "btnSell": "root/btnSell",
        "btnSellDouble": "root/btnSellDouble"}, [
        title((0, 400)),
        close_button((405, 405)),
        label("tip1", (0, 250), 780, 34, _key="HeroSellPanel_tip1"),
        label("tip2", (0, 170), 780, 30, color="#8a5a36", _key="HeroSellPanel_tip2"),
        node("reward", (0, 60), (400, 100), children=[
            node("icon", (-80, 0), (90, 90), [img("miss")]),
            node("num", (60, 0), (200, 60), [txt("", 40, BROWN, "left")])]),
        label("tip3", (0, -60), 780, 26, color="#8a5a36", _key="HeroSellPanel_tip3"),
        text_button("btnSell", (-180, -250), "btn_sell", "red", (280, 100)),
        node("btnSellDouble", (180, -250), (280, 100), [img("ui/panels/btn_green"), btn()], [
            node("video", (-100, 4), (48, 48), [img("common/video")]),
            node("label", (25, 4), (200, 50), [txt("", 32, "#ffffff", "center", outline=WHITE_OUTLINE,
                                                    _key="btn_sellDouble")])]),
    ], frame="ui/panels/frame_small", size=(900, 900))
    write("Pre_heroSell", root)


def hero_get():
    row = node("Pre_heroWayItem", size=(800, 140), comps=[{
        "type": "Pre_heroWayItem", "txtDesc": "txtDesc", "btnWay": "btnWay"}], anchorMin=[0.5, 1],
        anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPos=[0, 0], children=[
        node("bg", (0, -65), (800, 130), [img("ui/panels/way_row")]),
        label("txtDesc", (-110, -65), 520, 30, align="left"),
        way_button("btnWay", (270, -65), (220, 84)),
    ])
    root = frame_panel("Pre_HeroGet", {
        "type": "Pre_HeroGet", "bg": "bg", "root": "root", "btnClose": "root/btnClose", "txtTitle": "root/title/txtTitle",
        "content": "root/list/content", "itemTemplate": "templates/ui/Pre_heroWayItem"}, [
        title((0, 400)),
        close_button((405, 405)),
        scroll_list("list", (0, -60), (800, 680), row),
    ], frame="ui/panels/frame_small", size=(900, 900))
    write("Pre_HeroGet", root)


def diamond_hero_box():
    root = frame_panel("Pre_DiamondHeroBoxGet", {
        "type": "Pre_DiamondHeroBoxGet", "bg": "bg", "root": "root", "btnClose": "root/btnClose",
        "content": "root/content"}, [
        close_button((405, 405)),
        node("content", (0, -20), (820, 760)),
    ], frame="ui/panels/frame_small", size=(900, 900))
    write("Pre_DiamondHeroBoxGet", root)


def main():
    island_panel()
    island_review()
    boat_panel()
    boat_skin()
    hero_send()
    hero_level()
    hero_sell()
    hero_get()
    diamond_hero_box()
    print("panel templates written to assets/" + OUT)


if __name__ == "__main__":
    main()
