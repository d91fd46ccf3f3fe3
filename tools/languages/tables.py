"""Sets texts in the language tables under resources/Languages, keeping every other entry and its
order. The text scripts of one part of the game (menu_texts.py, offer_texts.py) run it."""
import json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Languages")
FOLDERS = {"en": "English", "es": "Spanish", "fr": "France", "it": "Italian", "ja": "Japan", "ko": "Korea",
           "pt": "Portuguese"}


def set_texts(pairs_by_code, replace=True):
    """pairs_by_code: language code -> [(key, text)]. Without `replace`, only keys a table lacks
    are added."""
    for code, pairs in pairs_by_code.items():
        path = os.path.join(ROOT, FOLDERS[code], "Localization.json")
        with open(path) as f:
            table = json.load(f)
        for k, v in pairs:
            if replace or k not in table:
                table[k] = [v]
        with open(path, "w") as f:
            json.dump(table, f, ensure_ascii=False, indent=1)
            f.write("\n")
