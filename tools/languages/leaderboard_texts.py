# The texts of the online features, by language code: the leaderboard popup and its rows, the
# cloud backup's chooser and the social-login and follow-page rewards. Run this file to set them
# in the language tables: python3 tools/languages/leaderboard_texts.py
KEYS = ["Title/Leaderboard", "You", "Button/Invite", "Button/Reconnect", "Button/MyRank",
        "Message/Can_Not_Get_Data_From_Server", "Message/You_Are_Not_Logged_In_Facebook",
        "Title/SyncData", "Sync/Device", "Sync/Cloud", "Button/Sync",
        "Title/LoginReward", "Message/Login_Reward", "Title/FollowReward", "Message/Follow_Reward", "Button/Follow",
        "Button/Get", "Message/Desc_Video_Reward"]
TEXTS = {
 "en": ["Leaderboard", "You", "Invite", "Reconnect", "My rank",
        "The leaderboard could not be loaded. Please try again.", "Log in with your social account to see your friends.",
        "Your progress", "This device", "Cloud copy", "Keep this one",
        "Log in", "Log in with your social account and get 25 coins!", "Follow us", "Follow our page and get 25 coins!",
        "Follow", "Get", "Your reward"],
 "es": ["Clasificación", "Tú", "Invitar", "Reconectar", "Mi puesto",
        "No se pudo cargar la clasificación. Inténtalo de nuevo.", "Inicia sesión con tu cuenta social para ver a tus amigos.",
        "Tu progreso", "Este dispositivo", "Copia en la nube", "Quedarme con esta",
        "Iniciar sesión", "¡Inicia sesión con tu cuenta social y recibe 25 monedas!", "Síguenos",
        "¡Sigue nuestra página y recibe 25 monedas!", "Seguir", "Obtener", "Tu premio"],
 "fr": ["Classement", "Toi", "Inviter", "Se reconnecter", "Mon rang",
        "Le classement n'a pas pu être chargé. Réessaie.", "Connecte-toi avec ton compte social pour voir tes amis.",
        "Ta progression", "Cet appareil", "Copie dans le nuage", "Garder celle-ci",
        "Connexion", "Connecte-toi avec ton compte social et reçois 25 pièces !", "Suis-nous",
        "Suis notre page et reçois 25 pièces !", "Suivre", "Obtenir", "Ta récompense"],
 "it": ["Classifica", "Tu", "Invita", "Riconnetti", "Il mio posto",
        "Impossibile caricare la classifica. Riprova.", "Accedi con il tuo account social per vedere i tuoi amici.",
        "I tuoi progressi", "Questo dispositivo", "Copia nel cloud", "Tieni questa",
        "Accedi", "Accedi con il tuo account social e ricevi 25 monete!", "Seguici",
        "Segui la nostra pagina e ricevi 25 monete!", "Segui", "Prendi", "Il tuo premio"],
 "ja": ["ランキング", "あなた", "招待", "再接続", "自分の順位",
        "ランキングを読み込めませんでした。もう一度お試しください。", "フレンドを見るにはソーシャルアカウントでログインしてください。",
        "あなたの進行状況", "この端末", "クラウドのコピー", "こちらを使う",
        "ログイン", "ソーシャルアカウントでログインして25コインをもらおう！", "フォロー",
        "ページをフォローして25コインをもらおう！", "フォローする", "もらう", "ごほうび"],
 "ko": ["순위표", "나", "초대", "다시 연결", "내 순위",
        "순위표를 불러올 수 없어요. 다시 시도해 주세요.", "친구를 보려면 소셜 계정으로 로그인하세요.",
        "내 진행 상황", "이 기기", "클라우드 사본", "이것으로 하기",
        "로그인", "소셜 계정으로 로그인하고 코인 25개를 받으세요!", "팔로우",
        "페이지를 팔로우하고 코인 25개를 받으세요!", "팔로우하기", "받기", "보상"],
 "pt": ["Classificação", "Você", "Convidar", "Reconectar", "Minha posição",
        "Não foi possível carregar a classificação. Tente novamente.", "Entre com sua conta social para ver seus amigos.",
        "Seu progresso", "Este aparelho", "Cópia na nuvem", "Ficar com esta",
        "Entrar", "Entre com sua conta social e ganhe 25 moedas!", "Siga-nos",
        "Siga nossa página e ganhe 25 moedas!", "Seguir", "Pegar", "Sua recompensa"],
}
for code, texts in TEXTS.items():
    assert len(texts) == len(KEYS), code
ONLINE = {code: list(zip(KEYS, texts)) for code, texts in TEXTS.items()}

if __name__ == "__main__":
    from tables import set_texts
    set_texts(ONLINE, replace=False)
    print(len(KEYS), "online texts in", len(ONLINE), "tables")
