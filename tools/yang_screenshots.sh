#!/usr/bin/env bash
# Renders the mini-game offscreen from a fresh save, in English and in Chinese: the board as a run
# starts, a run well under way with a nearly full tray, and the pass panel.
# Usage: bash tools/yang_screenshots.sh [OUTPUT_DIR]   (default docs/screenshots)
# Set SKIP_DEPS=1 on a machine that has the packages already.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
mkdir -p "$out"

[ -n "${SKIP_DEPS:-}" ] || bash tools/install-deps.sh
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
  cat >"$work/yang-$lang.txt" <<SCRIPT
wait 2
tap **/btnYang
wait 3
screenshot $out/yang-start-$lang.png
wait 2
yang clear
wait 2.5
yang fail 5
wait 1
screenshot $out/yang-tray-$lang.png
yang pass
wait 1
screenshot $out/yang-pass-$lang.png
SCRIPT
  LANG=$locale LC_ALL=$locale "$game" --headless --skip-tutorial --seed 4 --data-dir "$work/save-$lang" \
    --script "$work/yang-$lang.txt" >/dev/null
done
echo "screenshots in $out"
