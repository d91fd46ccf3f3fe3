# The texts of the star chest, the level-reward chests, the win streak, the daily gift and the
# lucky spin, by language code. Run this file to set them in the language tables.
KEYS = ["Shop/Free", "Feature/StarChest", "Feature/StarChest/Desc", "Feature/VromeChest", "Feature/VromeChest/Desc",
        "Message/Desc_HotStreak", "Title/HotStreak", "Title/StreakLost", "Feature/DailyBonus", "Feature/DailyBonus/Tip1",
        "Feature/DailyBonus/Tip2", "Feature/DailyBonus/Tip3", "Title/LuckySpin", "Button/Spin"]
TEXTS = {
 "en": ["Free", "Star Chest", "Win levels and collect their stars to fill the chest. A full chest gives two boosters and coins.",
        "Level Chest", "Reach level {1} to open the next chest.",
        "Win levels in a row to get free boosters at the start of every level.", "Win Streak", "Streak lost!",
        "Daily Gift", "Here is what the other cards held.", "Pick a card!", "Watch a video to pick one more card!",
        "Lucky Spin", "Spin"],
 "es": ["Gratis", "Cofre de estrellas", "Gana niveles y reúne sus estrellas para llenar el cofre. Un cofre lleno da dos potenciadores y monedas.",
        "Cofre de nivel", "Llega al nivel {1} para abrir el siguiente cofre.",
        "Gana niveles seguidos para tener potenciadores gratis al empezar cada nivel.", "Racha de victorias", "¡Racha perdida!",
        "Regalo diario", "Esto es lo que tenían las otras cartas.", "¡Elige una carta!", "¡Mira un vídeo para elegir otra carta!",
        "Ruleta de la suerte", "Girar"],
 "fr": ["Gratuit", "Coffre d'étoiles", "Gagne des niveaux et récolte leurs étoiles pour remplir le coffre. Un coffre plein donne deux bonus et des pièces.",
        "Coffre de niveau", "Atteins le niveau {1} pour ouvrir le prochain coffre.",
        "Gagne des niveaux d'affilée pour recevoir des bonus gratuits au début de chaque niveau.", "Série de victoires", "Série perdue !",
        "Cadeau du jour", "Voici ce que cachaient les autres cartes.", "Choisis une carte !", "Regarde une vidéo pour choisir une autre carte !",
        "Roue de la chance", "Tourner"],
 "it": ["Gratis", "Forziere di stelle", "Vinci livelli e raccogli le loro stelle per riempire il forziere. Un forziere pieno dà due potenziamenti e monete.",
        "Forziere di livello", "Raggiungi il livello {1} per aprire il prossimo forziere.",
        "Vinci livelli di fila per avere potenziamenti gratis all'inizio di ogni livello.", "Serie di vittorie", "Serie persa!",
        "Regalo del giorno", "Ecco cosa nascondevano le altre carte.", "Scegli una carta!", "Guarda un video per scegliere un'altra carta!",
        "Ruota della fortuna", "Gira"],
 "ja": ["無料", "スター宝箱", "レベルをクリアしてスターを集め、宝箱をいっぱいにしよう。いっぱいの宝箱からブースター2つとコインがもらえます。",
        "レベル宝箱", "レベル{1}に到達すると次の宝箱が開きます。",
        "連続でクリアすると、毎回のレベル開始時に無料のブースターがもらえます。", "連勝ボーナス", "連勝ストップ！",
        "デイリーギフト", "ほかのカードの中身はこちら。", "カードを1枚選んでね！", "動画を見てもう1枚選ぼう！",
        "ラッキールーレット", "回す"],
 "ko": ["무료", "별 상자", "레벨을 깨고 별을 모아 상자를 채우세요. 가득 찬 상자에서 부스터 두 개와 코인이 나와요.",
        "레벨 상자", "레벨 {1}에 도달하면 다음 상자가 열려요.",
        "연속으로 레벨을 깨면 매 레벨 시작 때 무료 부스터를 받아요.", "연승 보너스", "연승이 끊겼어요!",
        "일일 선물", "다른 카드에는 이런 것이 있었어요.", "카드를 한 장 고르세요!", "영상을 보고 카드를 한 장 더 고르세요!",
        "행운의 룰렛", "돌리기"],
 "pt": ["Grátis", "Baú de estrelas", "Vença níveis e junte as estrelas para encher o baú. Um baú cheio dá dois reforços e moedas.",
        "Baú de nível", "Chegue ao nível {1} para abrir o próximo baú.",
        "Vença níveis seguidos para ganhar reforços grátis no início de cada nível.", "Sequência de vitórias", "Sequência perdida!",
        "Presente diário", "Veja o que as outras cartas escondiam.", "Escolha uma carta!", "Assista a um vídeo para escolher mais uma carta!",
        "Roleta da sorte", "Girar"],
}
for code, texts in TEXTS.items():
    assert len(texts) == len(KEYS), code
REWARD_FEATURES = {code: list(zip(KEYS, texts)) for code, texts in TEXTS.items()}

if __name__ == "__main__":
    from tables import set_texts
    set_texts(REWARD_FEATURES, replace=True)
    print(len(KEYS), "reward feature texts in", len(REWARD_FEATURES), "tables")
