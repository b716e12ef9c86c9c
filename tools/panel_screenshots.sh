#!/usr/bin/env bash
# Renders the island panel, the island overview, the fleet panel and the hero panel offscreen over a
# mid-game save (three hours of the greedy balance player), in English and in Chinese (a fresh save
# takes the system language, LANG here), plus the overview over the heaviest save.
# Usage: bash tools/panel_screenshots.sh [OUTPUT_DIR]   (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
mkdir -p "$out"

bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchard -j "${ORCHARD_JOBS:-$(nproc)}" >/dev/null
game=build/release/orchard

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for lang in en zh; do
  case $lang in
    en) locale=en_US.UTF-8 ;;
    zh) locale=zh_CN.UTF-8 ;;
  esac
  LANG=$locale LC_ALL=$locale "$game" --headless --balance 3 --data-dir "$work/mid-$lang" --seed 1 >/dev/null 2>&1
  cat >"$work/panels-$lang.txt" <<SCRIPT
wait 2
tap **/Pre_Offline/root/btnGet
wait 2
tap **/btnReview
wait 1
screenshot $out/panel-overview-$lang.png
tap **/btnGo
wait 1
screenshot $out/panel-island-$lang.png
tap **/Pre_IslandLevelUp/root/sheet/btnLeft
wait 1
screenshot $out/panel-boat-$lang.png
tap **/Pre_BoatLevelUp/root/sheet/bottom/heroPart
wait 1
screenshot $out/panel-hero-$lang.png
SCRIPT
  LANG=$locale LC_ALL=$locale "$game" --headless --data-dir "$work/mid-$lang" --seed 1 --script "$work/panels-$lang.txt"
done
cat >"$work/late.txt" <<SCRIPT
wait 2
tap **/btnReview
wait 1
screenshot $out/panel-overview-late-en.png
SCRIPT
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 "$game" --headless --late-game --data-dir "$work/late" --script "$work/late.txt"
echo "panel screenshots in $out"
