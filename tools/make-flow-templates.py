#!/usr/bin/env python3
"""Writes the game-flow templates (the game manager, the fly-in effects, the start scene with its
top bar, and the popups of the flow) under resources/. Run it after changing a layout here."""
import json, os, sys

from template_json import ROOT, write
from template_nodes import (STRETCH, button_node, close_button, frame, image, label, loc, node,
                            popup_animator, rect)

def write_anim(name, obj):
    """An animation clip or skeleton under resources/Animations/, on one line."""
    with open(os.path.join(ROOT, "Animations", name + ".json"), "w") as f:
        json.dump(obj, f, ensure_ascii=False)
        f.write("\n")

# ---- fly-in effects ----
def fx(name, sprite, with_value=False):
    children = [node("Icon", [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "UI", "sortingOrder": 50,
                               "size": [0.7, 0.7]}])]
    comp = {"type": "Fx_ClampItem", "icon": "Icon", "audioClip": ""}
    if with_value:
        children.append(node("Value", [{"type": "TextRenderer", "text": "", "fontSize": 0.35, "sortingLayerName": "UI",
                                        "sortingOrder": 51}]))
        children[-1]["position"] = [0.35, -0.3, 0]
        comp["txtValue"] = "Value"
    return {"name": name, "components": [comp], "children": children}

write("Templates/Flow/Fx_ClampCoin", fx("Fx_ClampCoin", "icon_coin"))
write("Templates/Flow/Fx_ClampLife", fx("Fx_ClampLife", "icon_life"))
write("Templates/Flow/Fx_ClampItem", fx("Fx_ClampItem", "", with_value=True))
write("Templates/Flow/Fx_CollectPuzzle", fx("Fx_CollectPuzzle", "icon_puzzle_fragment"))

# ---- the game manager and the objects kept for the run ----
items = [""] * 48
for i, s in {0: "icon_coin", 1: "icon_life", 2: "bomb_line", 3: "bomb_area", 4: "bomb_lightning",
             5: "booster_BreakNChips", 6: "booster_BreakCrossLineBooster", 7: "booster_BreakSquareBooster",
             8: "booster_RandomPaintBooster", 9: "icon_picture", 10: "icon_puzzle_fragment", 40: "booster_extramoves",
             45: "booster_glove", 46: "booster_firework", 47: "booster_tornado"}.items():
    items[i] = s
items.append("icon_unlimited")
inventory = [{"type": "coin", "initialCount": 500}, {"type": "life", "initialCount": 5},
             {"type": "lifeslot", "initialCount": 5}]
inventory += [{"type": t, "initialCount": 3} for t in
              ["RocketStartBooster", "BombStartBooster", "LightningBombStartBooster", "BreakNChips",
               "BreakCrossLineBooster", "BreakSquareBooster", "RandomPaintBooster", "extramoves", "glove",
               "firework", "tornado"]]
write("Templates/Flow/GameManager", {"name": "GameManager", "components": [
    {"type": "GameManager", "isUnlockAll": False, "isCheatCoin": False, "isUseSmartGenerator": True,
     "spriteItems": items, "spriteNumbers": [], "otherSprites": [],
     "fxClampLife": "@Fx_ClampLife", "fxClampCoin": "@Fx_ClampCoin", "fxClampItem": "@Fx_ClampItem",
     "fxCollectPuzzle": "@Fx_CollectPuzzle", "version": "0.2", "appName": "Morvi",
     "DialogCanvas": "DialogCanvas"},
    {"type": "TrueTime"}],
    # The tutorial fox and its bubble stand on this canvas, in units of a 54 x 96 screen.
    "children": [{"name": "DialogCanvas", "components": [
        {"type": "Canvas", "referenceResolution": [54, 96], "matchWidthOrHeight": 0.5, "sortingOrder": 40}]}]})
# The player record's first-start inventory (also the set of items the inventory accepts); the
# level scene uses the same one when it runs on its own.
write("Templates/Flow/ProfileAssistant", {"name": "ProfileAssistant", "components": [
    {"type": "ProfileAssistant", "firstStartInventory": inventory, "IsTesting": False, "isCheatCoin": False}]})

# ---- the start scene with the top bar ----
life_bar = node("LifeBar", [rect((0, 1), pos=(200, -90), size=(330, 96))], [
    node("Slide", [rect(**STRETCH), {"type": "Animator", "states": [{"name": "LifeIn", "clip": "TopBarLifeIn"},
                                                                    {"name": "LifeOut", "clip": "TopBarLifeOut"}],
                                      "unscaledTime": True}], [
        node("Back", [rect(**STRETCH), image("ui_bar")]),
        node("IconLife", [rect((0, 0.5), pos=(40, 4), size=(118, 118)), image("icon_life")], [
            node("TxtLifeValue", [rect(**STRETCH), label("5", 50, "#ffffff")]),
            node("ImgUnlimitedLives", [rect(**STRETCH), image("icon_unlimited")], active=False)]),
        node("TxtLifeTime", [rect((0, 0), (1, 1), pos=(34, 0), size=(-150, 0)), label("", 38, "#ffffff")]),
        node("BtnShowLife", [rect((1, 0.5), pos=(-20, 0), size=(76, 76)), image("ui_plus", raycast=True),
                             {"type": "Button"}])])])
coin_bar = node("CoinBar", [rect((1, 1), pos=(-200, -90), size=(330, 96))], [
    node("Slide", [rect(**STRETCH), {"type": "Animator", "states": [{"name": "CoinIn", "clip": "TopBarCoinIn"},
                                                                    {"name": "CoinOut", "clip": "TopBarCoinOut"}],
                                      "unscaledTime": True}], [
        node("Back", [rect(**STRETCH), image("ui_bar")]),
        node("IconCoin", [rect((0, 0.5), pos=(40, 4), size=(110, 110)), image("icon_coin")]),
        node("TxtCoin", [rect((0, 0), (1, 1), pos=(20, 0), size=(-150, 0)), label("0", 46, "#ffffff")]),
        node("BtnShowStore", [rect((1, 0.5), pos=(-20, 0), size=(76, 76)), image("ui_plus", raycast=True),
                              {"type": "Button"}])])])
top_bar = node("TopBar", [rect(**STRETCH)], [life_bar, coin_bar])
help_btn, _ = button_node("BtnHelp", "ui_button_blue", "Button/Help", (0, -80), size=(420, 140))
about_btn, _ = button_node("BtnAbout", "ui_button", "Button/About", (0, -260), size=(420, 140))
toast = node("Toast", [rect((0.5, 0.5), pos=(0, 0), size=(900, 110)),
                       {"type": "Animator", "states": [{"name": "Show", "clip": "ToastShow"}], "defaultState": "Show"},
                       {"type": "Toast", "tfToast": "Canvas/Root/Toast", "txtToast": "Canvas/Root/Toast/Text",
                        "animToast": "Canvas/Root/Toast"}],
             [node("Text", [rect(**STRETCH), label("", 42, "#ffffff")])])
# The tutorials' pointing hand; the scene moves it onto what is to be tapped.
hand = node("Hand", [rect((0.5, 0.5), pos=(0, 0), size=(220, 220), pivot=(0.48, 0.9)), image("tutorial_hand")], active=False)
scene_root = node("Root", [rect(**STRETCH)], [
    node("Background", [rect(**STRETCH), image("", "#2a2250")]),
    node("Title", [rect((0.5, 0.5), pos=(0, 300), size=(900, 200)), label("", 120, "#ffd23f")]),
    help_btn, about_btn, top_bar, toast,
    node("ClampAll", [rect((0.5, 0), pos=(0, 200), size=(10, 10))])])
write("Scenes/StartScene", {"name": "StartScene", "components": [
    {"type": "StartScene", "canvas": "Canvas", "NameSceneStay": "MenuScene",
     "tfIconLife": "Canvas/Root/TopBar/LifeBar/Slide/IconLife", "tfIconCoin": "Canvas/Root/TopBar/CoinBar/Slide/IconCoin",
     "tfClampAll": "Canvas/Root/ClampAll", "toast": "Canvas/Root/Toast",
     "txtLifeValue": "Canvas/Root/TopBar/LifeBar/Slide/IconLife/TxtLifeValue",
     "txtLifeTime": "Canvas/Root/TopBar/LifeBar/Slide/TxtLifeTime", "txtCoin": "Canvas/Root/TopBar/CoinBar/Slide/TxtCoin",
     "btnShowLife": "Canvas/Root/TopBar/LifeBar/Slide/BtnShowLife",
     "btnShowStore": "Canvas/Root/TopBar/CoinBar/Slide/BtnShowStore",
     "imgUnlimitedLives": "Canvas/Root/TopBar/LifeBar/Slide/IconLife/ImgUnlimitedLives",
     "animLife": "Canvas/Root/TopBar/LifeBar/Slide", "animCoin": "Canvas/Root/TopBar/CoinBar/Slide",
     "rectLife": "Canvas/Root/TopBar/LifeBar", "rectCoin": "Canvas/Root/TopBar/CoinBar",
     "btnHelp": "Canvas/Root/BtnHelp", "btnAbout": "Canvas/Root/BtnAbout", "txtTitle": "Canvas/Root/Title"},
    {"type": "BaseLocalization", "listTextLocalization": [loc("Button/Help", "Canvas/Root/BtnHelp/Text"),
                                                          loc("Button/About", "Canvas/Root/BtnAbout/Text")],
     "txt_re_space": ["Canvas/Root/BtnHelp/Text", "Canvas/Root/BtnAbout/Text"]}],
    "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": "#2a2250"}]},
        node("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
             [scene_root])]})

# ---- popups ----
close_btn = node("BtnClose", [rect((1, 1), pos=(-30, -40), size=(110, 110)), image("ui_close", raycast=True),
                              {"type": "Button"}, {"type": "AndroidBackButton", "button": "Frame/BtnClose"}])
cont_btn, _ = button_node("BtnContinue", "ui_button", "Button/Continue", (0, 90), amin=(0.5, 0))
write("Popups/PopupMessage", {"name": "PopupMessage", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupMessage", "txtTitle": "Frame/Title", "txtNote": "Frame/Note",
     "txtButtonContinue": "Frame/BtnContinue/Text", "btnClose": "Frame/BtnClose", "btnContinue": "Frame/BtnContinue",
     "listTextLocalization": [loc("Title/Message", "Frame/Title"), loc("Button/Continue", "Frame/BtnContinue/Text")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((880, 620), "Title/Message", [
        node("Note", [rect((0, 0), (1, 1), pos=(0, 20), size=(-120, -320)), label("", 44)]),
        cont_btn, close_btn])]})

quit_btn, _ = button_node("BtnQuit", "ui_button_blue", "Button/Quit", (-200, 90), size=(340, 130), amin=(0.5, 0))
no_btn, _ = button_node("BtnNo", "ui_button", "Button/No", (200, 90), size=(340, 130), amin=(0.5, 0))
write("Popups/PopupQuitMenu", {"name": "PopupQuitMenu", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupQuitMenu", "btnQuit": "Frame/BtnQuit", "btnClose": "Frame/BtnNo",
     "listTextLocalization": [loc("Title/QuitGame", "Frame/Title"), loc("Message/Do_You_Want_To_Quit", "Frame/Note"),
                              loc("Button/Quit", "Frame/BtnQuit/Text"), loc("Button/No", "Frame/BtnNo/Text")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((880, 620), "Title/QuitGame", [
        node("Note", [rect((0, 0), (1, 1), pos=(0, 20), size=(-120, -320)), label("", 42)]),
        quit_btn, no_btn])]})

# The help cell: element 0 a titled text row, element 1 a row with the item's icon and a title.
CELL = "Frame/Scroller/CellHelp/"

def element(name, with_icon):
    comps = [rect(**STRETCH)]
    children = [node("Back", [rect((0, 0), (1, 1), size=(-10, -10)), image("ui_cell")])]
    desc_rect = rect((0, 1), (1, 1), pos=(70 if with_icon else 0, -20), size=(-180 if with_icon else -60, 100),
                     pivot=(0.5, 1))
    children.append(node("TextDesc", [desc_rect, label("", 34, "#4a2c12", "UpperLeft")]))
    el = {"type": "CellHelpElement", "textDesc": CELL + name + "/TextDesc", "txtTitle": CELL + name + "/TextDesc",
          "textBuffer": {"top": 30, "bottom": 30}}
    if with_icon:
        children.append(node("ImgItem", [rect((0, 1), pos=(80, -80), size=(110, 110)), image("")]))
        el["imgItem"] = CELL + name + "/ImgItem"
    comps.append(el)
    return node(name, comps, children, active=False)

cell = node("CellHelp", [rect((0, 1), (1, 1), size=(0, 200), pivot=(0.5, 1)),
                         {"type": "CellHelp", "elements": [CELL + "Element0", CELL + "Element1"]}],
            [element("Element0", False), element("Element1", True)])
write("Popups/PopupHelp", {"name": "PopupHelp", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupHelp", "scroller": "Frame/Scroller", "cellViewTemplate": "Frame/Scroller/CellHelp",
     "btnClose": "Frame/BtnClose", "listTextLocalization": [loc("Title/Help", "Frame/Title")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((920, 1300), "Title/Help", [
        node("Scroller", [rect((0, 0), (1, 1), pos=(0, -60), size=(-80, -260)), image("", [1, 1, 1, 0], raycast=True),
                          {"type": "RectMask2D"}, {"type": "ScrollView", "spacing": 16}], [cell]),
        close_btn])]})

# The received-items popup: rows of two cards.
ROW = "Frame/Scroller/Row/"

def card(name, x):
    return node(name, [rect((0.5, 0.5), pos=(x, 0), size=(300, 110)), image("ui_cell"),
                       {"type": "ItemCard", "imgItem": ROW + name + "/Icon", "txtValue": ROW + name + "/Value"}],
                [node("Icon", [rect((0, 0.5), pos=(60, 0), size=(90, 90)), image("")]),
                 node("Value", [rect((0, 0), (1, 1), pos=(50, 0), size=(-110, 0)), label("", 44)])])
row = node("Row", [rect((0, 1), (1, 1), size=(0, 120), pivot=(0.5, 1)),
                   {"type": "CellViewRewardDetail", "cards": [ROW + "Card0", ROW + "Card1"]}], [card("Card0", -170), card("Card1", 170)])
write("Popups/PopupVipDetail", {"name": "PopupVipDetail", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupVipDetail", "txtNote": "Frame/Note", "scroller": "Frame/Scroller", "cellViewTemplate": "Frame/Scroller/Row",
     "numberOfCellsPerRow": 2, "btnClose": "Frame/BtnClose", "listTextLocalization": [loc("Title/Rewards", "Frame/Title")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((880, 900), "Title/Rewards", [
        node("Note", [rect((0, 1), (1, 1), pos=(0, -190), size=(-100, 90)), label("", 40)]),
        node("Scroller", [rect((0, 0), (1, 1), pos=(0, -110), size=(-80, -420)), image("", [1, 1, 1, 0], raycast=True),
                          {"type": "RectMask2D"}, {"type": "ScrollView", "spacing": 10}], [row]),
        close_btn])]})
print("templates written")
