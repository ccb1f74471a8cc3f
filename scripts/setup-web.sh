#!/usr/bin/env bash
# Installs what the browser build needs, by Debian package name: the emscripten toolchain, the
# Chromium the web tests drive, and Debian's source packages of the C libraries the game links
# (built for wasm by scripts/build-web-deps.sh). Skips what is already present; uses sudo when not root.
set -euo pipefail

packages=(emscripten chromium node-acorn dpkg-dev tcl cmake ninja-build python3 libglm-dev libspdlog-dev libfmt-dev
  libcli11-dev libtomlplusplus-dev libstb-dev fonts-dejavu-core)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# `apt-get source` needs the archive's entry with the type deb-src too.
sources=/etc/apt/sources.list.d/debian.sources
need_update=0
if [ -f "$sources" ] && grep -q '^Types: deb$' "$sources"; then
  $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
  need_update=1
elif [ ! -f "$sources" ] && ! grep -rqs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "setup-web: no deb-src entry found; add one for the archive of /etc/apt/sources.list" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm comes with the machine's node on some machines (and conflicts with Debian's npm there).
if ! command -v npm >/dev/null; then missing+=(npm); fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-web: installing ${missing[*]}"
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
