"""Art, clips, skeletons and templates of the contents that act after every move: the rat, the squid
with its ink chip, the colour-taking creature, moss, ice, lava, dynamite, the cliff and the tree.
make_contents.py runs main() with its helpers in `h`."""

CHIP_SPRITES = [(0, "chip_red"), (1, "chip_green"), (2, "chip_blue"), (3, "chip_yellow"), (4, "chip_purple"),
                (5, "chip_orange")]
SKINS = [(0, "do", "#e8413c"), (1, "xanhla", "#3fae4a"), (2, "xanhduong", "#3a7bdc"), (3, "vang", "#f2c230"),
         (4, "tim", "#9b59d0"), (5, "cam", "#f28a2e"), (100, "trang", "#f4f4f4")]
# The chip emblems' shapes, drawn small on coloured contents so that colours read by shape too.
EMBLEMS = {
    "do": '<circle cx="0" cy="0" r="11" fill="#fff" stroke="#222" stroke-width="3"/>',
    "xanhla": '<rect x="-10" y="-10" width="20" height="20" rx="5" fill="#fff" stroke="#222" stroke-width="3"/>',
    "xanhduong": '<path d="M0 -12 L12 0 L0 12 L-12 0 Z" fill="#fff" stroke="#222" stroke-width="3"/>',
    "vang": '<path d="M0 -13 L4 -4 L13 -4 L6 2 L9 12 L0 6 L-9 12 L-6 2 L-13 -4 L-4 -4 Z" fill="#fff" '
            'stroke="#222" stroke-width="2.5"/>',
    "tim": '<path d="M0 -12 L12 10 L-12 10 Z" fill="#fff" stroke="#222" stroke-width="3"/>',
    "cam": '<path d="M-6 -12 H6 L12 0 L6 12 H-6 L-12 0 Z" fill="#fff" stroke="#222" stroke-width="3"/>',
    "trang": '<circle cx="0" cy="0" r="12" fill="none" stroke="#555" stroke-width="3" stroke-dasharray="5 4"/>',
}


# What the ink chip is, written into its template.
KEOMUC_ABOUT = ("The ink chip a squid spits: a plain chip blotted with ink. It keeps the colour of the chip it "
                "replaced and shows it by that chip's emblem under the ink, but it can be neither tapped nor "
                "matched into a group. A match of plain chips next to it, a bomb or a booster washes it away "
                "for good (100 points).")


def chip_switch(h):
    return {"type": "SetSpriteColor", "target": "Sprite", "action": "ChangeSprite",
            "sprites": [{"color": c, "sprite": s} for c, s in CHIP_SPRITES]}


# ---- art ----

def rat_art(h):
    grey, dark, pink = "#9aa0a8", "#3d4046", "#f4a9b8"

    def rat(extra, eyes):
        return ('<path d="M96 96 C120 100 122 78 108 70" fill="none" stroke="%s" stroke-width="5" '
                'stroke-linecap="round"/>'
                '<ellipse cx="64" cy="80" rx="36" ry="30" fill="%s" stroke="%s" stroke-width="5"/>'
                '<circle cx="38" cy="40" r="17" fill="%s" stroke="%s" stroke-width="5"/>'
                '<circle cx="90" cy="40" r="17" fill="%s" stroke="%s" stroke-width="5"/>'
                '<circle cx="38" cy="40" r="8" fill="%s"/><circle cx="90" cy="40" r="8" fill="%s"/>'
                '<ellipse cx="64" cy="62" rx="27" ry="23" fill="%s" stroke="%s" stroke-width="5"/>'
                '%s<circle cx="64" cy="74" r="5" fill="%s"/>'
                '<path d="M52 78 L34 74 M52 81 L34 84 M76 78 L94 74 M76 81 L94 84" stroke="%s" stroke-width="2"/>%s'
                % (pink, grey, dark, grey, dark, grey, dark, pink, pink, grey, dark, eyes, pink, dark, extra))
    open_eyes = '<circle cx="54" cy="58" r="5" fill="%s"/><circle cx="74" cy="58" r="5" fill="%s"/>' % (dark, dark)
    dizzy = ('<path d="M49 53 l10 10 M59 53 l-10 10 M69 53 l10 10 M79 53 l-10 10" stroke="%s" stroke-width="4"/>'
             % dark)
    stars = ('<path d="M20 18 l4 8 8 1 -6 6 2 8 -8 -4 -8 4 2 -8 -6 -6 8 -1 Z" fill="#ffd21f" stroke="#7a5a00" '
             'stroke-width="2"/><path d="M100 14 l3 6 6 1 -4 4 1 6 -6 -3 -6 3 1 -6 -4 -4 6 -1 Z" fill="#ffd21f" '
             'stroke="#7a5a00" stroke-width="2"/>')
    band = '<rect x="38" y="30" width="26" height="9" rx="3" fill="#fff" stroke="%s" stroke-width="2" ' \
           'transform="rotate(-25 51 34)"/>' % dark
    band2 = band + '<rect x="70" y="92" width="24" height="9" rx="3" fill="#fff" stroke="%s" stroke-width="2" ' \
                   'transform="rotate(20 82 96)"/>' % dark
    h.sprite("content_rat_3", rat("", open_eyes))
    h.sprite("content_rat_2", rat(band + stars, dizzy))
    h.sprite("content_rat_1", rat(band2 + stars, dizzy))
    h.sprite("content_rat_0", '<g opacity="0.55">%s</g>' % rat(band2, dizzy))


def squid_art(h):
    body, dark, light = "#c25fb7", "#5c1f57", "#f0b3e9"
    legs_calm = "".join('<path d="M%d 84 q%d 18 %d 34" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                        % (x, d, -d // 2, body) for x, d in [(42, -8), (54, -4), (64, 0), (74, 4), (86, 8)])
    legs_wide = "".join('<path d="M%d 84 q%d 14 %d 26" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                        % (x, d, d, body) for x, d in [(42, -20), (54, -10), (64, 0), (74, 10), (86, 20)])

    def squid(legs, eyes):
        return ('%s<path d="M64 8 C96 30 98 70 92 88 H36 C30 70 32 30 64 8 Z" fill="%s" stroke="%s" stroke-width="5"/>'
                '<path d="M36 44 L22 30 M92 44 L106 30" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                '<circle cx="56" cy="36" r="6" fill="%s"/><circle cx="72" cy="36" r="6" fill="%s"/>%s'
                % (legs, body, dark, body, light, light, eyes))
    h.sprite("content_conmuc_idle", squid(legs_calm, '<circle cx="52" cy="62" r="8" fill="#fff" stroke="%s" '
                                         'stroke-width="3"/><circle cx="76" cy="62" r="8" fill="#fff" stroke="%s" '
                                         'stroke-width="3"/><circle cx="53" cy="63" r="4" fill="%s"/>'
                                         '<circle cx="77" cy="63" r="4" fill="%s"/>' % (dark, dark, dark, dark)))
    spiral = ('<path d="M%d 62 m-8 0 a8 8 0 1 1 8 8 a5 5 0 1 1 -5 -5 a2 2 0 1 1 2 2" fill="none" stroke="%s" '
              'stroke-width="3"/>')
    h.sprite("content_conmuc_choang",
             squid(legs_calm, (spiral % (52, dark)) + (spiral % (76, dark)) +
                   '<path d="M30 12 l4 8 8 1 -6 6 2 8 -8 -4 -8 4 2 -8 -6 -6 8 -1 Z" fill="#ffd21f" '
                   'stroke="#7a5a00" stroke-width="2"/><path d="M96 6 l3 6 6 1 -4 4 1 6 -6 -3 -6 3 1 -6 -4 -4 6 -1 Z" '
                   'fill="#ffd21f" stroke="#7a5a00" stroke-width="2"/>'))
    h.sprite("content_conmuc_jump", squid(legs_wide, '<path d="M44 62 q8 -8 16 0 M68 62 q8 -8 16 0" fill="none" '
                                         'stroke="%s" stroke-width="4" stroke-linecap="round"/>' % dark))
    # The ink over a chip: dark blots with drips; the chip's emblem stays visible between them.
    h.sprite("content_keomuc_ink",
             '<g fill="#1b1030" fill-opacity="0.78"><circle cx="40" cy="36" r="18"/><circle cx="86" cy="44" r="14"/>'
             '<circle cx="70" cy="92" r="16"/><circle cx="30" cy="86" r="10"/><circle cx="100" cy="84" r="8"/>'
             '<path d="M40 50 v22 a4 4 0 0 0 8 0 v-18 Z"/><path d="M86 56 v14 a4 4 0 0 0 8 0 v-10 Z"/></g>'
             '<g fill="#fff" fill-opacity="0.6"><circle cx="34" cy="30" r="4"/><circle cx="82" cy="40" r="3"/></g>')
    h.sprite("content_ink_drop", '<path d="M64 16 C84 48 96 64 96 82 a32 32 0 0 1 -64 0 C32 64 44 48 64 16 Z" '
                                 'fill="#1b1030" stroke="#000" stroke-width="4"/>')


def jellyfish_art(h):
    for _, skin, color in SKINS:
        legs = "".join('<path d="M%d 78 q%d 16 0 34" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" '
                       'stroke-opacity="0.85"/>' % (x, d, color) for x, d in [(38, 8), (52, -8), (64, 8), (76, -8),
                                                                                      (90, 8)])
        h.sprite("content_consua_" + skin,
                 '%s<path d="M16 76 C16 30 40 14 64 14 C88 14 112 30 112 76 Q100 86 88 76 Q76 86 64 76 Q52 86 40 76 '
                 'Q28 86 16 76 Z" fill="%s" stroke="#333" stroke-width="5"/>'
                 '<ellipse cx="44" cy="34" rx="10" ry="6" fill="#fff" fill-opacity="0.6"/>'
                 '<circle cx="50" cy="56" r="5" fill="#222"/><circle cx="78" cy="56" r="5" fill="#222"/>'
                 '<g transform="translate(64 38)">%s</g>' % (legs, color, EMBLEMS[skin]))


def moss_art(h):
    green, dark, light = "#4f9a2c", "#24501a", "#8fd35a"
    blobs = "".join('<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="4"/>' % (x, y, r, green, dark, )
                    for x, y, r in [(40, 44, 24), (84, 42, 26), (44, 86, 26), (86, 86, 24), (64, 64, 28)])
    tufts = "".join('<path d="M%d %d l-4 -10 M%d %d l4 -10 M%d %d v-11" stroke="%s" stroke-width="3" '
                    'stroke-linecap="round"/>' % (x, y, x, y, x, y, light) for x, y in [(40, 40), (86, 38), (62, 62),
                                                                                         (44, 84), (86, 84)])
    h.sprite("content_reu", blobs + tufts)
    # The tendril a moss grows to its right (turned for the other sides).
    h.sprite("content_reu_grow", '<path d="M0 64 C30 40 60 88 128 64" fill="none" stroke="%s" stroke-width="16" '
                                 'stroke-linecap="round"/><circle cx="118" cy="64" r="12" fill="%s" stroke="%s" '
                                 'stroke-width="4"/>' % (green, light, dark))


def ice_art(h):
    h.sprite("content_ice",
             '<rect x="8" y="8" width="112" height="112" rx="14" fill="#bfe9ff" fill-opacity="0.55" stroke="#5fb4e6" '
             'stroke-width="6"/><path d="M20 40 L40 20 M20 64 L64 20 M88 108 L108 88" stroke="#fff" '
             'stroke-width="6" stroke-linecap="round" stroke-opacity="0.85"/>'
             '<path d="M70 70 l14 -6 M70 70 l6 14 M70 70 l-10 10" stroke="#5fb4e6" stroke-width="3"/>')
    h.sprite("content_ice_shard", '<path d="M64 10 L92 64 L64 118 L36 64 Z" fill="#dff4ff" stroke="#5fb4e6" '
                                  'stroke-width="5"/>')


def lava_art(h):
    h.sprite("content_lava",
             '<path d="M20 70 C16 40 40 16 70 18 C98 20 116 44 110 74 C106 100 84 114 60 110 C36 108 22 94 20 70 Z" '
             'fill="#5a2a1a" stroke="#2a0d05" stroke-width="5"/>'
             '<path d="M34 60 L52 66 L60 48 L76 58 L92 46 M50 90 L62 74 L80 86 L96 72" fill="none" stroke="#ff8a1f" '
             'stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>'
             '<circle cx="60" cy="48" r="5" fill="#ffd21f"/><circle cx="80" cy="86" r="4" fill="#ffd21f"/>')
    h.sprite("content_lava_shot", '<circle cx="64" cy="64" r="34" fill="#ff6a1a" stroke="#ffd21f" stroke-width="8"/>')


def dynamite_art(h):
    sticks = "".join('<rect x="%d" y="40" width="26" height="76" rx="8" fill="#d8362f" stroke="#6a100c" '
                     'stroke-width="5"/>' % x for x in (24, 51, 78))
    h.sprite("content_dynamite",
             sticks + '<rect x="18" y="66" width="92" height="16" fill="#f3e0b0" stroke="#6a100c" stroke-width="4"/>'
             '<path d="M64 40 C64 22 80 20 88 10" fill="none" stroke="#3a2a1a" stroke-width="5" '
             'stroke-linecap="round"/>')
    h.sprite("content_dynamite_spark",
             '<path d="M88 2 l5 9 10 -2 -6 8 8 6 -10 1 0 10 -7 -7 -7 7 0 -10 -10 -1 8 -6 -6 -8 10 2 Z" fill="#ffd21f" '
             'stroke="#ff6a1a" stroke-width="3"/>'
             '<circle cx="64" cy="64" r="58" fill="none" stroke="#ff3b1f" stroke-width="8" stroke-dasharray="14 10"/>')
    h.sprite("content_dynamite_label", '<circle cx="64" cy="64" r="30" fill="#fff" stroke="#222" stroke-width="5"/>')


def cliff_art(h):
    h.sprite("content_vachda",
             '<path d="M6 122 L14 30 L40 10 L70 22 L96 8 L122 34 L122 122 Z" fill="#8b8f96" stroke="#3b3e43" '
             'stroke-width="6" stroke-linejoin="round"/>'
             '<path d="M16 56 H112 M12 86 H118 M40 56 V86 M80 86 V120 M74 26 V56" stroke="#3b3e43" stroke-width="4"/>'
             '<path d="M30 40 l10 -8 M92 30 l10 8" stroke="#c9ccd1" stroke-width="4" stroke-linecap="round"/>')
    h.sprite("content_tree",
             '<rect x="54" y="74" width="20" height="46" rx="4" fill="#8a5a2b" stroke="#4a2a0b" stroke-width="5"/>'
             '<circle cx="64" cy="46" r="36" fill="#3f9a3a" stroke="#1d4e1b" stroke-width="5"/>'
             '<circle cx="38" cy="68" r="20" fill="#3f9a3a" stroke="#1d4e1b" stroke-width="5"/>'
             '<circle cx="90" cy="68" r="20" fill="#3f9a3a" stroke="#1d4e1b" stroke-width="5"/>'
             '<circle cx="52" cy="36" r="6" fill="#e8413c"/><circle cx="80" cy="52" r="6" fill="#e8413c"/>')


def art(h):
    rat_art(h)
    squid_art(h)
    jellyfish_art(h)
    moss_art(h)
    ice_art(h)
    lava_art(h)
    dynamite_art(h)
    cliff_art(h)


# ---- clips and skeletons ----

def clips(h):
    h.clip("Dynamite_explosion", 0.25, [{"path": "Look", "property": "scale",
                                         "keys": [[0, [1, 1]], [0.1, [1.5, 1.5]], [0.25, [0, 0]]]}])
    h.clip("Creature_jump", 0.3, [{"path": "Look", "property": "scale",
                                   "keys": [[0, [1, 1]], [0.15, [1.25, 1.25]], [0.3, [1, 1]]]}])


def skeleton(h, name, animations, skins=None):
    data = {"animations": animations}
    if skins:
        data["skins"] = skins
    h.write_animation(name, data)


def skeletons(h):
    # The squid: idle loop, stunned loop, the jump "jamp" (played at double speed).
    skeleton(h, "ConMuc", [{"name": "idle", "duration": 1.0}, {"name": "choang", "duration": 0.8},
                           {"name": "jamp", "duration": 0.6}])
    # The colour-taking creature: one looping animation, a skin per colour.
    skeleton(h, "ConSua", [{"name": "idle", "duration": 1.2}], skins=[s for _, s, _ in SKINS])
    # Moss growth upwards, to the right, to the left and downwards, in that order.
    skeleton(h, "Reu", [{"name": n, "duration": 0.6} for n in ("len", "phai", "trai", "xuong")])


# ---- templates ----

def particles(color, count=12, order=5):
    return {"type": "ParticleSystem", "sprite": "particle", "sortingLayerName": "Effects", "sortingOrder": order,
            "duration": 0.05, "burst": count, "startLifetime": [0.3, 0.55], "startSpeed": [1.2, 2.8],
            "startSize": [0.08, 0.16], "spread": 360, "radius": 0.15, "gravity": [0, -5], "startColor": color,
            "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0.8], [1, 1, 1, 0]], "sizeOverLifetime": [1, 0.4]}


def effect(h, name, color, count=14):
    h.effect(name, color, count)


def templates(h):
    COMMON = h.COMMON
    R = h.renderer

    effect(h, "RatPuff", [0.75, 0.75, 0.78, 1])
    effect(h, "InkSplash", [0.1, 0.06, 0.2, 1])
    effect(h, "JellyPop", [0.95, 0.85, 1, 1])
    effect(h, "MossBits", [0.31, 0.6, 0.17, 1])
    effect(h, "IceShards", [0.75, 0.92, 1, 1], 16)
    effect(h, "LavaSparks", [1, 0.55, 0.1, 1], 16)
    effect(h, "DynamiteBlast", [1, 0.5, 0.15, 1], 30)

    looks = []
    for i in range(4):
        children = [h.burst("Puff", [0.75, 0.75, 0.78, 1])] if i < 3 else None
        looks.append(h.look("Layer%d" % i, "content_rat_%d" % i, 4, active=(i == 3), children=children))
    h.template("Rat", {"name": "Rat", "components": h.animator(COMMON) + [
        {"type": "Rat", "itemID": "Rat", "layerObjects": ["Look/Layer%d" % i for i in range(4)]}],
        "children": [{"name": "Look", "children": looks}]})

    h.template("InkShot", {"name": "InkShot", "components": [
        R("content_ink_drop", 20, 0.3, layer="Effects"),
        {"type": "Fx_BombBonus", "Duration": 0.25, "endParticle": "Splash"}],
        "children": [{"name": "Splash", "components": [dict(particles([0.1, 0.06, 0.2, 1], 10, 21), duration=0.2)]}]})
    h.template("ConMuc", {"name": "ConMuc", "components": h.animator(
        [c for c in COMMON if c[0] != "LayerDown"] + [("Jump", "Creature_jump")]) + [
        h.sounds([("Destroying", "SquidBreak")]),
        {"type": "ConMuc", "itemID": "ConMuc", "anim": "Look", "fx_NhaMuc": "@InkShot",
         "destroyingEffect": "InkSplash"}],
        "children": [{"name": "Look", "components": [
            {"type": "SkeletonAnimation", "skeletonDataAsset": "ConMuc", "animationName": "idle", "loop": True},
            {"type": "ConMucAnim", "skeleton": "Look", "looks": ["Look/Idle", "Look/Choang", "Look/Jump"]}],
            "children": [h.look("Idle", "content_conmuc_idle", 4),
                         h.look("Choang", "content_conmuc_choang", 4, active=False),
                         h.look("Jump", "content_conmuc_jump", 4, active=False)]}]})
    # The ink chip: a plain chip under ink. Its colour shows by its chip emblem (switched by
    # colour like a plain chip's); it is not tapped or matched, and one match next to it, a bomb
    # or a booster washes it away.
    h.template("KeoMuc", {"name": "KeoMuc", "about": KEOMUC_ABOUT, "components": h.animator([c for c in COMMON if c[0] != "LayerDown"]) + [
        h.sounds([("Destroying", "InkWash")]),
        {"type": "KeoMuc", "destroyingEffect": "InkSplash"}],
        "children": [{"name": "Look", "children": [
            {"name": "Icon", "components": [R("chip_red", 0, 0.6), chip_switch(h)]},
            h.look("Ink", "content_keomuc_ink", 2, 0.66)]}]})

    h.template("ConSua", {"name": "ConSua", "components": h.animator(COMMON) + [
        h.sounds([("LayerDown", "JellyTake"), ("Destroying", "JellyPop")]),
        {"type": "ConSua", "itemID": "ConSua", "skeleton": "Look", "body": "Look/Body",
         "skinSprite": "content_consua_", "destroyingEffect": "JellyPop"}],
        "children": [{"name": "Look", "components": [
            {"type": "SkeletonAnimation", "skeletonDataAsset": "ConSua", "initialSkinName": "trang",
             "animationName": "idle", "loop": True}],
            "children": [h.look("Body", "content_consua_trang", 4)]}]})

    h.template("Reu", {"name": "Reu", "components": h.animator([c for c in COMMON if c[0] != "LayerDown"]) + [
        {"type": "Reu", "itemID": "Reu", "anim": "Look/Growth", "destroyingEffect": "MossBits"}],
        "children": [{"name": "Look", "children": [
            h.look("Body", "content_reu", 4),
            {"name": "Growth", "components": [
                {"type": "SkeletonAnimation", "skeletonDataAsset": "Reu"},
                {"type": "ReuAnim", "skeleton": "Look/Growth", "renderer": "Look/Growth/Tendril"}],
             "children": [{"name": "Tendril", "active": False, "children": [
                 {"name": "Vine", "position": [0.35, 0, 0], "components": [R("content_reu_grow", 3, 0.7)]}]}]}]}]})

    h.template("Ice", {"name": "Ice", "components": h.animator(
        [("Awake", "Content_awake"), ("Destroying", "Content_destroying")]) + [
        h.sounds([("Awake", "IceGrow"), ("Destroying", "IceBreak")]),
        {"type": "Ice", "destroyingEffect": "IceShards"}],
        "children": [{"name": "Look", "children": [h.look("Body", "content_ice", 8, 0.7)]}]})

    h.template("LavaChip", {"name": "LavaChip", "components": h.animator([c for c in COMMON if c[0] != "LayerDown"]) + [
        h.sounds([("Destroying", "LavaCrack")]),
        {"type": "LavaChip", "rocketEffect": "@LavaShot", "destroyingEffect": "LavaSparks"}],
        "children": [{"name": "Look", "children": [h.look("Body", "content_lava", 4)]}]})
    h.template("LavaShot", {"name": "LavaShot", "components": [
        {"type": "NodeEffect", "isLinear": False, "offsetDistace": [0.2, 0.8], "offsetAngle": [0, 360]},
        R("content_lava_shot", 20, 0.3, layer="Effects")]})

    h.template("Dynamite", {"name": "Dynamite", "components": h.animator(COMMON + [("Explosion", "Dynamite_explosion")]) + [
        h.sounds([("Destroying", "Defuse"), ("Explosion", "DynamiteBoom")]),
        {"type": "Dynamite", "explosionEffect": "@DynamiteBlast", "counter": "Look/Counter",
         "warningObject": "Look/Warning"}],
        "children": [{"name": "Look", "children": [
            h.look("Sticks", "content_dynamite", 3),
            {"name": "Label", "position": [0, -0.02, 0], "components": [R("content_dynamite_label", 4, 0.3)]},
            {"name": "Emblem", "position": [-0.2, 0.2, 0],
             "components": [R("chip_red", 5, 0.24), chip_switch(h)]},
            {"name": "Counter", "position": [0, -0.02, 0], "components": [
                {"type": "TextRenderer", "text": "0", "size": 0.2, "color": "#111111", "sortingLayerName": "Chips",
                 "sortingOrder": 6}]},
            {"name": "Warning", "active": False, "components": [R("content_dynamite_spark", 7, 0.7)]}]}]})

    h.template("VachDa", {"name": "VachDa", "components": h.animator([("Awake", "Content_awake"),
                                                                       ("Press", "Content_press")]) + [
        {"type": "VachDa", "itemID": "VachDa"}],
        "children": [{"name": "Look", "children": [h.look("Body", "content_vachda", 4, 0.7)]}]})
    h.template("Tree", {"name": "Tree", "components": h.animator([("Awake", "Content_awake"),
                                                                   ("Press", "Content_press")]) + [
        {"type": "Tree", "itemID": "Tree", "CommonRate": 0, "MergeRate": 0, "SpecialRate": 0}],
        "children": [{"name": "Look", "children": [h.look("Body", "content_tree", 4, 0.7)]}]})


def more_templates(h):
    # Goals that clear the board of a creature or of moss.
    for target, icon in [("Rat", "content_rat_3"), ("ConMuc", "content_conmuc_idle"), ("ConSua", "content_consua_trang"),
                         ("Reu", "content_reu")]:
        h.collection_goal(target, icon)


def main(h):
    art(h)
    clips(h)
    skeletons(h)
    templates(h)
    more_templates(h)
