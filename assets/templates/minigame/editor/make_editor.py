#!/usr/bin/env python3
"""Writes the level editor's templates: assets/templates/minigame/editor/<name>.json.

Layout in the 1080x1920 design space, y up, positions relative to the parent's centre. The grid is
56 x 72 units of 15 pixels (the game board's own unit), so a card is 120 pixels square as in play.
Run it after editing: python3 assets/templates/minigame/editor/make_editor.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PATH = "templates/minigame/editor"

BROWN = "#6b4532"
CREAM = "#fff4dc"
BOARD = "#a8d8a0"
LINE = "#6b453240"
LINE_STRONG = "#6b453270"
UNIT = 15
GRID_W, GRID_H = 56 * UNIT, 72 * UNIT
GRID_Y = 60


def node(name, pos=None, size=None, comps=None, children=None):
    n = {"name": name}
    r = {}
    if pos is not None:
        r["pos"] = list(pos)
    if size is not None:
        r["size"] = list(size)
    if r:
        n["rect"] = r
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def white(color, raycast=True):
    c = {"type": "Image", "sprite": "common/white", "color": color}
    if not raycast:
        c["raycastTarget"] = False
    return c


def txt(text="", size=32, color=BROWN, align="center"):
    return {"type": "Text", "text": text, "fontSize": size, "color": color, "align": align}


def button(name, pos, size, label, font=32, color="#eedfbf"):
    return node(name, pos, size, [white(color), {"type": "Button", "transition": "scale"}],
                [node("txt", (0, 0), (size[0] - 12, size[1] - 8), [txt(label, font)])])


def grid_lines():
    """A line every four units (the snap), a stronger one every eight (a card's width)."""
    lines = []
    for k in range(1, 56 // 4):
        x = -GRID_W / 2 + 4 * UNIT * k
        color = LINE_STRONG if k % 2 == 0 else LINE
        lines.append(node("v%d" % k, (x, 0), (2, GRID_H), [white(color, False)]))
    for k in range(1, 72 // 4):
        y = GRID_H / 2 - 4 * UNIT * k
        color = LINE_STRONG if k % 2 == 0 else LINE
        lines.append(node("h%d" % k, (0, y), (GRID_W, 2), [white(color, False)]))
    return lines


def editor():
    refs = {
        "type": "Pre_YanEditor",
        "cardTemplate": PATH + "/Pre_YangEditorCard",
        "toggleTemplate": PATH + "/Com_YanEditorToggle",
        "gridRect": "grid",
        "cardRoot": "grid/cardRoot",
        "levelRoot": "levelRoot",
        "formationRoot": "formationRoot",
        "inputField": "tools/inputField",
        "txtInfo": "txtInfo",
        "txtRate": "txtRate",
        "txtStatus": "txtStatus",
        "txtTitle": "title",
        "delete": "tools/delete",
        "fourGrid": "tools/fourGrid",
        "btnSave": "tools/btnSave",
        "btnAddSlot": "formationTools/btnAddSlot",
        "btnShapeDown": "tools/btnShapeDown",
        "btnShapeUp": "tools/btnShapeUp",
    }
    top = GRID_Y + GRID_H / 2
    bottom = GRID_Y - GRID_H / 2
    children = [
        node("bg", (0, 0), (1080, 1920), [white("#5a8fa8")]),
        node("title", (0, 920), (1040, 56), [txt("Level editor", 34, "#ffffff")]),
        node("levelRoot", (-390, 850), (300, 70), children=[
            button("level1", (-75, 0), (140, 64), "Level 1", 30),
            button("level2", (75, 0), (140, 64), "Level 2", 30),
        ]),
        node("formationTools", (390, 850), (300, 70), children=[
            button("btnAddSlot", (0, 0), (260, 64), "+ formation", 30),
        ]),
        # Toggles are laid out by the editor from here: seven a row, left to right.
        node("formationRoot", (-450, 770), (0, 0)),
        node("grid", (0, GRID_Y), (GRID_W, GRID_H), [white(BOARD)],
             grid_lines() + [node("cardRoot", (-GRID_W / 2, GRID_H / 2), (0, 0))]),
        node("txtInfo", (-250, bottom - 40), (520, 50), [txt("", 30, "#ffffff", "left")]),
        node("txtRate", (0, bottom - 90), (1040, 50), [txt("", 30, "#ffffff")]),
        node("tools", (0, bottom - 190), (1040, 110), children=[
            node("shapeLabel", (-445, 0), (130, 60), [txt("shapeNum", 24, "#ffffff")]),
            button("btnShapeDown", (-335, 0), (70, 70), "-", 40),
            node("inputField", (-240, 0), (110, 70), [white(CREAM), {"type": "Button", "transition": "none"}],
                 [node("txt", (0, 0), (100, 60), [txt("1", 34)])]),
            button("btnShapeUp", (-145, 0), (70, 70), "+", 40),
            button("delete", (15, 0), (190, 70), "delete", 30),
            button("fourGrid", (220, 0), (190, 70), "four grid", 30),
            button("btnSave", (420, 0), (170, 80), "save", 34, "#9fe07a"),
        ]),
        node("txtStatus", (0, bottom - 290), (1040, 50), [txt("", 26, "#ffffff")]),
    ]
    return node("Pre_YanEditor", (0, 0), (1080, 1920), [refs], children)


def card():
    side = 8 * UNIT
    return node("Pre_YangEditorCard", (0, 0), (side, side),
                [{"type": "Pre_YangEditorCard", "txt": "txt", "img": "img"}],
                [node("edge", (0, 0), (side, side), [white(BROWN, False)]),
                 node("img", (0, 0), (side - 8, side - 8), [white(CREAM, False)]),
                 # In the top-left corner, the part of a card that the one above it most often leaves open.
                 node("txt", (-side / 2 + 26, side / 2 - 24), (44, 40), [txt("0", 30)])])


def toggle():
    return button("Com_YanEditorToggle", (0, 0), (140, 64), "", 28)


def main():
    for name, root in (("Pre_YanEditor", editor()), ("Pre_YangEditorCard", card()),
                       ("Com_YanEditorToggle", toggle())):
        with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
            json.dump({"root": root}, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
