#!/usr/bin/env python3
"""Writes the sign-in calendar and shop templates: assets/templates/ui/<name>.json.

Built from the panel pieces of make_panels.py (same folder). Layout in the 1080x1920 design space,
y up, positions relative to the parent's centre. Run it after editing:
python3 assets/templates/ui/make_sign_shop.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_panels import (BROWN, WHITE_OUTLINE, REF_WIDGETS, backdrop, btn, close_button, img, label, node,  # noqa: E402
                         top, txt, write)

# Day views nested in the sign-in panel name their nodes from the panel's root, like the widgets.
REF_WIDGETS["ComSignDayItem"] = ("txtDay", "propNum", "styleGot", "styleRed", "styleNow", "styleCanGet")
REF_WIDGETS["ComShopCoinBox"] = ("icon", "txtCoin", "btnBuy", "txtPrice")

CLEAR = "#ffffff00"
SOFT = "#8a5a36"


def keyed(name, pos, width, key, size=32, color=BROWN, **kw):
    return node(name, pos, (width, int(size * 1.5)), [txt("", size, color, "center", _key=key, **kw)])


def ribbon_title(pos, key, width=560):
    return node("title", pos, (width, 110), [img("ui/panels/title")], [
        node("txtTitle", (0, 4), (width - 120, 66), [txt("", 44, "#ffffff", "center", outline=WHITE_OUTLINE,
                                                          _key=key)])])


def caption_button(name, pos, sprite, key=None, size=(260, 90), icon=None, active=True):
    """A button with a caption (a language key, or a text the panel sets) and an optional icon."""
    w, h = size
    children = []
    text_x = 0
    if icon:
        children.append(node("icon", (-w / 2 + 42, 4), (50, 50), [img(icon)]))
        text_x = 24
    extra = {"_key": key} if key else {}
    children.append(node("label", (text_x, 4), (w - 40 - (48 if icon else 0), h * 0.55),
                         [txt("", int(h * 0.34), "#ffffff", "center", outline=WHITE_OUTLINE, **extra)]))
    return node(name, pos, size, [img(sprite), btn()], children, active=active)


# --- sign-in --------------------------------------------------------------------------------------

def day_item(name, pos, wide=False):
    w, h = (900, 300) if wide else (280, 300)
    frame = "_wide" if wide else ""
    children = [
        node("styleCanGet", (0, 0), (w + 20, h + 20), [img(f"ui/sign/glow{frame}")], active=False),
        node("card", (0, 0), (w, h), [img("ui/sign/day7_card" if wide else "ui/sign/day_card")]),
        node("txtDay", (0, h / 2 - 34), (w - 60, 46), [txt("", 32, "#ffffff", "center", outline=WHITE_OUTLINE)]),
    ]
    comp = {"type": "ComSignDayItem", "txtDay": "txtDay", "styleGot": "styleGot", "styleRed": "styleRed",
            "styleNow": "styleNow", "styleCanGet": "styleCanGet"}
    if wide:
        children += [
            node("day7Icon", (-300, -22), (210, 210), [img("miss", preserveAspect=True)]),
            node("txtDay7", (110, -22), (600, 120), [txt("", 36, BROWN, "center")]),
        ]
    else:
        comp["propNum"] = "propNum"
        children.append(node("propNum", (0, -22), (220, 200), [{"type": "ComPropNum", "icon": "icon", "txt": "txt"}], [
            node("icon", (0, 22), (110, 110), [img("miss", preserveAspect=True)]),
            node("txt", (0, -66), (220, 48), [txt("", 34, BROWN, "center")]),
        ]))
    children += [
        node("styleGot", (0, 0), (w, h), children=[
            node("shade", (0, 0), (w, h), [img("ui/sign/got_shade" if not wide else "common/white",
                                               **({} if not wide else {"color": "#c7c2bc8c"}))]),
            node("tick", (0, -10), (110, 110), [img("ui/sign/got_mark")]),
        ], active=False),
        node("styleNow", (0, 0), (w + 20, h + 20), [img(f"ui/sign/now_frame{frame}")], active=False),
        node("styleRed", (w / 2 - 22, h / 2 - 22), (36, 36), [img("ui/red_dot")], active=False),
    ]
    return node(name, pos, (w, h), [img("common/white", color=CLEAR), btn(), comp], children)


def sign_panel():
    days = [day_item(f"day{i + 1}", ((i % 3 - 1) * 310, 330 - (i // 3) * 330)) for i in range(6)]
    days.append(day_item("day7", (0, -330), wide=True))
    body = node("root", (0, 0), (1000, 1420), [img("ui/sign/board")], [
        ribbon_title((0, 650), "Sign_BtnTxt"),
        close_button((440, 655)),
        keyed("txtTip", (0, 545), 900, "Sign_TipLogin7Day", 30, SOFT),
        node("dayContent", (0, 20), (960, 1000), children=days),
        caption_button("btnGet", (0, -585), "ui/panels/btn_green", "Sign_BtnGet", (320, 100)),
        caption_button("btnGetAd", (0, -585), "ui/panels/btn_gold", "Sign_BtnGetAgain", (320, 100),
                       icon="common/video", active=False),
        caption_button("btnGeted", (0, -585), "ui/btn_grey", "btn_geted", (320, 100), active=False),
        caption_button("btnNotOpen", (0, -585), "ui/btn_grey", "Sign_NotOpen", (320, 100), active=False),
    ])
    comp = {"type": "Pre_Sign", "bg": "bg", "root": "root", "btnClose": "root/btnClose",
            "dayContent": "root/dayContent", "btnGet": "root/btnGet", "btnGetAd": "root/btnGetAd",
            "btnGeted": "root/btnGeted", "btnNotOpen": "root/btnNotOpen",
            "day7Icon": "root/dayContent/day7/day7Icon", "txtDay7": "root/dayContent/day7/txtDay7"}
    write("Pre_Sign", node("Pre_Sign", (0, 0), (1080, 1920), [comp], [backdrop(), body]))


# --- shop -----------------------------------------------------------------------------------------

def section(name, y, key):
    """`y` is the ribbon's centre below the content's top edge (as for every piece of the list)."""
    return node(name, size=(900, 80), comps=[img("ui/shop/section")], children=[
        node("label", (0, 6), (760, 56), [txt("", 38, "#ffffff", "center", outline=WHITE_OUTLINE, _key=key)])],
        **top((0, y)))


def goods_card(name, pos, icon, caption_key, buttons):
    return node(name, size=(440, 500), comps=[img("ui/shop/goods_card")], children=[
        node("icon", (0, 105), (220, 220), [img(icon, preserveAspect=True)]),
        keyed("caption", (0, -30), 400, caption_key, 28, SOFT),
    ] + buttons, **top(pos))


def free_card(name, pos, icon, caption_key):
    return goods_card(name, pos, icon, caption_key, [
        label("txtCount", (0, -88), 400, 28, color=BROWN),
        caption_button("btnAd", (0, -170), "ui/panels/btn_green", "Shop_btn_freeGet", icon="common/video"),
        caption_button("btnGrey", (0, -170), "ui/btn_grey", None, active=False),
    ])


def price_card(name, pos, icon, caption_key):
    return goods_card(name, pos, icon, caption_key, [
        caption_button("btnBuy", (0, -150), "ui/panels/btn_blue", None, icon="common/diamond"),
    ])


def coin_box():
    root = node("Pre_ShopCoinBox", size=(290, 400), comps=[img("ui/shop/coin_card"), {
        "type": "ComShopCoinBox", "icon": "icon", "txtCoin": "txtCoin", "btnBuy": "btnBuy",
        "txtPrice": "btnBuy/label"}], children=[
        node("icon", (0, 70), (200, 200), [img("miss", preserveAspect=True)]),
        node("coinMark", (-88, -62), (48, 48), [img("common/coin")]),
        node("txtCoin", (25, -62), (160, 50), [txt("", 34, BROWN, "left")]),
        caption_button("btnBuy", (0, -140), "ui/panels/btn_blue", None, (240, 88), icon="common/diamond"),
    ])
    write("Pre_ShopCoinBox", root)


def shop_panel():
    content_height = 1800
    content = node("content", size=(940, content_height), anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                   anchoredPos=[0, 0], children=[
        section("sectionFree", -55, "Shop_tab_FreeAd"),
        free_card("freeHero", (-232, -365), "shop/box_free_hero", "Shop_tip_GetHero"),
        free_card("freeDiamond", (232, -365), "shop/box_free_diamond", "Shop_tip_diamond"),
        section("sectionHero", -685, "Shop_tab_heroBox"),
        price_card("heroBox", (-232, -995), "shop/box_hero", "Shop_tip_GetHero"),
        price_card("heroBox10", (232, -995), "shop/box_hero10", "Shop_tip_TenRow"),
        section("sectionCoin", -1315, "Shop_tip_Gift"),
        node("coinList", size=(940, 420), **top((0, -1580))),
    ])
    body = node("root", (0, 0), (1000, 1700), [img("ui/shop/board", )], [
        ribbon_title((0, 795), "Shop_title"),
        close_button((440, 800)),
        node("list", (0, -50), (940, 1500), [{"type": "RectClip"}, img("common/white", color=CLEAR),
                                             {"type": "ScrollRect", "content": "content", "viewport": "",
                                              "movement": "clamped", "normalizedPosition": 1}], [content]),
    ])
    c = "root/list/content/"
    comp = {"type": "Pre_Shop", "bg": "bg", "root": "root", "btnClose": "root/btnClose", "scroll": "root/list",
            "content": "root/list/content", "coinList": c + "coinList",
            "coinBoxTemplate": "templates/ui/Pre_ShopCoinBox",
            "heroCount": c + "freeHero/txtCount", "heroAd": c + "freeHero/btnAd", "heroGrey": c + "freeHero/btnGrey",
            "diamondCount": c + "freeDiamond/txtCount", "diamondAd": c + "freeDiamond/btnAd",
            "diamondGrey": c + "freeDiamond/btnGrey", "btnHeroBox": c + "heroBox/btnBuy",
            "txtHeroBoxPrice": c + "heroBox/btnBuy/label", "btnHeroBox10": c + "heroBox10/btnBuy",
            "txtHeroBox10Price": c + "heroBox10/btnBuy/label"}
    write("Pre_Shop", node("Pre_Shop", (0, 0), (1080, 1920), [comp], [backdrop(), body]))


def result_views():
    """What the ten-draw frame shows per result: a hero's head, or a prop's icon, with a caption."""
    for name, size in (("Pre_HeroHead", 120), ("Pre_PropIcon", 100)):
        write(name, node(name, size=(150, 200), comps=[img("ui/shop/result_card")], children=[
            node("icon", (0, 22), (size, size), [img("miss", preserveAspect=True)]),
            node("txt", (0, -70), (146, 44), [txt("", 20, BROWN, "center")]),
            # The second line of a caption too long for one (ShopResultReveal moves `txt` above it).
            node("txt2", (0, -80), (146, 26), [txt("", 20, BROWN, "center")]),
        ]))


def main():
    sign_panel()
    coin_box()
    shop_panel()
    result_views()
    print("sign-in and shop templates written to assets/templates/ui")


if __name__ == "__main__":
    main()
