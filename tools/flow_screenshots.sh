#!/usr/bin/env bash
# Renders the tutorial, task, level-up and both shortfall screens offscreen in English and Chinese into
# docs/screenshots/ (no display needed). Each picture comes from a short automation script played on
# a fresh save, so what it shows is what a player reaches by tapping.
# Usage: bash tools/flow_screenshots.sh [OUTPUT_DIR]   (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
mkdir -p "$out"

if [ -z "${FLOW_SHOTS_NO_BUILD:-}" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target orchard -j "${ORCHARD_JOBS:-5}" >/dev/null
fi
game=build/release/orchard

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A save a moment after the tutorial, with some of the game record's fields set: a player who reached
# that point by playing (the numbers only make the screen appear without minutes of waiting).
prepare() {  # prepare NAME LANGUAGE JSON_FIELDS
    local dir="$work/$1-$2" locale=en_US.UTF-8
    [ "$2" = zh ] && locale=zh_CN.UTF-8
    mkdir -p "$dir"
    LC_ALL="$locale" "$game" --headless --skip-tutorial --seed 1 --data-dir "$dir" --seconds 1 >/dev/null
    python3 - "$dir/save.db" "$3" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
(text,) = db.execute("select value from settings where key = 'CacheKeys_GameData'").fetchone()
game = json.loads(text)
game.update(json.loads(sys.argv[2]))
db.execute("update settings set value = ? where key = 'CacheKeys_GameData'", (json.dumps(game, separators=(",", ":")),))
db.commit()
PY
}

shoot() {  # shoot NAME LANGUAGE SCRIPT_TEXT [extra options]
    local name="$1" lang="$2" text="$3"
    shift 3
    local locale=en_US.UTF-8
    [ "$lang" = zh ] && locale=zh_CN.UTF-8
    printf '%s\n' "$text" | sed "s#@OUT@#$out/$name-$lang.png#" >"$work/$name-$lang.txt"
    LC_ALL="$locale" "$game" --headless --seed 1 --data-dir "$work/$name-$lang" --script "$work/$name-$lang.txt" "$@" \
        >/dev/null
}

for lang in en zh; do
    # The tutorial's first hand: on the first island's unlock button.
    shoot guide "$lang" "wait 14
expect **/Pre_GuideMain/handArea exists
screenshot @OUT@"
    # The task panel's day page, then its main page.
    shoot task-day "$lang" "wait 3
tap **/Pre_Home/bottom/btnTask
wait 1
screenshot @OUT@" --skip-tutorial
    shoot task-main "$lang" "wait 3
tap **/Pre_Home/bottom/btnTask
wait 1
tap **/Pre_Task/root/tabMain/btn
wait 0.5
screenshot @OUT@" --skip-tutorial
    # The level-up offer once the deliveries filled the experience bar.
    prepare levelup "$lang" '{"exp": 8}'
    shoot levelup "$lang" "wait 2
tap **/btnLevelUp
wait 1
screenshot @OUT@"
    # Not enough coin for the second island: the offer to pay the rest in diamonds.
    prepare coinless "$lang" '{"level": 3, "coin": 900, "diamond": 12}'
    shoot coinless "$lang" "wait 2
tap **/island_2/Pre_Lock/unlockRoot/btn_unlockIsland
wait 1
screenshot @OUT@"
    # Not enough diamonds to hire a hero: the offer of free diamonds, or the shop.
    prepare diamondless "$lang" '{"diamond": 20}'
    shoot diamondless "$lang" "wait 2
tap Canvas/Scroll/content/world/island_1/heroContent/heroBtn
wait 1
tap **/Pre_HeroSend/root/btnHire
wait 1
expect **/Pre_DiamondLess exists
screenshot @OUT@"
done
echo "screenshots in $out"
