#!/usr/bin/env bash
# Renders the boosts offscreen over a mid-game save (three hours of the greedy balance player), in
# English and in Chinese (a fresh save takes the system language, LANG here): the home screen with
# its offers and running boosts, and each offer's panel as its icon opens it. The offers come on
# their own play-time gates, so the script waits for each one.
# Usage: bash tools/boost_screenshots.sh [OUTPUT_DIR]   (default docs/screenshots)
#        GAME=build/asan/orchard bash tools/boost_screenshots.sh   (use a game already built)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
mkdir -p "$out"

game="${GAME:-}"
if [ -z "$game" ]; then
  bash tools/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target orchard -j "${ORCHARD_JOBS:-$(nproc)}" >/dev/null
  game=build/release/orchard
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for lang in en zh; do
  case $lang in
    en) locale=en_US.UTF-8 ;;
    zh) locale=zh_CN.UTF-8 ;;
  esac
  LANG=$locale LC_ALL=$locale "$game" --headless --balance 3 --data-dir "$work/mid-$lang" --seed 1 >/dev/null 2>&1
  # Seconds of play at which each offer shows (the AD table's limit_online): 7 at 90, 2 at 120,
  # 5 at 150, 3 at 180, 4 at 240, 6 at 300, 8 at 600; each stays 25 to 30 s.
  cat >"$work/boosts-$lang.txt" <<SCRIPT
wait 92
screenshot $out/boost-home-offers-$lang.png
tap **/adIcon_7
wait 1
screenshot $out/boost-panel-coinless-$lang.png
tap **/Panel_Ad_CoinLess/root/btnClose
wait 30
tap **/adIcon_2
wait 1
screenshot $out/boost-panel-growup-$lang.png
tap **/Panel_Ad_Buff_GrowupSpeed/root/btnGet
wait 29
tap **/adIcon_5
wait 1
screenshot $out/boost-panel-workerquick-$lang.png
tap **/Panel_Ad_Buff_WorkerQuick/root/btnGet
wait 29
tap **/adIcon_3
wait 1
screenshot $out/boost-panel-fruitnum-$lang.png
tap **/Panel_Ad_Buff_FruitNum/root/btnGet
wait 2
screenshot $out/boost-home-running-$lang.png
wait 57
tap **/adIcon_4
wait 1
screenshot $out/boost-panel-boatnocd-$lang.png
tap **/Panel_Ad_Buff_BoatNoCd/root/btnClose
wait 59
tap **/adIcon_6
wait 1
screenshot $out/boost-panel-randbox-$lang.png
tap **/Panel_Ad_RandBox/root/btnClose
wait 299
tap **/adIcon_8
wait 1
screenshot $out/boost-panel-coinlot-$lang.png
tap **/Panel_Ad_CoinLot/root/btnClose
SCRIPT
  LANG=$locale LC_ALL=$locale "$game" --headless --data-dir "$work/mid-$lang" --seed 1 --script "$work/boosts-$lang.txt"
done
echo "boost screenshots in $out"
