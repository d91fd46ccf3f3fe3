#!/usr/bin/env python3
"""Writes the road of both level sets: levels 15-150 of resources/ZumbrelLevels and
resources/Levels, after the first levels of tools/make_levels.py, and docs/level_contents.json,
the record of where each set first brings each content and goal kind.

The road runs in chapters of three levels, one chapter for every content of the set, in ORDER
(each set leaves to the other the contents of LEFT_OUT, so that a new content comes every third
level): the content alone on a gentle board (its first level, meant to be won by nearly every
player), alone again on a board of another shape, then beside a content the player knows. Once
every content is known, the last levels mix two or three of them, a harder one every fifth level
and a light one with a plain goal after it. No two levels of the sets stand on the same board:
the shapes (holes, diagonals, split boards, walls, chips falling up, deep levels, big blocks)
take turns in sizes no level has had with them, and the script fails when two boards agree.

The drawing of a level is that of tools/make_levels.py. Contents are placed by a small seeded
number generator of this script, so the designs come out the same on every run.

The move limits are tuned by play: `--tune` plays every level with the goal bot (which aims at
the goals as a player does; `--bot greedy` taps the largest group) over the tuning seeds 201-224
(the first `--seeds N` of them; the kept limits were tuned on the first 12) on a generous limit,
notes how many moves each seed needed to win, and keeps the limit that lets the wanted share of
the seeds win (every seed on a content's first level, less along the road, least on a chapter's
third level and on the harder mixes), never more than 60 (75 where only bombs break a content).
A level that too few seeds win gets fewer of its contents; one that a seed wins in five taps or
fewer gets more, and then colours to gather beside them. The limits, and the star scores taken
from the winning scores at those limits (the first star well below the lowest), are kept in tools/make_levels_road.json; without `--tune` the
script writes the designs from that file alone, so the committed designs never depend on how
fast the machine plays. The difficulty report plays other seeds than these.

Run from the repository root:
  tools/make_levels_road.py                       write the designs from the kept limits
  tools/make_levels_road.py --tune [--seeds N] [--sim PATH] [--set Zumbrel|Levels] [--from A] [--to B] [--levels A,B]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time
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
FIRST = {"ZumbrelLevels": 15, "Levels": 15}
LAST = 150
GENEROUS = 90  # the move limit of the tuning runs
CAPPED = 60  # the longest limit a level gets (some more where only bombs break a content)
MIN_TAPS = 5  # the fewest taps a level past the first ten should take to win
STAR_SEEDS = 8  # the seeds played on the tuned limit, for the star scores
# The seeds the limits are tuned on: the difficulty report plays seeds 1-20 and, held out from
# everything, seeds 101-120; neither overlaps these.
TUNING_SEEDS = range(201, 225)
FIRST_TUNED = 15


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


def diamond(w, h):
    # Corners cut on the diagonals: the board narrows to a point-like row at top and bottom.
    def keep(x, y):
        dx = min(x, w - 1 - x)
        dy = min(y, h - 1 - y)
        return dx + dy >= min(w, h) // 2 - 1
    return {"rows": rows_from(w, h, keep), "kind": "diagonal"}


def stairs(w, h):
    # A diagonal edge: the board climbs from the bottom-left to the top-right.
    return {"rows": rows_from(w, h, lambda x, y: y <= x + h // 2), "kind": "diagonal"}


def split(w, h):
    # Two boards side by side with no slot between them.
    return {"rows": rows_from(w + 1, h, lambda x, y: x != w // 2), "kind": "split"}


def cross(w, h):
    # A plus sign: the four corners are cut square.
    def keep(x, y):
        return not ((x < w // 4 or x >= w - w // 4) and (y < h // 4 or y >= h - h // 4))
    return {"rows": rows_from(w, h, keep), "kind": "holes"}


def round_corners(w, h):
    # Only the four corner slots are missing.
    return {"rows": rows_from(w, h, lambda x, y: not (x in (0, w - 1) and y in (0, h - 1))), "kind": "holes"}


def side_bites(w, h):
    # A slot bitten out of each side, half way up.
    return {"rows": rows_from(w, h, lambda x, y: not (x in (0, w - 1) and y in (h // 2 - 1, h // 2))),
            "kind": "holes"}


def bottom_notch(w, h):
    # A notch in the middle of the bottom row.
    return {"rows": rows_from(w, h, lambda x, y: not (y == 0 and w // 2 - 1 <= x <= (w - 1) // 2 + 1 - (w % 2 == 0))),
            "kind": "holes"}


def stairs_down(w, h):
    # A diagonal edge falling from the top-left to the bottom-right.
    return {"rows": rows_from(w, h, lambda x, y: y <= (w - 1 - x) + h // 2), "kind": "diagonal"}


def twin_holes(w, h):
    # Two holes of one slot each, left and right of the middle.
    return {"rows": rows_from(w, h, lambda x, y: not (x in (w // 4, w - 1 - w // 4) and y == h // 2)),
            "kind": "holes"}


SHAPES = [centre_hole, walls_across, upside, deep, boulders, hourglass, cut_corners, walls_down, halves,
          pillars, two_rooms, straight, diamond, stairs, split, cross, round_corners, side_bites, bottom_notch,
          stairs_down, twin_holes]
# Shapes on which contents that need whole columns or a bottom row (characters, eggs) still work.
FALLING_DOWN = (rect, centre_hole, walls_across, boulders, cut_corners, pillars, straight, walls_down, diamond,
                cross, round_corners, side_bites, twin_holes)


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
    # The first dynamites tick down to their warning within the level's moves.
    start = 7 if plan.role == "new" else 16
    for i, cell in enumerate(plan.spots(1 + n)):
        plan.put(*cell, dynamite(i % plan.colors, start + 2 * i))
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
        # In the rows a deep board shows first: below them nothing would ever come near.
        plan.place(put, 1 + n, low=max(1, plan.total - plan.window()))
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

# Contents that only bombs and boosters break: the bots set bombs off only when no group is
# left, so it needs far more moves for them than a player does; their levels may ask for more
# moves than the others.
BOMBS_ONLY = {"rock", "monkey", "unicorn"}
BIG_BLOCKS = {"fridge", "icecream", "tank", "fish", "crate", "woodbox"}
# Contents keyed by four colours of their own (the fences' paints, a fridge's ice creams, a chest's
# locks): their levels have at least four, so that no two of them share a colour.
FOUR_COLOURS = {"fence", "fridge", "icecream", "chest"}
# Contents that need whole columns or a bottom row where chips fall down, and contents that take
# room of their own (big objects, patches), which a deep or crowded board leaves no space for.
NEEDS_FALL = {"eggs", "bigegg", "bear", "pig", "buoy", "teleport"}

# Every content in the order a player meets it, the gentlest first: covers, then chips that do
# something, creatures, mechanisms and at last the big objects and what only bombs break.
ORDER = ["glass", "stone", "box", "cloud", "stump", "clock", "oyster", "dirt", "compass", "candy", "puzzle",
         "cake", "donut", "web", "sand", "cactus", "trans", "mole", "pastry", "rat", "jelly", "ice", "squid",
         "barrel", "palm", "water", "river", "fence", "lock", "moss", "cup", "oven", "eggs", "bear", "lava",
         "cliff", "tstone", "dynamite", "teleport", "crate", "sandwich", "gummy", "buoy", "fridge", "tank",
         "shell", "chest", "rock", "monkey", "creek", "cocoa", "bigegg", "pig", "woodbox", "icecream", "fish",
         "unicorn"]
# A set leaves some contents to the other set, so that it can bring one new content every three
# levels: between them the two sets show every content.
LEFT_OUT = {
    "ZumbrelLevels": {"oyster", "candy", "cake", "cactus", "pastry", "squid", "palm", "oven", "cliff", "creek",
                      "bigegg", "pig", "woodbox", "sandwich", "monkey"},
    "Levels": {"compass", "puzzle", "donut", "web", "mole", "jelly", "barrel", "water", "bear", "eggs", "tstone",
               "icecream", "fish", "shell", "rock"},
}
# Light levels: a plain goal on a board of a special shape.
PLAIN_GOALS = ["merge", "colours", "timer", "stars", "colours3"]


def contents_of(folder):
    """The contents of a set in the order it brings them; the second set swaps every two
    neighbours of the order, so that the sets do not bring the same content on the same level."""
    names = [name for name in ORDER if name not in LEFT_OUT[folder]]
    if folder == "Levels":
        for i in range(0, len(names) - 1, 2):
            names[i], names[i + 1] = names[i + 1], names[i]
    return names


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
        self.role = role  # "new", "again", "pair", "hard", "light" or "mix"
        self.plain = plain
        self.size = size


# The sizes a road board takes, (width, height).
SIZES = [(w, h) for h in (8, 9, 7, 10, 11) for w in (8, 9, 7, 10, 6)]
GENTLE = [rect, round_corners, cut_corners, side_bites, centre_hole, bottom_notch, diamond, twin_holes, pillars,
          cross]


def board_key(cells, walls, gravity, physic, deep):
    """What makes a board: its slots, walls, the way chips fall and its depth."""
    cells = sorted(cells)
    falls = tuple(tuple(gravity(x, y)) for (x, y) in cells) if gravity else ()
    return (tuple(cells), tuple(sorted(walls)), falls, physic or "", bool(deep))


def shape_key(shape):
    rows = shape["rows"]
    cells = [(x, len(rows) - 1 - r) for r, row in enumerate(rows) for x, ch in enumerate(row) if ch != " "]
    return board_key(cells, shape.get("walls", ()), shape.get("gravity"), shape.get("physic"), "window" in shape)


def level_key(level):
    return board_key([(x, y) for (x, y, _) in level.cells()], level.walls, level.gravity, level.physic, level.deep)


ROADS = {}


def taken_before(folder):
    """The boards no road level of `folder` may take: those of the first levels of both sets and of
    the roads of the sets before it."""
    from make_levels import CLASSIC, ZUMBREL
    taken = {level_key(level) for level in ZUMBREL + CLASSIC}
    for other in ("ZumbrelLevels", "Levels"):
        if other == folder:
            break
        taken |= {shape_key(e.shape(*e.size)) for e in road(other)}
    return taken


def road(folder):
    """The entries of a set's road, from its first level to the last: a chapter of three levels
    for every content (alone on a gentle board, alone again on a board of another shape, then
    beside a content the player knows), then mixes of two or three known contents with a harder
    level every fifth and a light one after it."""
    if folder in ROADS:
        return ROADS[folder]
    sizes = SIZES if folder == "ZumbrelLevels" else SIZES[::-1]
    used = taken_before(folder)
    entries = []
    number = FIRST[folder]
    shapes = iter(SHAPES * 40)
    gentle = iter(GENTLE * 60)
    plains = iter(PLAIN_GOALS * 40)
    known = []
    back = 0

    def next_known(avoid=()):
        nonlocal back
        for _ in range(len(known) * 2):
            name = known[back % len(known)]
            back += 1
            if name not in avoid:
                return name
        return None

    def board(source, names):
        # The next shape (that fits the contents) in a size no level of the set has had with it.
        for _ in range(200):
            shape = next(source)
            if any(n in NEEDS_FALL for n in names) and shape not in FALLING_DOWN:
                continue
            # Sizes near 8 x 8 first, taking turns among those as near.
            order = sorted(sizes, key=lambda sz: (abs(sz[0] - 8) + abs(sz[1] - 8.5) // 1,
                                                  (sizes.index(sz) + 3 * number) % len(sizes)))
            for size in order:
                key = shape_key(shape(*size))
                if key not in used:
                    used.add(key)
                    return shape, size
        raise SystemExit("no board left for level %d" % number)

    def add(source, contents, colors, role, plain=None):
        nonlocal number
        if number > LAST:
            return
        if any(n in FOUR_COLOURS for n, _ in contents):
            colors = max(colors, 4)
        shape, size = board(source, [n for n, _ in contents])
        entries.append(Entry(number, shape, contents, colors, role, plain, size))
        number += 1

    for name in contents_of(folder):
        colors = 3 if number < 70 else 4
        add(gentle, [(name, 1)], 4 if name in ("box", "candy") else 3, "new")
        add(shapes, [(name, 2)], colors, "again")
        old = next_known([name])
        add(shapes, [(name, 2), (old, 1)] if old else [(name, 3)], colors, "pair")
        known.append(name)
    while number <= LAST:
        a = next_known()
        b = next_known([a])
        if number % 5 == 0:
            c = next_known([a, b])
            add(shapes, [(a, 2), (b, 2), (c, 1)], 4, "hard")
        elif number % 5 == 1:
            add(shapes, [], 4, "light", plain=next(plains))
        else:
            add(shapes, [(a, 2), (b, 2)], 4, "mix")
    ROADS[folder] = entries
    return entries


def build(entry, folder, lighter=None, colours=None):
    """The level of one road entry, with the moves and stars kept for it (or a first guess).
    `lighter` takes that much off every content's amount, and from 3 on keeps only the first
    content (kept with the moves when tuned)."""
    tuned = TUNING.get(folder, {}).get(str(entry.number), {})
    lighter = tuned.get("lighter", 0) if lighter is None else lighter
    colours = tuned.get("colours", 0) if colours is None else colours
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
    elif colours and not any(kind == "ColorCollectionGoal" for kind, _ in plan.goals):
        # Colours to gather beside the contents: a level the contents alone let a lucky bomb win
        # in a few taps.
        plan.goals.append(colours_for(plan, colours))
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
    if not os.path.exists(TUNED):
        return {}
    # Another tuning run (of the other set) may be writing it; it replaces the file whole.
    for _ in range(50):
        try:
            with open(TUNED, encoding="utf-8") as f:
                return json.load(f)
        except ValueError:
            time.sleep(0.1)
    with open(TUNED, encoding="utf-8") as f:
        return json.load(f)


TUNING = load_tuning()


def write_level(folder, level):
    with open(os.path.join(ROOT, folder, "level_%d.xml" % level.number), "w", encoding="utf-8") as f:
        f.write(level.xml())


# ---- tuning by play ----

def target(entry):
    """The share of seeds the bot should win: every seed on a content's first level, the
    first levels of the road and the light ones; less along the road, least on the third level of
    a chapter and on every fifth level of the mixes."""
    if entry.role in ("new", "light") or entry.number <= 22:
        return 1.0
    along = (entry.number - FIRST_TUNED) / (LAST - FIRST_TUNED)
    share = {"again": 0.9 - 0.25 * along, "pair": 0.75 - 0.35 * along, "mix": 0.7 - 0.2 * along,
             "hard": 0.45 - 0.1 * along}[entry.role]
    return max(0.35, min(1.0, share))


BOT = "goal"  # the bot the kept limits were tuned with: it aims at the goals, as a player does


def set_bot(bot, star_seeds):
    global BOT, STAR_SEEDS
    BOT, STAR_SEEDS = bot, star_seeds


def play(sim, path, seed):
    out = subprocess.run([sim, "play", "--file", path, "--bot", BOT, "--seed", str(seed)],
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
            bombs = any(n in BOMBS_ONLY for n, _ in entry.contents)
            generous = GENEROUS + 60 * bombs
            capped = CAPPED + 15 * bombs
            want = target(entry)
            # A level that too few seeds win within the cap gets lighter contents; one that some
            # seed wins in fewer than MIN_TAPS taps gets more of them.
            def trial_of(lighter, colours=0):
                level = build(entry, folder, lighter, colours)
                level.moves = generous
                trial = play_seeds(sim, level, seeds, workdir, pool)
                return level, trial, [r["moves_used"] for r in trial if r.get("result") == "win"]

            def fair(needs):
                # Where every seed should win, nearly every one must within the cap.
                return sum(n <= capped for n in needs) >= (0.95 if want >= 1.0 else min(want, 0.6)) * len(seeds)

            for lighter in (0, 1, 2, 3):
                level, trial, needs = trial_of(lighter)
                if fair(needs) or not entry.contents:
                    break
            # A seed or two past MIN_TAPS: other seeds than these may be luckier.
            if lighter == 0 and entry.contents and needs and min(needs) <= MIN_TAPS:
                for heavier in (-1, -2, -3, -4):
                    more = trial_of(heavier)
                    if not fair(more[2]):
                        break
                    lighter, (level, trial, needs) = heavier, more
                    if min(needs) > MIN_TAPS:
                        break
            # Still won that fast: colours to gather as well.
            colours = 0
            if entry.contents and needs and min(needs) <= MIN_TAPS:
                for more_colours in (1, 2):
                    more = trial_of(lighter, more_colours)
                    if not fair(more[2]):
                        break
                    colours, (level, trial, needs) = more_colours, more
                    if min(needs) > MIN_TAPS:
                        break
            # The limit that lets the wanted share win, a margin over the slowest seed where
            # every seed should win (other seeds than these need some more), never past the cap.
            padded = needs + [10 ** 6] * (len(seeds) - len(needs))
            if want >= 1.0:
                moves = max(needs or [generous])
                moves += max(3, moves // 5)
            elif len(needs) >= len(seeds) * want:
                moves = quantile(padded, want)
            else:
                moves = max(needs or [generous])
            moves = max(8, min(moves, capped))
            won = sum(n <= moves for n in needs)
            level.moves = moves
            runs = play_seeds(sim, level, seeds[:STAR_SEEDS], workdir, pool)
            wins = [r for r in runs if r.get("result") == "win"]
            scores = sorted(r["score"] for r in wins) or [1000]
            # The first star sits well under the lowest winning score: every win earns a star.
            star1 = max(100, int(scores[0] * 0.4) // 100 * 100)
            star2 = max(star1 + 100, quantile(scores, 0.5) // 100 * 100)
            star3 = max(star2 + 100, quantile(scores, 0.85) // 100 * 100)
            table[str(entry.number)] = {"moves": moves, "stars": [star1, star2, star3]}
            TUNED_HERE.add((folder, str(entry.number)))
            if lighter:
                table[str(entry.number)]["lighter"] = lighter
            if colours:
                table[str(entry.number)]["colours"] = colours
            errors = [r.get("error", "") for r in trial + runs if r.get("result") == "error"]
            line = "%s/level_%d: %-5s %-24s want %3d%%  won %3d%%  moves %3d  fastest %s  (of %d seeds, %d won at %d)%s" % (
                folder, entry.number, entry.role, ",".join(n for n, _ in entry.contents) or entry.plain,
                want * 100, 100 * won / len(seeds), moves, min(needs) if needs else "-", len(seeds), len(needs),
                generous, "  ERROR " + errors[0][:200] if errors else "")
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
    # Written beside and moved over, so that a run reading it never sees half a file.
    with open(TUNED + ".new", "w", encoding="utf-8") as f:
        json.dump(ordered, f, indent=1, sort_keys=False)
        f.write("\n")
    os.replace(TUNED + ".new", TUNED)


CONTENTS_RECORD = os.path.join(ROOT, "..", "docs", "level_contents.json")


def drawn(entry, folder):
    """The contents a road entry's level holds as written (the lightest form keeps only the first)."""
    lighter = TUNING.get(folder, {}).get(str(entry.number), {}).get("lighter", 0)
    return [name for name, _ in (entry.contents[:1] if lighter > 2 else entry.contents)]


def templates_of(name, folder):
    """The template names a content puts on the board, and its goal when it is new."""
    plan = Plan(rect(8, 8), Rng(1))
    plan.colors, plan.role = 4, "new"
    CONTENTS[name](plan, 1)
    found = set()
    for put in plan.legend.values():
        found.update(n for n, _ in put.mods)
        found.update(part[0] for part in (put.block, put.chip) if part)
    found.update(big[2] for big in plan.bigs)
    found.discard("SimpleChip")
    return sorted(found), sorted({kind for kind, _ in plan.goals})


def goal_kinds(folder, number):
    with open(os.path.join(ROOT, folder, "level_%d.xml" % number), encoding="utf-8") as f:
        return re.findall(r'<goal type="([A-Za-z]+)"', f.read())


def write_record():
    """docs/level_contents.json: for every set, the level that first brings each content (alone),
    the levels that show it alone and those that combine it with others, and the first level of
    every goal kind. Level scripts that teach a content follow it."""
    record = {"about": "Written by tools/make_levels_road.py: where each level set first brings each content "
                       "and goal kind. 'first' is the content's first level, where it stands alone."}
    for folder in ("ZumbrelLevels", "Levels"):
        contents = {}
        for entry in road(folder):
            names = drawn(entry, folder)
            for name in names:
                item = contents.setdefault(name, {"first": entry.number, "alone": [], "combined": []})
                item["alone" if len(names) == 1 else "combined"].append(entry.number)
        for name, item in contents.items():
            item["templates"], item["goals"] = templates_of(name, folder)
        goals = {}
        for number in range(1, LAST + 1):
            for kind in goal_kinds(folder, number):
                goals.setdefault(kind, number)
        record[folder] = {"contents": dict(sorted(contents.items(), key=lambda kv: kv[1]["first"])),
                          "goals": dict(sorted(goals.items(), key=lambda kv: kv[1]))}
    with open(CONTENTS_RECORD, "w", encoding="utf-8") as f:
        json.dump(record, f, indent=1)
        f.write("\n")


def board_of(folder, number):
    """What makes a level's board: its size, depth, slots, walls, gravity and physics."""
    with open(os.path.join(ROOT, folder, "level_%d.xml" % number), encoding="utf-8") as f:
        text = f.read()
    head = re.search(r'deep="(\d)".*?size="([^"]+)"', text).groups()
    physic = re.findall(r'physic="([^"]+)"', text)
    slots = tuple(re.findall(r'<slot position="([^"]+)"', text))
    extens = re.findall(r'<exten type="(Wall|AntiGravitation)">(.*?)</exten>', text, re.S)
    return (head, tuple(physic), slots, tuple(extens))


def check_boards():
    """Fails when two levels (of one set or of both) stand on the same board."""
    seen = {}
    clashes = []
    for folder in ("ZumbrelLevels", "Levels"):
        for number in range(1, LAST + 1):
            key = board_of(folder, number)
            if key in seen:
                clashes.append("%s/level_%d has the board of %s" % (folder, number, seen[key]))
            seen.setdefault(key, "%s/level_%d" % (folder, number))
    for line in clashes:
        print(line, file=sys.stderr)
    return not clashes


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tune", action="store_true", help="play the levels and keep new move limits")
    parser.add_argument("--seeds", type=int, default=len(TUNING_SEEDS), help="how many of the tuning seeds to play")
    parser.add_argument("--sim", default=os.path.join(ROOT, "..", "build", "release", "app", "morvi-sim"))
    parser.add_argument("--set", choices=sorted(FOLDERS), help="only this level set")
    parser.add_argument("--from", dest="low", type=int, default=0)
    parser.add_argument("--to", dest="high", type=int, default=LAST)
    parser.add_argument("--levels", help="only these levels, as 55,60,71")
    parser.add_argument("--jobs", type=int, default=4, help="plays at a time (each a process of its own)")
    parser.add_argument("--bot", default=BOT, choices=("goal", "greedy"), help="the bot to tune with")
    parser.add_argument("--star-seeds", type=int, default=STAR_SEEDS, help="seeds played on the limit for the stars")
    args = parser.parse_args()
    set_bot(args.bot, args.star_seeds)
    folders = [FOLDERS[args.set]] if args.set else ["ZumbrelLevels", "Levels"]
    for folder in folders:
        only = {int(n) for n in args.levels.split(",")} if args.levels else None
        entries = [e for e in road(folder) if args.low <= e.number <= args.high and (not only or e.number in only)]
        if args.tune:
            with ThreadPoolExecutor(max_workers=args.jobs) as pool:
                tune(folder, entries, args.sim, list(TUNING_SEEDS)[:args.seeds], pool, [])
        else:
            for entry in entries:
                write_level(folder, build(entry, folder))
            print("%s: levels %d-%d" % (folder, entries[0].number, entries[-1].number))
    if not args.set and not only_some(args):
        write_record()
    if not args.tune:
        # The tutorial scripts go by what each level brings, over the whole set as it now stands.
        import make_levels_scripts
        make_levels_scripts.main()
    return 0 if check_boards() else 1


def only_some(args):
    return args.levels or args.low > 0 or args.high < LAST


if __name__ == "__main__":
    sys.exit(main())
