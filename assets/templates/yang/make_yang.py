#!/usr/bin/env python3
"""Writes the mini-game's templates: assets/templates/yang/<name>.json.

Layout in the 1080x1920 design space, y up, positions relative to the parent's pivot. The board's
card layer is pivoted at its top-left corner, which is the grid's origin (cells grow right and
down, `unit` 15 design pixels each, 56 x 72 cells). The tray's seats lie `cardUnit` 120 apart from
x = -420. Run it after editing: python3 assets/templates/yang/make_yang.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from nodes import node, write_root  # noqa: E402  (the pieces every generator shares)

BROWN = "#5a3b2e"
OUTLINE = "#6b4532"
DIM = "#00000088"

UNIT, CARD_UNIT = 15, 120
GRID_W, GRID_H = 56 * UNIT, 72 * UNIT
BOARD_Y = 250
TRAY_Y = -610
OUT_Y = -440
PROP_Y = -800
PICTURES = 16


def img(sprite, raycast=None, **kw):
    c = {"type": "Image", "sprite": sprite}
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(kw)
    return c


def txt(size=36, color=BROWN, key=None, **kw):
    c = [dict({"type": "Text", "text": "", "fontSize": size, "color": color, "align": "center", "valign": "middle"}, **kw)]
    if key:
        c.append({"type": "LanguageText", "field": key})
    return c


def btn():
    return {"type": "Button", "transition": "scale"}


def label(name, pos, width, size=36, color=BROWN, key=None, height=None, **kw):
    return node(name, pos, (width, height or int(size * 1.6)), txt(size, color, key, **kw))


def white_label(name, pos, width, size=36, key=None):
    return label(name, pos, width, size, "#ffffff", key, outline=OUTLINE)


def text_button(name, pos, key, colour="green", size=(280, 100)):
    return node(name, pos, size, [img(f"ui/panels/btn_{colour}"), btn()],
                [white_label("label", (0, 4), size[0] - 30, 36, key)])


def write(name, root):
    write_root(os.path.join(HERE, name + ".json"), root)


# --- the screen ---------------------------------------------------------------------------------

def prop_unlock(name, x, colour, icon, key, with_badge=True, active=True):
    children = [node("icon", (0, 4), (96, 96), [img(f"yang/prop_{icon}", raycast=False)]),
                white_label("label", (0, -92), 200, 30, key)]
    if with_badge:
        children.append(node("badge", (52, 52), (48, 48), [img("yang/ad_badge", raycast=False)]))
    return node(name, (x, 0), (150, 150), [img(f"yang/prop_btn_{colour}"), btn()], children, active=active)


def screen():
    seats = [node(f"seat{i + 1}", (-420 + CARD_UNIT * i, 0), (120, 120), [img("yang/seat", raycast=False)])
             for i in range(7)]
    seats.append(node("seat8", (-420 + CARD_UNIT * 7, 0), (120, 120), [img("yang/seat_extra", raycast=False)],
                      active=False))
    out_x = (-240, 0, 240)
    grid_top_left = (-GRID_W / 2, BOARD_Y + GRID_H / 2)
    grid = dict(pivot=[0, 1])
    props = [
        prop_unlock("adAddSeat", -360, "green", "add_seat", "Sheep_AddSeat"),
        prop_unlock("adMoveOut", -120, "blue", "move_out", "Sheep_Remove"),
        prop_unlock("adBack", 120, "orange", "back", "Sheep_back"),
        prop_unlock("adReset", 360, "purple", "shuffle", "Sheep_Shuffle"),
        prop_unlock("propMoveOut", -120, "blue", "move_out", "Sheep_Remove", with_badge=False, active=False),
        prop_unlock("propBack", 120, "orange", "back", "Sheep_back", with_badge=False, active=False),
        prop_unlock("propReset", 360, "purple", "shuffle", "Sheep_Shuffle", with_badge=False, active=False),
    ]
    preview = node("giftPreview", (0, 0), (1080, 1920), [img("common/white", color="#00000066"), btn()], [
        node("Image", (0, 560), (520, 420), [img("yang/panel")], [
            label("txtTips", (0, 150), 460, 34, key="Sheep_Tips"),
        ]),
    ], active=False)
    root = node("Pre_YangGame", (0, 0), (1080, 1920), [
        {"type": "Pre_YangGame", "cardLayer": "board/cardLayer", "cardMoveLayer": "cardMoveLayer",
         "seatLayer": "seatLayer", "panelLayer": "panelLayer", "outSeat1": "outSeat1", "outSeat2": "outSeat2",
         "outSeat3": "outSeat3",
         "adBtns": ["props/adAddSeat", "props/adMoveOut", "props/adBack", "props/adReset"],
         "propBtns": ["props/propMoveOut", "props/propBack", "props/propReset"],
         "tfTip": "title/tfTip", "btnClose": "btnClose", "giftBox": "btnGiftBox/giftBox", "btnGiftBox": "btnGiftBox",
         "giftPreview": "giftPreview", "gm": "gm", "touchGrid": "touchGrid",
         "cardTemplate": "templates/yang/Pre_YangGameCard", "starTemplate": "templates/yang/Pre_Stars",
         "levels": "levels/yang_levels", "unit": UNIT, "cardUnit": CARD_UNIT,
         "shapeList": [f"yang/card/{i}" for i in range(PICTURES)]},
        {"type": "Com_YangCardShow"},
        {"type": "Com_CardSeatRoot", "extraSeat": "trayBg/seat8"},
        {"type": "Com_BottomButton"},
        {"type": "YangSounds"},
    ], [
        node("bg", (0, 0), (1080, 1920), [img("yang/bg")]),
        node("title", (0, 880), (560, 96), [img("yang/title", raycast=False)], [
            label("tfTip", (0, 4), 500, 44, color="#ffffff", outline=OUTLINE)]),
        node("btnClose", (-470, 880), (90, 90), [img("ui/btn_close"), btn()]),
        node("btnGiftBox", (462, 880), (120, 120), [img("common/white", color="#ffffff00"), btn()], [
            node("giftBox", (0, 0), (120, 120), [img("yang/gift_closed", raycast=False)])]),
        node("board", (0, BOARD_Y), (GRID_W + 40, GRID_H + 40), [img("yang/board", raycast=False)], [
            node("cardLayer", (-GRID_W / 2, GRID_H / 2), (GRID_W, GRID_H), None, **grid)]),
        node("trayBg", (0, TRAY_Y), (1010, 170), [img("yang/tray", raycast=False)], seats),
        *[node(f"outSeatBg{i + 1}", (x, OUT_Y), (130, 130), [img("yang/out_seat", raycast=False)])
          for i, x in enumerate(out_x)],
        *[node(f"outSeat{i + 1}", (x, OUT_Y), (120, 120)) for i, x in enumerate(out_x)],
        node("seatLayer", (0, TRAY_Y), (1010, 170)),
        node("cardMoveLayer", grid_top_left, (GRID_W, GRID_H), None, **grid),
        node("touchGrid", grid_top_left, (GRID_W, GRID_H), [{"type": "Com_YangTouch"}], **grid),
        *[node(f"outSeatTouch{i + 1}", (x, OUT_Y + 20), (130, 170), [{"type": "Com_YangOutSeatTouch", "seat": i + 1}])
          for i, x in enumerate(out_x)],
        node("props", (0, PROP_Y), (1080, 200), None, props),
        node("gm", (470, -900), (80, 60), [img("common/white", color="#ff00ff66"), btn()], active=False),
        preview,
        node("panelLayer", (0, 0), (1080, 1920)),
    ])
    write("Pre_YangGame", root)


def card():
    write("Pre_YangGameCard", node("Pre_YangGameCard", (0, 0), (120, 120), [
        {"type": "Pre_YangGameCard", "bg": "bg", "pic": "pic"}], [
        node("shade", (4, -6), (120, 120), [img("yang/card_shade", raycast=False)]),
        node("bg", (0, 0), (120, 120), [img("yang/card_face", raycast=False)]),
        node("pic", (0, 6), (88, 88), [img("yang/card/0", raycast=False)]),
    ]))


def stars():
    points = [(0, 0, 64), (-50, 30, 36), (46, 40, 30), (-30, -46, 28), (52, -30, 34), (0, 62, 24)]
    write("Pre_Stars", node("Pre_Stars", (0, 0), (160, 160), [{"type": "Pre_Stars"}], [
        node(f"star{i}", (x, y), (s, s), [img("yang/star", raycast=False)]) for i, (x, y, s) in enumerate(points)]))


# --- banners and panels ---------------------------------------------------------------------------

def banner(name, key, with_box):
    comp = {"type": name, "txtTitle": "ribbon/txtTitle", "txtTip": "ribbon/txtTip"}
    children = [node("ribbon", (0, 0), (900, 240), [img("yang/banner", raycast=False)], [
        label("txtTitle", (0, 40), 760, 52, "#ffffff", key, outline=OUTLINE),
        label("txtTip", (0, -30), 760, 32, "#fff6e0", "Sheep_HardUpTips")])]
    if with_box:
        comp["giftBox"] = "giftBox"
        children.append(node("giftBox", (0, -170), (120, 120), [img("yang/gift_closed", raycast=False)]))
    write(name, node(name, (0, 420), (900, 300), [comp], children))


def panel_frame(name, comp, children, size=(820, 760)):
    write(name, node(name, (0, 0), (1080, 1920), [comp], [
        node("mask", (0, 0), (1080, 1920), [img("common/white", color=DIM), {"type": "Button", "transition": "none"}]),
        node("root", (0, 60), size, [img("yang/panel")], children)]))


def revive():
    panel_frame("Panel_Revive", {"type": "Panel_Revive", "btnGet": "root/btnGet", "btnNo": "root/btnNo"}, [
        label("title", (0, 290), 700, 52, key="Sheep_Revive"),
        node("icon", (0, 110), (200, 200), [img("yang/prop_move_out", raycast=False)]),
        label("tip", (0, -60), 680, 34, key="Sheep_ReviveTips", height=120),
        node("btnGet", (150, -250), (280, 100), [img("ui/panels/btn_green"), btn()], [
            node("video", (-100, 4), (48, 48), [img("common/video", raycast=False)]),
            white_label("label", (24, 4), 200, 36, "Sheep_ReviveBtnGet")]),
        text_button("btnNo", (-150, -250), "Sheep_ReviveBtnNo", "red"),
    ])


def fail():
    panel_frame("Panel_Fail", {"type": "Panel_Fail", "txtTips": "root/txtTips", "btnAgain": "root/btnAgain",
                               "btnBack": "root/btnBack"}, [
        label("title", (0, 290), 700, 52, key="Sheep_FailTitle"),
        node("icon", (0, 110), (200, 200), [img("yang/card_back", raycast=False)]),
        label("txtTips", (0, -60), 680, 36),
        text_button("btnAgain", (150, -250), "Sheep_Again", "green"),
        text_button("btnBack", (-150, -250), "Sheep_FailBack", "blue"),
    ])


def congratulation():
    panel_frame("Panel_CongratulationGet", {"type": "Panel_CongratulationGet", "txtTime": "root/txtTime",
                                            "giftArea": "root/giftArea", "btnBack": "root/btnBack"}, [
        label("title", (0, 290), 700, 56, key="Sheep_Congratulation"),
        node("gift", (0, 170), (150, 150), [img("yang/gift_open", raycast=False)]),
        label("txtTime", (0, 60), 600, 36),
        node("giftArea", (0, -90), (700, 200)),
        text_button("btnBack", (0, -260), "Sheep_PassBtnBack", "gold"),
    ])


def award():
    write("Pre_yangSuccessAward", node("Pre_yangSuccessAward", (0, 0), (200, 200), None, [
        node("icon", (0, 30), (120, 120), [img("yangPropIcon/1", raycast=False)]),
        label("txt", (0, -60), 200, 34)]))


def content_row():
    write("Pre_txtContent", node("Pre_txtContent", (0, 0), (460, 80), None, [
        node("icon", (-150, 0), (72, 72), [img("propIcon/1", raycast=False)]),
        label("txt", (40, 0), 300, 34, align="left")]))


def exit_question():
    # Drawn a little small: it opens to 1.2 times its size.
    write("Pre_YangExit", node("Pre_YangExit", (0, 0), (1080, 1920), [
        {"type": "Pre_YangExit", "content": "content", "btnYes": "content/btnYes", "btnNo": "content/btnNo",
         "mask": "mask"}], [
        node("mask", (0, 0), (1080, 1920), [img("common/white", color=DIM), {"type": "Button", "transition": "none"}]),
        node("content", (0, 60), (600, 460), [img("yang/panel")], [
            label("title", (0, 160), 520, 44, key="Exit_Title"),
            label("tip", (0, 40), 520, 30, key="Sheep_confirm", height=100),
            text_button("btnYes", (-130, -140), "Exit_Yes", "red", (220, 88)),
            text_button("btnNo", (130, -140), "Exit_No", "green", (220, 88)),
        ])]))


def main():
    screen()
    card()
    stars()
    banner("Panel_DifficultyBox", "Sheep_teach", True)
    banner("Panel_Difficulty", "Sheep_HardUp", False)
    revive()
    fail()
    congratulation()
    award()
    content_row()
    exit_question()


if __name__ == "__main__":
    main()
