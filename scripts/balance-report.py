#!/usr/bin/python3
"""Turns the JSON lines of campaign runs (scripts/campaign.sh, one file per seed) into a balance
report: OUTDIR/balance.md with a summary per seed and a table per stage, and PNG plots of the
difficulty curve: tries and frames per stage, causes of death per stage, points and purchases
over the campaign.

    scripts/balance-report.py OUTDIR CAMPAIGN.jsonl...

Lines that do not parse are skipped with a warning; a file without lines is left out. It runs
with Debian's python3 and python3-matplotlib (scripts/setup.sh installs them).
"""

import collections
import json
import os
import sys

FPS = 30
LAST_STAGE = 79


def read_runs(paths):
    runs = {}
    for path in paths:
        tries = []
        try:
            with open(path, encoding="utf-8") as f:
                for n, text in enumerate(f, 1):
                    text = text.strip()
                    if not text:
                        continue
                    try:
                        t = json.loads(text)
                    except ValueError:
                        print(f"balance-report: {path}:{n}: not JSON, skipped", file=sys.stderr)
                        continue
                    if isinstance(t, dict) and isinstance(t.get("stage"), int):
                        tries.append(t)
        except OSError as e:
            print(f"balance-report: {path}: {e}", file=sys.stderr)
            continue
        if not tries:
            print(f"balance-report: {path}: no stage tries, left out", file=sys.stderr)
            continue
        seed = tries[0].get("seed", os.path.basename(path))
        runs[seed] = tries
    return runs


def summary(tries):
    won = [t["stage"] for t in tries if t.get("outcome") == "won"]
    frames = sum(t.get("frames") or 0 for t in tries)
    reached = max(t["stage"] for t in tries)
    return {
        "reached": reached,
        "wonAll": bool(won) and max(won) == LAST_STAGE,
        "stagesWon": len(set(won)),
        "tries": len(tries),
        "frames": frames,
        "minutes": frames / FPS / 60,
        "bought": [b for t in tries for b in t.get("bought") or []],
        "last": tries[-1],
    }


def cause_of(t):
    if t.get("outcome") == "won":
        return None
    if t.get("outcome") in ("timeout", "failed"):
        return t["outcome"]
    cause = t.get("cause") or "unknown"
    if cause == "unknown" and t.get("poisoned"):
        return "unknown, poisoned"
    return cause


def write_markdown(out, runs):
    seeds = sorted(runs)
    lines = ["# Balance of the campaign", ""]
    lines.append(
        "Each seed is one campaign of scripts/campaign.sh from an egg: the editor's shop strategy "
        "spends the points between stages and a stage is tried up to its bound of tries. "
        f"Minutes are of play at {FPS} frames per second."
    )
    lines += ["", "Stages are numbered 0 to 79, as --stage takes them.", "",
              "| seed | last stage played | stages won | tries | frames | minutes | ended |",
              "|---|---|---|---|---|---|---|"]
    for s in seeds:
        m = summary(runs[s])
        last = m["last"]
        ended = "every stage won" if m["wonAll"] else (
            f"stage {last['stage']} {last.get('outcome')} ({cause_of(last) or '-'})")
        lines.append(f"| {s} | {m['reached']} | {m['stagesWon']} | {m['tries']} | "
                     f"{m['frames']:,} | {m['minutes']:.0f} | {ended} |")
    lines.append("")
    for s in seeds:
        m = summary(runs[s])
        lines.append(f"Seed {s} bought, in order: " + (", ".join(m["bought"]) or "nothing") + ".")
    lines += ["", "## Stage by stage", "",
              "Tries per seed (a dash: not reached), frames of each seed's tries, the causes "
              "of the defeats, what the editor bought before the stage (over all seeds), and "
              "each seed's health and size level at the end of its last try.", ""]
    lines.append("| stage | tries | wins | frames | causes of defeat | bought before | health, size at the end |")
    lines.append("|---|---|---|---|---|---|---|")
    stages = sorted({t["stage"] for s in seeds for t in runs[s]})
    for st in stages:
        tries, frames, causes, bought, ends = [], [], collections.Counter(), [], []
        wins = 0
        for s in seeds:
            mine = [t for t in runs[s] if t["stage"] == st]
            tries.append(str(len(mine)) if mine else "-")
            frames.append("/".join(str(t.get("frames") or 0) for t in mine) or "-")
            for t in mine:
                c = cause_of(t)
                if c:
                    causes[c] += 1
                if t.get("outcome") == "won":
                    wins += 1
                bought += t.get("bought") or []
            if mine:
                t = mine[-1]
                h, mh, sz = t.get("health"), t.get("maxHealth"), t.get("sizeLevel")
                if h is not None:
                    ends.append(f"{h:.0f}/{mh:.0f}, {sz}")
        cause_text = ", ".join(f"{c} {n}" for c, n in causes.most_common()) or "-"
        counted = collections.Counter(bought)
        bought_text = ", ".join(b if n == 1 else f"{b} x{n}" for b, n in counted.items()) or "-"
        lines.append(f"| {st} | {' '.join(tries)} | {wins} | {' '.join(frames)} | {cause_text} | "
                     f"{bought_text} | {'; '.join(ends) or '-'} |")
    lines.append("")
    lines.append("Plots: tries-frames.png, causes.png, points-purchases.png.")
    with open(os.path.join(out, "balance.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def plot(out, runs):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.ticker import MaxNLocator

    seeds = sorted(runs)
    stages = list(range(0, LAST_STAGE + 1))
    width = 0.8 / max(1, len(seeds))

    # Tries and frames per stage.
    fig, (a, b) = plt.subplots(2, 1, figsize=(14, 8), sharex=True)
    for i, s in enumerate(seeds):
        count = collections.Counter(t["stage"] for t in runs[s])
        fr = collections.defaultdict(int)
        for t in runs[s]:
            fr[t["stage"]] += t.get("frames") or 0
        xs = [st + (i - (len(seeds) - 1) / 2) * width for st in stages if st in count]
        a.bar(xs, [count[st] for st in stages if st in count], width, label=f"seed {s}")
        b.plot([st for st in stages if st in fr], [fr[st] / FPS / 60 for st in stages if st in fr],
               marker="o", markersize=3, label=f"seed {s}")
    a.set_ylabel("tries")
    a.yaxis.set_major_locator(MaxNLocator(integer=True))
    a.set_title("Tries per stage (the last bar of a seed is where it ended, unless it won all)")
    a.legend()
    b.set_ylabel("minutes of play (all tries)")
    b.set_xlabel("stage")
    b.set_title("Time spent on each stage")
    b.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(out, "tries-frames.png"), dpi=90)
    plt.close(fig)

    # Causes of death per stage, stacked over every seed.
    causes = collections.defaultdict(collections.Counter)
    for s in seeds:
        for t in runs[s]:
            c = cause_of(t)
            if c:
                causes[c][t["stage"]] += 1
    fig, ax = plt.subplots(figsize=(14, 5))
    bottom = [0] * len(stages)
    for c in sorted(causes, key=lambda c: -sum(causes[c].values())):
        ys = [causes[c][st] for st in stages]
        ax.bar(stages, ys, 0.8, bottom=bottom, label=c)
        bottom = [p + q for p, q in zip(bottom, ys)]
    ax.set_xlabel("stage")
    ax.set_ylabel("defeats (all seeds)")
    ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_title("Causes of death per stage")
    if causes:
        ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(out, "causes.png"), dpi=90)
    plt.close(fig)

    # Points before the editor, and each purchase on a row of its own part or ability.
    fig, (a, b) = plt.subplots(2, 1, figsize=(14, 8), sharex=True,
                               gridspec_kw={"height_ratios": [1, 1.3]})
    rows = []
    for s in seeds:
        for t in runs[s]:
            for item in t.get("bought") or []:
                key = item.split(" level ")[0]
                if key not in rows:
                    rows.append(key)
    for i, s in enumerate(seeds):
        first = {}
        for t in runs[s]:
            first.setdefault(t["stage"], t)
        xs = sorted(first)
        a.plot(xs, [first[x].get("pointsBefore") or 0 for x in xs], marker=".", label=f"seed {s}")
        shift = (i - (len(seeds) - 1) / 2) * 0.18
        for t in runs[s]:
            for item in t.get("bought") or []:
                key, _, level = item.partition(" level ")
                y = rows.index(key) + shift
                b.scatter([t["stage"]], [y], s=60, color=f"C{i}",
                          marker="o" if not level else "s")
                b.annotate(level or "buy", (t["stage"], y), fontsize=7, xytext=(4, -3),
                           textcoords="offset points")
    a.set_ylabel("points (shown x5 in the game)")
    a.set_title("Points before the editor")
    a.legend()
    b.set_yticks(range(len(rows)))
    b.set_yticklabels(rows)
    b.set_ylim(-0.6, max(0, len(rows) - 1) + 0.6)
    b.set_xlabel("stage")
    b.set_title("Purchases: bought (circle), upgraded to a level (square), one colour per seed")
    b.grid(axis="x", alpha=0.3)
    fig.tight_layout()
    fig.savefig(os.path.join(out, "points-purchases.png"), dpi=90)
    plt.close(fig)


def main(argv):
    if len(argv) < 3:
        print("usage: scripts/balance-report.py OUTDIR CAMPAIGN.jsonl...", file=sys.stderr)
        return 2
    out = argv[1]
    runs = read_runs(argv[2:])
    if not runs:
        print("balance-report: no campaign lines to report", file=sys.stderr)
        return 1
    os.makedirs(out, exist_ok=True)
    write_markdown(out, runs)
    plot(out, runs)
    print(f"balance-report: {len(runs)} seed(s) -> {out}/balance.md and 3 plots")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
