#!/usr/bin/env python3
"""Writes the popups of the level's road under resources/Popups/: the start-booster popup, the
out-of-moves offer, the quit confirmation, the win, lose and last-level popups and the rate popup.
They share one look (a panel with a ribbon title, boxes centred in their parent, labels without
an alignment), built by the helpers below. Run it after changing a layout here."""
from template_json import write
from template_nodes import loc, node, popup_animator

INK = [0.36, 0.2, 0.09, 1]
WHITE = [1, 1, 1, 1]

def place(pos=(0, 0), size=(100, 100)):
    """A rectangle centred in its parent."""
    return {"type": "UIRect", "anchoredPosition": list(pos), "sizeDelta": list(size)}

def art(sprite, color=None):
    """An image that lets taps through."""
    c = {"type": "Image", "sprite": sprite}
    if color: c["color"] = color
    c["raycastTarget"] = False
    return c

def text(value="", size=40, color=INK):
    return {"type": "Label", "text": value, "fontSize": size, "color": color, "raycastTarget": False}

def picture(name, sprite, pos, size, color=None, extra=(), children=None, active=True):
    return node(name, [place(pos, size), art(sprite, color)] + list(extra), children, active)

def caption(name, pos, size, font, value="", color=INK):
    return node(name, [place(pos, size), text(value, font, color)])

def skeleton(asset, idle=False):
    s = {"type": "SkeletonAnimation", "skeletonDataAsset": asset}
    if idle: s.update(animationName="idle", loop=True)
    return s

def panel(size):
    return [place(size=size), {"type": "Image", "sprite": "popup_panel"}]

def ribbon(y):
    """The title ribbon; its text is "Title/Label"."""
    return picture("Title", "popup_ribbon", (0, y), (560, 130),
                   children=[caption("Label", (0, 6), (480, 90), 50, color=WHITE)])

def button(name, sprite, pos, size, value="", font=50, children=(), active=True):
    """A button with its text "<name>/Label", 20 units smaller than the button."""
    w, h = size
    return node(name, [place(pos, size), {"type": "Image", "sprite": sprite}, {"type": "Button"}],
                [caption("Label", (0, 4), (w - 20, h - 20), font, value, WHITE)] + list(children), active)

def close_at(x, y):
    return node("BtnClose", [place((x, y), (96, 96)), {"type": "Image", "sprite": "popup_close"}, {"type": "Button"}])

def toast_anchor(y):
    """The empty spot the popup's toasts rise from."""
    return node("ToastAnchor", [place((0, y), (10, 10))])

def life_row(y, size, icon_x, icon, label, value=""):
    """The life icon with its text "Life/Label" beside it."""
    return node("Life", [place((0, y), size)], [
        picture("Icon", "popup_life", (icon_x, 0), (icon, icon)),
        caption("Label", (40, 0), label, 40, value)])

def popup(name, backdrop, comp, texts, children):
    comp = dict(comp, listTextLocalization=[loc(key, path) for key, path in texts])
    return {"name": name, "components": backdrop + [popup_animator(), comp], "children": children}


# ---- the start-booster popup: a tile per start booster, locked until its level ----
START_BOOSTERS = [("RocketStartBooster", "RocketCandy", "start_rocket"),
                  ("BombStartBooster", "BombCandy", "start_bomb"),
                  ("LightningBombStartBooster", "RainbowCandy", "start_rainbow")]
TILE = (180, 180)

def corner(name, sprite, children=None, active=True):
    return picture(name, sprite, (62, -62), (64, 64), children=children, active=active)

def booster_tile(i, item, unlock_key, sprite):
    p = f"Tiles/Tile{i}/"
    comp = {"type": "BoosterStart", "skeleton": p[:-1], "btnBooster": p + "Button", "txtLevelUnlock": p + "Lock/Level",
            "txtTotalBooster": p + "Unlock/Value/Label", "objLock": p + "Lock", "objUnlock": p + "Unlock",
            "idItem": item, "keyUnlock": unlock_key, "spriteValue": ["tile_count", "tile_count_off"],
            "imgValue": p + "Unlock/Value", "imgSelected": p + "Button",
            "spriteSelected": ["tile_frame", "tile_frame_selected"], "objTick": p + "Unlock/Tick",
            "objCong": p + "Unlock/Plus", "objValue": p + "Unlock/Value"}
    return node(f"Tile{i}", [place(((i - 1) * 215, 20), (190, 240)), skeleton("BoosterStartTile"), comp], [
        node("Button", [place(size=TILE), {"type": "Image", "sprite": "tile_frame"}, {"type": "Button"}],
             [picture("Icon", sprite, (0, 0), (120, 120))]),
        node("Lock", [place(size=TILE)], [
            picture("Shade", "", (0, 0), TILE, color=[0.2, 0.15, 0.3, 0.6]),
            picture("Icon", "booster_lock", (0, 10), (90, 90)),
            caption("Level", (0, -110), (200, 50), 34)], active=False),
        node("Unlock", [place(size=TILE)], [
            corner("Value", "tile_count", [caption("Label", (0, 0), (64, 56), 34, "0", WHITE)]),
            corner("Plus", "booster_plus", active=False),
            corner("Tick", "tile_tick", active=False)])])

tiles = [booster_tile(i, *b) for i, b in enumerate(START_BOOSTERS)]
write("Popups/PopupSelectBooster", popup("PopupSelectBooster", panel((720, 1000)), {
    "type": "PopupSelectBoosters", "btnBooster": [f"Tiles/Tile{i}" for i in range(len(tiles))],
    "btnPlay": "BtnPlay", "btnHelp": "BtnHelp", "btnClose": "BtnClose", "number": "Title/Label",
    "tfToast": "ToastAnchor"},
    [("Title/Select_Boosters", "Caption"), ("Button/Play", "BtnPlay/Label")], [
        ribbon(470),
        caption("Caption", (0, 300), (620, 70), 46),
        node("Tiles", [place((0, 60), (660, 260))], tiles),
        life_row(-170, (400, 70), -120, 64, (260, 60), "-1"),
        button("BtnPlay", "popup_button_green", (0, -330), (360, 130), "Play", 56),
        button("BtnHelp", "popup_button_blue", (-300, -460), (90, 90), "?", 50),
        toast_anchor(-200),
        close_at(330, 460)]))

# ---- the out-of-moves offer: more moves for coins or a video, with the start boosters it adds ----
extra_boosters = [picture(name, sprite, (x, 0), (100, 100), active=False)
                  for name, sprite, x in [("Rocket", "start_rocket", -130), ("Bomb", "start_bomb", 0),
                                          ("Rainbow", "start_rainbow", 130)]]
write("Popups/PopupOutOfMoves", popup("PopupOutOfMoves", panel((720, 1000)), {
    "type": "PopupOutOfMove", "btnBuy": "BtnBuy", "btnVideo": "BtnVideo", "btnClose": "BtnClose",
    "btnHelpVideoAds": "BtnHelpVideo", "imgVideo": "BtnVideo/Icon", "txtDesc": "Desc", "txtCoin": "BtnBuy/Label",
    "objButtonClose": "BtnClose", "skeletonGraphic": "Face", "strAnim": "buy", "tfToast": "ToastAnchor",
    "objectBooster": ["Boosters/" + b["name"] for b in extra_boosters], "objectBoosterParrent": "Boosters",
    "isTazlet": False},
    [("Title/Out_Of_Moves", "Title/Label"), ("Button/Free5Moves", "BtnVideo/Label")], [
        ribbon(470),
        picture("Face", "popup_sad", (0, 250), (200, 200), extra=[skeleton("PopupOutOfMoveSkeleton", idle=True)]),
        caption("Desc", (0, 60), (620, 150), 42),
        node("Boosters", [place((0, -60), (420, 110))], extra_boosters, active=False),
        button("BtnBuy", "popup_button_green", (0, -200), (380, 130),
               children=[picture("Coin", "popup_coin", (-150, 0), (64, 64))]),
        button("BtnVideo", "popup_button_orange", (0, -350), (380, 120), font=40,
               children=[picture("Icon", "popup_video", (-150, 0), (70, 70))]),
        button("BtnHelpVideo", "popup_button_blue", (250, -350), (80, 80), "?", 44),
        toast_anchor(-100),
        close_at(330, 460)]))

# ---- the quit confirmation: leaving the level costs a life ----
write("Popups/PopupQuitGame", popup("PopupQuitGame", panel((680, 560)), {
    "type": "PopupQuitGame", "btnQuit": "BtnQuit", "btnClose": "BtnClose"},
    [("Title/Quit_Level", "Title/Label"), ("Message/Quit_Level_Desc", "Desc"), ("Button/Quit", "BtnQuit/Label")], [
        ribbon(250),
        picture("Icon", "popup_life", (0, 90), (140, 140)),
        caption("Desc", (0, -40), (560, 120), 42),
        button("BtnQuit", "popup_button_orange", (0, -190), (340, 120), "Quit"),
        close_at(300, 250)]))

# ---- the win popup: three stars, the score, the piggy bank's coins and the win streak ----
P = "Panel/"
STARS = [("First", -180, -20), ("Second", 0, 20), ("Third", 180, -20)]

def win_star(i, order, x, y):
    return node(f"Star{i}", [place((x, y), (150, 150))], [
        picture("Off", "popup_star_off", (0, 0), (150, 150)),
        picture("On", "popup_star_on", (0, 0), (150, 150), extra=[{"type": "StarImageActivator", "starType": order}],
                active=False)])

stars = [win_star(i, *s) for i, s in enumerate(STARS, 1)]
shade = [{"type": "UIRect", "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "anchorMin": [0, 0], "anchorMax": [1, 1]},
         {"type": "Image", "sprite": "", "color": [0.16, 0.09, 0.3, 0.94]}]
fill = {"type": "Image", "sprite": "popup_bar_fill", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0,
        "raycastTarget": False}
write("Popups/PopupWin", popup("PopupWin", shade, {
    "type": "PopupGameWin", "isPopupGameWin": True, "txtScore": P + "Score", "btnButtonContinue": P + "BtnContinue",
    "btnButtonShare": P + "BtnShare", "btnButtonMenu": P + "BtnMenu", "skelGraphStar": P + "Stars",
    "fxStarOpens": [P + "Stars/" + s["name"] + "/On" for s in stars], "skelGraphVictory": P + "Victory",
    "objFxVictoryFirework": P + "Firework", "skelGraphPiggy": P + "Piggy", "txtPiggyCoin": P + "Piggy/Label",
    "skinPiggys": ["default", "normal", "full"], "objHotStreak": P + "HotStreak", "animHotStreak": P + "HotStreak",
    "imgFillHotStreak": P + "HotStreak/Fill", "objFxHotStreak": P + "HotStreak/Glow"},
    [("Title/Level_Complete", P + "Title/Label"), ("Button/Continue", P + "BtnContinue/Label"),
     ("Button/Menu", P + "BtnMenu/Label")], [
        node("Panel", panel((720, 1000)), [
            ribbon(470),
            node("Stars", [place((0, 310), (560, 200)), skeleton("PopupWinStar")], stars),
            picture("Victory", "popup_victory", (0, 60), (240, 240), extra=[skeleton("PopupVictory")], active=False),
            picture("Firework", "particle", (0, 60), (600, 300), color=[1, 0.85, 0.3, 0.5], active=False),
            caption("Score", (0, -110), (600, 80), 56),
            picture("Piggy", "popup_piggy", (0, -220), (130, 130), extra=[skeleton("PopupWinPiggy")],
                    children=[caption("Label", (160, 0), (200, 60), 40)], active=False),
            picture("HotStreak", "popup_bar_back", (0, -220), (400, 40),
                    extra=[{"type": "Animation", "clips": ["HotStreakHightLight", "HotStreakClose"]}], children=[
                        node("Fill", [place(size=(400, 40)), fill]),
                        picture("Glow", "highlight_glow", (0, 0), (420, 60), active=False)], active=False),
            button("BtnContinue", "popup_button_green", (0, -360), (380, 130), "Continue", 52, active=False),
            button("BtnShare", "popup_button_blue", (260, -460), (80, 80), font=48, active=False),
            button("BtnMenu", "popup_button_blue", (-260, -460), (200, 90), "Menu", 40, active=False)])]))

# ---- the lose popup: the life it cost, retry or back to the menu ----
write("Popups/PopupLose", popup("PopupLose", panel((720, 1000)), {
    "type": "PopupGameLose", "btnButtonContinue": "BtnRetry", "btnButtonMenu": "BtnMenu", "skeletonGraphic": "Face",
    "strAnim": "close", "txtLevel": "Title/Label"},
    [("Title/Level_Failed", "Caption"), ("Message/Lose_Life", "Life/Label"), ("Button/Retry", "BtnRetry/Label"),
     ("Button/Menu", "BtnMenu/Label")], [
        ribbon(470),
        caption("Caption", (0, 320), (620, 80), 54),
        picture("Face", "popup_sad", (0, 120), (240, 240), extra=[skeleton("PopupLoseSkeleton", idle=True)]),
        life_row(-70, (560, 80), -230, 70, (460, 70)),
        button("BtnRetry", "popup_button_green", (0, -230), (380, 130), "Retry", 52),
        button("BtnMenu", "popup_button_blue", (0, -380), (300, 110), "Menu", 44)]))

# ---- the last level won: a note and the way to rate the game ----
write("Popups/PopupLastLevel", popup("PopupLastLevel", panel((680, 660)), {
    "type": "PopupLastLevel", "txtNote": "Note", "btnClose": "BtnClose", "btnRateUs": "BtnRateUs"},
    [("Title/Last_Level", "Title/Label"), ("Button/RateUs", "BtnRateUs/Label")], [
        ribbon(300),
        picture("Victory", "popup_victory", (0, 130), (200, 200)),
        caption("Note", (0, -60), (580, 160), 40),
        button("BtnRateUs", "popup_button_green", (0, -230), (340, 120), "Rate us"),
        close_at(300, 300)]))

# ---- the rate popup: five stars to tap, each lighting its "On" ----
rate_stars = [node(f"Star{i}", [place((110 * (i - 3), 40), (100, 100)), {"type": "Image", "sprite": "popup_star_off"},
                                {"type": "Button"}],
                   [picture("On", "popup_star_on", (0, 0), (100, 100), active=False)]) for i in range(1, 6)]
write("Popups/PopupRate", popup("PopupRate", panel((680, 580)), {
    "type": "PopupRate", "imgHighlightStars": ["Stars/" + s["name"] + "/On" for s in rate_stars],
    "btnStars": ["Stars/" + s["name"] for s in rate_stars], "btnRate": "BtnRate", "btnClose": "BtnClose"},
    [("Title/Rate_Us", "Title/Label"), ("Message/Rate_Desc", "Desc"), ("Button/Rate", "BtnRate/Label")], [
        ribbon(260),
        caption("Desc", (0, 150), (580, 80), 40),
        node("Stars", [place(size=(600, 120))], rate_stars),
        button("BtnRate", "popup_button_green", (0, -170), (320, 120), "Rate"),
        close_at(300, 260)]))
print("level popups written")
