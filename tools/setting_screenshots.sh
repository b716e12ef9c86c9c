#!/usr/bin/env bash
# Renders the settings panel, its language choice, its statistics page and the save buttons' tips
# offscreen, in English and in Chinese (switched from the panel itself), at the normal and at the
# large text size, over a mid-game save (three hours of the greedy balance player).
# Usage: bash tools/setting_screenshots.sh [OUTPUT_DIR]   (default docs/screenshots)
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

LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 "$game" --headless --balance 3 --data-dir "$work/mid" --seed 1 >/dev/null 2>&1
cat >"$work/settings.txt" <<SCRIPT
wait 2
tap **/Pre_Home/top/btnSetting
wait 1
screenshot $out/panel-setting-en.png
tap **/Pre_Setting/root/main/btn_language
wait 0.5
screenshot $out/panel-setting-language-en.png
tap **/Pre_Setting/root/languageBtns/card/btn_chinese
wait 0.5
expect texts zh
screenshot $out/panel-setting-zh.png
tap **/Pre_Setting/root/main/btnStats
wait 0.5
expect texts zh
screenshot $out/panel-stats-zh.png
tap **/Pre_Setting/root/statsPage/btnStatsBack
tap **/Pre_Setting/root/main/rowTextSize/choose
wait 0.5
screenshot $out/panel-setting-large-zh.png
tap **/Pre_Setting/root/main/btn_language
tap **/Pre_Setting/root/languageBtns/card/btn_english
wait 0.5
expect texts en
screenshot $out/panel-setting-large-en.png
tap **/Pre_Setting/root/main/btnStats
wait 0.5
screenshot $out/panel-stats-large-en.png
tap **/Pre_Setting/root/statsPage/btnStatsBack
tap **/Pre_Setting/root/main/rowTextSize/choose
tap **/Pre_Setting/root/main/btnStats
wait 0.5
screenshot $out/panel-stats-en.png
tap **/Pre_Setting/root/statsPage/btnStatsBack
wait 0.5
tap **/Pre_Setting/root/main/btnExport
wait 0.4
screenshot $out/panel-setting-export-en.png
wait 2.5
tap **/Pre_Setting/root/main/btnImport
wait 0.4
screenshot $out/panel-setting-import-missing-en.png
SCRIPT
"$game" --headless --data-dir "$work/mid" --seed 1 --script "$work/settings.txt"

# The import in Chinese: a file put where the panel looks for it, confirmed with a second tap.
"$game" --export-save "$work/mid/import.json" --data-dir "$work/mid" >/dev/null
cat >"$work/import.txt" <<SCRIPT
wait 2
tap **/Pre_Home/top/btnSetting
wait 1
tap **/Pre_Setting/root/main/btn_language
tap **/Pre_Setting/root/languageBtns/card/btn_chinese
wait 0.5
tap **/Pre_Setting/root/main/btnImport
wait 0.4
expect texts zh
screenshot $out/panel-setting-import-confirm-zh.png
wait 2.5
tap **/Pre_Setting/root/main/btnImport
wait 0.4
expect texts zh
screenshot $out/panel-setting-import-done-zh.png
wait 2.5
tap **/Pre_Setting/root/main/btnExport
wait 0.4
screenshot $out/panel-setting-export-zh.png
SCRIPT
"$game" --headless --data-dir "$work/mid" --seed 1 --script "$work/import.txt"

# A file that is no export: refused at once, in either language (the import above was made at this
# start, so the save is English again).
echo '{"coin": 1}' >"$work/mid/import.json"
cat >"$work/refused.txt" <<SCRIPT
wait 2
tap **/Pre_Home/top/btnSetting
wait 1
tap **/Pre_Setting/root/main/btn_language
tap **/Pre_Setting/root/languageBtns/card/btn_chinese
wait 0.5
tap **/Pre_Setting/root/main/btnImport
wait 0.4
screenshot $out/panel-setting-import-refused-zh.png
wait 2.5
tap **/Pre_Setting/root/main/btn_language
tap **/Pre_Setting/root/languageBtns/card/btn_english
wait 0.5
tap **/Pre_Setting/root/main/btnImport
wait 0.4
screenshot $out/panel-setting-import-refused-en.png
SCRIPT
"$game" --headless --data-dir "$work/mid" --seed 1 --script "$work/refused.txt"
echo "settings screenshots in $out"
