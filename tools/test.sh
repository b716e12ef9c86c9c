#!/usr/bin/env bash
# Installs what the project needs, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test. This is the test command of the README and of CI.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
# The generated assets must match their generators and follow the art rules.
python3 tools/confgen/test_make_config.py
python3 tools/check_generated.py
python3 tools/art/check_art.py
cmake --preset asan >/dev/null
cmake --build --preset asan -j "${ORCHARD_JOBS:-$(nproc)}"
# Every parameterised case carries a readable name (an instantiation without a name generator shows
# up as ".../0" here).
if ctest --preset asan -N | grep -E 'Test +#[0-9]+: .*(/[0-9]+$|GetParam)'; then
  echo "test.sh: the cases above need a name generator in their INSTANTIATE_TEST_SUITE_P" >&2
  exit 1
fi
# The server's storage and HTTP tests also run against a real, throw-away PostgreSQL.
bash tools/pg-test-cluster.sh ctest --preset asan --output-on-failure
# Every reader of outside input, fuzzed for 30 seconds on its seed corpus.
bash tools/fuzz.sh 30
