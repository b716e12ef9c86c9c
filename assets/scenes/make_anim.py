#!/usr/bin/env python3
"""Writes the worker and boatman animator controllers (assets/anim/worker.json, boatman.json).

The pick/put clip length times a worker's pick and put ("PickEnd" at its end); the take clip
times a boatman's take ("TakeComplete" at its end). Run: python3 assets/scenes/make_anim.py
"""
import json
import os

ANIM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "anim")
PICK_SECONDS = 0.6
TAKE_SECONDS = 0.5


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
    os.makedirs(ANIM, exist_ok=True)
    for name, doc in (("worker", worker), ("boatman", boatman)):
        with open(os.path.join(ANIM, name + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
