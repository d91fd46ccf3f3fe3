#!/usr/bin/env python3
"""Prints, from docs/level_contents.json and a `morvi-sim difficulty` report of both sets, a
Markdown table with a row for every content kind: its first level in each set, that level's win
rate in the report and the levels that combine it with other contents. Then it checks the report
against the aims of the road: no level below 5 %, none of the first 20 below 90 %, every
content's first level at 90 % or more; the exit status is 1 when one is missed.

Run from the repository root:
  tools/level_contents_table.py docs/difficulty-held-out.txt [--contents docs/level_contents.json]
"""
import argparse
import json
import re
import sys

SETS = (("ZumbrelLevels", "Zumbrel"), ("Levels", "Levels"))
LINE = re.compile(r"^(\w+)/level_(\d+): win (\d+)% \((\d+)/(\d+)\)")


def read_report(path):
    """{(set folder, level): (wins, plays)} from the lines of a difficulty report."""
    rates = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = LINE.match(line)
            if m:
                rates[(m.group(1), int(m.group(2)))] = (int(m.group(4)), int(m.group(5)))
    return rates


def percent(rates, folder, level):
    if (folder, level) not in rates:
        return None
    wins, plays = rates[(folder, level)]
    return 100.0 * wins / plays if plays else 0.0


def levels_text(numbers, limit=8):
    if not numbers:
        return "-"
    shown = ", ".join(str(n) for n in numbers[:limit])
    return shown + (" (+%d)" % (len(numbers) - limit) if len(numbers) > limit else "")


def table(record, rates):
    kinds = {}
    for folder, _ in SETS:
        for name, item in record[folder]["contents"].items():
            kinds.setdefault(name, {})[folder] = item
    # Contents in the order a player of either set first meets them.
    order = sorted(kinds, key=lambda n: min(item["first"] for item in kinds[n].values()))
    lines = ["| Content | " + " | ".join("%s first | win | combined on" % short for _, short in SETS) + " |",
             "|---|" + "---|---|---|" * len(SETS)]
    for name in order:
        cells = [name]
        for folder, _ in SETS:
            item = kinds[name].get(folder)
            if not item:
                cells += ["-", "-", "-"]
                continue
            rate = percent(rates, folder, item["first"])
            cells += [str(item["first"]), "-" if rate is None else "%.0f %%" % rate, levels_text(item["combined"])]
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def misses(record, rates):
    found = []
    for (folder, level), (wins, plays) in sorted(rates.items()):
        rate = 100.0 * wins / plays if plays else 0.0
        if rate < 5:
            found.append("%s/level_%d: %.0f %%, below 5 %%" % (folder, level, rate))
        elif level <= 20 and rate < 90:
            found.append("%s/level_%d: %.0f %%, one of the first 20 below 90 %%" % (folder, level, rate))
    for folder, _ in SETS:
        if folder not in record:
            continue
        for name, item in record[folder]["contents"].items():
            rate = percent(rates, folder, item["first"])
            if rate is not None and rate < 90 and item["first"] > 20:
                found.append("%s/level_%d: %.0f %%, the first level of %s below 90 %%" % (folder, item["first"], rate,
                                                                                           name))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("report", help="the output of morvi-sim difficulty over both sets")
    parser.add_argument("--contents", default="docs/level_contents.json")
    args = parser.parse_args()
    with open(args.contents, encoding="utf-8") as f:
        record = json.load(f)
    rates = read_report(args.report)
    print("# Where each content comes first\n")
    print("Written by tools/level_contents_table.py from docs/level_contents.json and %s: for every content "
          "kind its first level in each set (where it stands alone), that level's win rate there and the levels "
          "that combine it with others.\n" % args.report)
    print("\n".join(table(record, rates)))
    missed = misses(record, rates)
    print()
    print("aims missed: %d" % len(missed))
    for line in missed:
        print("  " + line)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
