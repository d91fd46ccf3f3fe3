#!/usr/bin/env python3
"""Writes the chest and the face-down gift card: their skeleton stand-ins (Animations/StarChest,
Animations/GiftCard: the animations in the order the code picks them by, with the named events
the chest popups and the cards wait for) and a template of each under Templates/Rewards/. The
popups that show a chest or deal cards build them with `star_chest` and `gift_card` (import this
file), so that the paths inside point into the popup. Run it after changing a layout here."""
import importlib.util, os

HERE = os.path.dirname(os.path.abspath(__file__))
flow_script = importlib.util.spec_from_file_location("flow_templates", os.path.join(HERE, "make-flow-templates.py"))
F = importlib.util.module_from_spec(flow_script)
flow_script.loader.exec_module(F)
rect, node, image, label, write, write_anim, STRETCH = F.rect, F.node, F.image, F.label, F.write, F.write_anim, F.STRETCH

# The chest's states, in the order of StarChestAnim::State; "open1" and "open2" each hold an event
# of their name where a card is to appear.
CHEST_ANIMS = [
    {"name": "idle_full", "duration": 1.2},
    {"name": "idle", "duration": 1.0},
    {"name": "idle_open", "duration": 1.0},
    {"name": "open1", "duration": 1.0, "events": [{"time": 0.6, "name": "open1"}]},
    {"name": "open2", "duration": 1.0, "events": [{"time": 0.6, "name": "open2"}]},
    {"name": "start", "duration": 0.8},
]
CHEST_SPRITES = ["chest_closed", "chest_closed", "chest_open", "chest_open", "chest_open", "chest_closed"]
# The card's animations, in the order of GiftCard::State: "open" turns it over by itself, "openSelect"
# when it is picked (its event "open-click" tells the owner).
CARD_ANIMS = [
    {"name": "idle", "duration": 1.0},
    {"name": "open", "duration": 0.5, "events": [{"time": 0.25, "name": "open"}]},
    {"name": "openSelect", "duration": 0.6, "events": [{"time": 0.3, "name": "open-click"}]},
    {"name": "endOpen", "duration": 1.0},
]


def star_chest(name, path, pos=(0, 0), size=(400, 360), amin=(0.5, 0.5)):
    """A chest node; `path` is its path from the template's root ("." for the root itself)."""
    return node(name, [rect(amin, pos=pos, size=size), image(CHEST_SPRITES[5]),
                       {"type": "SkeletonAnimation", "skeletonDataAsset": "StarChest"},
                       {"type": "StarChestAnim", "image": path, "stateSprites": CHEST_SPRITES}])


def gift_card(name, path, pos=(0, 0), size=(200, 260), amin=(0.5, 0.5)):
    """A face-down card node; `path` is its path from the template's root ("." for the root)."""
    p = "" if path == "." else path + "/"
    return node(name, [rect(amin, pos=pos, size=size), image("", [1, 1, 1, 0], raycast=True), {"type": "Button"},
                       {"type": "SkeletonAnimation", "skeletonDataAsset": "GiftCard", "animationName": "idle", "loop": True},
                       {"type": "GiftCard", "skeleton": path, "button": path, "imgCard": p + "Body",
                        "spriteBack": "card_back", "spriteFace": "card_face", "boneFollower": p + "Body/Bone",
                        "objIcon": p + "Body/Bone/Icon", "imgIcon": p + "Body/Bone/Icon",
                        "txtValue": p + "Body/Bone/Icon/Value", "objVideo": p + "Body/Bone/Video"}], [
        node("Body", [rect(**STRETCH), image("card_back")], [
            node("Bone", [rect(**STRETCH)], [
                node("Icon", [rect((0.5, 0.5), pos=(0, 20), size=(120, 120)), image("")], [
                    node("Value", [rect((0.5, 0), pos=(0, -50), size=(180, 60)), label("", 44)])]),
                node("Video", [rect((0.5, 0.5), pos=(0, 0), size=(110, 90)), image("icon_video")], active=False),
            ], active=False)])])


if __name__ == "__main__":
    write_anim("StarChest", {"skins": ["default"], "animations": CHEST_ANIMS})
    write_anim("GiftCard", {"skins": ["default"], "animations": CARD_ANIMS})
    write("Templates/Rewards/StarChest", star_chest("StarChest", "."))
    write("Templates/Rewards/GiftCard", gift_card("GiftCard", "."))
    print("reward templates written")
