#!/usr/bin/env python3
"""Writes the boosts' templates under assets/templates/ui/: the home screen's boost overlay
(`Pre_Ad`), its column elements, the world's drifting crate and the seven offer panels.

Positions are node coordinates of the 1080x1920 design space, origin at the parent's centre, y up.
Run it after editing: python3 assets/templates/ui/make_boost_panels.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_panels import img, node  # noqa: E402  (the node pieces every panel generator shares)

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TPL = "templates/ui"
INK = "#6b4532"
CREAM = "#fff6e0"
GREEN_INK = "#2d6a1f"


def txt(text="", size=30, **kw):
    c = {"type": "Text", "text": text, "fontSize": size}
    c.update(kw)
    return c


def lang(field):
    return {"type": "LanguageText", "field": field}


def btn(transition="scale"):
    return {"type": "Button", "transition": transition}


def write(name, root):
    path = os.path.join(ASSETS, TPL, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"root": root}, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---------------------------------------------------------------------------------------------
# The overlay over the home screen: the right-top offers, the left-top running boosts and tips,
# the coin-double button above the bottom bar.

RIGHT_TOP = (462, 730)
LEFT_TOP = (-420, 760)
COIN_DOUBLE = (440, -590)  # above the boat-power button, below the offers column


def overlay():
    refs = {"type": "Pre_Ad", "rightTop": "rightTop", "leftTop": "leftTop",
            "btnCoinDouble": "btnCoinDouble", "coinDoubleRun": "coinDoubleRun",
            "txtCoinDoubleTime": "coinDoubleRun/txtTime", "barCoinDouble": "coinDoubleRun/bar/fill",
            "iconTemplate": TPL + "/Com_AdIcon", "buffTemplate": TPL + "/Com_AdBuff",
            "tipTemplate": TPL + "/Com_AdTip", "heroTipTemplate": TPL + "/Com_AdHeroTip",
            "boxTemplate": TPL + "/Pre_AdBox", "iconDistance": 170, "buffDistance": 100}
    coin_double = node("btnCoinDouble", COIN_DOUBLE, (150, 150), [img("adIcon/coin_double"), btn()], [
        node("top", (0, 88), (220, 44), [txt("", 28, color="#ffffff", outline=INK),
                                         lang("AdIcon_DoubleAward_BtnTxt_top")]),
        node("time", (0, -86), (180, 44), [img("adIcon/buff_bg", raycastTarget=False)], [
            node("txt", (0, 0), (164, 40), [txt("", 26, color="#ffffff"), lang("AdIcon_DoubleAward_BtnTxt")])]),
        node("video", (52, 52), (48, 48), [img("common/video", raycastTarget=False)])], active=False)
    running = node("coinDoubleRun", COIN_DOUBLE, (150, 150), [img("adIcon/coin_double", raycastTarget=False)], [
        node("bar", (0, -86), (150, 26), [img("home/pow_bar_bg", raycastTarget=False)], [
            node("fill", (0, 0), (150, 26), [img("home/pow_bar", fillMethod="Horizontal", color="#ffa23c",
                                                 raycastTarget=False)])]),
        node("txtTime", (0, -86), (150, 30), [txt("00:00", 24, color="#ffffff", outline=INK)])], active=False)
    return node("Pre_Ad", (0, 0), (1080, 1920), comps=[refs], children=[
        node("rightTop", RIGHT_TOP, (10, 10)),
        node("leftTop", LEFT_TOP, (10, 10)),
        coin_double, running])


def offer_icon():
    return node("Com_AdIcon", (0, 0), (140, 170), [
        {"type": "ComAdIcon", "icon": "icon", "txtTime": "time/txt", "bar": "time/fill"},
        img("common/white", color=[1, 1, 1, 0]), btn()], [
        node("icon", (0, 16), (128, 128), [img("adIcon/2", raycastTarget=False)]),
        node("time", (0, -62), (130, 30), [img("home/pow_bar_bg", raycastTarget=False)], [
            node("fill", (0, 0), (130, 30), [img("home/pow_bar", fillMethod="Horizontal", color="#41D35B",
                                                 raycastTarget=False)]),
            node("txt", (0, 0), (130, 30), [txt("00:00", 22, color="#ffffff", outline=INK)])])])


def buff_element():
    return node("Com_AdBuff", (0, 0), (220, 84), [
        {"type": "ComAdBuff", "icon": "icon", "txt": "txt"}, img("adIcon/buff_bg", raycastTarget=False)], [
        node("icon", (-70, 0), (72, 72), [img("adIcon/buff_2", raycastTarget=False)]),
        node("txt", (36, 0), (130, 50), [txt("00:00", 32, color="#ffffff", outline=INK)])])


# The column's elements share its left edge: a wider element reaches to the right of its node.
def tip_element():
    return node("Com_AdTip", (0, 0), (220, 84), [{"type": "ComAdBuff", "txt": "bg/txt"}], [
        node("bg", (110, 0), (440, 84), [img("adIcon/tip_bg", raycastTarget=False)], [
            node("txt", (0, 0), (400, 70), [txt("", 26, color="#ffffff")])])])


def hero_tip_element():
    return node("Com_AdHeroTip", (0, 0), (220, 90), [{"type": "ComAdBuff", "icon": "bg/icon", "txt": "bg/txt"}], [
        node("bg", (20, 0), (260, 90), [img("adIcon/buff_bg", raycastTarget=False)], [
            node("icon", (-86, 0), (80, 80), [img("hero/head_icon/1", raycastTarget=False)]),
            node("imgPropIcon", (-20, 0), (56, 56), [img("propIcon/1", raycastTarget=False)]),
            node("txt", (64, 0), (120, 50), [txt("", 30, color="#ffd45a", outline=INK)])])])


def world_crate():
    return node("Pre_AdBox", (0, 0), (140, 140), [{"type": "Pre_AdBox", "btnOpen": "btnOpen"}], [
        node("btnOpen", (0, 0), (140, 140), [img("common/white", color=[1, 1, 1, 0]), btn()], [
            node("pic", (0, 0), (140, 140), [img("adIcon/box", raycastTarget=False),
                                             {"type": "AniMoveLoop", "from": [0, -6, 0], "to": [0, 8, 0],
                                              "tm": 1.2}])])])


# ---------------------------------------------------------------------------------------------
# The offer panels: the same card as the boat-power refill, with the offer's picture.

def shade():
    return node("bg", (0, 0), (2200, 2200), [img("common/white", color=[0, 0, 0, 0.55]), btn("none")])


def get_button(label_key):
    return node("btnGet", (0, -200), (280, 96), [img("ui/btn_green"), btn()], [
        node("video", (-96, 0), (48, 48), [img("common/video", raycastTarget=False)]),
        node("txt", (24, 0), (190, 70), [txt("", 32, color="#ffffff", outline=GREEN_INK), lang(label_key)])])


def offer_panel(name, ad_id, title_key, tip_key, middle, extra_refs=None, get_key="btn_get"):
    refs = {"type": name, "bg": "bg", "root": "root", "adId": ad_id, "btnGet": "root/btnGet",
            "btnClose": "root/btnClose", "txtTitle": "root/title", "titleKey": title_key}
    if tip_key:
        refs.update({"txtTip": "root/tip", "tipKey": tip_key})
    refs.update(extra_refs or {})
    children = [node("title", (0, 240), (620, 60), [txt("", 42, color=INK)])] + middle
    if tip_key:
        children.append(node("tip", (0, -80), (640, 90), [txt("", 28, color=INK)]))
    children += [get_button(get_key), node("btnClose", (345, 275), (70, 70), [img("ui/btn_close"), btn()])]
    return node(name, (0, 0), (1080, 1920), comps=[refs], children=[
        shade(), node("root", (0, 0), (760, 620), [img("ui/panel_bg")], children)])


def offer_picture(ad_id, y=70):
    return node("icon", (0, y), (200, 200), [img("effect/glow_gold", raycastTarget=False)], [
        node("pic", (0, 0), (170, 170), [img("adIcon/%d" % ad_id, raycastTarget=False)])])


BUFF_PANELS = [
    ("Panel_Ad_Buff_GrowupSpeed", 2, "AdPanel_BuffGrowUp_Title", "AdPanel_BuffGrowUp_Tip"),
    ("Panel_Ad_Buff_FruitNum", 3, "AdPanel_BuffFruitNum_Title", "AdPanel_BuffFruitNum_Tip"),
    ("Panel_Ad_Buff_BoatNoCd", 4, "AdPanel_BuffBoatNoCd_Title", "AdPanel_BuffBoatNoCd_Tip"),
    ("Panel_Ad_Buff_WorkerQuick", 5, "AdPanel_BuffWorkerQuick_Title", "AdPanel_BuffWorkerQuick_Tip"),
]


def prop_display(name, x):
    # Node references are paths from the template's root.
    at = "root/props/" + name
    return node(name, (x, 0), (220, 80), [{"type": "ComPropNum", "icon": at + "/icon", "txt": at + "/txt"}], [
        node("icon", (-60, 0), (80, 80), [img("propIcon/1", raycastTarget=False)]),
        node("txt", (40, 0), (140, 56), [txt("", 40, color=INK)])])


def rand_box_panel():
    middle = [offer_picture(6, 100),
              node("props", (0, -20), (600, 90), children=[prop_display("prop1", 0), prop_display("prop2", 150)])]
    return offer_panel("Panel_Ad_RandBox", 6, "AdPanel_RandomAward_Title", "AdPanel_RandomAward_Tip", middle,
                       {"prop1": "root/props/prop1", "prop2": "root/props/prop2"},
                       get_key="AdPanel_RandomAward_BtnGet")


def coin_panel(name, ad_id, title_key):
    middle = [offer_picture(ad_id, 90),
              node("coin", (0, -60), (400, 80), children=[
                  node("icon", (-90, 0), (80, 80), [img("propIcon/1", raycastTarget=False)]),
                  node("txtCoin", (40, 0), (240, 64), [txt("", 46, color=INK)])])]
    return offer_panel(name, ad_id, title_key, None, middle, {"txtCoin": "root/coin/txtCoin"})


def main():
    write("Pre_Ad", overlay())
    write("Com_AdIcon", offer_icon())
    write("Com_AdBuff", buff_element())
    write("Com_AdTip", tip_element())
    write("Com_AdHeroTip", hero_tip_element())
    write("Pre_AdBox", world_crate())
    for name, ad_id, title, tip in BUFF_PANELS:
        write(name, offer_panel(name, ad_id, title, tip, [offer_picture(ad_id)]))
    write("Panel_Ad_RandBox", rand_box_panel())
    write("Panel_Ad_CoinLess", coin_panel("Panel_Ad_CoinLess", 7, "AdPanel_CoinLess_Title"))
    write("Panel_Ad_CoinLot", coin_panel("Panel_Ad_CoinLot", 8, "AdPanel_CoinLot_Title"))


if __name__ == "__main__":
    main()
