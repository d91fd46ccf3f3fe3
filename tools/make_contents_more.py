#!/usr/bin/env python3
"""Writes the art and templates of the kit's contents (lock block, pearl, sandwich, life buoy,
gummy bear, undead blocker), the painted fences, the big blocks with their items, the floating
unicorn, the shell and the treasure chest, with their goals. The shared helpers and the common
clips are those of tools/make_contents.py.

Run from the repository root:  tools/make_contents_more.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_contents import (COMMON, ROOT, animator, burst, collection_goal, effect, emblem, look, renderer,  # noqa: E402
                           sounds, sprite, template, write)


def goal_template(name, kind, counter, icon, extra=None):
    template(counter, {"base": "Templates/Board/TargetCounter", "name": counter, "children": [
        {"name": "Target", "components": [{"type": "Image", "sprite": icon, "raycastTarget": False}]}]})
    comp = {"type": kind, "counter": "@" + counter, "collectionEffect": "@CollectionEffect"}
    comp.update(extra or {})
    return comp


# ---- the kit's contents ----

DIGITS = 5
PIPS = {1: [(64, 64)], 2: [(40, 40), (88, 88)], 3: [(36, 36), (64, 64), (92, 92)],
        4: [(40, 40), (88, 40), (40, 88), (88, 88)], 5: [(38, 38), (90, 38), (64, 64), (38, 90), (90, 90)]}


def kit_art():
    sprite("content_lockblock",
           '<rect x="8" y="8" width="112" height="112" rx="14" fill="#d8dde4" fill-opacity="0.35" stroke="#4a5361" '
           'stroke-width="8"/><path d="M8 40 H24 M104 40 H120 M8 88 H24 M104 88 H120" stroke="#4a5361" '
           'stroke-width="8"/>')
    sprite("content_padlock",
           '<path d="M44 56 V40 a20 20 0 0 1 40 0 V56" fill="none" stroke="#6b5420" stroke-width="9"/>'
           '<rect x="32" y="54" width="64" height="52" rx="8" fill="#f2c230" stroke="#6b5420" stroke-width="5"/>')
    for n in range(1, DIGITS + 1):
        # The count as dice pips (the pictures are drawn without fonts).
        pips = PIPS[n]
        sprite("content_digit_%d" % n,
               '<circle cx="64" cy="64" r="52" fill="#ffffff" stroke="#4a5361" stroke-width="8"/>' +
               "".join('<circle cx="%d" cy="%d" r="12" fill="#2b2f36"/>' % p for p in pips))
    sprite("content_pearl",
           '<circle cx="64" cy="64" r="46" fill="#f6f1ff" stroke="#a99cc4" stroke-width="5"/>'
           '<circle cx="50" cy="48" r="14" fill="#ffffff"/>'
           '<path d="M28 80 q36 28 72 0" stroke="#ffc9f0" stroke-width="6" fill="none" stroke-opacity="0.8"/>'
           '<path d="M30 56 q34 -24 68 0" stroke="#bfe8ff" stroke-width="5" fill="none" stroke-opacity="0.8"/>')
    bread, crust, ham, lettuce = "#f4d79a", "#9a6a24", "#f58f9b", "#6cc24a"
    for layer in range(0, 4):
        fill = ['<rect x="18" y="%d" width="92" height="12" rx="5" fill="%s" stroke="#555" stroke-width="2"/>'
                % (46 + 14 * i, (lettuce, ham, "#ffd34d")[i]) for i in range(layer)]
        top = ('<path d="M14 44 Q14 22 64 22 Q114 22 114 44 Z" fill="%s" stroke="%s" stroke-width="5"/>'
               % (bread, crust)) if layer else ''
        sprite("content_sandwich_%d" % layer,
               '<rect x="14" y="94" width="100" height="18" rx="6" fill="%s" stroke="%s" stroke-width="5"/>%s%s'
               % (bread, crust, "".join(fill), top))
    sprite("content_lifebuoy",
           '<circle cx="64" cy="64" r="50" fill="#ffffff" stroke="#7a1f1f" stroke-width="5"/>'
           '<path d="M64 14 A50 50 0 0 1 114 64 L90 64 A26 26 0 0 0 64 38 Z M64 114 A50 50 0 0 1 14 64 L38 64 A26 26 0 '
           '0 0 64 90 Z" fill="#e8392e"/><circle cx="64" cy="64" r="26" fill="#dfeaf5" stroke="#7a1f1f" '
           'stroke-width="4"/>')
    sprite("content_gummybear",
           '<circle cx="34" cy="30" r="16" fill="#ff5d8f" stroke="#a3244f" stroke-width="4"/>'
           '<circle cx="94" cy="30" r="16" fill="#ff5d8f" stroke="#a3244f" stroke-width="4"/>'
           '<ellipse cx="64" cy="78" rx="44" ry="40" fill="#ff5d8f" stroke="#a3244f" stroke-width="5"/>'
           '<circle cx="64" cy="46" r="30" fill="#ff7aa4" stroke="#a3244f" stroke-width="5"/>'
           '<circle cx="54" cy="42" r="5" fill="#5a1730"/><circle cx="74" cy="42" r="5" fill="#5a1730"/>'
           '<ellipse cx="64" cy="56" rx="8" ry="5" fill="#5a1730"/>'
           '<ellipse cx="48" cy="70" rx="10" ry="7" fill="#ffffff" fill-opacity="0.35"/>')
    sprite("content_undead",
           '<rect x="6" y="6" width="116" height="116" rx="10" fill="#3a3346" stroke="#1c1824" stroke-width="5"/>'
           '<path d="M34 60 q10 -16 20 0 M74 60 q10 -16 20 0" stroke="#9be37a" stroke-width="6" fill="none"/>'
           '<path d="M40 90 h48 M48 84 v12 M64 84 v12 M80 84 v12" stroke="#9be37a" stroke-width="5"/>')
    sprite("content_flood",
           '<rect x="0" y="40" width="128" height="88" fill="#4aa8ff" fill-opacity="0.35"/>'
           '<path d="M0 44 q16 -10 32 0 t32 0 t32 0 t32 0" stroke="#bfe3ff" stroke-width="6" fill="none"/>')


def kit_templates():
    digits = [look("D%d" % n, "content_digit_%d" % n, 8, 0.3, active=(n == 1)) for n in range(1, DIGITS + 1)]
    template("LockBlock", {"name": "LockBlock", "components": animator(COMMON) + [
        sounds([("LayerDown", "LockClick"), ("StackChanged", "LockTick"), ("Destroying", "LockOpen")]),
        {"type": "LockBlock", "destroyingEffect": "LockBlockBurst", "counter": "Look/Counter",
         "digits": ["Look/Counter/D%d" % n for n in range(1, DIGITS + 1)]}],
        "children": [{"name": "Look", "components": [renderer("content_lockblock", 6, 0.74)], "children": [
            dict(look("Padlock", "content_padlock", 7, 0.34), position=[0, 0.18, 0]),
            dict(emblem(0.16, 8), position=[0, 0.14, 0]),
            {"name": "Counter", "position": [0.22, -0.22, 0], "children": digits}]}]})
    effect("LockBlockBurst", [0.95, 0.8, 0.3, 1])
    template("Pearl", {"name": "Pearl", "components": animator(COMMON) + [
        sounds([("Destroying", "PearlChime")]),
        {"type": "Pearl", "destroyingEffect": "PearlBurst"}],
        "children": [{"name": "Look", "components": [renderer("content_pearl", 2, 0.6)]}]})
    effect("PearlBurst", [0.97, 0.95, 1, 1])
    layers = 3
    template("Sandwich", {"name": "Sandwich", "components": animator(COMMON) + [
        sounds([("LayerDown", "Tazlet_BreakStump"), ("Destroying", "ObstacleBreak")]),
        {"type": "Sandwich", "destroyingEffect": "SandwichBurst",
         "layerObjects": ["Look/Layer%d" % i for i in range(layers + 1)]}],
        "children": [{"name": "Look", "children": [look("Layer%d" % i, "content_sandwich_%d" % i, 4,
                                                        active=(i == layers)) for i in range(layers + 1)]}]})
    effect("SandwichBurst", [0.96, 0.84, 0.6, 1])
    template("LifeBuoyChip", {"name": "LifeBuoyChip", "components": animator(COMMON) + [
        sounds([("Destroying", "ChipCrush")]),
        {"type": "LifeBuoyChip", "destroyingEffect": "LifeBuoyBurst"}],
        "children": [{"name": "Look", "components": [renderer("content_lifebuoy", 1, 0.62)],
                      "children": [emblem(0.26, 3)]}]})
    effect("LifeBuoyBurst", [1, 0.4, 0.35, 1])
    template("GummyBear", {"name": "GummyBear", "components": animator(COMMON) + [
        sounds([("Destroying", "Tazlet_BreakBubble")]),
        {"type": "GummyBear", "size": [2, 2], "destroyingEffect": "GummyBearBurst", "cleanSortingLayer": "Effects",
         "cleanSortingOrder": 30}],
        "children": [{"name": "Look", "position": [0.35, 0.35, 0]},
                     # Over the chips it lies on, a little see-through so that they still show,
                     # and under the covers that keep it.
                     {"name": "Icon", "position": [0.35, 0.35, 0],
                      "components": [renderer("content_gummybear", 10, 1.25, color=[1, 1, 1, 0.8])]}]})
    effect("GummyBearBurst", [1, 0.45, 0.6, 1])
    template("UndeadOutline", {"name": "UndeadOutline", "components": [
        dict(undead_outline(), material="undead_atlas", sorting={"layerID": 2, "order": 2})]})
    template("UndeadBlocker", {"name": "UndeadBlocker", "components": animator(COMMON) + [
        sounds([("Destroying", "ObstacleBreak")]),
        {"type": "UndeadBlocker", "slotRenderer": "@UndeadOutline"}],
        "children": [{"name": "Look", "components": [renderer("content_undead", 4, 0.7)]}]})
    # Goals: the gummy bears to free, and the flood raised by life buoys.
    template("GummyBearGoal", {"name": "GummyBearGoal", "components": [
        goal_template("GummyBearGoal", "GummyBearGoal", "TargetCounterGummyBear", "content_gummybear",
                      {"target": "@GummyBear", "toDestroyAllTargets": True})]})
    template("FloodGoal", {"name": "FloodGoal", "components": [
        goal_template("FloodGoal", "FloodGoal", "TargetCounterLifeBuoy", "content_lifebuoy",
                      {"sodaChip": "@LifeBuoyChip", "sodaLevel": "Surface"})],
        "children": [{"name": "Surface", "components": [renderer("content_flood", 0, 14, layer="Board")]}]})


def undead_outline():
    with open(os.path.join(ROOT, "Sprites", "highlight_atlas.svg"), encoding="utf-8") as f:
        atlas = f.read()
    atlas = atlas.replace('fill="#fff6c8" fill-opacity="0.28"', 'fill="#4b3f5e" fill-opacity="0.9"')
    atlas = atlas.replace("#ffd34d", "#9be37a")
    write(os.path.join(ROOT, "Sprites", "undead_atlas.svg"), atlas)
    with open(os.path.join(ROOT, "Templates", "Board", "SlotHighlight.json"), encoding="utf-8") as f:
        highlight = json.load(f)
    return next(c for c in highlight["components"] if c["type"] == "SlotRenderer")


# ---- painted fences ----

PAINT = ["#e8392e", "#3fae4a", "#3b7be8", "#f2c230", "#9b4fd6", "#f28a1e"]


def mark(color, cx, cy, r):
    """The shape of the chip of `color` (circle, rounded square, diamond, triangle, hexagon, star)
    in white with a dark outline, centred on (cx, cy) and `r` across from the centre: what a
    colour-keyed content shows besides its colour, as the chips do."""
    style = 'fill="#ffffff" stroke="#222222" stroke-width="%.1f" stroke-linejoin="round"' % max(2.0, r / 5)

    def points(pts):
        return '<polygon points="%s" %s/>' % (" ".join("%.1f,%.1f" % (cx + x * r, cy + y * r) for x, y in pts), style)
    if color == 0:
        return '<circle cx="%.1f" cy="%.1f" r="%.1f" %s/>' % (cx, cy, r * 0.9, style)
    if color == 1:
        return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" %s/>' % (
            cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6, r * 0.4, style)
    if color == 2:
        return points([(0, -1), (1, 0), (0, 1), (-1, 0)])
    if color == 3:
        return points([(0, -1), (0.95, 0.75), (-0.95, 0.75)])
    if color == 4:
        return points([(math.cos(math.pi / 6 + k * math.pi / 3) * 0.95, math.sin(math.pi / 6 + k * math.pi / 3) * 0.95)
                       for k in range(6)])
    return points([((1.0 if k % 2 == 0 else 0.45) * math.sin(k * math.pi / 5),
                    -(1.0 if k % 2 == 0 else 0.45) * math.cos(k * math.pi / 5)) for k in range(10)])


def fence_art():
    post = '<rect x="%d" y="18" width="18" height="96" rx="4" fill="#c98b4a" stroke="#5e3a14" stroke-width="4"/>'
    rail = '<rect x="%d" y="%d" width="%d" height="12" fill="#c98b4a" stroke="#5e3a14" stroke-width="4"/>'
    # The looks: alone or between two fences (posts on both sides), and the two row ends.
    sprite("content_fence_top", post % 14 + post % 96 + rail % (14, 44, 100) + rail % (14, 84, 100))
    sprite("content_fence_left", post % 14 + rail % (14, 44, 114) + rail % (14, 84, 114))
    sprite("content_fence_right", post % 96 + rail % (0, 44, 114) + rail % (0, 84, 114))
    planks = '<path d="M40 30 l8 -10 l8 10 v80 h-16 Z M72 30 l8 -10 l8 10 v80 h-16 Z" fill="%s" stroke="#3a2a1a" ' \
             'stroke-width="4" stroke-linejoin="round"/>'
    sprite("content_fence_bare", planks % "#e9d2a8")
    for c, color in enumerate(PAINT):
        sprite("content_fence_paint_%d" % c, planks % color + mark(c, 48, 74, 9) + mark(c, 80, 74, 9))
    sprite("content_none", "")
    sprite("content_paint", '<path d="M64 14 Q96 56 96 78 A32 32 0 0 1 32 78 Q32 56 64 14 Z" fill="#ffffff" '
                            'stroke="#555555" stroke-width="5"/>')


def fence_templates():
    paint = [{"color": c, "sprite": "content_fence_paint_%d" % c} for c in range(6)]
    paint.append({"color": 100, "sprite": "content_fence_bare"})
    template("HangRao", {"name": "HangRao", "components": animator(COMMON) + [
        sounds([("WeedCrush", "WeedCrush"), ("Destroying", "WoodKnock")]),
        {"type": "HangRao", "itemID": "HangRao", "destroyingEffect": "HangRaoBurst", "PaintEffect": "PaintStrike",
         "top": "Look/Top", "left": "Look/Left", "right": "Look/Right", "paintTimeout": 3}],
        "children": [{"name": "Look", "children": [
            look("Top", "content_fence_top", 4, 0.74), look("Left", "content_fence_left", 4, 0.74, active=False),
            look("Right", "content_fence_right", 4, 0.74, active=False),
            {"name": "Planks", "components": [
                renderer("content_fence_bare", 5, 0.74),
                {"type": "SetSpriteColor", "target": "Sprite", "action": "ChangeSprite", "sprites": paint}]},
            dict(emblem(0.2, 6, unknown="content_none"), position=[0, -0.24, 0])]}]})
    effect("HangRaoBurst", [0.79, 0.55, 0.29, 1])
    write(os.path.join(ROOT, "Templates", "Effects", "PaintStrike.json"), json.dumps(
        {"name": "PaintStrike", "components": [
            {"type": "NodeEffect", "isLinear": False, "offsetDistace": [0.5, 1.5], "offsetAngle": [0, 360]}],
         "children": [{"name": "Blob", "components": [
             renderer("content_paint", 30, 0.34),
             {"type": "SetSpriteColor", "target": "Sprite", "action": "ChangeColor"}]}]}, indent=2) + "\n")
    collection_goal("HangRao", "content_fence_top")


# ---- big blocks ----

BLOCKS = os.path.join(ROOT, "Templates", "Blocks")
CENTRE = [0.35, 0.35, 0]  # the middle of a two-by-two block, from its root cell


def block_template(name, data):
    """The wooden box is a board template too (the board's own tests build it); the others are
    contents like the rest."""
    folder = BLOCKS if name == "BigBlockNHits" else os.path.join(ROOT, "Templates", "Contents")
    write(os.path.join(folder, name + ".json"), json.dumps(data, indent=2) + "\n")


def big_art():
    sprite("content_fridge_body",
           '<rect x="6" y="4" width="116" height="120" rx="14" fill="#e6f4ff" stroke="#4a6a8a" stroke-width="6"/>'
           '<rect x="16" y="14" width="96" height="100" rx="8" fill="#cfe9ff" stroke="#4a6a8a" stroke-width="3"/>')
    sprite("content_fridge_door",
           '<rect x="8" y="6" width="112" height="116" rx="12" fill="#bfe0f7" stroke="#4a6a8a" stroke-width="6"/>'
           '<rect x="96" y="44" width="10" height="40" rx="4" fill="#4a6a8a"/>'
           '<path d="M22 30 L40 18 M22 50 L56 24" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')
    sprite("content_fridge_open",
           '<path d="M6 8 L30 20 V108 L6 120 Z" fill="#bfe0f7" stroke="#4a6a8a" stroke-width="5"/>')
    for c, color in enumerate(PAINT):
        sprite("content_icecream_%d" % c,
               '<path d="M40 60 L64 118 L88 60 Z" fill="#e3a04a" stroke="#8a5212" stroke-width="5" '
               'stroke-linejoin="round"/><circle cx="64" cy="48" r="30" fill="%s" stroke="#333" stroke-width="5"/>'
               % color + mark(c, 64, 48, 15))
        sprite("content_fish_%d" % c,
               '<path d="M20 64 Q56 24 96 64 Q56 104 20 64 Z" fill="%s" stroke="#333" stroke-width="5"/>'
               '<path d="M92 64 L118 40 V88 Z" fill="%s" stroke="#333" stroke-width="5" stroke-linejoin="round"/>'
               '<circle cx="42" cy="58" r="6" fill="#222"/>' % (color, color) + mark(c, 64, 64, 13))
    sprite("content_tank",
           '<rect x="6" y="10" width="116" height="112" rx="12" fill="#8fd3ff" fill-opacity="0.55" stroke="#2e6f99" '
           'stroke-width="6"/><path d="M14 30 q12 -8 24 0 t24 0 t24 0 t24 0" stroke="#ffffff" stroke-width="4" '
           'fill="none"/><path d="M30 112 q8 -24 0 -40 M96 112 q-8 -28 4 -44" stroke="#3fae4a" stroke-width="6" '
           'fill="none"/>')
    sprite("content_woodbox",
           '<rect x="6" y="6" width="116" height="116" rx="6" fill="#8a5a2b" stroke="#4a2c10" stroke-width="6"/>')
    sprite("content_board",
           '<rect x="4" y="44" width="120" height="40" rx="6" fill="#c98b4a" stroke="#5e3a14" stroke-width="5"/>'
           '<circle cx="18" cy="64" r="5" fill="#5e3a14"/><circle cx="110" cy="64" r="5" fill="#5e3a14"/>')


def color_item(name, kind, art, position, size=0.42, order=6):
    return {"name": name, "position": position, "components": [
        renderer(art + "_0", order, size),
        {"type": "SetSpriteColor", "target": "Sprite", "action": "ChangeSprite",
         "sprites": [{"color": c, "sprite": "%s_%d" % (art, c)} for c in range(6)]},
        {"type": kind, "itemID": kind, "destroyingEffect": kind + "Burst"}]}


def big_templates():
    clip_names = COMMON + [("Hit", "Content_layerdown")]
    spots = [[-0.22, 0.2, 0], [0.22, 0.2, 0], [-0.22, -0.24, 0], [0.22, -0.24, 0]]
    block_template("BigBlockNColor", {"name": "BigBlockNColor", "components": animator(clip_names) + [
        sounds([("Hit", "BigThump"), ("Destroying", "ObstacleBreak")]),
        {"type": "BigBlockNColor", "itemID": "BigBlockFridge", "destroyingEffect": "BigBlockBurst",
         "items": ["Look/Items/Ice%d" % i for i in range(4)], "open": "Look/Open", "close": "Look/Door"}],
        "children": [{"name": "Look", "position": CENTRE, "components": [renderer("content_fridge_body", 4, 1.34)],
                      "children": [
                          {"name": "Items", "children": [color_item("Ice%d" % i, "BigBlockIceCreamItem",
                                                                    "content_icecream", spots[i])
                                                         for i in range(4)]},
                          look("Door", "content_fridge_door", 8, 1.3),
                          dict(look("Open", "content_fridge_open", 8, 1.3, active=False))]}]})
    fish_spots = [[-0.3, 0.28, 0], [0.28, 0.3, 0], [0, 0, 0], [-0.28, -0.3, 0], [0.3, -0.28, 0]]
    block_template("BigBlockBeCa", {"name": "BigBlockBeCa", "components": animator(clip_names) + [
        sounds([("Hit", "Tazlet_BreakBubble"), ("Destroying", "GlassBreak")]),
        {"type": "BigBlockBeCa", "itemID": "BigBlockBeCa", "destroyingEffect": "BigBlockBurst",
         "items": ["Look/Fish%d" % i for i in range(5)]}],
        "children": [{"name": "Look", "position": CENTRE, "components": [renderer("content_tank", 4, 1.34)],
                      "children": [color_item("Fish%d" % i, "BigBlockFishItem", "content_fish", fish_spots[i], 0.4)
                                   for i in range(5)]}]})
    boards = [{"name": "Board%d" % i, "position": [0, -0.52 + 0.13 * i, 0], "components": [
        renderer("content_board", 5 + i, 1.2),
        {"type": "BigBlockWoodBoxItem", "itemID": "BigBlockWoodBoxItem", "destroyingEffect": "BigBlockWoodBoxItemBurst"}]}
        for i in range(9)]
    block_template("BigBlockNHits", {"name": "BigBlockNHits", "components": animator(clip_names) + [
        sounds([("Hit", "WoodKnock"), ("Destroying", "ObstacleBreak")]),
        {"type": "BigBlockNHits", "itemID": "BigBlockWoodBox", "destroyingEffect": "BigBlockBurst",
         "items": ["Look/Board%d" % i for i in range(9)]}],
        "children": [{"name": "Look", "position": CENTRE, "components": [renderer("content_woodbox", 4, 1.34)],
                      "children": boards}]})
    effect("BigBlockBurst", [0.85, 0.85, 0.9, 1], 24)
    effect("BigBlockIceCreamItemBurst", [1, 0.9, 0.8, 1])
    effect("BigBlockFishItemBurst", [0.5, 0.8, 1, 1])
    effect("BigBlockWoodBoxItemBurst", [0.79, 0.55, 0.29, 1])
    # The items alone: what the item goals count and show.
    for kind, art in (("BigBlockIceCreamItem", "content_icecream_0"), ("BigBlockFishItem", "content_fish_2"),
                      ("BigBlockWoodBoxItem", "content_board")):
        template(kind, {"name": kind, "components": [{"type": kind, "itemID": kind}],
                        "children": [{"name": "Look", "components": [renderer(art, 6, 0.5)]}]})
        counter = "TargetCounter" + kind
        template(counter, {"base": "Templates/Board/TargetCounter", "name": counter, "children": [
            {"name": "Target", "components": [{"type": "Image", "sprite": art, "raycastTarget": False}]}]})
        template(kind + "Goal", {"name": kind + "Goal", "components": [
            {"type": "CollectionGoal", "target": "@" + kind, "toDestroyAllTargets": False, "counter": "@" + counter,
             "collectionEffect": "@CollectionEffect"}]})
    for kind, art in (("BigBlockNColor", "content_fridge_door"), ("BigBlockBeCa", "content_tank")):
        collection_goal(kind, art)


# ---- floating unicorn and shell ----

def unicorn_shell_art():
    ring = ('<ellipse cx="64" cy="92" rx="56" ry="26" fill="#fff1fb" stroke="#c05a9c" stroke-width="6"/>'
            '<ellipse cx="64" cy="92" rx="28" ry="10" fill="#8fd3ff"/>')
    head = ('<path d="M64 80 Q60 40 78 26 Q96 22 100 40 Q92 44 86 40 Q84 60 88 80 Z" fill="#ffffff" stroke="#c05a9c" '
            'stroke-width="5" stroke-linejoin="round"/><circle cx="86" cy="34" r="4" fill="#333"/>')
    horn = '<path d="M80 26 L90 4 L94 28 Z" fill="#f2c230" stroke="#a27a10" stroke-width="3"/>'
    mane = '<path d="M70 30 q-14 10 -8 30 q-10 8 -4 22" stroke="#9b4fd6" stroke-width="8" fill="none"/>'
    parts = [ring, ring + head, ring + head + mane, ring + head + mane + horn]
    for layer in range(1, 4):
        sprite("content_unicorn_%d" % layer, parts[layer])
    sprite("content_unicorn_0", '<path d="M10 96 Q30 70 50 92 Q64 76 80 94 Q100 72 118 96 Q64 124 10 96 Z" '
                                'fill="#fff1fb" stroke="#c05a9c" stroke-width="6"/>')
    sprite("content_shell",
           '<path d="M64 10 Q120 20 120 80 Q120 118 64 118 Q8 118 8 80 Q8 20 64 10 Z" fill="#ffd6c9" stroke="#b0604a" '
           'stroke-width="6"/><path d="M64 16 V112 M40 22 Q30 70 40 114 M88 22 Q98 70 88 114 M20 44 Q14 80 22 108 '
           'M108 44 Q114 80 106 108" stroke="#b0604a" stroke-width="4" fill="none"/>')


def unicorn_shell_templates():
    layers = 3
    looks = [look("Layer%d" % i, "content_unicorn_%d" % i, 4, 1.34, active=(i == layers),
                  children=[burst("Sparkles", [1, 0.8, 0.95, 1], 20)]) for i in range(layers + 1)]
    block_template("BigFloatUnicorn", {"name": "BigFloatUnicorn", "components": animator(COMMON) + [
        sounds([("Destroying", "ObstacleBreak")]),
        {"type": "BigFloatUnicorn", "itemID": "BigFloatUnicorn", "destroyingEffect": "BigBlockBurst",
         "layerObjects": ["Look/Layer%d" % i for i in range(layers + 1)]}],
        "children": [{"name": "Look", "position": CENTRE, "children": looks}]})
    collection_goal("BigFloatUnicorn", "content_unicorn_3")
    block_template("Shell", {"name": "Shell", "components": animator(COMMON + [("Hit", "Content_layerdown")]) + [
        sounds([("Hit", "ShellThrow")]),
        {"type": "Shell", "nodeEffect": "ShellThrowStrike", "emitter": "Look/Emitter", "reference": "@Pearl"}],
        "children": [{"name": "Look", "position": CENTRE, "components": [renderer("content_shell", 4, 1.34)],
                      "children": [{"name": "Emitter", "position": [0, 0.3, 0]}]}]})
    write(os.path.join(ROOT, "Templates", "Effects", "ShellThrowStrike.json"), json.dumps(
        {"name": "ShellThrowStrike", "components": [
            {"type": "NodeEffect", "isLinear": False, "offsetDistace": [0.5, 1.2], "offsetAngle": [0, 360]}],
         "children": [{"name": "Pearl", "components": [renderer("content_pearl", 30, 0.5)]}]}, indent=2) + "\n")


# ---- treasure chest ----

def chest_art():
    sprite("content_chest",
           '<rect x="10" y="44" width="108" height="72" rx="8" fill="#b5742f" stroke="#5e3a14" stroke-width="6"/>'
           '<path d="M10 48 Q10 12 64 12 Q118 12 118 48 Z" fill="#d18f44" stroke="#5e3a14" stroke-width="6"/>'
           '<path d="M10 50 H118 M40 14 V116 M88 14 V116" stroke="#f2c230" stroke-width="6"/>')
    shackle = '<path d="M42 56 V42 a22 22 0 0 1 44 0 V56" fill="none" stroke="#555" stroke-width="10"/>'
    body = '<rect x="28" y="54" width="72" height="58" rx="10" fill="%s" stroke="#333" stroke-width="6"/>' \
           '<circle cx="64" cy="80" r="8" fill="#333"/><rect x="60" y="80" width="8" height="18" fill="#333"/>'
    for c, color in enumerate(PAINT):
        sprite("content_chestlock_%d" % c, shackle + body % color + mark(c, 64, 84, 16))
    sprite("content_chestlock_open", '<path d="M42 56 V30 a22 22 0 0 1 44 0" fill="none" stroke="#999" '
                                     'stroke-width="10"/>' + body % "#d8d8d8")


def chest_templates():
    spots = [[-0.17, 0.12, 0], [0.17, 0.12, 0], [-0.17, -0.17, 0], [0.17, -0.17, 0]]
    sprites = [{"color": c, "sprite": "content_chestlock_%d" % c} for c in range(6)]
    sprites.append({"color": 100, "sprite": "content_chestlock_open"})
    locks = [{"name": "Lock%d" % i, "position": spots[i], "components": [
        renderer("content_chestlock_0", 4, 0.26),
        {"type": "SetSpriteColor", "target": "Sprite", "action": "ChangeSprite", "sprites": sprites},
        {"type": "HomKhoBauUnlockItem", "particle": "Look/Lock%d/Spark" % i}],
        "children": [dict(burst("Spark", [1, 1, 1, 1], 10), name="Spark")]} for i in range(4)]
    template("HomKhoBau", {"name": "HomKhoBau", "components": animator(COMMON + [("Hit", "Content_layerdown")]) + [
        sounds([("Hit", "ChestUnlock"), ("Destroying", "BoxOpen")]),
        {"type": "HomKhoBau", "itemID": "HomKhoBau", "destroyingEffect": "HomKhoBauBurst",
         "items": ["Look/Lock%d" % i for i in range(4)]}],
        "children": [{"name": "Look", "components": [renderer("content_chest", 2, 0.66)], "children": locks}]})
    effect("HomKhoBauBurst", [1, 0.85, 0.3, 1], 20)
    collection_goal("HomKhoBau", "content_chest")


def main():
    kit_art()
    kit_templates()
    fence_art()
    fence_templates()
    big_art()
    big_templates()
    unicorn_shell_art()
    unicorn_shell_templates()
    chest_art()
    chest_templates()
    return 0


if __name__ == "__main__":
    sys.exit(main())
