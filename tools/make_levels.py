#!/usr/bin/env python3
"""Writes levels 1-14 of both level sets (resources/ZumbrelLevels and resources/Levels), the
boards and plain goals a player learns first, and holds the drawing of a level and the board
contents that tools/make_levels_road.py lays out on levels 15-150.

A level is drawn as rows of characters, the top row first (y grows upwards on the board):
  '.'        a slot with a plain chip whose colour is generated at the start
  '0'..'5'   a slot with a plain chip of that design colour
  '_'        a slot without a chip (covered by a big object, or left for gravity to fill)
  ' '        no slot (a hole in the field)
  other      a slot laid out by the level's legend: a Put of board contents (a block, a chip
             content, modifiers and covers) with or without a plain chip
Every column gets a chip generator on its topmost slot (its bottom slot where chips fall up).

Run from the repository root:  tools/make_levels.py
"""
import os
import sys
from xml.sax.saxutils import escape, quoteattr

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

UNKNOWN = 100
CHIP, BLOCK, MODIFIER = 0, 1, 2


def coord(x, y):
    return "(%d, %d)" % (x, y)


def param(tag, name=None, value=0, color=UNKNOWN, text=None):
    attrs = ""
    if name:
        attrs += " name=%s" % quoteattr(name)
    attrs += ' value="%s" color="%d"' % (value, color)
    if text:
        return "<%s%s>%s</%s>" % (tag, attrs, escape(text), tag)
    return "<%s%s />" % (tag, attrs)


def goal(kind, **params):
    return (kind, params)


class Put:
    """What a legend character puts into its slot: `chip` a chip content (name, keys) in place of
    the plain chip, `block` a block content, `mods` modifiers and covers, `plain` whether a plain
    chip of generated colour sits in the slot (under the modifiers)."""

    def __init__(self, chip=None, block=None, mods=(), plain=None):
        self.chip = chip
        self.block = block
        self.mods = list(mods)
        self.plain = plain if plain is not None else (chip is None and block is None)

    def records(self):
        out = []
        for name, keys in self.mods:
            out.append(content(name, MODIFIER, keys))
        if self.block:
            out.append(content(self.block[0], BLOCK, self.block[1]))
        if self.chip:
            out.append(content(self.chip[0], CHIP, self.chip[1]))
        elif self.plain:
            out.append('<c name="SimpleChip" type="%d">%s</c>' % (CHIP, param("p", "color", 0, UNKNOWN)))
        return out


def keyed(k, v):
    """One key of a content record: "color" as a colour, a pair as a grid coordinate, else a number."""
    if k == "color":
        return param("p", k, 0, v)
    if isinstance(v, tuple):
        return '<p name=%s value="0" color="%d" coord="%s" />' % (quoteattr(k), UNKNOWN, coord(*v))
    return param("p", k, v)


def content(name, kind, keys):
    params = "".join(keyed(k, v) for k, v in (keys or {}).items())
    if not params:
        return '<c name="%s" type="%d" />' % (name, kind)
    return '<c name="%s" type="%d">%s</c>' % (name, kind, params)


class Level:
    def __init__(self, number, rows, colors=4, moves=30, stars=(500, 1000, 1500), goals=(), mask=None,
                 r_colors=False, width=None, height=None, deep=False, big=(), walls=(), gravity=None,
                 physic=None, generator="Generator", parameters=(), legend=None, gen_keys=None, no_gen=(),
                 paths=()):
        self.number = number
        self.rows = rows
        self.colors = colors
        self.moves = moves
        self.stars = stars
        self.goals = list(goals) or [goal("StarsGoal")]
        self.mask = mask
        self.r_colors = r_colors
        self.deep = deep
        self.total = len(rows)
        self.width = width or max(len(r) for r in rows)
        self.height = height or self.total
        self.big = list(big)          # bottom-left cells of 2 x 2 big blocks
        self.walls = list(walls)      # (x, y, "h" or "v")
        self.gravity = gravity        # function (x, y) -> list of sides, for the anti-gravity extension
        self.physic = physic
        self.generator = generator
        self.parameters = list(parameters)
        self.legend = dict(legend or {})
        self.gen_keys = dict(gen_keys or {})  # keys of every generator record ("condition_Ingredient": 1)
        self.no_gen = set(no_gen)             # columns without a generator
        self.paths = [list(p) for p in paths]  # character paths: the cells in walking order

    def cells(self):
        """(x, y, char) for every slot, in file order: columns left to right, rows bottom to top."""
        out = []
        for x in range(self.width):
            for y in range(self.total):
                row = self.rows[self.total - 1 - y]
                ch = row[x] if x < len(row) else " "
                if ch != " ":
                    out.append((x, y, ch))
        return out

    def covered(self):
        cells = set()
        for big in self.big:
            bx, by = big[0], big[1]
            for dx in (0, 1):
                for dy in (0, 1):
                    cells.add((bx + dx, by + dy))
        return cells

    def generator_cells(self):
        slots = {(x, y) for (x, y, _) in self.cells()}
        cells = set()
        for x in range(self.width):
            ys = [y for (cx, y) in slots if cx == x]
            if not ys or x in self.no_gen:
                continue
            falls_up = self.gravity and "Top" in self.gravity(x, min(ys))
            cells.add((x, min(ys) if falls_up else max(ys)))
        return cells

    def xml(self):
        covered = self.covered()
        generators = self.generator_cells()
        attrs = [
            ("type", "MatchClickRule"), ("bonus", "BombsBonus"), ("number", self.number),
            ("deep", "1" if self.deep else "0"), ("deepHeight", self.total if self.deep else 12),
            ("tazletsizeW", 3), ("tazletsizeH", 3), ("fullFragment", "0"), ("maxCreatedFragment", 0),
            ("beforeSolveMaxFragment", 0), ("createdSameFragment", "false"), ("color", self.colors),
            ("size", coord(self.width, self.height)), ("star1", self.stars[0]), ("star2", self.stars[1]),
            ("star3", self.stars[2]), ("moves", self.moves), ("path", ""),
        ]
        if self.physic:
            attrs.append(("physic", self.physic))
        if self.mask:
            attrs.append(("mask", self.mask))
        if self.r_colors:
            attrs.append(("r_colors", "1"))
        out = ["<level %s>" % " ".join("%s=%s" % (k, quoteattr(str(v))) for k, v in attrs)]

        out.append("  <parameters>")
        for name, value in self.parameters:
            out.append("    " + param("param", name, value))
        out.append("  </parameters>")

        out.append("  <goals>")
        for kind, params in self.goals:
            out.append('    <goal type="%s">' % kind)
            for name, value in params.items():
                out.append("      " + param("param", name, value))
            out.append("    </goal>")
        out.append("  </goals>")

        out.append("  <extensions>")
        if self.walls:
            out.append('    <exten type="Wall">')
            for (x, y, kind) in self.walls:
                out.append('      <slot coord="%s">%s</slot>' % (coord(x, y), param("param", kind, 1)))
            out.append("    </exten>")
        if self.gravity:
            out.append('    <exten type="AntiGravitation">')
            for (x, y, _) in self.cells():
                sides = "".join(param("param", side, 1) for side in self.gravity(x, y))
                out.append('      <slot coord="%s">%s</slot>' % (coord(x, y), sides))
            out.append("    </exten>")
        if self.paths:
            sides = {(1, 0): "Right", (0, 1): "Top", (-1, 0): "Left", (0, -1): "Bottom"}
            out.append('    <exten type="CharacterMovePath">')
            for path in self.paths:
                for (x, y), (nx, ny) in zip(path, path[1:]):
                    out.append('      <slot coord="%s">%s</slot>' % (coord(x, y), param("param", sides[(nx - x, ny - y)], 1)))
            out.append("    </exten>")
        out.append("  </extensions>")

        out.append("  <slots>")
        for (x, y, ch) in self.cells():
            contents = []
            if (x, y) in generators:
                if self.generator == "GeneratorExtended":
                    case = '<c name="SimpleChip" type="0"><p name="_weight" value="1" color="100" /></c>'
                    contents.append('<c name="GeneratorExtended" type="%d">%s</c>'
                                    % (MODIFIER, param("p", "case1", 0, UNKNOWN, case)))
                else:
                    contents.append(content("Generator", MODIFIER, self.gen_keys))
            if ch in self.legend:
                contents.extend(self.legend[ch].records())
            elif (x, y) not in covered and ch != "_":
                color = UNKNOWN if ch == "." else int(ch)
                contents.append('<c name="SimpleChip" type="%d">%s</c>' % (CHIP, param("p", "color", 0, color)))
            out.append('    <slot position="%s">%s</slot>' % (coord(x, y), "".join(contents)))
        out.append("  </slots>")

        out.append("  <bigObjects>")
        for big in self.big:
            name, kind = (big[2], CHIP) if len(big) > 2 else ("BigBlockNHits", BLOCK)
            out.append('    <bigObject position="%s"><c name="%s" type="%d" /></bigObject>'
                       % (coord(big[0], big[1]), name, kind))
        out.append("  </bigObjects>")
        out.append("</level>")
        return "\n".join(out) + "\n"


def full(w, h, ch="."):
    return [ch * w for _ in range(h)]


def falls_up(x, y):
    return ["Top"]


def split_gravity(width):
    # The left half falls down, the right half falls up.
    return lambda x, y: ["Bottom"] if x < width // 2 else ["Top"]


def colour_goal(*counts):
    params = {"count": len(counts)}
    for i, c in enumerate(counts):
        params["count_%d" % i] = c
    return goal("ColorCollectionGoal", **params)


ZUMBREL = [
    Level(1, full(7, 7), colors=3, moves=30, stars=(200, 400, 600)),
    Level(2, full(8, 8), colors=4, moves=28, stars=(300, 700, 1100), goals=[colour_goal(12, 12)]),
    Level(3, [
        "  .....  ",
        " ....... ",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        " ....... ",
        "  .....  ",
    ], colors=4, moves=30, stars=(300, 700, 1000), goals=[goal("MergeGoal", count=60)]),
    Level(4, [
        ".........",
        ".........",
        " ....... ",
        "  .....  ",
        "   ...   ",
        "  .....  ",
        " ....... ",
        ".........",
        ".........",
    ], colors=4, mask="3, 100, 1, 5", moves=32, stars=(300, 600, 900)),
    Level(5, full(8, 9), colors=4, moves=30, stars=(300, 700, 1000), goals=[colour_goal(15, 10, 10)],
          walls=[(x, 4, "h") for x in (1, 2, 5, 6)]),
    Level(6, full(9, 9), colors=4, moves=35, stars=(300, 600, 900), goals=[colour_goal(20, 20)]),
    Level(7, [
        "...   ...",
        "...   ...",
        "...   ...",
        "...   ...",
        "...   ...",
        ".........",
        ".........",
    ], colors=3, moves=35, stars=(250, 500, 800), goals=[goal("MergeGoal", count=50), goal("TimerGoal", timer=180)]),
    Level(8, full(7, 18), height=9, deep=True, colors=4, moves=40, stars=(400, 800, 1200),
          goals=[colour_goal(15, 15)]),
    Level(9, full(8, 8), colors=4, moves=30, stars=(300, 600, 900), gravity=falls_up),
    Level(10, [
        ".........",
        ".........",
        ".........",
        "...   ...",
        "...   ...",
        "...   ...",
        ".........",
        ".........",
        ".........",
    ], colors=5, r_colors=True, moves=35, stars=(300, 600, 900), goals=[goal("MergeGoal", count=70)]),
    Level(11, full(6, 10), colors=3, moves=30, stars=(250, 500, 800), goals=[colour_goal(10, 10, 10)]),
    Level(12, full(8, 16), height=8, deep=True, colors=4, moves=45, stars=(300, 700, 1000),
          goals=[colour_goal(25, 25)]),
    Level(13, [
        "   ...   ",
        "   ...   ",
        "   ...   ",
        ".........",
        ".........",
        ".........",
        "   ...   ",
        "   ...   ",
        "   ...   ",
    ], colors=3, mask="5,2,0", moves=35, stars=(250, 500, 800),
          goals=[colour_goal(12, 12), goal("TimerGoal", timer=200)], walls=[(4, 6, "h"), (4, 3, "h")]),
    Level(14, [
        "012345012",
        "123450123",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        "345012345",
        "450123450",
    ], colors=6, moves=40, stars=(300, 600, 1000), physic="Straight"),
]

# Board contents, drawn onto the road by tools/make_levels_road.py.
STUMP2 = Put(block=("GocCay", {"layer": 2}))
STUMP3 = Put(block=("GocCay", {"layer": 3}))
GLASS1 = Put(mods=[("Glass", {"layer": 1})])
GLASS2 = Put(mods=[("Glass", {"layer": 2})])


CLASSIC = [
    Level(1, full(6, 6), colors=3, moves=25, stars=(150, 300, 500)),
    Level(2, full(7, 8), colors=4, moves=28, stars=(250, 600, 900), goals=[colour_goal(10, 10)]),
    Level(3, [
        "... ...",
        "... ...",
        "... ...",
        ".......",
        ".......",
        "... ...",
        "... ...",
    ], colors=4, moves=30, stars=(250, 500, 800), goals=[goal("MergeGoal", count=50)]),
    Level(4, [
        "..     ..",
        "..     ..",
        "...   ...",
        "....  ...",
        ".........",
        ".........",
        ".........",
    ], colors=4, moves=30, stars=(250, 500, 800)),
    Level(5, full(9, 8), colors=4, moves=35, stars=(300, 600, 900), goals=[colour_goal(12, 12, 12)],
          big=[(0, 0), (7, 0), (3, 3)]),
    Level(6, full(8, 8), colors=4, moves=30, stars=(300, 600, 900), goals=[goal("MergeGoal", count=60)],
          walls=[(4, y, "v") for y in range(2, 6)]),
    Level(7, full(8, 8), colors=4, moves=30, stars=(300, 600, 900), gravity=split_gravity(8)),
    Level(8, full(7, 14), height=8, deep=True, colors=4, moves=40, stars=(300, 600, 1000),
          goals=[colour_goal(14, 14)]),
    Level(9, [
        " ...... ",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        " ...... ",
    ], colors=3, mask="1, 100, 4", moves=28, stars=(250, 500, 800),
          goals=[colour_goal(12, 12, 12)]),
    Level(10, [
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    ], colors=3, moves=30, stars=(200, 400, 700), goals=[goal("MergeGoal", count=45), goal("TimerGoal", timer=150)]),
    Level(11, full(10, 9), colors=6, r_colors=True, moves=40, stars=(300, 600, 900)),
    Level(12, [
        ".........",
        ".........",
        ".........",
        "   ...   ",
        "    .    ",
        "   ...   ",
        ".........",
        ".........",
        ".........",
    ], colors=4, moves=35, stars=(250, 500, 800), goals=[goal("MergeGoal", count=55)]),
    Level(13, full(8, 9), colors=4, moves=30, stars=(250, 500, 800), generator="GeneratorExtended",
          goals=[colour_goal(10, 10)]),
    Level(14, full(9, 10), colors=5, moves=38, stars=(300, 600, 900), goals=[colour_goal(20, 20)]),
]


STONE = Put(chip=("StoneChip", None))
CLOCK = Put(chip=("Clock", None))
BOX = {c: Put(block=("ColorWoodBox", {"color": c})) for c in range(6)}
CLOUD1 = Put(mods=[("Cloud", {"layer": 1})])
CLOUD2 = Put(mods=[("Cloud", {"layer": 2})])
OYSTER = Put(chip=("NgocTrai", None))
COMPASS = Put(chip=("LaBan", {"direction": -1}))
PUZZLE = Put(chip=("PuzzleBox", {"layer": 2}))
CAKE = Put(chip=("Gato", None))
SAND = Put(block=("BaiCat", None))
WEB = Put(mods=[("SpiderThread", {"layer": 1})])
CACTUS = Put(block=("XuongRong", {"layer": 2}))
ROCK = Put(block=("StoneBlock", None))
DIRT1 = Put(mods=[("Dirt", {"layer": 1})])
DIRT2 = Put(mods=[("Dirt", {"layer": 2})])
DONUT = Put(chip=("Donus", {"layer": 2}))
CANDY = {c: Put(chip=("WrappedCandy", {"color": c})) for c in range(6)}
TRANS = Put(chip=("ColorTransChip", None))
MOLE = Put(block=("ChuotChui", None))
PASTRY = Put(chip=("BanhNuong", None))
MONKEY = Put(chip=("MonkeyStatue", None))


def write(folder, levels):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    for level in levels:
        with open(os.path.join(path, "level_%d.xml" % level.number), "w", encoding="utf-8") as f:
            f.write(level.xml())
    print("%s: %d levels" % (folder, len(levels)))


# ---- creatures, spreaders, dynamite and cliffs ----
RAT = Put(chip=("Rat", {}))
SQUID = Put(chip=("ConMuc", {}))
JELLY = Put(chip=("ConSua", {}))
MOSS = Put(chip=("Reu", {}))
ICE = Put(block=("Ice", {}), plain=True)
LAVA = Put(chip=("LavaChip", {}))
CLIFF = Put(block=("VachDa", {}))
TREE = Put(block=("Tree", {}))


def dynamite(color, moves):
    return Put(chip=("Dynamite", {"color": color, "layer": moves}))


# Rivers, water, teleports, transform stones, ingredients, characters, cups and spawners.
def river(direction, name="River"):
    return Put(mods=[(name, {"direction": direction})])


RIGHT, TOP, LEFT, BOTTOM = 0, 2, 4, 6
RIVER_KEYS = {"R": river(RIGHT), "U": river(TOP), "L": river(LEFT), "D": river(BOTTOM)}
WATER = Put(mods=[("Water", {})])
HOLDER = Put(mods=[("IngredientHolder", {})])
INGREDIENT = Put(chip=("Ingredient", {}))
TSTONE = Put(block=("TransformStone", {}))
FLAG = Put(block=("DestinationFlag", {}))
GAU = Put(chip=("CharacterGau", {}))
HEO = Put(chip=("CharacterHeo", {}))
BARREL = Put(block=("ThungTao", {}))
PALM = Put(block=("CoconutTree", {}))
OVEN = Put(block=("LoNuong", {}))


def cup(layers):
    return Put(chip=("CoffeeCup", {"layer": layers}))


def teleport(x, y):
    return Put(mods=[("Teleport", {"target": (x, y)})])


def column(x, top, bottom):
    return [(x, y) for y in range(top, bottom - 1, -1)]


def main():
    write("ZumbrelLevels", ZUMBREL)
    write("Levels", CLASSIC)
    # The tutorial scripts go by what each level brings, over the whole set as it now stands.
    import make_levels_scripts
    make_levels_scripts.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
