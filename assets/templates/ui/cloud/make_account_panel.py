#!/usr/bin/env python3
"""Writes the game-account panel's template, assets/templates/ui/Pre_PlayerAccount.json.

A name field, a password field (shown as dots), a switch between signing in and making a new
account, a line for what is wrong, the send and close buttons. Positions are node coordinates of the
1080x1920 design space, origin at the parent's centre, y up.
Run it after editing: python3 assets/templates/ui/cloud/make_account_panel.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Pre_PlayerAccount.json")
INK = "#6b4532"
CREAM = "#fff6e0"
WARN = "#c0392b"


def node(name, pos, size, comps=None, children=None, active=True):
    n = {"name": name, "rect": {"pos": list(pos), "size": list(size)}}
    if not active:
        n["active"] = False
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def img(sprite, **kw):
    c = {"type": "Image", "sprite": sprite}
    c.update(kw)
    return c


def txt(text, size, color=INK, **kw):
    c = {"type": "Text", "text": text, "fontSize": size, "color": color}
    c.update(kw)
    return c


def lang(field):
    return {"type": "LanguageText", "field": field}


def btn():
    return {"type": "Button", "transition": "scale"}


def field(name, y, key):
    """A tappable box with its label above and the typed text inside; `caret` marks the focus."""
    return node(name, (0, y), (620, 96), [img("common/white", color=[1, 1, 1, 0.9]), btn()], [
        node("label", (0, 78), (620, 40), [txt("", 28), lang(key)]),
        node("txt", (0, 0), (580, 70), [txt("", 34)]),
        node("caret", (0, -44), (620, 6), [img("common/white", color=[0.42, 0.27, 0.2, 1], raycastTarget=False)],
             active=False),
    ])


def panel():
    body = node("root", (0, 0), (800, 980), [img("ui/panel_bg")], [
        node("title", (0, 410), (700, 60), [txt("", 44), lang("Account_title")]),
        node("hint", (0, 330), (700, 80), [txt("", 26), lang("Account_hint")]),
        field("nameField", 190, "Account_name"),
        field("passwordField", -10, "Account_password"),
        node("btnMode", (0, -150), (620, 64), [img("common/white", color=[1, 1, 1, 0]), btn()], [
            node("txt", (0, 0), (620, 60), [txt("", 28)]),
        ]),
        node("problem", (0, -220), (700, 60), [txt("", 26, WARN)]),
        node("btnSend", (0, -330), (420, 120), [img("ui/btn_green"), btn()], [
            node("txt", (0, 4), (380, 80), [txt("", 40, "#ffffff", outline="#2d6a1f")]),
        ]),
        node("btnClose", (350, 440), (96, 96), [img("ui/btn_close"), btn()]),
    ])
    shade = node("bg", (0, 0), (2200, 2200), [img("common/white", color=[0, 0, 0, 0.55]),
                                                {"type": "Button", "transition": "none"}])
    comp = {
        "type": "Pre_PlayerAccount",
        "bg": "bg",
        "root": "root",
        "nameField": "root/nameField",
        "passwordField": "root/passwordField",
        "btnMode": "root/btnMode",
        "btnSend": "root/btnSend",
        "btnClose": "root/btnClose",
        "txtTitle": "root/title",
        "txtProblem": "root/problem",
    }
    return node("Pre_PlayerAccount", (0, 0), (1080, 1920), [comp], [shade, body])


if __name__ == "__main__":
    with open(OUT, "w") as f:
        json.dump({"root": panel()}, f, indent=1, ensure_ascii=False)
        f.write("\n")
