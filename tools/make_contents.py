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
    return 0


if __name__ == "__main__":
    sys.exit(main())
