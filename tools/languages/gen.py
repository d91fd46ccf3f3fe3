import json, os, sys, importlib.util
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from en import EN
from menu_texts import MENU
import tutorial_texts
EN = EN + MENU["en"]
root = sys.argv[1]
keys = [k for k, _ in EN]
assert len(keys) == len(set(keys))
langs = {"English": dict(EN)}
for folder, mod in [("Spanish","es"),("France","fr"),("Italian","it"),("Japan","ja"),("Korea","ko"),("Portuguese","pt")]:
    T = {**importlib.import_module(mod).T, **dict(MENU[mod])}
    missing = [k for k in keys if k not in T]; extra = [k for k in T if k not in keys]
    assert not missing and not extra, (folder, missing, extra)
    langs[folder] = T
stories = {
 "English": ["The orchard is waking up. Help Morvi gather the first fruit!", "A storm scattered the seeds. Let's put the garden right again."],
 "Spanish": ["El huerto se despierta. ¡Ayuda a Morvi a recoger la primera fruta!", "Una tormenta esparció las semillas. Vamos a ordenar el jardín."],
 "France": ["Le verger se réveille. Aide Morvi à cueillir les premiers fruits !", "Une tempête a dispersé les graines. Remettons le jardin en ordre."],
 "Italian": ["Il frutteto si sveglia. Aiuta Morvi a raccogliere i primi frutti!", "Una tempesta ha sparso i semi. Rimettiamo in ordine il giardino."],
 "Japan": ["果樹園が目を覚ましました。モルヴィと最初の果物を集めよう！", "嵐で種が散らばってしまいました。庭を元通りにしよう。"],
 "Korea": ["과수원이 깨어나고 있어요. 모르비와 함께 첫 열매를 모아요!", "폭풍에 씨앗이 흩어졌어요. 정원을 다시 정리해요."],
 "Portuguese": ["O pomar está acordando. Ajude Morvi a colher as primeiras frutas!", "Uma tempestade espalhou as sementes. Vamos arrumar o jardim."],
}
for folder, T in langs.items():
    d = os.path.join(root, "Languages", folder)
    os.makedirs(d, exist_ok=True)
    table = {k: [T[k]] for k in keys}
    with open(os.path.join(d, "Localization.json"), "w") as f:
        json.dump(table, f, ensure_ascii=False, indent=1); f.write("\n")
    s = stories[folder]
    bands = {"Localization_Story_Level_1_100": {"Level_1": [s[0]], "Level_2": [s[1]]},
             "Localization_Story_Level_101_150": {}, "Localization_Story_Level_151_200": {}, "Localization_Story_Level_201_250": {}}
    for name, t in bands.items():
        with open(os.path.join(d, name + ".json"), "w") as f:
            json.dump(t, f, ensure_ascii=False, indent=1); f.write("\n")
    with open(os.path.join(d, "Localization_Tutorial.json"), "w") as f:
        json.dump({k: [v] for k, v in tutorial_texts.table(folder).items()}, f, ensure_ascii=False, indent=1); f.write("\n")
print(len(keys), "keys")
