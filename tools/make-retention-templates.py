#!/usr/bin/env python3
"""Writes the retention features' templates under resources/: the in-scene notification banner
(its node, which the menu scene and the game scene hold under Canvas/Root, and its clip) and the
feature-unlock clip of the menu's locks. The menu scene takes the banner from
make-menu-templates.py; the game scene, which has no generator, is given it here. Run it after
changing a layout here (and then make-menu-templates.py)."""
import importlib.util, json, os

HERE = os.path.dirname(os.path.abspath(__file__))
flow_script = importlib.util.spec_from_file_location("flow_templates", os.path.join(HERE, "make-flow-templates.py"))
F = importlib.util.module_from_spec(flow_script)
flow_script.loader.exec_module(F)
rect, node, image, label, loc, STRETCH = F.rect, F.node, F.image, F.label, F.loc, F.STRETCH

ROOT = "Canvas/Root/"

def banner(root=ROOT):
    """The banner holder "Notification" (always shown) and its banner (hidden until a record shows)."""
    p = root + "Notification/Banner/"
    comp = {"type": "NotificationGame", "txtDesc": p + "Normal/TxtDesc", "txtNote": p + "Normal/TxtNote",
            "txtMessage": p + "Message/TxtMessage", "txtReward": p + "Reward/TxtReward", "imgReward": p + "Reward/Icon",
            "animator": p[:-1], "btnCollect": p + "Reward/BtnClaim", "objReward": p + "Reward",
            "objNormal": p + "Normal", "objMessage": p + "Message", "showState": "Show",
            "listTextLocalization": [loc("Claim", p + "Reward/BtnClaim/Text")]}
    banner_node = node("Banner", [
        rect((0.5, 1), pos=(0, -420), size=(900, 220)), image("notification_banner"),
        {"type": "Animator", "states": [{"name": "Show", "clip": "NotificationShow"}], "unscaledTime": True}, comp], [
        node("Normal", [rect(**STRETCH)], [
            node("TxtNote", [rect((0, 1), (1, 1), pos=(0, -58), size=(-80, 50)), label("", 38, "#b5793e")]),
            node("TxtDesc", [rect((0, 0), (1, 1), pos=(40, -24), size=(-360, -100)), label("", 42, "#4a2c12")])]),
        node("Message", [rect(**STRETCH)], [
            node("TxtMessage", [rect((0, 0), (1, 1), pos=(0, 0), size=(-120, -40)), label("", 42, "#4a2c12")])],
             active=False),
        node("Reward", [rect((1, 0.5), pos=(-150, -14), size=(260, 160))], [
            node("Icon", [rect((0, 0.5), pos=(40, 20), size=(76, 76)), image("icon_coin")]),
            node("TxtReward", [rect((0, 0.5), pos=(130, 20), size=(120, 60)), label("", 38, "#4a2c12")]),
            node("BtnClaim", [rect((0.5, 0), pos=(0, 30), size=(230, 76)), image("popup_button_blue", raycast=True),
                                {"type": "Button"}], [node("Text", [rect(**STRETCH), label("", 34, "#ffffff")])])])],
        active=False)
    return node("Notification", [rect(**STRETCH)], [banner_node])

def write_clips():
    # In, a hold long enough to read and press Collect, out; the end frees the banner.
    F.write_anim("NotificationShow", {"name": "NotificationShow", "length": 3.0, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, [0.2, 0.2]], [0.2, [1.06, 1.06]], [0.3, [1, 1]],
                                                  [2.7, [1, 1]], [3.0, [0.2, 0.2]]]}],
        "events": [{"time": 3.0, "function": "EndAnimation", "parameter": ""}]})
    # A menu feature opening: the lock jumps, turns and goes; the button bounces.
    F.write_anim("UnlockFeature", {"name": "Unlock", "length": 1.2, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, [1, 1]], [0.6, [1, 1]], [0.8, [1.25, 1.25]], [1.0, [0.92, 0.92]],
                                                  [1.2, [1, 1]]]},
        {"path": "Lock", "property": "scale", "keys": [[0, [1, 1]], [0.25, [1.4, 1.4]], [0.6, [0, 0]], [1.2, [0, 0]]]},
        {"path": "Lock", "property": "rotation", "keys": [[0, 0], [0.6, 180], [1.2, 180]]},
        {"path": "Burst", "property": "active", "keys": [[0, False], [0.55, True], [1.1, False]]},
        {"path": "Burst", "property": "scale", "keys": [[0.55, [0.3, 0.3]], [1.1, [1.6, 1.6]]]},
        {"path": "Lock", "property": "active", "keys": [[0, True], [0.6, False], [1.2, False]]}]})

def patch_game_scene():
    path = os.path.join(F.ROOT, "Scenes", "Game.json")
    with open(path) as f:
        scene = json.load(f)
    canvas = next(c for c in scene["children"] if c["name"] == "Canvas")
    root = next(c for c in canvas["children"] if c["name"] == "Root")
    root["children"] = [c for c in root["children"] if c["name"] != "Notification"]
    # Above the level's panels, below the toast and the hand.
    at = next((i for i, c in enumerate(root["children"]) if c["name"] == "Toast"), len(root["children"]))
    root["children"].insert(at, banner())
    scene["components"][0]["notificationGame"] = ROOT + "Notification/Banner"
    with open(path, "w") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")

if __name__ == "__main__":
    write_clips()
    patch_game_scene()
    print("retention templates written")
