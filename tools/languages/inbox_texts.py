# The texts of the inbox and the reward-claim popup, by language code: the inbox's title, rows,
# buttons and messages, and the reward popup's message for a reward that is not there. Run this
# file to set them in the language tables (feature names another table already holds are kept).
KEYS = ["Title/Inbox", "Title", "GaveYouALife", "Tournament", "Message/Desc_Tournament_Reward_Daily",
        "Item/Lives", "Message/You_Have_Not_Selected_Any_Message", "Message/Inbox_Empty", "Title/Select_All",
        "Message/Claim_Failed", "Message/Reward_Not_Found", "Message/Inbox_Login"]
SHARED = ["Feature/DailyBonus", "Feature/StarChest", "Feature/GiftCode"]
TEXTS = {
 "en": ["Inbox", "A friend", "gave you a life", "Tournament", "Your tournament prize", "A life from the daily gift",
        "You have not selected any message", "Your inbox is empty", "Select all",
        "The claim did not go through. Please try again later.", "This reward could not be found.",
        "Log in to get lives from your friends",
        "Daily Gift", "Star Chest", "Gift Code"],
 "es": ["Buzón", "Un amigo", "te regaló una vida", "Torneo", "Tu premio del torneo", "Una vida del regalo diario",
        "No has seleccionado ningún mensaje", "Tu buzón está vacío", "Seleccionar todo",
        "No se pudo reclamar. Inténtalo más tarde.", "No se encontró esta recompensa.",
        "Inicia sesión para recibir vidas de tus amigos",
        "Regalo diario", "Cofre de estrellas", "Código de regalo"],
 "fr": ["Boîte de réception", "Un ami", "t'a offert une vie", "Tournoi", "Ton prix du tournoi",
        "Une vie du cadeau du jour", "Tu n'as sélectionné aucun message", "Ta boîte de réception est vide",
        "Tout sélectionner", "La réclamation a échoué. Réessaie plus tard.", "Cette récompense est introuvable.",
        "Connecte-toi pour recevoir des vies de tes amis",
        "Cadeau du jour", "Coffre à étoiles", "Code cadeau"],
 "it": ["Posta", "Un amico", "ti ha regalato una vita", "Torneo", "Il tuo premio del torneo",
        "Una vita dal regalo del giorno", "Non hai selezionato nessun messaggio", "La tua posta è vuota",
        "Seleziona tutto", "Il ritiro non è riuscito. Riprova più tardi.", "Questa ricompensa non è stata trovata.",
        "Accedi per ricevere vite dai tuoi amici",
        "Regalo del giorno", "Forziere delle stelle", "Codice regalo"],
 "ja": ["受信箱", "フレンド", "がライフをくれました", "トーナメント", "トーナメントの賞品", "デイリーギフトのライフ",
        "メッセージが選択されていません", "受信箱は空です", "すべて選択",
        "受け取れませんでした。あとでもう一度お試しください。", "この報酬は見つかりませんでした。",
        "ログインしてフレンドからライフをもらおう",
        "デイリーギフト", "スターチェスト", "ギフトコード"],
 "ko": ["받은 편지함", "친구", "님이 생명을 보냈어요", "토너먼트", "토너먼트 상품", "일일 선물의 생명",
        "선택한 메시지가 없어요", "받은 편지함이 비어 있어요", "모두 선택",
        "받지 못했어요. 나중에 다시 시도해 주세요.", "이 보상을 찾을 수 없어요.",
        "로그인하고 친구에게 생명을 받으세요",
        "일일 선물", "별 상자", "선물 코드"],
 "pt": ["Caixa de entrada", "Um amigo", "te deu uma vida", "Torneio", "Seu prêmio do torneio",
        "Uma vida do presente diário", "Você não selecionou nenhuma mensagem", "Sua caixa de entrada está vazia",
        "Selecionar tudo", "Não foi possível resgatar. Tente mais tarde.", "Esta recompensa não foi encontrada.",
        "Entre para receber vidas dos seus amigos",
        "Presente diário", "Baú de estrelas", "Código de presente"],
}
for code, texts in TEXTS.items():
    assert len(texts) == len(KEYS) + len(SHARED), code
INBOX = {code: list(zip(KEYS, texts[:len(KEYS)])) for code, texts in TEXTS.items()}
FEATURES = {code: list(zip(SHARED, texts[len(KEYS):])) for code, texts in TEXTS.items()}

if __name__ == "__main__":
    from tables import set_texts
    set_texts(INBOX, replace=True)
    set_texts(FEATURES, replace=False)
    print(len(KEYS) + len(SHARED), "inbox texts in", len(INBOX), "tables")
