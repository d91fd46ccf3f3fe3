#!/usr/bin/env python3
"""Writes the board contents' art and data: SVG sprites (resources/Sprites/content_*.svg),
clips (resources/Animations/Content_*.json) and templates (resources/Templates/Contents/*.json).

Run from the repository root:  tools/make_contents.py

Colour-keyed contents show their colour also by shape: their emblem is the plain chip sprite of
that colour (circle red, rounded square green, ...), so they read without telling colours apart.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
SPRITES = os.path.join(ROOT, "Sprites")
ANIMS = os.path.join(ROOT, "Animations")
TEMPLATES = os.path.join(ROOT, "Templates", "Contents")

CHIP_SPRITES = [(0, "chip_red"), (1, "chip_green"), (2, "chip_blue"), (3, "chip_yellow"), (4, "chip_purple"),
                (5, "chip_orange")]


def svg(body, size=128):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 128 128">\n%s\n</svg>\n'
            % (size, size, body))


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def sprite(name, body):
    write(os.path.join(SPRITES, name + ".svg"), svg(body))


def clip(name, length, tracks, loop=False, events=None):
    data = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events:
        data["events"] = events
    write(os.path.join(ANIMS, name + ".json"), json.dumps(data) + "\n")


def template(name, data):
    write(os.path.join(TEMPLATES, name + ".json"), json.dumps(data, indent=2) + "\n")


def renderer(spr, order, size=0.66, layer="Chips", color=None):
    r = {"type": "SpriteRenderer", "sprite": spr, "sortingLayerName": layer, "sortingOrder": order,
         "size": [size, size]}
    if color:
        r["color"] = color
    return r


def look(name, spr, order, size=0.66, active=True, children=None, extra=None):
    node = {"name": name, "components": [renderer(spr, order, size)] + (extra or [])}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def burst(name, color, count=12, active=False, size=(0.08, 0.16)):
    """A particle burst that a content's look carries or that a content emits when it breaks."""
    node = {"name": name, "components": [
        {"type": "ParticleEffect"},
        {"type": "ParticleSystem", "sprite": "particle", "sortingLayerName": "Effects", "sortingOrder": 5,
         "duration": 0.05, "burst": count, "startLifetime": [0.3, 0.55], "startSpeed": [1.2, 2.8],
         "startSize": list(size), "spread": 360, "radius": 0.15, "gravity": [0, -5],
         "startColor": color, "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0.8], [1, 1, 1, 0]],
         "sizeOverLifetime": [1, 0.4]}]}
    if not active:
        node["active"] = False
    return node


def animator(clips):
    return [{"type": "Animation"},
            {"type": "ContentAnimator", "clips": [{"name": n, "clip": c} for n, c in clips]}]


def sounds(pairs):
    return {"type": "ContentSound", "clips": [{"name": n, "clip": c} for n, c in pairs]}


# ---- common clips ----

def common_clips():
    clip("Content_awake", 0.25, [{"path": "Look", "property": "scale", "keys": [[0, [0.6, 0.6]], [0.25, [1, 1]]]}])
    clip("Content_press", 0.2, [{"path": "Look", "property": "scale",
                                 "keys": [[0, [1, 1]], [0.08, [0.88, 0.88]], [0.2, [1, 1]]]}])
    clip("Content_layerdown", 0.3, [{"path": "Look", "property": "scale",
                                     "keys": [[0, [1.15, 1.15]], [0.1, [0.9, 0.9]], [0.3, [1, 1]]]},
                                    {"path": "Look", "property": "rotation",
                                     "keys": [[0, 0], [0.08, 8], [0.16, -6], [0.3, 0]]}])
    clip("Content_destroying", 0.3, [{"path": "Look", "property": "scale",
                                      "keys": [[0, [1, 1]], [0.08, [1.2, 1.2]], [0.3, [0, 0]]]}])


COMMON = [("Awake", "Content_awake"), ("Press", "Content_press"), ("LayerDown", "Content_layerdown"),
          ("Destroying", "Content_destroying")]


# ---- adjacent-hit obstacles ----

def stump_art():
    wood, dark, ring = "#a8703a", "#5b3414", "#d9a66b"
    for layer in range(1, 4):
        rings = "".join('<ellipse cx="64" cy="50" rx="%d" ry="%d" fill="none" stroke="%s" stroke-width="4"/>'
                        % (10 + 10 * i, 5 + 5 * i, dark) for i in range(layer))
        sprite("content_goccay_%d" % layer,
               '<rect x="22" y="50" width="84" height="58" rx="10" fill="%s" stroke="%s" stroke-width="5"/>'
               '<ellipse cx="64" cy="50" rx="42" ry="20" fill="%s" stroke="%s" stroke-width="5"/>%s'
               '<path d="M30 80 v18 M50 86 v16 M78 86 v16 M98 80 v18" stroke="%s" stroke-width="4"/>'
               % (wood, dark, ring, dark, rings, dark))
    sprite("content_goccay_0",
           '<path d="M22 108 L30 70 L50 82 L60 62 L74 84 L92 66 L106 108 Z" fill="%s" stroke="%s" stroke-width="5"'
           ' stroke-linejoin="round"/>' % (wood, dark))


def cactus_art():
    green, dark = "#3fae4a", "#1d5e23"
    arms = ['', '<path d="M40 70 h-14 v-24" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % green,
            '<path d="M40 70 h-14 v-24 M88 58 h14 v-22" fill="none" stroke="%s" stroke-width="14" '
            'stroke-linecap="round"/>' % green]
    for layer in range(1, 4):
        sprite("content_xuongrong_%d" % layer,
               '<rect x="30" y="100" width="68" height="20" rx="6" fill="#c4622d" stroke="#6b2c0c" stroke-width="4"/>'
               '%s<rect x="46" y="22" width="36" height="82" rx="18" fill="%s" stroke="%s" stroke-width="5"/>'
               '<path d="M58 36 v56 M70 36 v56" stroke="%s" stroke-width="3"/>' % (arms[layer - 1], green, dark, dark))
    sprite("content_xuongrong_0",
           '<rect x="30" y="100" width="68" height="20" rx="6" fill="#c4622d" stroke="#6b2c0c" stroke-width="4"/>'
           '<path d="M46 100 L52 70 L64 82 L76 66 L82 100 Z" fill="%s" stroke="%s" stroke-width="5"/>' % (green, dark))


def donut_art():
    for layer in range(1, 4):
        sprinkles = "".join('<rect x="%d" y="%d" width="12" height="5" rx="2" fill="%s" transform="rotate(%d %d %d)"/>'
                            % (x, y, c, r, x, y) for (x, y, c, r) in
                            [(40, 40, "#ffe14d", 30), (74, 36, "#4dd2ff", -20), (86, 66, "#7cff6b", 50),
                             (38, 74, "#ffffff", -40), (60, 86, "#ffe14d", 10), (84, 88, "#4dd2ff", 70)][:2 * layer])
        sprite("content_donus_%d" % layer,
               '<circle cx="64" cy="64" r="50" fill="#d89a4c" stroke="#7a4a16" stroke-width="5"/>'
               '<circle cx="64" cy="62" r="42" fill="#ff7fb7" stroke="#b23a74" stroke-width="4"/>'
               '<circle cx="64" cy="64" r="14" fill="#3a2a1a" stroke="#7a4a16" stroke-width="5"/>%s' % sprinkles)
    sprite("content_donus_0", '<path d="M20 90 A44 44 0 0 1 60 22 L64 50 A14 14 0 0 0 50 66 Z" fill="#d89a4c" '
                              'stroke="#7a4a16" stroke-width="5"/>')


def cake_art():
    tiers = [(22, 84, 84, 26, "#ffd6e8"), (32, 58, 64, 26, "#fff1c9"), (42, 34, 44, 24, "#ffd6e8")]
    for layer in range(1, 4):
        body = "".join('<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="%s" stroke="#9b4d6b" stroke-width="5"/>'
                       % t for t in tiers[:layer])
        top_y = tiers[layer - 1][1]
        sprite("content_gato_%d" % layer, body + '<rect x="61" y="%d" width="6" height="16" fill="#ff5252"/>'
               '<circle cx="64" cy="%d" r="5" fill="#ffcf33"/>' % (top_y - 16, top_y - 20))
    sprite("content_gato_0", '<path d="M22 110 L40 84 L56 96 L72 80 L88 96 L106 110 Z" fill="#ffd6e8" '
                             'stroke="#9b4d6b" stroke-width="5"/>')


def layered_template(name, kind, item, art, layers, reward_sound, block):
    order = 4 if block else 2
    look_children = [look("Layer%d" % i, "%s_%d" % (art, i), order, active=(i == layers),
                          children=[burst("Chips", [0.66, 0.44, 0.23, 1])] if i < layers else None)
                     for i in range(layers + 1)]
    comp = {"type": kind, "itemID": item, "layerObjects": ["Look/Layer%d" % i for i in range(layers + 1)]}
    template(name, {"name": name, "components": animator(COMMON) + [sounds(reward_sound), comp],
                    "children": [{"name": "Look", "children": look_children}]})


def glass_art():
    for layer in range(1, 4):
        alpha = 0.25 + 0.15 * layer
        sprite("content_glass_%d" % layer,
               '<rect x="6" y="6" width="116" height="116" rx="12" fill="#9fd8ff" fill-opacity="%.2f" '
               'stroke="#e8f7ff" stroke-width="%d"/>' % (alpha, 2 + 2 * layer))
        cracks = ["", '<path d="M20 100 L50 70 L44 50" stroke="#ffffff" stroke-width="4" fill="none"/>',
                  '<path d="M20 100 L50 70 L44 50 M50 70 L84 78 L108 40" stroke="#ffffff" stroke-width="4" fill="none"/>']
        sprite("content_glassshine_%d" % layer,
               '<path d="M22 40 L40 22 M22 62 L62 22" stroke="#ffffff" stroke-opacity="0.85" stroke-width="7" '
               'stroke-linecap="round"/>' + cracks[3 - layer])


def glass_template():
    template("Glass", {"name": "Glass", "components": animator(COMMON) + [
        sounds([("LayerDown", "GlassCrack"), ("Destroying", "GlassBreak")]),
        {"type": "Glass", "itemID": "Glass", "destroyingEffect": "GlassShards",
         "sprites": ["content_glass_1", "content_glass_2", "content_glass_3"],
         "glasses": ["content_glassshine_1", "content_glassshine_2", "content_glassshine_3"],
         "renderer": "Look/Body", "glass": "Look/Shine"}],
        "children": [{"name": "Look", "children": [
            {"name": "Body", "components": [renderer("content_glass_3", 1, 0.7, "Board")]},
            {"name": "Shine", "components": [renderer("content_glassshine_3", 2, 0.7, "Board")]}]}]})
    effect("GlassShards", [0.75, 0.9, 1, 1])


def effect(name, color, count=14):
    node = burst(name, color, count, active=True)
    write(os.path.join(ROOT, "Templates", "Effects", name + ".json"), json.dumps(node, indent=2) + "\n")


# ---- one-hit obstacles ----

def one_hit_art():
    sprite("content_stonechip",
           '<path d="M24 70 Q20 36 52 26 Q86 18 104 46 Q114 80 90 100 Q60 114 34 98 Z" fill="#9aa3ad" '
           'stroke="#4b535c" stroke-width="5" stroke-linejoin="round"/>'
           '<path d="M48 44 L60 62 L54 80 M76 40 L84 58" stroke="#4b535c" stroke-width="4" fill="none"/>')
    sprite("content_banhnuong",
           '<ellipse cx="64" cy="70" rx="50" ry="38" fill="#e3a04a" stroke="#8a5212" stroke-width="5"/>'
           '<ellipse cx="64" cy="62" rx="40" ry="24" fill="#f2c273"/>'
           '<path d="M40 60 q8 -10 16 0 M60 56 q8 -10 16 0 M80 60 q8 -10 16 0" stroke="#8a5212" stroke-width="4" '
           'fill="none"/>')
    sprite("content_stoneblock",
           '<rect x="8" y="8" width="112" height="112" rx="10" fill="#7d858e" stroke="#3b4148" stroke-width="5"/>'
           '<path d="M8 46 H120 M8 84 H120 M46 8 V46 M84 46 V84 M40 84 V120 M92 84 V120 M96 8 V46" '
           'stroke="#3b4148" stroke-width="5"/>')
    sprite("content_monkey",
           '<circle cx="24" cy="56" r="16" fill="#b9a98f" stroke="#5c5040" stroke-width="5"/>'
           '<circle cx="104" cy="56" r="16" fill="#b9a98f" stroke="#5c5040" stroke-width="5"/>'
           '<circle cx="64" cy="62" r="44" fill="#b9a98f" stroke="#5c5040" stroke-width="5"/>'
           '<ellipse cx="64" cy="80" rx="28" ry="20" fill="#d9ccb4"/>'
           '<circle cx="48" cy="54" r="7" fill="#3b3226"/><circle cx="80" cy="54" r="7" fill="#3b3226"/>'
           '<path d="M52 88 q12 8 24 0" stroke="#3b3226" stroke-width="4" fill="none"/>')
    sprite("content_clock",
           '<circle cx="30" cy="28" r="14" fill="#ffcf33" stroke="#8a6a00" stroke-width="5"/>'
           '<circle cx="98" cy="28" r="14" fill="#ffcf33" stroke="#8a6a00" stroke-width="5"/>'
           '<circle cx="64" cy="68" r="46" fill="#ff6b5b" stroke="#8c1f14" stroke-width="5"/>'
           '<circle cx="64" cy="68" r="34" fill="#ffffff" stroke="#8c1f14" stroke-width="3"/>'
           '<path d="M64 68 V44 M64 68 L80 78" stroke="#222222" stroke-width="6" stroke-linecap="round"/>')
    sprite("content_baicat",
           '<path d="M14 44 q16 -10 32 0 t32 0 t32 0 M14 70 q16 -10 32 0 t32 0 t32 0 M14 96 q16 -10 32 0 t32 0 t32 0"'
           ' stroke="#b0802e" stroke-width="5" fill="none" stroke-linecap="round"/>'
           '<circle cx="36" cy="58" r="3" fill="#b0802e"/><circle cx="88" cy="84" r="3" fill="#b0802e"/>')


def one_hit_template(name, kind, art, block, sound, color, order=None):
    order = order if order is not None else (4 if block else 2)
    template(name, {"name": name, "components": animator(COMMON) + [
        sounds([("Destroying", sound)]),
        {"type": kind, "itemID": name, "destroyingEffect": name + "Burst"}],
        "children": [{"name": "Look", "components": [renderer(art, order)]}]})
    effect(name + "Burst", color)


def sand_outline():
    # The highlight's atlas layout, in sand.
    with open(os.path.join(SPRITES, "highlight_atlas.svg"), encoding="utf-8") as f:
        atlas = f.read()
    atlas = atlas.replace('fill="#fff6c8" fill-opacity="0.28"', 'fill="#efd08a" fill-opacity="0.9"')
    atlas = atlas.replace("#ffd34d", "#b98a3a")
    write(os.path.join(SPRITES, "sand_atlas.svg"), atlas)
    with open(os.path.join(ROOT, "Templates", "Board", "SlotHighlight.json"), encoding="utf-8") as f:
        highlight = json.load(f)
    outline = next(c for c in highlight["components"] if c["type"] == "SlotRenderer")
    outline = dict(outline, material="sand_atlas", sorting={"layerID": 2, "order": 2})
    template("SandOutline", {"name": "SandOutline", "components": [outline]})


def sand_template():
    template("BaiCat", {"name": "BaiCat", "components": animator(COMMON) + [
        sounds([("Destroying", "ObstacleBreak")]),
        {"type": "BaiCat", "itemID": "BaiCat", "destroyingEffect": "BaiCatBurst", "slotRenderer": "@SandOutline"}],
        "children": [{"name": "Look", "components": [renderer("content_baicat", 3, 0.6)]}]})
    effect("BaiCatBurst", [0.94, 0.8, 0.5, 1])


def clock_template():
    clip("Content_clock_destroying", 0.45, [{"path": "Look", "property": "scale",
                                             "keys": [[0, [1, 1]], [0.15, [1.3, 1.3]], [0.45, [0, 0]]]},
                                            {"path": "Look", "property": "rotation",
                                             "keys": [[0, 0], [0.1, 15], [0.2, -15], [0.3, 10], [0.45, 0]]}])
    template("Clock", {"name": "Clock", "components": animator(
        [("Awake", "Content_awake"), ("Press", "Content_press"), ("Destroying", "Content_clock_destroying")]) + [
        sounds([("Destroying", "ClockRing")]),
        {"type": "Clock", "itemID": "Clock", "extraTime": 10, "destroyingEffect": "ClockBurst"}],
        "children": [{"name": "Look", "components": [renderer("content_clock", 2)]}]})
    effect("ClockBurst", [1, 0.85, 0.3, 1])


def puzzle_art():
    for state, cracked in ((1, False), (2, True)):
        crack = ('<path d="M30 40 L52 62 L44 84 L64 100" stroke="#3d2a5c" stroke-width="5" fill="none"/>'
                 if cracked else "")
        sprite("content_puzzlebox_%d" % state,
               '<rect x="14" y="14" width="100" height="100" rx="12" fill="#8e6bd8" stroke="#3d2a5c" stroke-width="5"/>'
               '<path d="M52 40 h24 v10 a8 8 0 1 1 0 16 v10 h-10 a8 8 0 1 0 -16 0 h-10 v-10 a8 8 0 1 1 0 -16 z" '
               'fill="#f6d45a" stroke="#3d2a5c" stroke-width="4"/>%s' % crack)


def puzzle_template():
    write(os.path.join(ANIMS, "PuzzleBox.json"),
          json.dumps({"animations": [{"name": "box_1", "duration": 1.0}, {"name": "box_2", "duration": 1.0}]}) + "\n")
    template("PuzzleBox", {"name": "PuzzleBox", "components": animator(COMMON) + [
        sounds([("Destroying", "ObstacleBreak")]),
        {"type": "SkeletonAnimation", "skeletonDataAsset": "PuzzleBox", "animationName": "box_1", "loop": True},
        {"type": "PuzzleBoxAnim", "anims": ["box_1", "box_2"], "looks": ["Look/Box1", "Look/Box2"]},
        {"type": "PuzzleBox", "itemID": "PuzzleBox", "destroyingEffect": "PuzzleBoxBurst"}],
        "children": [{"name": "Look", "children": [look("Box1", "content_puzzlebox_1", 2),
                                                   look("Box2", "content_puzzlebox_2", 2, active=False)]}]})
    effect("PuzzleBoxBurst", [0.6, 0.45, 0.9, 1])


# ---- colour-keyed obstacles ----

def emblem(size=0.3, order=6, unknown=None):
    colors = [{"color": c, "sprite": s} for c, s in CHIP_SPRITES]
    if unknown:
        colors.append({"color": 100, "sprite": unknown})
    return {"name": "Emblem", "components": [
        renderer(unknown or "chip_red", order, size),
        {"type": "SetSpriteColor", "target": "Sprite", "action": "ChangeSprite", "sprites": colors}]}


def color_keyed_art():
    sprite("content_colorwoodbox",
           '<rect x="10" y="10" width="108" height="108" rx="8" fill="#c98b4a" stroke="#5e3a14" stroke-width="6"/>'
           '<path d="M10 36 H118 M10 92 H118" stroke="#5e3a14" stroke-width="5"/>'
           '<rect x="34" y="34" width="60" height="60" rx="10" fill="#f4e3c6" stroke="#5e3a14" stroke-width="4"/>')
    sprite("content_wrappedcandy",
           '<path d="M30 64 L6 40 L10 88 Z" fill="#f7f7f7" stroke="#777777" stroke-width="4" stroke-linejoin="round"/>'
           '<path d="M98 64 L122 40 L118 88 Z" fill="#f7f7f7" stroke="#777777" stroke-width="4" stroke-linejoin="round"/>'
           '<circle cx="64" cy="64" r="38" fill="#ffffff" stroke="#777777" stroke-width="5"/>'
           '<path d="M34 44 L94 84 M30 64 L84 100 M44 30 L98 66" stroke="#ff9ec8" stroke-width="6" stroke-opacity="0.6"/>')
    sprite("content_colortrans",
           '<circle cx="64" cy="64" r="52" fill="#e9e9ee" stroke="#6c6c78" stroke-width="5" stroke-dasharray="10 6"/>')
    sprite("content_question",
           '<path d="M44 48 Q44 24 64 24 Q84 24 84 44 Q84 58 68 64 Q64 66 64 76 V80" fill="none" stroke="#6c6c78" '
           'stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/><circle cx="64" cy="100" r="8" '
           'fill="#6c6c78"/>')


def color_keyed_templates():
    template("ColorWoodBox", {"name": "ColorWoodBox", "components": animator(COMMON) + [
        sounds([("Destroying", "BoxOpen")]),
        {"type": "ColorWoodBox", "itemID": "ColorWoodBox", "destroyingEffect": "ColorWoodBoxBurst"}],
        "children": [{"name": "Look", "components": [renderer("content_colorwoodbox", 4)],
                      "children": [emblem(0.32, 6)]}]})
    effect("ColorWoodBoxBurst", [0.79, 0.55, 0.29, 1])
    template("WrappedCandy", {"name": "WrappedCandy", "components": animator(COMMON) + [
        sounds([("Destroying", "BoxOpen")]),
        {"type": "WrappedCandy", "itemID": "WrappedCandy", "destroyingEffect": "WrappedCandyBurst"}],
        "children": [{"name": "Look", "components": [renderer("content_wrappedcandy", 2)],
                      "children": [emblem(0.34, 4)]}]})
    effect("WrappedCandyBurst", [1, 0.7, 0.85, 1])
    template("ColorTransChip", {"name": "ColorTransChip", "components": animator(COMMON) + [
        sounds([("LayerDown", "BoxOpen"), ("Destroying", "ObstacleBreak")]),
        {"type": "ColorTransChip", "itemID": "ColorTransChip", "destroyingEffect": "ColorTransChipBurst"}],
        "children": [{"name": "Look", "components": [renderer("content_colortrans", 2)],
                      "children": [emblem(0.4, 4, unknown="content_question")]}]})
    effect("ColorTransChipBurst", [0.9, 0.9, 0.95, 1])


# ---- covers ----

def cover_art():
    for layer in range(1, 4):
        puffs = [(40, 60, 26), (70, 50, 30), (92, 70, 22), (56, 82, 24), (84, 88, 20)][:2 + layer]
        body = "".join('<circle cx="%d" cy="%d" r="%d" fill="#ffffff" fill-opacity="%.2f" stroke="#9fb6d8" '
                       'stroke-width="4"/>' % (x, y, r, 0.55 + 0.12 * layer) for (x, y, r) in puffs)
        sprite("content_cloud_%d" % layer, body)
        splats = [(38, 42, 20), (84, 52, 24), (58, 86, 22), (96, 94, 14), (28, 88, 14)][:1 + layer]
        sprite("content_dirt_%d" % layer, "".join(
            '<circle cx="%d" cy="%d" r="%d" fill="#6b4a2b" fill-opacity="0.9" stroke="#3a2613" stroke-width="3"/>'
            % s for s in splats))
        rings = "".join('<circle cx="64" cy="64" r="%d" fill="none" stroke="#f4f4f4" stroke-width="3"/>' % (18 * i)
                        for i in range(1, layer + 1))
        spokes = "".join('<path d="M64 64 L%d %d" stroke="#f4f4f4" stroke-width="3"/>' % (64 + 60 * dx, 64 + 60 * dy)
                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7),
                                        (-0.7, -0.7)))
        sprite("content_web_%d" % layer, '<g stroke-linecap="round">%s%s</g>' % (spokes, rings))


def cover_template(name, art, sound_name, color, extra_clips=()):
    children = [look("Layer%d" % i, "%s_%d" % (art, i), 20, 0.72, active=(i == 3)) for i in range(1, 4)]
    template(name, {"name": name, "components": animator(COMMON + list(extra_clips)) + [
        sounds([("Destroying", sound_name)]),
        {"type": name, "itemID": name, "destroyingEffect": name + "Burst",
         "looks": ["Look/Layer%d" % i for i in range(1, 4)]}],
        "children": [{"name": "Look", "children": children}]})
    effect(name + "Burst", color)


# ---- creatures ----

def creature_art():
    sprite("content_oyster_closed",
           '<path d="M12 70 Q64 8 116 70 Q64 112 12 70 Z" fill="#9fb4c8" stroke="#3e5266" stroke-width="5"/>'
           '<path d="M30 66 Q64 30 98 66 M44 72 Q64 50 84 72" stroke="#3e5266" stroke-width="4" fill="none"/>')
    sprite("content_oyster_open",
           '<path d="M12 60 Q64 0 116 60 Z" fill="#9fb4c8" stroke="#3e5266" stroke-width="5"/>'
           '<path d="M12 72 Q64 124 116 72 Z" fill="#c7d5e2" stroke="#3e5266" stroke-width="5"/>'
           '<circle cx="64" cy="80" r="16" fill="#fffaf0" stroke="#c9b98f" stroke-width="4"/>'
           '<circle cx="58" cy="74" r="4" fill="#ffffff"/>')
    sprite("content_mole_hole",
           '<ellipse cx="64" cy="92" rx="52" ry="22" fill="#5b3a1e" stroke="#2e1b0b" stroke-width="5"/>'
           '<ellipse cx="64" cy="90" rx="34" ry="12" fill="#1e1209"/>')
    sprite("content_mole",
           '<ellipse cx="64" cy="64" rx="36" ry="40" fill="#8a6a52" stroke="#3a2a1e" stroke-width="5"/>'
           '<circle cx="50" cy="52" r="6" fill="#111111"/><circle cx="78" cy="52" r="6" fill="#111111"/>'
           '<ellipse cx="64" cy="70" rx="12" ry="9" fill="#ff8fa3" stroke="#3a2a1e" stroke-width="3"/>'
           '<path d="M40 96 h48" stroke="#3a2a1e" stroke-width="5"/>')
    sprite("content_compass",
           '<circle cx="64" cy="64" r="54" fill="#e8d9a8" stroke="#6b5420" stroke-width="6"/>'
           '<circle cx="64" cy="64" r="42" fill="#fffbea" stroke="#6b5420" stroke-width="3"/>'
           '<path d="M64 18 v10 M64 100 v10 M18 64 h10 M100 64 h10" stroke="#6b5420" stroke-width="5"/>')
    sprite("content_needle",
           '<path d="M64 14 L78 64 L64 60 L50 64 Z" fill="#e8392e" stroke="#7a130c" stroke-width="4" '
           'stroke-linejoin="round"/>'
           '<path d="M64 114 L78 64 L64 68 L50 64 Z" fill="#5a6b7c" stroke="#2a3440" stroke-width="4" '
           'stroke-linejoin="round"/><circle cx="64" cy="64" r="7" fill="#6b5420"/>')


def oyster_template():
    # The five clips in the order the oyster picks them: destroyed, closing, closed, open, opening.
    write(os.path.join(ANIMS, "NgocTrai.json"), json.dumps({"animations": [
        {"name": "destroy", "duration": 0.3}, {"name": "dong", "duration": 0.3},
        {"name": "idle_closed", "duration": 1.2}, {"name": "idle_open", "duration": 1.2},
        {"name": "mo", "duration": 0.3}]}) + "\n")
    template("NgocTrai", {"name": "NgocTrai", "components": animator(
        [("Awake", "Content_awake"), ("Press", "Content_press"), ("Destroying", "Content_destroying")]) + [
        sounds([("Destroying", "ObstacleBreak")]),
        {"type": "SkeletonAnimation", "skeletonDataAsset": "NgocTrai"},
        {"type": "NgocTrai", "itemID": "NgocTrai", "skeleton": ".", "closedLook": "Look/Closed",
         "openLook": "Look/Open", "destroyingEffect": "NgocTraiBurst"}],
        "children": [{"name": "Look", "children": [look("Closed", "content_oyster_closed", 2),
                                                   look("Open", "content_oyster_open", 2, active=False)]}]})
    effect("NgocTraiBurst", [0.95, 0.95, 1, 1])


def mole_template():
    clip("Mole_tho", 0.25, [{"path": "Look/Mole", "property": "scale", "keys": [[0, [0, 0]], [0.25, [1, 1]]]}])
    clip("Mole_thut", 0.25, [{"path": "Look/Mole", "property": "scale", "keys": [[0, [1, 1]], [0.25, [0, 0]]]}])
    clip("Mole_idle_tho", 0.1, [{"path": "Look/Mole", "property": "scale", "keys": [[0, [1, 1]], [0.1, [1, 1]]]}])
    clip("Mole_idle_thut", 0.1, [{"path": "Look/Mole", "property": "scale", "keys": [[0, [0, 0]], [0.1, [0, 0]]]}])
    template("ChuotChui", {"name": "ChuotChui", "components": animator(
        [("Awake", "Content_awake"), ("Press", "Content_press"), ("Destroying", "Content_destroying"),
         ("Tho", "Mole_tho"), ("Thut", "Mole_thut"), ("IdleTho", "Mole_idle_tho"),
         ("IdleThut", "Mole_idle_thut")]) + [
        sounds([("Destroying", "ObstacleBreak")]),
        {"type": "ChuotChui", "itemID": "ChuotChui", "destroyingEffect": "ChuotChuiBurst"}],
        "children": [{"name": "Look", "children": [look("Hole", "content_mole_hole", 3),
                                                   {"name": "Mole", "scale": [0, 0, 1], "position": [0, 0.05, 0],
                                                    "components": [renderer("content_mole", 4, 0.56)]}]}]})
    effect("ChuotChuiBurst", [0.42, 0.3, 0.2, 1])


def compass_template():
    clips = [("Awake", "Content_awake"), ("Press", "Content_press"), ("Destroying", "Content_destroying")]
    for side in ("Top", "Right", "Bottom", "Left"):
        clip("Compass_" + side.lower(), 0.2, [{"path": "Look", "property": "scale",
                                               "keys": [[0, [1, 1]], [0.1, [1.08, 1.08]], [0.2, [1, 1]]]}])
        clips.append((side, "Compass_" + side.lower()))
    template("LaBan", {"name": "LaBan", "components": animator(clips) + [
        sounds([("Destroying", "ObstacleBreak")]),
        {"type": "LaBan", "itemID": "LaBan", "needle": "Look/Needle", "destroyingEffect": "LaBanBurst"}],
        "children": [{"name": "Look", "components": [renderer("content_compass", 2)],
                      "children": [look("Needle", "content_needle", 3, 0.56)]}]})
    effect("LaBanBurst", [0.91, 0.85, 0.66, 1])


def collection_goal(target, icon):
    """A goal that clears the board of a content, with a counter showing the content's look."""
    counter = "TargetCounter" + target
    template(counter, {"base": "Templates/Board/TargetCounter", "name": counter, "children": [
        {"name": "Target", "components": [{"type": "Image", "sprite": icon, "raycastTarget": False}]}]})
    template(target + "Goal", {"name": target + "Goal", "components": [
        {"type": "CollectionGoal", "target": "@" + target, "toDestroyAllTargets": True, "counter": "@" + counter,
         "collectionEffect": "@CollectionEffect"}]})


def moving_contents():
    """The creatures that move, the spreaders, dynamite and cliffs (tools/contents_moving.py)."""
    import types
    import contents_moving
    h = types.SimpleNamespace(sprite=sprite, clip=clip, template=template, renderer=renderer, look=look, burst=burst,
                              animator=animator, sounds=sounds, COMMON=COMMON, collection_goal=collection_goal,
                              effect=effect,
                              write_animation=lambda name, data: write(os.path.join(ANIMS, name + ".json"),
                                                                       json.dumps(data) + "\n"))
    contents_moving.main(h)

def count_goal(target, icon, name=None):
    """A goal that collects a number ("count" of the level) of a content or token."""
    name = name or target + "Goal"
    counter = "TargetCounter" + name
    template(counter, {"base": "Templates/Board/TargetCounter", "name": counter, "children": [
        {"name": "Target", "components": [{"type": "Image", "sprite": icon, "raycastTarget": False}]}]})
    template(name, {"name": name, "components": [
        {"type": "CollectionGoal", "target": "@" + target, "toDestroyAllTargets": False, "counter": "@" + counter,
         "collectionEffect": "@CollectionEffect"}]})


# ---- rivers, water and teleports ----
# (helpers: sprite, look, renderer, animator, sounds, template, clip, burst, effect, collection_goal, COMMON)

def river_art():
    # A water tile with a bold arrow pointing right (the river turns it to its direction), so the
    # way a river carries reads by shape; the boat is a small hull under the chip.
    sprite("content_river",
           '<rect x="2" y="2" width="124" height="124" rx="10" fill="#3b8fd9" stroke="#1b4f86" stroke-width="4"/>'
           '<path d="M12 40 q12 -8 24 0 t24 0 t24 0 t24 0 M12 92 q12 -8 24 0 t24 0 t24 0 t24 0" fill="none" '
           'stroke="#9fd3ff" stroke-width="4" stroke-linecap="round"/>')
    sprite("content_river_arrow",
           '<path d="M34 52 H78 V36 L106 64 L78 92 V76 H34 Z" fill="#ffffff" fill-opacity="0.8" stroke="#1b4f86" '
           'stroke-width="4" stroke-linejoin="round"/>')
    sprite("content_boat",
           '<path d="M14 70 H114 L98 104 H30 Z" fill="#a8703a" stroke="#5b3414" stroke-width="5" stroke-linejoin="round"/>'
           '<path d="M22 78 H106" stroke="#d9a66b" stroke-width="4"/>')


def river_template():
    template("River", {"name": "River", "components": [
        sounds([("Splash", "RiverSplash")]),
        {"type": "River", "boat": "Boat", "arrow": "Look/Arrow"}],
        "children": [
            {"name": "Look", "children": [
                {"name": "Tile", "components": [renderer("content_river", 1, 0.7, "Board")]},
                {"name": "Arrow", "components": [renderer("content_river_arrow", 2, 0.5, "Board")]}]},
            {"name": "Boat", "components": [renderer("content_boat", 3, 0.62, "Board")]}]})
    # The same river without a boat: a lead-in or a cell the boats have not reached.
    template("RiverNoBoat", {"name": "RiverNoBoat", "components": [
        sounds([("Splash", "RiverSplash")]),
        {"type": "River", "arrow": "Look/Arrow"}],
        "children": [
            {"name": "Look", "children": [
                {"name": "Tile", "components": [renderer("content_river", 1, 0.7, "Board")]},
                {"name": "Arrow", "components": [renderer("content_river_arrow", 2, 0.5, "Board")]}]}]})


def water_art():
    # Deep water: darker, with a drain spiral, so it does not read as a river.
    sprite("content_water",
           '<rect x="2" y="2" width="124" height="124" rx="10" fill="#1f5f9e" stroke="#0d2f52" stroke-width="4"/>'
           '<path d="M64 64 m-6 0 a6 6 0 1 1 12 0 a14 14 0 1 1 -28 0 a22 22 0 1 1 44 0 a30 30 0 1 1 -60 0" '
           'fill="none" stroke="#7fc0ff" stroke-width="5" stroke-linecap="round"/>')


def water_template():
    clip("Water_drop", 0.6, [{"path": "Look", "property": "scale",
                              "keys": [[0, [1, 1]], [0.15, [0.9, 0.9]], [0.6, [1, 1]]]},
                             {"path": "Look", "property": "rotation", "keys": [[0, 0], [0.6, -90]]}])
    template("Water", {"name": "Water", "components": [
        {"type": "Animation"}, {"type": "ContentAnimator", "clips": [{"name": "Drop", "clip": "Water_drop"}]},
        sounds([("Drop", "WaterDrop")]),
        {"type": "Water", "waveEffect": "WaterWave", "waveTime": 0.6}],
        "children": [{"name": "Look", "components": [renderer("content_water", 1, 0.7, "Board")]}]})
    effect("WaterWave", [0.55, 0.8, 1, 1], count=16)


def teleport_art():
    # Entry: a ring with an arrow going in (down); exit: a ring with an arrow coming out (up).
    ring = '<circle cx="64" cy="64" r="50" fill="#6a2fb3" fill-opacity="0.35" stroke="#c9a2ff" stroke-width="8" ' \
           'stroke-dasharray="16 8"/>'
    sprite("content_teleport_enter", ring +
           '<path d="M64 30 V86 M44 66 L64 90 L84 66" fill="none" stroke="#ffffff" stroke-width="9" '
           'stroke-linecap="round" stroke-linejoin="round"/>')
    sprite("content_teleport_exit", ring +
           '<path d="M64 98 V42 M44 62 L64 38 L84 62" fill="none" stroke="#ffe14d" stroke-width="9" '
           'stroke-linecap="round" stroke-linejoin="round"/>')


def teleport_template():
    template("Teleport", {"name": "Teleport", "components": [
        {"type": "Teleport", "itemID": "Teleport", "enter": "Enter", "exit": "Exit"}],
        "children": [
            {"name": "Enter", "components": [renderer("content_teleport_enter", 2, 0.68, "Board")]},
            {"name": "Exit", "components": [renderer("content_teleport_exit", 2, 0.68, "Board")]}]})


# ---- transform stones ----

STONE_LOOKS = [  # (shape, fill, stroke): each look differs in shape as well as colour
    ('<circle cx="64" cy="64" r="30"/>', "#ff6b5b", "#7a1a10"),
    ('<path d="M64 30 L96 92 H32 Z"/>', "#7ee06a", "#1d5e23"),
    ('<rect x="34" y="34" width="60" height="60" rx="6"/>', "#5bb8ff", "#123f6b"),
    ('<path d="M64 28 L100 64 L64 100 L28 64 Z"/>', "#ffd84d", "#6b5200"),
]


def stone_art():
    for i, (shape, fill, stroke) in enumerate(STONE_LOOKS):
        emblem = shape.replace("/>", ' fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                               % (fill, stroke))
        sprite("content_stone_%d" % i,
               '<path d="M20 30 L44 12 L90 14 L114 40 L110 96 L82 118 L34 114 L12 84 Z" fill="#8d8f96" '
               'stroke="#3d3f44" stroke-width="6" stroke-linejoin="round"/>' + emblem)
        sprite("content_stone_icon_%d" % i, emblem)


def stone_template():
    looks = [look("Look%d" % i, "content_stone_%d" % i, 4, active=(i == 0)) for i in range(4)]
    template("TransformStone", {"name": "TransformStone", "components": animator(COMMON) + [
        sounds([("Destroying", "StoneBreak")]),
        {"type": "TransformStone", "itemID": "TransformStone", "destroyingEffect": "StoneShards",
         "transforms": ["Look/Looks/Look%d" % i for i in range(4)], "mixingNodeEffect": "StoneLink"}],
        "children": [
            {"name": "Look", "children": [{"name": "Looks", "children": looks}]},
            {"name": "Icon", "components": [
                renderer("content_stone_icon_0", 5, 0.3), {"type": "SetRandomSprite", "target": "Sprite",
                                                           "sprites": ["content_stone_icon_%d" % i for i in range(4)]}],
             "active": False}]})
    effect("StoneShards", [0.6, 0.6, 0.65, 1])
    write(os.path.join(ROOT, "Templates", "Effects", "StoneLink.json"), json.dumps({
        "name": "StoneLink", "components": [
            {"type": "NodeEffect", "isLinear": False, "offsetDistace": [0.4, 1.0], "offsetAngle": [0, 360]}],
        "children": [{"name": "Spark", "components": [
            {"type": "SpriteRenderer", "sprite": "star", "sortingLayerName": "Effects", "sortingOrder": 30,
             "size": [0.34, 0.34], "color": [1, 0.95, 0.6, 1]}]}]}, indent=2) + "\n")
    counter = "TargetCounterTransformStone"
    template(counter, {"base": "Templates/Board/TargetCounter", "name": counter, "children": [
        {"name": "Target", "components": [{"type": "Image", "sprite": "content_stone_0", "raycastTarget": False}]},
        {"name": "Icon", "components": [
            {"type": "UIRect", "anchoredPosition": [0, 14], "sizeDelta": [26, 26]},
            {"type": "Image", "sprite": "content_stone_icon_0", "raycastTarget": False},
            {"type": "SetRandomSprite", "target": "Image",
             "sprites": ["content_stone_icon_%d" % i for i in range(4)]}]}]})
    template("TransformStoneGoal", {"name": "TransformStoneGoal", "components": [
        {"type": "TransformStoneCollectionGoal", "target": "@TransformStone", "toDestroyAllTargets": True,
         "counter": "@" + counter, "collectionEffect": "@CollectionEffect"}]})


# ---- ingredients and holders ----

def ingredient_art():
    # A speckled egg; the big one is the same egg drawn over two by two cells.
    egg = ('<ellipse cx="64" cy="68" rx="40" ry="50" fill="#fff4d6" stroke="#8a6d2b" stroke-width="6"/>'
           '<circle cx="48" cy="56" r="7" fill="#d9a441"/><circle cx="78" cy="48" r="5" fill="#d9a441"/>'
           '<circle cx="70" cy="82" r="8" fill="#d9a441"/><circle cx="46" cy="88" r="4" fill="#d9a441"/>'
           '<ellipse cx="50" cy="38" rx="10" ry="6" transform="rotate(-30 50 38)" fill="#ffffff"/>')
    sprite("content_ingredient", egg)
    sprite("content_ingredient_big", egg.replace('fill="#fff4d6"', 'fill="#ffe3a8"')
           + '<path d="M34 70 L46 62 L56 72 L68 60 L80 72 L94 64" fill="none" stroke="#8a6d2b" stroke-width="4"/>')
    # The holder: a nest with a downward arrow, drawn at the bottom of its slot.
    sprite("content_holder",
           '<path d="M10 86 Q64 132 118 86 L110 78 Q64 112 18 78 Z" fill="#a8703a" stroke="#5b3414" stroke-width="5"/>'
           '<path d="M24 84 L40 96 M52 100 L64 90 M76 100 L90 90 M104 84 L94 96" stroke="#d9a66b" stroke-width="4"/>'
           '<path d="M64 14 V58 M48 44 L64 62 L80 44" fill="none" stroke="#ffffff" stroke-opacity="0.85" '
           'stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')


def ingredient_templates():
    template("Ingredient", {"name": "Ingredient", "components": animator(COMMON) + [
        sounds([("Destroying", "IngredientCollect"), ("Landing", "IngredientLand")]),
        {"type": "IngredientChip", "itemID": "TrungKhungLong"}],
        "children": [{"name": "Look", "children": [
            {"name": "Icon", "components": [renderer("content_ingredient", 6, 0.62)]}]}]})
    write(os.path.join(ANIMS, "BigIngredient.json"),
          json.dumps({"animations": [{"name": "landing", "duration": 0.4}]}) + "\n")
    template("BigIngredient", {"name": "BigIngredient", "components": animator(COMMON) + [
        sounds([("Destroying", "IngredientCollect"), ("Landing", "IngredientLand")]),
        {"type": "SkeletonAnimation", "skeletonDataAsset": "BigIngredient"},
        {"type": "BigIngredientChip", "itemID": "BigCollectibleObject", "skeleton": ".", "anims": ["landing"]}],
        # The root is the bottom-left cell: the look sits at the centre of the four cells.
        "children": [{"name": "Look", "position": [0.35, 0.35, 0], "children": [
            {"name": "Icon", "components": [renderer("content_ingredient_big", 6, 1.3)]}]}]})
    template("IngredientHolder", {"name": "IngredientHolder", "components": [{"type": "IngredientHolder"}],
                                  "children": [{"name": "Look", "components": [
                                      renderer("content_holder", 1, 0.7, "Board")]}]})
    for name, item, icon in (("IngredientGoal", "TrungKhungLong", "content_ingredient"),
                             ("BigIngredientGoal", "BigCollectibleObject", "content_ingredient_big")):
        counter = "TargetCounter" + name
        template(counter, {"base": "Templates/Board/TargetCounter", "name": counter, "children": [
            {"name": "Target", "components": [{"type": "Image", "sprite": icon, "raycastTarget": False}]}]})
        template(name, {"name": name, "components": [
            {"type": "IngredientsGoal", "collectionObjectID": item, "counter": "@" + counter,
             "collectionEffect": "@CollectionEffect"}]})


# ---- characters and flags ----

def character_art():
    sprite("content_character_gau",  # a bear: brown, round ears
           '<circle cx="30" cy="32" r="18" fill="#8a5a2b" stroke="#3d2410" stroke-width="5"/>'
           '<circle cx="98" cy="32" r="18" fill="#8a5a2b" stroke="#3d2410" stroke-width="5"/>'
           '<circle cx="64" cy="68" r="48" fill="#a8703a" stroke="#3d2410" stroke-width="5"/>'
           '<ellipse cx="64" cy="86" rx="20" ry="15" fill="#e8c59a"/>'
           '<circle cx="46" cy="60" r="6" fill="#1a1a1a"/><circle cx="82" cy="60" r="6" fill="#1a1a1a"/>'
           '<ellipse cx="64" cy="80" rx="8" ry="6" fill="#1a1a1a"/>')
    sprite("content_character_heo",  # a pig: pink, pointed ears, big snout
           '<path d="M20 44 L28 8 L52 30 Z M108 44 L100 8 L76 30 Z" fill="#f59ab8" stroke="#8a2f52" stroke-width="5" '
           'stroke-linejoin="round"/>'
           '<circle cx="64" cy="68" r="48" fill="#ffb3cb" stroke="#8a2f52" stroke-width="5"/>'
           '<ellipse cx="64" cy="84" rx="24" ry="17" fill="#f58aad" stroke="#8a2f52" stroke-width="4"/>'
           '<circle cx="55" cy="84" r="5" fill="#8a2f52"/><circle cx="73" cy="84" r="5" fill="#8a2f52"/>'
           '<circle cx="46" cy="56" r="6" fill="#1a1a1a"/><circle cx="82" cy="56" r="6" fill="#1a1a1a"/>')
    sprite("content_flag",
           '<rect x="30" y="14" width="8" height="102" rx="3" fill="#5b3414"/>'
           '<path d="M38 18 L104 36 L38 62 Z" fill="#ff3b3b" stroke="#7a1010" stroke-width="5" stroke-linejoin="round"/>'
           '<path d="M54 34 L64 40 L54 46 Z" fill="#ffffff"/>'
           '<ellipse cx="34" cy="116" rx="26" ry="8" fill="#3fae4a" stroke="#1d5e23" stroke-width="4"/>')


def character_templates():
    for name, art in (("CharacterGau", "content_character_gau"), ("CharacterHeo", "content_character_heo")):
        template(name, {"name": name, "components": animator(COMMON) + [{"type": name, "itemID": name}],
                        "children": [{"name": "Look", "components": [renderer(art, 8, 0.64)]}]})
    template("DestinationFlag", {"name": "DestinationFlag", "components": animator(COMMON) + [
        sounds([("Destroying", "FlagReached")]),
        {"type": "DestinationFlag", "itemID": "DestinationFlag", "destroyingEffect": "FlagConfetti"}],
        "children": [{"name": "Look", "children": [
            {"name": "Icon", "components": [renderer("content_flag", 4, 0.66)]}]}]})
    effect("FlagConfetti", [1, 0.4, 0.3, 1], count=18)
    template("CharacterMovePath", {"name": "CharacterMovePath", "components": [{"type": "CharacterMovePath"}]})
    collection_goal("DestinationFlag", "content_flag")


# ---- coffee cup, cocoa, oven, barrel, coconut tree and their tokens ----

def spawner_art():
    sprite("content_cup",
           '<path d="M24 40 H98 L90 112 H32 Z" fill="#ffffff" stroke="#6b4a2b" stroke-width="6" stroke-linejoin="round"/>'
           '<path d="M98 54 Q122 58 118 78 Q114 96 92 94" fill="none" stroke="#6b4a2b" stroke-width="8"/>'
           '<ellipse cx="61" cy="42" rx="37" ry="9" fill="#7a4a26" stroke="#6b4a2b" stroke-width="4"/>')
    # One cocoa bean per layer above the cup: the number of beans is the number of pours left.
    sprite("content_cup_bean",
           '<ellipse cx="64" cy="64" rx="34" ry="46" fill="#6b3a1e" stroke="#2e170a" stroke-width="8"/>'
           '<path d="M64 24 Q48 64 64 104" fill="none" stroke="#c9905e" stroke-width="8"/>')
    sprite("content_cacao",
           '<circle cx="64" cy="64" r="50" fill="#f2e2c9" stroke="#6b4a2b" stroke-width="5"/>'
           '<path d="M38 46 H90 L84 96 H44 Z" fill="#7a4a26" stroke="#3d2410" stroke-width="5" stroke-linejoin="round"/>'
           '<path d="M52 38 q6 -10 0 -18 M66 38 q6 -10 0 -18 M80 38 q6 -10 0 -18" fill="none" stroke="#8a8a8a" '
           'stroke-width="4" stroke-linecap="round"/>')
    sprite("content_oven",
           '<rect x="12" y="20" width="104" height="96" rx="12" fill="#c4622d" stroke="#5e2a0e" stroke-width="6"/>'
           '<path d="M28 116 V70 A36 36 0 0 1 100 70 V116 Z" fill="#2e170a" stroke="#5e2a0e" stroke-width="5"/>'
           '<path d="M44 104 q8 -22 20 -8 q10 -24 20 8" fill="#ffb02e" stroke="#ff6a00" stroke-width="4"/>'
           '<rect x="40" y="28" width="48" height="14" rx="5" fill="#e8a06a"/>')
    sprite("content_barrel",
           '<path d="M28 16 H100 Q114 64 100 116 H28 Q14 64 28 16 Z" fill="#b5793d" stroke="#4d2c0f" stroke-width="6"/>'
           '<path d="M22 40 H106 M20 88 H108" stroke="#5a5a5a" stroke-width="8"/>'
           '<path d="M50 18 Q44 64 50 114 M78 18 Q84 64 78 114" fill="none" stroke="#7a4a1e" stroke-width="4"/>')
    sprite("content_palm",
           '<path d="M58 120 Q54 80 66 54 L74 56 Q64 84 70 120 Z" fill="#9b6a3a" stroke="#4d2c0f" stroke-width="4"/>'
           '<path d="M68 52 Q40 20 10 36 Q40 36 68 52 Q60 14 82 6 Q76 30 68 52 Q98 22 120 34 Q94 40 68 52 '
           'Q104 52 116 76 Q90 62 68 52 Q36 56 22 80 Q40 58 68 52 Z" fill="#3fae4a" stroke="#1d5e23" stroke-width="4" '
           'stroke-linejoin="round"/>'
           '<circle cx="60" cy="58" r="9" fill="#6b4a2b"/><circle cx="76" cy="60" r="9" fill="#6b4a2b"/>')
    sprite("content_apple",
           '<path d="M64 36 C30 20 14 56 26 86 C36 112 56 116 64 108 C72 116 92 112 102 86 C114 56 98 20 64 36 Z" '
           'fill="#e8392e" stroke="#7a1010" stroke-width="6"/>'
           '<path d="M64 36 Q62 20 70 10" fill="none" stroke="#5b3414" stroke-width="6"/>'
           '<path d="M70 22 Q88 8 100 20 Q86 30 70 22 Z" fill="#3fae4a" stroke="#1d5e23" stroke-width="3"/>')
    sprite("content_coconut",
           '<circle cx="64" cy="66" r="46" fill="#7a4a26" stroke="#2e170a" stroke-width="6"/>'
           '<circle cx="50" cy="52" r="7" fill="#2e170a"/><circle cx="76" cy="52" r="7" fill="#2e170a"/>'
           '<circle cx="63" cy="72" r="7" fill="#2e170a"/>'
           '<path d="M30 80 Q40 96 58 104" fill="none" stroke="#a8703a" stroke-width="5"/>')


def spawner_templates():
    beans = [look("Layer%d" % i, "content_cup_bean", 3, children=[burst("Beans", [0.42, 0.23, 0.12, 1])],
                  size=0.2) for i in range(3)]
    for i, b in enumerate(beans):
        b["position"] = [-0.2 + 0.2 * i, 0.3, 0]
    template("CoffeeCup", {"name": "CoffeeCup", "components": animator(COMMON) + [
        sounds([("LayerDown", "CupPour"), ("Destroying", "ObstacleBreak")]),
        {"type": "CoffeeCup", "itemID": "CoffeeCup", "fx_CaCao": "CacaoDrop",
         "layerObjects": ["Look/Layer%d" % i for i in range(3)]}],
        "children": [{"name": "Look", "children": [
            {"name": "Cup", "components": [renderer("content_cup", 2, 0.62)]}] + beans}]})
    write(os.path.join(ROOT, "Templates", "Effects", "CacaoDrop.json"), json.dumps({
        "name": "CacaoDrop", "components": [
            {"type": "SpriteRenderer", "sprite": "content_cup_bean", "sortingLayerName": "Effects", "sortingOrder": 20,
             "size": [0.3, 0.3]},
            {"type": "Fx_BombBonus", "Duration": 0.4, "endParticle": "Burst"}],
        "children": [burst("Burst", [0.42, 0.23, 0.12, 1], active=True)]}, indent=2) + "\n")
    template("Cacao", {"name": "Cacao", "components": animator(COMMON) + [
        sounds([("Destroying", "ObstacleBreak")]),
        {"type": "Cacao", "itemID": "Cacao", "destroyingEffect": "CacaoSplash"}],
        "children": [{"name": "Look", "children": [
            {"name": "Icon", "components": [renderer("content_cacao", 2, 0.62)]}]}]})
    effect("CacaoSplash", [0.48, 0.29, 0.15, 1])
    count_goal("Cacao", "content_cacao")
    collection_goal("CoffeeCup", "content_cup")


def token_templates():
    template("LoNuong", {"name": "LoNuong", "components": [
        {"type": "LoNuong", "itemID": "LoNuong", "collectionEffect": "CollectionEffect"}],
        "children": [{"name": "Look", "components": [renderer("content_oven", 4, 0.68)]}]})
    clip("ThungTao_anlan1", 0.5, [{"path": "Look", "property": "scale",
                                   "keys": [[0, [1, 1]], [0.15, [1.15, 0.85]], [0.3, [0.9, 1.1]], [0.5, [1, 1]]]}])
    clip("ThungTao_idle", 1.2, [{"path": "Look", "property": "scale",
                                 "keys": [[0, [1, 1]], [0.6, [1.03, 0.97]], [1.2, [1, 1]]]}], loop=True)
    write(os.path.join(ANIMS, "ThungTao.json"), json.dumps({"animations": [
        {"name": "anhet", "duration": 0.6}, {"name": "anhet2", "duration": 0.6}, {"name": "anlan1", "duration": 0.5},
        {"name": "idle", "duration": 1.2}, {"name": "thongbao", "duration": 0.8}]}) + "\n")
    template("ThungTao", {"name": "ThungTao", "components": [
        {"type": "Animation"}, {"type": "ContentAnimator", "clips": [{"name": "anlan1", "clip": "ThungTao_anlan1"},
                                                                      {"name": "idle", "clip": "ThungTao_idle"}]},
        {"type": "SkeletonAnimation", "skeletonDataAsset": "ThungTao", "animationName": "idle", "loop": True},
        {"type": "ThungTao", "itemID": "ThungTao", "skeleton": "."}],
        "children": [{"name": "Look", "components": [renderer("content_barrel", 4, 0.66)]}]})
    template("CoconutTree", {"name": "CoconutTree", "components": [{"type": "CoconutTree", "itemID": "CoconutTree"}],
                             "children": [{"name": "Look", "components": [renderer("content_palm", 4, 0.7)]}]})
    for name, art, color in (("Apple", "content_apple", [1, 0.3, 0.25, 1]),
                             ("Coconut", "content_coconut", [0.55, 0.35, 0.2, 1])):
        template(name, {"name": name, "components": [
            sounds([("Destroying", "TokenPop")]), {"type": name, "itemID": name, "effect": "Effect"}],
            "children": [{"name": "Effect", "active": False, "children": [
                {"name": "Icon", "components": [renderer(art, 20, 0.42, "Effects")]},
                burst("Sparks", color, active=True)]}]})
        count_goal(name, art)
    # The oven's levels count the cakes they collect (BanhNuongGoal clears the board of them).
    count_goal("BanhNuong", "content_banhnuong", "BanhNuongCountGoal")


def main():
    common_clips()
    stump_art()
    layered_template("GocCay", "GocCay", "GocCay", "content_goccay", 3, [("Destroying", "ObstacleBreak")], True)
    cactus_art()
    layered_template("XuongRong", "XuongRong", "XuongRong", "content_xuongrong", 3, [("Destroying", "ObstacleBreak")], True)
    donut_art()
    layered_template("Donus", "Donus", "Donus", "content_donus", 3, [("Destroying", "ObstacleBreak")], False)
    cake_art()
    layered_template("Gato", "Gato", "Gato", "content_gato", 3, [("Destroying", "ObstacleBreak")], False)
    glass_art()
    glass_template()
    one_hit_art()
    one_hit_template("StoneChip", "StoneChip", "content_stonechip", False, "ObstacleBreak", [0.6, 0.64, 0.68, 1])
    one_hit_template("BanhNuong", "BanhNuong", "content_banhnuong", False, "ObstacleBreak", [0.95, 0.75, 0.45, 1])
    one_hit_template("StoneBlock", "StoneBlock", "content_stoneblock", True, "ObstacleBreak", [0.5, 0.53, 0.56, 1])
    one_hit_template("MonkeyStatue", "MonkeyStatue", "content_monkey", False, "ObstacleBreak", [0.73, 0.66, 0.56, 1])
    sand_outline()
    sand_template()
    clock_template()
    puzzle_art()
    puzzle_template()
    color_keyed_art()
    color_keyed_templates()
    cover_art()
    cover_template("Cloud", "content_cloud", "ObstacleBreak", [1, 1, 1, 1])
    cover_template("Dirt", "content_dirt", "ObstacleBreak", [0.42, 0.29, 0.17, 1])
    cover_template("SpiderThread", "content_web", "ObstacleBreak", [0.95, 0.95, 0.95, 1])
    creature_art()
    oyster_template()
    mole_template()
    compass_template()
    for target, icon in [("GocCay", "content_goccay_3"), ("XuongRong", "content_xuongrong_3"),
                         ("Donus", "content_donus_3"), ("Gato", "content_gato_3"), ("PuzzleBox", "content_puzzlebox_1"),
                         ("StoneChip", "content_stonechip"), ("BanhNuong", "content_banhnuong"),
                         ("BaiCat", "content_baicat"), ("Clock", "content_clock"), ("StoneBlock", "content_stoneblock"),
                         ("MonkeyStatue", "content_monkey"), ("ColorWoodBox", "content_colorwoodbox"),
                         ("WrappedCandy", "content_wrappedcandy"), ("ColorTransChip", "content_colortrans"),
                         ("Cloud", "content_cloud_3"), ("Dirt", "content_dirt_3"), ("SpiderThread", "content_web_3"),
                         ("Glass", "content_glass_3"), ("NgocTrai", "content_oyster_closed"),
                         ("ChuotChui", "content_mole"), ("LaBan", "content_compass")]:
        collection_goal(target, icon)
    moving_contents()
    # Rivers, water, teleports, stones, ingredients, characters, cups and spawners.
    river_art()
    river_template()
    water_art()
    water_template()
    teleport_art()
    teleport_template()
    stone_art()
    stone_template()
    ingredient_art()
    ingredient_templates()
    character_art()
    character_templates()
    spawner_art()
    spawner_templates()
    token_templates()
    return 0


if __name__ == "__main__":
    sys.exit(main())
