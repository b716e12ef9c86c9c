#!/usr/bin/env python3
"""Writes the settings panel's template, assets/templates/ui/Pre_Setting.json.

Two pages in one body: the choices (four switches, the language and account buttons, the
statistics button, the save's export and import) and the statistics page (six figures and a back
button). The language group lies over the body while it is shown. Positions are node coordinates of
the 1080x1920 design space, origin at the parent's centre, y up.
Run it after editing: python3 assets/templates/ui/setting/make_setting.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Pre_Setting.json")
INK = "#6b4532"
CREAM = "#fff6e0"
GREEN_EDGE = "#2d6a1f"
BODY_W, BODY_H = 860, 1240
ROW_W, ROW_H = 720, 104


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


def txt(size, color=INK, text="", **kw):
    c = {"type": "Text", "text": text, "fontSize": size, "color": color}
    c.update(kw)
    return c


def lang(field):
    return {"type": "LanguageText", "field": field}


def btn():
    return {"type": "Button", "transition": "scale"}


def label(key, pos, size, font, color=INK, **kw):
    return node("label", pos, size, [txt(font, color, **kw), lang(key)])


def switch_row(name, y, icon, key):
    """An icon, a label and an on/off switch on a paper strip."""
    return node(name, (0, y), (ROW_W, ROW_H), [img("setting/row", raycastTarget=False)], [
        node("icon", (-ROW_W / 2 + 62, 0), (72, 72), [img("setting/" + icon, raycastTarget=False)]),
        label(key, (-40, 0), (380, 60), 34, align="left"),
        node("choose", (ROW_W / 2 - 90, 0), (132, 68),
             [img("common/white", color=[1, 1, 1, 0]), btn(),
              {"type": "ComChoose", "on": "root/main/%s/choose/on" % name, "off": "root/main/%s/choose/off" % name}], [
                 node("on", (0, 0), (132, 68), [img("ui/toggle_on", raycastTarget=False)]),
                 node("off", (0, 0), (132, 68), [img("ui/toggle_off", raycastTarget=False)], active=False)]),
    ])


def wide_button(name, y, icon, key, sprite="ui/btn_gold", edge="#8a5a12"):
    """The label comes first: the account button's code sets it (no key bound) when `key` is None."""
    comps = [txt(36, "#ffffff", outline=edge)] + ([lang(key)] if key else [])
    children = [node("txt", (30, 2), (460, 70), comps),
                node("icon", (-220, 0), (64, 64), [img("setting/" + icon, raycastTarget=False)])]
    return node(name, (0, y), (ROW_W - 120, 104), [img(sprite), btn()], children)


def half_button(name, x, y, icon, key):
    # Shown once the game can write and read a save file.
    return node(name, (x, y), (340, 96), [img("ui/btn_blue"), btn()], [
        node("txt", (28, 2), (250, 64), [txt(30, "#ffffff", outline="#1f5a8a"), lang(key)]),
        node("icon", (-130, 0), (56, 56), [img("setting/" + icon, raycastTarget=False)])], active=False)


def choices_page():
    top = 400
    step = 122
    return node("main", (0, 0), (BODY_W, BODY_H), children=[
        switch_row("rowMusic", top, "icon_music", "Setting_Music"),
        switch_row("rowSound", top - step, "icon_sound", "Setting_Sound"),
        switch_row("rowTextSize", top - 2 * step, "icon_text", "Setting_textSize"),
        switch_row("rowMotion", top - 3 * step, "icon_motion", "Setting_reducedMotion"),
        wide_button("btn_language", top - 4 * step - 10, "icon_language", "Setting_btn_language"),
        wide_button("btnAccount", top - 5 * step - 10, "icon_account", None,
                    sprite="ui/btn_green", edge=GREEN_EDGE),
        wide_button("btnStats", top - 6 * step - 10, "icon_stats", "Setting_btn_stats",
                    sprite="ui/btn_blue", edge="#1f5a8a"),
        half_button("btnExport", -185, top - 7 * step - 20, "icon_export", "Setting_btn_export"),
        half_button("btnImport", 185, top - 7 * step - 20, "icon_import", "Setting_btn_import"),
    ])


STATS = [
    ("PlayTime", "stat_time", "Stats_playTime"),
    ("CoinEarned", "stat_coin", "Stats_coinEarned"),
    ("Boxes", "stat_box", "Stats_boxes"),
    ("Islands", "stat_island", "Stats_islands"),
    ("Heroes", "stat_hero", "Stats_heroes"),
    ("Days", "stat_days", "Stats_days"),
]


def stats_page():
    top = 360
    step = 112
    rows = [node("title", (0, 466), (600, 64), [txt(42), lang("Stats_title")])]
    for i, (name, icon, key) in enumerate(STATS):
        rows.append(node("row" + name, (0, top - i * step), (ROW_W, ROW_H), [img("setting/row", raycastTarget=False)], [
            node("icon", (-ROW_W / 2 + 62, 0), (72, 72), [img("setting/" + icon, raycastTarget=False)]),
            label(key, (-60, 0), (340, 60), 32, align="left"),
            node("value", (ROW_W / 2 - 130, 0), (220, 64), [txt(38, "#c76a12", align="right")]),
        ]))
    rows.append(node("btnStatsBack", (0, top - 6 * step - 20), (360, 100), [img("ui/btn_green"), btn()], [
        node("txt", (0, 2), (320, 70), [txt(36, "#ffffff", outline=GREEN_EDGE), lang("Setting_btn_back")])]))
    return node("statsPage", (0, 0), (BODY_W, BODY_H), children=rows, active=False)


def language_group():
    """Over the whole body: a tap beside the two buttons hides the group."""
    return node("languageBtns", (0, 0), (BODY_W, BODY_H), children=[
        node("btnHideLanguageBtns", (0, 0), (BODY_W, BODY_H), [img("common/white", color=[0, 0, 0, 0.35]), btn()]),
        node("card", (0, 260), (640, 380), [img("setting/language_card")], [
            node("title", (0, 130), (560, 60), [txt(36), lang("Setting_btn_language")]),
            node("btn_chinese", (0, 20), (460, 100), [img("ui/btn_gold"), btn()], [
                node("txt", (0, 2), (420, 70), [txt(38, "#ffffff", outline="#8a5a12"), lang("Setting_choose_chinese")])]),
            node("btn_english", (0, -110), (460, 100), [img("ui/btn_gold"), btn()], [
                node("txt", (0, 2), (420, 70), [txt(38, "#ffffff", outline="#8a5a12"), lang("Setting_choose_english")])]),
        ]),
    ], active=False)


def panel():
    body = node("root", (0, 0), (BODY_W, BODY_H), [img("setting/panel_bg")], [
        node("ribbon", (0, BODY_H / 2 - 40), (560, 120), [img("setting/ribbon", raycastTarget=False)], [
            node("title", (0, 8), (460, 70), [txt(46, "#ffffff", outline=INK), lang("Setting_title")])]),
        choices_page(),
        stats_page(),
        language_group(),
        node("btnClose", (BODY_W / 2 - 50, BODY_H / 2 - 50), (96, 96), [img("ui/btn_close"), btn()]),
    ])
    shade = node("bg", (0, 0), (2200, 2200), [img("common/white", color=[0, 0, 0, 0.55]),
                                                {"type": "Button", "transition": "none"}])
    comp = {
        "type": "Pre_Setting",
        "bg": "bg",
        "root": "root",
        "btnClose": "root/btnClose",
        "chooseMusic": "root/main/rowMusic/choose",
        "chooseSound": "root/main/rowSound/choose",
        "chooseTextSize": "root/main/rowTextSize/choose",
        "chooseMotion": "root/main/rowMotion/choose",
        "btnAccount": "root/main/btnAccount",
        "btn_language": "root/main/btn_language",
        "btnStats": "root/main/btnStats",
        "btnExport": "root/main/btnExport",
        "btnImport": "root/main/btnImport",
        "main": "root/main",
        "statsPage": "root/statsPage",
        "btnStatsBack": "root/statsPage/btnStatsBack",
        "languageBtns": "root/languageBtns",
        "btnHideLanguageBtns": "root/languageBtns/btnHideLanguageBtns",
        "btn_chinese": "root/languageBtns/card/btn_chinese",
        "btn_english": "root/languageBtns/card/btn_english",
    }
    for name, _, _ in STATS:
        comp["txt" + name] = "root/statsPage/row" + name + "/value"
    return node("Pre_Setting", (0, 0), (1080, 1920), [comp], [shade, body])


if __name__ == "__main__":
    with open(OUT, "w") as f:
        json.dump({"root": panel()}, f, indent=1, ensure_ascii=False)
        f.write("\n")
