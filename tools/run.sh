#!/usr/bin/env bash
# Installs what the project needs, builds the game (release) and runs it with the given arguments.
# The build's progress goes to stderr, so the game's own output (a simulation's report) stays clean.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset release >/dev/null
build=(cmake --build --preset release --target orchard -j "${ORCHARD_JOBS:-$(nproc)}")
if ! "${build[@]}" -- -n 2>/dev/null | grep -q "no work to do"; then
  echo "run.sh: building the game (release; the first build takes a minute or two)..." >&2
  "${build[@]}" >&2
fi
exec build/release/orchard "$@"
