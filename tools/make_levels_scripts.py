#!/usr/bin/env python3
"""Adds the tutorial scripts to the level designs of both level sets, after the designs have been
written by tools/make_levels.py, tools/make_levels_more.py and tools/make_levels_road.py.

The scripts go by what a level brings, not by its number, so a new level order carries them:
  - the first level of a set teaches the tap on a group (three plain chips of one colour are set
    at the top of its board for it), and that every tap spends a move;
  - the second teaches the bombs (a bomb is put on the board and the player sets it off);
  - the third teaches the mixes (two bombs side by side);
  - the level where the first in-level booster opens (the unlock table) has the player press its
    button (one is given when the player owns none) and use it;
  - the first level with a goal other than stars explains the goal panel;
  - the first level of every board content and of every goal kind that has no content of its own
    explains it in one or two short steps: the text, the content's cells lit, until the next move.
The script is the level parameter "actions" of a Dialogue extension; a script already in a design
is replaced, so the tool may run again.

Run from the repository root:  tools/make_levels_scripts.py
"""
import json
import os
import re
import sys
from xml.sax.saxutils import escape

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "languages"))
from tutorial_texts import CONTENT_TEXTS, GOAL_TEXTS  # noqa: E402

# Contents every level has, which need no word.
PLAIN = {"SimpleChip", "Generator", "GeneratorExtended"}
# Contents that come with another one and are explained with it.
WITH = {"Ingredient": "IngredientHolder", "CharacterHeo": "DestinationFlag", "CharacterGau": "DestinationFlag",
        "Tree": "VachDa"}
MAX_STEPS = 2
LIT = 6  # cells lit for a content at most


def number_of(path):
    return int(re.search(r"level_(\d+)\.xml$", path).group(1))


def cells(text):
    """(x, y, [content names]) of every slot, in file order."""
    out = []
    for m in re.finditer(r'<slot position="\((-?\d+), (-?\d+)\)">(.*?)</slot>', text):
        out.append((int(m.group(1)), int(m.group(2)), re.findall(r'<c name="([^"]+)"', m.group(3))))
    for m in re.finditer(r'<bigObject position="\((-?\d+), (-?\d+)\)">(.*?)</bigObject>', text):
        out.append((int(m.group(1)), int(m.group(2)), re.findall(r'<c name="([^"]+)"', m.group(3))))
    return out


def goals(text):
    return re.findall(r'<goal type="([^"]+)"', text)


def slots_text(points):
    return ";".join("(%d, %d)" % p for p in points)


def plain_cells(text):
    return [(x, y) for (x, y, names) in cells(text) if names and set(names) <= PLAIN and "SimpleChip" in names]


def tap_row(text):
    """Three plain cells side by side in the highest row that has them, nearest the middle (the
    speech bubble stands over the bottom of the board)."""
    plain = set(plain_cells(text))
    xs = [x for (x, _) in plain]
    middle = (min(xs) + max(xs)) / 2 if xs else 0
    for y in sorted({y for (_, y) in plain}, reverse=True):
        rows = [x for x in sorted({x for (x, yy) in plain if yy == y}) if (x + 1, y) in plain and (x + 2, y) in plain]
        if rows:
            x = min(rows, key=lambda x: abs(x + 1 - middle))
            return [(x, y), (x + 1, y), (x + 2, y)]
    return []


def centre_cell(text, pair=False):
    plain = set(plain_cells(text))
    if not plain:
        return []
    xs = [x for (x, _) in plain]
    ys = [y for (_, y) in plain]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    fits = [p for p in plain if not pair or (p[0] + 1, p[1]) in plain]
    best = min(fits, key=lambda p: (abs(p[0] - cx) + abs(p[1] - cy), p)) if fits else None
    if not best:
        return []
    return [best, (best[0] + 1, best[1])] if pair else [best]


def set_colour(text, points, colour):
    """The plain chips at the points get a design colour."""
    for (x, y) in points:
        pattern = r'(<slot position="\(%d, %d\)">.*?<c name="SimpleChip" type="0"><p name="color" value="0" color=")(\d+)(")' % (x, y)
        text = re.sub(pattern, lambda m: m.group(1) + str(colour) + m.group(3), text, count=1)
    return text


def script(steps, tutorial_id):
    body = "".join(steps)
    return '<script><ActionSettings tutorialID="%s" keyPath="tutorial/%s" />%s</script>' % (tutorial_id, tutorial_id, body)


def say_and_light(key, points):
    lit = points[:LIT]
    out = '<ActionSay text="%s" />' % key
    if lit:
        out += '<ActionHighlightSlots slots="%s" />' % slots_text(lit)
    return out + '<ActionWaitNextMove skip="1" />'


def first_level_script(text):
    row = tap_row(text)
    if not row:
        return text, None
    text = set_colour(text, row, 0)
    s = slots_text(row)
    steps = ['<ActionLimitInteraction slots="%s" />' % s, '<ActionSay text="Tutorial/Tap_Group" />',
             '<ActionWaitClickSlots slots="%s" focusType="SimpleChip" />' % s,
             '<ActionLimitInteraction disable="1" />', '<ActionSay text="Tutorial/Moves" />',
             '<ActionWaitNextMove skip="1" />']
    return text, script(steps, "tap")


def bomb_script(text):
    at = centre_cell(text)
    if not at:
        return None
    s = slots_text(at)
    steps = ['<ActionLimitInteraction slots="%s" />' % s, '<ActionAddBomb template="GrayBomb" slots="%s" />' % s,
             '<ActionSay text="Tutorial/Bombs" />', '<ActionWaitClickSlots slots="%s" focusType="GrayBomb" />' % s,
             '<ActionLimitInteraction disable="1" />']
    return script(steps, "bomb")


def mix_script(text):
    at = centre_cell(text, pair=True)
    if not at:
        return None
    s = slots_text(at)
    steps = ['<ActionLimitInteraction slots="%s" />' % s,
             '<ActionAddBomb template="GrayBomb" slots="%s" />' % slots_text(at[:1]),
             '<ActionAddBomb template="CrossGrayBomb" slots="%s" />' % slots_text(at[1:]),
             '<ActionSay text="Tutorial/Mix" />', '<ActionWaitClickSlots slots="%s" focusType="GrayBomb" />' % s,
             '<ActionLimitInteraction disable="1" />']
    return script(steps, "mix")


# The in-level boosters by item id (kit/values/ItemID.h).
BOOSTER_IDS = {"BreakNChips": 5, "BreakCrossLineBooster": 6, "BreakSquareBooster": 7, "RandomPaintBooster": 8}


def first_booster():
    """(level, item id) of the in-level booster that opens first."""
    with open(os.path.join(ROOT, "UnlockFeatures", "UnlockFeatures.json")) as f:
        table = json.load(f)
    name = min((b for b in BOOSTER_IDS if b in table), key=lambda b: (int(table[b]), BOOSTER_IDS[b]))
    return int(table[name]), BOOSTER_IDS[name]


def booster_steps(booster_id):
    """The booster bar: the player presses the booster's button (one is given when none is owned)
    and uses it."""
    return ('<ActionSay text="Tutorial/Booster_Bar" /><ActionWaitClickBooster boosterID="%d" />'
            '<ActionWaitFinishBooster />' % booster_id)


def strip_script(text):
    return re.sub(r'\s*<exten type="Dialogue">.*?</exten>', "", text, flags=re.S)


def put_script(text, actions):
    exten = ('    <exten type="Dialogue"><level name="actions" value="0" color="100">%s</level></exten>\n'
             % escape(actions))
    if "<extensions />" in text:
        return text.replace("<extensions />", "<extensions>\n%s  </extensions>" % exten, 1)
    return text.replace("  </extensions>", exten + "  </extensions>", 1)


def add_scripts(folder):
    path = os.path.join(ROOT, folder)
    files = sorted((os.path.join(path, f) for f in os.listdir(path) if re.match(r"level_\d+\.xml$", f)), key=number_of)
    seen_contents, seen_goals = set(PLAIN), {"StarsGoal"}
    goal_panel_told = False
    booster_at, booster_id = first_booster()
    written = 0
    for index, file in enumerate(files):
        with open(file, encoding="utf-8") as f:
            text = strip_script(f.read())
        level = number_of(file)
        steps, actions, tutorial_id = [], None, None
        if index == 0:
            text, actions = first_level_script(text)
        elif index == 1:
            actions = bomb_script(text)
        elif index == 2:
            actions = mix_script(text)
        if level == booster_at:
            steps.append(booster_steps(booster_id))
            tutorial_id = tutorial_id or "booster_bar"
        level_goals = goals(text)
        if not goal_panel_told and any(g not in seen_goals for g in level_goals):
            goal_panel_told = True
            steps.append('<ActionSay text="Tutorial/Goal_Panel" /><ActionWaitNextMove skip="1" />')
            tutorial_id = tutorial_id or "goal_panel"
        # The level's new contents, in the order the board first shows them, and its new goal kinds.
        new = []
        for (x, y, names) in cells(text):
            for name in names:
                name = WITH.get(name, name)
                if name not in seen_contents and name not in [n for n, _ in new]:
                    new.append((name, []))
                for n, points in new:
                    if n == name and (x, y) not in points:
                        points.append((x, y))
        for name, points in new:
            seen_contents.add(name)
            if name in CONTENT_TEXTS and len(steps) < MAX_STEPS:
                steps.append(say_and_light("Tutorial/Content_" + name, points))
                tutorial_id = tutorial_id or "content_" + name
        for g in level_goals:
            if g not in seen_goals:
                seen_goals.add(g)
                if g in GOAL_TEXTS and len(steps) < MAX_STEPS:
                    steps.append(say_and_light("Tutorial/Goal_" + g, []))
                    tutorial_id = tutorial_id or "goal_" + g
        if actions is None and steps:
            actions = script(steps, tutorial_id)
        elif actions is not None and steps:
            actions = actions.replace("</script>", "".join(steps) + "</script>")
        if actions:
            text = put_script(text, actions)
            written += 1
        with open(file, "w", encoding="utf-8") as f:
            f.write(text)
    print("%s: %d levels with a tutorial script" % (folder, written))


def main():
    add_scripts("ZumbrelLevels")
    add_scripts("Levels")
    return 0


if __name__ == "__main__":
    sys.exit(main())
