#!/usr/bin/env python3
"""Writes the start-up, menu, settings, language, update and life templates (the splash screen,
the intro scene, the menu scene with its grounds, vehicle and Play button, their clips and
skeletons, and the popups) under resources/. It builds on the flow templates' helpers and top
bar, and so rewrites those too. Run it after changing a layout here."""
import importlib.util, json, os

HERE = os.path.dirname(os.path.abspath(__file__))
flow_script = importlib.util.spec_from_file_location("flow_templates", os.path.join(HERE, "make-flow-templates.py"))
F = importlib.util.module_from_spec(flow_script)
flow_script.loader.exec_module(F)
rect, node, image, label, loc, write, STRETCH = F.rect, F.node, F.image, F.label, F.loc, F.write, F.STRETCH
frame, popup_animator, button_node = F.frame, F.popup_animator, F.button_node
close_button, write_anim = F.close_button, F.write_anim
retention_script = importlib.util.spec_from_file_location("retention_templates",
                                                          os.path.join(HERE, "make-retention-templates.py"))
R = importlib.util.module_from_spec(retention_script)
retention_script.loader.exec_module(R)
online_script = importlib.util.spec_from_file_location("online_templates", os.path.join(HERE, "make-leaderboard-templates.py"))
O = importlib.util.module_from_spec(online_script)
online_script.loader.exec_module(O)

def clip(name, length, tracks, loop=False, events=None):
    c = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events: c["events"] = events
    write_anim(name, c)

def scale(path, keys): return {"path": path, "property": "scale", "keys": keys}
def color(path, keys): return {"path": path, "property": "color", "keys": keys}

def animator(states, default=None):
    a = {"type": "Animator", "states": [{"name": n, "clip": c} for n, c in states]}
    if default: a["defaultState"] = default
    return a


# ---- clips ----
clip("SplashFadeOut", 0.5, [color("Fade", [[0, [0, 0, 0, 0]], [0.5, [0, 0, 0, 1]]])])
# The menu background: its show clip is shorter than 2.35 s, so the interface follows at its end.
clip("MenuBgIdle", 4.0, [scale("Sky", [[0, [1, 1]], [2, [1.02, 1.02]], [4, [1, 1]]])], loop=True)
clip("MenuBgShow", 1.2, [color("Sky", [[0, [1, 1, 1, 0]], [0.6, [1, 1, 1, 1]]]),
                         scale("Sky", [[0, [1.15, 1.15]], [1.2, [1, 1]]])])
clip("MenuBgHide", 0.6, [color("Sky", [[0, [1, 1, 1, 1]], [0.6, [1, 1, 1, 0.4]]])])
UI_PARTS = ["TopUI", "LeftUI", "RightUI", "BottomUI"]
clip("MenuUiOff", 0.01, [scale(p, [[0, [0, 0]]]) for p in UI_PARTS])
clip("MenuUiShow", 0.4, [scale(p, [[0, [0, 0]], [0.3, [1.08, 1.08]], [0.4, [1, 1]]]) for p in UI_PARTS])
clip("MenuUiHide", 0.3, [scale(p, [[0, [1, 1]], [0.3, [0, 0]]]) for p in UI_PARTS])
clip("GroundShow", 0.8, [color("", [[0, [1, 1, 1, 0]], [0.8, [1, 1, 1, 1]]]), scale("", [[0, [0.9, 0.9]], [0.8, [1, 1]]])])
clip("GroundIdle", 1.0, [scale("", [[0, [1, 1]]]), color("", [[0, [1, 1, 1, 1]]])], loop=True)
clip("GroundHide", 0.6, [color("", [[0, [1, 1, 1, 1]], [0.6, [1, 1, 1, 0]]])])

# ---- skeletons: the vehicles (one a band of levels) and the Play button with its skins ----
for name in ["Menu_KhiCau", "Menu_Oto", "Menu_XeKeo"]:
    write_anim(name, {"skins": ["default"], "animations": [
        {"name": "idle", "duration": 2.0}, {"name": "open", "duration": 1.0}, {"name": "change_ground", "duration": 1.2}]})
write_anim("Menu_BtnPlay", {"skins": ["default", "streak1", "streak2", "streak3"], "animations": [
    {"name": "start", "duration": 0.5, "events": [{"time": 0.25, "name": "level"}]},
    {"name": "idle", "duration": 1.5}, {"name": "click", "duration": 0.3}]})

# ---- the splash screen ----
write("Scenes/SplashScreen", {"name": "SplashScreen", "components": [
    {"type": "SplashScreen", "ClearData": False, "targetFrameRate": 300, "anim": "Canvas/Root",
     "txtVersion": "Canvas/Root/TxtVersion", "canvas": "Canvas"}],
    "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": "#2a2250"}]},
        node("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}], [
            node("Root", [rect(**STRETCH), animator([("FadeOut", "SplashFadeOut")])], [
                node("Sky", [rect(**STRETCH), image("menu_sky")]),
                node("Ground", [rect((0, 0), (1, 0), pos=(0, 560), size=(0, 1120), pivot=(0.5, 1)), image("menu_ground_0")]),
                node("Logo", [rect((0.5, 0.5), pos=(0, 380), size=(840, 360)), image("menu_logo")]),
                node("Title", [rect((0.5, 0.5), pos=(0, 120), size=(900, 200)), label("Morvi", 150, "#ffffff")]),
                node("TxtVersion", [rect((0.5, 0), pos=(0, 80), size=(600, 80)), label("", 40, "#ffffff")]),
                node("Fade", [rect(**STRETCH), image("", [0, 0, 0, 0])])])])]})

# ---- the intro scene ----
# The clip is made by tools/make-intro-video.py; its end, or the skip button, goes on to level 1.
write("Scenes/VideoPlayer", {"name": "VideoPlayer", "components": [
    {"type": "BaseLocalization", "listTextLocalization": [loc("Button/Skip", "Canvas/BtnSkip/Text")]}], "children": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": "#000000"}]},
    node("Video", [{"type": "SpriteRenderer", "size": [1, 1]},
                   {"type": "VideoPlayer", "clip": "Videos/intro.webm"},
                   {"type": "CustomVideoSize", "videoPlayer": "Video", "objSkip": "Canvas/BtnSkip", "scene": "Game"}]),
    node("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}], [
        node("BtnSkip", [rect((1, 1), pos=(-170, -110), size=(260, 110)), image("popup_button_blue", raycast=True),
                         {"type": "Button"}],
             [node("Text", [rect(**STRETCH), label("", 46, "#ffffff")])])])]})

# ---- the menu scene ----
def ground(i):
    return node(f"Ground{i}", [rect((0, 0), (1, 0), pos=(0, 0), size=(0, 1120), pivot=(0.5, 0)),
                               image(f"menu_ground_{i}"), animator([("Show", "GroundShow"), ("Idle", "GroundIdle"),
                                                                     ("Hide", "GroundHide")]),
                               {"type": "GroundMenu", "animation": f"Canvas/Root/Background/GroundTemplates/Ground{i}"}])

vehicle = node("Vehicle", [rect((0.5, 0), pos=(60, 760), size=(260, 320)), image("menu_khicau"),
                           {"type": "SkeletonAnimation", "skeletonDataAsset": "Menu_KhiCau"},
                           {"type": "KhiCauMenu", "khicauAsset": "Menu_KhiCau", "otoAsset": "Menu_Oto",
                            "xekeoAsset": "Menu_XeKeo", "khicauSprite": "menu_khicau", "otoSprite": "menu_oto",
                            "xekeoSprite": "menu_xekeo", "skeletonAnimation": "Canvas/Root/Background/Vehicle",
                            "imgVehicle": "Canvas/Root/Background/Vehicle", "animNoCup": "idle",
                            "animChangeGround": "change_ground", "animOpen": "open"}])
background = node("Background", [rect(**STRETCH),
                                 animator([("Idle", "MenuBgIdle"), ("Show", "MenuBgShow"), ("Hide", "MenuBgHide")])], [
    node("Sky", [rect(**STRETCH), image("menu_sky")]),
    node("Grounds", [rect(**STRETCH)]),
    node("GroundTemplates", [rect(**STRETCH)], [ground(0), ground(1)]),
    vehicle])

def feature_button(name, sprite, feature, x, ready=False, side="RightUI", dx=40, extra=None, locked_sprite=None):
    """A menu feature's round button: its lock (show/hide mode: the padlock shows while locked, and
    the first time the feature is found open the clip "Unlock" plays); with `locked_sprite` its icon
    also has a lock in sprite mode (the grey icon while locked)."""
    path = f"Canvas/Root/UI/{side}/" + name
    icon = [rect((0.5, 0.5), pos=(0, 6), size=(100, 100)), image(sprite)]
    if locked_sprite:
        icon.append({"type": "LockFeature", "KeyDataUnlockFeature": feature, "sprites": [locked_sprite, sprite],
                     "image": path + "/Icon", "isDisActive": False})
    children = [node("Icon", icon)] + (extra or [])
    children.append(node("Burst", [rect((0.5, 0.5), size=(220, 220)), image("unlock_burst")], active=False))
    children.append(node("Lock", [rect((1, 0), pos=(-20, 30), size=(60, 68)), image("ui_lock")]))
    return node(name, [rect((0.5, 0.5), pos=(dx, x), size=(150, 150)), image("menu_btn_round", raycast=True), {"type": "Button"},
                       {"type": "Animation", "clips": ["UnlockFeature"]},
                       {"type": "LockFeature", "KeyDataUnlockFeature": feature, "isDisActive": True,
                        "objTarget": path + "/Lock", "anim": path, "targetFxPoint": path},
                       {"type": "ButtonCustom", "button": path, "lockFeature": path, "tfToast": path, "featureReady": ready}],
                children)

# ---- the offers' buttons: the piggy bank with its fill, the membership, the free gift, the starter pack ----
PIGGY = "Canvas/Root/UI/RightUI/BtnPiggy/"
piggy_fill = [node("Bar", [rect((0.5, 0), pos=(0, -10), size=(150, 34)), image("popup_bar_back")], [
    node("Fill", [rect(**STRETCH), {"type": "Image", "sprite": "popup_bar_fill", "raycastTarget": False,
                                    "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]),
    node("TxtPiggyCoin", [rect(**STRETCH), label("", 26, "#ffffff")])])]
LEFT = "Canvas/Root/UI/LeftUI/"
btn_vip = node("BtnVip", [rect((0.5, 0.5), pos=(-40, -190), size=(150, 150)), image("menu_btn_round", raycast=True),
                          {"type": "Button"}], [node("Icon", [rect((0.5, 0.5), pos=(0, 6), size=(100, 100)), image("icon_vip")])])
btn_gift = feature_button("BtnFreeGift", "icon_gift", "FreeGift", -380, ready=True, side="LeftUI", dx=-40)
btn_starter = node("BtnStarterPack", [rect((0.5, 0.5), pos=(-40, -570), size=(150, 150)), image("menu_btn_round", raycast=True),
                                      {"type": "Button"},
                                      {"type": "ButtonStarterPack", "button": LEFT + "BtnStarterPack", "txtTime": LEFT + "BtnStarterPack/TxtTime"},
                                      {"type": "LockStarterPack"}], [
    node("Icon", [rect((0.5, 0.5), pos=(0, 6), size=(100, 100)), image("icon_starterpack")]),
    node("TxtTime", [rect((0.5, 0), pos=(0, -10), size=(190, 40)), label("", 28, "#ffffff")])])
# The tournament's button: the group's ranking and the join button.
btn_tournament = node("BtnTournament", [rect((0.5, 0.5), pos=(-40, -950), size=(150, 150)),
                                        image("menu_btn_round", raycast=True), {"type": "Button"}], [
    node("Icon", [rect((0.5, 0.5), pos=(0, 6), size=(100, 100)), image("popup_star_on")])])
OFFER_FIELDS = {"btnTournament": LEFT + "BtnTournament", "btnPiggy": "Canvas/Root/UI/RightUI/BtnPiggy", "btnReward": LEFT + "BtnFreeGift", "btnVipMember": LEFT + "BtnVip",
                "txtPiggyCoin": PIGGY + "Bar/TxtPiggyCoin", "imgFillPiggy": PIGGY + "Bar/Fill"}

# ---- the quests' button: daily quests and achievements, with the badge of goals to claim ----
QUEST = "Canvas/Root/UI/RightUI/BtnQuest/"
btn_quest = feature_button("BtnQuest", "icon_quest", "DailyQuest", -290, ready=True, locked_sprite="icon_quest_locked", extra=[
    node("Badge", [rect((1, 1), pos=(-18, -18), size=(60, 60)), image("ui_badge")], [
        node("Text", [rect(**STRETCH), label("0", 34, "#ffffff")])], active=False)])
QUEST_FIELDS = {"btnQuest": QUEST[:-1], "objCircleQuest": QUEST + "Badge", "txtMsgCounterQuest": QUEST + "Badge/Text"}
# ---- the album's button: the puzzle collection ----
btn_album = feature_button("BtnAlbum", "icon_picture", "CollectPuzzle", -480, ready=True)
QUEST_FIELDS["btnAlbum"] = "Canvas/Root/UI/RightUI/BtnAlbum"

# ---- the inbox's button, with the badge of items waiting ----
INBOX = LEFT + "BtnInbox/"
btn_inbox = node("BtnInbox", [rect((0.5, 0.5), pos=(-40, -760), size=(150, 150)), image("menu_btn_round", raycast=True),
                              {"type": "Button"}], [
    node("Icon", [rect((0.5, 0.5), pos=(0, 6), size=(100, 100)), image("icon_inbox")]),
    node("Badge", [rect((1, 1), pos=(-18, -18), size=(60, 60)), image("ui_badge")], [
        node("Text", [rect(**STRETCH), label("0", 34, "#ffffff")])], active=False)])
INBOX_FIELDS = {"btnInbox": INBOX[:-1], "objCircleInbox": INBOX + "Badge", "txtMsgCounter": INBOX + "Badge/Text"}
# ---- the win streak (its badge counts the period down), the daily gift, the lucky spin (its notice
# runs while a spin is to be had), the star chest and the level-reward chest ----
clip("SpinNoticeRun", 1.2, [scale("Icon", [[0, [1, 1]], [0.3, [1.15, 1.15]], [0.6, [1, 1]], [1.2, [1, 1]]])], loop=True)
clip("SpinNoticeIdle", 0.1, [scale("Icon", [[0, [1, 1]]])])
STREAK = LEFT + "BtnHotStreak/"
btn_streak = feature_button("BtnHotStreak", "icon_hotstreak", "Powerstreak", -380, ready=True, side="LeftUI", dx=120, extra=[
    node("Badge", [rect((0.5, 0), pos=(0, -14), size=(190, 44)), image("ui_bar")], [
        node("TxtTime", [rect(**STRETCH), label("", 28, "#ffffff")])], active=False)])
btn_daily = feature_button("BtnDailyGift", "icon_daily_gift", "", -570, ready=True, side="LeftUI", dx=120)
RIGHT = "Canvas/Root/UI/RightUI/"
btn_spin = feature_button("BtnSpin", "icon_spin", "Spin", 100, ready=True)
btn_spin["components"].append(animator([("Run", "SpinNoticeRun"), ("Idle", "SpinNoticeIdle")]))
CHEST = RIGHT + "BtnStarChest/"
btn_star_chest = node("BtnStarChest", [rect((0.5, 0.5), pos=(40, -680), size=(170, 170)), image("menu_btn_round", raycast=True),
                                       {"type": "Button"},
                                       {"type": "StarChestButton", "processBar": CHEST + "Bar/Fill", "starCount": CHEST + "Bar/TxtStar",
                                        "txtStarChest": CHEST + "Title", "tfStarCollect": CHEST + "FlyStar",
                                        "targetCollect": CHEST + "Icon", "button": CHEST[:-1], "objFull": CHEST + "Full"}], [
    node("Icon", [rect((0.5, 0.5), pos=(0, 10), size=(120, 120)), image("icon_star_chest")]),
    node("Full", [rect((0.5, 0.5), pos=(0, 10), size=(190, 190)), image("unlock_burst", [1, 1, 1, 0.6])], active=False),
    node("Title", [rect((0.5, 1), pos=(0, 20), size=(220, 40)), label("", 26, "#ffffff")]),
    node("Bar", [rect((0.5, 0), pos=(0, -14), size=(170, 36)), image("popup_bar_back")], [
        node("Fill", [rect(**STRETCH), {"type": "Image", "sprite": "popup_bar_fill", "raycastTarget": False,
                                        "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]),
        node("TxtStar", [rect(**STRETCH), label("", 26, "#ffffff")])]),
    {"name": "FlyStar", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": "star", "sortingLayerName": "UI", "sortingOrder": 60, "size": [0.8, 0.8]}]}])
LR = RIGHT + "BtnLevelReward/"
btn_level_reward = node("BtnLevelReward", [rect((0.5, 0.5), pos=(40, -870), size=(170, 170)), image("menu_btn_round", raycast=True),
                                           {"type": "Button"},
                                           {"type": "ButtonLevelReward", "imgProgress": LR + "Bar/Fill", "txtLevelReward": LR + "Bar/TxtLevel",
                                            "txtLevelChest": LR + "Title", "button": LR[:-1], "objActive": LR + "Active"}], [
    node("Active", [rect((0.5, 0.5), pos=(0, 10), size=(190, 190)), image("unlock_burst", [1, 1, 1, 0.6])], active=False),
    node("Icon", [rect((0.5, 0.5), pos=(0, 10), size=(120, 120)), image("icon_level_chest")]),
    node("Title", [rect((0.5, 1), pos=(0, 20), size=(220, 40)), label("", 26, "#ffffff")]),
    node("Bar", [rect((0.5, 0), pos=(0, -14), size=(170, 36)), image("popup_bar_back")], [
        node("Fill", [rect(**STRETCH), {"type": "Image", "sprite": "popup_bar_fill", "raycastTarget": False,
                                        "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]),
        node("TxtLevel", [rect(**STRETCH), label("", 26, "#ffffff")])])])
REWARD_FIELDS = {"btnHotStreak": STREAK[:-1], "objHotStreak": STREAK + "Badge", "txtHotStreak": STREAK + "Badge/TxtTime",
                 "btnSpin": RIGHT + "BtnSpin", "animSpinNotice": RIGHT + "BtnSpin", "btnDaily": LEFT + "BtnDailyGift"}

play_path = "Canvas/Root/UI/BottomUI/BtnPlay"
btn_play = node("BtnPlay", [rect((0.5, 0), pos=(0, 220), size=(520, 200)), image("menu_btn_play", raycast=True), {"type": "Button"},
                            {"type": "SkeletonAnimation", "skeletonDataAsset": "Menu_BtnPlay"},
                            {"type": "ButtonPlay", "skeletonBtnStart": play_path, "button": play_path, "animClick": "click",
                             "animIdle": "idle", "animStart": "start",
                             "skinBtnPlay": ["default", "streak1", "streak2", "streak3"], "txtLevel": play_path + "/TxtLevel"}], [
    node("Text", [rect((0, 0), (1, 1), pos=(0, 22), size=(0, -60)), label("", 72, "#ffffff")]),
    node("TxtLevel", [rect((0, 0), (1, 0), pos=(0, 46), size=(0, 60)), label("", 40, "#fff7c2")])])
set_path = "Canvas/Root/UI/LeftUI/BtnSetting"
btn_setting = node("BtnSetting", [rect((0.5, 0.5), pos=(-40, 0), size=(150, 150)), image("menu_btn_round", raycast=True),
                                  {"type": "Button"}, {"type": "ButtonSetting", "btnClick": set_path + "/Pressed"}], [
    node("Icon", [rect((0.5, 0.5), pos=(0, 6), size=(96, 96)), image("icon_setting")]),
    node("Pressed", [rect(**STRETCH), image("menu_btn_pressed")], active=False),
    node("Badge", [rect((1, 1), pos=(-18, -18), size=(60, 60)), image("ui_badge")], [
        node("Text", [rect(**STRETCH), label("1", 34, "#ffffff")])])])
ui = node("UI", [rect(**STRETCH), animator([("Off", "MenuUiOff"), ("Show", "MenuUiShow"), ("ShowX", "MenuUiShow"),
                                             ("Hide", "MenuUiHide"), ("HideX", "MenuUiHide")])], [
    node("TopUI", [rect((0, 1), (1, 1), pos=(0, 0), size=(0, 300), pivot=(0.5, 1)), {"type": "ResetMenu_TopUI"}],
         [F.top_bar]),
    node("LeftUI", [rect((0, 1), (0, 1), pos=(150, -430), size=(300, 300))], [btn_setting, btn_vip, btn_gift, btn_starter, btn_inbox, btn_tournament,
                                                                                  O.leaderboard_button(), btn_streak, btn_daily]),
    node("RightUI", [rect((1, 1), (1, 1), pos=(-150, -430), size=(300, 500))],
         [btn_spin,
          feature_button("BtnPiggy", "icon_piggy", "Piggy_Bank", -90, ready=True, extra=piggy_fill),
          btn_quest, btn_album, btn_star_chest, btn_level_reward]),
    node("BottomUI", [rect((0, 0), (1, 0), pos=(0, 0), size=(0, 500), pivot=(0.5, 0))], [btn_play])])
TB = "Canvas/Root/UI/TopUI/TopBar/"
write("Scenes/MenuScene", {"name": "MenuScene", "components": [
    {"type": "MenuScene", "canvas": "Canvas", "NameSceneStay": "MenuScene",
     "tfIconLife": TB + "LifeBar/Slide/IconLife", "tfIconCoin": TB + "CoinBar/Slide/IconCoin",
     "tfClampAll": "Canvas/Root/ClampAll", "toast": "Canvas/Root/Toast", "tfHand": "Canvas/Root/Hand",
     "txtLifeValue": TB + "LifeBar/Slide/IconLife/TxtLifeValue", "txtLifeTime": TB + "LifeBar/Slide/TxtLifeTime",
     "txtCoin": TB + "CoinBar/Slide/TxtCoin", "btnShowLife": TB + "LifeBar/Slide/BtnShowLife",
     "btnShowStore": TB + "CoinBar/Slide/BtnShowStore", "imgUnlimitedLives": TB + "LifeBar/Slide/IconLife/ImgUnlimitedLives",
     "animLife": TB + "LifeBar/Slide", "animCoin": TB + "CoinBar/Slide", "rectLife": TB + "LifeBar", "rectCoin": TB + "CoinBar",
     "bgAnimation": "Canvas/Root/Background", "uiAnimation": "Canvas/Root/UI",
     "groundMenus": ["Canvas/Root/Background/GroundTemplates/Ground0", "Canvas/Root/Background/GroundTemplates/Ground1"],
     "groundParent": "Canvas/Root/Background/Grounds", "khiCau": "Canvas/Root/Background/Vehicle",
     "btnSetting": set_path, "btnStart": play_path, "btnStartAnim": play_path,
     "objCircleSetting": set_path + "/Badge", "txtSettingCounter": set_path + "/Badge/Text",
     "number": play_path + "/TxtLevel", "rectTopUI": "Canvas/Root/UI/TopUI", "rectLeftUI": "Canvas/Root/UI/LeftUI",
     "rectRightUI": "Canvas/Root/UI/RightUI", "rectBottomUI": "Canvas/Root/UI/BottomUI", **OFFER_FIELDS, **QUEST_FIELDS, **INBOX_FIELDS, **REWARD_FIELDS,
     "notificationGame": "Canvas/Root/Notification/Banner", "leaderboardLevel": "Canvas/Root/LeaderboardLevel",
     "btnLeaderboard": O.LEADERBOARD_BUTTON},
    {"type": "BaseLocalization", "listTextLocalization": [loc("Button/Play", play_path + "/Text")],
     "txt_re_space": [play_path + "/Text"]}],
    "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": "#6ec6ff"}]},
        node("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}], [
            node("Root", [rect(**STRETCH)], [background, ui, O.leaderboard_panel(), R.banner(), F.toast,
                                             node("ClampAll", [rect((0.5, 0), pos=(0, 200), size=(10, 10))]),
                                             F.hand])])]})

# ---- the settings popup ----
def toggle(name, sprite, x, key):
    return node(name, [rect((0.5, 1), pos=(x, -330), size=(190, 190)), image("ui_button_blue", raycast=True), {"type": "Button"}], [
        node("Icon", [rect((0.5, 0.5), pos=(0, 14), size=(100, 100)), image(sprite)]),
        node("Text", [rect((0, 0), (1, 0), pos=(0, -40), size=(60, 60)), label("", 36, "#4a2c12")]),
        node("DisableLine", [rect((0.5, 0.5), pos=(0, 14), size=(120, 120)), image("ui_strike")], active=False)]), key

S = "Frame/"
music, _ = toggle("BtnMusic", "icon_music", -230, "Setting/Music")
sound, _ = toggle("BtnSound", "icon_sound", 0, "Setting/Sound")
notif, _ = toggle("BtnNotification", "icon_notification", 230, "Setting/Notification")
lang_btn, _ = button_node("BtnLanguage", "ui_button", "Setting/Language", (0, -600), size=(560, 130), amin=(0.5, 1))
gift_btn, _ = button_node("BtnGiftCode", "ui_button", "Button/GiftCode", (0, -760), size=(560, 130), amin=(0.5, 1))
gift_btn["children"].append(node("Badge", [rect((1, 1), pos=(-10, -10), size=(60, 60)), image("ui_badge")], [
    node("Text", [rect(**STRETCH), label("1", 34, "#ffffff")])]))
login_btn, _ = button_node("BtnLogin", "ui_button_blue", "Button/Login", (0, -920), size=(560, 130), amin=(0.5, 1))
logout_btn, _ = button_node("BtnLogout", "ui_button_blue", "Button/Logout", (0, -920), size=(560, 130), amin=(0.5, 1))
write("Popups/PopupSetting", {"name": "PopupSetting", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupSetting", "musicBtn": S + "BtnMusic", "musicDisableLine": S + "BtnMusic/DisableLine",
     "soundBtn": S + "BtnSound", "soundDisableLine": S + "BtnSound/DisableLine",
     "notificationBtn": S + "BtnNotification", "notificationDisable": S + "BtnNotification/DisableLine",
     "moreGameBtn": S + "BtnLanguage", "btnGiftCode": S + "BtnGiftCode", "btnLoginFB": S + "BtnLogin",
     "btnLogoutFB": S + "BtnLogout", "closeBtn": S + "BtnClose", "imgAvatar": S + "Avatar", "txtVersion": S + "TxtVersion",
     "txtID": S + "TxtID", "objGiftCodeCount": S + "BtnGiftCode/Badge",
     "listTextLocalization": [loc("Title/Setting", S + "Title"), loc("Setting/Music", S + "BtnMusic/Text"),
                              loc("Setting/Sound", S + "BtnSound/Text"), loc("Setting/Notification", S + "BtnNotification/Text"),
                              loc("Setting/Language", S + "BtnLanguage/Text"), loc("Button/GiftCode", S + "BtnGiftCode/Text"),
                              loc("Button/Login", S + "BtnLogin/Text"), loc("Button/Logout", S + "BtnLogout/Text")],
     "txt_re_space": [S + "Title"]}],
    "children": [frame((900, 1300), "Title/Setting", [
        music, sound, notif, lang_btn, gift_btn, login_btn, logout_btn,
        node("Avatar", [rect((0, 0), pos=(120, 130), size=(110, 110)), image("icon_life")]),
        node("TxtID", [rect((0, 0), (1, 0), pos=(60, 160), size=(-300, 60)), label("", 34, "#4a2c12")]),
        node("TxtVersion", [rect((0, 0), (1, 0), pos=(60, 100), size=(-300, 60)), label("", 34, "#4a2c12")]),
        close_button(S + "BtnClose")])]})

# ---- the language popup: rows of two, each language named in its own tongue ----
LANGS = [("English", "English"), ("Spanish", "Español"), ("France", "Français"), ("Italian", "Italiano"),
         ("Japan", "日本語"), ("Korea", "한국어"), ("Portuguese", "Português")]
rows = []
for r in range(4):
    entries = []
    for c in range(2):
        i = r * 2 + c
        if i >= len(LANGS): break
        lang, text = LANGS[i]
        path = f"Frame/Row{r}/Lang{lang}"
        entries.append(node(f"Lang{lang}", [rect((0.5, 0.5), pos=(-190 + 380 * c, 0), size=(350, 130)),
                                            image("ui_cell", raycast=True), {"type": "Button"},
                                            {"type": "ChildOfCellLanguage", "btnSelect": path, "imgTick": path + "/Tick",
                                             "language": lang}], [
            node("Text", [rect((0, 0), (1, 1), pos=(-20, 0), size=(-80, 0)), label(text, 44, "#4a2c12")]),
            node("Tick", [rect((1, 0.5), pos=(-40, 0), size=(60, 60)), image("tick")], active=False)]))
    rows.append(node(f"Row{r}", [rect((0.5, 1), pos=(0, -280 - 160 * r), size=(780, 140)),
                                 {"type": "CellLanguage", "langs": [f"Frame/Row{r}/{e['name']}" for e in entries]}], entries))
ok_btn, _ = button_node("BtnSelected", "ui_button_blue", "Button/Ok", (0, 110), size=(400, 130), amin=(0.5, 0))
write("Popups/PopupSettingLanguage", {"name": "PopupSettingLanguage", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupSettingLanguage", "cellLangs": [f"Frame/Row{r}" for r in range(4)], "btnSelected": "Frame/BtnSelected",
     "btnClose": "Frame/BtnClose",
     "listTextLocalization": [loc("Title/Language", "Frame/Title"), loc("Button/Ok", "Frame/BtnSelected/Text")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((900, 1200), "Title/Language", rows + [ok_btn, close_button("Frame/BtnClose")])]})

# ---- the update popup: the release notes in the help list, Update and Ignore ----
upd_btn, _ = button_node("BtnUpdate", "ui_button_blue", "Button/Update", (-200, 100), size=(340, 130), amin=(0.5, 0))
ign_btn, _ = button_node("BtnIgnore", "ui_button", "Button/Ignore", (200, 100), size=(340, 130), amin=(0.5, 0))
write("Popups/PopupUpdateNewVersion", {"name": "PopupUpdateNewVersion", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupUpdateNewVersion", "scroller": "Frame/Scroller", "cellViewTemplate": "Frame/Scroller/CellHelp",
     "updateBtn": "Frame/BtnUpdate", "ignoreBtn": "Frame/BtnIgnore",
     "listTextLocalization": [loc("Title/UpdateNewVersion", "Frame/Title"), loc("Button/Update", "Frame/BtnUpdate/Text"),
                              loc("Button/Ignore", "Frame/BtnIgnore/Text")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((920, 1200), "Title/UpdateNewVersion", [
        node("Scroller", [rect((0, 0), (1, 1), pos=(0, 0), size=(-80, -420)), image("", [1, 1, 1, 0], raycast=True),
                          {"type": "RectMask2D"}, {"type": "ScrollView", "spacing": 16}], [F.cell]),
        upd_btn, ign_btn])]})

# ---- the life popups ----
buy_btn = node("BtnBuyLife", [rect((0.5, 0), pos=(-200, 110), size=(340, 140)), image("ui_button", raycast=True), {"type": "Button"}], [
    node("Coin", [rect((0, 0.5), pos=(70, 0), size=(80, 80)), image("icon_coin")]),
    node("TxtGoldRefill", [rect((0, 0), (1, 1), pos=(40, 0), size=(-120, 0)), label("", 52, "#ffffff")])])
video_btn = node("BtnVideoAds", [rect((0.5, 0), pos=(200, 110), size=(340, 140)), image("ui_button_blue", raycast=True), {"type": "Button"}], [
    node("Icon", [rect((0, 0.5), pos=(70, 0), size=(86, 70)), image("icon_video")]),
    node("Text", [rect((0, 0), (1, 1), pos=(40, 0), size=(-120, 0)), label("+1", 52, "#ffffff")])])
write("Popups/PopupOutOfLife", {"name": "PopupOutOfLife", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupOutOfLife", "txtTimeLifes": "Frame/TxtTimeLifes", "txtGoldRefill": "Frame/BtnBuyLife/TxtGoldRefill",
     "btnVideoAds": "Frame/BtnVideoAds", "btnBuyLife": "Frame/BtnBuyLife", "btnClose": "Frame/BtnClose",
     "tfToast": "Frame/ToastAt", "imgFillLife": "Frame/Heart/Fill", "imgVideo": "Frame/BtnVideoAds/Icon",
     "listTextLocalization": [loc("Title/OutOfLives", "Frame/Title"), loc("Message/Refill_All_Lives", "Frame/Note")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((900, 1000), "Title/OutOfLives", [
        node("Heart", [rect((0.5, 1), pos=(0, -330), size=(240, 240)), image("icon_life", [1, 1, 1, 0.35])], [
            node("Fill", [rect(**STRETCH), {"type": "Image", "sprite": "icon_life", "raycastTarget": False,
                                            "imageType": "Filled", "fillMethod": "Vertical", "fillAmount": 0}])]),
        node("TxtTimeLifes", [rect((0, 1), (1, 1), pos=(0, -510), size=(-100, 80)), label("", 50, "#4a2c12")]),
        node("Note", [rect((0, 1), (1, 1), pos=(0, -610), size=(-100, 90)), label("", 38, "#4a2c12")]),
        node("ToastAt", [rect((0.5, 0.5), pos=(0, -200), size=(10, 10))]),
        buy_btn, video_btn, close_button("Frame/BtnClose")])]})

refill_btn = node("BtnFullLife", [rect((0.5, 0), pos=(-200, 110), size=(340, 140)), image("ui_button", raycast=True), {"type": "Button"}], [
    node("Coin", [rect((0, 0.5), pos=(70, 0), size=(80, 80)), image("icon_coin")]),
    node("TxtRefill", [rect((0, 0), (1, 1), pos=(40, 0), size=(-120, 0)), label("", 44, "#ffffff")])])
send_btn, _ = button_node("BtnSendLife", "ui_button_blue", "Button/SendLife", (200, 110), size=(340, 140), amin=(0.5, 0))
write("Popups/PopupLifeMenu", {"name": "PopupLifeMenu", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupLifeMenu", "btnClose": "Frame/BtnClose", "btnSendLife": "Frame/BtnSendLife", "btnFullLife": "Frame/BtnFullLife",
     "tfToastPosition": "Frame/ToastAt", "number": "Frame/Count/Heart/Number", "txtLifeTime": "Frame/Unlimited/TxtLifeTime",
     "txtRefill": "Frame/BtnFullLife/TxtRefill", "liveObject": ["Frame/Count", "Frame/Unlimited"], "objCoin": "Frame/BtnFullLife/Coin",
     "listTextLocalization": [loc("Title/Lives", "Frame/Title"), loc("Button/SendLife", "Frame/BtnSendLife/Text")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((900, 900), "Title/Lives", [
        node("Count", [rect((0.5, 1), pos=(0, -360), size=(300, 300))], [
            node("Heart", [rect(**STRETCH), image("icon_life")], [
                node("Number", [rect(**STRETCH), label("", 110, "#ffffff")])])]),
        node("Unlimited", [rect((0.5, 1), pos=(0, -360), size=(600, 300))], [
            node("Icon", [rect((0.5, 1), pos=(0, -110), size=(200, 200)), image("icon_unlimited")]),
            node("TxtLifeTime", [rect((0, 0), (1, 0), pos=(0, 20), size=(0, 80)), label("", 54, "#4a2c12")])], active=False),
        node("ToastAt", [rect((0.5, 0.5), pos=(0, -150), size=(10, 10))]),
        refill_btn, send_btn, close_button("Frame/BtnClose")])]})
print("menu templates written")
