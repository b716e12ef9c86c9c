#!/usr/bin/env python3
"""Writes the cloud restore offer's template, assets/templates/ui/Pre_CloudRestore.json.

Both progresses side by side (this device, the cloud), the button that takes the cloud save and the
one that keeps this device's. Coordinates of the 1080x1920 design space, origin at the parent's
centre, y up. Run it after editing: python3 assets/templates/ui/cloud/make_restore_panel.py
"""
import json
import os

from make_account_panel import INK, btn, img, lang, node, txt

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Pre_CloudRestore.json")


def column(name, y, label):
    return node(name + "Box", (0, y), (640, 150), [img("common/white", color=[1, 1, 1, 0.9])], [
        node("label", (0, 40), (600, 50), [txt("", 30), {"type": "LanguageText", "field": label}]),
        node("txt", (0, -25), (600, 60), [txt("", 34)]),
    ])


def panel():
    body = node("root", (0, 0), (800, 900), [img("ui/panel_bg")], [
        node("title", (0, 370), (700, 60), [txt("", 44), lang("Restore_title")]),
        node("hint", (0, 290), (700, 80), [txt("", 26), lang("Restore_hint")]),
        column("local", 130, "Restore_local"),
        column("cloud", -50, "Restore_cloud"),
        node("btnUse", (0, -220), (460, 120), [img("ui/btn_green"), btn()], [
            node("txt", (0, 4), (420, 80), [txt("", 34, "#ffffff", outline="#2d6a1f"), lang("Restore_btnUse")]),
        ]),
        node("btnKeep", (0, -340), (460, 70), [img("common/white", color=[1, 1, 1, 0]), btn()], [
            node("txt", (0, 0), (460, 60), [txt("", 28, INK), lang("Restore_btnKeep")]),
        ]),
        node("btnClose", (350, 400), (96, 96), [img("ui/btn_close"), btn()]),
    ])
    shade = node("bg", (0, 0), (2200, 2200), [img("common/white", color=[0, 0, 0, 0.55]),
                                                {"type": "Button", "transition": "none"}])
    comp = {
        "type": "Pre_CloudRestore",
        "bg": "bg",
        "root": "root",
        "txtLocal": "root/localBox/txt",
        "txtCloud": "root/cloudBox/txt",
        "btnUse": "root/btnUse",
        "btnKeep": "root/btnKeep",
        "btnClose": "root/btnClose",
    }
    return node("Pre_CloudRestore", (0, 0), (1080, 1920), [comp], [shade, body])


if __name__ == "__main__":
    with open(OUT, "w") as f:
        json.dump({"root": panel()}, f, indent=1, ensure_ascii=False)
        f.write("\n")
