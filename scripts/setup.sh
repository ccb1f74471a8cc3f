#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Skips what is already present; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache mold git
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev
  libbox2d-dev libglm-dev libsqlite3-dev sqlite3 libspng-dev
  libspdlog-dev libcli11-dev libtomlplusplus-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl1 libegl-mesa0 libgles2 mesa-utils-bin
  xvfb xauth
  gdb
  python3-matplotlib
  clang-16 libclang-rt-16-dev
  dpkg-dev fakeroot lintian appstream help2man desktop-file-utils man-db python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
