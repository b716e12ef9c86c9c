"""Shared colours of the game's art. Every picture takes its colours from here."""

# One soft warm-brown outline for everything keeps the style consistent at any size.
OUTLINE = "#6b4532"
OUTLINE_SOFT = "#8a6048"
WHITE = "#ffffff"
CREAM = "#fff6e0"
SHADOW = "#3b2a20"  # used with low opacity only

# Sea and sky
SEA = "#4cc3e6"
SEA_DEEP = "#33a9d8"
SEA_LIGHT = "#7fd7f0"
FOAM = "#e9fbff"
SKY_TOP = "#7fcfff"
SKY_LOW = "#d4f2ff"
SUN = "#ffd45a"
SUN_GLOW = "#fff1b0"
CLOUD = "#ffffff"
CLOUD_SHADE = "#dcefff"

# Land
SAND = "#f7d99a"
SAND_SHADE = "#e8bd72"
CLIFF = "#d4905c"
CLIFF_DARK = "#ad6b40"
SOIL = "#b9825a"
ROCK = "#b8b0a6"
ROCK_DARK = "#8e857b"

# Plants
LEAF = "#5fbf4a"
LEAF_DARK = "#3f9a3c"
LEAF_LIGHT = "#93dc63"
TRUNK = "#a8693f"
TRUNK_DARK = "#7f4a2a"
BLOSSOM = "#fff0f4"
BLOSSOM_PINK = "#ffc1d6"
UNRIPE = "#a9dd5a"

# Wood and buildings
WOOD = "#cf9258"
WOOD_DARK = "#9c6438"
WOOD_LIGHT = "#e6b277"
THATCH = "#e9c16a"
THATCH_DARK = "#c99a45"
WALL = "#fff1d6"
CANVAS_RED = "#ff6b5e"
CANVAS_WHITE = "#fffaf0"

# People
SKIN = "#ffd2a8"
SKIN_SHADE = "#f0b080"
HAIR = "#6b4532"
STRAW = "#f6cf66"
STRAW_DARK = "#d9a943"
WORKER_SHIRT = "#5aa6f0"
WORKER_PANTS = "#3f6fbf"
BOATMAN_SHIRT = "#ff6b6b"
BOATMAN_PANTS = "#3d5a9e"
SAILOR_CAP = "#ffffff"
SHOE = "#7a4a30"
BASKET = "#d9a35a"
BASKET_DARK = "#b07a3a"

# Rewards and icons
GOLD = "#ffcc33"
GOLD_DARK = "#e8961c"
GOLD_LIGHT = "#fff0a0"
DIAMOND = "#5fd4ff"
DIAMOND_DARK = "#2f9be8"
DIAMOND_LIGHT = "#d8f6ff"
EXP = "#9b7bff"
EXP_DARK = "#6f4fe0"
EXP_LIGHT = "#d9ccff"
GREEN_OK = "#5ccf5a"
GREEN_OK_DARK = "#3a9e3c"
RED_ALERT = "#ff5a5a"
RED_DARK = "#c93a3a"
GREY = "#c7c2bc"
GREY_DARK = "#8f8881"
LOCK_STEEL = "#b9c4d0"
MISS_MAGENTA = "#ff00ff"

# Per island (ids of the configuration's Island table): fruit, grass tints, tree shape, hut roof.
# The looks follow the islands' descriptions: a green apple isle, an orange cove, a peach haven,
# a mango reef ringed by coral, a lychee lagoon and a volcanic dragon-fruit peak.
ISLANDS = {
    1: dict(fruit="apple", name="Apple Isle", grass="#8fd35a", grass_dark="#6db844",
            grass_light="#b6e67f", roof="#ff6b5e", tree="round", leaf=LEAF, leaf_dark=LEAF_DARK,
            cliff=CLIFF, cliff_dark=CLIFF_DARK, flower="#ff5a5a"),
    2: dict(fruit="orange", name="Orange Cove", grass="#b4d957", grass_dark="#91bb3e",
            grass_light="#d4ec85", roof="#ff9a2e", tree="tall", leaf="#4fb04a", leaf_dark="#2f8a3a",
            cliff=CLIFF, cliff_dark=CLIFF_DARK, flower="#ffffff"),
    3: dict(fruit="peach", name="Peach Haven", grass="#a6de7a", grass_dark="#83c25c",
            grass_light="#c9eea4", roof="#ff8fb1", tree="wide", leaf="#6cc760", leaf_dark="#489e45",
            cliff=CLIFF, cliff_dark=CLIFF_DARK, flower="#ffc1d6"),
    4: dict(fruit="mango", name="Mango Reef", grass="#6cc751", grass_dark="#4ea53e",
            grass_light="#98de72", roof=THATCH, tree="umbrella", leaf="#4fb548", leaf_dark="#2f8a3a",
            cliff="#e0a46c", cliff_dark="#b97a48", flower="#ffd45a"),
    5: dict(fruit="lychee", name="Lychee Lagoon", grass="#9ccf6a", grass_dark="#7bb04c",
            grass_light="#c0e392", roof="#a46fe0", tree="cluster", leaf="#3fa84a", leaf_dark="#2a7f3a",
            cliff=CLIFF, cliff_dark=CLIFF_DARK, flower="#b58cf0"),
    6: dict(fruit="dragonfruit", name="Dragonfruit Peak", grass="#b9cf62", grass_dark="#96ad48",
            grass_light="#d6e58f", roof="#3fc1b0", tree="cactus", leaf="#5cbf5a", leaf_dark="#3a9444",
            cliff="#9c6a5a", cliff_dark="#6f463c", flower="#ff6fae"),
}

FRUIT = {
    "apple": dict(main="#ef4f4f", dark="#b8303a", light="#ff9c8f"),
    "orange": dict(main="#ff9a2e", dark="#d76a12", light="#ffd08a"),
    "peach": dict(main="#ffab8f", dark="#e5705f", light="#ffe0cc"),
    "mango": dict(main="#ffc13b", dark="#f07b2c", light="#fff0a0"),
    "lychee": dict(main="#e84a5f", dark="#b02f45", light="#ffb3bd"),
    "dragonfruit": dict(main="#ff4f9a", dark="#c92d73", light="#ffb3d4"),
}

# Boat skins by the ids of the configuration's Skin table (the boat shows child "skin_<id>").
BOATS = {
    301: dict(name="Fishing Dinghy", hull="#c98a50", deck="#e9bb7f", trim="#8a5530", roof="#ff6b5e"),
    302: dict(name="Golden Barge", hull="#ffc93c", deck="#fff0c8", trim="#e8961c", roof="#ff8a3d"),
    303: dict(name="Swift Schooner", hull="#4f8fe8", deck="#f5deb0", trim="#ffffff", roof="#ffffff"),
    304: dict(name="Steam Tug", hull="#4fbf6a", deck="#eedcae", trim="#2f7f46", roof="#ffcc33"),
    305: dict(name="Royal Galleon", hull="#8f63e0", deck="#fff2cc", trim="#ffcc33", roof="#ffffff"),
    306: dict(name="Lucky Junk", hull="#e8473f", deck="#f3d2a0", trim="#ffcc33", roof="#ff7a45"),
}
