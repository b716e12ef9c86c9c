#!/usr/bin/env bash
# Usage: tools/kill-test.sh N [BUILD_DIR]
#
# Plays the game fast (the greedy balance player, which saves on every purchase and coin), kills it
# with SIGKILL at a random moment, checks the save, starts it again cleanly and checks again; N
# times on one save. Passes when, after every kill and every restart:
#   - nothing was set aside (no unreadable record, no unopenable store),
#   - no record went backwards (each record's save counter `v` is at least what was on the disk
#     just before the kill),
#   - the last write on the disk is at most one write-behind batch (200 ms) before the kill.
# BUILD_DIR defaults to build/release, else build/asan. Prints one line per round and a summary.
set -euo pipefail

rounds=${1:?usage: tools/kill-test.sh N [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-}
if [ -z "$build" ]; then
  build="$root/build/release"
  [ -x "$build/orchard" ] || build="$root/build/asan"
fi
game="$build/orchard"
[ -x "$game" ] || { echo "kill-test: no game at $game (build it first)"; exit 2; }

# The longest a write may trail the kill: one 200 ms batch, and the time the batch takes to commit
# on a busy machine.
max_gap_ms=${KILL_TEST_MAX_GAP_MS:-600}

dir=$(mktemp -d "${TMPDIR:-/tmp}/orchard-kill-test-XXXXXX")
log="$dir/game.log"
trap 'rm -rf "$dir"' EXIT
save="$dir/data"
mkdir -p "$save"

# Reads the save without disturbing a running game: the save counters, keys set aside, and the
# time of the last write to the disk (the journal's, else the database's), as one line of JSON.
probe() {
  python3 - "$save" <<'PY'
import json, os, sqlite3, sys
d = sys.argv[1]
db = os.path.join(d, "save.db")
out = {"v": {}, "aside": [], "lastWriteMs": 0}
for name in ("save.db", "save.db-wal"):
    p = os.path.join(d, name)
    if os.path.exists(p) and os.path.getsize(p) > 0:
        out["lastWriteMs"] = max(out["lastWriteMs"], os.stat(p).st_mtime_ns // 1_000_000)
out["aside"] += [f for f in os.listdir(d) if ".unreadable." in f]
if os.path.exists(db):
    c = sqlite3.connect("file:%s?mode=ro" % db, uri=True, timeout=5)
    for key, value in c.execute("SELECT key, value FROM settings"):
        if ".unreadable." in key:
            out["aside"].append(key)
        elif key.startswith("CacheKeys_") and "." not in key and key != "CacheKeys_SignData":
            out["v"][key] = json.loads(value).get("v", 0)
    c.close()
print(json.dumps(out))
PY
}

# Fails when any record of `$2` (a probe) has a lower counter than in `$1`, or anything was set aside.
compare() {
  python3 - "$1" "$2" "$3" <<'PY'
import json, sys
before, after, what = json.loads(sys.argv[1]), json.loads(sys.argv[2]), sys.argv[3]
bad = []
if after["aside"]:
    bad.append("set aside: %s" % ", ".join(after["aside"]))
for key, v in before["v"].items():
    if after["v"].get(key, -1) < v:
        bad.append("%s went back from v=%d to v=%s" % (key, v, after["v"].get(key)))
if bad:
    print("kill-test: %s: %s" % (what, "; ".join(bad)))
    sys.exit(1)
PY
}

now_ms() { date +%s%3N; }
field() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }

started=$(now_ms)
worst_gap=0
for round in $(seq 1 "$rounds"); do
  launched=$(now_ms)
  "$game" --balance 100000 --seed "$round" --data-dir "$save" >"$log" 2>&1 &
  pid=$!
  # Kill only once this run is playing (it has written since it started; a loaded machine may take
  # seconds to boot), then at a random moment from its first saves to deep in fast play.
  for _ in $(seq 1 600); do
    [ "$(field "$(probe)" lastWriteMs)" -gt "$launched" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "kill-test: round $round: the game ended by itself:"; cat "$log"; exit 1; }
    sleep 0.1
  done
  sleep "$(python3 -c "import random; print(round(random.uniform(0.2, 3.0), 3))")"
  before=$(probe)
  kill -9 "$pid"
  killed=$(now_ms)
  wait "$pid" 2>/dev/null || true
  after=$(probe)
  compare "$before" "$after" "round $round, after the kill" || exit 1
  gap=$((killed - $(field "$after" lastWriteMs)))
  [ "$gap" -gt "$worst_gap" ] && worst_gap=$gap
  if [ "$gap" -gt "$max_gap_ms" ]; then
    echo "kill-test: round $round: the last write on the disk was ${gap} ms before the kill (at most ${max_gap_ms})"
    exit 1
  fi
  # A clean start on what the kill left: it must load without setting anything aside.
  if ! "$game" --headless --seconds 1 --data-dir "$save" >"$log" 2>&1; then
    echo "kill-test: round $round: the restart failed:"; cat "$log"; exit 1
  fi
  if grep -E "could not be read|restored from|could not be opened" "$log"; then
    echo "kill-test: round $round: the restart had to recover the save"; exit 1
  fi
  restarted=$(probe)
  compare "$after" "$restarted" "round $round, after the restart" || exit 1
  echo "round $round: killed after play, last write ${gap} ms before the kill, game record v=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["v"].get("CacheKeys_GameData"))' "$restarted")"
done
elapsed=$(( $(now_ms) - started ))
echo "kill-test: $rounds kills and $rounds clean restarts survived: nothing set aside, nothing gone backwards, the last write at most ${worst_gap} ms before a kill ($((elapsed / 1000)) s)"
