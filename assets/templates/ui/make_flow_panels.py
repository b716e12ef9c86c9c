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
    bg_components = [image("", [0, 0, 0, 0.55])]  # a plain blended fill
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
        # The hero animation goes in at scale 4 (as everywhere it is shown big); the slot halves it so
        # the figure stands between the title and the name.
        node("heroEmeny", pos=(0, 60), size=(10, 10), scale=[0.5, 0.5]),
        plain_text("txt", (0, -130), (660, 60), 34),
        button("close", (0, -225), "green", [button_text("btn_ok", "green")]),
    ]
    refs = {"txt": "txt", "close": "close", "imgBox": "imgBox", "heroEmeny": "heroEmeny"}
    return panel("Pre_CongratulationGet", refs, body, bg_closes=False)


def tab(name, pos, key, dot):
    return node(name, pos=pos, size=(220, 80), children=[
        node("on", size=(220, 80), components=[image("ui/tab_on")], children=[label(key, 32, TEXT_COLOUR, width=200)]),
        node("btn", size=(220, 80), components=[image("ui/tab_off"), {"type": "Button", "transition": "scale"}],
             children=[label(key, 30, "#9c6438", width=200)]),
        node(dot, pos=(95, 30), size=(36, 36), active=False, components=[image("ui/red_dot", raycastTarget=False)]),
    ])


def scroll_list(name, pos, size, at):
    """A clipped, vertically scrolled list; `at` is its path from the template's root."""
    w, h = size
    return node(name, pos=pos, size=size,
                components=[{"type": "RectClip"}, image("common/white", "#ffffff00"),
                            {"type": "ScrollRect", "content": at + "/content", "viewport": at}],
                children=[node("content", size=(w, h), anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                               anchoredPos=[0, 0])])


def task_panel():
    day = node("dayPage", size=(960, 1560), children=[
        plain_text("txtActivity", (-40, 500), (720, 50), 30),
        node("btnTime", pos=(390, 500), size=(64, 64), components=[image("common/clock"), {"type": "Button"}]),
        node("barBg", pos=(0, 405), size=(800, 36), components=[image("ui/bar_bg", raycastTarget=False)], children=[
            node("fill", size=(800, 36), components=[image("ui/bar_fill", raycastTarget=False, fillMethod="Horizontal",
                                                           fillAmount=0)])]),
        node("boxRow", pos=(0, 420), size=(800, 10)),
        scroll_list("dayScroll", (0, -190), (900, 1000), "root/dayPage/dayScroll"),
        node("timeTip", pos=(210, 575), size=(330, 70), active=False, components=[image("ui/tip_bg", raycastTarget=False)],
             children=[plain_text("txtTime", (0, 0), (300, 60), 32, "#ffffff")]),
    ])
    main_page = node("mainPage", size=(960, 1560), active=False, children=[scroll_list("mainScroll", (0, -90), (900, 1200), "root/mainPage/mainScroll")])
    body = [
        label("TaskPanel_Title", 48, TEXT_COLOUR, name="title", pos=(0, 705), width=600),
        tab("tabDay", (-125, 600), "TaskPanel_DayTask", "dayRed"),
        tab("tabMain", (125, 600), "TaskPanel_MainTask", "mainRed"),
        day,
        main_page,
        node("closeArea", size=(4000, 6000), active=False,
             components=[image("common/white", "#ffffff00"), {"type": "Button", "transition": "none"}]),
        close_button((440, 720)),
    ]
    refs = {"btnClose": "btnClose", "tabDay": "tabDay", "tabMain": "tabMain", "dayPage": "dayPage",
            "mainPage": "mainPage", "dayList": "dayPage/dayScroll/content", "mainList": "mainPage/mainScroll/content",
            "txtActivity": "dayPage/txtActivity", "bar": "dayPage/barBg/fill", "boxRow": "dayPage/boxRow",
            "btnTime": "dayPage/btnTime", "timeTip": "dayPage/timeTip", "txtTime": "dayPage/timeTip/txtTime",
            "closeArea": "closeArea", "dayRed": "tabDay/dayRed", "mainRed": "tabMain/mainRed"}
    return panel("Pre_Task", refs, body, size=(960, 1560))


def reward_item(name="item", icon=64, font=26):
    return node(name, size=(100, 110), children=[
        node("icon", pos=(0, 14), size=(icon, icon), components=[image("common/coin", raycastTarget=False)]),
        plain_text("num", (0, -38), (110, 34), font),
    ])


def task_item():
    root = node("Pre_TaskItem", size=(880, 150), anchorMin=[0.5, 1], anchorMax=[0.5, 1],
                components=[image("ui/task/row"),
                            {"type": "Pre_TaskItem", "txtDesc": "txtDesc", "txtPro": "txtPro", "prop1": "prop1",
                             "prop2": "prop2", "btnGet": "unreceived/btnGet", "btnGo": "unreceived/btnGo",
                             "getAward": "getAward", "unreceived": "unreceived"}],
                children=[
                    plain_text("txtDesc", (-150, 28), (520, 50), 30, TEXT_COLOUR, "left"),
                    plain_text("txtPro", (-150, -30), (520, 40), 28, "#9c6438", "left"),
                    reward_item("prop1"),
                    reward_item("prop2"),
                    node("unreceived", pos=(350, 0), size=(150, 80), children=[
                        button("btnGet", (0, 0), "green", [button_text("btn_get", "green", width=130)], size=(150, 76)),
                        button("btnGo", (0, 0), "gold", [button_text("btn_go", "gold", width=130)], size=(150, 76)),
                    ]),
                    label("btn_geted", 30, "#9c9c9c", name="getAward", pos=(350, 0), width=150),
                ])
    root["children"][2]["rect"]["pos"] = [140, 4]
    root["children"][3]["rect"]["pos"] = [240, 4]
    return {"root": root}


def gift_box():
    return {"root": node("Pre_GiftBox", size=(100, 100),
                         components=[image("common/white", "#ffffff00"), {"type": "Button", "transition": "scale"},
                                     {"type": "Pre_GiftBox", "styleEmpty": "styleEmpty", "styleFull": "styleFull",
                                      "styleClosed": "styleClosed", "light": "light", "txtNum": "txtNum", "tip": "tip",
                                      "items": "tip/items", "btn": ""}],
                         children=[
                             node("light", size=(160, 160), components=[image("ui/task/box_light", raycastTarget=False)]),
                             node("styleClosed", size=(100, 100), components=[image("ui/task/box_closed", raycastTarget=False)]),
                             node("styleFull", size=(100, 100), components=[image("ui/task/box_closed", raycastTarget=False)]),
                             node("styleEmpty", size=(100, 100), components=[image("ui/task/box_open", raycastTarget=False)]),
                             node("txtNum", pos=(0, -62), size=(100, 36), components=[text("", 26, TEXT_COLOUR, "center", "middle")]),
                             node("tip", pos=(0, -170), size=(340, 140), active=False,
                                  components=[image("ui/tip_bg", raycastTarget=False)],
                                  children=[node("items", size=(340, 130), children=[reward_item("item0", 56, 24)])]),
                         ])}


def reward_item_template():
    return {"root": reward_item("Pre_TaskRewardItem", 56, 24)}


def main():
    for template in (level_up(), coin_less(), diamond_less(), congratulation(), task_panel(), task_item(), gift_box(),
                     reward_item_template()):
        name = template["root"]["name"]
        with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(template, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
