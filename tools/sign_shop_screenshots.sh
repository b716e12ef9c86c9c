#!/usr/bin/env bash
# Renders the sign-in calendar (a fresh day, then two days in with the first claimed), the shop (at its
# top with a free box cooling down, and scrolled to its coin boxes) and the ten-draw result frame,
# offscreen, in English and in Chinese (a fresh save takes the system language, LANG here).
# Usage: bash tools/sign_shop_screenshots.sh [OUTPUT_DIR] [GAME_BINARY]   (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
game="${2:-}"
mkdir -p "$out"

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
  cat >"$work/sign-$lang.txt" <<SCRIPT
wait 1
tap **/Pre_Home/bottom/btnSign
wait 1
screenshot $out/sign-$lang.png
tap **/Pre_Sign/root/btnGet
wait 0.5
tap **/Pre_Sign/root/btnClose
wait 0.5
clock +1d
wait 1.2
tap **/Pre_Home/bottom/btnSign
wait 1
tap **/Pre_Sign/root/dayContent/day1
wait 1.5
screenshot $out/sign-day2-$lang.png
tap **/Pre_Sign/root/btnClose
wait 0.5
tap **/Pre_Home/bottom/btnShop
wait 1
tap **/Pre_Shop/root/list/content/freeDiamond/btnAd
wait 2.5
screenshot $out/shop-$lang.png
tap **/Pre_Shop/root/btnClose
wait 0.5
tap **/Pre_Home/top/coin/icon
wait 1
screenshot $out/shop-coin-$lang.png
SCRIPT
  LANG=$locale LC_ALL=$locale "$game" --headless --skip-tutorial --data-dir "$work/$lang" --seed 1 \
    --script "$work/sign-$lang.txt" >/dev/null
  # A player who saved up diamonds: the ten-draw box and its results shown one by one.
  python3 - "$work/$lang/save.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
for key in ("CacheKeys_GameData", "CacheKeys_GameData.lastGood"):
    row = store.execute("select value from settings where key = ?", (key,)).fetchone()
    if row:
        game = json.loads(row[0])
        game["diamond"] = 1000
        store.execute("update settings set value = ? where key = ?", (json.dumps(game, separators=(",", ":")), key))
store.commit()
PY
  cat >"$work/ten-$lang.txt" <<SCRIPT
wait 1
tap **/Pre_Home/bottom/btnShop
wait 1
tap **/Pre_Shop/root/list/content/heroBox10/btnBuy
wait 2.5
screenshot $out/shop-ten-draw-$lang.png
SCRIPT
  LANG=$locale LC_ALL=$locale "$game" --headless --data-dir "$work/$lang" --seed 1 \
    --script "$work/ten-$lang.txt" >/dev/null
done
echo "sign-in and shop screenshots in $out"
