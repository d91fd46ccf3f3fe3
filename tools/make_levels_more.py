#!/usr/bin/env python3
"""The drawing of the kit's contents, the painted fences, the big objects and the treasure chest,
for tools/make_levels_road.py. The drawing of a level is that of tools/make_levels.py; a big
object is (x, y, template name, kind) with its root at the bottom-left cell.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levels import BLOCK, Level, Put, content, coord  # noqa: E402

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
CHEST = Put(chip=("HomKhoBau", None))
