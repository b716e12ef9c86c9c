#!/usr/bin/env bash
# Runs a command beside a throw-away PostgreSQL cluster: initdb in a temporary directory, a server
# listening only on a unix socket there, ORCHARD_TEST_PG_URL exported for the command, and the
# cluster stopped and removed when the command ends (also on failure or interrupt).
#   usage: tools/pg-test-cluster.sh COMMAND [ARGS...]
# PG_TEST_CLUSTER_PARENT chooses where the cluster lives (default /tmp; the load benchmark puts it
# on tmpfs so that the shared machine's disk does not set the figures).
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "pg-test-cluster: PostgreSQL server binaries not found (apt-get install postgresql)" >&2
  exit 1
fi

# PostgreSQL refuses to run as root: as root the cluster belongs to the postgres user.
as_owner=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  as_owner=(runuser -u postgres --)
fi

dir=$(mktemp -d "${PG_TEST_CLUSTER_PARENT:-/tmp}/orchard-pg.XXXXXX")
chmod 700 "$dir"
[ "$owner" != "$(id -un)" ] && chown "$owner" "$dir"
port=$((20000 + RANDOM % 20000))

cleanup() {
  "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"${as_owner[@]}" "$bindir/initdb" -D "$dir/data" -U "$owner" --auth=trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
"${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-c listen_addresses='' -c unix_socket_directories=$dir -p $port -c max_connections=200" start >/dev/null ||
  { cat "$dir/server.log" >&2; exit 1; }

export ORCHARD_TEST_PG_URL="postgresql://$owner@/postgres?host=$dir&port=$port"
echo "pg-test-cluster: PostgreSQL on $dir port $port" >&2
set +e
"$@"
status=$?
set -e
exit $status
