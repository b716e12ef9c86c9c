#!/usr/bin/env bash
# Renders the README's screenshots offscreen (no display needed): a new game after 5 seconds, and a
# mid-game save — made by three hours of the greedy balance player — after 60 seconds, in which the
# player presses the two islands' worker buttons so the workers are out when the picture is taken;
# both in English and in Chinese (a fresh save takes the system language, LANG here); and the
# mini-game's level editor.
# Usage: bash tools/screenshots.sh [OUTPUT_DIR]   (default docs/screenshots)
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

world=Canvas/Scroll/content/world
for lang in en zh; do
  case $lang in
    en) locale=en_US.UTF-8 suffix="" ;;
    zh) locale=zh_CN.UTF-8 suffix="-zh" ;;
  esac
  LANG=$locale LC_ALL=$locale "$game" --screenshot "$out/new-game-5s$suffix.png" --seconds 5 --skip-tutorial \
    --data-dir "$work/new-$lang" --seed 1
  LANG=$locale LC_ALL=$locale "$game" --headless --balance 3 --data-dir "$work/mid-$lang" --seed 1 >/dev/null 2>&1
  cat >"$work/mid-game-$lang.txt" <<SCRIPT
wait 50
tap $world/island_1/btn_dispatchWorker/btn
tap $world/island_2/btn_dispatchWorker/btn
wait 10
screenshot $out/mid-game-60s$suffix.png
SCRIPT
  LANG=$locale LC_ALL=$locale "$game" --headless --data-dir "$work/mid-$lang" --seed 1 --script "$work/mid-game-$lang.txt"
done
# The mini-game's level editor on a copy of the shipped levels (it never saves without a click).
cp assets/levels/yang_levels.json "$work/levels.json"
"$game" --level-editor "$work/levels.json" --screenshot "$out/level_editor.png" --seconds 2 >/dev/null
echo "screenshots in $out"
