#!/usr/bin/env python3
"""Writes the coin shop, the buy-one-booster popup and the reward-claim popup with its doubling
offer under resources/Popups/. It builds on the flow templates' helpers (and so rewrites those
too). Run it after changing a layout here."""
import importlib.util, os

HERE = os.path.dirname(os.path.abspath(__file__))
flow_script = importlib.util.spec_from_file_location("flow_templates", os.path.join(HERE, "make-flow-templates.py"))
F = importlib.util.module_from_spec(flow_script)
flow_script.loader.exec_module(F)
rect, node, image, label, loc, write, STRETCH = F.rect, F.node, F.image, F.label, F.loc, F.write, F.STRETCH
animator, close_button = F.popup_animator, F.close_button

def frame(size, children, title=True):
    kids = [node("Title", [rect((0, 1), (1, 1), pos=(0, -70), size=(-120, 110)), label("", 58, "#ffffff")])] if title else []
    return node("Frame", [rect(size=size), image("popup_frame", raycast=True)], kids + children)

def button(name, sprite, pos, size, children, amin=(0.5, 0.5)):
    return node(name, [rect(amin, pos=pos, size=size), image(sprite, raycast=True), {"type": "Button"}], children)

# ---- the coin shop ----
LIST = "Frame/Scroller/Content/"

def item_ui(path):
    return {"imgItem": path + "/Icon", "txtValue": path + "/Value"}

def pack_card(name, kind, product, sprite, coins_art, items=0, bonus=True, sale=False):
    p = LIST + name + "/"
    kids = [
        node("Coins", [rect((0, 0.5), pos=(120, 0), size=(180, 180)), image(coins_art)]),
        node("TxtPackName", [rect((0, 1), pos=(430, -42), size=(560, 60)), label("", 38, "#8a5a1c", "MiddleLeft")]),
        node("CoinIcon", [rect((0, 0.5), pos=(250, 10), size=(70, 70)), image("icon_coin")]),
        node("TxtGold", [rect((0, 0.5), pos=(420, 10), size=(250, 90)), label("", 66, "#4a2c12", "MiddleLeft")]),
        button("BtnBuy", "shop_price", (-150, 0), (240, 112),
               [node("TxtPrice", [rect(**STRETCH), label("", 44, "#ffffff")])], amin=(1, 0.5)),
    ]
    uis = []
    for i in range(items):
        kids.append(node(f"Item{i}", [rect((0, 0), pos=(280 + 110 * i, 50), size=(100, 70))], [
            node("Icon", [rect((0, 0.5), pos=(30, 0), size=(60, 60)), image("")]),
            node("Value", [rect((0, 0.5), pos=(78, -14), size=(60, 40)), label("", 30, "#4a2c12")])]))
        uis.append(item_ui(p + f"Item{i}"))
    comp = {"type": "ShopPack", "packId": {"type": kind, "pack": product}, "txtPackName": p + "TxtPackName",
            "txtGold": p + "TxtGold", "txtPrice": p + "BtnBuy/TxtPrice", "itemUis": uis, "btnBuy": p + "BtnBuy"}
    if bonus:
        kids.append(node("Bonus", [rect((1, 1), pos=(-150, -40), size=(230, 56)), image("ui_badge")], [
            node("Icon", [rect((0, 0.5), pos=(30, 0), size=(50, 50)), image("icon_unlimited")]),
            node("Value", [rect((0, 0), (1, 1), pos=(24, 0), size=(-60, 0)), label("", 32, "#ffffff")])], active=False))
        comp["objUnlimitedLive"] = p + "Bonus"
        comp["itemUnlimitedLive"] = item_ui(p + "Bonus")
    if sale:
        kids.append(node("Sale", [rect((0, 1), pos=(90, -10), size=(170, 70)), image("shop_badge_sale")], [
            node("Text", [rect(**STRETCH), label("", 34, "#ffffff")])], active=False))
        comp["objSale"] = p + "Sale"
    return node(name, [rect((0.5, 1), pos=(0, 0), size=(880, 260), pivot=(0.5, 1)), image(sprite), comp], kids, active=False)

PRODUCTS = {"StarterPack": ["releasestarter099", "releasestarter499", "releasestarter999"],
            "GeneralPack": ["releasegeneral399", "releasegeneral1199", "releasegeneral2499", "releasegeneral5999", "releasegeneral9999"],
            "GoldPack": ["iappack1199", "iappack1499", "iappack1999", "iappack11999", "iappack14999", "iappack18999"]}
ART = ["shop_coins_1", "shop_coins_1", "shop_coins_2", "shop_coins_2", "shop_coins_3", "shop_coins_3"]
starter = [pack_card(f"Starter{i}", "StarterPack", p, "shop_card_starter", ART[i * 2], items=4, sale=True)
           for i, p in enumerate(PRODUCTS["StarterPack"])]
general = [pack_card(f"General{i}", "GeneralPack", p, "shop_card", ART[i], items=4) for i, p in enumerate(PRODUCTS["GeneralPack"])]
gold = [pack_card(f"Gold{i}", "GoldPack", p, "shop_card_gold", ART[i]) for i, p in enumerate(PRODUCTS["GoldPack"])]
free = node("FreePack", [rect((0.5, 1), size=(880, 220), pivot=(0.5, 1)), image("shop_card")], [
    node("Gift", [rect((0, 0.5), pos=(120, 0), size=(170, 170)), image("shop_free")]),
    node("Title", [rect((0, 1), pos=(430, -50), size=(560, 60)), label("", 42, "#8a5a1c", "MiddleLeft")]),
    node("Desc", [rect((0, 0), pos=(430, 70), size=(560, 90)), label("", 32, "#4a2c12", "MiddleLeft")]),
    button("BtnFreeCoin", "ui_button_blue", (-150, 0), (240, 112), [
        node("Icon", [rect((0, 0.5), pos=(50, 0), size=(64, 52)), image("icon_video")]),
        node("Text", [rect((0, 0), (1, 1), pos=(36, 0), size=(-90, 0)), label("", 40, "#ffffff")])], amin=(1, 0.5))],
    active=False)
more = node("MoreOffer", [rect((0.5, 1), size=(880, 150), pivot=(0.5, 1))], [
    button("BtnMoreOffer", "ui_button", (0, 0), (480, 130), [node("Text", [rect(**STRETCH), label("", 46, "#ffffff")])])],
    active=False)
content = node("Content", [rect((0, 1), (1, 1), pos=(0, 0), size=(0, 100), pivot=(0.5, 1)),
                           {"type": "VerticalLayoutGroup", "spacing": 24, "padding": {"left": 20, "top": 10, "bottom": 30}}],
               [free] + starter + general + gold + [more])
scroller = node("Scroller", [rect((0, 0), (1, 1), pos=(0, -60), size=(-60, -300)), image("", [1, 1, 1, 0], raycast=True),
                             {"type": "RectMask2D"}, {"type": "ScrollRect", "content": "Frame/Scroller/Content"}], [content])
texts = [loc("Title/Shop", "Frame/Title"), loc("Button/MoreOffers", LIST + "MoreOffer/BtnMoreOffer/Text"),
         loc("Shop/Pack/FreePack", LIST + "FreePack/Title"), loc("Shop/FreePackDesc", LIST + "FreePack/Desc"),
         loc("Button/Free", LIST + "FreePack/BtnFreeCoin/Text")]
texts += [loc("Shop/Sale", LIST + f"Starter{i}/Sale/Text") for i in range(3)]
write("Popups/PopupShop", {"name": "PopupShop", "components": [
    rect(**STRETCH), animator(),
    {"type": "PopupShop", "scrollRect": "Frame/Scroller",
     "starterPacks": [LIST + f"Starter{i}" for i in range(3)], "generalPacks": [LIST + f"General{i}" for i in range(5)],
     "goldPacks": [LIST + f"Gold{i}" for i in range(6)], "objMoreOffer": LIST + "MoreOffer", "objFreePack": LIST + "FreePack",
     "btnMoreOffer": LIST + "MoreOffer/BtnMoreOffer", "btnFreeCoin": LIST + "FreePack/BtnFreeCoin",
     "btnClose": "Frame/BtnClose", "waitShowPack": 0.1, "listTextLocalization": texts, "txt_re_space": ["Frame/Title"]}],
    "children": [frame((980, 1640), [scroller, close_button("Frame/BtnClose")])]})

# ---- buy one booster ----
buy = button("BtnBuy", "popup_button_green", (0.95, -252), (440, 130), [
    node("Coin", [rect((0, 0.5), pos=(80, 0), size=(80, 80)), image("icon_coin")]),
    node("TxtGold", [rect((0, 0), (1, 1), pos=(40, 0), size=(-140, 0)), label("", 56, "#ffffff")])])
video = button("BtnWatchVideo", "ui_button_blue", (0, -175), (440, 120), [
    node("Icon", [rect((0, 0.5), pos=(80, 0), size=(80, 64)), image("icon_video")]),
    node("Text", [rect((0, 0), (1, 1), pos=(40, 0), size=(-140, 0)), label("", 44, "#ffffff")]),
    button("BtnHelpVideoAds", "menu_btn_round", (300, 0), (90, 90), [node("Q", [rect(**STRETCH), label("?", 52, "#ffffff")])])],
    )
icon = node("Icon", [rect(pos=(2, 82), size=(220, 220)), image("")], [
    node("TxtValue", [rect((1, 0), pos=(-10, 20), size=(140, 70)), label("", 56, "#4a2c12")]),
    node("TxtDesc", [rect((0.5, 0), pos=(0, -75), size=(700, 100)), label("", 34, "#4a2c12")])])
write("Popups/PopupBuyItem", {"name": "PopupBuyItem", "components": [
    rect(**STRETCH), animator(),
    {"type": "PopupBuyItem", "imgItem": "Frame/Icon", "txtValue": "Frame/Icon/TxtValue", "txtNameItem": "Frame/Title",
     "txtDescItem": "Frame/Icon/TxtDesc", "txtGold": "Frame/BtnBuy/TxtGold", "btnBuy": "Frame/BtnBuy",
     "btnWatchVideo": "Frame/BtnWatchVideo", "btnClose": "Frame/BtnClose",
     "btnHelpVideoAds": "Frame/BtnWatchVideo/BtnHelpVideoAds", "tfOrigin": "Frame/Icon", "tfIcon": "Frame/Icon",
     "tfBuyButton": "Frame/BtnBuy",
     "listTextLocalization": [loc("Button/Free", "Frame/BtnWatchVideo/Text")], "txt_re_space": ["Frame/Title"]}],
    "children": [frame((880, 1000), [icon, video, buy, close_button("Frame/BtnClose")])]})

# ---- the reward-claim popup: a list of rows of two reward cells ----
X2ROW = "Frame/Scroller/Row/"

def reward_cell(name, x):
    p = X2ROW + name
    return node(name, [rect((0.5, 0.5), pos=(x, 0), size=(300, 110)),
                       {"type": "RowCellViewRewardDetail", "txtValue": p + "/Box/Value", "imgItem": p + "/Box/Icon",
                        "container": p + "/Box"}],
                [node("Box", [rect(**STRETCH), image("ui_cell")], [
                    node("Icon", [rect((0, 0.5), pos=(60, 0), size=(90, 90)), image("")]),
                    node("Value", [rect((0, 0), (1, 1), pos=(50, 0), size=(-110, 0)), label("", 44)])])])
x2row = node("Row", [rect((0, 1), (1, 1), size=(0, 120), pivot=(0.5, 1)),
                     {"type": "CellViewRewardDetail", "rowCellViews": [X2ROW + "Cell0", X2ROW + "Cell1"]}],
             [reward_cell("Cell0", -170), reward_cell("Cell1", 170)])
x2 = button("BtnX2", "ui_button_blue", (0, 130), (520, 130), [
    node("Icon", [rect((0, 0.5), pos=(80, 0), size=(80, 64)), image("icon_video")]),
    node("Text", [rect((0, 0), (1, 1), pos=(40, 0), size=(-140, 0)), label("", 42, "#ffffff")])], amin=(0.5, 0))
collect = button("BtnCollect", "popup_button_green", (0, 130), (440, 130),
                 [node("Text", [rect(**STRETCH), label("", 50, "#ffffff")])], amin=(0.5, 0))
write("Popups/PopupVideoX2", {"name": "PopupVideoX2", "components": [
    rect(**STRETCH), animator(),
    {"type": "PopupVideoX2", "scroller": "Frame/Scroller", "cellViewTemplate": "Frame/Scroller/Row",
     "numberOfCellsPerRow": 2, "btnVideoX2": "Frame/BtnX2", "btnGetReward": "Frame/BtnCollect",
     "btnClose": "Frame/BtnClose", "tfToast": "Frame/ToastAt",
     "listTextLocalization": [loc("Title/YouGot", "Frame/Title"), loc("Button/ClaimX2", "Frame/BtnX2/Text"),
                              loc("Button/Collect", "Frame/BtnCollect/Text")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((880, 860), [
        node("Scroller", [rect((0, 0), (1, 1), pos=(0, 40), size=(-80, -420)), image("", [1, 1, 1, 0], raycast=True),
                          {"type": "RectMask2D"}, {"type": "ScrollView", "spacing": 10}], [x2row]),
        node("ToastAt", [rect(pos=(0, -200), size=(10, 10))]),
        x2, collect, close_button("Frame/BtnClose")])]})
print("shop templates written")
