#!/usr/bin/env python3
"""Writes the tutorial's templates (Pre_GuideMain.json, Pre_GuideHero.json) next to this script.

Both guides share one layout: a full-screen background that catches taps, the tappable area under the
pointing hand, the hand, and the speech dialog with the speaker on the left or on the right. The main
guide adds a skip button. Run it after changing the layout; the test suite checks the files match.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TEXT_COLOUR = "#5a3b2e"


def node(name, pos=(0, 0), size=(100, 100), components=(), children=(), active=True, **rect):
    n = {"name": name, "rect": {"pos": list(pos), "size": list(size)}}
    n["rect"].update(rect)
    if "anchoredPos" in rect:
        del n["rect"]["pos"]
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(sprite, color="#ffffff", **extra):
    c = {"type": "Image", "sprite": sprite, "color": color}
    c.update(extra)
    return c


def text(value="", size=34, color=TEXT_COLOUR, align="left", valign="top"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "align": align, "valign": valign}


def dialog_style(name, face_x):
    # The bubble is sized by the row; the text fills it and the countdown sits in its lower right corner.
    bubble_x = -face_x * 0.22
    return node(name, size=(1080, 300), children=[
        node("bubble", pos=(bubble_x, 0), size=(640, 240), components=[image("ui/guide/dialog", raycastTarget=False)],
             children=[
                 node("txt", pos=(0, 14), size=(580, 170), components=[text()]),
                 node("txtTm", size=(300, 40), anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0],
                      anchoredPos=[-30, 18], components=[text(size=26, color="#9c6438", align="right",
                                                              valign="bottom")]),
             ]),
        node("face", pos=(face_x, 40), size=(200, 200), components=[image("ui/guide/face", raycastTarget=False)]),
    ])


def guide(name, skip):
    children = [
        node("bg", size=(1080, 1920), components=[image("", "#0000002e"),
                                                  {"type": "Button", "transition": "none"}]),
        node("handArea", size=(200, 200), active=False,
             components=[image("common/white", "#ffffff00"), {"type": "Button", "transition": "none"}]),
        node("hand", size=(110, 140), active=False, children=[
            # The fingertip rests just below the point the row names.
            node("img", pos=(0, -20), size=(110, 140), pivot=[0.5, 1],
                 components=[image("ui/guide/hand", raycastTarget=False),
                             {"type": "AniMoveLoop", "from": [0, -20, 0], "to": [0, -44, 0], "tm": 0.45}]),
        ]),
        node("dialog", size=(1080, 300), components=[{"type": "Com_GuideItem", "left": "dialog/left", "right": "dialog/right"}],
             children=[dialog_style("left", -400), dialog_style("right", 400)]),
    ]
    refs = {"type": name, "bg": "bg", "dialog": "dialog", "hand": "hand", "handArea": "handArea"}
    if skip:
        children.append(node("btnSkip", pos=(440, 790), size=(170, 70),
                             components=[image("res/btnGrey"), {"type": "Button"}],
                             children=[node("txt", size=(150, 60),
                                            components=[text("Skip", 30, "#ffffff", "center", "middle"),
                                                        {"type": "LanguageText", "field": "Guide_BtnSkip"}])]))
        refs["btnSkip"] = "btnSkip"
    return {"root": node(name, size=(1080, 1920), components=[refs], children=children)}


def main():
    for name, skip in (("Pre_GuideMain", True), ("Pre_GuideHero", False)):
        with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(guide(name, skip), f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
