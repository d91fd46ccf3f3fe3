#!/usr/bin/env python3
"""Writes the level designs that bring in the kit's contents, the painted fences, the big blocks,
the floating unicorn, the shell and the treasure chest, in both level sets. The drawing of a
level is that of tools/make_levels.py; a big object is (x, y, template name, kind) with its root
at the bottom-left cell.

Run from the repository root:  tools/make_levels_more.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levels import BLOCK, CHIP, MODIFIER, Level, Put, colour_goal, content, coord, full, goal, write  # noqa: E402

# The first level number of these designs in each set (after the levels before them).
FIRST = {"ZumbrelLevels": 44, "Levels": 43}


class BigLevel(Level):
    """A level whose big objects name their template: `bigs` holds (x, y, name, kind, keys)."""

    def __init__(self, number, rows, bigs=(), **kw):
        self.bigs = [b if len(b) == 5 else tuple(b) + ({},) for b in bigs]
        super().__init__(number, rows, **kw)
        # The covered cells hold no chip of their own (the plain chips under a big modifier stay).
        self.big = [(x, y) for (x, y, _, kind, _) in self.bigs if kind == BLOCK]

    def xml(self):
        text = super().xml()
        objects = "".join('    <bigObject position="%s">%s</bigObject>\n' % (coord(x, y), content(name, kind, keys))
                          for (x, y, name, kind, keys) in self.bigs)
        # The base writes the plain big blocks of `big`; these are written here instead.
        start = text.index("  <bigObjects>\n") + len("  <bigObjects>\n")
        end = text.index("  </bigObjects>")
        return text[:start] + objects + text[end:]


def numbered(levels, folder):
    for i, level in enumerate(levels):
        level.number = FIRST[folder] + i
    return levels


# ---- the kit's contents ----

def lock(color, layer=2):
    return Put(block=("LockBlock", {"layer": layer, "color": color}), plain=False, chip=("SimpleChip", {"color": color}))


PEARL = Put(chip=("Pearl", None))
SANDWICH2 = Put(block=("Sandwich", {"layer": 2}))
SANDWICH3 = Put(block=("Sandwich", {"layer": 3}))
UNDEAD = Put(block=("UndeadBlocker", None))
BUOY = Put(chip=("LifeBuoyChip", {"color": 100}))
DIRT1 = Put(mods=[("Dirt", {"layer": 1})])

FENCE = Put(block=("HangRao", None))

ZUMBREL = [
    Level(0, [
        "........",
        "........",
        "..a..b..",
        "...pp...",
        "..b..a..",
        "........",
        "........",
        "........",
    ], colors=4, moves=20, stars=(600, 1200, 1800), goals=[colour_goal(12, 12)],
          legend={"a": lock(0), "b": lock(1), "p": PEARL}),
    Level(0, [
        "u......u",
        "........",
        "..s..s..",
        "........",
        "...SS...",
        "........",
        "........",
        "u......u",
    ], colors=4, moves=22, stars=(800, 1600, 2400), goals=[colour_goal(14, 14)],
          legend={"s": SANDWICH2, "S": SANDWICH3, "u": UNDEAD}),
    BigLevel(0, [
        "........",
        "........",
        "........",
        "......d.",
        "........",
        ".d......",
        "........",
        "........",
    ], colors=3, moves=50, stars=(500, 1000, 1500), goals=[goal("GummyBearGoal")],
             bigs=[(1, 1, "GummyBear", MODIFIER), (5, 4, "GummyBear", MODIFIER)], legend={"d": DIRT1}),
    Level(0, [
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        "..b.b..",
    ], colors=4, moves=45, stars=(500, 1000, 1500), goals=[goal("FloodGoal", count=3)], legend={"b": BUOY}),
]

ZUMBREL += [
    Level(0, [
        "........",
        "........",
        "..fff...",
        "........",
        "........",
        ".f....f.",
        "........",
        "........",
    ], colors=4, moves=52, stars=(1500, 3000, 4500), goals=[goal("HangRaoGoal")], legend={"f": FENCE}),
]

CLASSIC = [
    Level(0, [
        "........",
        "..a..a..",
        "........",
        "...p....",
        "....p...",
        "........",
        "..b..b..",
        "........",
    ], colors=3, moves=13, stars=(600, 1200, 1800), goals=[colour_goal(12, 12, 12)],
          legend={"a": lock(2), "b": lock(0, 3), "p": PEARL}),
    Level(0, [
        "........",
        ".u....u.",
        "........",
        "...ss...",
        "...ss...",
        "........",
        ".u....u.",
        "........",
    ], colors=4, moves=26, stars=(800, 1600, 2400), goals=[colour_goal(15, 15)],
          legend={"s": SANDWICH2, "u": UNDEAD}),
    BigLevel(0, [
        "........",
        "........",
        "...d....",
        "........",
        "........",
        "........",
        "........",
        "........",
    ], colors=3, moves=30, stars=(500, 1000, 1500), goals=[goal("GummyBearGoal"), colour_goal(10, 10)],
             bigs=[(3, 4, "GummyBear", MODIFIER), (0, 0, "GummyBear", MODIFIER), (6, 0, "GummyBear", MODIFIER)],
             legend={"d": DIRT1}),
    Level(0, [
        "......",
        "......",
        "......",
        "......",
        "......",
        "......",
        ".b..b.",
    ], colors=3, moves=40, stars=(500, 1000, 1500), goals=[goal("FloodGoal", count=3)], legend={"b": BUOY}),
]


CLASSIC += [
    Level(0, [
        "........",
        "........",
        ".fff....",
        "........",
        "........",
        "....fff.",
        "........",
        "........",
    ], colors=4, moves=45, stars=(1500, 3000, 4500), goals=[goal("HangRaoGoal")], legend={"f": FENCE}),
]


# ---- big blocks ----

BIG_ROWS = full(6, 7)

ZUMBREL += [
    BigLevel(0, BIG_ROWS, colors=4, moves=40, stars=(1000, 2000, 3000), goals=[goal("BigBlockNColorGoal")],
             bigs=[(2, 0, "BigBlockNColor", BLOCK)]),
    BigLevel(0, BIG_ROWS, colors=2, moves=14, stars=(1000, 2000, 3000), goals=[goal("BigBlockBeCaGoal")],
             bigs=[(2, 0, "BigBlockBeCa", BLOCK)]),
    BigLevel(0, full(7, 7), colors=3, moves=55, stars=(3000, 5000, 7000), goals=[goal("CollectionGoal")],
             bigs=[(1, 0, "BigBlockNHits", BLOCK)]),
]

CLASSIC += [
    BigLevel(0, BIG_ROWS, colors=2, moves=17, stars=(1000, 2000, 3000), goals=[goal("BigBlockBeCaGoal")],
             bigs=[(2, 0, "BigBlockBeCa", BLOCK)]),
    BigLevel(0, BIG_ROWS, colors=4, moves=60, stars=(1000, 2000, 3000), goals=[goal("BigBlockNColorGoal")],
             bigs=[(4, 0, "BigBlockNColor", BLOCK)]),
    BigLevel(0, full(7, 7), colors=3, moves=40, stars=(3000, 5000, 7000),
             goals=[goal("BigBlockWoodBoxItemGoal", count=9)],
             bigs=[(3, 0, "BigBlockNHits", BLOCK)]),
]


# ---- floating unicorn and shell ----

ZUMBREL += [
    # The unicorns stand in the way of the colours; only bombs and boosters break them.
    BigLevel(0, full(7, 8), colors=3, moves=18, stars=(800, 1600, 2400), goals=[colour_goal(15, 15)],
             bigs=[(1, 2, "BigFloatUnicorn", BLOCK, {"layer": 2}), (4, 5, "BigFloatUnicorn", BLOCK, {"layer": 1})]),
    BigLevel(0, full(8, 8), colors=4, moves=18, stars=(800, 1600, 2400), goals=[colour_goal(15, 15)],
             bigs=[(3, 3, "Shell", BLOCK)]),
]

CLASSIC += [
    BigLevel(0, full(8, 8), colors=4, moves=18, stars=(800, 1600, 2400), goals=[colour_goal(14, 14, 14)],
             bigs=[(1, 4, "Shell", BLOCK), (5, 1, "Shell", BLOCK)]),
    BigLevel(0, full(7, 7), colors=3, moves=12, stars=(800, 1600, 2400), goals=[colour_goal(12, 12, 12)],
             bigs=[(2, 3, "BigFloatUnicorn", BLOCK, {"layer": 2})]),
]


# ---- treasure chest ----

CHEST = Put(chip=("HomKhoBau", None))

ZUMBREL += [
    Level(0, [
        "........",
        "..c..c..",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    ], colors=4, moves=56, stars=(1500, 3000, 4500), goals=[goal("HomKhoBauGoal")], legend={"c": CHEST}),
]

CLASSIC += [
    Level(0, [
        "........",
        "........",
        "...c....",
        "........",
        "........",
        "........",
        "........",
        "........",
    ], colors=4, moves=55, stars=(1000, 2000, 3000), goals=[goal("HomKhoBauGoal")], legend={"c": CHEST}),
]


def main():
    write("ZumbrelLevels", numbered(ZUMBREL, "ZumbrelLevels"))
    write("Levels", numbered(CLASSIC, "Levels"))
    # The tutorial scripts go by what each level brings, over the whole set as it now stands.
    import make_levels_scripts
    make_levels_scripts.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
