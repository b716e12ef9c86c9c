#!/usr/bin/env bash
# Loopback load benchmark of orchard-cloud: wrk against set-node (PUT /v1/db/UserData/<uid> with a
# bearer token) and GET /bjTm, for a bounded time each, on SQLite and then on a throw-away
# PostgreSQL cluster. Prints requests per second, p99 latency and errors (non-2xx replies and socket
# errors) per back end and endpoint. Traffic goes to 127.0.0.1 only.
#   usage: tools/cloud-load.sh [sqlite|postgresql|all]      (default all)
# Settings: CLOUD_LOAD_SECONDS (10), CLOUD_LOAD_CONNECTIONS (32), CLOUD_LOAD_THREADS (4),
# CLOUD_LOAD_USERS (200 accounts, each writing its own node), CLOUD_LOAD_PG_PARENT (where the
# PostgreSQL cluster lives: /dev/shm by default, so that its commits wait on memory rather than on
# this machine's shared disk; give /tmp to measure the disk as well).
set -euo pipefail
cd "$(dirname "$0")/.."

which=${1:-all}
seconds=${CLOUD_LOAD_SECONDS:-10}
connections=${CLOUD_LOAD_CONNECTIONS:-32}
threads=${CLOUD_LOAD_THREADS:-4}
users=${CLOUD_LOAD_USERS:-200}
bin=build/release/server/orchard-cloud

if [ "${CLOUD_LOAD_BUILT:-}" != 1 ]; then
  bash tools/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${ORCHARD_JOBS:-5}" --target orchard-cloud
fi

# Whatever happens, the servers started here are stopped and their directories removed.
server_pid=""
work=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  [ -n "$work" ] && rm -rf "$work"
  server_pid=""
  work=""
}
trap stop_server EXIT

# One back end: start the server on a free loopback port, make the accounts, run wrk twice.
run_backend() {
  local name=$1
  shift
  work=$(mktemp -d /tmp/orchard-cloud-load.XXXXXX)
  # Cheap password hashing and a loose address limit only make the set-up of many accounts quick;
  # neither is on the measured paths.
  "$bin" --data-dir "$work/data" --port 0 --threads $((connections + 16)) --pwhash-ops 1 --pwhash-mem-kib 8 \
    --address-limit 100000/1 "$@" >"$work/out" 2>"$work/err" &
  server_pid=$!
  local port=""
  for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/out" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "cloud-load: $name server did not start:" >&2
    cat "$work/err" >&2
    return 1
  fi
  local base="http://127.0.0.1:$port"

  local body='{"uid":"","regTm":1798000000000,"lv":12,"exp":3456,"guide":40,"coin":123456789,"diamond":321,"musicOn":true,"soundOn":true,"v":77}'
  # The accounts, each with its own node: a Lua table of paths and tokens for wrk.
  python3 - "$base" "$users" "$work" <<'PY'
import json, random, sys, urllib.request
base, count, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
tag = random.randrange(1 << 30)
rows = []
for i in range(count):
    body = json.dumps({"email": f"load{i}-{tag}@orchard.test", "password": f"load-test-password-{i}-0123"})
    request = urllib.request.Request(base + "/v1/accounts/signUp", body.encode(),
                                     {"Content-Type": "application/json"})
    reply = json.load(urllib.request.urlopen(request))
    rows.append((reply["uid"], reply["idToken"]))
with open(work + "/users.lua", "w") as out:
    out.write("local users = {\n")
    for uid, token in rows:
        out.write(f'  {{path = "/v1/db/UserData/{uid}", token = "{token}"}},\n')
    out.write("}\n")
open(work + "/uid1", "w").write(rows[0][0])
open(work + "/token1", "w").write(rows[0][1])
PY
  {
    cat "$work/users.lua"
    cat <<LUA
local body = '$body'
local n = 0
request = function()
  n = n + 1
  local u = users[(n % #users) + 1]
  return wrk.format("PUT", u.path,
    {["Authorization"] = "Bearer " .. u.token, ["Content-Type"] = "application/json"}, body)
end
LUA
  } >"$work/put.lua"

  wrk -t "$threads" -c "$connections" -d "${seconds}s" --latency -s "$work/put.lua" "$base" >"$work/put.txt"
  wrk -t "$threads" -c "$connections" -d "${seconds}s" --latency "$base/bjTm" >"$work/bjtm.txt"

  # The server is still serving and the last write is readable.
  local stored
  stored=$(curl -sf -H "Authorization: Bearer $(cat "$work/token1")" "$base/v1/db/UserData/$(cat "$work/uid1")")
  if [ "$stored" != "$body" ]; then
    echo "cloud-load: $name: the stored node is not the written one: $stored" >&2
    return 1
  fi
  report "$name" set-node "$work/put.txt"
  report "$name" /bjTm "$work/bjtm.txt"
  stop_server
}

# One line per run: requests per second, p99, errors.
report() {
  local name=$1 endpoint=$2 file=$3
  local rps p99 non2xx socket
  rps=$(awk '/^Requests\/sec:/ {print $2}' "$file")
  p99=$(awk '$1 == "99%" {print $2}' "$file")
  non2xx=$(awk '/Non-2xx or 3xx responses:/ {print $NF}' "$file")
  socket=$(awk '/Socket errors:/ {gsub(",", ""); print $4 + $6 + $8 + $10}' "$file")
  printf '%-11s %-9s %10s req/s   p99 %8s   errors %s\n' "$name" "$endpoint" "$rps" "$p99" \
    "$(( ${non2xx:-0} + ${socket:-0} ))" | tee -a "${CLOUD_LOAD_REPORT:-/dev/null}"
  grep -E 'Non-2xx|Socket errors' "$file" | sed 's/^/    /' || true
}

if [ "$which" = postgresql-in-cluster ]; then
  # Called by the line below, beside the cluster that tools/pg-test-cluster.sh started.
  run_backend postgresql --database "$ORCHARD_TEST_PG_URL" --pool 16
  exit 0
fi
echo "cloud-load: wrk -t$threads -c$connections, ${seconds}s per run, loopback"
if [ "$which" = sqlite ] || [ "$which" = all ]; then
  run_backend sqlite
fi
if [ "$which" = postgresql ] || [ "$which" = all ]; then
  CLOUD_LOAD_BUILT=1 PG_TEST_CLUSTER_PARENT=${CLOUD_LOAD_PG_PARENT:-/dev/shm} \
    bash tools/pg-test-cluster.sh bash tools/cloud-load.sh postgresql-in-cluster
fi
