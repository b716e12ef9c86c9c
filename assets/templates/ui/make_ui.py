#!/usr/bin/env python3
"""Writes the home screen and the panel framework's templates under assets/templates/ui/.

Positions are node coordinates of the 1080x1920 design space, origin at the parent's centre, y up.
Run it after editing: python3 assets/templates/ui/make_ui.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from nodes import img, node, write_root  # noqa: E402  (the pieces every generator shares)

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TPL = "templates/ui"
INK = "#6b4532"      # the art's outline brown: dark text on light paper
CREAM = "#fff6e0"


def txt(text="", size=30, **kw):
    c = {"type": "Text", "text": text, "fontSize": size}
    c.update(kw)
    return c


def lang(field):
    return {"type": "LanguageText", "field": field}


def btn(transition="scale"):
    return {"type": "Button", "transition": transition}


def write(rel, root):
    write_root(os.path.join(ASSETS, rel + ".json"), root)


def red_dot(pos):
    return node("red", pos, (36, 36), [img("ui/red_dot", raycastTarget=False)], active=False)


# ---------------------------------------------------------------------------------------------
# Home screen

TOP_Y = 890
BAR_Y = -862
SLOT_X = [-450, -270, -90, 90, 270]


def main_button(name, icon, label_key, x, dot=True):
    children = [node("icon", (0, 8), (72, 72), [img("home/" + icon, raycastTarget=False)])]
    if label_key:
        children.append(node("label", (0, -50), (168, 40),
                             [txt("", 26, color=CREAM, outline=INK), lang(label_key)]))
    if dot:
        children.append(red_dot((46, 46)))
    return node(name, (x, BAR_Y), (128, 128), [img("home/btn_round"), btn()], children)


def counter(name, icon, x, width):
    # The icon end is a get-way button; the number sits right of it.
    return node(name, (x, TOP_Y), (width, 64), [img("home/counter_pill")], [
        node("icon", (-width / 2 + 30, 0), (64, 64), [img("common/" + icon), btn(),
                                                       {"type": "BtnGetWay", "way": "Shop_bottom"}]),
        node("txt", (14, 0), (width - 100, 50), [txt("0", 34, color="#ffffff", outline=INK)]),
        node("plus", (width / 2 - 24, 0), (40, 40), [img("home/plus", raycastTarget=False)])])


def home_template():
    refs = {
        "txtCoin": "top/coin/txt", "txtDiamond": "top/diamond/txt",
        "iconCoin": "top/coin/icon", "iconDiamond": "top/diamond/icon",
        "btnCoin": "top/coin/icon", "btnDiamond": "top/diamond/icon",
        "barExp": "top/level/bar", "txtLevel": "top/level/txtLevel", "btnLevelUp": "top/level/btnLevelUp",
        "btnSetting": "top/btnSetting",
        "btnSign": "bottom/btnSign", "btnShop": "bottom/btnShop", "btnTask": "bottom/btnTask",
        "btnReview": "bottom/btnReview", "btnYang": "bottom/btnYang", "txtYang": "bottom/btnYang/label",
        "redSign": "bottom/btnSign/red", "redShop": "bottom/btnShop/red", "redTask": "bottom/btnTask/red",
        "redIsland": "bottom/btnReview/red",
        "btnBoatPow": "btnBoatPow", "barPow": "btnBoatPow/bar/fill",
        "iconBoatSpeedUp": "btnBoatPow/iconSpeedUp", "effectJiasu": "btnBoatPow/effectJiasu",
        "imgAd": "btnBoatPow/imgAd", "tapEffect": "tapEffect", "btnDev": "top/btnDev",
    }
    top = node("top", (0, 0), (1080, 1920), children=[
        node("shade", (0, 895), (1080, 130), [img("home/top_shade", raycastTarget=False)]),
        node("btnSetting", (-486, TOP_Y), (84, 84), [img("home/btn_round"), btn()], [
            node("icon", (0, 0), (52, 52), [img("home/icon_setting", raycastTarget=False)])]),
        node("level", (-260, TOP_Y), (300, 64), children=[
            node("bg", (0, 0), (300, 40), [img("home/exp_bar_bg", raycastTarget=False)]),
            node("bar", (0, 0), (300, 40), [img("home/exp_bar", fillMethod="Horizontal", raycastTarget=False)]),
            node("star", (-146, 0), (64, 64), [img("common/exp", raycastTarget=False)]),
            node("txtLevel", (16, 0), (240, 44), [txt("Lv.1", 30, color="#ffffff", outline=INK)]),
            node("btnLevelUp", (16, 0), (250, 70), [img("ui/btn_green"), btn()], [
                node("label", (0, 0), (226, 54), [txt("", 30, color="#ffffff", outline="#2d6a1f"),
                                                  lang("btn_levelUp")])], active=False)]),
        counter("coin", "coin", 104, 290),
        counter("diamond", "diamond", 388, 240),
        node("btnDev", (-486, 790), (84, 60), [img("ui/btn_grey"), btn()], [
            node("txt", (0, 0), (80, 40), [txt("dev", 24, color=INK)])], active=False),
    ])
    bottom = node("bottom", (0, 0), (1080, 1920), children=[
        node("bar", (0, -870), (1080, 200), [img("home/bottom_bar")]),
        main_button("btnSign", "icon_sign", "Sign_BtnTxt", SLOT_X[0]),
        main_button("btnShop", "icon_shop", "Shop_title", SLOT_X[1]),
        main_button("btnTask", "icon_task", "GetWay_Task", SLOT_X[2]),
        main_button("btnReview", "icon_review", "IslandPanel_title", SLOT_X[3]),
        main_button("btnYang", "icon_yang", "Sheep_Title", SLOT_X[4], dot=False),
    ])
    power = node("btnBoatPow", (452, -846), (150, 150), [img("home/btn_round_gold"), btn("none")], [
        node("effectJiasu", (0, 0), (190, 190), [img("home/speed_lines", raycastTarget=False)], active=False),
        node("icon", (0, 12), (96, 96), [img("home/icon_boatpow", raycastTarget=False)]),
        node("bar", (0, -52), (120, 22), [img("home/pow_bar_bg", raycastTarget=False)], [
            node("fill", (0, 0), (120, 22), [img("home/pow_bar", fillMethod="Horizontal", fillAmount=0,
                                                 color="#EC5B43", raycastTarget=False)])]),
        node("iconSpeedUp", (52, 52), (48, 48), [img("home/icon_speedup", raycastTarget=False)], active=False),
        node("imgAd", (-52, 52), (48, 48), [img("common/video", raycastTarget=False)]),
    ])
    return node("Pre_Home", (0, 0), (1080, 1920), comps=[dict({"type": "Pre_Home"}, **refs)], children=[
        top, bottom, power,
        node("tapEffect", (0, 0), (120, 120), [img("home/tap_ring", raycastTarget=False)], active=False),
    ])


# ---------------------------------------------------------------------------------------------
# Tips

def tip_text():
    return node("Com_TipText", (0, 0), (300, 64), [img("ui/tip_bg", raycastTarget=False)], [
        node("txt", (0, 0), (260, 48), [txt("", 30, color="#ffffff")])])


def tip_icon():
    return node("Com_TipIcon", (0, 0), (300, 64), [img("ui/tip_bg", raycastTarget=False)], [
        node("icon", (-100, 0), (52, 52), [img("propIcon/1", raycastTarget=False)]),
        node("txt", (30, 0), (200, 48), [txt("", 30, color="#ffd45a")])])


# ---------------------------------------------------------------------------------------------
# Panels

def shade():
    # A plain colour, no picture: the renderer blends it as one fill over the screen (offscreen
    # straight into the canvas's pixels), far cheaper than copying a tinted picture of that size.
    # Wider than the design, so the bars beside a wide window are dimmed too.
    return node("bg", (0, 0), (2200, 2200), [img("", color=[0, 0, 0, 0.55]), btn("none")])


def power_panel():
    return node("Panel_Ad_SpeedUpAddPow", (0, 0), (1080, 1920), comps=[
        {"type": "Panel_Ad_SpeedUpAddPow", "bg": "bg", "root": "root", "btnGet": "root/btnGet",
         "btnClose": "root/btnClose", "txtTitle": "root/title", "txtTip": "root/tip"}], children=[
        shade(),
        node("root", (0, 0), (760, 620), [img("ui/panel_bg")], [
            node("title", (0, 240), (620, 60), [txt("", 42, color=INK)]),
            node("icon", (0, 70), (190, 190), [img("home/btn_round_gold", raycastTarget=False)], [
                node("boat", (0, 6), (128, 128), [img("home/icon_boatpow", raycastTarget=False)])]),
            node("tip", (0, -80), (640, 90), [txt("", 28, color=INK)]),
            node("btnGet", (0, -200), (280, 96), [img("ui/btn_green"), btn()], [
                node("video", (-96, 0), (48, 48), [img("common/video", raycastTarget=False)]),
                node("txt", (24, 0), (190, 70), [txt("", 32, color="#ffffff", outline="#2d6a1f"),
                                                 lang("btn_get")])]),
            node("btnClose", (345, 275), (70, 70), [img("ui/btn_close"), btn()])])])


def layers():
    full = (1080, 1920)
    write(TPL + "/GuideLayer", node("GuideLayer", (0, 0), full))
    write(TPL + "/TipsLayer", node("TipsLayer", (0, 0), full, [{"type": "Tips", "pos": "pos"}],
                                   [node("pos", (0, 380), (10, 10))]))
    write(TPL + "/EffectLayer", node("EffectLayer", (0, 0), full, [{"type": "EffectsAni"}]))
    write(TPL + "/Pre_sabig", burst("Pre_sabig", "effect/glow_gold", "effect/coin_piece"))
    write(TPL + "/Pre_sabiz", burst("Pre_sabiz", "effect/glow_blue", "effect/diamond_piece"))


def burst(name, glow, piece):
    # Flown out by EffectsAni: the glow grows and turns, the pieces fly outwards and fade.
    return node(name, (0, 0), (360, 360), children=[
        node("glow", (0, 0), (360, 360), [img(glow, raycastTarget=False)]),
        node("pieces", (0, 0), (10, 10), children=[
            node("p%d" % i, (0, 0), (56, 56), [img(piece, raycastTarget=False)]) for i in range(10)])])


def main():
    layers()
    write(TPL + "/Pre_Home", home_template())
    write(TPL + "/Com_TipText", tip_text())
    write(TPL + "/Com_TipIcon", tip_icon())
    write(TPL + "/Panel_Ad_SpeedUpAddPow", power_panel())


if __name__ == "__main__":
    main()
