#!/usr/bin/env python3
"""Writes the animator controllers of assets/anim/: the worker and boatman, the falling and put
fruit, and one idle per hero picture set.

The pick/put clip length times a worker's pick and put ("PickEnd" at its end); the take clip
times a boatman's take ("TakeComplete" at its end). Run: python3 assets/scenes/make_anim.py
"""
import json
import os

ANIM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "anim")
PICK_SECONDS = 0.6
TAKE_SECONDS = 0.5
FALL_SECONDS = 0.6
PUT_SECONDS = 0.4
HERO_ICONS = range(1, 11)


def frames(prefix, names, dur, loop=True, event=None, path="body"):
    n = len(names)
    keys = [{"time": round(dur * i / n, 4), "value": prefix + nm} for i, nm in enumerate(names)]
    st = {"duration": dur, "loop": loop, "tracks": [{"path": path, "property": "sprite", "keys": keys}]}
    if event:
        st["events"] = [{"time": dur, "name": event}]
    return st


def main():
    walk = ["walk_1", "walk_2", "walk_3", "walk_4"]
    worker = {"default": "MoveBack", "states": {
        "MoveFront": frames("worker/front_", walk, 0.5),
        "MoveBack": frames("worker/back_", walk, 0.5),
        "HitFront": frames("worker/front_", ["hit_1", "hit_2", "hit_3"], 0.45),
        "HitBack": frames("worker/back_", ["hit_1", "hit_2", "hit_3"], 0.45),
        "PickFront": frames("worker/front_", ["pick_1", "pick_2", "pick_3"], PICK_SECONDS, False, "PickEnd"),
        "PickBack": frames("worker/back_", ["pick_1", "pick_2", "pick_3"], PICK_SECONDS, False, "PickEnd"),
    }}
    carry = ["carry_1", "carry_2", "carry_3", "carry_4"]
    run = ["run_1", "run_2", "run_3", "run_4"]
    boatman = {"default": "Idle_Back", "states": {
        "MoveFront": frames("boatman/front_", walk, 0.5),
        "MoveBack": frames("boatman/back_", walk, 0.5),
        "MoveFront_Box": frames("boatman/front_", carry, 0.5),
        "MoveBack_Box": frames("boatman/back_", carry, 0.5),
        "Run_Front": frames("boatman/front_", run, 0.32),
        "Run_Back": frames("boatman/back_", run, 0.32),
        "Take": frames("boatman/", ["take_1", "take_2", "take_3"], TAKE_SECONDS, False, "TakeComplete"),
        "Idle_Back": frames("boatman/", ["idle_back_1", "idle_back_2"], 0.8),
    }}
    # One-shot world effects: "complete" at the end hands the pooled object back.
    fruit_fall = {"default": "Fall", "states": {"Fall": {"duration": FALL_SECONDS, "tracks": [
        {"path": "fruit", "property": "pos", "keys": [
            {"time": 0, "value": [0, 30]}, {"time": 0.3, "value": [0, -78]}, {"time": 0.38, "value": [0, -66]},
            {"time": 0.46, "value": [0, -80]}]},
        {"path": "fruit", "property": "alpha", "keys": [{"time": 0.38, "value": 1}, {"time": FALL_SECONDS, "value": 0}]}],
        "events": [{"time": FALL_SECONDS, "name": "complete"}]}}}
    fruit_put = {"default": "Put", "states": {"Put": {"duration": PUT_SECONDS, "tracks": [
        {"path": "fruit", "property": "pos", "keys": [{"time": 0, "value": [-40, 60]}, {"time": 0.15, "value": [-15, 75]},
                                                      {"time": PUT_SECONDS, "value": [0, 10]}]},
        {"path": "fruit", "property": "scale", "keys": [{"time": 0, "value": 1}, {"time": PUT_SECONDS, "value": 0.6}]}],
        "events": [{"time": PUT_SECONDS, "name": "complete"}]}}}
    docs = [("worker", worker), ("boatman", boatman), ("fruit_fall", fruit_fall), ("fruit_put", fruit_put)]
    # A hero standing in a slot: two idle frames in turn.
    for icon in HERO_ICONS:
        docs.append(("hero_%d" % icon, {"default": "Idle", "states": {
            "Idle": frames("hero/idle/%d/" % icon, ["1", "2"], 1.2, path="")}}))
    os.makedirs(ANIM, exist_ok=True)
    for name, doc in docs:
        with open(os.path.join(ANIM, name + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
