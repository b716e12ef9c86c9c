#!/usr/bin/env python3
"""Writes the level-up, shortfall and congratulation panels' templates next to this script.

Each panel: a full-screen shade `bg` (a Button on it closes the panel, except the congratulation
panel, which only closes by its button) and the body `root` that the open and close animations scale.
Run it after changing the layout; the screens' template test loads every file it writes.
"""

import json
import os

from make_guide import HERE, TEXT_COLOUR, image, node, text

WHITE_OUTLINE = {"gold": "#9a5b12", "green": "#2d6a1f", "blue": "#1f5f8a", "grey": "#555555"}


def label(key, size=32, colour=TEXT_COLOUR, name="txt", pos=(0, 0), width=200, **extra):
    t = text("", size, colour, "center", "middle")
    t.update(extra)
    return node(name, pos=pos, size=(width, 60), components=[t, {"type": "LanguageText", "field": key}])


def button(name, pos, colour, children, size=(240, 88)):
    return node(name, pos=pos, size=size, components=[image("ui/btn_" + colour), {"type": "Button", "transition": "scale"}],
                children=children)


def button_text(key, colour, pos=(0, 0), width=200):
    return label(key, 32, "#ffffff", pos=pos, width=width, outline=WHITE_OUTLINE[colour])


def plain_text(name, pos, size, font=32, colour=TEXT_COLOUR, align="center"):
    return node(name, pos=pos, size=size, components=[text("", font, colour, align, "middle")])


def prop_slot(name, pos):
    return node(name, pos=pos, size=(200, 160), children=[
        node("icon", pos=(0, 20), size=(96, 96), components=[image("common/coin", raycastTarget=False)]),
        plain_text("num", (0, -55), (200, 50), 34),
    ])


def close_button(pos=(345, 275)):
    return node("btnClose", pos=pos, size=(70, 70),
                components=[image("ui/btn_close"), {"type": "Button", "transition": "scale"}])


def panel(name, refs, body, bg_closes=True, size=(760, 620)):
    bg_components = [image("common/white", [0, 0, 0, 0.55])]
    if bg_closes:
        bg_components.append({"type": "Button", "transition": "none"})
    component = {"type": name, "bg": "bg", "root": "root", "ani": "scale"}
    component.update({k: "root/" + v for k, v in refs.items()})
    return {"root": node(name, size=(1080, 1920), components=[component], children=[
        node("bg", size=(4000, 6000), components=bg_components),
        node("root", size=size, components=[image("ui/panel_bg")], children=body),
    ])}


def title(key):
    return label(key, 44, TEXT_COLOUR, name="title", pos=(0, 240), width=600)


def level_up():
    body = [
        title("PanelUserLevel_Title"),
        plain_text("txtLevelChange", (0, 165), (600, 56), 40),
        label("PanelUserLevel_Tip", 28, "#9c6438", name="tip", pos=(0, 105), width=600),
        prop_slot("prop1", (-130, -5)),
        prop_slot("prop2", (130, -5)),
        button("btn_getNormal", (-150, -205), "gold", [button_text("btn_get", "gold")]),
        button("btn_getAd", (150, -205), "green", [
            node("video", pos=(-88, 0), size=(44, 44), components=[image("common/video", raycastTarget=False)]),
            button_text("btn_getDouble", "green", pos=(22, 0), width=160),
        ]),
        close_button(),
    ]
    refs = {"txtLevelChange": "txtLevelChange", "prop1": "prop1", "prop2": "prop2",
            "btn_getNormal": "btn_getNormal", "btn_getAd": "btn_getAd", "btnClose": "btnClose"}
    return panel("Pre_UserLevelUp", refs, body)


def coin_less():
    body = [
        title("MoreGold_title"),
        node("coin", pos=(0, 90), size=(130, 130), components=[image("common/coin", raycastTarget=False)]),
        plain_text("txtAdvTlip", (0, -30), (660, 56), 32),
        # The price label must stay the diamond button's first child.
        button("btnDiamond", (-150, -190), "blue", [
            plain_text("txt", (22, 0), (150, 60), 34, "#ffffff"),
            node("diamond", pos=(-80, 0), size=(48, 48), components=[image("common/diamond", raycastTarget=False)]),
        ]),
        button("btnAdv", (150, -190), "green", [
            node("video", pos=(-88, 0), size=(44, 44), components=[image("common/video", raycastTarget=False)]),
            node("diamond", pos=(-30, 0), size=(44, 44), components=[image("common/diamond", raycastTarget=False)]),
            plain_text("txtDiamondNum", (40, 0), (110, 60), 34, "#ffffff"),
        ]),
        button("btnGoShop", (150, -190), "gold", [button_text("GetWay_Shop_bottom", "gold")]),
        close_button(),
    ]
    refs = {"btnClose": "btnClose", "btnDiamond": "btnDiamond", "btnAdv": "btnAdv",
            "txtDiamondNum": "btnAdv/txtDiamondNum", "btnGoShop": "btnGoShop", "txtAdvTlip": "txtAdvTlip"}
    return panel("Pre_CoinLess", refs, body)


def diamond_less():
    body = [
        title("DiamondPanel_Title"),
        node("diamond", pos=(0, 90), size=(130, 130), components=[image("common/diamond", raycastTarget=False)]),
        label("DiamondPanel_Tip", 28, TEXT_COLOUR, name="tip", pos=(0, -30), width=680),
        button("btnPay", (-150, -190), "gold", [button_text("GetWay_Shop_bottom", "gold")]),
        button("btnAdv", (150, -190), "green", [
            node("video", pos=(-88, 0), size=(44, 44), components=[image("common/video", raycastTarget=False)]),
            node("diamond", pos=(-30, 0), size=(44, 44), components=[image("common/diamond", raycastTarget=False)]),
            plain_text("txtDiamondNum", (40, 0), (110, 60), 34, "#ffffff"),
        ]),
        close_button(),
    ]
    refs = {"btnClose": "btnClose", "btnPay": "btnPay", "btnAdv": "btnAdv", "txtDiamondNum": "btnAdv/txtDiamondNum"}
    return panel("Pre_DiamondLess", refs, body)


def congratulation():
    body = [
        title("Congratulations_Title"),
        node("imgBox", pos=(0, 50), size=(200, 200), components=[image("common/coin", raycastTarget=False)]),
        node("heroEmeny", pos=(0, -60), size=(10, 10)),
        plain_text("txt", (0, -130), (660, 60), 34),
        button("close", (0, -225), "green", [button_text("btn_ok", "green")]),
    ]
    refs = {"txt": "txt", "close": "close", "imgBox": "imgBox", "heroEmeny": "heroEmeny"}
    return panel("Pre_CongratulationGet", refs, body, bg_closes=False)


def main():
    for template in (level_up(), coin_less(), diamond_less(), congratulation()):
        name = template["root"]["name"]
        with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(template, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
