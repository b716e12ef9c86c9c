#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs each
# for SECONDS on its committed seed corpus. New inputs go to a scratch corpus, so the committed one
# only changes by hand; a crash leaves its input in build/fuzz/findings/ and fails the run.
#   usage: tools/fuzz.sh SECONDS [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: tools/fuzz.sh SECONDS [HARNESS...]}
shift
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=($(ls fuzz/corpus))
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${ORCHARD_JOBS:-$(nproc)}"

findings=build/fuzz/findings
mkdir -p "$findings"
status=0
for h in "${harnesses[@]}"; do
  scratch=$(mktemp -d)
  log="$findings/$h.log"
  echo "fuzz: $h for ${seconds}s"
  if build/fuzz/fuzz/fuzz_$h -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/$h-" "$scratch" "fuzz/corpus/$h" >"$log" 2>&1; then
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
    echo "fuzz: $h: $runs executions, no crash"
  else
    echo "fuzz: $h FAILED; input and log in $findings/" >&2
    grep -E 'ERROR|fuzz:|SUMMARY' "$log" | head -5 >&2 || true
    status=1
  fi
  rm -rf "$scratch"
done
exit $status
