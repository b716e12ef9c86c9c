#!/usr/bin/env bash
# Renders the tutorial, task, level-up and shortfall screens offscreen in English and Chinese into
# docs/screenshots/ (no display needed). Each picture comes from a short automation script played on
# a fresh save, so what it shows is what a player reaches by tapping.
# Usage: bash tools/flow_screenshots.sh [OUTPUT_DIR]   (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
mkdir -p "$out"

cmake --preset release >/dev/null
cmake --build --preset release --target orchard -j "${ORCHARD_JOBS:-5}" >/dev/null
game=build/release/orchard

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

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
    # The level-up offer once the first deliveries filled the experience bar.
    shoot levelup "$lang" "wait 150
tap **/btnLevelUp
wait 1
screenshot @OUT@" --skip-tutorial
done
echo "screenshots in $out"
