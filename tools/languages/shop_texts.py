#!/usr/bin/env python3
"""The texts of the store, the coin shop and the booster purchase in the seven language tables.
Sets (adds or rewrites) these keys in resources/Languages/*/Localization.json and leaves every
other key as it is. Run it after changing a text here."""
import json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Languages")
KEYS = ["Message/Purchase_Failed", "Message/PurchaseSuccessed", "Title/Shop",
        "Shop/Pack/Starter0", "Shop/Pack/Starter1", "Shop/Pack/Starter2",
        "Shop/Pack/General0", "Shop/Pack/General1", "Shop/Pack/General2", "Shop/Pack/General3", "Shop/Pack/General4",
        "Shop/Pack/Gold0", "Shop/Pack/Gold1", "Shop/Pack/Gold2", "Shop/Pack/Gold3", "Shop/Pack/Gold4", "Shop/Pack/Gold5",
        "Shop/Pack/FreePack", "Shop/FreePackDesc", "Button/MoreOffers", "Button/Free", "Shop/Sale", "Shop/Bonus",
        "Button/FreeBoost", "Message/VideoAds/BuyBoostDesc", "Title/YouGot", "Button/Collect", "Button/ClaimX2"]
TEXTS = {
 "English": ["The purchase did not go through. Please try again.", "Thank you! Your purchase has arrived.", "Shop",
             "Starter pack", "Big starter pack", "Super starter pack",
             "Little bundle", "Bundle", "Big bundle", "Mega bundle", "Giant bundle",
             "Pile of coins", "Bag of coins", "Sack of coins", "Crate of coins", "Chest of coins", "Vault of coins",
             "Free pack", "Watch a video: 20 coins and a booster", "More offers", "Free", "Sale", "Bonus",
             "Free booster", "Boosters that cost 10 coins or less can be had for a short video: watch it and one is yours.",
             "You got", "Collect", "x2 with a video"],
 "Spanish": ["La compra no se ha completado. Inténtalo de nuevo.", "¡Gracias! Tu compra ha llegado.", "Tienda",
             "Pack inicial", "Pack inicial grande", "Súper pack inicial",
             "Lote pequeño", "Lote", "Lote grande", "Mega lote", "Lote gigante",
             "Montón de monedas", "Bolsa de monedas", "Saco de monedas", "Caja de monedas", "Cofre de monedas", "Cámara de monedas",
             "Pack gratis", "Mira un vídeo: 20 monedas y un potenciador", "Más ofertas", "Gratis", "Oferta", "Extra",
             "Potenciador gratis", "Los potenciadores de 10 monedas o menos se consiguen con un vídeo corto: míralo y uno es tuyo.",
             "Has conseguido", "Recoger", "x2 con un vídeo"],
 "France": ["L'achat n'a pas abouti. Réessaie.", "Merci ! Ton achat est arrivé.", "Boutique",
            "Pack de départ", "Grand pack de départ", "Super pack de départ",
            "Petit lot", "Lot", "Grand lot", "Méga lot", "Lot géant",
            "Tas de pièces", "Sac de pièces", "Sacoche de pièces", "Caisse de pièces", "Coffre de pièces", "Trésor de pièces",
            "Pack gratuit", "Regarde une vidéo : 20 pièces et un bonus", "Plus d'offres", "Gratuit", "Promo", "Bonus",
            "Bonus gratuit", "Les bonus à 10 pièces ou moins s'obtiennent avec une courte vidéo : regarde-la et il est à toi.",
            "Tu as gagné", "Récupérer", "x2 avec une vidéo"],
 "Italian": ["L'acquisto non è andato a buon fine. Riprova.", "Grazie! Il tuo acquisto è arrivato.", "Negozio",
             "Pacchetto iniziale", "Pacchetto iniziale grande", "Super pacchetto iniziale",
             "Piccolo lotto", "Lotto", "Grande lotto", "Mega lotto", "Lotto gigante",
             "Mucchio di monete", "Borsa di monete", "Sacco di monete", "Cassa di monete", "Forziere di monete", "Caveau di monete",
             "Pacchetto gratis", "Guarda un video: 20 monete e un potenziamento", "Altre offerte", "Gratis", "Offerta", "Bonus",
             "Potenziamento gratis", "I potenziamenti da 10 monete o meno si ottengono con un breve video: guardalo ed è tuo.",
             "Hai ottenuto", "Raccogli", "x2 con un video"],
 "Japan": ["購入できませんでした。もう一度お試しください。", "ありがとう！購入したアイテムが届きました。", "ショップ",
           "スターターパック", "ビッグスターターパック", "スーパースターターパック",
           "ミニセット", "セット", "ビッグセット", "メガセット", "ジャイアントセット",
           "コインの山", "コインの袋", "コインの大袋", "コインの箱", "コインの宝箱", "コインの金庫",
           "無料パック", "動画を見て20コインとブースターをゲット", "その他のオファー", "無料", "セール", "ボーナス",
           "無料ブースター", "10コイン以下のブースターは短い動画で手に入ります。見ればひとつもらえます。",
           "獲得したもの", "受け取る", "動画で2倍"],
 "Korea": ["구매하지 못했어요. 다시 시도하세요.", "감사합니다! 구매한 상품이 도착했어요.", "상점",
           "스타터 팩", "빅 스타터 팩", "슈퍼 스타터 팩",
           "작은 묶음", "묶음", "큰 묶음", "메가 묶음", "거대 묶음",
           "코인 더미", "코인 주머니", "코인 자루", "코인 상자", "코인 보물상자", "코인 금고",
           "무료 팩", "동영상 보고 20코인과 부스터 받기", "더 많은 상품", "무료", "세일", "보너스",
           "무료 부스터", "10코인 이하의 부스터는 짧은 동영상으로 받을 수 있어요. 보면 하나가 내 것!",
           "받은 것", "받기", "동영상으로 2배"],
 "Portuguese": ["A compra não foi concluída. Tente de novo.", "Obrigado! Sua compra chegou.", "Loja",
                "Pacote inicial", "Pacote inicial grande", "Super pacote inicial",
                "Lote pequeno", "Lote", "Lote grande", "Mega lote", "Lote gigante",
                "Monte de moedas", "Bolsa de moedas", "Saco de moedas", "Caixa de moedas", "Baú de moedas", "Cofre de moedas",
                "Pacote grátis", "Assista a um vídeo: 20 moedas e um reforço", "Mais ofertas", "Grátis", "Promoção", "Bônus",
                "Reforço grátis", "Reforços de 10 moedas ou menos saem por um vídeo curto: assista e um é seu.",
                "Você ganhou", "Coletar", "x2 com um vídeo"],
}
for lang, texts in TEXTS.items():
    assert len(texts) == len(KEYS), lang
    path = os.path.join(ROOT, lang, "Localization.json")
    with open(path) as f:
        table = json.load(f)
    for k, t in zip(KEYS, texts):
        table[k] = [t]
    with open(path, "w") as f:
        json.dump(table, f, ensure_ascii=False, indent=1)
        f.write("\n")
print(len(KEYS), "shop keys in", len(TEXTS), "tables")
