#!/usr/bin/env python3
"""Writes the online features' templates under resources/: the leaderboard panel that both scenes
hold under Canvas/Root (`leaderboardLevel`), the menu's leaderboard button, the leaderboard popup
with its row cell, and their pictures. The menu scene takes the panel from
make-menu-templates.py; the game scene, which has no generator, is given it here. Run it after
changing a layout here (and then make-menu-templates.py)."""
import importlib.util, json, os

HERE = os.path.dirname(os.path.abspath(__file__))
flow_script = importlib.util.spec_from_file_location("flow_templates", os.path.join(HERE, "make-flow-templates.py"))
F = importlib.util.module_from_spec(flow_script)
flow_script.loader.exec_module(F)
rect, node, image, label, loc, STRETCH = F.rect, F.node, F.image, F.label, F.loc, F.STRETCH
write, frame, popup_animator, close_button = F.write, F.frame, F.popup_animator, F.close_button
SPRITES = os.path.join(F.ROOT, "Sprites")

def svg(name, body, w=100, h=100):
    with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')

def write_sprites():
    svg("icon_leaderboard", '  <rect x="10" y="46" width="24" height="44" rx="4" fill="#3d8be0"/>\n'
        '  <rect x="38" y="22" width="24" height="68" rx="4" fill="#ffd23f"/>\n'
        '  <rect x="66" y="58" width="24" height="32" rx="4" fill="#e8505b"/>')
    for i, (skin, shirt) in enumerate([("#f2c8a0", "#58c23b"), ("#c98b5b", "#a35ad8"), ("#f7dcc0", "#ff8a3d")]):
        svg(f"Avatar{i}", f'  <circle cx="50" cy="50" r="48" fill="#d9eefc"/>\n  <circle cx="50" cy="40" r="20" fill="{skin}"/>\n'
            f'  <path d="M16 92 Q50 52 84 92 Z" fill="{shirt}"/>')
    for i, color in enumerate(["#ffd23f", "#c9d3dc", "#d98a4e", "#8fb8de"]):
        svg(f"lb_medal_{i}", f'  <circle cx="50" cy="50" r="40" fill="{color}" stroke="#ffffff" stroke-width="6"/>')
    for i, color in enumerate(["#fff4c2", "#eef3f7", "#f8e3d2", "#ffffff"]):
        svg(f"lb_row_{i}", f'  <rect x="2" y="2" width="396" height="96" rx="18" fill="{color}" stroke="#d8b98a" stroke-width="3"/>', 400, 100)
    svg("lb_row_me", '  <rect x="2" y="2" width="396" height="96" rx="18" fill="#c8f0b8" stroke="#58c23b" stroke-width="4"/>', 400, 100)
    svg("lb_tab_off", '  <rect x="2" y="2" width="296" height="96" rx="24" fill="#b9c7d3"/>', 300, 100)
    svg("lb_tab_on", '  <rect x="2" y="2" width="296" height="96" rx="24" fill="#3d8be0"/>', 300, 100)
    svg("lb_loading", '  <circle cx="50" cy="50" r="36" fill="none" stroke="#3d8be0" stroke-width="10" stroke-dasharray="160 60"/>')
    svg("lb_star", '  <path d="M50 6 L62 38 L96 38 L68 58 L79 92 L50 71 L21 92 L32 58 L4 38 L38 38 Z" fill="#ffd23f"/>')

ROOT = "Canvas/Root/"

def leaderboard_panel(root=ROOT):
    """The in-level leaderboard panel: it shows no rows; its animator is switched off when it starts."""
    p = root + "LeaderboardLevel"
    return node("LeaderboardLevel", [rect(**STRETCH), {"type": "Animator", "states": []},
                                     {"type": "LeaderboardLevel", "anim": p, "newPrepareInsertPlayer": p + "/Players"}],
                [node("Players", [rect(**STRETCH)])])

LEADERBOARD_BUTTON = "Canvas/Root/UI/LeftUI/BtnLeaderboard"

def leaderboard_button():
    """The menu's leaderboard button (on the left, under the starter pack)."""
    return node("BtnLeaderboard", [rect((0.5, 0.5), pos=(-40, -1140), size=(150, 150)), image("menu_btn_round", raycast=True),
                                   {"type": "Button"}], [
        node("Icon", [rect((0.5, 0.5), pos=(0, 6), size=(100, 100)), image("icon_leaderboard")])])

def row_cell(name, path):
    """A leaderboard row (`UserLeaderboardUI`) at `path`: rank, medal, avatar, flag, name, level and
    stars, and the login and invite states."""
    p = path + "/"
    a = p + "Anim/"
    comp = {"type": "UserLeaderboardUI", "TxtUsername": a + "TxtUsername", "TxtScore": a + "Stars/TxtScore",
            "TxtLevel": a + "TxtLevel", "txtPosition": a + "Medal/TxtPosition", "imgBackground": a + "Background",
            "imgAvatar": a + "Avatar", "imgMedal": a + "Medal", "imgFlagCountry": a + "Flag/Image", "imgBG": a + "Mine",
            "background": ["lb_row_0", "lb_row_1", "lb_row_2", "lb_row_3"],
            "Medal": ["lb_medal_0", "lb_medal_1", "lb_medal_2", "lb_medal_3"], "spriteBG": ["", "lb_row_me"],
            "spriteDefault": "Avatar0", "buttonInvite": a + "Invite/BtnInvite", "buttonLogin": a + "Login/BtnLogin",
            "objState": [a + "User", a + "Login", a + "Invite"],
            "allObjectNormal": [a + "Medal", a + "Avatar", a + "TxtUsername", a + "TxtLevel", a + "Stars"],
            "anim": p + "Anim",
            "listTextLocalization": [loc("Button/Login", a + "Login/BtnLogin/Text"), loc("Button/Invite", a + "Invite/BtnInvite/Text")]}
    state_button = lambda state, btn: node(state, [rect(**STRETCH)], [
        node(btn, [rect((0.5, 0.5), size=(300, 80)), image("popup_button_blue", raycast=True), {"type": "Button"}],
             [node("Text", [rect(**STRETCH), label("", 36, "#ffffff")])])], active=False)
    return node(name, [rect((0, 1), (1, 1), size=(0, 100), pivot=(0.5, 1)), comp], [
        node("Anim", [rect(**STRETCH), {"type": "Animator", "states": [{"name": "OpenCell", "clip": "LeaderboardCellOpen"},
                                                                      {"name": "CloseCell", "clip": "LeaderboardCellClose"}],
                                        "unscaledTime": True}], [
            node("Background", [rect(**STRETCH), image("lb_row_3")]),
            node("Mine", [rect(**STRETCH), image("", [1, 1, 1, 0])]),
            node("User", [rect(**STRETCH)]),
            node("Medal", [rect((0, 0.5), pos=(60, 0), size=(76, 76)), image("lb_medal_3")], [
                node("TxtPosition", [rect(**STRETCH), label("", 34, "#4a2c12")])]),
            node("Avatar", [rect((0, 0.5), pos=(150, 0), size=(80, 80)), image("Avatar0")]),
            node("Flag", [rect((0, 0.5), pos=(185, -25), size=(34, 34))], [node("Image", [rect(**STRETCH), image("")])],
                 active=False),
            node("TxtUsername", [rect((0, 0.5), pos=(330, 16), size=(260, 46)), label("", 34, "#4a2c12", "MiddleLeft")]),
            node("TxtLevel", [rect((0, 0.5), pos=(330, -22), size=(260, 36)), label("", 28, "#8e685c", "MiddleLeft")]),
            node("Stars", [rect((1, 0.5), pos=(-90, 0), size=(150, 60))], [
                node("Icon", [rect((0, 0.5), pos=(20, 0), size=(46, 46)), image("lb_star")]),
                node("TxtScore", [rect((0, 0), (1, 1), pos=(30, 0), size=(-60, 0)), label("", 34, "#4a2c12")])]),
            state_button("Login", "BtnLogin"), state_button("Invite", "BtnInvite")])])

def write_clips():
    F.write_anim("LeaderboardCellOpen", {"name": "LeaderboardCellOpen", "length": 0.25, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, [0.6, 0.6]], [0.18, [1.04, 1.04]], [0.25, [1, 1]]]}]})
    F.write_anim("LeaderboardCellClose", {"name": "LeaderboardCellClose", "length": 0.2, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, [1, 1]], [0.2, [0.6, 0.6]]]}]})

def write_leaderboard_popup():
    tab = lambda name, x, key: node(name, [rect((0.5, 1), pos=(x, -190), size=(300, 90)), image("lb_tab_off", raycast=True),
                                           {"type": "Button"}], [node("Text", [rect(**STRETCH), label("", 38, "#ffffff")])])
    button = lambda name, pos, sprite, size=(300, 100): node(name, [rect((0.5, 0), pos=pos, size=size), image(sprite, raycast=True),
                                                                    {"type": "Button"}],
                                                             [node("Text", [rect(**STRETCH), label("", 38, "#ffffff")])])
    write("Popups/PopupLeaderboard", {"name": "PopupLeaderboard", "components": [
        rect(**STRETCH), popup_animator(),
        {"type": "PopupLeaderboard", "scroller": "Frame/Scroller", "cellViewTemplate": "Frame/Scroller/Cell",
         "buttonLogin": "Frame/BtnLogin", "buttonInvite": "Frame/BtnInvite", "btnClose": "Frame/BtnClose",
         "btnGlobal": "Frame/BtnGlobal", "btnFriend": "Frame/BtnFriend", "btnReconnect": "Frame/BtnReconnect",
         "btnMine": "Frame/BtnMine", "spriteSelect": ["lb_tab_off", "lb_tab_on"],
         "imageSelect": ["Frame/BtnGlobal", "Frame/BtnFriend"], "tfToast": "Frame/ToastPoint",
         "objMiniLoading": "Frame/Loading", "MyRank": "Frame/MyRank",
         "listTextLocalization": [loc("Title/Leaderboard", "Frame/Title"), loc("World", "Frame/BtnGlobal/Text"),
                                  loc("Friends", "Frame/BtnFriend/Text"), loc("Button/Login", "Frame/BtnLogin/Text"),
                                  loc("Button/Invite", "Frame/BtnInvite/Text"), loc("Button/Reconnect", "Frame/BtnReconnect/Text"),
                                  loc("Button/MyRank", "Frame/BtnMine/Text")],
         "txt_re_space": ["Frame/Title"]}],
        "children": [frame((960, 1640), "Title/Leaderboard", [
            tab("BtnGlobal", -160, "World"), tab("BtnFriend", 160, "Friends"),
            node("Scroller", [rect((0, 0), (1, 1), pos=(0, -20), size=(-80, -520)), image("", [1, 1, 1, 0], raycast=True),
                              {"type": "RectMask2D"}, {"type": "ScrollView", "spacing": 0}], [row_cell("Cell", "Frame/Scroller/Cell")]),
            node("MyRankHolder", [rect((0, 0), (1, 0), pos=(0, 250), size=(-80, 100))]),
            button("BtnLogin", (-220, 60), "popup_button_blue"), button("BtnInvite", (-220, 60), "popup_button_green"),
            button("BtnMine", (220, 60), "popup_button_orange"),
            button("BtnReconnect", (0, 700), "popup_button_blue", (360, 110)),
            node("Loading", [rect((0.5, 0.5), size=(140, 140)), image("lb_loading")]),
            node("ToastPoint", [rect((0.5, 0.5), pos=(0, -300), size=(10, 10))]),
            close_button("Frame/BtnClose")])]})
    # The my-rank row stands at the bottom of the frame, above the buttons.
    with open(os.path.join(F.ROOT, "Popups", "PopupLeaderboard.json")) as f:
        popup = json.load(f)
    fr = next(c for c in popup["children"] if c["name"] == "Frame")
    my = row_cell("MyRank", "Frame/MyRank")
    my["components"][0] = rect((0, 0), (1, 0), pos=(0, 250), size=(-80, 100))
    fr["children"].insert(next(i for i, c in enumerate(fr["children"]) if c["name"] == "MyRankHolder"), my)
    fr["children"] = [c for c in fr["children"] if c["name"] != "MyRankHolder"]
    write("Popups/PopupLeaderboard", popup)

def sync_card(name, x, title_key):
    """One side of the restore chooser: its title, level, stars and the eight saved items."""
    p = "Frame/" + name + "/"
    items = []
    for i in range(8):
        ix, iy = -150 + (i % 4) * 100, -40 - (i // 4) * 120
        items.append(node(f"Item{i}", [rect((0.5, 0.5), pos=(ix, iy), size=(90, 110))], [
            node("Icon", [rect((0.5, 1), pos=(0, -40), size=(76, 76)), image("")]),
            node("Value", [rect((0.5, 0), pos=(0, 16), size=(96, 36)), label("", 28, "#4a2c12")])]))
    comp = {"type": "PopupSyncDataCard", "txtLevel": p + "TxtLevel", "txtStar": p + "Stars/TxtStar",
            "imgIconItem": [p + f"Item{i}/Icon" for i in range(8)], "txtValuesItem": [p + f"Item{i}/Value" for i in range(8)],
            "btnSelect": p[:-1], "imgSelect": p + "Selected"}
    return \
        node(name, [rect((0.5, 0.5), pos=(x, 40), size=(420, 640)), image("ui_cell", raycast=True), {"type": "Button"}, comp], [
            node("Selected", [rect(**STRETCH), image("lb_row_me")], active=False),
            node("Title", [rect((0, 1), (1, 1), pos=(0, -50), size=(0, 60)), label("", 40, "#4a2c12")]),
            node("TxtLevel", [rect((0, 1), (1, 1), pos=(0, -120), size=(0, 56)), label("", 38, "#8e685c")]),
            node("Stars", [rect((0.5, 1), pos=(0, -190), size=(200, 60))], [
                node("Icon", [rect((0, 0.5), pos=(30, 0), size=(50, 50)), image("lb_star")]),
                node("TxtStar", [rect((0, 0), (1, 1), pos=(30, 0), size=(-60, 0)), label("", 38, "#4a2c12")])])] + items)

def write_sync_popup():
    write("Popups/PopupSyncData", {"name": "PopupSyncData", "components": [
        rect(**STRETCH), popup_animator(),
        {"type": "PopupSyncData", "dataFromDevice": "Frame/Device", "dataFromFacebookAccount": "Frame/Cloud",
         "btnClose": "Frame/BtnClose", "btnSyncData": "Frame/BtnSync",
         "listTextLocalization": [loc("Title/SyncData", "Frame/Title"), loc("Sync/Device", "Frame/Device/Title"),
                                  loc("Sync/Cloud", "Frame/Cloud/Title"), loc("Button/Sync", "Frame/BtnSync/Text")],
         "txt_re_space": ["Frame/Title"]}],
        "children": [frame((960, 1100), "Title/SyncData", [
            sync_card("Device", -220, "Sync/Device"), sync_card("Cloud", 220, "Sync/Cloud"),
            node("BtnSync", [rect((0.5, 0), pos=(0, 90), size=(380, 120)), image("popup_button_green", raycast=True), {"type": "Button"}],
                 [node("Text", [rect(**STRETCH), label("", 44, "#ffffff")])]),
            close_button("Frame/BtnClose")])]})

def patch_game_scene():
    path = os.path.join(F.ROOT, "Scenes", "Game.json")
    with open(path) as f:
        scene = json.load(f)
    canvas = next(c for c in scene["children"] if c["name"] == "Canvas")
    root = next(c for c in canvas["children"] if c["name"] == "Root")
    root["children"] = [c for c in root["children"] if c["name"] != "LeaderboardLevel"]
    at = next((i for i, c in enumerate(root["children"]) if c["name"] == "Notification"), len(root["children"]))
    root["children"].insert(at, leaderboard_panel())
    scene["components"][0]["leaderboardLevel"] = ROOT + "LeaderboardLevel"
    with open(path, "w") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")

if __name__ == "__main__":
    write_sprites()
    write_clips()
    write_leaderboard_popup()
    write_sync_popup()
    patch_game_scene()
    print("online templates written")
