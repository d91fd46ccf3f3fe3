# The texts of start-up, the menu, the settings, language and update popups and the life popups,
# by language code (merged into the tables by gen.py).
KEYS = ["Level", "Button/Play", "Title/Setting", "Setting/Music", "Setting/Sound", "Setting/Notification",
        "Setting/Language", "Button/GiftCode", "Button/Login", "Button/Logout", "Title/Language", "Button/Ok",
        "Title/Connection", "Title/Facebook", "Message/Logout_Warning", "Message/Login_Facebook_Failed",
        "Title/UpdateNewVersion", "Button/Update", "Button/Ignore", "Title/OutOfLives", "Message/Refill_All_Lives",
        "Message/Click_here_to_continue", "Message/You_Have_No_Enough_Gold", "Message/Video_Reward_Not_Ready",
        "Button/Refill", "RefillN", "Title/Lives", "Button/SendLife", "Button/Skip"]
W = "\n<color=#8E685C><size=34>{}</size></color>"
TEXTS = {
 "en": ["Level {1}", "Play", "Settings", "Music", "Sound", "Alerts", "Language", "Gift code", "Log in", "Log out",
        "Language", "OK", "Connection", "Social login", "Log out of your social account?" + W.format("WARNING: you will lose your progress!"),
        "The login did not work. Please try again later.", "A new version", "Update", "Later", "Out of lives",
        "Refill every life and keep playing!", "Tap here to continue", "You do not have enough coins.",
        "No video is ready right now. Try again later.", "Refill", "Refill {1}", "Lives", "Send lives", "Skip"],
 "es": ["Nivel {1}", "Jugar", "Ajustes", "Música", "Sonido", "Avisos", "Idioma", "Código regalo", "Entrar", "Salir",
        "Idioma", "Aceptar", "Conexión", "Inicio social", "¿Cerrar sesión de tu cuenta social?" + W.format("AVISO: ¡perderás tu progreso!"),
        "No se pudo iniciar sesión. Inténtalo más tarde.", "Nueva versión", "Actualizar", "Más tarde", "Sin vidas",
        "¡Recarga todas las vidas y sigue jugando!", "Toca aquí para continuar", "No tienes monedas suficientes.",
        "No hay ningún vídeo listo. Inténtalo más tarde.", "Recargar", "Recargar {1}", "Vidas", "Enviar vidas", "Saltar"],
 "fr": ["Niveau {1}", "Jouer", "Réglages", "Musique", "Son", "Alertes", "Langue", "Code cadeau", "Connexion", "Déconnexion",
        "Langue", "OK", "Connexion", "Connexion sociale", "Se déconnecter du compte social ?" + W.format("ATTENTION : tu perdras ta progression !"),
        "La connexion a échoué. Réessaie plus tard.", "Nouvelle version", "Mettre à jour", "Plus tard", "Plus de vies",
        "Recharge toutes tes vies et continue !", "Touche ici pour continuer", "Tu n'as pas assez de pièces.",
        "Aucune vidéo n'est prête. Réessaie plus tard.", "Recharger", "Recharger {1}", "Vies", "Envoyer des vies", "Passer"],
 "it": ["Livello {1}", "Gioca", "Impostazioni", "Musica", "Suono", "Avvisi", "Lingua", "Codice regalo", "Accedi", "Esci",
        "Lingua", "OK", "Connessione", "Accesso social", "Uscire dall'account social?" + W.format("ATTENZIONE: perderai i tuoi progressi!"),
        "Accesso non riuscito. Riprova più tardi.", "Nuova versione", "Aggiorna", "Più tardi", "Niente vite",
        "Ricarica tutte le vite e continua a giocare!", "Tocca qui per continuare", "Non hai abbastanza monete.",
        "Nessun video pronto. Riprova più tardi.", "Ricarica", "Ricarica {1}", "Vite", "Invia vite", "Salta"],
 "ja": ["レベル {1}", "プレイ", "設定", "音楽", "効果音", "通知", "言語", "ギフトコード", "ログイン", "ログアウト",
        "言語", "OK", "接続", "ソーシャルログイン", "ソーシャルアカウントからログアウトしますか？" + W.format("注意：進行状況が失われます！"),
        "ログインできませんでした。後でもう一度お試しください。", "新しいバージョン", "アップデート", "あとで", "ライフがありません",
        "ライフを全回復して続けよう！", "ここをタップして続ける", "コインが足りません。",
        "動画の準備ができていません。後でもう一度お試しください。", "回復", "回復 {1}", "ライフ", "ライフを送る", "スキップ"],
 "ko": ["레벨 {1}", "플레이", "설정", "음악", "효과음", "알림", "언어", "선물 코드", "로그인", "로그아웃",
        "언어", "확인", "연결", "소셜 로그인", "소셜 계정에서 로그아웃할까요?" + W.format("경고: 진행 상황이 사라집니다!"),
        "로그인하지 못했어요. 잠시 후 다시 시도하세요.", "새 버전", "업데이트", "나중에", "생명이 없어요",
        "생명을 모두 채우고 계속 플레이하세요!", "여기를 눌러 계속하기", "코인이 부족해요.",
        "준비된 동영상이 없어요. 잠시 후 다시 시도하세요.", "채우기", "채우기 {1}", "생명", "생명 보내기", "건너뛰기"],
 "pt": ["Nível {1}", "Jogar", "Ajustes", "Música", "Som", "Alertas", "Idioma", "Código de presente", "Entrar", "Sair",
        "Idioma", "OK", "Conexão", "Login social", "Sair da sua conta social?" + W.format("AVISO: você perderá seu progresso!"),
        "Não foi possível entrar. Tente mais tarde.", "Nova versão", "Atualizar", "Depois", "Sem vidas",
        "Recarregue todas as vidas e continue jogando!", "Toque aqui para continuar", "Você não tem moedas suficientes.",
        "Nenhum vídeo está pronto. Tente mais tarde.", "Recarregar", "Recarregar {1}", "Vidas", "Enviar vidas", "Pular"],
}
for code, texts in TEXTS.items():
    assert len(texts) == len(KEYS), code
MENU = {code: list(zip(KEYS, texts)) for code, texts in TEXTS.items()}

if __name__ == "__main__":
    # Adds the texts the language tables lack, keeping every entry they hold (the store's script
    # restates some of these): python3 tools/languages/menu_texts.py
    from tables import set_texts
    set_texts(MENU, replace=False)
    print(len(KEYS), "menu texts in", len(MENU), "tables")
