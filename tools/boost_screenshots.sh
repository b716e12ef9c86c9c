#!/usr/bin/env bash
# Renders the boosts offscreen over a mid-game save (three hours of the greedy balance player), in
# English and in Chinese (a fresh save takes the system language, LANG here): the home screen with
# its offers and running boosts, each offer's panel as its icon opens it, and the boat-power
# refill. The offers come on their own play-time gates, so the script plays on until each shows.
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

# Each offer in the order its play-time gate opens (the AD table's limit_online: 7 at 90 s, 2 at
# 120, 5 at 150, 3 at 180, 4 at 240, 6 at 300, 8 at 600; each stays 25 to 30 s): its boost id, its
# panel, the picture's name, the button that leaves the panel, and a home-screen picture to take
# after it ("-" for none).
offers=(
  "7 Panel_Ad_CoinLess coinless btnClose -"
  "2 Panel_Ad_Buff_GrowupSpeed growup btnGet -"
  "5 Panel_Ad_Buff_WorkerQuick workerquick btnGet -"
  "3 Panel_Ad_Buff_FruitNum fruitnum btnGet home-running"
  "4 Panel_Ad_Buff_BoatNoCd boatnocd btnClose -"
  "6 Panel_Ad_RandBox randbox btnClose -"
  "8 Panel_Ad_CoinLot coinlot btnClose -"
)

# The script for one language: waits for each offer's icon, opens its panel, takes the picture and
# leaves the panel by its button.
boost_script() {
  local lang=$1 id panel name button after
  echo "play 120 until **/adIcon_7"
  echo "wait 1"
  echo "screenshot $out/boost-home-offers-$lang.png"
  for offer in "${offers[@]}"; do
    read -r id panel name button after <<<"$offer"
    echo "play 700 until **/adIcon_$id"
    echo "tap **/adIcon_$id"
    echo "wait 1"
    echo "screenshot $out/boost-panel-$name-$lang.png"
    echo "tap **/$panel/root/$button"
    if [ "$after" != "-" ]; then
      echo "wait 2"
      echo "screenshot $out/boost-$after-$lang.png"
    fi
  done
  # The boat-power refill: the boat button held until the power runs out (3 of 100 every 0.3 s),
  # when its panel opens by itself.
  echo "wait 1"
  echo "press **/Pre_Home/btnBoatPow"
  echo "wait 12"
  echo "release **/Pre_Home/btnBoatPow"
  echo "wait 1"
  echo "screenshot $out/boost-panel-addpow-$lang.png"
  echo "tap **/Panel_Ad_SpeedUpAddPow/root/btnClose"
}

for lang in en zh; do
  case $lang in
    en) locale=en_US.UTF-8 ;;
    zh) locale=zh_CN.UTF-8 ;;
  esac
  LANG=$locale LC_ALL=$locale "$game" --headless --balance 3 --data-dir "$work/mid-$lang" --seed 1 >/dev/null 2>&1
  boost_script "$lang" >"$work/boosts-$lang.txt"
  LANG=$locale LC_ALL=$locale "$game" --headless --data-dir "$work/mid-$lang" --seed 1 --script "$work/boosts-$lang.txt"
done
echo "boost screenshots in $out"
