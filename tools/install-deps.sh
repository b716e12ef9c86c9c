#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent; quiet when all is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-common
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libsodium-dev libsecret-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfontconfig-dev fonts-noto-cjk fonts-dejavu-core
  python3
  libcpp-httplib-dev libsodium-dev libssl-dev openssl libpq-dev postgresql wrk
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
