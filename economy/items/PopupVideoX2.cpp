#include "economy/items/PopupVideoX2.h"

#include "flow/manager/GameManager.h"
#include "flow/services/AdService.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

void PopupVideoX2::OnShow(const ItemData& itemData, bool isX2) {
  data_ = {};
  for (size_t i = 0; i < itemData.IDItems.size() && i < itemData.ValueItems.size(); ++i)
    if (itemData.ValueItems[i] > 0) data_.Add(ItemID(itemData.IDItems[i]), itemData.ValueItems[i]);
  isX2_ = isX2;
  ShowCards();
  if (btnX2.IsPresent()) btnX2->gameObject()->SetActive(isX2_);
  if (btnCollect.IsPresent()) btnCollect->gameObject()->SetActive(!isX2_);
}

void PopupVideoX2::OnSetEvetFirebase(const std::string& location, const std::string& action) {
  location_ = location;
  action_ = action;
}

void PopupVideoX2::OnSetFxOrigin(std::vector<engine::Vector3> origins) { origins_ = std::move(origins); }

void PopupVideoX2::ShowCards() {
  for (size_t i = 0; i < cards.size(); ++i) {
    ItemCard* card = cards[i].get();
    if (!card) continue;
    if (i < data_.size()) card->OnShow(ItemID(data_.IDItems[i]), data_.ValueItems[i] * (doubled_ ? 2 : 1));
    else card->gameObject()->SetActive(false);
  }
}

void PopupVideoX2::Start() {
  Popup::Start();
  if (btnX2.IsPresent()) btnX2->onClick.AddListener([this] { OnX2(); });
  if (btnCollect.IsPresent()) btnCollect->onClick.AddListener([this] { OnCollect(); });
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { OnCollect(); });
  // Closed any other way (the back key): the reward is still given.
  onClose.Add([this] { Credit(doubled_ ? 2 : 1); });
}

engine::Vector3 PopupVideoX2::Origin(size_t i) const {
  if (i < origins_.size()) return origins_[i];
  if (!origins_.empty()) return origins_.back();
  return transform()->position();
}

void PopupVideoX2::Credit(int times) {
  if (collected_) return;
  collected_ = true;
  if (credited_) return;
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  const std::string location = GameManager::SceneName(gm->CurrentScene) + location_;
  for (size_t i = 0; i < data_.size(); ++i)
    gm->SaveItemsFx(ItemID(data_.IDItems[i]), data_.ValueItems[i] * times, action_, location, Origin(i));
}

void PopupVideoX2::OnX2() {
  if (watching_ || doubled_ || collected_) return;
  AudioAssistant::Shot("UIButton");
  watching_ = true;
  if (btnX2.IsPresent()) btnX2->interactable = false;
  engine::Ref<PopupVideoX2> self = this;
  AdService::Get().ShowRewardBasedVideo([self](bool watched) {
    PopupVideoX2* p = self.get();
    GameManager* gm = GameManager::instance();
    if (!p) return;
    p->watching_ = false;
    const std::string scene = gm ? GameManager::SceneName(gm->CurrentScene) : std::string();
    if (watched && !p->collected_) {
      p->doubled_ = true;
      // Entries already credited get their second share now.
      if (p->credited_ && gm)
        for (size_t i = 0; i < p->data_.size(); ++i)
          gm->SaveItemsFx(ItemID(p->data_.IDItems[i]), p->data_.ValueItems[i], p->action_, scene + p->location_,
                          p->Origin(i));
      p->ShowCards();
      if (p->btnX2.IsPresent()) p->btnX2->gameObject()->SetActive(false);
      if (p->btnCollect.IsPresent()) p->btnCollect->gameObject()->SetActive(true);
    } else if (!watched) {
      if (p->btnX2.IsPresent()) p->btnX2->interactable = true;
      if (gm) {
        const float y = p->tfToast.IsPresent() ? p->tfToast->localPosition->y : 0;
        gm->OnShowToast("Message/Video_Reward_Not_Ready", {0, y, 0});
      }
    }
    const CurrentUser* user = CurrentUser::main();
    FirebaseAnalyticsManager::instance().videoAds("PopupVideoX2", scene, watched ? "finish" : "interrupt",
                                                  gm ? ToString(gm->typeGame) : std::string(),
                                                  user ? std::to_string(user->level()) : std::string());
  });
}

void PopupVideoX2::OnCollect() {
  if (watching_) return;
  AudioAssistant::Shot("UIButton");
  Credit(doubled_ ? 2 : 1);
  Close();
}
