#!/usr/bin/env python3
"""Writes the level designs of both level sets: resources/ZumbrelLevels and resources/Levels.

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

# Board contents, one or two new ones per level.
STUMP2 = Put(block=("GocCay", {"layer": 2}))
STUMP3 = Put(block=("GocCay", {"layer": 3}))
GLASS1 = Put(mods=[("Glass", {"layer": 1})])
GLASS2 = Put(mods=[("Glass", {"layer": 2})])

ZUMBREL += [
    Level(15, [
        ".........",
        ".........",
        "..S...S..",
        ".........",
        "....T....",
        ".........",
        "..S...S..",
        ".........",
        ".........",
    ], colors=3, moves=40, stars=(2500, 3500, 4500), goals=[goal("GocCayGoal")],
          legend={"S": STUMP2, "T": STUMP3}),
]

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
    Level(5, full(9, 9), colors=4, moves=35, stars=(300, 600, 900), goals=[colour_goal(12, 12, 12)],
          big=[(0, 0), (7, 0), (3, 3)]),
    Level(6, full(8, 8), colors=4, moves=30, stars=(300, 600, 900), goals=[goal("MergeGoal", count=60)],
          walls=[(4, y, "v") for y in range(2, 6)]),
    Level(7, full(8, 8), colors=4, moves=30, stars=(300, 600, 900), gravity=split_gravity(8)),
    Level(8, full(7, 14), height=8, deep=True, colors=4, moves=40, stars=(300, 600, 1000),
          goals=[colour_goal(14, 14)]),
    Level(9, full(8, 8), colors=3, mask="1, 100, 4", moves=28, stars=(250, 500, 800),
          goals=[colour_goal(12, 12, 12)]),
    Level(10, [
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
    ], colors=3, moves=30, stars=(200, 400, 700), goals=[goal("MergeGoal", count=45), goal("TimerGoal", timer=150)]),
    Level(11, full(9, 9), colors=6, r_colors=True, moves=40, stars=(300, 600, 900)),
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
    Level(13, full(8, 8), colors=4, moves=30, stars=(250, 500, 800), generator="GeneratorExtended",
          goals=[colour_goal(10, 10)]),
    Level(14, full(9, 9), colors=5, moves=38, stars=(300, 600, 900), goals=[colour_goal(20, 20)]),
]


CLASSIC += [
    Level(15, [
        "........",
        "........",
        "..g..g..",
        "...GG...",
        "..g..g..",
        "........",
        "........",
        "........",
    ], colors=3, moves=55, stars=(2500, 4000, 5500), goals=[goal("GlassGoal")],
          legend={"g": GLASS1, "G": GLASS2}),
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

ZUMBREL += [
    Level(16, [
        "........",
        "........",
        "..s..s..",
        "...cc...",
        "..s..s..",
        "........",
        "........",
        "........",
    ], colors=4, moves=30, stars=(2500, 3500, 4500),
          goals=[goal("StoneChipGoal"), goal("ClockGoal"), goal("TimerGoal", timer=90)],
          legend={"s": STONE, "c": CLOCK}),
    Level(17, [
        "........",
        "..0..1..",
        "........",
        "...2....",
        "........",
        "........",
        "........",
        "........",
    ], colors=3, moves=45, stars=(2000, 3000, 4000), goals=[goal("ColorWoodBoxGoal")],
          legend={"0": BOX[0], "1": BOX[1], "2": BOX[2]}),
    Level(18, [
        "........",
        "........",
        "..CccC..",
        "..c..c..",
        "..c..c..",
        "..CccC..",
        "........",
        "........",
    ], colors=4, moves=35, stars=(4000, 6000, 8000), goals=[goal("CloudGoal")],
          legend={"c": CLOUD1, "C": CLOUD2}),
    Level(19, [
        "........",
        "........",
        "...o....",
        "........",
        "........",
        "....o...",
        "........",
        "........",
    ], colors=2, moves=14, stars=(2000, 3000, 4000), goals=[goal("NgocTraiGoal")], legend={"o": OYSTER}),
    Level(20, [
        "........",
        "........",
        "...n....",
        "........",
        "....n...",
        "........",
        "........",
        "........",
    ], colors=3, moves=45, stars=(1000, 2000, 3000), goals=[goal("LaBanGoal")], legend={"n": COMPASS}),
    Level(21, [
        "........",
        "........",
        "..p..p..",
        "........",
        "...k....",
        "........",
        "........",
        "........",
    ], colors=3, moves=45, stars=(2500, 3500, 4500), goals=[goal("PuzzleBoxGoal"), goal("GatoGoal")],
          legend={"p": PUZZLE, "k": CAKE}),
    Level(22, [
        "........",
        "........",
        "........",
        "........",
        "...ss...",
        "..ssss..",
        "........",
        "........",
    ], colors=4, moves=40, stars=(4000, 6000, 8000), goals=[goal("BaiCatGoal")], legend={"s": SAND}),
    Level(23, [
        "........",
        "........",
        "..w..w..",
        "........",
        "...xx...",
        "........",
        "..w..w..",
        "........",
    ], colors=4, moves=35, stars=(3000, 4500, 6000), goals=[goal("SpiderThreadGoal"), goal("XuongRongGoal")],
          legend={"w": WEB, "x": CACTUS}),
    Level(24, [
        "........",
        "..dDDd..",
        "..dDDd..",
        "........",
        "........",
        "........",
        "........",
        "r......r",
    ], colors=3, moves=50, stars=(4000, 6000, 8000), goals=[goal("DirtGoal")],
          legend={"d": DIRT1, "D": DIRT2, "r": ROCK}),
]

CLASSIC += [
    Level(16, [
        "........",
        "........",
        "..d..d..",
        "........",
        "........",
        "..d..d..",
        "........",
        "........",
    ], colors=4, moves=35, stars=(3000, 4500, 6000), goals=[goal("DonusGoal")], legend={"d": DONUT}),
    Level(17, [
        "........",
        "........",
        "..0..1..",
        "........",
        "........",
        "....2...",
        "........",
        "........",
    ], colors=3, moves=60, stars=(2000, 3000, 4000), goals=[goal("WrappedCandyGoal")],
          legend={"0": CANDY[0], "1": CANDY[1], "2": CANDY[2]}),
    Level(18, [
        "........",
        "........",
        "..t..t..",
        "........",
        "........",
        "........",
        "........",
        "........",
    ], colors=3, moves=45, stars=(3000, 4500, 6000), goals=[goal("ColorTransChipGoal")], legend={"t": TRANS}),
    Level(19, [
        "........",
        "........",
        "..m..m..",
        "........",
        "........",
        "..m..m..",
        "........",
        "........",
    ], colors=3, moves=35, stars=(2000, 3000, 4000), goals=[goal("ChuotChuiGoal")], legend={"m": MOLE}),
    Level(20, [
        "........",
        "........",
        "..b..b..",
        "...mm...",
        "..b..b..",
        "........",
        "........",
        "........",
    ], colors=4, moves=30, stars=(2000, 3000, 4000), goals=[goal("BanhNuongGoal")],
          legend={"b": PASTRY, "m": MONKEY}),
    Level(21, [
        "........",
        "...dd...",
        "..dDDd..",
        "........",
        "........",
        "........",
        "........",
        "........",
    ], colors=3, moves=50, stars=(5000, 7000, 9000), goals=[goal("DirtGoal")], legend={"d": DIRT1, "D": DIRT2}),
    Level(22, [
        "........",
        "........",
        "...gg...",
        "...gg...",
        "..c..c..",
        "..c..c..",
        "........",
        "........",
    ], colors=3, moves=45, stars=(3000, 4500, 6000), goals=[goal("CloudGoal"), goal("GlassGoal")],
          legend={"c": CLOUD2, "g": GLASS1}),
    Level(23, [
        "........",
        "........",
        "...SS...",
        "........",
        "..o..o..",
        "........",
        "........",
        "........",
    ], colors=2, moves=22, stars=(3000, 4500, 6000), goals=[goal("NgocTraiGoal"), goal("GocCayGoal")],
          legend={"o": OYSTER, "S": STUMP2}),
    Level(24, [
        "........",
        "........",
        "..1..0..",
        "........",
        "..n..n..",
        "........",
        "........",
        "........",
    ], colors=3, moves=55, stars=(2000, 3000, 4000), goals=[goal("LaBanGoal"), goal("ColorWoodBoxGoal")],
          legend={"n": COMPASS, "0": BOX[0], "1": BOX[1]}),
]


def write(folder, levels):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    for level in levels:
        with open(os.path.join(path, "level_%d.xml" % level.number), "w", encoding="utf-8") as f:
            f.write(level.xml())
    print("%s: %d levels" % (folder, len(levels)))


# ---- creatures, spreaders, dynamite and cliffs: one or two new contents per level ----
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


CREATURE_LEGEND = {"R": RAT, "S": SQUID, "J": JELLY, "M": MOSS, "I": ICE, "L": LAVA, "C": CLIFF, "T": TREE,
                   "A": dynamite(0, 18), "B": dynamite(1, 20), "D": dynamite(2, 22), "E": dynamite(0, 24)}


def creature_levels(first, boards):
    """Levels numbered from `first`, one per (rows, colours, moves, stars, goals) entry."""
    return [Level(first + i, rows, colors=colors, moves=moves, stars=stars, goals=goals, legend=CREATURE_LEGEND)
            for i, (rows, colors, moves, stars, goals) in enumerate(boards)]


ZUMBREL_CREATURES = [
    # Rats run along their rows; three matches next to one beat it.
    ([".........",
      ".........",
      "..R...R..",
      ".........",
      ".........",
      ".........",
      "....R....",
      ".........",
      "........."], 3, 40, (2000, 3500, 5000), [goal("RatGoal")]),
    # Squids: a match stuns, a second beats; free, they jump and ink their neighbours.
    ([".........",
      ".........",
      "...S.....",
      ".........",
      ".........",
      ".....S...",
      ".........",
      "........."], 3, 15, (1200, 2400, 3600), [colour_goal(25, 25)]),
    # Jellyfish take the colour of the first match next to them.
    ([".........",
      ".........",
      ".........",
      "..J...J..",
      ".........",
      ".........",
      "....J....",
      "........."], 3, 40, (2000, 3500, 5000), [goal("ConSuaGoal")]),
    # Moss spreads after every move that leaves it alone.
    ([".........",
      ".........",
      ".........",
      ".........",
      "...M.M...",
      ".........",
      "...M.M...",
      "........."], 3, 16, (2000, 3500, 5000), [colour_goal(25, 25)]),
    # Ice holds its chips and creeps over its neighbours.
    ([".........",
      ".........",
      ".........",
      ".........",
      "..II.II..",
      "..II.II..",
      ".........",
      "........."], 4, 28, (800, 1600, 2400), [colour_goal(20, 20)]),
    # Dynamite: beat them before they go off; each has plenty of moves.
    ([".........",
      ".........",
      "..A...B..",
      ".........",
      ".........",
      ".........",
      "....D....",
      "........."], 3, 14, (600, 1200, 1800), [colour_goal(20, 20)]),
    # Cliffs throw stones into their rows; a tree stands by.
    (["C.......C",
      ".........",
      ".........",
      "....T....",
      ".........",
      ".........",
      "C.......C",
      "........."], 4, 29, (1500, 3000, 4500), [colour_goal(18, 18)]),
    # Lava spreads over the chips next to it.
    ([".........",
      ".........",
      ".........",
      "...L.L...",
      ".........",
      "...L.L...",
      ".........",
      "........."], 4, 35, (1500, 3000, 4500), [colour_goal(18, 18)]),
    # All together: rats and squids among the moss.
    ([".........",
      "..R...R..",
      ".........",
      ".........",
      "....M....",
      ".........",
      ".........",
      "........."], 3, 45, (2500, 4000, 5500), [goal("RatGoal")]),
]

CLASSIC_CREATURES = [
    (["........",
      "........",
      "..R..R..",
      "........",
      "........",
      "........",
      "........",
      "........"], 4, 40, (1500, 2500, 3500), [goal("RatGoal")]),
    (["........",
      "........",
      "..S.....",
      "........",
      "........",
      "........",
      "........",
      "........"], 2, 28, (800, 1600, 2400), [goal("ConMucGoal")]),
    (["........",
      "........",
      "........",
      "..J..J..",
      "........",
      "........",
      "........",
      "........"], 3, 40, (1500, 2500, 3500), [goal("ConSuaGoal")]),
    (["........",
      "........",
      "........",
      "........",
      "...MM...",
      "........",
      "........",
      "........"], 3, 55, (1500, 2500, 3500), [goal("ReuGoal")]),
    (["........",
      "........",
      "........",
      "..I..I..",
      "..I..I..",
      "........",
      "........",
      "........"], 4, 26, (600, 1200, 1800), [colour_goal(18, 18)]),
    (["........",
      "........",
      "..E..B..",
      "........",
      "........",
      "...A....",
      "........",
      "........"], 3, 12, (600, 1200, 1800), [colour_goal(12, 12)]),
    (["C......C",
      "........",
      "........",
      "...T....",
      "........",
      "........",
      "C......C",
      "........"], 4, 28, (1500, 3000, 4500), [colour_goal(16, 16)]),
    (["........",
      "........",
      "........",
      "...L....",
      "........",
      "....L...",
      "........",
      "........"], 4, 20, (1500, 3000, 4500), [colour_goal(16, 16)]),
    (["........",
      "..J..R..",
      "........",
      "........",
      "...II...",
      "........",
      "........",
      "........"], 3, 45, (2500, 4000, 5500), [goal("ConSuaGoal"), goal("RatGoal")]),
]

ZUMBREL += creature_levels(len(ZUMBREL) + 1, ZUMBREL_CREATURES)
CLASSIC += creature_levels(len(CLASSIC) + 1, CLASSIC_CREATURES)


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


ZUMBREL += [
    # A ring of eight rivers turns its chips round the centre after every move.
    Level(34, [
        ".........",
        ".........",
        ".........",
        "...DLL...",
        "...D.U...",
        "...RRU...",
        ".........",
        ".........",
        ".........",
    ], colors=4, moves=24, stars=(1500, 2500, 3500), goals=[colour_goal(20, 20)], legend=RIVER_KEYS),
    # The middle columns are cut; teleports carry chips from the upper part to the lower one.
    Level(35, [
        ".........",
        ".........",
        ".........",
        "...abc...",
        "...   ...",
        ".........",
        ".........",
        ".........",
    ], colors=4, moves=30, stars=(1500, 2500, 3500), goals=[colour_goal(20, 20)],
          legend={"a": teleport(3, 2), "b": teleport(4, 2), "c": teleport(5, 2)}),
    # Two transform stones must show the goal's look together.
    Level(36, [
        "........",
        "........",
        "........",
        "..S..S..",
        "........",
        "........",
        "........",
        "........",
    ], colors=3, moves=70, stars=(2000, 3000, 4000), goals=[goal("TransformStoneGoal")], legend={"S": TSTONE}),
    # Eggs fall to the nests on the bottom row; the generators bring more while the goal wants them.
    # The first eggs: a low board and one egg to bring down.
    Level(37, [
        "..I...I..",
        ".........",
        ".........",
        ".........",
        "hhhhhhhhh",
    ], colors=3, moves=45, stars=(2500, 4000, 5500), goals=[goal("IngredientGoal", target=1)],
          legend={"I": INGREDIENT, "h": HOLDER}, gen_keys={"condition_Ingredient": 1}),
    # The bear walks down its column to its flag as the chips below it go.
    Level(38, [
        "G.......",
        "........",
        "........",
        "........",
        "F.......",
    ], colors=3, moves=60, stars=(1000, 2000, 3000), goals=[goal("DestinationFlagGoal")],
          legend={"G": GAU, "F": FLAG}, no_gen={0}, paths=[column(0, 4, 0)]),
    # Coffee cups pour cocoa over their neighbours; every cup must be emptied.
    Level(39, [
        "........",
        "........",
        "..C..C..",
        "........",
        "........",
        "....C...",
        "........",
        "........",
    ], colors=3, moves=50, stars=(3000, 4500, 6000), goals=[goal("CoffeeCupGoal")], legend={"C": cup(2)}),
    # A barrel and a coconut tree hand out a token for every match beside them.
    Level(40, [
        ".........",
        ".........",
        ".........",
        "...B.T...",
        ".........",
        ".........",
        ".........",
    ], colors=3, moves=40, stars=(3000, 5000, 7000),
          goals=[goal("AppleGoal", count=5), goal("CoconutGoal", count=5)], legend={"B": BARREL, "T": PALM}),
    # A big egg comes down to the nests under it.
    Level(41, [
        "...__...",
        "...__...",
        "........",
        "........",
        "hhhhhhhh",
    ], colors=2, moves=45, stars=(1000, 2000, 3000), goals=[goal("BigIngredientGoal", target=1)],
          legend={"h": HOLDER}, big=[(3, 3, "BigIngredient")]),
    # Two pools of water drain whatever lands in them after every move.
    Level(42, [
        ".........",
        ".........",
        ".........",
        ".ww...ww.",
        ".ww...ww.",
        ".........",
        ".........",
        ".........",
    ], colors=4, moves=24, stars=(1500, 2500, 3500), goals=[colour_goal(18, 18)], legend={"w": WATER}),
    # Two ovens bake a cake somewhere on the board for every match beside them.
    Level(43, [
        "........",
        "........",
        "........",
        "..O..O..",
        "........",
        "........",
        "........",
    ], colors=4, moves=35, stars=(2000, 3500, 5000), goals=[goal("BanhNuongCountGoal", count=6)],
          legend={"O": OVEN}),
]

CLASSIC += [
    # A square loop of four rivers in the middle of the board.
    Level(34, [
        "........",
        "........",
        "........",
        "...DL...",
        "...RU...",
        "........",
        "........",
        "........",
    ], colors=4, moves=30, stars=(1500, 2500, 3500), goals=[colour_goal(18, 18)], legend=RIVER_KEYS),
    # The left half is cut; teleports carry chips across the gap.
    Level(35, [
        "........",
        "........",
        "........",
        "abcd....",
        "    ....",
        "........",
        "........",
    ], colors=4, moves=24, stars=(1500, 2500, 3500), goals=[colour_goal(16, 16)],
          legend={"a": teleport(0, 1), "b": teleport(1, 1), "c": teleport(2, 1), "d": teleport(3, 1)}),
    # Eggs and nests on a narrower board.
    Level(36, [
        ".I...I.",
        ".......",
        ".......",
        ".......",
        "hhhhhhh",
    ], colors=3, moves=60, stars=(2500, 4000, 5500), goals=[goal("IngredientGoal", target=2)],
          legend={"I": INGREDIENT, "h": HOLDER}, gen_keys={"condition_Ingredient": 1}),
    # The pig walks down to its flag on the right.
    Level(37, [
        ".......H",
        "........",
        "........",
        "........",
        "........",
        ".......F",
    ], colors=3, moves=40, stars=(1000, 2000, 3000), goals=[goal("DestinationFlagGoal")],
          legend={"H": HEO, "F": FLAG}, no_gen={7}, paths=[column(7, 5, 0)]),
    # Two coffee cups of one layer and one of three.
    Level(38, [
        ".......",
        ".......",
        ".C...C.",
        ".......",
        "...K...",
        ".......",
        ".......",
    ], colors=4, moves=45, stars=(2500, 4000, 5500), goals=[goal("CoffeeCupGoal")],
          legend={"C": cup(1), "K": cup(3)}),
    # Two barrels hand out apples.
    Level(39, [
        "........",
        "........",
        "..B..B..",
        "........",
        "........",
        "........",
    ], colors=4, moves=19, stars=(3000, 5000, 7000), goals=[goal("AppleGoal", count=8)], legend={"B": BARREL}),
    # A channel of water across the middle drains the chips that fall into it.
    Level(40, [
        "........",
        "........",
        "........",
        "..wwww..",
        "........",
        "........",
        "........",
    ], colors=4, moves=20, stars=(1500, 2500, 3500), goals=[colour_goal(16, 16)], legend={"w": WATER}),
    # Two transform stones must show the goal's look together.
    Level(41, [
        ".......",
        ".......",
        "..S.S..",
        ".......",
        ".......",
        ".......",
        ".......",
    ], colors=3, moves=70, stars=(2000, 3000, 4000), goals=[goal("TransformStoneGoal")], legend={"S": TSTONE}),
    # An oven bakes a cake somewhere on the board for every match beside it.
    Level(42, [
        ".......",
        ".......",
        ".......",
        "...O...",
        ".......",
        ".......",
        ".......",
    ], colors=4, moves=50, stars=(2000, 3500, 5000), goals=[goal("BanhNuongCountGoal", count=5)],
          legend={"O": OVEN}),
]


def main():
    write("ZumbrelLevels", ZUMBREL)
    write("Levels", CLASSIC)
    # The tutorial scripts go by what each level brings, over the whole set as it now stands.
    import make_levels_scripts
    make_levels_scripts.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
