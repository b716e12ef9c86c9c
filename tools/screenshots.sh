#!/usr/bin/env bash
# Renders the README's screenshots offscreen (no display needed): a new game after 5 seconds, and a
# mid-game save — made by three hours of the greedy balance player — after 60 seconds, in which the
# player presses the two islands' worker buttons so the workers are out when the picture is taken.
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

"$game" --screenshot "$out/new-game-5s.png" --seconds 5 --skip-tutorial --data-dir "$work/new" --seed 1
"$game" --headless --balance 3 --data-dir "$work/mid" --seed 1 >/dev/null 2>&1
world=Canvas/Scroll/content/world
cat >"$work/mid-game.txt" <<SCRIPT
wait 50
tap $world/island_1/btn_dispatchWorker/btn
tap $world/island_2/btn_dispatchWorker/btn
wait 10
screenshot $out/mid-game-60s.png
SCRIPT
"$game" --headless --data-dir "$work/mid" --seed 1 --script "$work/mid-game.txt"
echo "screenshots in $out"
