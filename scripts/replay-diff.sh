#!/usr/bin/env bash
# Compares two --report files of runs that should be one (a seeded run twice, a recording and its
# replay) and names where they part: the first fingerprint checkpoint (every 300 frames) whose
# state differs and the first field of it, else the first field of the rest of the report.
# Exit status: 0 when the runs are the same, 1 when they part, 2 when a report cannot be read.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 A.json B.json" >&2
    exit 2
fi
exec python3 - "$1" "$2" <<'PY'
import json, sys

def load(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        print(f"replay-diff: {path}: {e}", file=sys.stderr)
        sys.exit(2)

a, b = load(sys.argv[1]), load(sys.argv[2])

# Names for the places of the fingerprint's number lists.
PLAYER = ["x", "y", "z", "health", "stamina", "size"]
FOOD = ["bushes", "fruits", "mushrooms"]

def field_name(key, index):
    if key == "player" and index < len(PLAYER):
        return f"player.{PLAYER[index]}"
    if key == "food" and index < len(FOOD):
        return f"food.{FOOD[index]}"
    if key == "enemies":
        return f"enemies[{index // 3}].{['x', 'y', 'health'][index % 3]}"
    return f"{key}[{index}]"

def first_difference(x, y, path=""):
    """The path of the first place where x and y differ, in document order, with both values."""
    if isinstance(x, dict) and isinstance(y, dict):
        for k in list(x.keys()) + [k for k in y.keys() if k not in x]:
            if k not in x or k not in y:
                return (f"{path}.{k}".lstrip("."), x.get(k, "<missing>"), y.get(k, "<missing>"))
            d = first_difference(x[k], y[k], f"{path}.{k}")
            if d:
                return d
        return None
    if isinstance(x, list) and isinstance(y, list):
        for i, (u, v) in enumerate(zip(x, y)):
            d = first_difference(u, v, f"{path}[{i}]")
            if d:
                return d
        if len(x) != len(y):
            return (f"{path}.length".lstrip("."), len(x), len(y))
        return None
    return None if x == y else (path.lstrip("."), x, y)

fa, fb = a.get("fingerprint") or [], b.get("fingerprint") or []
for ca, cb in zip(fa, fb):
    if ca.get("hash") == cb.get("hash"):
        continue
    frame = ca.get("frame")
    for key in ["frame", "scene", "player", "DNA", "enemies", "food"]:
        u, v = ca.get(key), cb.get(key)
        if u == v:
            continue
        if isinstance(u, list) and isinstance(v, list):
            for i, (p, q) in enumerate(zip(u, v)):
                if p != q:
                    print(f"the runs part by frame {frame:.0f}: {field_name(key, i)} is {p} against {q}")
                    sys.exit(1)
            print(f"the runs part by frame {frame:.0f}: {key} has {len(u)} numbers against {len(v)}")
            sys.exit(1)
        print(f"the runs part by frame {frame:.0f}: {key} is {u} against {v}")
        sys.exit(1)
    print(f"the runs part by frame {frame:.0f}: the hashes differ")
    sys.exit(1)

rest_a = {k: v for k, v in a.items() if k != "fingerprint"}
rest_b = {k: v for k, v in b.items() if k != "fingerprint"}
d = first_difference(rest_a, rest_b)
if d is None and len(fa) != len(fb):
    d = ("fingerprint.length", len(fa), len(fb))
if d:
    last = fa[-1]["frame"] if fa else 0
    print(f"the runs agree at every checkpoint (to frame {last:.0f}) and part at the end: "
          f"{d[0]} is {json.dumps(d[1])} against {json.dumps(d[2])}")
    sys.exit(1)
print("the runs are the same")
PY
