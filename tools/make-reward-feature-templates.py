#!/usr/bin/env python3
"""Writes the templates of the star chest, the level-reward chests, the win streak, the daily gift
and the lucky spin under resources/: their popups and the star that flies into the menu's chest.
The menu's buttons of these features are in make-menu-templates.py. Run it after changing a
layout here."""
import importlib.util, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
flow_script = importlib.util.spec_from_file_location("flow_templates", os.path.join(HERE, "make-flow-templates.py"))
F = importlib.util.module_from_spec(flow_script)
flow_script.loader.exec_module(F)
rect, node, image, label, loc, STRETCH = F.rect, F.node, F.image, F.label, F.loc, F.STRETCH
frame, close_button, button_node, popup_animator, write = F.frame, F.close_button, F.button_node, F.popup_animator, F.write

def filled(sprite, fill=0, method="Horizontal"):
    return {"type": "Image", "sprite": sprite, "raycastTarget": False, "imageType": "Filled", "fillMethod": method,
            "fillAmount": fill}

def popup(name, comp, frame_node):
    write("Popups/" + name, {"name": name, "components": [rect(**STRETCH), popup_animator(), comp],
                             "children": [frame_node]})

# ---- the lucky spin: the wheel, its six sectors (sector i lies i x 60 degrees clockwise from the
# top, so a turn of i x 60 degrees counter-clockwise brings it under the pointer) and the button ----
W = "Frame/Wheel/"
sectors = []
for i in range(6):
    a = math.radians(90 - 60 * i)
    sectors.append(node(f"Sector{i}", [rect(pos=(round(200 * math.cos(a)), round(200 * math.sin(a))), size=(150, 150)),
                                       {"type": "SpinUI", "imgItem": W + f"Sector{i}/Icon", "txtValue": W + f"Sector{i}/Value"}], [
        node("Icon", [rect(pos=(0, 16), size=(96, 96)), image("icon_coin")]),
        node("Value", [rect((0.5, 0), pos=(0, 10), size=(150, 50)), label("", 38, "#ffffff")])]))
spin_btn = node("BtnSpin", [rect((0.5, 0), pos=(0, 120), size=(420, 140)), image("ui_button_blue", raycast=True),
                            {"type": "Button"}], [
    node("Video", [rect((0, 0.5), pos=(70, 0), size=(86, 70)), image("icon_video")], active=False),
    node("Text", [rect((0, 0), (1, 1), pos=(40, 0), size=(-120, 0)), label("", 50, "#ffffff", "MiddleLeft")])])
popup("PopupSpin", {"type": "PopupSpin", "tfSpin": "Frame/Wheel", "spinUIs": [W + f"Sector{i}" for i in range(6)],
                    "txtSpin": "Frame/BtnSpin/Text", "imgVideo": "Frame/BtnSpin/Video", "btnSpin": "Frame/BtnSpin",
                    "btnClose": "Frame/BtnClose", "fx": "Frame/Fx",
                    "listTextLocalization": [loc("Title/LuckySpin", "Frame/Title")], "txt_re_space": ["Frame/Title"]},
      frame((920, 1320), "Title/LuckySpin", [
          node("Wheel", [rect(pos=(0, 70), size=(700, 700)), image("spin_wheel")], sectors),
          node("Pointer", [rect(pos=(0, 430), size=(80, 110)), image("spin_pointer")]),
          node("Fx", [rect(pos=(0, 70), size=(760, 760)), image("unlock_burst", [1, 1, 1, 0.5])], active=False),
          spin_btn, close_button("Frame/BtnClose")]))

# ---- the win streak: the information popup and the streak-lost popup ----
def streak_bar(name, y, fill_name="Fill"):
    return node(name, [rect(pos=(0, y), size=(640, 64)), image("streak_bar_back")], [
        node(fill_name, [rect(**STRETCH), filled("streak_bar_fill")])])

levels = [node(f"Level{i}", [rect(pos=(-213 + 213 * i, 20), size=(110, 110)), image(s)])
          for i, s in enumerate(["start_rocket", "start_bomb", "start_rainbow"])]
cont, _ = button_node("BtnContinue", "ui_button_blue", "Button/Play", (160, 110), size=(380, 140), amin=(0.5, 0))
helpb, _ = button_node("BtnHelp", "ui_button", "Button/Help", (-220, 110), size=(300, 140), amin=(0.5, 0))
S = "Frame/"
popup("PopupHotStreak", {"type": "PopupHotStreak", "imgFillStreak": S + "Bar/Fill", "txtTimer": S + "TxtTimer",
                         "txtNote": S + "Note/TxtNote", "rtfMask": S + "Bar/Mask", "objFx": S + "Bar/Fx",
                         "btnClose": S + "BtnClose", "btnContinue": S + "BtnContinue", "btnHelp": S + "BtnHelp",
                         "tfNote": S + "Note", "tfNoteEffect": S + "Note/Effect",
                         "listTextLocalization": [loc("Title/HotStreak", S + "Title"), loc("Button/Play", S + "BtnContinue/Text"),
                                                  loc("Button/Help", S + "BtnHelp/Text")],
                         "txt_re_space": [S + "Title"]},
      frame((900, 1100), "Title/HotStreak", [
          node("Flame", [rect((0.5, 1), pos=(0, -260), size=(200, 200)), image("icon_hotstreak")]),
          node("TxtTimer", [rect((0.5, 1), pos=(0, -400), size=(600, 70)), label("", 56, "#a3300a")]),
          node("Levels", [rect(pos=(0, 0), size=(700, 300))], levels),
          node("Bar", [rect(pos=(0, -80), size=(640, 64)), image("streak_bar_back")], [
              node("Fill", [rect(**STRETCH), filled("streak_bar_fill")]),
              node("Mask", [rect((0.5, 0), pos=(0, 0), size=(640, 64))]),
              node("Fx", [rect(**STRETCH), image("unlock_burst", [1, 1, 1, 0.35])], active=False)]),
          node("Note", [rect(pos=(0, -210), size=(760, 160))], [
              node("TxtNote", [rect(**STRETCH), label("", 38, "#4a2c12")]),
              node("Effect", [rect(**STRETCH), image("", [1, 1, 1, 0])], active=False)]),
          cont, helpb, close_button(S + "BtnClose")]))
popup("PopupHotStreakWhenLose", {"type": "PopupHotStreakWhenLose", "imgFill": S + "Bar/Fill",
                                 "listTextLocalization": [loc("Title/StreakLost", S + "Title")], "txt_re_space": [S + "Title"]},
      frame((860, 620), "Title/StreakLost", [
          node("Flame", [rect((0.5, 1), pos=(0, -250), size=(160, 160)), image("icon_hotstreak", [0.6, 0.6, 0.6, 1])]),
          streak_bar("Bar", -140)]))

# ---- the chests' guides ----
def guide(name, comp, title_key, icon, desc_key=None):
    cont, _ = button_node("BtnContinue", "ui_button_blue", "Button/Play", (0, 110), size=(420, 140), amin=(0.5, 0))
    texts = [loc(title_key, S + "Title"), loc("Button/Play", S + "BtnContinue/Text")]
    if desc_key: texts.append(loc(desc_key, S + "TxtDesc"))
    comp.update({"btnContinue": S + "BtnContinue", "btnClose": S + "BtnClose", "listTextLocalization": texts,
                 "txt_re_space": [S + "Title"]})
    popup(name, comp, frame((880, 900), title_key, [
        node("Icon", [rect((0.5, 1), pos=(0, -300), size=(240, 240)), image(icon)]),
        node("TxtDesc", [rect((0.5, 0.5), pos=(0, -60), size=(740, 200)), label("", 40, "#4a2c12")]),
        cont, close_button(S + "BtnClose")]))

guide("PopupStarChestGuide", {"type": "PopupStarChestGuide"}, "Feature/StarChest", "icon_star_chest", "Feature/StarChest/Desc")
guide("PopupLevelRewardGuide", {"type": "PopupLevelRewardGuide", "txtDesc": S + "TxtDesc"}, "Feature/VromeChest",
      "icon_level_chest")
# ---- the chests: the chest, its cards (dealt face down, shown one after another) and the buttons ----
def chest_popup(name, comp_type, title_key, icon, cards):
    xs = [-270 + 270 * i for i in range(3)] if cards == 3 else [-270 + 270 * i for i in range(cards)]
    card_nodes = [node(f"Card{i}", [rect(pos=(xs[i], -120), size=(220, 260)), image("shop_card"),
                                    {"type": "ItemCard", "imgItem": S + f"Cards/Card{i}/Icon", "txtValue": S + f"Cards/Card{i}/Value"}], [
        node("Icon", [rect(pos=(0, 30), size=(130, 130)), image("icon_coin")]),
        node("Value", [rect((0.5, 0), pos=(0, 40), size=(200, 60)), label("", 44, "#4a2c12")])], active=False)
        for i in range(cards)]
    spots = [node(f"Pos{i}", [rect(pos=(xs[i], -120), size=(10, 10))]) for i in range(cards)]
    open_btn, _ = button_node("BtnOpen", "ui_button_blue", "Button/Open", (0, 110), size=(420, 140), amin=(0.5, 0))
    claim_btn, _ = button_node("BtnClaimChest", "ui_button", "Claim", (0, 110), size=(420, 140), amin=(0.5, 0))
    claim_btn["active"] = False
    popup(name, {"type": comp_type, "openBtn": S + "BtnOpen", "claimBtn": S + "BtnClaimChest",
                 "giftCards": [S + f"Cards/Card{i}" for i in range(cards)], "pos": [S + f"Spots/Pos{i}" for i in range(cards)],
                 "listTextLocalization": [loc(title_key, S + "Title"), loc("Button/Open", S + "BtnOpen/Text"),
                                          loc("Claim", S + "BtnClaimChest/Text")], "txt_re_space": [S + "Title"]},
          frame((920, 1100), title_key, [
              node("Chest", [rect((0.5, 1), pos=(0, -300), size=(300, 300)), image(icon)]),
              node("Spots", [rect(**STRETCH)], spots), node("Cards", [rect(**STRETCH)], card_nodes),
              open_btn, claim_btn]))

# ---- the daily gift: six face-down cards in two rows, the hint, the claim ----
def gift_card(i):
    p = S + f"Cards/Card{i}/"
    x, y = -260 + 260 * (i % 3), 130 - 330 * (i // 3)
    return node(f"Card{i}", [rect(pos=(x, y), size=(220, 290)), image("shop_card_gold", raycast=True), {"type": "Button"},
                             {"type": "DailyGiftCard", "button": p[:-1], "objBack": p + "Back", "objVideo": p + "Video",
                              "face": p + "Face"}], [
        node("Back", [rect(**STRETCH)], [node("Mark", [rect(size=(110, 110)), image("icon_daily_gift")])]),
        node("Face", [rect(**STRETCH), image("shop_card"),
                      {"type": "ItemCard", "imgItem": p + "Face/Icon", "txtValue": p + "Face/Value"}], [
            node("Icon", [rect(pos=(0, 30), size=(130, 130)), image("icon_coin")]),
            node("Value", [rect((0.5, 0), pos=(0, 40), size=(200, 60)), label("", 44, "#4a2c12")])], active=False),
        node("Video", [rect((0.5, 0), pos=(0, 50), size=(110, 90)), image("icon_video")], active=False)])

claim_gift, _ = button_node("BtnClaimGift", "ui_button", "Claim", (0, 100), size=(420, 140), amin=(0.5, 0))
claim_gift["active"] = False
popup("PopupDailyGift", {"type": "DailyGiftPopup", "imgFocus": S + "Focus", "claimBtn": S + "BtnClaimGift",
                         "giftCards": [S + f"Cards/Card{i}" for i in range(6)], "txtTips": S + "TxtTips",
                         "listTextLocalization": [loc("Feature/DailyBonus", S + "Title"), loc("Feature/DailyBonus/Tip2", S + "TxtTips"),
                                                  loc("Claim", S + "BtnClaimGift/Text")], "txt_re_space": [S + "Title"]},
      frame((940, 1240), "Feature/DailyBonus", [
          node("TxtTips", [rect((0.5, 1), pos=(0, -190), size=(800, 80)), label("", 42, "#4a2c12")]),
          node("Focus", [rect((0.5, 0.5), pos=(0, -40), size=(900, 740)), image("", [0, 0, 0, 0.35])], active=False),
          node("Cards", [rect(pos=(0, -40), size=(900, 740))], [gift_card(i) for i in range(6)]),
          claim_gift]))

chest_popup("PopupStarChest", "PopupStarChest", "Feature/StarChest", "icon_star_chest", 3)
chest_popup("PopupLevelReward", "PopupLevelReward", "Feature/VromeChest", "icon_level_chest", 3)
print("reward feature templates written")
