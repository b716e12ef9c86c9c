#!/usr/bin/env bash
# Installs what the project needs, builds the game (release) and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchard -j "$(nproc)" >/dev/null
exec build/release/orchard "$@"
