#!/usr/bin/env python3
"""Writes the offers' templates under resources/: the piggy-bank, membership, starter-pack and
free-gift popups and their skeletons. It builds on the flow templates' helpers (and so rewrites
those too). Run it after changing a layout here; the menu's buttons for these popups are written
by make-menu-templates.py."""
import importlib.util, json, os

HERE = os.path.dirname(os.path.abspath(__file__))
flow_script = importlib.util.spec_from_file_location("flow_templates", os.path.join(HERE, "make-flow-templates.py"))
F = importlib.util.module_from_spec(flow_script)
flow_script.loader.exec_module(F)
rect, node, image, label, loc, write, STRETCH = F.rect, F.node, F.image, F.label, F.loc, F.write, F.STRETCH
frame, popup_animator, button_node = F.frame, F.popup_animator, F.button_node
close_button, write_anim = F.close_button, F.write_anim

def bar(name, y, width=640):
    return node(name, [rect((0.5, 1), pos=(0, y), size=(width, 64)), image("popup_bar_back")], [
        node("Fill", [rect(**STRETCH), {"type": "Image", "sprite": "popup_bar_fill", "raycastTarget": False,
                                        "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]),
        node("Text", [rect(**STRETCH), label("", 40, "#ffffff")])])

def price_button(name, pos, size=(400, 140), sprite="ui_button", icon=None, text_key=None):
    children = []
    if icon: children.append(node("Icon", [rect((0, 0.5), pos=(60, 0), size=(76, 76)), image(icon)]))
    children.append(node("Text", [rect((0, 0), (1, 1), pos=(30 if icon else 0, 0), size=(-80 if icon else 0, 0)),
                                  label("", 46, "#ffffff")]))
    return node(name, [rect((0.5, 0), pos=pos, size=size), image(sprite, raycast=True), {"type": "Button"}], children)

# ---- skeletons ----
write_anim("PiggyBankPopup", {"skins": ["empty", "filling", "full"], "animations": [
    {"name": "start2", "duration": 0.3}, {"name": "start", "duration": 0.5}, {"name": "idle", "duration": 1.6},
    {"name": "end", "duration": 0.4}]})
write_anim("VipMemberPopup", {"skins": ["default"], "animations": [
    {"name": "welcome", "duration": 1.2}, {"name": "idle", "duration": 2.0}, {"name": "idle2", "duration": 2.4}]})
write_anim("VideoRewardChest", {"skins": ["default"], "animations": [{"name": "idel", "duration": 1.5}]})

# ---- the piggy bank ----
P = "Frame/"
open_btn = node("BtnOpen", [rect((0.5, 0), pos=(0, 120), size=(520, 150)), image("ui_button", raycast=True), {"type": "Button"}], [
    node("TxtOpen", [rect((0, 0), (0.55, 1), size=(0, 0)), label("", 48, "#ffffff", "MiddleCenter")]),
    node("TxtPrice", [rect((0.45, 0), (1, 1), size=(0, 0)), label("", 46, "#fff7c2")])])
write("Popups/PopupPiggyBank", {"name": "PopupPiggyBank", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupPiggyBank", "objFx": P + "Fx", "objGold": P + "Gold", "imgProgress": P + "Bar/Fill",
     "txtprogress": P + "Bar/Text", "txtNextFree": P + "TxtNextFree", "btnOpen": P + "BtnOpen",
     "txtOpen": P + "BtnOpen/TxtOpen", "txtPrice": P + "BtnOpen/TxtPrice", "objPlusCapacity": P + "PlusCapacity",
     "btnClose": P + "BtnClose", "btnHelp": P + "BtnHelp", "skeleton": P + "Pig",
     "animStart": "start", "animStart2": "start2", "animIdle": "idle", "animEnd": "end",
     "skins": ["empty", "filling", "full"],
     "listTextLocalization": [loc("Title/PiggyBank", P + "Title"), loc("Button/Open", P + "BtnOpen/TxtOpen"),
                              loc("Feature/PiggyBank/PlusCapacity", P + "PlusCapacity/Text")],
     "txt_re_space": [P + "Title"]}],
    "children": [frame((900, 1250), "Title/PiggyBank", [
        node("Fx", [rect((0.5, 1), pos=(0, -400), size=(520, 520)), image("highlight_glow", [1, 0.9, 0.4, 0.6])], active=False),
        node("Pig", [rect((0.5, 1), pos=(0, -400), size=(400, 400)), image("piggy_empty"),
                     {"type": "SkeletonAnimation", "skeletonDataAsset": "PiggyBankPopup", "initialSkinName": "empty"}]),
        node("Gold", [rect((0.5, 1), pos=(150, -520), size=(120, 120)), image("icon_coin")], active=False),
        bar("Bar", -660),
        node("TxtNextFree", [rect((0, 1), (1, 1), pos=(0, -760), size=(-100, 80)), label("", 42)]),
        node("PlusCapacity", [rect((0, 1), (1, 1), pos=(0, -850), size=(-100, 70))], [
            node("Text", [rect(**STRETCH), label("", 36, "#8e685c")])]),
        open_btn,
        node("BtnHelp", [rect((0, 1), pos=(70, -70), size=(90, 90)), image("ui_button_blue", raycast=True), {"type": "Button"}],
             [node("Text", [rect(**STRETCH), label("?", 56, "#ffffff")])]),
        close_button(P + "BtnClose")])]})

# ---- the membership ----
V = "Frame/"
buy_area = node("Buying", [rect((0, 0), (1, 0), pos=(0, 100), size=(-60, 380), pivot=(0.5, 0))], [
    node("Buy1D", [rect((0.5, 0.5), pos=(-270, 0), size=(250, 340)), image("ui_cell")], [
        node("Days", [rect((0, 1), (1, 1), pos=(0, -50), size=(0, 70)), label("", 44)]),
        node("Crown", [rect((0.5, 0.5), pos=(0, 20), size=(110, 110)), image("icon_vip")]),
        price_button("BtnBuy1D", (0, 20), size=(220, 100), icon="icon_coin")]),
    node("Buy7D", [rect((0.5, 0.5), pos=(0, 0), size=(250, 340)), image("ui_cell")], [
        node("Days", [rect((0, 1), (1, 1), pos=(0, -50), size=(0, 70)), label("", 44)]),
        node("Crown", [rect((0.5, 0.5), pos=(0, 20), size=(130, 130)), image("icon_vip")]),
        price_button("BtnBuy7D", (0, 20), size=(220, 100), icon="icon_coin")]),
    node("Buy30D", [rect((0.5, 0.5), pos=(270, 0), size=(250, 340)), image("ui_cell")], [
        node("Days", [rect((0, 1), (1, 1), pos=(0, -50), size=(0, 70)), label("", 44)]),
        node("Crown", [rect((0.5, 0.5), pos=(0, 20), size=(150, 150)), image("icon_vip")]),
        price_button("BtnBuy", (0, 20), size=(220, 100), sprite="ui_button_blue")])])
timer = node("Timer", [rect((0, 0), (1, 0), pos=(0, 160), size=(-60, 260), pivot=(0.5, 0))], [
    node("Label", [rect((0, 1), (1, 1), pos=(0, -40), size=(0, 70)), label("", 42)]),
    node("TxtTime", [rect((0, 0), (1, 1), pos=(0, -30), size=(0, -80)), label("", 90, "#e0245e")])], active=False)
write("Popups/PopupVip", {"name": "PopupVip", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupVipMember", "btnClose": V + "BtnClose", "btnBuy": V + "Buying/Buy30D/BtnBuy",
     "btnBuy1D": V + "Buying/Buy1D/BtnBuy1D", "btnBuy7D": V + "Buying/Buy7D/BtnBuy7D",
     "txtCoin1Day": V + "Buying/Buy1D/BtnBuy1D/Text", "txtCoin7Day": V + "Buying/Buy7D/BtnBuy7D/Text",
     "txtTime": V + "Timer/TxtTime", "txtPrice": V + "Buying/Buy30D/BtnBuy/Text", "objTimer": V + "Timer",
     "objButton": V + "Buying", "skeleton": V + "Crown", "anim": ["welcome", "idle", "idle2"],
     "txt1Day": V + "Buying/Buy1D/Days", "txt7Day": V + "Buying/Buy7D/Days", "txt30Day": V + "Buying/Buy30D/Days",
     "listTextLocalization": [loc("Feature/VipMember", V + "Title"), loc("Feature/VipMember/Desc", V + "Desc"),
                              loc("Feature/VipMember/TimeLeft", V + "Timer/Label")],
     "txt_re_space": [V + "Title"]}],
    "children": [frame((960, 1200), "Feature/VipMember", [
        node("Crown", [rect((0.5, 1), pos=(0, -330), size=(300, 300)), image("icon_vip"),
                       {"type": "SkeletonAnimation", "skeletonDataAsset": "VipMemberPopup", "animationName": "idle",
                        "loop": True}]),
        node("Desc", [rect((0, 1), (1, 1), pos=(0, -540), size=(-120, 120)), label("", 40)]),
        buy_area, timer, close_button(V + "BtnClose")])]})

# ---- the starter pack ----
S = "Frame/"
def pack_card(row, i, x, y):
    path = f"{S}{row}/Card{i}"
    return node(f"Card{i}", [rect((0.5, 1), pos=(x, y), size=(230, 150)), image("ui_cell"),
                             {"type": "ItemCard", "imgItem": path + "/Icon", "txtValue": path + "/Value"}],
                [node("Icon", [rect((0.5, 1), pos=(0, -55), size=(90, 90)), image("")]),
                 node("Value", [rect((0, 0), (1, 0), pos=(0, 25), size=(0, 50)), label("", 38)])], active=False)
def card_row(row, count):
    cards = []
    for i in range(count):
        if i == 0:
            cards.append(pack_card(row, 0, 0, -10))
        else:
            c = (i - 1) % 3
            r = (i - 1) // 3
            cards.append(pack_card(row, i, -250 + 250 * c, -180 - 170 * r))
    return node(row, [rect((0, 1), (1, 1), pos=(0, -300), size=(0, 600), pivot=(0.5, 1))], cards)
purchase = node("BtnPurchase", [rect((0.5, 0), pos=(0, 110), size=(460, 150)), image("ui_button_blue", raycast=True), {"type": "Button"}], [
    node("TxtPrice", [rect(**STRETCH), label("", 54, "#ffffff")])])
write("Popups/PopupStarterPack", {"name": "PopupStarterPack", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupStarterPack", "cards": [f"{S}Cards/Card{i}" for i in range(7)],
     "cards2": [f"{S}Cards2/Card{i}" for i in range(4)], "txtNotSale": S + "TxtNotSale",
     "txtPrice": S + "BtnPurchase/TxtPrice", "txtTitle": S + "Title", "txtTimeLeft": S + "TxtTimeLeft",
     "txtPercentSale": S + "Sale/Text", "btnPurchase": S + "BtnPurchase", "btnClose": S + "BtnClose",
     "txt_re_space": [S + "Title"]}],
    "children": [frame((960, 1400), "Feature/StarterPack/Title", [
        node("TxtTimeLeft", [rect((0, 1), (1, 1), pos=(0, -170), size=(-120, 70)), label("", 42, "#e0245e")]),
        node("Sale", [rect((1, 1), pos=(-120, -200), size=(170, 170)), image("ui_ribbon_sale")], [
            node("Text", [rect(**STRETCH), label("", 44, "#ffffff")])]),
        card_row("Cards", 7), card_row("Cards2", 4),
        node("TxtNotSale", [rect((0.5, 0), pos=(0, 290), size=(400, 70)), label("", 44, "#8e685c")], [
            node("Strike", [rect((0.5, 0.5), size=(220, 8)), image("", [0.56, 0.41, 0.36, 1])])]),
        purchase, close_button(S + "BtnClose")])]})

# ---- the free gift ----
G = "Frame/"
def starter_card(i, y):
    path = f"{G}Packs/Pack{i}"
    def val(name, x, sprite):
        return node(name, [rect((0, 0.5), pos=(x, -10), size=(130, 60))], [
            node("Icon", [rect((0, 0.5), pos=(25, 0), size=(50, 50)), image(sprite)]),
            node("Text", [rect((0, 0), (1, 1), pos=(30, 0), size=(-60, 0)), label("", 32)])])
    return node(f"Pack{i}", [rect((0, 1), (1, 1), pos=(0, y), size=(-60, 200), pivot=(0.5, 1)), image("ui_cell"),
                             {"type": "PopupVideoRewardStarterPack", "packId": i, "objPack": path,
                              "txtTitle": path + "/Title", "txtTimeLeft": path + "/TimeLeft", "txtTime": path + "/Time",
                              "txtSaleRate": path + "/Sale/Text", "txtCoinValue": path + "/Coin/Text",
                              "txtUnlimitedLiveValue": path + "/Unlimited/Text", "txtBoosterValue": path + "/Booster/Text",
                              "txtStartBoosterValue": path + "/StartBooster/Text", "txtNotSale": path + "/NotSale",
                              "txtPrice": path + "/BtnBuy/Text", "btnBuy": path + "/BtnBuy"}], [
        node("Title", [rect((0, 1), pos=(210, -35), size=(300, 56)), label("", 38, "#4a2c12", "MiddleLeft")]),
        node("TimeLeft", [rect((0, 1), pos=(470, -35), size=(170, 56)), label("", 30, "#e0245e", "MiddleRight")]),
        node("Time", [rect((0, 1), pos=(645, -35), size=(170, 56)), label("", 32, "#e0245e", "MiddleLeft")]),
        node("Sale", [rect((0, 0.5), pos=(80, 0), size=(130, 130)), image("ui_ribbon_sale")], [
            node("Text", [rect(**STRETCH), label("", 30, "#ffffff")])]),
        val("Coin", 230, "icon_coin"), val("Unlimited", 360, "icon_unlimited"),
        val("Booster", 480, "booster_BreakNChips"), val("StartBooster", 600, "start_rocket"),
        node("NotSale", [rect((1, 1), pos=(-120, -40), size=(200, 50)), label("", 30, "#8e685c")]),
        node("BtnBuy", [rect((1, 0.5), pos=(-120, -20), size=(200, 100)), image("ui_button_blue", raycast=True), {"type": "Button"}], [
            node("Text", [rect(**STRETCH), label("", 38, "#ffffff")])])], active=False)
get_btn = node("BtnGetReward", [rect((0.5, 1), pos=(0, -700), size=(520, 140)), image("ui_button_blue", raycast=True), {"type": "Button"}], [
    node("Icon", [rect((0, 0.5), pos=(70, 0), size=(86, 70)), image("icon_video")]),
    node("Text", [rect((0, 0), (1, 1), pos=(50, 0), size=(-120, 0)), label("", 40, "#ffffff")])])
collect_btn = node("BtnCollect", [rect((0.5, 1), pos=(0, -700), size=(520, 140)), image("ui_button", raycast=True), {"type": "Button"}], [
    node("Text", [rect(**STRETCH), label("", 48, "#ffffff")])], active=False)
write("Popups/PopupVideoReward", {"name": "PopupVideoReward", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupVideoReward", "tfToast": G + "ToastAt", "imgProgress": G + "Bar/Fill", "txtValueProgress": G + "Bar/Text",
     "btnGetReward": G + "BtnGetReward", "btnClose": G + "BtnClose", "btnCollect": G + "BtnCollect",
     "btnCollectNotDone": G + "NotDone", "btnInforReward": G + "BtnInfo", "btnHelp": G + "BtnHelp",
     "animReward": G + "Chest", "starterPacks": [f"{G}Packs/Pack{i}" for i in range(3)],
     "listTextLocalization": [loc("Feature/FreeGifts", G + "Title"), loc("Feature/VideoReward/Booster", G + "BtnGetReward/Text"),
                              loc("Button/Collect", G + "BtnCollect/Text"), loc("Feature/VideoReward/Coins", G + "Goal"),
                              loc("Feature/VideoReward/ComeBack", G + "NotDone/Text")],
     "txt_re_space": [G + "Title"]}],
    "children": [frame((980, 1600), "Feature/FreeGifts", [
        node("Chest", [rect((0.5, 1), pos=(0, -290), size=(240, 240)), image("icon_gift"),
                       {"type": "SkeletonAnimation", "skeletonDataAsset": "VideoRewardChest"}]),
        node("Goal", [rect((0, 1), (1, 1), pos=(0, -450), size=(-120, 60)), label("", 40)]),
        bar("Bar", -540, 600),
        node("BtnInfo", [rect((0.5, 1), pos=(360, -540), size=(80, 80)), image("icon_coin", raycast=True), {"type": "Button"}]),
        node("ToastAt", [rect((0.5, 0.5), pos=(0, 200), size=(10, 10))]),
        get_btn, collect_btn,
        node("NotDone", [rect((0.5, 1), pos=(0, -700), size=(600, 100))], [
            node("Text", [rect(**STRETCH), label("", 42, "#8e685c")])], active=False),
        node("Packs", [rect((0, 1), (1, 1), pos=(0, -800), size=(0, 700), pivot=(0.5, 1))],
             [starter_card(i, -220 * i) for i in range(3)]),
        node("BtnHelp", [rect((0, 1), pos=(70, -70), size=(90, 90)), image("ui_button_blue", raycast=True), {"type": "Button"}],
             [node("Text", [rect(**STRETCH), label("?", 56, "#ffffff")])]),
        close_button(G + "BtnClose")])]})
print("offer templates written")
