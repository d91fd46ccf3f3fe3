#!/usr/bin/env python3
"""Writes the templates of the online features under resources/: the gift-code popup, the
send-lives popup with its rows and the tournament popup. It builds on the flow templates'
helpers. Run it after changing a layout here."""
import importlib.util, os

HERE = os.path.dirname(os.path.abspath(__file__))
flow_script = importlib.util.spec_from_file_location("flow_templates", os.path.join(HERE, "make-flow-templates.py"))
F = importlib.util.module_from_spec(flow_script)
flow_script.loader.exec_module(F)
rect, node, image, label, loc, write, STRETCH = F.rect, F.node, F.image, F.label, F.loc, F.write, F.STRETCH
frame, popup_animator, button_node, close_button = F.frame, F.popup_animator, F.button_node, F.close_button

# ---- the gift-code popup ----
claim_btn, claim_key = button_node("BtnClaim", "ui_button", "Claim", (0, 110), size=(380, 140), amin=(0.5, 0))
write("Popups/PopupReceiveGiftCode", {"name": "PopupReceiveGiftCode", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupReceiveGiftCode", "input": "Frame/Input", "btnClaim": "Frame/BtnClaim", "btnClose": "Frame/BtnClose",
     "tfToast": "Frame/ToastAt", "txtNote": "Frame/Note",
     "listTextLocalization": [loc("Title/GiftCode", "Frame/Title"), loc(claim_key, "Frame/BtnClaim/Text"),
                              loc("Feature/GiftCode/Placeholder", "Frame/Input/Placeholder")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((900, 820), "Title/GiftCode", [
        node("Note", [rect((0, 1), (1, 1), pos=(0, -210), size=(-120, 130)), label("", 40)]),
        node("Input", [rect((0.5, 0.5), pos=(0, 0), size=(700, 130)), image("ui_cell", raycast=True), {"type": "Button"},
                       {"type": "InputField", "characterLimit": 20, "textComponent": "Frame/Input/Text",
                        "placeholder": "Frame/Input/Placeholder"}], [
            node("Text", [rect(**STRETCH), label("", 56)]),
            node("Placeholder", [rect(**STRETCH), label("", 44, "#9a8a7a")])]),
        node("ToastAt", [rect((0.5, 0.5), pos=(0, -150), size=(10, 10))]),
        claim_btn, close_button("Frame/BtnClose")])]})

# ---- the send-lives popup: an invitation row, then a row a friend ----
ROW = "Frame/Scroller/Row/"
send_row = node("Row", [rect((0, 1), (1, 1), size=(0, 100), pivot=(0.5, 1)),
                        {"type": "SendLifeUI", "TxtUsername": ROW + "Friend/Name", "imgAvatar": ROW + "Friend/Avatar",
                         "spriteDefault": "icon_gift", "imgTick": ROW + "Friend/BtnTick/Tick",
                         "btnTick": ROW + "Friend/BtnTick", "imgWaitToRemove": ROW + "Friend/Wait",
                         "obj": [ROW + "Friend", ROW + "Invite"], "btnInvite": ROW + "Invite/BtnInvite",
                         "imgBackground": ROW + "Friend", "spriteBackground": ["tile_frame", "tile_frame_selected"]}], [
    node("Friend", [rect(**STRETCH), image("tile_frame")], [
        node("Avatar", [rect((0, 0.5), pos=(60, 0), size=(80, 80)), image("icon_gift")]),
        node("Name", [rect((0, 0), (1, 1), pos=(-20, 0), size=(-280, 0)), label("", 40, align="MiddleLeft")]),
        node("Wait", [rect((1, 0.5), pos=(-160, 0), size=(60, 60)), image("clock")], active=False),
        node("BtnTick", [rect((1, 0.5), pos=(-70, 0), size=(80, 80)), image("tile_tick", raycast=True), {"type": "Button"}], [
            node("Tick", [rect(**STRETCH), image("tick")])])]),
    node("Invite", [rect(**STRETCH), image("ui_cell")], [
        node("BtnInvite", [rect((0.5, 0.5), size=(420, 86)), image("ui_button_blue", raycast=True), {"type": "Button"}], [
            node("Text", [rect(**STRETCH), label("", 40, "#ffffff")])])], active=False)])
send_btn, send_key = button_node("BtnSend", "ui_button", "Button/Send", (170, 100), size=(340, 130), amin=(0.5, 0))
login_btn, login_key = button_node("BtnLogin", "ui_button_blue", "Button/Login", (170, 100), size=(340, 130), amin=(0.5, 0))
help_btn, _ = button_node("BtnHelp", "ui_button_blue", "", (-170, 100), size=(130, 130), amin=(0.5, 0))
help_btn["children"][0]["components"][1]["text"] = "?"
write("Popups/PopupSendLife", {"name": "PopupSendLife", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupSendLife", "scroller": "Frame/Scroller", "cellTemplate": "Frame/Scroller/Row",
     "btnSelectAll": "Frame/BtnSelectAll", "btnClose": "Frame/BtnClose", "btnSend": "Frame/BtnSend",
     "btnLogin": "Frame/BtnLogin", "btnHelp": "Frame/BtnHelp", "imgTick": "Frame/BtnSelectAll/Box/Tick",
     "txtNote": "Frame/Note", "tfToast": "Frame/ToastAt",
     "listTextLocalization": [loc("Title/SendLife", "Frame/Title"), loc(send_key, "Frame/BtnSend/Text"),
                              loc(login_key, "Frame/BtnLogin/Text"), loc("Button/SelectAll", "Frame/BtnSelectAll/Text"),
                              loc("Button/InviteFriends", ROW + "Invite/BtnInvite/Text")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((920, 1400), "Title/SendLife", [
        node("BtnSelectAll", [rect((1, 1), pos=(-160, -190), size=(240, 90)), image("", [1, 1, 1, 0], raycast=True),
                              {"type": "Button"}], [
            node("Text", [rect((0, 0), (1, 1), pos=(-45, 0), size=(-90, 0)), label("", 38, align="MiddleRight")]),
            node("Box", [rect((1, 0.5), pos=(-40, 0), size=(70, 70)), image("tile_tick")], [
                node("Tick", [rect(**STRETCH), image("tick")])])]),
        node("Note", [rect((0.5, 0.5), pos=(0, 0), size=(760, 200)), label("", 44)]),
        node("Scroller", [rect((0, 0), (1, 1), pos=(0, -60), size=(-80, -520)), image("", [1, 1, 1, 0], raycast=True),
                          {"type": "RectMask2D"}, {"type": "ScrollView", "spacing": 10}], [send_row]),
        node("ToastAt", [rect((0.5, 0.5), pos=(0, -400), size=(10, 10))]),
        send_btn, login_btn, help_btn, close_button("Frame/BtnClose")])]})

# ---- the tournament popup: the event's name, the group's ranking, the join button ----
TROW = "Frame/Scroller/Row/"
t_row = node("Row", [rect((0, 1), (1, 1), size=(0, 100), pivot=(0.5, 1)),
                     {"type": "TournamentRowUI", "txtRank": TROW + "Rank", "txtName": TROW + "Name",
                      "txtScore": TROW + "Score", "objMine": TROW + "Mine"}], [
    node("Back", [rect(**STRETCH), image("tile_frame")]),
    node("Mine", [rect(**STRETCH), image("tile_frame_selected")], active=False),
    node("Rank", [rect((0, 0.5), pos=(60, 0), size=(100, 80)), label("", 44)]),
    node("Name", [rect((0, 0), (1, 1), pos=(-30, 0), size=(-360, 0)), label("", 40, align="MiddleLeft")]),
    node("Star", [rect((1, 0.5), pos=(-170, 0), size=(60, 60)), image("popup_star_on")]),
    node("Score", [rect((1, 0.5), pos=(-80, 0), size=(110, 80)), label("", 44)])])
join_btn, join_key = button_node("BtnJoin", "ui_button", "Button/Join", (0, 100), size=(380, 130), amin=(0.5, 0))
write("Popups/PopupTournament", {"name": "PopupTournament", "components": [
    rect(**STRETCH), popup_animator(),
    {"type": "PopupTournament", "scroller": "Frame/Scroller", "cellTemplate": "Frame/Scroller/Row",
     "btnClose": "Frame/BtnClose", "btnJoin": "Frame/BtnJoin", "txtName": "Frame/EventName", "txtNote": "Frame/Note",
     "listTextLocalization": [loc("Tournament", "Frame/Title"), loc(join_key, "Frame/BtnJoin/Text"),
                              loc("Message/Tournament_None", "Frame/Note")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((920, 1400), "Tournament", [
        node("EventName", [rect((0, 1), (1, 1), pos=(0, -180), size=(-120, 80)), label("", 46)]),
        node("Note", [rect((0.5, 0.5), pos=(0, 0), size=(760, 200)), label("", 44)]),
        node("Scroller", [rect((0, 0), (1, 1), pos=(0, -40), size=(-80, -520)), image("", [1, 1, 1, 0], raycast=True),
                          {"type": "RectMask2D"}, {"type": "ScrollView", "spacing": 10}], [t_row]),
        join_btn, close_button("Frame/BtnClose")])]})

print("online templates written")
