#!/usr/bin/env bash
# Installs a built game into a scratch prefix, moves the prefix elsewhere and plays two seconds from
# there: the installed game must find its own assets, not the source tree's.
#
#     bash tools/check_install.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: check_install.sh BUILD_DIR}"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/orchard-install-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
prefix="$scratch/moved"

for f in bin/orchard share/orchard-isles/config/config.json share/orchard-isles/scenes/main.json \
         share/applications/orchard-isles.desktop share/icons/hicolor/scalable/apps/orchard-isles.svg; do
  [ -e "$prefix/$f" ] || { echo "check_install: $f is not installed" >&2; exit 1; }
done
if find "$prefix/share/orchard-isles" -name '*.py' | grep -q .; then
  echo "check_install: the asset generators are installed" >&2
  exit 1
fi

"$prefix/bin/orchard" --headless --seconds 2 --data-dir "$scratch/save" >"$scratch/out" 2>&1 || {
  echo "check_install: the moved game does not run:" >&2
  cat "$scratch/out" >&2
  exit 1
}

# Without its installed configuration the moved game must fail, naming the installed folder: proof
# that it read its own assets and not the source tree's.
rm "$prefix/share/orchard-isles/config/config.json"
if "$prefix/bin/orchard" --headless --seconds 2 --data-dir "$scratch/save" >"$scratch/out" 2>&1; then
  echo "check_install: the moved game still ran without its configuration (it reads another asset folder)" >&2
  exit 1
fi
if ! grep -q "assets in $prefix/share/orchard-isles" "$scratch/out"; then
  echo "check_install: the failure does not name the installed asset folder:" >&2
  cat "$scratch/out" >&2
  exit 1
fi
echo "check_install: the installed game runs from a moved prefix with its own assets"
