# The texts of the retention features, by language code: the menu explanations' tap-to-continue
# line, and the feature names the win popup's unlock banner puts into "You unlocked {1}" (and shows
# as its title). Run this file to set them in the language tables.
KEYS = ["Message/Tap_Screen_To_Continue", "Feature/PiggyBank", "Feature/Album"]
TEXTS = {
 "en": ["Tap the screen to continue", "Piggy Bank", "Album"],
 "es": ["Toca la pantalla para continuar", "Hucha", "Álbum"],
 "fr": ["Touche l'écran pour continuer", "Tirelire", "Album"],
 "it": ["Tocca lo schermo per continuare", "Salvadanaio", "Album"],
 "ja": ["画面をタップして続ける", "ブタの貯金箱", "アルバム"],
 "ko": ["화면을 눌러 계속하기", "돼지 저금통", "앨범"],
 "pt": ["Toque na tela para continuar", "Cofrinho", "Álbum"],
}
for code, texts in TEXTS.items():
    assert len(texts) == len(KEYS), code
RETENTION = {code: list(zip(KEYS, texts)) for code, texts in TEXTS.items()}

if __name__ == "__main__":
    from tables import set_texts
    set_texts(RETENTION, replace=True)
    print(len(KEYS), "retention texts in", len(RETENTION), "tables")
