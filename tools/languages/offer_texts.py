# The texts of the piggy bank, the starter packs, the membership and the free-gift popup, by
# language code. Run this file to set them in the language tables (the store's own texts, such as
# "Message/PurchaseSuccessed", are set by shop_texts.py).
KEYS = ["Feature/PiggyBank/Desc", "Button/FreeOpen", "Button/Open", "Feature/PiggyBank/PlusCapacity", "Feature/StarterPack/EndOn", "Feature/FreeGifts", "Feature/VideoReward/Decs15Video", "1Day", "nDays", "Sale", "Button/Buy", "Feature/VideoReward/Booster", "Feature/VideoReward/Coins", "Feature/VideoReward/ComeBack", "Feature/VipMember/Desc", "Feature/VipMember/TimeLeft", "Feature/StarterPack/Title", "Title/PiggyBank"]
TEXTS = {
 "en": ["Free to open at level {1}!", "Open free", "Open", "Every purchase makes it 50 coins bigger", "Ends in {1}", "Free gifts", "Watch 10 videos in a day to collect 40 coins. One video a day also brings 3 boosters.", "1 day", "{1} days", "Sale", "Buy", "Watch a video: 3 boosters", "10 videos today: 40 coins", "Come back tomorrow!", "A gift every day and a helping hand at the start of every level", "Membership time left", "Starter offer", "Piggy bank"],
 "es": ["¡Ábrela gratis en el nivel {1}!", "Abrir gratis", "Abrir", "Cada compra la agranda 50 monedas", "Termina en {1}", "Regalos gratis", "Mira 10 vídeos en un día para ganar 40 monedas. Un vídeo al día también da 3 potenciadores.", "1 día", "{1} días", "Oferta", "Comprar", "Mira un vídeo: 3 potenciadores", "10 vídeos hoy: 40 monedas", "¡Vuelve mañana!", "Un regalo cada día y una ayuda al empezar cada nivel", "Tiempo de socio restante", "Oferta de inicio", "Hucha"],
 "fr": ["Ouverture gratuite au niveau {1} !", "Ouvrir gratuitement", "Ouvrir", "Chaque achat l'agrandit de 50 pièces", "Se termine dans {1}", "Cadeaux gratuits", "Regarde 10 vidéos dans la journée pour gagner 40 pièces. Une vidéo par jour donne aussi 3 bonus.", "1 jour", "{1} jours", "Promo", "Acheter", "Regarde une vidéo : 3 bonus", "10 vidéos aujourd'hui : 40 pièces", "Reviens demain !", "Un cadeau chaque jour et un coup de pouce au début de chaque niveau", "Temps de membre restant", "Offre de départ", "Tirelire"],
 "it": ["Apertura gratis al livello {1}!", "Apri gratis", "Apri", "Ogni acquisto la ingrandisce di 50 monete", "Finisce tra {1}", "Regali gratis", "Guarda 10 video in un giorno per ottenere 40 monete. Un video al giorno dà anche 3 potenziamenti.", "1 giorno", "{1} giorni", "Saldi", "Compra", "Guarda un video: 3 potenziamenti", "10 video oggi: 40 monete", "Torna domani!", "Un regalo ogni giorno e un aiuto all'inizio di ogni livello", "Tempo da socio rimasto", "Offerta iniziale", "Salvadanaio"],
 "ja": ["レベル{1}で無料で開けられます！", "無料で開ける", "開ける", "購入するたびに50コイン大きくなります", "残り{1}", "無料ギフト", "1日に動画を10本見ると40コインがもらえます。1日1本の動画でブースター3個ももらえます。", "1日", "{1}日", "セール", "購入", "動画を見てブースター3個", "今日の動画10本で40コイン", "また明日来てね！", "毎日のプレゼントと、毎レベル開始時のお助け", "メンバーの残り時間", "スターターセール", "ブタの貯金箱"],
 "ko": ["레벨 {1}에서 무료로 열 수 있어요!", "무료로 열기", "열기", "구매할 때마다 50코인씩 커져요", "{1} 후 종료", "무료 선물", "하루에 동영상 10개를 보면 40코인을 받아요. 하루 한 번 동영상으로 부스터 3개도 받아요.", "1일", "{1}일", "세일", "구매", "동영상 보고 부스터 3개", "오늘 동영상 10개: 40코인", "내일 다시 와요!", "매일 선물과 매 레벨 시작 때의 도움", "남은 멤버십 시간", "스타터 할인", "돼지 저금통"],
 "pt": ["Abra de graça no nível {1}!", "Abrir grátis", "Abrir", "Cada compra aumenta em 50 moedas", "Termina em {1}", "Presentes grátis", "Assista a 10 vídeos em um dia para ganhar 40 moedas. Um vídeo por dia também dá 3 reforços.", "1 dia", "{1} dias", "Oferta", "Comprar", "Assista a um vídeo: 3 reforços", "10 vídeos hoje: 40 moedas", "Volte amanhã!", "Um presente por dia e uma ajuda no início de cada nível", "Tempo de sócio restante", "Oferta inicial", "Cofrinho"],
}
for code, texts in TEXTS.items():
    assert len(texts) == len(KEYS), code
OFFERS = {code: list(zip(KEYS, texts)) for code, texts in TEXTS.items()}

if __name__ == "__main__":
    # Adds (or rewrites) these texts in the language tables: python3 tools/languages/offer_texts.py
    from tables import set_texts
    set_texts(OFFERS)
    print(len(KEYS), "offer texts in", len(OFFERS), "tables")
