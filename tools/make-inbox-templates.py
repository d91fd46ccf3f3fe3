#!/usr/bin/env python3
"""Writes the inbox popup ("Popups/PopupInbox") with its row template under resources/Popups/. It
builds on the flow templates' helpers (and so rewrites those too). Run it after changing a layout
here."""
import importlib.util, os

HERE = os.path.dirname(os.path.abspath(__file__))
flow_script = importlib.util.spec_from_file_location("flow_templates", os.path.join(HERE, "make-flow-templates.py"))
F = importlib.util.module_from_spec(flow_script)
flow_script.loader.exec_module(F)
rect, node, image, label, loc, write, STRETCH = F.rect, F.node, F.image, F.label, F.loc, F.write, F.STRETCH
animator, close_button, frame = F.popup_animator, F.close_button, F.frame

ROW = "Frame/Scroller/Row/"
# The icon of each kind of item, in the order of ETypeItemInbox: a friend's life (the sender's
# picture), a membership day, a tournament prize, and lives of the daily gift, a chest, a gift code.
KIND_ICONS = [None, "icon_vip", "icon_trophy", "icon_gift", "chest_closed", "icon_gift"]


def kind(i):
    p = ROW + f"Kind{i}/"
    kids = [node("Title", [rect((0, 1), (1, 1), pos=(40, -28), size=(-260, 44)), label("", 36, "#4a2c12", "MiddleLeft")]),
            node("Description", [rect((0, 0), (1, 0), pos=(40, 26), size=(-260, 40)), label("", 28, "#8a5a1c", "MiddleLeft")])]
    if KIND_ICONS[i]:
        kids.insert(0, node("Icon", [rect((0, 0.5), pos=(60, 0), size=(80, 80)), image(KIND_ICONS[i])]))
    else:
        kids.insert(0, node("Avatar", [rect((0, 0.5), pos=(60, 0), size=(80, 80)), image("avatar_default")]))
        kids.append(node("Life", [rect((1, 0.5), pos=(-250, 0), size=(60, 60)), image("icon_life")], [
            node("Value", [rect(**STRETCH), label("1", 30, "#ffffff")])]))
    return node(f"Kind{i}", [rect(**STRETCH)], kids, active=False)


row = node("Row", [rect((0, 1), (1, 1), size=(0, 100), pivot=(0.5, 1)), image("ui_cell"),
                   {"type": "ItemInboxUI", "arrItems": [ROW + f"Kind{i}" for i in range(6)],
                    "txtTitle": [ROW + f"Kind{i}/Title" for i in range(6)],
                    "txtDescription": [ROW + f"Kind{i}/Description" for i in range(6)],
                    "txtValue": ROW + "Kind0/Life/Value", "imgAvatar": ROW + "Kind0/Avatar", "spriteDefault": "avatar_default",
                    "imgTick": ROW + "BtnTick/Tick", "btnTick": ROW + "BtnTick", "btnRewardDetail": ROW + "BtnRewardDetail",
                    "imgWaitToRemove": ROW + "Wait"}],
           [kind(i) for i in range(6)] + [
               node("BtnRewardDetail", [rect((1, 0.5), pos=(-170, 0), size=(64, 64)), image("ui_info", raycast=True),
                                        {"type": "Button"}], active=False),
               node("BtnTick", [rect((1, 0.5), pos=(-70, 0), size=(80, 80)), image("ui_tickbox", raycast=True), {"type": "Button"}], [
                   node("Tick", [rect(**STRETCH), image("tick")])]),
               node("Wait", [rect((1, 0.5), pos=(-70, 0), size=(80, 80)), image("ui_wait")], active=False)])

header = node("Header", [rect((0, 1), (1, 1), pos=(0, -170), size=(-80, 90))], [
    node("BtnSelectAll", [rect((1, 0.5), pos=(-70, 0), size=(80, 80)), image("ui_tickbox", raycast=True), {"type": "Button"}], [
        node("Tick", [rect(**STRETCH), image("tick")])]),
    node("Text", [rect((0, 0), (1, 1), pos=(-60, 0), size=(-160, 0)), label("", 36, "#ffffff", "MiddleRight")])])
scroller = node("Scroller", [rect((0, 0), (1, 1), pos=(0, -20), size=(-80, -560)), image("", [1, 1, 1, 0], raycast=True),
                             {"type": "RectMask2D"}, {"type": "ScrollView", "spacing": 8}], [row])
empty = node("Empty", [rect(pos=(0, 40), size=(700, 100)), label("", 40, "#ffffff")], active=False)
claim = node("BtnClaim", [rect((0.5, 0), pos=(0, 120), size=(420, 130)), image("popup_button_green", raycast=True), {"type": "Button"}], [
    node("Text", [rect(**STRETCH), label("", 50, "#ffffff")])])
help_btn = node("BtnHelp", [rect((0, 1), pos=(70, -70), size=(90, 90)), image("ui_info", raycast=True), {"type": "Button"}])
logged_out = node("LoggedOut", [rect((0, 0), (1, 0), pos=(0, 290), size=(-80, 110))], [
    node("Text", [rect((0, 0), (1, 1), pos=(-130, 0), size=(-280, 0)), label("", 30, "#8a5a1c", "MiddleLeft")]),
    node("BtnLogin", [rect((1, 0.5), pos=(-130, 0), size=(240, 96)), image("popup_button_blue", raycast=True), {"type": "Button"}], [
        node("Text", [rect(**STRETCH), label("", 38, "#ffffff")])])])
logged_in = node("LoggedIn", [rect((0, 0), (1, 0), pos=(0, 290), size=(-80, 110))], active=False)
loading = node("Loading", [rect(pos=(0, 40), size=(120, 120)), image("ui_wait")], active=False)
write("Popups/PopupInbox", {"name": "PopupInbox", "components": [
    rect(**STRETCH), animator(),
    {"type": "PopupInbox", "scroller": "Frame/Scroller", "cellViewTemplate": "Frame/Scroller/Row",
     "btnSelectAll": "Frame/Header/BtnSelectAll", "imgTick": "Frame/Header/BtnSelectAll/Tick", "btnClaim": "Frame/BtnClaim",
     "btnClose": "Frame/BtnClose", "btnLogin": "Frame/LoggedOut/BtnLogin", "btnHelp": "Frame/BtnHelp",
     "objEmpty": "Frame/Empty", "objLoading": "Frame/Loading", "tfToast": "Frame/ToastAt",
     "objs": ["Frame/LoggedOut", "Frame/LoggedIn"],
     "listTextLocalization": [loc("Title/Inbox", "Frame/Title"), loc("Title/Select_All", "Frame/Header/Text"),
                              loc("Claim", "Frame/BtnClaim/Text"), loc("Message/Inbox_Empty", "Frame/Empty"),
                              loc("Message/Inbox_Login", "Frame/LoggedOut/Text"),
                              loc("Button/Login", "Frame/LoggedOut/BtnLogin/Text")],
     "txt_re_space": ["Frame/Title"]}],
    "children": [frame((940, 1480), "Title/Inbox", [
        header, scroller, empty, loading, logged_out, logged_in,
        node("ToastAt", [rect(pos=(0, -420), size=(10, 10))]),
        claim, help_btn, close_button("Frame/BtnClose")])]})
print("inbox templates written")
