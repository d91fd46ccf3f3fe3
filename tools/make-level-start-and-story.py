#!/usr/bin/env python3
"""The level scene's start vehicle, bear mascot and decoration, and the story pages after won
levels: their objects in Scenes/Game.json, their skeleton stand-ins (Animations/), the page's
"Show" clip, the story table (StoryPicData/StoryPicData.json), the pages' pictures
(Sprites/StoryPic/N.svg) and the story texts in the seven languages. Run again after a change;
it replaces what it wrote.

Run from the repository root:  tools/make-level-start-and-story.py
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "languages"))
from story_texts import STORIES, LANGUAGES  # noqa: E402

# The level after which each page shows, and its story number (the picture's name).
PAGES = [(5, 1), (15, 2), (30, 3), (50, 4), (75, 5), (100, 6), (125, 7), (150, 8)]

BEAR_ANIMS = [("binhthuong", 1.6), ("buon1_1", 0.8), ("buon1_2", 1.2), ("buon1_3", 0.8), ("chienthang1_1", 0.9),
              ("chienthang1_2", 1.2), ("ngacnhien", 0.7), ("ngacnhien2", 0.7), ("ngacnhien3", 0.6), ("thua1_1", 0.9),
              ("thua1_2", 1.2)]
VEHICLES = {"Train_KhiCau": "menu_khicau", "Train_Oto": "menu_oto", "Train_XeKeo": "menu_xekeo"}
SKINS = ["default", "streak1", "streak2", "streak3"]
NAMES = ["Train", "TrainBlack", "Bear", "May", "StoryPic"]


def write_json(path, data, indent=None):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=indent)
        f.write("\n")


def rect(pos, size, anchor=None):
    r = {"type": "UIRect", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor:
        r["anchorMin"], r["anchorMax"] = anchor
    return r


def image(sprite, color=None):
    i = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if color:
        i["color"] = color
    return i


def scene_objects():
    base = "Canvas/Root/"
    black = {"name": "TrainBlack", "components": [rect((0, 0), (0, 0), ([0, 0], [1, 1])),
                                                   image("", [0, 0, 0, 0.55])], "active": False}
    train = {"name": "Train", "components": [
        rect((0, 80), (520, 640)), image("menu_khicau"),
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Train_KhiCau"},
        {"type": "TrainStartGame", "khicauAsset": "Train_KhiCau", "otoAsset": "Train_Oto", "xekeoAsset": "Train_XeKeo",
         "khicauSprite": "menu_khicau", "otoSprite": "menu_oto", "xekeoSprite": "menu_xekeo",
         "ren": base + "Train", "skeletonAnimation": base + "Train", "animStartCup": "start-cup",
         "animStartCup3": "start-cup3", "skins": SKINS, "objBlack": base + "TrainBlack", "timeOut": 2}]}
    bear = {"name": "Bear", "components": [
        rect((-420, -560), (170, 170)), image("game_bear"),
        {"type": "SkeletonAnimation", "skeletonDataAsset": "BearGameplay"}, {"type": "BearGameplay"}]}
    may = {"name": "May", "components": [
        rect((420, -560), (190, 120)), image("game_may"),
        {"type": "SkeletonAnimation", "skeletonDataAsset": "May"},
        {"type": "May", "skeletonAnimation": base + "May"}]}
    story = {"name": "StoryPic", "components": [
        rect((0, 0), (0, 0), ([0, 0], [1, 1])),
        {"type": "Animation", "clips": [], "playAutomatically": False},
        {"type": "StoryPicView", "page": base + "StoryPic/Page", "anim": base + "StoryPic",
         "imgPic": base + "StoryPic/Page/Picture", "txtStory": base + "StoryPic/Page/Text", "showClip": "StoryPicShow"}],
        "children": [{"name": "Page", "components": [rect((0, 0), (0, 0), ([0, 0], [1, 1]))], "children": [
            {"name": "Frame", "components": [rect((0, 180), (860, 860)), image("popup_frame")]},
            {"name": "Picture", "components": [rect((0, 180), (780, 780)), image("")]},
            {"name": "Text", "components": [rect((0, -480), (900, 300)),
                                            {"type": "Label", "text": "", "fontSize": 46, "color": [1, 1, 1, 1],
                                             "raycastTarget": False}]}]}]}
    return [black, train, bear, may, story]


def put_scene():
    path = os.path.join(ROOT, "Scenes", "Game.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    root = scene["children"][0]["children"][0]
    assert root["name"] == "Root"
    kept = [c for c in root["children"] if c["name"] not in NAMES]
    # Under the pause panel, the toast and the hand; over the top bar and the buttons.
    at = next(i for i, c in enumerate(kept) if c["name"] == "PopupPause")
    root["children"] = kept[:at] + scene_objects() + kept[at:]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


def put_animations():
    for name in VEHICLES:
        write_json("Animations/%s.json" % name, {"skins": SKINS, "animations": [
            {"name": "start-cup", "duration": 0.8}, {"name": "start-cup3", "duration": 1.0}]})
    write_json("Animations/BearGameplay.json", {"skins": ["default"], "animations": [
        {"name": n, "duration": d} for n, d in BEAR_ANIMS]})
    write_json("Animations/May.json", {"skins": ["default"], "animations": [
        {"name": "sway", "duration": 2.0}, {"name": "idle", "duration": 3.0}]})
    write_json("Animations/StoryPicShow.json", {"name": "StoryPicShow", "length": 3.5, "loop": False, "tracks": [
        {"path": "Page", "property": "scale", "keys": [[0, [0.2, 0.2]], [0.4, [1.05, 1.05]], [0.5, [1, 1]],
                                                       [3.5, [1, 1]]]}]})


PALETTES = [("#fbe3a1", "#e8772e", "#6aa84f"), ("#cfe8ff", "#3d85c6", "#f1c232"), ("#e6f4d7", "#38761d", "#cc4125"),
            ("#fde2e4", "#c27ba0", "#6fa8dc"), ("#fff2cc", "#bf9000", "#674ea7"), ("#d9ead3", "#45818e", "#e69138"),
            ("#ead1dc", "#a64d79", "#93c47d"), ("#d0e0e3", "#134f5c", "#ffd966")]


def picture(n):
    sky, hill, sun = PALETTES[(n - 1) % len(PALETTES)]
    trees = "".join('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (80 + 110 * i, 420 - 20 * (i % 2), 38 + 6 * (i % 3),
                                                                   hill) for i in range(n % 5 + 2))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">\n'
            '  <!-- story page %d: sky, sun, hills, trees and the page number -->\n'
            '  <rect width="600" height="600" rx="40" fill="%s"/>\n'
            '  <circle cx="%d" cy="140" r="70" fill="%s"/>\n'
            '  <path d="M0 470 C150 360 300 520 600 400 L600 600 L0 600 Z" fill="%s"/>\n'
            '  %s\n'
            '  <text x="300" y="560" font-size="64" text-anchor="middle" fill="#ffffff" font-family="sans-serif">%d</text>\n'
            '</svg>\n') % (n, sky, 140 + 40 * n, sun, hill, trees, n)


def put_story():
    write_json("StoryPicData/StoryPicData.json", {"storyPics": [
        {"level": level, "spritePic": "StoryPic/%d" % n} for level, n in PAGES]}, indent=1)
    for _, n in PAGES:
        with open(os.path.join(ROOT, "Sprites", "StoryPic", "%d.svg" % n), "w", encoding="utf-8") as f:
            f.write(picture(n))
    for index, folder in enumerate(LANGUAGES):
        path = os.path.join(ROOT, "Languages", folder, "Localization_Story_Level_1_100.json")
        table = {"Level_%d" % n: [texts[index]] for n, texts in sorted(STORIES.items())}
        with open(path, "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=1)
            f.write("\n")


def main():
    put_scene()
    put_animations()
    put_story()
    print("level start, mascots and %d story pages written" % len(PAGES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
