# The texts of the challenge hub, the quests popup and the puzzle collection, by language code:
# the puzzle's title and note, its view button, the reward lists' notes, the quests popup's
# title and the tutorial row's progress. Run this file to set them in the language tables.
KEYS = ["CollectPuzzle/Title", "CollectPuzzle/Desc", "View", "Message/PuzzleReward", "Message/Desc_Video_Reward",
        "Title/Quests", "Button/Swap"]
TEXTS = {
 "en": ["Puzzle Album", "Win levels to find the pieces of the picture", "View",
        "You completed the picture! Here is your reward", "Complete the quest to get this reward", "Quests", "Swap"],
 "es": ["Álbum de puzles", "Gana niveles para encontrar las piezas de la imagen", "Ver",
        "¡Completaste la imagen! Aquí tienes tu premio", "Completa la misión para conseguir este premio", "Misiones", "Cambiar"],
 "fr": ["Album de puzzles", "Gagne des niveaux pour trouver les pièces de l'image", "Voir",
        "Tu as complété l'image ! Voici ta récompense", "Termine la quête pour obtenir cette récompense", "Quêtes", "Changer"],
 "it": ["Album dei puzzle", "Vinci i livelli per trovare i pezzi dell'immagine", "Vedi",
        "Hai completato l'immagine! Ecco il tuo premio", "Completa la missione per ottenere questo premio", "Missioni", "Cambia"],
 "ja": ["パズルアルバム", "レベルをクリアして絵のピースを集めよう", "見る",
        "絵が完成しました！ごほうびをどうぞ", "クエストを達成するとこのごほうびがもらえます", "クエスト", "交換"],
 "ko": ["퍼즐 앨범", "레벨을 깨고 그림 조각을 찾아요", "보기",
        "그림을 완성했어요! 보상을 받으세요", "퀘스트를 완료하면 이 보상을 받아요", "퀘스트", "교체"],
 "pt": ["Álbum de quebra-cabeças", "Vença níveis para achar as peças da imagem", "Ver",
        "Você completou a imagem! Aqui está sua recompensa", "Complete a missão para ganhar esta recompensa", "Missões", "Trocar"],
}
for code, texts in TEXTS.items():
    assert len(texts) == len(KEYS), code
CHALLENGE = {code: list(zip(KEYS, texts)) for code, texts in TEXTS.items()}

if __name__ == "__main__":
    from tables import set_texts
    set_texts(CHALLENGE, replace=True)
    print(len(KEYS), "challenge texts in", len(CHALLENGE), "tables")
