#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, runs the installed game from another
# folder with a fresh data folder, checks the package with lintian, appstreamcli and
# desktop-file-validate, and removes it again (also when a step fails).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
JOBS=${JOBS:-$(nproc)}
APP_ID=org.example.hatchling

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

make --no-print-directory package BUILD="$BUILD" JOBS="$JOBS"
deb=$(ls -t "$BUILD"/hatchling_*.deb | head -n 1)
echo "package-check: $deb"

if dpkg-query -W -f='${Status}' hatchling 2>/dev/null | grep -q "install ok installed"; then
  echo "package-check: hatchling is installed already; refusing to replace it" >&2
  exit 1
fi

work=$(mktemp -d)
cleanup() {
  $SUDO dpkg -r hatchling >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

lintian --fail-on error "$deb"

# dpkg does not fetch dependencies; apt finishes what dpkg left unconfigured.
if ! $SUDO dpkg -i "$deb"; then
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -f -y --no-install-recommends
fi

appstreamcli validate --no-net "/usr/share/metainfo/$APP_ID.metainfo.xml"
desktop-file-validate "/usr/share/applications/$APP_ID.desktop"
test -s /usr/share/man/man6/hatchling.6.gz
test -s "/usr/share/icons/hicolor/256x256/apps/$APP_ID.png"

# From a folder that holds nothing of the game, with fresh data and config folders.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share"
/usr/games/hatchling --headless --frames 60 --report "$work/menu.json" --data-dir "$work/data"
/usr/games/hatchling --headless --frames 60 --stage 0 --seed 1 --report "$work/stage.json" \
  --data-dir "$work/data"
python3 - "$work/menu.json" "$work/stage.json" <<'PY'
import json, sys
menu = json.load(open(sys.argv[1]))
stage = json.load(open(sys.argv[2]))
assert menu["sceneName"] == "Menu", menu["sceneName"]
assert menu["desktop"]["dataFolder"] == "/usr/share/games/hatchling", menu["desktop"]
assert stage["sceneName"] == "Game", stage["sceneName"]
assert stage["stage"]["mapError"] is None, stage["stage"]["mapError"]
print("package-check: the installed game ran from", menu["desktop"]["dataFolder"])
PY
man -l /usr/share/man/man6/hatchling.6.gz >/dev/null
cd - >/dev/null

$SUDO dpkg -r hatchling
test ! -e /usr/games/hatchling
echo "package-check: passed"
