#!/usr/bin/env bash
# Checks the include direction: every `#include "..."` of the game's and the engine's folders
# must name a header of its own folder or of a folder it builds on (the layer order written at the
# top of CMakeLists.txt). Prints FILE:LINE for each include that runs against the order, and for
# each folder of sources that has no place in it, and fails if there is any.
# tests/, bench/, fuzz/ and web/ stand outside the order: they may include anything.
#
#   scripts/check-layers.sh [REPO]      (default: the repository holding this script)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Each folder, then the folders it builds on directly; what those build on is allowed too.
# `engine` is the whole engine below its demo. The longest folder that starts a path names its
# folder here.
layers='
engine/core
engine/storage      engine/core
engine/platform     engine/storage
engine/physics2d    engine/core
engine/physics3d    engine/core
engine/anim         engine/core
engine/render       engine/anim
engine/input        engine/storage
engine/ui           engine/render engine/input
engine/audio        engine/core
engine/app          engine/platform engine/physics2d engine/physics3d engine/ui engine/audio
engine              engine/app
engine/demo         engine
synth               engine
core                engine
record              core
map                 record
tools/mapgen        map
play                map
abilities           play
editor              abilities
menu                abilities
content             editor menu tools/mapgen synth
diagnostics         content
app                 diagnostics engine/demo
'
outside='tests bench fuzz web'

# Includes that are known to run against the order until the code that holds them is reworked:
# FILE INCLUDED-PATH per line (# starts a comment). One that is no longer there is an error, so
# the list only shrinks.
allowed=scripts/layers-allowed.txt

# The sources git knows of (new ones too), or, outside a checkout, those outside build folders.
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    all=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.hpp' '*.h' '*.inl')
else
    all=$(find . -path './build*' -prune -o -path './.*' -prune -o -type f \
        \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.inl' \) -print | sed 's#^\./##')
fi
files=$(echo "$all" | grep -v -E "^($(echo "$outside" | tr ' ' '|'))/" || true)
[ -n "$files" ] || { echo "check-layers: no sources found" >&2; exit 1; }

echo "$files" | xargs -d '\n' grep -H -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
awk -v layers="$layers" -v allowedFile="$allowed" '
function unitOf(path,    best, u) {
    best = ""
    for (u in below)
        if ((path == u || index(path, u "/") == 1) && length(u) > length(best)) best = u
    return best
}
BEGIN {
    n = split(layers, rows, "\n")
    for (i = 1; i <= n; ++i) {
        k = split(rows[i], f, " ")
        if (k == 0) continue
        below[f[1]] = ""
        for (j = 2; j <= k; ++j) direct[f[1], ++count[f[1]]] = f[j]
    }
    # What each folder may include: everything it reaches through the folders it builds on.
    for (u in below) {
        delete seen; delete stack
        top = 0
        for (j = 1; j <= count[u]; ++j) stack[++top] = direct[u, j]
        while (top > 0) {
            v = stack[top--]
            if (v in seen) continue
            if (!(v in below)) { printf "check-layers: %s builds on unknown %s\n", u, v; bad = 1 }
            seen[v] = 1
            for (j = 1; j <= count[v]; ++j) stack[++top] = direct[v, j]
        }
        for (v in seen) may[u, v] = 1
    }
    while ((getline line < allowedFile) > 0) {
        sub(/#.*/, "", line)
        if (split(line, f, " ") < 2) continue
        exempt[f[1], f[2]] = 1
        exemptText[f[1], f[2]] = f[1] " " f[2]
    }
}
{
    # FILE:LINE:#include "PATH"
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    lineNo = rest; sub(/:.*/, "", lineNo)
    inc = rest; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    from = unitOf(file)
    if (from == "") {
        top = file; sub(/\/.*/, "", top)
        if (!(top in homeless)) printf "%s: folder %s/ has no place in the layer order\n", file, top
        homeless[top] = 1; bad = 1
        next
    }
    to = unitOf(inc)
    if (to == from || (from, to) in may) next
    if ((file, inc) in exempt) { used[file, inc] = 1; next }
    if (to == "") printf "%s:%s: includes \"%s\", of no folder in the layer order\n", file, lineNo, inc
    else printf "%s:%s: %s includes \"%s\" of %s, which is not below it\n", file, lineNo, from, inc, to
    bad = 1
}
END {
    for (k in exempt)
        if (!(k in used)) {
            printf "%s: \"%s\" is no longer needed: remove it\n", allowedFile, exemptText[k]
            bad = 1
        }
    if (bad) { print "check-layers: includes run against the layer order (CMakeLists.txt)"; exit 1 }
    print "check-layers: every include follows the layer order"
}'
