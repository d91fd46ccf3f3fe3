# The texts of the online features, by language code: the gift-code popup and its messages, the
# send-lives popup and the tournament popup with its prizes. Run this file to set them in the
# language tables.
KEYS = ["Title/GiftCode", "Feature/GiftCode/Desc3", "Feature/GiftCode/Placeholder", "Message/GiftCodeIsEmpty",
        "Message/GiftCodeInvalid", "Message/GiftCodeReceived", "Message/GiftCodeNotExist", "Message/GiftCodeExpired",
        "Message/GiftCodeFailed",
        "Title/SendLife", "Message/You_need_login_facebook", "Message/You_Are_Not_Logged_In_Facebook",
        "Message/You_Have_Not_Selected_Any_Friend", "Button/Send", "Button/SelectAll", "Button/InviteFriends",
        "Tournament", "Message/Desc_Tournament_Reward_Daily", "Button/Join", "Message/Tournament_None"]
TEXTS = {
 "en": ["Gift code", "Type the gift code you received and tap Claim.", "Gift code", "Please type a gift code.",
        "A gift code has 11 letters and digits.", "You have already received this gift.",
        "This gift code does not exist.", "This gift code has expired.",
        "The gift code could not be checked. Please try again later.",
        "Send lives", "Log in to send lives to your friends.", "You are not logged in.",
        "You have not selected any friend.", "Send", "All", "Invite friends",
        "Tournament", "Your tournament prize", "Join", "No tournament is running for you now."],
 "es": ["Código de regalo", "Escribe el código de regalo que recibiste y toca Reclamar.", "Código de regalo",
        "Escribe un código de regalo.", "Un código de regalo tiene 11 letras y cifras.", "Ya recibiste este regalo.",
        "Este código de regalo no existe.", "Este código de regalo ha caducado.",
        "No se pudo comprobar el código. Inténtalo más tarde.",
        "Enviar vidas", "Inicia sesión para enviar vidas a tus amigos.", "No has iniciado sesión.",
        "No has elegido a ningún amigo.", "Enviar", "Todos", "Invitar amigos",
        "Torneo", "Tu premio del torneo", "Unirse", "Ahora no hay ningún torneo para ti."],
 "fr": ["Code cadeau", "Saisis le code cadeau reçu et touche Récupérer.", "Code cadeau", "Saisis un code cadeau.",
        "Un code cadeau a 11 lettres et chiffres.", "Tu as déjà reçu ce cadeau.", "Ce code cadeau n'existe pas.",
        "Ce code cadeau a expiré.", "Le code n'a pas pu être vérifié. Réessaie plus tard.",
        "Envoyer des vies", "Connecte-toi pour envoyer des vies à tes amis.", "Tu n'es pas connecté.",
        "Tu n'as choisi aucun ami.", "Envoyer", "Tous", "Inviter des amis",
        "Tournoi", "Ta récompense de tournoi", "Rejoindre", "Aucun tournoi en cours pour toi."],
 "it": ["Codice regalo", "Scrivi il codice regalo ricevuto e tocca Riscatta.", "Codice regalo",
        "Scrivi un codice regalo.", "Un codice regalo ha 11 lettere e cifre.", "Hai già ricevuto questo regalo.",
        "Questo codice regalo non esiste.", "Questo codice regalo è scaduto.",
        "Non è stato possibile verificare il codice. Riprova più tardi.",
        "Invia vite", "Accedi per inviare vite ai tuoi amici.", "Non hai effettuato l'accesso.",
        "Non hai scelto nessun amico.", "Invia", "Tutti", "Invita amici",
        "Torneo", "Il tuo premio del torneo", "Partecipa", "Ora non c'è nessun torneo per te."],
 "ja": ["ギフトコード", "受け取ったギフトコードを入力して「受け取る」をタップしてね。", "ギフトコード",
        "ギフトコードを入力してください。", "ギフトコードは英数字11文字です。", "このギフトはもう受け取っています。",
        "このギフトコードはありません。", "このギフトコードは期限切れです。",
        "コードを確認できませんでした。あとでもう一度お試しください。",
        "ライフを送る", "ログインするとフレンドにライフを送れます。", "ログインしていません。",
        "フレンドが選ばれていません。", "送る", "全員", "フレンドを招待",
        "トーナメント", "トーナメントの賞品", "参加する", "いま参加できるトーナメントはありません。"],
 "ko": ["선물 코드", "받은 선물 코드를 입력하고 받기를 누르세요.", "선물 코드", "선물 코드를 입력하세요.",
        "선물 코드는 영문과 숫자 11자예요.", "이미 받은 선물이에요.", "없는 선물 코드예요.", "기간이 지난 선물 코드예요.",
        "코드를 확인하지 못했어요. 나중에 다시 시도해 주세요.",
        "하트 보내기", "로그인하면 친구에게 하트를 보낼 수 있어요.", "로그인하지 않았어요.",
        "선택한 친구가 없어요.", "보내기", "모두", "친구 초대",
        "토너먼트", "토너먼트 상품", "참가", "지금 참가할 수 있는 토너먼트가 없어요."],
 "pt": ["Código de presente", "Digite o código de presente que recebeu e toque em Resgatar.", "Código de presente",
        "Digite um código de presente.", "Um código de presente tem 11 letras e números.", "Você já recebeu este presente.",
        "Este código de presente não existe.", "Este código de presente expirou.",
        "Não foi possível verificar o código. Tente mais tarde.",
        "Enviar vidas", "Entre para enviar vidas aos seus amigos.", "Você não está conectado.",
        "Você não escolheu nenhum amigo.", "Enviar", "Todos", "Convidar amigos",
        "Torneio", "Seu prêmio do torneio", "Participar", "Nenhum torneio para você agora."],
}
for code, texts in TEXTS.items():
    assert len(texts) == len(KEYS), code
ONLINE = {code: list(zip(KEYS, texts)) for code, texts in TEXTS.items()}

if __name__ == "__main__":
    from tables import set_texts
    set_texts(ONLINE, replace=True)
    print(len(KEYS), "online texts in", len(ONLINE), "tables")
