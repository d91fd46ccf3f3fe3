"""The building blocks of the templates the scripts of tools/ write: a node, its rectangle, image,
label and button, a popup's frame, close button and open/close animator, and a text's language entry."""

def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    r = {"type": "UIRect", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: r["pivot"] = list(pivot)
    return r

STRETCH = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))

def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    if not active: n["active"] = False
    return n

def image(sprite, color=None, raycast=False):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color: c["color"] = color
    return c

def label(text="", size=44, color="#4a2c12", align="MiddleCenter"):
    return {"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}

def button_node(name, sprite, text_key, pos, size=(360, 130), amin=(0.5, 0.5), text_size=46, color="#ffffff"):
    return node(name, [rect(amin, pos=pos, size=size), image(sprite, raycast=True), {"type": "Button"}],
                [node("Text", [rect(**STRETCH), label("", text_size, color)])]), text_key

def popup_animator():
    return {"type": "Animator", "states": [{"name": "Open", "clip": "PopupOpen"}, {"name": "Close", "clip": "PopupClose"}],
            "defaultState": "Open", "unscaledTime": True}

def frame(size, title_key, children):
    return node("Frame", [rect(size=size), image("popup_frame", raycast=True)],
                [node("Title", [rect((0, 1), (1, 1), pos=(0, -70), size=(-120, 110)), label("", 58, "#ffffff")])] + children)

def close_button(path):
    return node("BtnClose", [rect((1, 1), pos=(-30, -40), size=(110, 110)), image("ui_close", raycast=True),
                             {"type": "Button"}, {"type": "AndroidBackButton", "button": path}])

def loc(key, path, upper=False):
    e = {"key": key, "txt_Text": path}
    if upper: e["isUpcaseText"] = True
    return e
