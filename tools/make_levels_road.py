#!/usr/bin/env python3
"""Writes the long road of both level sets: levels 55-150 of resources/ZumbrelLevels and 54-150 of
resources/Levels, after the designs of tools/make_levels.py and tools/make_levels_more.py.

The road runs in chapters. A chapter brings one content the set has not shown yet: first alone on
a roomy board with plenty of moves, then on a board of another shape, then beside a content the
player knows, then in a harder mix, and it ends with a lighter level after the hard one. Board
shapes of every kind take turns: holes, narrow waists, walls, chips that fall up, deep levels and
big objects. Once every content is known, the last chapters mix two or three of them at a time.

The drawing of a level is that of tools/make_levels.py. Contents are placed by a small seeded
number generator of this script, so the designs come out the same on every run.

The move limits are tuned by play: `--tune` plays every level with the greedy bot over a set of
seeds on a generous limit, notes how many moves each seed needed to win, and keeps the limit that
lets the wanted share of the seeds win (the share falls along the road, with easier levels after
hard ones). The limits, and the star scores taken from the winning scores at those limits, are
kept in tools/make_levels_road.json; without `--tune` the script writes the designs from that file
alone, so the committed designs never depend on how fast the machine plays.

Run from the repository root:
  tools/make_levels_road.py                       write the designs from the kept limits
  tools/make_levels_road.py --tune [--seeds N] [--sim PATH] [--set Zumbrel|Levels] [--from A] [--to B] [--levels A,B]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levels import (BARREL, BLOCK, BOX, CACTUS, CAKE, CANDY, CHIP, CLIFF, CLOCK, CLOUD1, CLOUD2,  # noqa: E402
                         COMPASS, DIRT1, DIRT2, DONUT, FLAG, GAU, GLASS1, GLASS2, HEO, HOLDER, ICE, INGREDIENT,
                         JELLY, LAVA, MODIFIER, MOLE, MONKEY, MOSS, OVEN, OYSTER, PALM, PASTRY, PUZZLE, RAT, ROCK,
                         ROOT, SAND, SQUID, STONE, STUMP2, STUMP3, TRANS, TREE, TSTONE, WATER, WEB,
                         colour_goal, column, cup, dynamite, falls_up, goal, river, split_gravity, teleport)
from make_levels_more import BUOY, CHEST, FENCE, PEARL, SANDWICH2, SANDWICH3, UNDEAD, BigLevel, lock  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TUNED = os.path.join(HERE, "make_levels_road.json")
FOLDERS = {"Zumbrel": "ZumbrelLevels", "Levels": "Levels"}
FIRST = {"ZumbrelLevels": 55, "Levels": 54}
LAST = 150
GENEROUS = 90  # the move limit of the tuning runs
CAPPED = 80  # the longest limit a level gets for winning more than FAIR of the seeds
FAIR = 0.3
STAR_SEEDS = 8  # the seeds played on the tuned limit, for the star scores


class Rng:
    """A small linear congruential generator: the same numbers on every Python."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


# ---- board shapes ----
# A shape gives the rows of the board (top row first) and what it adds to the level.

def rows_from(width, height, keep):
    """Rows whose cell (x, y) (y from the bottom) is a slot exactly when keep(x, y)."""
    return ["".join("." if keep(x, height - 1 - r) else " " for x in range(width)) for r in range(height)]


def rect(w, h):
    return {"rows": rows_from(w, h, lambda x, y: True), "kind": "plain"}


def centre_hole(w, h):
    return {"rows": rows_from(w, h, lambda x, y: not (w // 2 - 1 <= x <= (w - 1) // 2 + 1 and 3 <= y <= 4)),
            "kind": "holes"}


def cut_corners(w, h):
    def keep(x, y):
        dx = min(x, w - 1 - x)
        dy = min(y, h - 1 - y)
        return dx + dy >= 2
    return {"rows": rows_from(w, h, keep), "kind": "holes"}


def pillars(w, h):
    return {"rows": rows_from(w, h, lambda x, y: not (x in (2, w - 3) and y in (2, h - 4))), "kind": "holes"}


def hourglass(w, h):
    mid = h // 2

    def keep(x, y):
        narrow = abs(y - mid) <= 0
        return not narrow or w // 2 - 2 <= x <= (w - 1) // 2 + 2
    return {"rows": rows_from(w, h, keep), "kind": "narrow"}


def two_rooms(w, h):
    # Two rooms side by side, joined along the bottom rows.
    return {"rows": rows_from(w, h, lambda x, y: not (x == w // 2 and y >= 3)), "kind": "narrow"}


def walls_across(w, h):
    shape = rect(w, h)
    shape["walls"] = [(x, h // 2, "h") for x in range(w) if x not in (w // 2 - 1, w // 2)]
    shape["kind"] = "walls"
    return shape


def walls_down(w, h):
    shape = rect(w, h)
    shape["walls"] = [(w // 2, y, "v") for y in range(1, h - 1)] + [(1, y, "v") for y in range(2, h - 2)]
    shape["kind"] = "walls"
    return shape


def upside(w, h):
    shape = rect(w, h)
    shape["gravity"] = falls_up
    shape["kind"] = "up"
    return shape


def halves(w, h):
    shape = rect(w, h)
    shape["gravity"] = split_gravity(w)
    shape["kind"] = "up"
    return shape


def deep(w, h):
    shape = rect(w, 2 * h)
    shape["window"] = h
    shape["kind"] = "deep"
    return shape


def boulders(w, h):
    shape = rect(w, h)
    shape["blocks"] = [(0, 0), (w - 2, 0)] if w >= 8 else [(0, 0)]
    shape["kind"] = "big"
    return shape


def straight(w, h):
    shape = rect(w, h)
    shape["physic"] = "Straight"
    return shape


SHAPES = [centre_hole, walls_across, upside, deep, boulders, hourglass, cut_corners, walls_down, halves,
          pillars, two_rooms, straight]
# Shapes on which contents that need whole columns or a bottom row (characters, eggs) still work.
FALLING_DOWN = (rect, centre_hole, walls_across, boulders, cut_corners, pillars, straight, walls_down)


class Plan:
    """A board being drawn: a grid of characters (x, y from the bottom-left), the legend and the
    goals gathered from the contents placed on it."""

    def __init__(self, shape, rng):
        self.rows = [list(r) for r in shape["rows"]]
        self.total = len(self.rows)
        self.width = len(self.rows[0])
        self.shape = shape
        self.rng = rng
        self.legend = {}
        self.goals = []
        self.bigs = []
        self.paths = []
        self.no_gen = set()
        self.gen_keys = {}
        self.letters = iter("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&*+-<=>?@^~")
        for (x, y) in shape.get("blocks", ()):
            self.big_at(x, y, "BigBlockNHits", BLOCK)

    def at(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.total:
            return self.rows[self.total - 1 - y][x]
        return " "

    def put_char(self, x, y, ch):
        self.rows[self.total - 1 - y][x] = ch

    def mark(self, put):
        for ch, known in self.legend.items():
            if known is put:
                return ch
        ch = next(self.letters)
        self.legend[ch] = put
        return ch

    def put(self, x, y, put):
        self.put_char(x, y, self.mark(put))

    def free(self, x, y):
        return self.at(x, y) == "."

    def window(self):
        return self.shape.get("window", self.total)

    def spots(self, count, low=1, high=None, gap=2, edge=1):
        """Up to `count` free cells, mirrored left and right, rows `low`..`high` (never the
        generators' top row), each at least `gap` cells (in rows or columns) from the others."""
        top = self.total - 1
        high = min(high if high is not None else top - 1, top - 1)
        half = [(x, y) for y in range(low, high + 1) for x in range(edge, (self.width + 1) // 2)
                if self.free(x, y) and self.free(self.width - 1 - x, y)]
        picked = []
        for _ in range(400):
            if len(picked) >= count or not half:
                break
            x, y = half[self.rng.below(len(half))]
            pair = list(dict.fromkeys([(x, y), (self.width - 1 - x, y)]))
            if len(picked) + len(pair) > count:
                pair = pair[self.rng.below(len(pair)):][:1]
            if any(max(abs(px - qx), abs(py - qy)) < gap for (px, py) in pair for (qx, qy) in picked):
                continue
            picked += pair
        return picked[:count]

    def place(self, put, count, **kw):
        cells = self.spots(max(1, count), **kw)
        for (x, y) in cells:
            self.put(x, y, put)
        return cells

    def fill(self, x, y, put):
        """Puts the same content on the 2 x 2 square rooted at (x, y)."""
        for dx in (0, 1):
            for dy in (0, 1):
                self.put(x + dx, y + dy, put)

    def square(self, x, y):
        return all(self.free(x + dx, y + dy) for dx in (0, 1) for dy in (0, 1))

    def big_at(self, x, y, name, kind, keys=None):
        self.bigs.append((x, y, name, kind, keys or {}))
        if kind != MODIFIER:
            for dx in (0, 1):
                for dy in (0, 1):
                    self.put_char(x + dx, y + dy, "_")

    def big_spots(self, count, low=0):
        """Up to `count` (at least one) free 2 x 2 squares below the top row, spread over the board."""
        count = max(1, count)
        found = []
        for y in range(low, self.total - 2):
            for x in range(0, self.width - 1):
                if self.square(x, y) and all(abs(x - fx) >= 3 or abs(y - fy) >= 3 for fx, fy in found):
                    found.append((x, y))
        if len(found) <= count:
            return found
        step = len(found) / count
        return [found[int(i * step + step / 2)] for i in range(count)]


# ---- contents ----
# A content draws itself onto a plan and adds its goal; `n` is how much of it there is (1 when it
# is new, more later).

def simple(put, goal_name, base=2, more=2, low=1, high=None):
    def draw(plan, n):
        plan.place(put, base + more * (n - 1), low=low, high=high)
        plan.goals.append(goal(goal_name))
    return draw


def scattered(put, goal_name, stronger=None):
    # Covers on single cells, a stronger one among them later on.
    def draw(plan, n):
        plan.place(put, 3 + n, high=plan.total // 2)
        if stronger and n > 1:
            plan.place(stronger, 1, high=plan.total // 2)
        plan.goals.append(goal(goal_name))
    return draw


def two_kinds(first, second, goal_name, base=2):
    def draw(plan, n):
        plan.place(first, base + 2 * (n - 1))
        plan.place(second, n)
        plan.goals.append(goal(goal_name))
    return draw


def patches(put, goal_name, stronger=None):
    # Covers lie in 2 x 2 patches.
    def draw(plan, n):
        for i, (x, y) in enumerate(plan.big_spots(n + 1, low=1)):
            plan.fill(x, y, stronger if stronger and i % 2 else put)
        plan.goals.append(goal(goal_name))
    return draw


def boxes(plan, n):
    for i, cell in enumerate(plan.spots(2 + n)):
        plan.put(*cell, BOX[i % plan.colors])
    plan.goals.append(goal("ColorWoodBoxGoal"))


def candies(plan, n):
    for i, cell in enumerate(plan.spots(1 + n)):
        plan.put(*cell, CANDY[i % plan.colors])
    plan.goals.append(goal("WrappedCandyGoal"))


def bombs_only(put, goal_name, **where):
    # Only bombs break these: clearing them is the goal of the level that brings them; later they
    # stand in the way of the colours.
    def draw(plan, n):
        plan.place(put, n, **where)
        plan.goals.append(goal(goal_name) if plan.role == "new" else colours_for(plan, n))
    return draw


def moss(plan, n):
    # Moss outgrows a player who has to look elsewhere: clearing it all is the goal only of the
    # level that brings it; later it stands in the way of the colours.
    plan.place(MOSS, 1 + (n > 1))
    plan.goals.append(goal("ReuGoal") if plan.role == "new" else colours_for(plan, n))


def colours_for(plan, n, per=None):
    per = per or (10 + 3 * n + plan.width)
    return colour_goal(*([per] * min(plan.colors, 1 + n)))


def lava(plan, n):
    plan.place(LAVA, 1 + n)
    plan.goals.append(colours_for(plan, n))


def cliffs(plan, n):
    corners = [(0, 0), (plan.width - 1, 0), (0, plan.total - 2), (plan.width - 1, plan.total - 2)]
    for (x, y) in corners[:2 * n]:
        if plan.free(x, y):
            plan.put(x, y, CLIFF)
    plan.place(TREE, 1)
    plan.goals.append(colours_for(plan, n))


def dynamites(plan, n):
    for i, cell in enumerate(plan.spots(1 + n)):
        plan.put(*cell, dynamite(i % plan.colors, 20 + 2 * i))
    plan.goals.append(colours_for(plan, n))


RIVERS = {"R": river(0), "U": river(2), "L": river(4), "D": river(6)}
CREEKS = {"R": river(0, "RiverNoBoat"), "U": river(2, "RiverNoBoat"), "L": river(4, "RiverNoBoat"),
          "D": river(6, "RiverNoBoat")}


def loop(kinds):
    # A square of four rivers turns its chips round; later two squares.
    def draw(plan, n):
        for (x, y) in plan.big_spots(min(n, 2), low=1):
            for (dx, dy, k) in ((0, 1, "D"), (1, 1, "L"), (0, 0, "R"), (1, 0, "U")):
                plan.put(x + dx, y + dy, kinds[k])
        plan.goals.append(colours_for(plan, n))
    return draw


def pools(put):
    # 2 x 2 pools of ice or water; the level asks for colours.
    def draw(plan, n):
        for (x, y) in plan.big_spots(n, low=1):
            plan.fill(x, y, put)
        plan.goals.append(colours_for(plan, n))
    return draw


def teleports(plan, n):
    # A cut across the middle columns: teleports carry the chips over it.
    y = plan.total // 2
    xs = [x for x in range(2, plan.width - 2) if plan.free(x, y) and plan.free(x, y + 1) and plan.free(x, y - 1)]
    xs = xs[:2 + n]
    for x in xs:
        plan.put_char(x, y, " ")
        plan.put(x, y + 1, teleport(x, y - 1))
    plan.goals.append(colours_for(plan, n))


def stones_turn(plan, n):
    plan.place(TSTONE, 2)
    plan.goals.append(goal("TransformStoneGoal"))


def eggs(plan, n):
    top = plan.total - 1
    for x in range(plan.width):
        if plan.free(x, 0):
            plan.put(x, 0, HOLDER)
    xs = [x for x in range(1, plan.width - 1) if plan.free(x, top)]
    picks = [xs[0], xs[-1]] if n > 1 else [xs[len(xs) // 2]]
    for x in picks:
        plan.put(x, top, INGREDIENT)
    plan.gen_keys = {"condition_Ingredient": 1}
    plan.goals.append(goal("IngredientGoal", target=len(picks)))


def big_egg(plan, n):
    for x in range(plan.width):
        if plan.free(x, 0):
            plan.put(x, 0, HOLDER)
    # It starts half way down: the chips above it come down on it as it sinks.
    x = plan.width // 2 - 1
    y = plan.total // 2
    if not plan.square(x, y):
        y = plan.total - 2
    plan.big_at(x, y, "BigIngredient", CHIP)
    plan.goals.append(goal("BigIngredientGoal", target=1))


def walker(character):
    # The character walks down a whole column to its flag; that column gets no generator.
    def draw(plan, n):
        top = plan.total - 1
        sides = sorted(range(plan.width), key=lambda x: min(x, plan.width - 1 - x))
        if character is HEO:
            sides = [plan.width - 1 - x for x in sides]
        # A wall beside the column would leave its chips no partner to match with.
        walled = {wx + dx for (wx, _, _) in plan.shape.get("walls", ()) for dx in (-1, 0, 1)}
        for x in sides:
            if x not in walled and all(plan.free(x, y) for y in range(plan.total)):
                # The flag stands a third of the way up (the bear, slower, walks half the column):
                # the walk is long enough to be seen.
                flag = plan.total // 2 if character is GAU else plan.total // 3
                plan.put(x, top, character)
                plan.put(x, flag, FLAG)
                plan.no_gen.add(x)
                plan.paths.append(column(x, top, flag))
                plan.goals.append(goal("DestinationFlagGoal"))
                return
    return draw


def tokens(put, goal_name, per):
    def draw(plan, n):
        plan.place(put, 1 + n)
        plan.goals.append(goal(goal_name, count=per * (1 + n)))
    return draw


def cups(plan, n):
    plan.place(cup(1 + (n > 1)), 1 + n)
    plan.goals.append(goal("CoffeeCupGoal"))


def cocoa(plan, n):
    plan.place(cup(2), 2)
    plan.goals.append(goal("CacaoGoal", count=4 + 3 * n))


def locks(plan, n):
    for i, cell in enumerate(plan.spots(2 + n)):
        plan.put(*cell, lock(i % plan.colors, 2))
    plan.place(PEARL, 1 + n // 2)
    plan.goals.append(colours_for(plan, n))


def sandwiches(plan, n):
    plan.place(SANDWICH2, 2 + n)
    if n > 1:
        plan.place(SANDWICH3, 1)
    corners = [(0, 0), (plan.width - 1, 0)]
    for (x, y) in corners:
        if plan.free(x, y):
            plan.put(x, y, UNDEAD)
    plan.goals.append(colours_for(plan, n))


def gummies(plan, n):
    for (x, y) in plan.big_spots(1 + n // 2, low=0):
        plan.big_at(x, y, "GummyBear", MODIFIER)
    plan.place(DIRT1, 1 + n)
    plan.goals.append(goal("GummyBearGoal"))


def buoys(plan, n):
    xs = [x for x in range(1, plan.width - 1) if plan.free(x, 0)]
    picks = [xs[len(xs) // 3], xs[(2 * len(xs)) // 3]]
    for x in picks:
        plan.put(x, 0, BUOY)
    plan.goals.append(goal("FloodGoal", count=1 + n))


def big_blocks(name, goal_name, item_goal=None, keys=None, obstacle_later=False):
    def draw(plan, n):
        placed = plan.big_spots(1 + (n > 2), low=0)
        for (x, y) in placed:
            plan.big_at(x, y, name, BLOCK, keys)
        if obstacle_later and plan.role != "new":
            plan.goals.append(colours_for(plan, n))
        elif item_goal:
            # A block holds four items or more: the goal asks for some of them.
            plan.goals.append(goal(item_goal, count=min(2 + n, 4 * len(placed))))
        else:
            plan.goals.append(goal(goal_name))
    return draw


def shells(plan, n):
    for (x, y) in plan.big_spots(1 + (n > 1), low=1):
        plan.big_at(x, y, "Shell", BLOCK)
    plan.goals.append(colours_for(plan, n))


# Every content of the catalogue, by the name the road uses.
CONTENTS = {
    "glass": scattered(GLASS1, "GlassGoal", GLASS2),
    "stump": two_kinds(STUMP2, STUMP3, "GocCayGoal"),
    "stone": simple(STONE, "StoneChipGoal", 3),
    "clock": simple(CLOCK, "ClockGoal"),
    "box": boxes,
    "cloud": patches(CLOUD1, "CloudGoal", CLOUD2),
    "oyster": simple(OYSTER, "NgocTraiGoal", 2, 1),
    "compass": simple(COMPASS, "LaBanGoal", 2, 1),
    "puzzle": simple(PUZZLE, "PuzzleBoxGoal"),
    "cake": simple(CAKE, "GatoGoal"),
    "sand": patches(SAND, "BaiCatGoal"),
    "web": simple(WEB, "SpiderThreadGoal", 4),
    "cactus": simple(CACTUS, "XuongRongGoal"),
    "rock": bombs_only(ROCK, "StoneBlockGoal", high=2),
    "dirt": scattered(DIRT1, "DirtGoal", DIRT2),
    "donut": simple(DONUT, "DonusGoal"),
    "candy": candies,
    "trans": simple(TRANS, "ColorTransChipGoal", 1, 1),
    "mole": simple(MOLE, "ChuotChuiGoal"),
    "pastry": simple(PASTRY, "BanhNuongGoal", 3),
    "monkey": bombs_only(MONKEY, "MonkeyStatueGoal", high=3),
    "rat": simple(RAT, "RatGoal"),
    "squid": simple(SQUID, "ConMucGoal", 1, 1),
    "jelly": simple(JELLY, "ConSuaGoal"),
    "moss": moss,
    "ice": pools(ICE),
    "lava": lava,
    "cliff": cliffs,
    "dynamite": dynamites,
    "river": loop(RIVERS),
    "creek": loop(CREEKS),
    "water": pools(WATER),
    "teleport": teleports,
    "tstone": stones_turn,
    "eggs": eggs,
    "bigegg": big_egg,
    "bear": walker(GAU),
    "pig": walker(HEO),
    "barrel": tokens(BARREL, "AppleGoal", 4),
    "palm": tokens(PALM, "CoconutGoal", 4),
    "oven": tokens(OVEN, "BanhNuongCountGoal", 3),
    "cup": cups,
    "cocoa": cocoa,
    "lock": locks,
    "sandwich": sandwiches,
    "gummy": gummies,
    "buoy": buoys,
    "fence": simple(FENCE, "HangRaoGoal", 3),
    "fridge": big_blocks("BigBlockNColor", "BigBlockNColorGoal"),
    "icecream": big_blocks("BigBlockNColor", None, "BigBlockIceCreamItemGoal"),
    "tank": big_blocks("BigBlockBeCa", "BigBlockBeCaGoal"),
    "fish": big_blocks("BigBlockBeCa", None, "BigBlockFishItemGoal"),
    "crate": big_blocks("BigBlockNHits", "CollectionGoal"),
    "woodbox": big_blocks("BigBlockNHits", None, "BigBlockWoodBoxItemGoal"),
    "unicorn": big_blocks("BigFloatUnicorn", "BigFloatUnicornGoal", keys={"layer": 1}, obstacle_later=True),
    "shell": shells,
    "chest": simple(CHEST, "HomKhoBauGoal", 1, 1, high=3),
}

# Contents that only bombs and boosters break: the greedy bot sets bombs off only when no group is
# left, so it needs far more moves for them than a player does; their levels are tuned on a longer
# limit.
BOMBS_ONLY = {"rock", "monkey", "unicorn"}
BIG_BLOCKS = {"fridge", "icecream", "tank", "fish", "crate", "woodbox"}
# Contents that need whole columns or a bottom row where chips fall down, and contents that take
# room of their own (big objects, patches), which a deep or crowded board leaves no space for.
NEEDS_FALL = {"eggs", "bigegg", "bear", "pig", "buoy", "teleport"}

# What each set has not shown in levels 1-54, in the order the road brings it.
NEW = {
    "ZumbrelLevels": ["glass", "donut", "mole", "candy", "trans", "squid", "moss", "rock", "pastry", "monkey",
                      "creek", "cocoa", "icecream", "fish", "woodbox", "pig", "unicorn"],
    "Levels": ["stone", "clock", "puzzle", "cake", "sand", "web", "cactus", "rock", "bear", "palm", "bigegg",
               "crate", "monkey", "creek", "cocoa", "icecream", "fish", "unicorn"],
}
# What each set already knows, in the order the road brings it back.
KNOWN = {
    "ZumbrelLevels": ["stump", "stone", "box", "cloud", "oyster", "dirt", "rat", "jelly", "ice", "cliff", "compass",
                      "lava", "dynamite", "puzzle", "cake", "sand", "web", "cactus", "river", "water", "teleport",
                      "tstone", "eggs", "bear", "barrel", "palm", "oven", "cup", "bigegg", "lock", "sandwich",
                      "gummy", "buoy", "fence", "fridge", "tank", "crate", "shell", "chest", "clock"],
    "Levels": ["glass", "box", "cloud", "oyster", "compass", "dirt", "donut", "candy", "trans", "mole", "pastry",
               "rat", "squid", "jelly", "moss", "ice", "dynamite", "cliff", "lava", "river", "teleport", "eggs",
               "pig", "cup", "barrel", "water", "tstone", "oven", "lock", "sandwich", "gummy", "buoy", "fence",
               "tank", "fridge", "woodbox", "shell", "chest", "stump"],
}
# Light levels: a plain goal on a board of a special shape.
PLAIN_GOALS = ["merge", "colours", "timer", "stars", "colours3"]


def plain_goal(plan, kind, number):
    if kind == "merge":
        plan.goals.append(goal("MergeGoal", count=40 + number // 3))
    elif kind == "timer":
        plan.goals += [goal("MergeGoal", count=35 + number // 5), goal("TimerGoal", timer=240)]
    elif kind == "stars":
        plan.goals.append(goal("StarsGoal"))
    elif kind == "colours3":
        plan.goals.append(colour_goal(*([12 + number // 10] * 3)))
    else:
        plan.goals.append(colour_goal(*([15 + number // 8] * 2)))


class Entry:
    """One level of the road before it is drawn: its shape, contents (name, amount), colours and role."""

    def __init__(self, number, shape, contents, colors, role, plain=None, size=(8, 8)):
        self.number = number
        self.shape = shape
        self.contents = contents
        self.colors = colors
        self.role = role  # "new", "shape", "pair", "hard", "light" or "mix"
        self.plain = plain
        self.size = size


def road(folder):
    """The entries of a set's road, from its first level to the last."""
    first = FIRST[folder]
    new = list(NEW[folder])
    known = list(KNOWN[folder])
    rng = Rng(len(folder))
    entries = []
    number = first
    shapes = iter(SHAPES * 20)
    plains = iter(PLAIN_GOALS * 40)
    back = 0  # the next known content to bring back

    def next_known(avoid=()):
        nonlocal back
        while True:
            name = known[back % len(known)]
            back += 1
            if name not in avoid:
                return name

    def fitting(names):
        shape = next(shapes)
        if any(n in NEEDS_FALL for n in names):
            while shape not in FALLING_DOWN:
                shape = next(shapes)
        return shape

    def add(shape, contents, colors, role, plain=None, size=None):
        nonlocal number
        if number > LAST:
            return
        w = 8 + (number + len(contents)) % 2 if size is None else size[0]
        h = 8 + (number // 2) % 2 if size is None else size[1]
        entries.append(Entry(number, shape, contents, colors, role, plain, (w, h)))
        number += 1

    # One chapter for each new content, while the road has room for it.
    chapters_left = len(new)
    while new:
        room = LAST - number + 1
        length = max(4, min(6, room // chapters_left)) if chapters_left else 0
        name = new.pop(0)
        chapters_left -= 1
        colors = 3 if number < 80 else 4
        add(rect, [(name, 1)], 3 if name not in ("box", "candy") else 4, "new", size=(8, 8))
        add(fitting([name]), [(name, 2)], colors, "shape")
        old = next_known([name])
        add(fitting([name, old]), [(name, 2), (old, 2)], colors, "pair")
        if length >= 5:
            mate = next_known([name, old])
            add(fitting([name, mate, old]), [(name, 2), (mate, 2), (old, 1)], 4, "hard")
        if length >= 6:
            add(fitting([]), [], 4, "light", plain=next(plains))
        known.insert(back % len(known) + rng.below(3), name)
    # Then mixes of what the set knows, with a light level after every hard one.
    while number <= LAST:
        a = next_known()
        b = next_known([a])
        hard = number % 5 == 0
        if hard:
            c = next_known([a, b])
            # A fifth colour late on, except beside big blocks, whose items want every colour.
            five = number > 120 and not {a, b, c} & BIG_BLOCKS
            add(fitting([a, b, c]), [(a, 2), (b, 2), (c, 2)], 4 + five, "hard")
        elif number % 5 == 1:
            add(fitting([]), [], 4, "light", plain=next(plains))
        else:
            add(fitting([a, b]), [(a, 2), (b, 2)], 4, "mix")
    return entries


def build(entry, folder, lighter=None):
    """The level of one road entry, with the moves and stars kept for it (or a first guess).
    `lighter` takes that much off every content's amount, and from 3 on keeps only the first
    content (kept with the moves when tuned)."""
    tuned = TUNING.get(folder, {}).get(str(entry.number), {})
    lighter = tuned.get("lighter", 0) if lighter is None else lighter
    w, h = entry.size
    shape = entry.shape(w, h)
    rng = Rng(entry.number * 7919 + len(folder))
    plan = Plan(shape, rng)
    plan.colors = entry.colors
    plan.role = entry.role
    # The lightest form keeps only the level's first content.
    for name, amount in entry.contents[:1] if lighter > 2 else entry.contents:
        CONTENTS[name](plan, max(0, amount - lighter))
    if entry.plain:
        plain_goal(plan, entry.plain, entry.number)
    if not plan.goals:
        plan.goals.append(colours_for(plan, 1))
    moves = tuned.get("moves", 30)
    stars = tuple(tuned.get("stars", (1000, 2000, 3000)))
    if entry.plain == "stars":
        # The goal is the third star; a tap scores some 40 points before the end bonus.
        third = 1000 + 6 * entry.number
        stars = (third // 3, 2 * third // 3, third)
    window = shape.get("window")
    rows = ["".join(r) for r in plan.rows]
    return BigLevel(entry.number, rows, bigs=plan.bigs, colors=entry.colors, moves=moves, stars=stars,
                    goals=plan.goals, legend=plan.legend, walls=shape.get("walls", ()),
                    gravity=shape.get("gravity"), physic=shape.get("physic"), deep=window is not None,
                    height=window, gen_keys=plan.gen_keys, no_gen=plan.no_gen, paths=plan.paths)


def load_tuning():
    if os.path.exists(TUNED):
        with open(TUNED, encoding="utf-8") as f:
            return json.load(f)
    return {}


TUNING = load_tuning()


def write_level(folder, level):
    with open(os.path.join(ROOT, folder, "level_%d.xml" % level.number), "w", encoding="utf-8") as f:
        f.write(level.xml())


# ---- tuning by play ----

def target(entry):
    """The share of seeds the greedy bot should win: falling along the road, lighter right after a
    hard level and for a content's first level."""
    along = (entry.number - 55) / (LAST - 55)
    share = 0.9 - 0.5 * along
    share += {"new": 0.08, "shape": 0.0, "pair": -0.05, "hard": -0.2, "light": 0.12, "mix": -0.05}[entry.role]
    return max(0.3, min(0.95, share))


def play(sim, path, seed):
    out = subprocess.run([sim, "play", "--file", path, "--bot", "greedy", "--seed", str(seed)],
                         capture_output=True, text=True, check=False)
    try:
        return json.loads(out.stdout.strip().splitlines()[-1])
    except (ValueError, IndexError):
        return {"result": "error", "error": out.stderr.strip()}


def play_seeds(sim, level, seeds, workdir, pool):
    path = os.path.join(workdir, "level_%d.xml" % level.number)
    with open(path, "w", encoding="utf-8") as f:
        f.write(level.xml())
    return list(pool.map(lambda s: play(sim, path, s), seeds))


def quantile(values, share):
    values = sorted(values)
    return values[min(len(values) - 1, max(0, int(round(share * len(values))) - 1))]


def tune(folder, entries, sim, seeds, pool, report):
    table = TUNING.setdefault(folder, {})
    with tempfile.TemporaryDirectory() as workdir:
        for entry in entries:
            # A level that too few seeds win within CAPPED moves gets lighter contents.
            generous = GENEROUS + 60 * (entry.role == "new" and entry.contents[0][0] in BOMBS_ONLY)
            for lighter in range(0, 4):
                level = build(entry, folder, lighter)
                level.moves = generous
                trial = play_seeds(sim, level, seeds, workdir, pool)
                needs = [r["moves_used"] for r in trial if r.get("result") == "win"]
                if sum(n <= CAPPED for n in needs) >= min(target(entry), 0.6) * len(seeds) or not entry.contents:
                    break
            want = target(entry)
            # The limit that lets the wanted share win; a long tail of slow seeds is not followed
            # past CAPPED moves as long as a fair share still wins there.
            padded = needs + [10 ** 6] * (len(seeds) - len(needs))
            moves = quantile(padded, want) if len(needs) >= len(seeds) * want else max(needs or [generous])
            moves = max(8, min(moves, max(CAPPED, quantile(padded, FAIR))))
            # A seed wins on a limit exactly when it needed no more moves than that: the share
            # comes from the generous runs; a few seeds are played on the limit for the scores.
            won = sum(n <= moves for n in needs)
            level.moves = moves
            runs = play_seeds(sim, level, seeds[:STAR_SEEDS], workdir, pool)
            wins = [r for r in runs if r.get("result") == "win"]
            scores = sorted(r["score"] for r in wins) or [1000]
            star1 = max(100, int(scores[0] * 0.8) // 100 * 100)
            star2 = max(star1 + 100, quantile(scores, 0.5) // 100 * 100)
            star3 = max(star2 + 100, quantile(scores, 0.85) // 100 * 100)
            table[str(entry.number)] = {"moves": moves, "stars": [star1, star2, star3]}
            TUNED_HERE.add((folder, str(entry.number)))
            if lighter:
                table[str(entry.number)]["lighter"] = lighter
            errors = [r.get("error", "") for r in trial + runs if r.get("result") == "error"]
            line = "%s/level_%d: %-5s %-24s want %3d%%  won %3d%%  moves %3d  (of %d seeds, %d won at %d)%s" % (
                folder, entry.number, entry.role, ",".join(n for n, _ in entry.contents) or entry.plain,
                want * 100, 100 * won / len(seeds), moves, len(seeds), len(needs), generous,
                "  ERROR " + errors[0][:200] if errors else "")
            print(line, flush=True)
            report.append(line)
            save_tuning(folder)
            write_level(folder, build(entry, folder))


TUNED_HERE = set()  # (folder, level) pairs this run has tuned


def save_tuning(folder):
    # Only the levels this run tuned are taken from memory: other runs may tune other levels at
    # the same time.
    kept = load_tuning()
    kept.setdefault(folder, {}).update({n: v for n, v in TUNING[folder].items() if (folder, n) in TUNED_HERE})
    ordered = {f: dict(sorted(kept[f].items(), key=lambda kv: int(kv[0]))) for f in sorted(kept)}
    with open(TUNED, "w", encoding="utf-8") as f:
        json.dump(ordered, f, indent=1, sort_keys=False)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tune", action="store_true", help="play the levels and keep new move limits")
    parser.add_argument("--seeds", type=int, default=24)
    parser.add_argument("--sim", default=os.path.join(ROOT, "..", "build", "release", "app", "morvi-sim"))
    parser.add_argument("--set", choices=sorted(FOLDERS), help="only this level set")
    parser.add_argument("--from", dest="low", type=int, default=0)
    parser.add_argument("--to", dest="high", type=int, default=LAST)
    parser.add_argument("--levels", help="only these levels, as 55,60,71")
    parser.add_argument("--jobs", type=int, default=5)
    args = parser.parse_args()
    folders = [FOLDERS[args.set]] if args.set else ["ZumbrelLevels", "Levels"]
    for folder in folders:
        only = {int(n) for n in args.levels.split(",")} if args.levels else None
        entries = [e for e in road(folder) if args.low <= e.number <= args.high and (not only or e.number in only)]
        if args.tune:
            with ThreadPoolExecutor(max_workers=args.jobs) as pool:
                tune(folder, entries, args.sim, list(range(1, args.seeds + 1)), pool, [])
        else:
            for entry in entries:
                write_level(folder, build(entry, folder))
            print("%s: levels %d-%d" % (folder, entries[0].number, entries[-1].number))
    if not args.tune:
        # The tutorial scripts go by what each level brings, over the whole set as it now stands.
        import make_levels_scripts
        make_levels_scripts.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
