#!/usr/bin/env python3
"""Writes the templates of the challenge hub ("Popups/PopupChallenge"), the quests popup
("Popups/PopupAchievement", with its daily-quest rows and its achievement row) and the puzzle
collection's popup ("Popups/PopupCollectPuzzle"), and the rows' clips, under resources/. Run it
after changing a layout here."""
import importlib.util, os

HERE = os.path.dirname(os.path.abspath(__file__))
flow_script = importlib.util.spec_from_file_location("flow_templates", os.path.join(HERE, "make-flow-templates.py"))
F = importlib.util.module_from_spec(flow_script)
flow_script.loader.exec_module(F)
rect, node, image, label, loc, STRETCH = F.rect, F.node, F.image, F.label, F.loc, F.STRETCH
from template_json import write

def button(name, sprite, pos, size, amin=(0.5, 0.5), text_size=40, active=True):
    return node(name, [rect(amin, pos=pos, size=size), image(sprite, raycast=True), {"type": "Button"}],
                [node("Text", [rect(**STRETCH), label("", text_size, "#ffffff")])], active=active)

def close_btn():
    return F.close_button("Frame/BtnClose")

def badge(name, pos):
    return node(name, [rect((1, 1), pos=pos, size=(64, 64)), image("ui_badge")],
                [node("Text", [rect(**STRETCH), label("", 34, "#ffffff")])], active=False)

def write_clips():
    F.write_anim("QuestCellOpen", {"name": "QuestCellOpen", "length": 0.25, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, [0.2, 0.2]], [0.18, [1.05, 1.05]], [0.25, [1, 1]]]}]})
    F.write_anim("QuestCellClose", {"name": "QuestCellClose", "length": 0.2, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, [1, 1]], [0.2, [0, 0]]]}]})
    F.write_anim("QuestCellIdle", {"name": "QuestCellIdle", "length": 0.1, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, [1, 1]], [0.1, [1, 1]]]}]})

def cell_animator(idle):
    states = [{"name": "OpenCell", "clip": "QuestCellOpen"}, {"name": "CloseCell", "clip": "QuestCellClose"}]
    if idle: states.insert(0, {"name": "Idle", "clip": "QuestCellIdle"})
    return {"type": "Animator", "states": states, "unscaledTime": True}

# ---- the challenge hub ----
def tile(name, y, icon, with_time):
    p = "Frame/" + name + "/"
    ui = {"objTab": p[:-1], "objLock": p + "Lock", "objNote": p + "Note", "txtLock": p + "Lock/Text",
          "txtTitle": p + "Title", "txtTime": p + "Time", "txtNote": p + "Note/Text", "txtGo": p + "BtnGo/Text",
          "btnGo": p + "BtnGo"}
    children = [
        node("Icon", [rect((0, 0.5), pos=(110, 0), size=(150, 150)), image(icon)]),
        node("Title", [rect((0, 1), (1, 1), pos=(60, -60), size=(-340, 70)), label("", 50, "#4a2c12", "MiddleLeft")]),
        node("Time", [rect((0, 0), (1, 0), pos=(60, 60), size=(-340, 60)), label("", 38, "#b5793e", "MiddleLeft")]),
        button("BtnGo", "popup_button_green", (-150, 0), (230, 110), amin=(1, 0.5), text_size=44),
        badge("Note", (-20, -20)),
        node("Lock", [rect(**STRETCH), image("", [0.1, 0.05, 0.0, 0.72], raycast=True)], [
            node("Icon", [rect((0, 0.5), pos=(110, 0), size=(110, 110)), image("ui_lock")]),
            node("Text", [rect((0, 0), (1, 1), pos=(80, 0), size=(-260, 0)), label("", 42, "#ffffff")])], active=False)]
    return node(name, [rect(pos=(0, y), size=(820, 270)), image("ui_cell")], children), ui

def challenge():
    tiles = [tile("Quest", 330, "icon_quest", True), tile("Achievement", 30, "star", False),
             tile("Puzzle", -270, "icon_puzzle_fragment", False)]
    comp = {"type": "PopupChallenge", "quest": tiles[0][1], "achievement": tiles[1][1], "puzzle": tiles[2][1],
            "btnClose": "Frame/BtnClose", "listTextLocalization": [loc("Challenge", "Frame/Title")],
            "txt_re_space": ["Frame/Title"]}
    write("Popups/PopupChallenge", {"name": "PopupChallenge", "components": [rect(**STRETCH), F.popup_animator(), comp],
                                    "children": [F.frame((920, 1180), "Challenge", [t for t, _ in tiles] + [close_btn()])]})

# ---- the quests popup ----
DQ = "Frame/DailyQuest/"

def daily_row(i):
    p = DQ + "Cell%d/" % i
    comp = {"type": "CellDailyQuest", "txtDescription": p + "Desc", "txtProgress": p + "Bar/Text",
            "imgIconTarget": p + "Icon", "imgProgress": p + "Bar/Fill", "imgBackground": p[:-1],
            "btnRemove": p + "BtnRemove", "btnGo": p + "BtnGo", "btnClaim": p + "BtnClaim",
            "btnShowRewardInformation": p + "BtnInfo", "objDone": p + "Done", "anim": p[:-1],
            "spriteProgressComplete": ["popup_bar_fill", "gauge_fill"], "spriteBackgroundComplete": ["ui_cell", "panel"],
            "listTextLocalization": [loc("Go", p + "BtnGo/Text"), loc("Claim", p + "BtnClaim/Text"),
                                     loc("Button/Swap", p + "BtnRemove/Text")]}
    return node("Cell%d" % i, [rect((0.5, 1), pos=(0, -260 - 290 * i), size=(880, 260)), image("ui_cell"), comp,
                               cell_animator(False)], [
        node("Icon", [rect((0, 0.5), pos=(100, 10), size=(130, 130)), image("")]),
        node("Desc", [rect((0, 1), (1, 1), pos=(30, -75), size=(-480, 100)), label("", 36, "#4a2c12", "MiddleLeft")]),
        node("Bar", [rect((0, 0), pos=(380, 60), size=(380, 50)), image("popup_bar_back")], [
            node("Fill", [rect(**STRETCH), {"type": "Image", "sprite": "popup_bar_fill", "raycastTarget": False,
                                             "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0}]),
            node("Text", [rect(**STRETCH), label("", 32, "#ffffff")])]),
        button("BtnGo", "popup_button_green", (-130, -20), (200, 100), amin=(1, 0.5)),
        button("BtnClaim", "popup_button_orange", (-130, -20), (200, 100), amin=(1, 0.5), active=False),
        button("BtnRemove", "ui_button_blue", (-95, -40), (170, 60), amin=(1, 1), text_size=30),
        button("BtnInfo", "icon_gift", (-280, -20), (80, 80), amin=(1, 0.5)),
        node("Done", [rect((1, 0.5), pos=(-130, 10), size=(110, 110)), image("star")], active=False)])

AR = "Frame/Achievements/Scroller/Row/"

def achievement_row():
    b = AR + "Body/"
    comp = {"type": "CellAchievement", "txtTitle": b + "Title", "txtDesc": b + "Desc", "txtProgress": b + "Bar/Text",
            "txtRewards": [b + "Reward/Text"], "imgProgress": b + "Bar/Fill", "imgBackground": b[:-1],
            "spriteProgress": ["popup_bar_fill", "gauge_fill"], "spriteBackground": ["ui_cell", "panel"],
            "objState": [b + "Claimed", b + "Doing", b + "Reached"], "buttonClaim": b + "Reached/BtnClaim",
            "buttonGo": b + "Doing/BtnGo", "anim": b[:-1]}
    body = node("Body", [rect(**STRETCH), image("ui_cell"), cell_animator(True)], [
        node("Title", [rect((0, 1), (1, 1), pos=(30, -35), size=(-340, 50)), label("", 38, "#4a2c12", "MiddleLeft")]),
        node("Desc", [rect((0, 1), (1, 1), pos=(30, -80), size=(-340, 40)), label("", 30, "#7a5230", "MiddleLeft")]),
        node("Bar", [rect((0, 0), pos=(250, 35), size=(440, 40)), image("popup_bar_back")], [
            node("Fill", [rect(**STRETCH), {"type": "Image", "sprite": "popup_bar_fill", "raycastTarget": False,
                                             "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0}]),
            node("Text", [rect(**STRETCH), label("", 28, "#ffffff")])]),
        node("Reward", [rect((1, 1), pos=(-250, -40), size=(140, 60))], [
            node("Icon", [rect((0, 0.5), pos=(25, 0), size=(50, 50)), image("icon_coin")]),
            node("Text", [rect((0, 0), (1, 1), pos=(30, 0), size=(-60, 0)), label("", 34, "#4a2c12")])]),
        node("Claimed", [rect((1, 0.5), pos=(-110, 0), size=(170, 100))], [
            node("Icon", [rect(size=(90, 90)), image("star")])], active=False),
        node("Doing", [rect((1, 0.5), pos=(-110, 0), size=(170, 100))], [
            button("BtnGo", "popup_button_green", (0, 0), (170, 90), text_size=38)], active=False),
        node("Reached", [rect((1, 0.5), pos=(-110, 0), size=(170, 100))], [
            button("BtnClaim", "popup_button_orange", (0, 0), (170, 90), text_size=38)], active=False)])
    return node("Row", [rect((0, 1), (1, 1), size=(0, 169), pivot=(0.5, 1)), comp], [body])

def achievement_popup():
    rows = [daily_row(i) for i in range(3)]
    comp = {"type": "PopupAchievement", "scroller": "Frame/Achievements/Scroller", "cellTemplate": AR[:-1],
            "objMessageAchievement": "Frame/BtnAchievement/Badge", "txtMessageAchievement": "Frame/BtnAchievement/Badge/Text",
            "objMessageDailyQuest": "Frame/BtnDailyQuest/Badge", "txtMessageDailyQuest": "Frame/BtnDailyQuest/Badge/Text",
            "txtTime": DQ + "Time", "cell": [DQ + "Cell%d" % i for i in range(3)], "btnClose": "Frame/BtnClose",
            "btnDailyQuest": "Frame/BtnDailyQuest", "btnAchievement": "Frame/BtnAchievement",
            "objs": [DQ[:-1], "Frame/Achievements"], "spriteActive": ["popup_button_blue", "popup_button_green"],
            "imgActive": ["Frame/BtnDailyQuest", "Frame/BtnAchievement"], "tfContentDailyQuest": DQ[:-1],
            "tfButtonClaim": DQ + "Cell0/BtnClaim", "tfButtonRemove": DQ + "Cell1/BtnRemove",
            "tfButtonGo": DQ + "Cell1/BtnGo", "objDontClick": "DontClick", "objTutorialPanel": "TutorialPanel",
            "objTutorialNote": "TutorialPanel/Note",
            "listTextLocalization": [loc("Title/Quests", "Frame/Title"), loc("Daily_Quest", "Frame/BtnDailyQuest/Text"),
                                     loc("Achievement", "Frame/BtnAchievement/Text"),
                                     loc("Message/Tap_Screen_To_Continue", "TutorialPanel/Note")],
            "txt_re_space": ["Frame/Title"]}
    tab_d = button("BtnDailyQuest", "popup_button_green", (-215, -190), (410, 110), amin=(0.5, 1), text_size=42)
    tab_d["children"].append(badge("Badge", (-10, -10)))
    tab_a = button("BtnAchievement", "popup_button_blue", (215, -190), (410, 110), amin=(0.5, 1), text_size=42)
    tab_a["children"].append(badge("Badge", (-10, -10)))
    daily = node("DailyQuest", [rect((0, 0), (1, 1), pos=(0, -150), size=(0, -300))],
                 [node("Time", [rect((0.5, 1), pos=(0, -70), size=(600, 60)), label("", 42, "#b5793e")])] + rows)
    achievements = node("Achievements", [rect((0, 0), (1, 1), pos=(0, -150), size=(0, -300))], [
        node("Scroller", [rect((0, 0), (1, 1), pos=(0, 0), size=(-60, -40)), image("", [1, 1, 1, 0], raycast=True),
                          {"type": "RectMask2D"}, {"type": "ScrollView", "spacing": 12}], [achievement_row()])],
                        active=False)
    frame = F.frame((980, 1560), "Title/Quests", [tab_d, tab_a, daily, achievements, close_btn()])
    dont = node("DontClick", [rect(**STRETCH), image("", [0, 0, 0, 0], raycast=True)], active=False)
    panel = node("TutorialPanel", [rect(**STRETCH), image("", [0, 0, 0, 0.62], raycast=True)], [
        node("Note", [rect((0.5, 0), pos=(0, 260), size=(900, 90)), label("", 44, "#ffffff")], active=False)],
                 active=False)
    write("Popups/PopupAchievement", {"name": "PopupAchievement", "components": [rect(**STRETCH), F.popup_animator(), comp],
                                      "children": [frame, dont, panel]})

# ---- the puzzle collection ----
PIECES = 12

def card(name, x):
    p = "Frame/RewardView/" + name + "/"
    return node(name, [rect(pos=(x, -20), size=(230, 110)), image("ui_cell"),
                       {"type": "ItemCard", "imgItem": p + "Icon", "txtValue": p + "Value"}],
                [node("Icon", [rect((0, 0.5), pos=(55, 0), size=(80, 80)), image("")]),
                 node("Value", [rect((0, 0), (1, 1), pos=(45, 0), size=(-100, 0)), label("", 40)])])

def puzzle_popup():
    board = "Frame/Board/"
    pieces = [node("Piece%d" % i, [rect(size=(200, 200)), image("")], active=False) for i in range(PIECES)]
    comp = {"type": "PopupCollectPuzzle", "rectBoard": board[:-1], "puzzles": [board + "Piece%d" % i for i in range(PIECES)],
            "puzzleNewCollect": board + "NewPiece", "objFxNewPuzzle": board + "Fx", "objRewardView": "Frame/RewardView",
            "txtBtnView": "Frame/BtnView/Text", "item1": "Frame/RewardView/Card1", "item2": "Frame/RewardView/Card2",
            "item3": "Frame/RewardView/Card3", "btnView": "Frame/BtnView", "btnHelp": "Frame/BtnHelp",
            "btnClose": "Frame/BtnClose",
            "listTextLocalization": [loc("CollectPuzzle/Title", "Frame/Title"), loc("CollectPuzzle/Desc", "Frame/Desc")],
            "txt_re_space": ["Frame/Title"]}
    children = [
        node("Desc", [rect((0, 1), (1, 1), pos=(0, -170), size=(-120, 70)), label("", 38)]),
        node("Board", [rect(pos=(0, 80), size=(880, 660)), image("", [0.2, 0.13, 0.08, 0.35])],
             pieces + [node("Fx", [rect(size=(260, 260)), image("highlight_glow")], active=False),
                       node("NewPiece", [rect(size=(200, 200)), image("")], active=False)]),
        node("RewardView", [rect(pos=(0, -420), size=(820, 200)), image("popup_panel")],
             [card("Card1", -260), card("Card2", 0), card("Card3", 260)], active=False),
        button("BtnView", "popup_button_green", (0, 110), (360, 120), amin=(0.5, 0), text_size=48),
        button("BtnHelp", "ui_button_blue", (70, -70), (90, 90), amin=(0, 1), text_size=48),
        close_btn()]
    children[-2]["children"][0]["components"][1]["text"] = "?"
    write("Popups/PopupCollectPuzzle", {"name": "PopupCollectPuzzle", "components": [rect(**STRETCH), F.popup_animator(), comp],
                                        "children": [F.frame((1000, 1400), "CollectPuzzle/Title", children)]})

if __name__ == "__main__":
    write_clips()
    challenge()
    achievement_popup()
    puzzle_popup()
    print("challenge templates written")
