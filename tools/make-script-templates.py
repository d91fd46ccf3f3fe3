#!/usr/bin/env python3
"""Writes the level scripts' templates under resources/Templates: the script runner (the level
extension "Dialogue" with its canvas for the speech bubbles), the pointer hand and the slot
walker. Run it after changing a layout here."""
import json, os

from template_json import ROOT, write


def node(name, comps, children=None, active=True, position=None):
    n = {"name": name, "components": comps}
    if position:
        n["position"] = list(position)
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


# The script runner: its canvas (the dialog canvas's units, above the level's HUD and spotlight,
# below the popups) holds the bubbles the script says its texts in.
write("Templates/Extensions/Dialogue", node("Dialogue", [
    {"type": "Dialogue"},
], [node("Canvas", [
    {"type": "Canvas", "referenceResolution": [54, 96], "matchWidthOrHeight": 0.5, "sortingOrder": 4},
])]))

# The pointer hand: a glove over the spotlit slots, its fingertip on the target, bobbing.
write("Templates/Tutorial/HandTutorialObject", node("HandTutorialObject", [
    {"type": "HandTutorialObject"},
], [node("Glove", [
    {"type": "SpriteRenderer", "sprite": "tutorial_hand", "sortingLayerName": "UI", "sortingOrder": 80,
     "size": [0.9, 0.9]},
], position=(0.15, -0.4, 0))]))

# The slot walker: a glowing ring that walks the path.
write("Templates/Tutorial/DialogueHelper", node("DialogueHelper", [
    {"type": "SpriteRenderer", "sprite": "tutorial_walker", "sortingLayerName": "UI", "sortingOrder": 70,
     "size": [0.8, 0.8]},
    {"type": "DialogueHelper", "autohide": True},
]))
