#!/usr/bin/env bash
# Renders the README's screenshots offscreen (no display needed): a new game after 5 seconds, and a
# mid-game save — made by the greedy balance player in a few hours of game time — after 60 seconds.
# Usage: bash tools/screenshots.sh [OUTPUT_DIR]   (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
mkdir -p "$out"

bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchard -j "$(nproc)" >/dev/null
game=build/release/orchard

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --screenshot "$out/new-game-5s.png" --seconds 5 --skip-tutorial --data-dir "$work/new" --seed 1
"$game" --balance 3 --data-dir "$work/mid" --seed 1 >/dev/null
"$game" --screenshot "$out/mid-game-60s.png" --seconds 60 --data-dir "$work/mid" --seed 1
echo "screenshots in $out"
